/* Character 0x2C's round-start layer: one object per fighter on list 4 that plays, over the
   fighter, the effect animation 27/(n - 1) for the overlay number n its current frame names,
   and shows nothing while n is 0. A number past the effects of set 27 names none: the layer
   hides. It lives while its fighter is this character. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2c.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2c {
static void layer_init(Work* wk)
{
    chr_obj_init(wk);
    wk->sort_key = 0;
    wk->prio_bucket = wk->owner->prio_bucket;
    wk->timer = -1;
    wk->disp_on = 0;
}
static void layer_move(Work* wk)
{
    wk->disp_on = 0;
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    if (!o->disp_on) return;
    chr_obj_follow(wk);
    const u8 n = o->frame.hold[1];
    if (n == 0 || n > PL2C_EF_ANIMS) {
        wk->timer = -1;
        return;
    }
    wk->disp_on = 1;
    if (n != wk->timer) {
        wk->timer = n;
        ef_char_set(wk, PL2C_SET_EFFECT, n - 1u);
        return;
    }
    ef_char_move(wk);
}
static void (*const pls2c_00_jmp[])(Work*) = {
    layer_init,  /* 0 */
    layer_move,  /* 1 */
    chr_obj_end, /* 2 */
};

void pls2c_00_main(Work* wk)
{
    CHR_PICK(pls2c_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2c */

Work* pls2c_00_set(PlayerWork* p, s32)
{
    return chr_overlay_set(p, pl2c::pls2c_00_main, 0);
}
} /* namespace GAME_NS */
