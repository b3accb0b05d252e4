/* The round's judgement, alike in both builds: the frames of a clock count, the knock-out of
   a whole team and the result at time over. What a build counts as a side's total, and its
   clock, its points and its boss music, are in vs_judge_rule. */
#include "game/vs_sys.h"

#include "game/pl_main.h"
#include "game/system.h"

namespace GAME_NS {
static const u8 time_frame_tbl[4] = {180, 120, 90, 70}; /* timer speed -> frames of a count */

enum { CHAR_TIME_GUARD = 0x19 };

static PlayerWork* point_of(const VsSysWork* vs, s32 side)
{
    return vs->team[(side & 1) * 3];
}

void time_frame_set(VsSysWork* vs)
{
    vs->time_frame = vs->time_frame2 = time_frame_tbl[Sys->rule_c & 3];
}

/* A frame of the round clock: 0 once the time is up. */
s32 round_time_ck(VsSysWork* vs)
{
    if (vs->freeze) return 1;
    if (--vs->time_frame != 0) return 1;
    if (vs->time_sec == 0) return 0;
    for (s32 e : {0, 3})
        if (PlayerWork* p = vs->team[e]) {
            p->round_sec++;
            p->em.fight_sec++; /* the CPU's seconds fought in this round */
        }
    round_sec_down(vs);
    if (vs->time_left > 0) vs->time_left--;
    time_frame_set(vs);
    return 1;
}

s32 ko_ck(VsSysWork* vs)
{
    const s32 a = side_total(vs, 0), b = side_total(vs, 1);
    if (a == 0 && b == 0)
        vs->winner = -1;
    else if (b == 0)
        vs->winner = 0;
    else if (a == 0)
        vs->winner = 1;
    else
        return 0;
    return 1;
}

void time_over_ck(VsSysWork* vs)
{
    vs->time_over = 1;
    const s32 a = side_total(vs, 0), b = side_total(vs, 1);
    if (a == b) {
        vs->winner = -1;
        return;
    }
    vs->winner = a > b ? 0 : 1;
    /* quirk: the CPU's time-keeper character (the final boss's second form) never wins on
       time in one-player play */
    const PlayerWork* w = point_of(vs, vs->winner);
    if (!Sys->vs_play && w && w->kind == CHAR_TIME_GUARD && w->cpu) vs->winner ^= 1;
}
} /* namespace GAME_NS */
