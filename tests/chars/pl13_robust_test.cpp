// Character 0x13's robustness rows: each special-move number 0-12 asked for by the CPU (the
// assist-only moves and the team dash started by hand), while the bytes they read are swept
// on every frame of the animations they and their objects play (the strength too;
// tests/chars/robust_sweep.h), with 0, 1, 2, 7 or 13 records left in the pool: every move ends
// within 2000 frames, the records that filled the pool stay untouched and no look-up falls
// past its table on the data as built.
#include "game/chars/g0a/pl13.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl13;

std::vector<std::pair<u32, u32>> range(u32 set, u32 from, u32 to)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n = from; n <= to; n++) v.push_back({set, n});
    return v;
}
std::vector<std::pair<u32, u32>> operator+(std::vector<std::pair<u32, u32>> a,
                                           const std::vector<std::pair<u32, u32>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr u8 S = PL13_SET_SPEC, H = PL13_SET_HYPER, T = PL13_SET_SHOT, C = PL13_SET_CMD;

// A move no command starts, started by hand.
auto by_hand(u8 sp, u8 act)
{
    return [sp, act](PlayerWork* p) {
        vs_sys_work.gauge_lv[p->side & 1] = 3;
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}

const RobustRow rows[] = {
    {.what = "schwarz",
     .sp = SP_SCHWARZ,
     .anims = range(S, 0, 8) + range(T, PL13_SH_TRAIL_FRONT, PL13_SH_TRAIL_BACK + 4),
     .strength_too = true},
    {.what = "air_schwarz", .sp = SP_SCHWARZ, .air = true, .anims = range(S, 0, 8)},
    {.what = "fantome",
     .sp = SP_FANTOME,
     .anims = range(S, 9, 9) + range(T, 28, 30) + range(T, 1, 1) + range(T, 56, 56),
     .strength_too = true},
    {.what = "sublimation",
     .sp = SP_SUBLIMATION,
     .anims = range(S, 10, 11) + range(T, 31, 32),
     .strength_too = true},
    {.what = "flammeile",
     .sp = SP_FLAMMEILE,
     .gauge = 1,
     .anims = range(H, 0, 8) + range(T, PL13_SH_AFTER, PL13_SH_AFTER + 4)},
    {.what = "mille",
     .sp = SP_MILLE,
     .gauge = 1,
     .anims = range(H, 9, 9) + range(T, 57, 59) + range(T, 1, 1) + range(T, 30, 30),
     .kind = 1},
    {.what = "paretonnre",
     .sp = SP_PARETONNRE,
     .gauge = 1,
     .anims =
         range(H, 14, 16) + range(T, 2, 4) + range(T, 49, 49) + range(T, 55, 55) + range(T, 60, 60),
     .kind = 1},
    {.what = "rafale",
     .sp = SP_RAFALE,
     .anims = range(S, 12, 29) + range(T, 33, 39),
     .strength_too = true},
    {.what = "throw",
     .sp = SP_THROW,
     .anims = range(S, 12, 13) + range(T, 34, 34) + range(T, 37, 39),
     .setup = by_hand(SP_THROW, ACT_SPECIAL)},
    {.what = "power",
     .sp = SP_POWER,
     .anims = range(S, 30, 30) + range(T, 43, 43),
     .setup = by_hand(SP_POWER, ACT_SPECIAL)},
    {.what = "magie",
     .sp = SP_MAGIE,
     .gauge = 1,
     .anims = range(H, 10, 13) + range(T, 23, 27) + range(T, 44, 48)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(C, PL13_CMD_SNAPBACK, PL13_CMD_SNAPBACK)},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(S, PL13_SP_TAUNT, PL13_SP_TAUNT)},
    {.what = "flammeile_team",
     .sp = SP_FLAMMEILE_TEAM,
     .anims = range(H, 0, 8),
     .setup = by_hand(SP_FLAMMEILE_TEAM, ACT_HYPER)},
};

struct Pl13Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl13Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x13;
    SweepOpts o;
    o.pools = {0, 1, 2, 7, 13};
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl13Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
