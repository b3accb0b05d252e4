/* Characters 0x14-0x1C: each binds the stand-in's handler table, with the hooks the engine
   calls by character number answering as a character without them would, its round-start
   companions making nothing, and the effects the engine starts for it making nothing and
   recording their calls (the call record of game/effect.h). Each character's header, its
   local area, is taken in here until its move file lands. */
#include "game/chars/chars.h"
#include "game/chars/g14/pl14.h"
#include "game/chars/g14/pl15.h"
#include "game/chars/g14/pl16.h"
#include "game/chars/g14/pl17.h"
#include "game/chars/g14/pl1a.h"
#include "game/chars/g14/pl1b.h"
#include "game/chars/g14/pl1c.h"
#include "game/chars/standin/pl_standin.h"
#include "game/effect.h"

#include <bit>

namespace GAME_NS {
static void call_rec(const char* name, PlayerWork* p, s32 arg, const f32* pos)
{
    if (ef_call_cnt >= EF_CALL_MAX) return;
    ef_calls[ef_call_cnt++] = EfCall{name,
                                     {p ? p->slot : -1, arg, pos ? std::bit_cast<s32>(pos[0]) : 0,
                                      pos ? std::bit_cast<s32>(pos[1]) : 0}};
}

/* The engine's own fight frame. */
void pl1a_ctrl(PlayerWork* p)
{
    pl_move_fight_main(p);
}

/* No counter: the hit goes on. */
s32 pl1c_shot_end(PlayerWork*)
{
    return 0;
}

/* No item: the hit goes on. */
s32 pl1c_item_end(PlayerWork*)
{
    return 0;
}

Work* pls14_00_set(PlayerWork*, s32)
{
    return nullptr;
}

Work* pls15_03_set(PlayerWork*)
{
    return nullptr;
}

Work* pls1c_02_set(PlayerWork*)
{
    return nullptr;
}

/* Recorded as (slot, size, x and y as their bits). */
Work* pls1a_00_set2(PlayerWork* p, const f32* pos, s32 size)
{
    call_rec("pls1a_00_set2", p, size, pos);
    return nullptr;
}

void pls1c_06_start(PlayerWork* p)
{
    call_rec("pls1c_06_start", p, 0, nullptr);
}

static PlTblFn* const pl1a_tbl[PLT_USED] = {
    PLT_FN(standin_main),
    PLT_FN(standin_com_ck),
    PLT_FN(standin_atck_set),
    PLT_FN(standin_atck),
    PLT_FN(standin_dash),
    PLT_FN(standin_dash),
    PLT_FN(standin_appear),
    PLT_FN(standin_win),
    PLT_FN(standin_sp_atck),
    PLT_FN(standin_catch_ck),
    PLT_FN(standin_catch_set),
    PLT_FN(standin_catch),
    PLT_FN(standin_hold), /* 12; only slots 0-12 and 24 are filled */
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,           /* 13-23 */
    PLT_FN(pl1a_ctrl), /* 24 */
    nullptr,           /* 25 */
    nullptr,           /* 26 */
    nullptr,           /* 27 */
};

static PlTblFn* const pl1c_tbl[PLT_USED] = {
    STANDIN_SLOTS_0_23,
    PLT_FN(pl1c_shot_end), /* 24 */
    PLT_FN(pl1c_item_end), /* 25 */
    nullptr,               /* 26 */
    nullptr,               /* 27 */
};

void pl14_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl15_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl16_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl17_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl1a_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl1a_tbl);
}

void pl1b_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, standin_tbl);
}

void pl1c_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl1c_tbl);
}

} /* namespace GAME_NS */
