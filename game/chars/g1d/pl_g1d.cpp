/* Characters 0x22, 0x23, 0x25 and 0x26: each binds the stand-in's handler table, with the hooks
   the engine calls by character number answering as a character without them would, and its
   round-start companions making nothing. */
#include "game/chars/chars.h"
#include "game/chars/standin/pl_standin.h"
#include "game/pl_char.h"

namespace GAME_NS {
/* No armour: the hit goes on. */
s32 pl22_armor_ck(PlayerWork*, Work*)
{
    return 0;
}

/* The engine's dash animation. */
void pl22_dash_set(PlayerWork* p)
{
    pl_char_set(p, 2, 0);
}

/* The engine's back-dash animation. */
void pl22_noki_set(PlayerWork* p)
{
    pl_char_set(p, 2, 1);
}

/* Its colours are the normal ones. */
void pl25_dm_color(PlayerWork*) {}

static PlTblFn* const pl22_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl22_armor_ck), /* 24 */
    PLT_FN(pl22_dash_set), /* 25 */
    PLT_FN(pl22_noki_set), /* 26 */
    nullptr,               /* 27 */
};

static PlTblFn* const pl25_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl25_dm_color), /* 24 */
    nullptr,               /* 25 */
    nullptr,               /* 26 */
    nullptr,               /* 27 */
};

void pl22_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl22_tbl);
}

void pl23_tbl_set(PlayerWork* p)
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
