/* Character 0x17's dash attack layers: the wind-up's, which follows its owner and plays out,
   and the dash's, which stays where the dash left it once its own frame flags and is stepped
   only by the owner's frame byte 17. Both go as soon as the owner leaves the move. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/pl_act.h"

namespace GAME_NS {
namespace pl17 {
enum { PH_INIT, PH_MOVE };

Work* pls17_05_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls17_05_main, OBJ_PLS17, 0);
    if (!wk) return nullptr;
    wk->param3 = kind;
    wk->facing = p->facing;
    return wk;
}

/* The layers live while their owner is in a special of set 21, free of any hit. */
static bool pls17_05_ck(const PlayerWork* o)
{
    return o->anim_set == PL17_SET_SPEC && o->act == ACT_SPECIAL && o->routine_no[1] == 0;
}

static void start_move(Work* wk, Work* o)
{
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (static_cast<u8>(o->frame.hold[1]) == 1) {
        chr_obj_end(wk);
        return;
    }
    ef_char_move(wk);
}
static void dash_move(Work* wk, Work* o)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (!wk->frame.flag) {
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
    }
    const u8 v = static_cast<u8>(o->frame.hold[1]);
    if (v == 0) return;
    if (v == 9) {
        chr_obj_end(wk);
        return;
    }
    chr_ef_char_set2(wk, PL17_SET_EF, PL17_EF_CRACK2, v - 1u);
    o->frame.hold[1] = 0;
}

void pls17_05_main(Work* wk)
{
    const PlayerWork* p = chr_owner(wk);
    if (!p || !pls17_05_ck(p)) {
        chr_obj_end(wk);
        return;
    }
    Work* o = wk->owner;
    if (wk->routine_no[0] == PH_INIT) {
        pls17_look(wk);
        wk->prio_bucket = 0;
        ef_char_set(wk, PL17_SET_EF, wk->param3 ? PL17_EF_CRACK2 : PL17_EF_CRACK);
        return;
    }
    if (wk->param3 == PLS17_05_START)
        start_move(wk, o);
    else
        dash_move(wk, o);
}
} /* namespace pl17 */
} /* namespace GAME_NS */
