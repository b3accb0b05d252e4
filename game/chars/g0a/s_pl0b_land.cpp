/* Character 0x0B's justice: the carry's hold test. A falling opponent is held at its hold
   height, and the strike follows in the same frame. */
#include "game/chars/common/chr_move.h"
#include "game/chars/g0a/pl0b.h"

#include <algorithm>

namespace GAME_NS {
namespace pl0b {
void justice_em_land(PlayerWork* p, PlayerWork* v)
{
    const f32 vy = v->spd[1], ay = v->acc[1];
    if (vy > 0.0f) return;
    const f32 hold = v->floor_y + 2.0f * (std::max(vy, 32.142857f) + std::max(ay, 2.142857f));
    if (!(v->pos[1] < hold)) return;
    v->pos[1] = hold;
    chr_speeds_clr(v);
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    justice_strike_now(p);
}
} /* namespace pl0b */
} /* namespace GAME_NS */
