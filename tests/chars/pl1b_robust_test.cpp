// Character 0x1B's robustness rows: each special-move number of a move asked for by the CPU,
// the strength swept too, while the bytes its moves
// and shots read (the action flag, the attack byte, the overlay number) are swept on every
// frame of the animations they play, with 0, 2, 7 or 13 records left in the pool: every move
// ends within 2000 frames, the records that filled the pool stay untouched and no look-up falls
// past its table on the data as built. Its throws end on a victim of every character.
#include "game/chars/g14/pl1b.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/chars/throw_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl1b;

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

constexpr u8 S = PL1B_SET_SPEC, H = PL1B_SET_HYPER, C = PL1B_SET_CMD, P = PL1B_SET_PICT;
const std::vector<u32> bytes = {1, 11, 17};
const auto kicks = range(P, PL1B_PI_KICK, PL1B_PI_KICK + 3);

const RobustRow rows[] = {
    {.what = "kikou",
     .sp = SP_KIKOU,
     .anims = range(S, PL1B_SP_KIKOU, PL1B_SP_KIKOU) + range(C, PL1B_CMD_KIKOU, PL1B_CMD_KIKOU_HIT),
     .bytes = bytes,
     .strength_too = true},
    {.what = "tenshou",
     .sp = SP_TENSHOU,
     .anims = range(S, PL1B_SP_TENSHOU, PL1B_SP_TENSHOU_H) + range(S, PL1B_SP_LAND, PL1B_SP_LAND) +
              kicks,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "senen",
     .sp = SP_SENEN,
     .anims = range(S, PL1B_SP_SENEN, PL1B_SP_SENEN_H) + kicks,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "kikoushou",
     .sp = SP_KIKOUSHOU,
     .gauge = 1,
     .anims = range(H, PL1B_HY_KIKOUSHOU, PL1B_HY_KIKOUSHOU_END) +
              range(C, PL1B_CMD_BEAM, PL1B_CMD_BEAM_END) +
              range(C, PL1B_CMD_FOLLOW, PL1B_CMD_FOLLOW) + range(P, PL1B_PI_BEAM, PL1B_PI_BEAM),
     .bytes = bytes},
    {.what = "senretsu",
     .sp = SP_SENRETSU,
     .gauge = 1,
     .anims = range(H, PL1B_HY_SENRETSU, PL1B_HY_SENRETSU_END) + kicks,
     .bytes = bytes,
     .kind = 1},
    {.what = "hazan",
     .sp = SP_HAZAN,
     .gauge = 1,
     .anims = range(H, PL1B_HY_HAZAN, PL1B_HY_HAZAN) + range(S, PL1B_SP_LAND, PL1B_SP_LAND) + kicks,
     .bytes = bytes,
     .kind = 1},
    {.what = "hyakuretsu",
     .sp = SP_HYAKURETSU,
     .anims = range(S, PL1B_SP_HYAKU, PL1B_SP_HYAKU_END_H) + kicks,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "air_hyakuretsu",
     .sp = SP_HYAKURETSU,
     .air = true,
     .anims = range(S, PL1B_SP_JHYAKU, PL1B_SP_JHYAKU_END_H) + kicks,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = range(C, PL1B_CMD_TAUNT, PL1B_CMD_TAUNT),
     .bytes = bytes},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL1B_SP_SNAPBACK, PL1B_SP_SNAPBACK_END) +
              range(C, PL1B_CMD_BALL, PL1B_CMD_BALL) + range(P, PL1B_PI_BALL, PL1B_PI_BALL),
     .bytes = bytes},
};

struct Pl1bRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl1bRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x1B;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl1bRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

TEST(Pl1bRobustThrows, EndOnEveryVictim)
{
    expect_throws_on_every_victim(0x1B);
}
} // namespace
} // namespace home
