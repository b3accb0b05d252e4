/* Character 0x16's taunt: an effect above the fighter's head that rises and falls back while
   it plays once, keeping its place in front of the fighter. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"

namespace GAME_NS {
namespace pl16 {
Work* pls16_07_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 3, 0, pls16_07_main, OBJ_PLS16_07, 0);
}

static void pls16_07_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    wk->pos[0] = wk->owner->pos[0] + chr_obj_fwd(wk, 65.0f);
    wk->pos[1] = wk->owner->pos[1] + 231.42856f;
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = 2.142857f;
    wk->acc[1] = -0.5357143f;
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_TAUNT);
}
static void pls16_07_move(Work* wk)
{
    chr_motion_y(wk);
    wk->pos[0] = wk->owner->pos[0] + chr_obj_fwd(wk, 65.0f);
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}
static WorkFn* const pls16_07_jmp[] = {
    pls16_07_init, /* 0 */
    pls16_07_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls16_07_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls16_07_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
