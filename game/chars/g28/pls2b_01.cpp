/* Character 0x2B's rush overlay: a layer on the owner for one rush, still while the owner is
   in its hit pause, ending with the rush or its own animation. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2b.h"

namespace GAME_NS {
namespace pl2b {
Work* pls2b_01_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 1, pls2b_01_main, OBJ_RUSH, 0);
    if (!wk) return nullptr;
    wk->dir = p->act;
    wk->param3 = p->sp_no;
    return wk;
}

void pls2b_01_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->routine_no[0] = 1;
        wk->pos[0] = wk->owner->pos[0];
        wk->pos[1] = wk->owner->pos[1];
        pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_RUSH);
    }
    if (wk->routine_no[0] != 1) {
        chr_obj_end(wk);
        return;
    }
    if (!o || o->act != wk->dir || o->sp_no != wk->param3) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    if (o->catch_cnt) return;
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl2b */
} /* namespace GAME_NS */
