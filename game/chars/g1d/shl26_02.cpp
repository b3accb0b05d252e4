/* Character 0x26's crusher body: the invisible part of the rush that opposing attacks
   strike. Not made yet: the creator answers as a pool with no record left, and the rush then
   never sees its body struck. */
#include "game/chars/g1d/pl26.h"

namespace GAME_NS {
namespace pl26 {
Work* shl26_02_set(PlayerWork*, u8)
{
    return nullptr;
}
void shl26_02_main(Work* wk)
{
    chr_obj_end(wk);
}
} /* namespace pl26 */
} /* namespace GAME_NS */
