/* Character 0x17's hyper chain pose layer: drawn over its owner in the owner's bucket while
   the owner holds the pose it was made in. Each layer compares the pose it recorded itself, so
   two such characters' layers each end with their own owner's pose. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"

namespace GAME_NS {
namespace pl17 {
enum { PH_INIT, PH_MOVE };

Work* pls17_01_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls17_01_main, OBJ_PLS17, kind);
    if (wk) wk->facing = p->facing;
    return wk;
}

void pls17_01_main(Work* wk)
{
    const Work* o = wk->owner;
    if (wk->routine_no[0] == PH_INIT) {
        pls17_look(wk);
        wk->trnsl = 0.5f;
        wk->sort_key = static_cast<s8>(0xFE);
        pl_char_set(wk, PL17_SET_SHOT, PL17_SH_HVIPER_LAYER + (wk->param & 1));
        return;
    }
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->prio_bucket = o->prio_bucket;
    if (chr_owner_ck(wk, OWNER_SET)) return;
    pl_char_move(wk);
    wk->trnsl = wk->frame.flag ? 0.5f : 1.0f;
}
} /* namespace pl17 */
} /* namespace GAME_NS */
