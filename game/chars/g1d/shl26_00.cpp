/* Character 0x26's shots: the arcing shot, the field with its two circling sparks and the
   explosion. Not made yet: each creator answers as a pool with no record left, which the
   moves go on without (the explosion's hyper then ends at once). */
#include "game/chars/g1d/pl26.h"

namespace GAME_NS {
namespace pl26 {
Work* shl26_00_set(PlayerWork*, u8)
{
    return nullptr;
}
Work* shl26_00_field_set(Work*, u8)
{
    return nullptr;
}
void shl26_00_main(Work* wk)
{
    chr_obj_end(wk);
}
} /* namespace pl26 */
} /* namespace GAME_NS */
