/* The round's clock and its judgement: the timer's counts and their frames, the knock-out
   of a whole team, the result at time over, the points of a decided round and the boss
   fight's music between its forms. */
#include "game/vs_sys.h"

#include "game/pl_main.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
static const u8 round_time_tbl[4] = {30, 60, 99, 99}; /* 3 also stops the clock */
static const u8 time_frame_tbl[4] = {180, 120, 90, 70};

enum { CHAR_TIME_GUARD = 0x19 };

static PlayerWork* point_of(const VsSysWork* vs, s32 side)
{
    return vs->team[(side & 1) * 3];
}

/* ---- the round timer -------------------------------------------------------------------- */

void time_frame_set(VsSysWork* vs)
{
    vs->time_frame = vs->time_frame2 = time_frame_tbl[Sys->rule_c & 3];
}

void round_time_init()
{
    VsSysWork& vs = vs_sys_work;
    vs.time_sec = vs.time_left = round_time_tbl[Sys->round_time & 3];
    time_frame_set(&vs);
}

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
    if (Sys->round_time != 3 && vs->time_sec > 0) {
        vs->time_sec--;
        if (vs->time_sec == 20 || vs->time_sec == 10) na_req(24);
    }
    if (vs->time_left > 0) vs->time_left--;
    time_frame_set(vs);
    return 1;
}

/* ---- judgement -------------------------------------------------------------------------- */

static s32 side_total(const VsSysWork* vs, s32 side)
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
    /* quirk: the CPU's time-keeper character never wins on time in one-player play */
    const PlayerWork* w = point_of(vs, vs->winner);
    if (!Sys->vs_play && w && w->kind == CHAR_TIME_GUARD && w->cpu) vs->winner ^= 1;
}

void round_pts_add(s32 kind)
{
    win_pts_add(kind);
}

void boss_stream_set(const VsSysWork* vs)
{
    stream_stop();
    s3l_fade_in_set(60);
    stream_req(vs->round_no == 1 ? 17 : 18);
    stream_start();
}
} /* namespace GAME_NS */
