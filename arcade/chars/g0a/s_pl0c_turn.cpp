/* Character 0x0C's maximum: the turn off a surface. A dash exactly horizontal turns by the
   wall's mask; the cabinet gives the turned direction the same low bits in the attract
   sequence as in a game. */
#include "game/chars/g0a/pl0c.h"

namespace GAME_NS {
namespace pl0c {
s32 maximum_turn(PlayerWork* p, Local* l, u8 m)
{
    l->max_turned = 1;
    l->max_prev_dir = p->dir;
    const bool flat = p->dir == 16 || p->dir == 48;
    if (flat) m = 0x20;
    p->dir = static_cast<u8>(((p->dir ^ m) & 0x30) | 12);
    return flat ? 1 : 0;
}
} /* namespace pl0c */
} /* namespace GAME_NS */
