/* Character 0x26's nightmare clones. Not made yet: the creator answers as a pool with no
   record left, and the nightmare goes on without them. */
#include "game/chars/g1d/pl26.h"

namespace GAME_NS {
namespace pl26 {
Work* shl26_01_set(PlayerWork*)
{
    return nullptr;
}
void shl26_01_main(Work* wk)
{
    chr_obj_end(wk);
}
} /* namespace pl26 */
} /* namespace GAME_NS */
