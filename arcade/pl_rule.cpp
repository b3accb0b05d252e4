/* The fight engine's rules that the two builds hold apart, in the arcade build's form: the
   cabinet has no handicap, no vitality rules and no training, and its taunt is one button. */
#include "game/hit.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"

#include <algorithm>

namespace GAME_NS {
/* Start alone. */
s32 chouhatsu_sw_ck(const PlayerWork* p)
{
    return (p->sw_new & IN_START) != 0;
}

/* Every hit unscaled. */
s32 dm_handicap_get(const PlayerWork*)
{
    return 32;
}

/* Only damage to the point member lowers the red limit: by 3/4 of it, at least 1. */
void dm_red_set(PlayerWork* d, s32 n)
{
    if (n == 0 || d->team_pos != 0) return;
    const s32 take = std::max(1, (s32)(3.0f * (f32)n * 0.25f));
    d->vital_red = (s16)std::max(0, d->vital_red - take);
    d->dm_last = (s16)n;
}

/* An attack that may not knock out leaves the last point, and a red limit of at least 1. */
void guard_chip_ko(PlayerWork* d, const AttackRecord* r)
{
    if (!(r->flags & 0x20)) {
        dm_ko_req(d);
        return;
    }
    d->vital = 1;
    d->vital_red = std::max<s16>(d->vital_red, 1);
}

/* The struck work's hit stop is left to its damage routine. */
void hit_dm_stop_set(Work*, const AttackRecord*) {}
} /* namespace GAME_NS */
