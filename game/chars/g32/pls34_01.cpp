/* Character 0x34's rushing-hyper overlay: a layer behind the fighter at a fixed offset while
   the fighter plays the animation it was made in. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl34.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl34 {
Work* pls34_01_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 3, 0, pls34_01_main, OBJ_HYPER, 0);
}

static void pls34_01_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const Work* o = wk->owner;
    if (static_cast<u16>(o->anim_no | o->anim_set << 8) != static_cast<u16>(wk->timer)) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0] + wk->spd[0];
    wk->pos[1] = o->pos[1] + wk->spd[1];
    pl_char_move(wk);
}
static void pls34_01_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    chr_speeds_clr(wk);
    wk->timer = static_cast<s16>(o->anim_no | o->anim_set << 8);
    wk->sort_key = -2;
    wk->facing = o->facing;
    wk->spd[0] = o->facing ? -40.0f : 40.0f; /* behind the fighter */
    wk->spd[1] = 240.0f;
    pl_char_set(wk, PL34_SET_EFFECT, PL34_EF_HYPER);
    pls34_01_move(wk);
}
static WorkFn* const pls34_01_jmp[] = {pls34_01_init, pls34_01_move};

void pls34_01_main(Work* wk)
{
    CHR_PICK(pls34_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl34 */
} /* namespace GAME_NS */
