// Character 0x07's robustness rows: each special, hyper, the snapback and the taunt asked for
// by the CPU while the bytes its moves read are swept on every frame of the animations the
// move plays (the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left
// in the pool: every move ends within 2000 frames, the records that filled the pool stay
// untouched and no look-up falls past its table on the data as built.
#include "game/chars/g00/pl07.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl07;

constexpr u8 S = PL07_SET_SPEC, H = PL07_SET_HYPER, C = PL07_SET_CMD, T = PL07_SET_SHOT;
// The bytes the moves read: byte 0 (mash windows, steps, voices), the action flag, byte 11
// (re-arms), and the ones the engine reads.
const std::vector<u32> read_bytes = {0, 1, 10, 11, 16, 17};
std::vector<std::pair<u32, u32>> range(u32 set, u32 first, u32 last)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n = first; n <= last; n++) v.push_back({set, n});
    return v;
}
std::vector<std::pair<u32, u32>> plus(std::vector<std::pair<u32, u32>> a,
                                      const std::vector<std::pair<u32, u32>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const RobustRow rows[] = {
    {.what = "rising_claw",
     .sp = SP_TORNADO,
     .anims = range(S, PL07_SP_TORNADO, PL07_SP_TORNADO_LAND + 1),
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "drill",
     .sp = SP_DRILL,
     .anims = range(S, PL07_SP_DRILL, PL07_SP_DRILL_LAND),
     .bytes = read_bytes},
    {.what = "air_drill",
     .sp = SP_DRILL,
     .air = true,
     .anims = range(S, PL07_SP_DRILL, PL07_SP_DRILL_LAND),
     .bytes = read_bytes},
    {.what = "flurry",
     .sp = SP_BARRAGE,
     .anims = plus(range(S, PL07_SP_BARRAGE, PL07_SP_BARRAGE_END + 1),
                   range(T, PL07_SH_SWING, PL07_SH_SWING + 7)),
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "dash_slash",
     .sp = SP_SLASH,
     .anims = range(S, PL07_SP_SLASH, PL07_SP_SLASH_END + 1),
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "dash_grab",
     .sp = SP_DRAVIK_X,
     .gauge = 1,
     .anims = plus(range(H, PL07_HY_DRAVIK, PL07_HY_DRAVIK_GUARD),
                   range(T, PL07_SH_LAST, PL07_SH_LAST + 1)),
     .bytes = read_bytes},
    {.what = "long_flurry",
     .sp = SP_BARRAGE_X,
     .gauge = 1,
     .anims = plus(range(H, PL07_HY_BARRAGE, PL07_HY_BARRAGE_END),
                   range(T, PL07_SH_SWING, PL07_SH_SWING + 7)),
     .bytes = read_bytes},
    {.what = "leaping_slashes",
     .sp = SP_FATAL,
     .gauge = 1,
     .anims = plus(range(H, PL07_HY_FATAL, PL07_HY_FATAL_SLASH),
                   range(T, PL07_SH_FATAL, PL07_SH_FATAL_PART + 3)),
     .bytes = read_bytes},
    {.what = "air_leaping_slashes",
     .sp = SP_FATAL,
     .air = true,
     .gauge = 1,
     .anims = plus(range(H, PL07_HY_FATAL, PL07_HY_FATAL_SLASH),
                   range(T, PL07_SH_FATAL, PL07_SH_FATAL_PART + 3)),
     .bytes = read_bytes},
    {.what = "speed_up",
     .sp = SP_CHARGE,
     .gauge = 1,
     .anims = {{H, PL07_HY_CHARGE}},
     .bytes = read_bytes},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = {{C, PL07_CMD_TAUNT}}, .bytes = read_bytes},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = {{S, PL07_SP_SNAPBACK}},
     .bytes = read_bytes},
};

struct Pl07Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl07Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    const RobustRow& row = GetParam();
    RobustRow r7 = row;
    r7.chr = 0x07;
    expect_robust(r7);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl07Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

} // namespace
} // namespace home
