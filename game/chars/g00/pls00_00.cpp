/* Character 0x00's overlay layer: one object per fighter on list 4 that plays, over the
   fighter, the animation of set 23 its current frame names (frame byte 17), and shows
   nothing while that number is 0. It lives as long as its record. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl00.h"

namespace GAME_NS {
namespace pl00 {
static void pls00_00_init(Work* wk);
static void pls00_00_move(Work* wk);
static void (*const pls00_00_jmp[])(Work*) = {
    pls00_00_init, /* 0 */
    pls00_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls00_00_main(Work* wk)
{
    CHR_PICK(pls00_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls00_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->prio_bucket = 0;
    wk->timer = 0;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    pls00_00_move(wk);
}

static void pls00_00_move(Work* wk)
{
    chr_overlay(wk, PL00_SET_OVERLAY);
}
} /* namespace pl00 */

/* A member set up again (the demo's start sets records 0 and 1 up twice) keeps the overlay
   it has: none is made while one lives. */
Work* pls00_00_set(PlayerWork* p)
{
    if (chr_obj_find(4, pl00::pls00_00_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 4, 0, pl00::pls00_00_main, 0x0000, 0);
}
} /* namespace GAME_NS */
