/* Character 0x16's stinger steps: three effects in turn on the fighter, each started by a
   frame marker 1 of the fighter's animation, which the step takes (sets back to 0) so that
   each marker moves it on by one step; the last plays once. It ends when the fighter's
   animation changes. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"

namespace GAME_NS {
namespace pl16 {
Work* pls16_06_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 3, 0, pls16_06_main, OBJ_PLS16_06, 0);
}

static void pls16_06_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->prio_bucket = 7;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    pl16_anim_keep(wk);
}
/* The owner's marker 1 taken: the next step's effect. */
static bool marker(Work* wk, u8 no)
{
    Work* o = wk->owner;
    if (o->frame.jump != 1) return false;
    o->frame.jump = 0;
    wk->routine_no[0]++;
    ef_char_set(wk, PL16_SET_EFFECT, no);
    wk->disp_on = 1;
    return true;
}
static void step_move(Work* wk)
{
    if (ef_char_move(wk) & 0x80) wk->disp_on = 0;
}
static void pls16_06_wait(Work* wk)
{
    marker(wk, PL16_EF_STEP);
}
static void pls16_06_step0(Work* wk)
{
    step_move(wk);
    wk->prio_bucket = 0;
    marker(wk, PL16_EF_STEP + 1);
}
static void pls16_06_step1(Work* wk)
{
    step_move(wk);
    marker(wk, PL16_EF_STEP + 2);
}
static void pls16_06_last(Work* wk)
{
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
static WorkFn* const pls16_06_jmp[] = {
    pls16_06_init,  /* 0 */
    pls16_06_wait,  /* 1 */
    pls16_06_step0, /* 2 */
    pls16_06_step1, /* 3 */
    pls16_06_last,  /* 4 */
    chr_obj_end,    /* 5 */
    chr_obj_free,   /* 6 */
};

void pls16_06_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->routine_no[0] > 0) {
        if (chr_owner_ck(wk, OWNER_SET)) return;
        wk->pos[0] = wk->owner->pos[0];
        wk->pos[1] = wk->owner->pos[1];
    }
    CHR_PICK(pls16_06_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
