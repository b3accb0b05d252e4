/* Character 0x27's overlay layer: one object per fighter on list 4 that plays, over the
   fighter, the animation of set 23 its current frame names, and shows nothing while that
   number is 0. It lives for the round. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl27.h"

namespace GAME_NS {
namespace pl27 {
static void pls27_00_init(Work* wk);
static void pls27_00_move(Work* wk);
static void (*const pls27_00_jmp[])(Work*) = {
    pls27_00_init, /* 0 */
    pls27_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls27_00_main(Work* wk)
{
    CHR_PICK(pls27_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls27_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->prio_bucket = 0;
    wk->timer = 0;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    pls27_00_move(wk);
}

static void pls27_00_move(Work* wk)
{
    chr_overlay(wk, PL27_SET_EFFECT);
}
} /* namespace pl27 */

/* A member set up again (the demo's start sets records 0 and 1 up twice) keeps the overlay
   it has: none is made while one lives. */
Work* pls27_00_set(PlayerWork* p)
{
    if (chr_obj_find(4, pl27::pls27_00_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 4, 0, pl27::pls27_00_main, pl27::OBJ_OVERLAY, 0);
}
} /* namespace GAME_NS */
