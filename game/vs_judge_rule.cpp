/* The home build's round rules: the clock's length by the round-time setting (the last one
   stops it), a side's total (in single-member rules the one fighter's vitality), the points
   of a decided round and the boss fight's music between its forms. */
#include "game/vs_sys.h"

#include "game/pl_main.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
static const u8 round_time_tbl[4] = {30, 60, 99, 99}; /* 3 also stops the clock */

void round_time_init()
{
    VsSysWork& vs = vs_sys_work;
    vs.time_sec = vs.time_left = round_time_tbl[Sys->round_time & 3];
    time_frame_set(&vs);
}

/* A second of the round: the clock counts down, its voice at 20 and 10, unless the
   round-time setting stops it. */
void round_sec_down(VsSysWork* vs)
{
    if (Sys->round_time != 3 && vs->time_sec > 0) {
        vs->time_sec--;
        if (vs->time_sec == 20 || vs->time_sec == 10) na_req(24);
    }
}

/* A side's total for the judgement: in single-member rules its one fighter's vitality, else
   its three, a vitality below 0 counting as 0. */
s32 side_total(const VsSysWork* vs, s32 side)
{
    if (Sys->rule_m) {
        const PlayerWork& p = pl_work[vs->single_slot[side] % PL_MAX];
        return p.vital > 0 ? p.vital : 0;
    }
    s32 n = 0;
    for (s32 i = 0; i < 3; i++)
        if (const PlayerWork* p = vs->team[side * 3 + i]) n += p->vital > 0 ? p->vital : 0;
    return n;
}

void round_pts_add(s32 kind)
{
    win_pts_add(kind);
}

/* The boss has a further form: the round is not decided; the round's start stays set. */
void boss_round_on(VsSysWork* vs)
{
    vs->decided = 0;
}

void boss_stream_set(const VsSysWork* vs)
{
    stream_stop();
    s3l_fade_in_set(60);
    stream_req(vs->round_no == 1 ? 17 : 18);
    stream_start();
}
} /* namespace GAME_NS */
