/* The CPU opponent's level (0 easiest to 31 hardest): it follows a point counter of the
   human side that grows with the time fought in this game, capped by the difficulty
   setting and the match number, and is 31 in the attract demo fights. */
#include "game/flow.h"
#include "game/game_main.h"
#include "game/obj_sub.h"
#include "game/pl_main.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "platform/env.h"
#include "platform/log.h"

namespace GAME_NS {

/* Level n is reached when the points exceed level_tbl[n - 1]. */
static const s16 level_tbl[32] = {
    79,   159,  239,  319,  399,  479,  559,  639,  719,  799,  879,  959,  1039, 1119, 1199, 1279,
    1359, 1439, 1519, 1599, 1679, 1759, 1839, 1919, 1999, 2079, 2159, 2239, 2319, 2399, 2479, 2559,
};
/* Points added every five seconds of fighting, by step (region 0, then the others). */
static const u8 time_tbl0[32] = {10, 10, 10, 10, 15, 15, 15, 15, 18, 18, 18, 18, 18, 18, 18, 18,
                                 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20};
static const u8 time_tbl1[32] = {80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80,
                                 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80};
static const u8* const time_tbl[7] = {time_tbl0, time_tbl1, time_tbl1, time_tbl1,
                                      time_tbl1, time_tbl1, time_tbl1};
/* The highest level by difficulty (rows) and match number (columns, 7 the boss match). */
static const u8 limit_tbl0[64] = {
    4,  8,  12, 16, 18, 20, 24, 26, /* 0 */
    4,  8,  12, 16, 18, 20, 24, 26, /* 1 */
    6,  10, 20, 22, 31, 31, 31, 31, /* 2 */
    6,  10, 22, 26, 31, 31, 31, 31, /* 3 */
    10, 20, 30, 31, 31, 31, 31, 31, /* 4 */
    10, 26, 30, 31, 31, 31, 31, 31, /* 5 */
    12, 26, 31, 31, 31, 31, 31, 31, /* 6 */
    31, 31, 31, 31, 31, 31, 31, 31, /* 7 */
};
static const u8 limit_tbl1[64] = {
    6,  10, 18, 22, 26, 26, 26, 26, /* 0 */
    6,  10, 18, 22, 26, 26, 26, 31, /* 1 */
    8,  18, 26, 28, 31, 31, 31, 31, /* 2 */
    8,  18, 26, 31, 31, 31, 31, 31, /* 3 */
    10, 22, 28, 31, 31, 31, 31, 31, /* 4 */
    10, 22, 31, 31, 31, 31, 31, 31, /* 5 */
    12, 27, 31, 31, 31, 31, 31, 31, /* 6 */
    31, 31, 31, 31, 31, 31, 31, 31, /* 7 */
};
static const u8* const limit_tbl[7] = {limit_tbl0, limit_tbl1, limit_tbl1, limit_tbl1,
                                       limit_tbl1, limit_tbl1, limit_tbl1};

static u32 region()
{
    return Sys->region < 7 ? Sys->region : 1;
}

/* Adds to a side's points; they stop at the counter's top. */
static void point_add(PlayerWork* p, s32 n)
{
    const s32 v = p->level_pt + n;
    p->level_pt = (s16)(v > 0x7FFF ? 0x7FFF : v);
}

void cpu_level_init()
{
    CpuLevelWork& w = cpu_level_work;
    w = {};
    w.difficulty = Sys->difficulty;
    if ((Rnd() & 0x7F) == 0) w.difficulty = 0;
    if (Sys->demo_flag) w.level = 31;
    /* The roster tools' trace: the difficulty this game plays at, against the options'. */
    if (host_trace_cpu)
        host_log("cpu level: difficulty %d (options %d)%s", w.difficulty, Sys->difficulty,
                 Sys->demo_flag ? " demo" : "");
}

void cpu_level_time()
{
    CpuLevelWork& w = cpu_level_work;
    if (Sys->game_mode == 2) return;
    if (--w.frame_cnt >= 0) return;
    w.frame_cnt = 59;
    w.seconds++;
    if (++w.five_cnt <= 4) return;
    w.five_cnt = 0;
    if (w.seconds <= 159) w.step = (u16)((w.step + 1) & 31);
    const s32 n = time_tbl[region()][w.step & 31];
    point_add(&pl_work[0], n);
    point_add(&pl_work[1], n);
}

s32 level_set(PlayerWork* p)
{
    CpuLevelWork& w = cpu_level_work;
    if (Sys->demo_flag) return w.level = 31;
    s32 lv = 0;
    while (lv < 31 && p->level_pt > level_tbl[lv]) lv++;
    const u32 limit = limit_tbl[region()][(w.difficulty & 7) * 8 + (Sys->match_no & 7)];
    if (lv >= (s32)limit) {
        lv = (s32)limit;
        p->level_pt = level_tbl[limit & 31];
    }
    if (host_trace_cpu && (lv & 31) != w.level)
        host_log("cpu level: %d (difficulty %d, match %d)", lv & 31, w.difficulty,
                 Sys->match_no & 7);
    return w.level = (s16)(lv & 31);
}

void cpu_level_set()
{
    if (Sys->game_mode == 2) return;
    level_set(&pl_work[Sys->human_sides == 2 ? 1 : 0]);
}

void cpu_level_perfect()
{
    const VsSysWork& vs = vs_sys_work;
    if (vs.winner < 0) return;
    const s32 side = vs.winner & 1;
    const PlayerWork* pt = vs.team[side * 3];
    if (!pt || !pt->cpu) return;
    s32 sum = 0;
    for (s32 i = 0; i < 3; i++)
        if (const PlayerWork* m = vs.team[side * 3 + i]) sum += m->vital;
    if (sum == 3 * VITAL_MAX) point_add(&pl_work[side], 80);
}
} /* namespace GAME_NS */
