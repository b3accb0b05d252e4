/* Characters 0x14-0x1C: each binds the stand-in's handler table, with the hooks the engine
   calls by character number answering as a character without them would, its round-start
   companions making nothing, and the effects the engine starts for it making nothing and
   recording their calls (the call record of game/effect.h). Each character's header, its
   local area, is taken in here until its move file lands. */
#include "game/chars/chars.h"
#include "game/chars/g14/pl1a.h"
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

/* Recorded as (slot, size, x and y as their bits). */
Work* pls1a_00_set2(PlayerWork* p, const f32* pos, s32 size)
{
    call_rec("pls1a_00_set2", p, size, pos);
    return nullptr;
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

void pl1a_tbl_set(PlayerWork* p)
{
    pl_tbl_copy(p, pl1a_tbl);
}

} /* namespace GAME_NS */
