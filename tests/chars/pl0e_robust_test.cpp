// Character 0x0E's robustness rows: each special, each hyper, the snapback and the taunt, asked
// for by the CPU while the bytes they read are swept on every frame of the animations they play
// (the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in the pool:
// every move ends within 2000 frames, the records that filled the pool stay untouched and no
// look-up falls past its table on the data as built; the throws on victims of every character.
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/pl0e_dat.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "tests/chars/robust_sweep.h"
#include "tests/chars/throw_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl0e;

std::vector<std::pair<u32, u32>> range(u32 set, u32 from, u32 to)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n = from; n <= to; n++) v.push_back({set, n});
    return v;
}

constexpr u8 S = PL0E_SET_SPEC, H = PL0E_SET_HYPER, C = PL0E_SET_CMD;

const RobustRow rows[] = {
    {.what = "claw_leap", .sp = 0, .anims = range(S, 0, 4), .strength_too = true},
    {.what = "air_claw_leap", .sp = 0, .air = true, .anims = range(S, 2, 4), .strength_too = true},
    {.what = "rush", .sp = SP_RUSH, .anims = range(S, 12, 15), .strength_too = true, .kind = 1},
    {.what = "web_throw", .sp = SP_WEBTHROW, .anims = range(S, 5, 11), .strength_too = true},
    /* no command: an assist of type 2 starts it */
    {.what = "heavy_strike",
     .sp = 6,
     .anims = {{S, PL0E_SP_GAMMA}},
     .setup =
         [](PlayerWork* p) {
             p->assist_type = 2;
             pl_tbl_call(p, PLT_SP_ASSIST);
         }},
    {.what = "taunt", .sp = 5, .anims = {{C, PL0E_CMD_TAUNT}}},
    {.what = "web_hyper", .sp = SP_WEB, .gauge = 1, .anims = range(H, 0, 6)},
    {.what = "bite_hyper", .sp = SP_BITE, .gauge = 1, .anims = range(H, 7, 8), .kind = 1},
    {.what = "snapback", .sp = REQ_SNAPBACK, .gauge = 1, .anims = {{S, PL0E_SP_SNAPBACK}}},
};

struct Pl0eRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl0eRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x0E;
    expect_robust(r, {});
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl0eRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// The three throws on a victim of every character number: each places, releases and ends.
TEST(Pl0eRobust, TheThrowsOnVictimsOfEveryCharacter)
{
    expect_throws_on_every_victim(0x0E);
}
} // namespace
} // namespace home
