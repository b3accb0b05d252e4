// Character 0x1F's robustness rows: each special-move number 0-12 but 2 (which no command
// gives) asked for by the CPU, the strength swept too, while the bytes its
// moves and companions read (the action flag, frame bytes 11 and 15 that name the
// companions' modes, the overlay number) are swept on every frame of the animations the move
// and its shots play (and standing after the taunt; the hypers also with the opponent a step
// away, so that their catches hold), with 0, 2, 7 or 13 records left in the pool:
// every move ends within 2000 frames, the records that filled the pool stay untouched and no
// look-up falls past its table on the data as built.
#include "game/chars/g1d/pl1f.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl1f;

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

// The opponent a step in front: the hypers' catches are made and their holds swept.
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}

constexpr u8 S = PL1F_SET_SPEC, H = PL1F_SET_HYPER, T = PL1F_SET_SHOT, C = PL1F_SET_CMD;
const std::vector<u32> bytes = {1, 11, 15, 17};

const RobustRow rows[] = {
    {.what = "memory",
     .sp = SP_MEMORY,
     .gauge = 1,
     .anims = range(H, PL1F_HY_MEMORY, PL1F_HY_MEMORY_END),
     .bytes = bytes,
     .kind = 1},
    {.what = "memory_caught",
     .sp = SP_MEMORY,
     .gauge = 1,
     .anims = range(H, PL1F_HY_MEMORY, PL1F_HY_MEMORY_END),
     .bytes = bytes,
     .kind = 1,
     .setup = close_by},
    {.what = "hunting",
     .sp = SP_HUNTING,
     .gauge = 1,
     .anims = range(H, PL1F_HY_HUNTING, PL1F_HY_HUNTING_END) +
              range(T, PL1F_SH_HUNTING, PL1F_SH_HUNTING + 1) +
              range(T, PL1F_SH_HUNTING_LOW, PL1F_SH_HUNTING_LOW),
     .bytes = bytes},
    {.what = "apple",
     .sp = SP_APPLE,
     .gauge = 1,
     .anims = range(H, PL1F_HY_MEMORY_END, PL1F_HY_MEMORY_END) +
              range(H, PL1F_HY_APPLE, PL1F_HY_APPLE_MISS) + range(T, PL1F_SH_DISH, PL1F_SH_DISH),
     .bytes = bytes,
     .kind = 1},
    {.what = "apple_caught",
     .sp = SP_APPLE,
     .gauge = 1,
     .anims = range(H, PL1F_HY_MEMORY_END, PL1F_HY_MEMORY_END) +
              range(H, PL1F_HY_APPLE, PL1F_HY_APPLE_MISS) + range(T, PL1F_SH_DISH, PL1F_SH_DISH),
     .bytes = bytes,
     .kind = 1,
     .setup = close_by},
    {.what = "shyness",
     .sp = SP_SHYNESS,
     .anims = range(S, PL1F_SP_SHYNESS, PL1F_SP_SHYNESS) +
              range(S, PL1F_SP_SHYNESS_DASH, PL1F_SP_SHYNESS_DASH),
     .bytes = bytes,
     .strength_too = true},
    {.what = "cheer",
     .sp = SP_CHEER,
     .anims = range(S, PL1F_SP_CHEER, PL1F_SP_CHEER + 1) +
              range(S, PL1F_SP_CHEER_END, PL1F_SP_CHEER_END + 1) +
              range(T, PL1F_SH_SPARK, PL1F_SH_SPARK) +
              range(T, PL1F_SH_SPARK_END, PL1F_SH_SPARK_END),
     .bytes = bytes,
     .strength_too = true},
    {.what = "missile",
     .sp = SP_MISSILE,
     .anims = range(S, PL1F_SP_MISSILE, PL1F_SP_MISSILE) +
              range(T, PL1F_SH_MISSILE, PL1F_SH_MISSILE + 1) +
              range(T, PL1F_SH_SPENT, PL1F_SH_SPENT),
     .bytes = bytes,
     .strength_too = true},
    {.what = "happy",
     .sp = SP_HAPPY,
     .anims = range(S, PL1F_SP_HAPPY, PL1F_SP_HAPPY) +
              range(T, PL1F_SH_MISSILE + 2, PL1F_SH_MISSILE + 3) +
              range(T, PL1F_SH_SPENT, PL1F_SH_SPENT),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "rising_missile",
     .sp = SP_MISSILE_J,
     .anims = range(S, PL1F_SP_MISSILE_J, PL1F_SP_MISSILE_J) +
              range(T, PL1F_SH_MISSILE + 4, PL1F_SH_MISSILE + 5) +
              range(T, PL1F_SH_SPENT, PL1F_SH_SPENT),
     .bytes = bytes,
     .strength_too = true},
    {.what = "tellme",
     .sp = SP_TELLME,
     .anims = range(S, PL1F_SP_TELLME, PL1F_SP_TELLME_END),
     .bytes = bytes,
     .kind = 1},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(C, PL1F_CMD_SNAPBACK, PL1F_CMD_SNAPBACK),
     .bytes = bytes},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = range(C, PL1F_CMD_TAUNT, PL1F_CMD_TAUNT) + range(0, 0, 0),
     .bytes = bytes},
    {.what = "kick_cheer",
     .sp = SP_CHEER_K,
     .air = true,
     .anims = range(S, PL1F_SP_CHEER_K, PL1F_SP_CHEER_K + 1) +
              range(S, PL1F_SP_CHEER_K_END, PL1F_SP_CHEER_K_END + 1) +
              range(T, PL1F_SH_SPARK + 1, PL1F_SH_SPARK + 1) +
              range(T, PL1F_SH_SPARK_END + 1, PL1F_SH_SPARK_END + 1),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
};

struct Pl1fRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl1fRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x1F;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl1fRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
