/* Character 0x16's ride grab: an effect on the thrower that shows the frame its throw's frame
   names (frame byte 11, one more than the frame) and ends on the first frame that names none. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"

namespace GAME_NS {
namespace pl16 {
Work* pls16_05_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 3, 0, pls16_05_main, OBJ_PLS16_05, 0);
}

static void pls16_05_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_RIDE);
}
/* A byte past the animation's frames (any byte of 128 or more among them) shows its first. */
static void pls16_05_move(Work* wk)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->prio_bucket = 0;
    const u8 f = o->frame.trigger;
    if (!f) {
        chr_obj_end(wk);
        return;
    }
    chr_ef_char_set2(wk, PL16_SET_EFFECT, PL16_EF_RIDE, f - 1u);
}
static WorkFn* const pls16_05_jmp[] = {
    pls16_05_init, /* 0 */
    pls16_05_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls16_05_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls16_05_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
