/* Characters 0x1D, 0x1F-0x26: each binds the stand-in's handler table, with the hooks the engine
   calls by character number answering as a character without them would, and its
   round-start companions making nothing. */
#include "game/chars/chars.h"
#include "game/chars/standin/pl_standin.h"
#include "game/pl_char.h"

namespace GAME_NS {
/* No counter: the hit goes on. */
s32 pl1d_shot_end(PlayerWork*)
{
    return 0;
}

/* No item: the hit goes on. */
s32 pl1d_item_end(PlayerWork*)
{
    return 0;
}

/* Its colours are the normal ones. */
void pl25_dm_color(PlayerWork*) {}

Work* pls1f_00_set(PlayerWork*, s32, s32)
{
    return nullptr;
}

Work* pls1f_01_set(PlayerWork*)
{
    return nullptr;
}

Work* pls1f_02_set(PlayerWork*)
{
    return nullptr;
}

static PlTblFn* const pl1d_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl1d_shot_end), /* 24 */
    PLT_FN(pl1d_item_end), /* 25 */
    nullptr,               /* 26 */
    nullptr,               /* 27 */
};

static PlTblFn* const pl25_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl25_dm_color), /* 24 */
    nullptr,               /* 25 */
    nullptr,               /* 26 */
    nullptr,               /* 27 */
};

void pl1d_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl1d_tbl);
}

void pl1f_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl20_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl21_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl23_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl24_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl25_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl25_tbl);
}

void pl26_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

} /* namespace GAME_NS */
