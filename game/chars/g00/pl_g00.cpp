/* Characters 0x01, 0x02 and 0x04-0x09: each binds the stand-in's handler table, with the hooks the
   engine calls by character number answering as a character without them would, and its round-start
   companions making nothing. */
#include "game/chars/chars.h"
#include "game/chars/standin/pl_standin.h"

namespace GAME_NS {
/* None of its throws keeps the slam's landing sound. */
s32 pl01_catch_atck_ck(PlayerWork*)
{
    return 0;
}

Work* pls04_00_set(PlayerWork*, s32, s32)
{
    return nullptr;
}

Work* shl04_02_set(PlayerWork*, s32)
{
    return nullptr;
}

Work* pls06_00_set(PlayerWork*, s32)
{
    return nullptr;
}

static PlTblFn* const pl01_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl01_catch_atck_ck), /* 24 */
    nullptr,                    /* 25 */
    nullptr,                    /* 26 */
    nullptr,                    /* 27 */
};

void pl01_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl01_tbl);
}

void pl02_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl04_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl05_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl06_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl07_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl08_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl09_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

} /* namespace GAME_NS */
