/* Character 0x27's overlay layer: one object per fighter on list 4 that plays, over the
   fighter, the animation of set 23 its current frame names, and shows nothing while that
   number is 0. It lives for the round. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl27.h"

namespace GAME_NS {
namespace pl27 {
void pls27_00_main(Work* wk)
{
    chr_overlay_main(wk, PL27_SET_EFFECT);
}
} /* namespace pl27 */

Work* pls27_00_set(PlayerWork* p)
{
    return chr_overlay_set(p, pl27::pls27_00_main, pl27::OBJ_OVERLAY);
}
} /* namespace GAME_NS */
