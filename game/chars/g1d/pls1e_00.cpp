/* Character 0x1E's overlay layer: one object per fighter on list 4 that plays, over the
   fighter, the animation of set 23 its current frame names, and shows nothing while that
   number is 0. It lives for the round; a member set up again keeps the one it has. Its end
   and free phases are in pls1e_00b. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl1e.h"

namespace GAME_NS {
namespace pl1e {
/* The set-up and the step are the kit's layer's. */
static void pls1e_00_run(Work* wk)
{
    chr_overlay_main(wk, PL1E_SET_EFFECT);
}
static void (*const pls1e_00_jmp[])(Work*) = {
    pls1e_00_run,  /* 0 the set-up */
    pls1e_00_run,  /* 1 the step */
    pls1e_00_end,  /* 2 */
    pls1e_00_free, /* 3 */
};

void pls1e_00_main(Work* wk)
{
    CHR_PICK(pls1e_00_jmp, wk->routine_no[0], pls1e_00_end)(wk);
}
} /* namespace pl1e */

Work* pls1e_00_set(PlayerWork* p)
{
    return chr_overlay_set(p, pl1e::pls1e_00_main, pl1e::OBJ_OVERLAY);
}
} /* namespace GAME_NS */
