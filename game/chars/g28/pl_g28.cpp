/* Characters 0x28 and 0x2A-0x31: each binds the stand-in's handler table, with the hooks the engine
   calls by character number answering as a character without them would, and its
   round-start companions making nothing. */
#include "game/chars/chars.h"
#include "game/chars/standin/pl_standin.h"

namespace GAME_NS {
/* No hover control. */
void pl2a_float(PlayerWork*) {}

Work* pls2a_02_set(PlayerWork*)
{
    return nullptr;
}

Work* pls2a_03_set(PlayerWork*)
{
    return nullptr;
}

Work* pls2c_00_set(PlayerWork*, s32)
{
    return nullptr;
}

static PlTblFn* const pl2a_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl2a_float), /* 24 */
    nullptr,            /* 25 */
    nullptr,            /* 26 */
    nullptr,            /* 27 */
};

void pl28_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl2a_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl2a_tbl);
}

void pl2b_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl2c_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl2d_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl2e_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl2f_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl30_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl31_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

} /* namespace GAME_NS */
