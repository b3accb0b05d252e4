/* Character 0x26's effects: the trails and glows that make the owner's colours alternate,
   the entrance's ring, the crusher's flash and the teleport's decoys. Not made yet: each
   creator answers as a pool with no record left, which every move that makes one goes on
   without. */
#include "game/chars/g1d/pl26.h"

namespace GAME_NS {
namespace pl26 {
Work* pls26_00_set(PlayerWork*, u8)
{
    return nullptr;
}
Work* pls26_00_warp_set(PlayerWork*)
{
    return nullptr;
}
Work* pls26_00_crusher_flash_set(PlayerWork*, u8)
{
    return nullptr;
}
void pls26_00_main(Work* wk)
{
    chr_obj_end(wk);
}
} /* namespace pl26 */
} /* namespace GAME_NS */
