// Character 0x0C's robustness rows: each special, each hyper, the snapback and the taunt, asked
// for by the CPU while the bytes they read are swept on every frame of the animations they play
// (the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in the pool:
// every move ends within 2000 frames, the records that filled the pool stay untouched and no
// look-up falls past its table on the data as built.
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/pl0c_dat.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl0c;

std::vector<std::pair<u32, u32>> range(u32 set, u32 from, u32 to)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n = from; n <= to; n++) v.push_back({set, n});
    return v;
}
std::vector<std::pair<u32, u32>> join(std::vector<std::pair<u32, u32>> a,
                                      const std::vector<std::pair<u32, u32>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr u8 S = PL0C_SET_SPEC, H = PL0C_SET_HYPER;

const RobustRow rows[] = {
    {.what = "sting", .sp = SP_STING, .anims = range(S, 0, 6), .strength_too = true},
    {.what = "web_ball", .sp = SP_WEBBALL, .anims = range(S, 7, 8), .strength_too = true},
    {.what = "air_web_ball",
     .sp = SP_WEBBALL,
     .air = true,
     .anims = range(S, 9, 10),
     .strength_too = true},
    {.what = "swing", .sp = SP_SWING, .anims = range(S, 11, 16), .strength_too = true, .kind = 1},
    {.what = "web_throw",
     .sp = SP_WEBTHROW,
     .anims = join(range(S, 18, 26), range(PL0C_SET_THROW, 3, 4)),
     .strength_too = true},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = {{S, PL0C_SP_TAUNT}}},
    {.what = "maximum", .sp = SP_MAXIMUM, .gauge = 1, .anims = range(H, 0, 28)},
    {.what = "air_maximum", .sp = SP_MAXIMUM, .air = true, .gauge = 1, .anims = range(H, 0, 3)},
    {.what = "crawler", .sp = SP_CRAWLER, .gauge = 1, .anims = range(H, 29, 31), .kind = 1},
    {.what = "hyper_web_throw", .sp = SP_HWEBTHROW, .gauge = 1, .anims = range(H, 32, 37)},
    {.what = "snapback", .sp = REQ_SNAPBACK, .gauge = 1, .anims = {{S, PL0C_SP_SNAPBACK}}},
};

// The overlay layer lives for the round; a web ball flies on after its move.
bool stays(const PlayerWork*, const Work* wk)
{
    return wk->obj_id == OBJ_PLS0C_01 || wk->obj_id == OBJ_SHL0C_00 || wk->obj_id == OBJ_PLS0C_00;
}

struct Pl0cRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl0cRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x0C;
    expect_robust(r, {.stays = stays});
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl0cRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
