// Character 0x24's robustness rows: each special-move number 0-14 asked for by the CPU, the
// strength swept too, while the bytes its moves read (the action flag and the frame
// parameter) are swept on every frame of the animations they and their objects play, with 0,
// 2, 7 or 13 records left in the pool: every move ends within 2000 frames, the records that
// filled the pool stay untouched and no look-up falls past its table on the data as built.
// The entrance ends whatever its flags and the colour number.
#include "game/chars/g1d/pl24.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl24;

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

// A number no command names (the spares run the rising knee), started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}

constexpr u8 S = PL24_SET_SPEC, H = PL24_SET_HYPER, T = PL24_SET_THROW;
const std::vector<u32> bytes = {1, 11};

const RobustRow rows[] = {
    {.what = "spike",
     .sp = SP_SPIKE,
     .anims = range(S, 0, 5),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "arrow",
     .sp = SP_ARROW,
     .anims = range(S, 6, 7),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "knuckle",
     .sp = SP_KNUCKLE,
     .anims = range(S, 8, 10),
     .bytes = bytes,
     .strength_too = true},
    {.what = "hooligan",
     .sp = SP_HOOLIGAN,
     .anims = range(S, 11, 13) + range(S, 29, 30) + range(T, 3, 4),
     .bytes = bytes,
     .strength_too = true},
    {.what = "spare_4", .sp = 4, .anims = range(S, 0, 5), .bytes = bytes, .setup = started_as(4)},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(PL24_SET_CMD, 2, 2), .bytes = bytes},
    {.what = "revenge",
     .sp = SP_REVENGE,
     .anims = range(S, 14, 14) + range(S, 23, 23) + range(S, 31, 32) + range(S, 3, 5),
     .bytes = bytes,
     .strength_too = true},
    {.what = "smasher", .sp = SP_SMASHER, .gauge = 1, .anims = range(S, 15, 18), .bytes = bytes},
    {.what = "strike",
     .sp = SP_STRIKE,
     .air = true,
     .anims = range(S, 24, 27),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "drill",
     .sp = SP_DRILL,
     .air = true,
     .anims = range(S, 21, 22),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "spare_10",
     .sp = 10,
     .anims = range(S, 0, 5),
     .bytes = bytes,
     .setup = started_as(10)},
    {.what = "killerbee",
     .sp = SP_KILLERBEE,
     .gauge = 1,
     .anims = range(H, 0, 14) + range(T, 6, 6),
     .bytes = bytes},
    {.what = "spare_12",
     .sp = 12,
     .anims = range(S, 0, 5),
     .bytes = bytes,
     .setup = started_as(12)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL24_SP_SNAPBACK, PL24_SP_SNAPBACK),
     .bytes = bytes},
    {.what = "shaft", .sp = SP_SHAFT, .gauge = 1, .anims = range(H, 15, 17), .bytes = bytes},
};

struct Pl24Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl24Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x24;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl24Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// The entrance, its frames' action flag swept, with every colour number 0-255 (a number past
// the palettes takes the first, logged): it ends, the cloak with it, and the fight goes on.
TEST(Pl24RobustEntrance, EndsWhateverItsFlagsAndColourNumber)
{
    std::vector<u32> cols;
    for (u32 c = 0; c < 256; c += test_short_form() ? 17 : 1) cols.push_back(c);
    for (u32 c : cols) {
        SCOPED_TRACE(c);
        const RobustRow r{.what = "appear",
                          .chr = 0x24,
                          .anims = range(PL24_SET_APPEAR, 0, 0),
                          .bytes = {1},
                          .setup = [c](PlayerWork* p) { p->col_no = static_cast<u8>(c); }};
        SweepOpts o{.pools = {c % 14}, .entrance = true};
        o.values = {0, 1, 0x80, 0xFF};
        for (const SweepRun& run : sweep_plan(r, o)) {
            const SweepOutcome out = sweep_run(r, run, o);
            if (run.built && c >= 6)
                EXPECT_GT(out.past, 0u) << "the colour number past the table logged";
            else
                EXPECT_TRUE(out.fault.empty()) << out.fault;
            EXPECT_TRUE(out.ended);
            EXPECT_EQ(out.past_code, 0u);
            if (c < 6) EXPECT_EQ(out.past, 0u) << "a colour number of the table";
        }
    }
}
} // namespace
} // namespace home
