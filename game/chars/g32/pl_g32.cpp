/* Characters 0x32-0x3A: each binds the stand-in's handler table, with the hooks the engine
   calls by character number answering as a character without them would, and its
   round-start companions making nothing. */
#include "game/chars/chars.h"
#include "game/chars/standin/pl_standin.h"

namespace GAME_NS {
/* No armour: the hit goes on. */
s32 pl32_armor_ck(PlayerWork*, Work*)
{
    return 0;
}

/* No idle animation. */
void pl38_char_rnd_set(PlayerWork*) {}

/* No idle animation. */
void pl38_char_rnd_set_2(PlayerWork*) {}

/* No idle animation. */
void pl38_char_rnd_set_3(PlayerWork*) {}

/* No knock-out animation. */
void pl3a_ko_set(PlayerWork*) {}

Work* pls38_01_set(PlayerWork*)
{
    return nullptr;
}

static PlTblFn* const pl32_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl32_armor_ck), /* 24 */
    nullptr,               /* 25 */
    nullptr,               /* 26 */
    nullptr,               /* 27 */
};

static PlTblFn* const pl38_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl38_char_rnd_set),   /* 24 */
    PLT_FN(pl38_char_rnd_set_2), /* 25 */
    PLT_FN(pl38_char_rnd_set_3), /* 26 */
    nullptr,                     /* 27 */
};

static PlTblFn* const pl3a_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl3a_ko_set), /* 24 */
    nullptr,             /* 25 */
    nullptr,             /* 26 */
    nullptr,             /* 27 */
};

void pl32_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl32_tbl);
}

void pl33_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl34_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl35_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl36_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl37_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl38_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl38_tbl);
}

void pl39_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl3a_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl3a_tbl);
}

} /* namespace GAME_NS */
