/* The fight engine's rules that the two builds hold apart, each the one step of its engine
   function that differs: the taunt's buttons, the handicap's share of the damage, what a hit
   takes of the red vitality, the last point a chip may leave, and the struck work's hit
   stop. */
#include "game/hit.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/system.h"

#include <algorithm>

namespace GAME_NS {
/* By the attacker's handicap setting (0-4 at the select), 32 unscaled. */
static const u8 handicap_tbl[8] = {16, 24, 32, 48, 64, 64, 64, 64};

/* Start pressed with light kick held. */
s32 chouhatsu_sw_ck(const PlayerWork* p)
{
    return (p->sw_now & IN_LK) && (p->sw_new & IN_START);
}

s32 dm_handicap_get(const PlayerWork* o)
{
    return handicap_tbl[o->handicap & 7];
}

/* By the rules: shared vitality and red rule 2 take the whole damage, red rule 1 none; the
   ordinary rule takes 3/4 (at least 1) of the point member's. */
void dm_red_set(PlayerWork* d, s32 n)
{
    s32 red = d->vital_red;
    if (sys_work.rule_l)
        red -= n;
    else if (sys_work.rule_j == 2)
        red -= n;
    else if (sys_work.rule_j != 1 && d->team_pos == 0)
        red -= std::max(1, 3 * n / 4);
    d->vital_red = (s16)std::max(0, red);
    d->dm_last = (s16)n;
}

/* An attack that may not knock out, or training, leaves the last point. */
void guard_chip_ko(PlayerWork* d, const AttackRecord* r)
{
    if ((r->flags & 0x20) || sys_work.training)
        d->vital = 1;
    else
        dm_ko_req(d);
}

void hit_dm_stop_set(Work* t, const AttackRecord* r)
{
    if (r) t->catch_cnt = r->hit_stop;
}
} /* namespace GAME_NS */
