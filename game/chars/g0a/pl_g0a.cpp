/* Character 0x10's effects and shots not built yet: they make nothing, so that its moves go on
   as they do when the pool has none. */
#include "game/chars/chars.h"
#include "game/chars/g0a/pl10.h"

namespace GAME_NS {
namespace pl10 {
Work* pls10_00_set(PlayerWork*, s32)
{
    return nullptr;
}
Work* pls10_00_lunch_set(PlayerWork*, s32)
{
    return nullptr;
}
Work* pls10_01_set(PlayerWork*, s32)
{
    return nullptr;
}
Work* pls10_05_burst_set(PlayerWork*, const f32*, s32, s32)
{
    return nullptr;
}
Work* shl10_02_set(PlayerWork*, s32)
{
    return nullptr;
}
Work* shl10_04_set(PlayerWork*, s32)
{
    return nullptr;
}
} /* namespace pl10 */
} /* namespace GAME_NS */
