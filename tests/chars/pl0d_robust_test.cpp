// Character 0x0D's robustness rows: each special-move number 0-11 asked for by the CPU (1, 7
// and 8, which no command names, started as the charge by hand), while the bytes they read are
// swept on every frame of the animations they play (the strength too; tests/chars/
// robust_sweep.h), with 0, 2, 7 or 13 records left in the pool: every move ends within 2000
// frames, the records that filled the pool stay untouched and no look-up falls past its table
// on the data as built.
#include "game/chars/g0a/pl0d.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl0d;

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

constexpr u8 S = PL0D_SET_SPEC, H = PL0D_SET_HYPER, L = PL0D_SET_LAYER, C = PL0D_SET_CMD;

// The charge's number that nothing names, started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}

const auto charge_anims = range(S, 0, 13) + range(L, PL0D_LY_TRAIL, PL0D_LY_TRAIL + 2);
const RobustRow rows[] = {
    {.what = "charge", .sp = SP_CHARGE, .anims = charge_anims, .strength_too = true, .kind = 1},
    {.what = "charge_as_1", .sp = 1, .anims = range(S, 0, 3), .setup = started_as(1)},
    {.what = "charge_as_7", .sp = 7, .anims = range(S, 0, 3), .setup = started_as(7)},
    {.what = "charge_as_8", .sp = 8, .anims = range(S, 0, 3), .setup = started_as(8)},
    {.what = "rising_charge",
     .sp = SP_UCHARGE,
     .anims = range(S, 10, 21),
     .strength_too = true,
     .kind = 3},
    {.what = "slam",
     .sp = SP_SLAM,
     .anims = range(S, PL0D_SP_SLAM, PL0D_SP_SLAM + 1) + range(S, 28, 28),
     .strength_too = true},
    {.what = "command_throw",
     .sp = SP_TORNADO,
     .anims = range(S, PL0D_SP_TORNADO, PL0D_SP_TORNADO + 3) + range(PL0D_SET_THROW, 2, 3),
     .strength_too = true},
    {.what = "crush", .sp = SP_CRUSH, .gauge = 1, .anims = range(H, 0, 8) + range(L, 11, 18)},
    {.what = "wave", .sp = SP_WAVE, .gauge = 1, .anims = range(H, 10, 11)},
    {.what = "quake", .sp = SP_QUAKE, .gauge = 1, .anims = range(H, 13, 13) + range(L, 21, 30)},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(C, PL0D_CMD_TAUNT, PL0D_CMD_TAUNT)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL0D_SP_SNAPBACK, PL0D_SP_SNAPBACK)},
};

struct Pl0dRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl0dRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x0D;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl0dRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
