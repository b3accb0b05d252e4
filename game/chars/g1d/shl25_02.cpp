/* Character 0x25's entrance flourish: no attack; it rises and drifts back on its flagged
   frames, flickering (shown on every other frame by its side), to its animation's end. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g1d/pl25.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl25 {
static void shl25_02_move(Work* wk)
{
    if (wk->frame.flag) {
        wk->pos[1] -= 2.142857f;
        wk->pos[0] -= chr_obj_fwd(wk, 0.8333333f);
    }
    wk->disp_on = (sys_work.frame_cnt & 1) != (wk->side & 1u) ? 1 : 0;
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void shl25_02_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->prio_bucket = 11;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    pl_char_set(wk, PL25_SET_FLOURISH, 0);
    shl25_02_move(wk);
}
static WorkFn* const shl25_02_jmp[] = {
    shl25_02_init, /* 0 */
    shl25_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl25_02_main(Work* wk)
{
    CHR_PICK(shl25_02_jmp, wk->routine_no[0], chr_obj_free)(wk);
}

Work* shl25_02_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl25_02_main, 0, 0);
}
} /* namespace pl25 */
} /* namespace GAME_NS */
