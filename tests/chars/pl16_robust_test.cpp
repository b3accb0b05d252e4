// Character 0x16's robustness rows: each special-move number 0-7 asked for by the CPU (the
// bone, the ride and the burst in the air too), the strength swept where a move reads it,
// while the bytes its moves and objects read (the marker, the flags, the frame byte 11 and the
// overlay number) are swept on every frame of the animations they play, with 0, 2, 7 or 13
// records left in the pool: every move ends within 2000 frames, the records that filled the
// pool stay untouched and no look-up falls past its table on the data as built.
#include "game/chars/g14/pl16.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl16;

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

constexpr u8 S = PL16_SET_SPEC, H = PL16_SET_HYPER, T = PL16_SET_SHOT, E = PL16_SET_EFFECT;
const std::vector<u32> bytes = {0, 1, 11, 17};

const RobustRow rows[] = {
    {.what = "bone",
     .sp = SP_BONE,
     .anims = range(S, 0, 1) + range(T, PL16_SH_BONE, PL16_SH_BONE),
     .bytes = bytes,
     .strength_too = true},
    {.what = "air_bone",
     .sp = SP_BONE,
     .air = true,
     .anims = range(S, 2, 3) + range(T, PL16_SH_BONE, PL16_SH_BONE),
     .bytes = bytes,
     .strength_too = true},
    {.what = "spine",
     .sp = SP_SPINE,
     .anims = range(S, PL16_SP_SPINE, PL16_SP_SPINE + 4),
     .bytes = bytes},
    {.what = "ricochet",
     .sp = SP_RICOCHET,
     .anims = range(S, 12, 19) + range(E, PL16_EF_TRAIL, PL16_EF_PUFF),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "ride",
     .sp = SP_RIDE,
     .anims = range(S, 20, 22) + range(PL16_SET_THROW, 2, 2) + range(E, PL16_EF_RIDE, PL16_EF_RIDE),
     .bytes = bytes,
     .strength_too = true},
    {.what = "air_ride",
     .sp = SP_RIDE,
     .air = true,
     .anims = range(S, 20, 22) + range(PL16_SET_THROW, 2, 2),
     .bytes = bytes,
     .strength_too = true},
    {.what = "stinger",
     .sp = SP_STINGER,
     .gauge = 1,
     .anims = range(H, PL16_HY_STINGER, PL16_HY_STINGER) + range(T, PL16_SH_BOX, PL16_SH_BOX) +
              range(E, PL16_EF_GLOW, PL16_EF_STEP + 2),
     .bytes = bytes},
    {.what = "burst",
     .sp = SP_BURST,
     .gauge = 1,
     .anims = range(H, 0, 1) + range(T, PL16_SH_DART, PL16_SH_DART + 2),
     .bytes = bytes},
    {.what = "air_burst",
     .sp = SP_BURST,
     .air = true,
     .gauge = 1,
     .anims = range(H, 0, 1) + range(T, PL16_SH_DART, PL16_SH_DART + 2),
     .bytes = bytes},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL16_SP_SNAPBACK, PL16_SP_SNAPBACK_END) +
              range(E, PL16_EF_FLASH, PL16_EF_SNAP_HIT),
     .bytes = bytes},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = range(PL16_SET_CMD, PL16_CMD_TAUNT, PL16_CMD_TAUNT) +
              range(E, PL16_EF_TAUNT, PL16_EF_TAUNT),
     .bytes = bytes},
};

struct Pl16Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl16Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x16;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl16Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
