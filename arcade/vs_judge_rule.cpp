/* The arcade build's round rules: the clock always runs from 99 at the operator's timer
   speed, a side's total is its three members' vitalities (a team is out when all three
   are), a round grants no play points, and the boss's later forms fight to the cartridge's
   streams 9 and 10. */
#include "game/vs_sys.h"

#include "game/pl_main.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
enum { ROUND_TIME = 99, VOICE_TIME = 24 };

void round_time_init()
{
    VsSysWork& vs = vs_sys_work;
    vs.time_sec = vs.time_left = ROUND_TIME;
    time_frame_set(&vs);
}

/* A second of the round: the clock counts down, its voice at 20 and 10. */
void round_sec_down(VsSysWork* vs)
{
    vs->time_sec--;
    if (vs->time_sec == 20 || vs->time_sec == 10) na_req(VOICE_TIME);
}

/* A side's total for the judgement: its three vitalities, one below 0 counting as 0. */
s32 side_total(const VsSysWork* vs, s32 side)
{
    s32 n = 0;
    for (s32 i = 0; i < 3; i++)
        if (const PlayerWork* p = vs->team[side * 3 + i]) n += p->vital > 0 ? p->vital : 0;
    return n;
}

void round_pts_add(s32) {}

/* The boss has a further form: the round is not decided, and the round's start is cleared
   with it, so a challenger may come in before the next form. */
void boss_round_on(VsSysWork* vs)
{
    vs->decided = 0;
    Sys->game_on = 0;
}

void boss_stream_set(const VsSysWork* vs)
{
    stream_stop();
    s3l_fade_in_set(1);
    stream_req(vs->round_no == 1 ? 9 : 10);
    stream_start();
}
} /* namespace GAME_NS */
