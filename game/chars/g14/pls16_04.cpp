/* Character 0x16's stinger start: a glow on the fighter while its animation plays once, then
   a wait of 30 frames and a fade; it ends at once when the fighter's animation changes while
   it plays. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"

namespace GAME_NS {
namespace pl16 {
Work* pls16_04_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 4, 0, pls16_04_main, OBJ_PLS16_04, 0);
}

static void pls16_04_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    ef_char_set(wk, PL16_SET_EFFECT, PL16_EF_GLOW);
    pl16_anim_keep(wk);
}
static void pls16_04_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_SET)) return;
    if (ef_char_move(wk) & 0x80) {
        wk->routine_no[0]++;
        wk->timer = 30;
        return;
    }
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
}
static void pls16_04_fade(Work* wk)
{
    if (wk->timer > 0) {
        wk->timer--;
        return;
    }
    wk->spr.alpha -= 0.012f;
    if (wk->spr.alpha <= 0.0f) chr_obj_end(wk);
}
static WorkFn* const pls16_04_jmp[] = {
    pls16_04_init, /* 0 */
    pls16_04_move, /* 1 */
    pls16_04_fade, /* 2 */
    chr_obj_end,   /* 3 */
    chr_obj_free,  /* 4 */
};

void pls16_04_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls16_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
