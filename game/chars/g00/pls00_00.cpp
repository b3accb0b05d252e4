/* Character 0x00's overlay layer: one object per fighter on list 4 that plays, over the
   fighter, the animation of set 23 its current frame names (frame byte 17), and shows
   nothing while that number is 0. It lives as long as its record. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl00.h"

namespace GAME_NS {
namespace pl00 {
void pls00_00_main(Work* wk)
{
    chr_overlay_main(wk, PL00_SET_OVERLAY);
}
} /* namespace pl00 */

Work* pls00_00_set(PlayerWork* p)
{
    return chr_overlay_set(p, pl00::pls00_00_main, 0x0000);
}
} /* namespace GAME_NS */
