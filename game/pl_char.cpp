/* The animation-script player and the game's two LZ decoders. */
#include "game/pl_char.h"

namespace GAME_NS {
u32 lz_unpack(const void*, u32, void*, u32)
{
    return 0;
}
u32 lz_unpack_game(const void*, u32, void*, u32)
{
    return 0;
}
u32 lz_unpack16(const void*, void*, u32, u32)
{
    return 0;
}
} /* namespace GAME_NS */
