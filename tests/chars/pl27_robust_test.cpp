// Character 0x27's robustness rows: each special-move number 0-16 asked for by the CPU, the
// strength swept too, while the bytes its moves read (the markers, the flags, the frame
// parameter, the overlay number) are swept on every frame of the animations they and their
// objects play, with 0, 2, 7 or 13 records left in the pool: every move ends within 2000
// frames, the records that filled the pool stay untouched and no look-up falls past its table
// on the data as built.
#include "game/chars/g1d/pl27.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl27;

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

// A number no command names (the spares run the hadou), started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}

constexpr u8 S = PL27_SET_SPEC, H = PL27_SET_HYPER, E = PL27_SET_EFFECT;
const std::vector<u32> bytes = {0, 1, 11, 17};

const RobustRow rows[] = {
    {.what = "hadou",
     .sp = SP_HADOU,
     .anims = range(S, 0, 1) + range(S, PL27_SP_SHOT, PL27_SP_SHOT_END),
     .bytes = bytes,
     .strength_too = true},
    {.what = "shouryuu",
     .sp = SP_SHOURYUU,
     .anims = range(S, 2, 3),
     .bytes = bytes,
     .strength_too = true},
    {.what = "tatsumaki",
     .sp = SP_TATSU,
     .anims = range(S, 4, 7) + range(S, PL27_SP_TATSU_CLOSE, PL27_SP_TATSU_CLOSE),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "air_tatsumaki",
     .sp = SP_JTATSU,
     .air = true,
     .anims = range(S, 8, 10),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "air_hadou",
     .sp = SP_HADOU,
     .air = true,
     .anims = range(S, 14, 18),
     .bytes = bytes,
     .strength_too = true},
    {.what = "zenpou",
     .sp = SP_ZENPOU,
     .anims = range(PL27_SET_DASH, 0, 0),
     .bytes = bytes,
     .strength_too = true},
    {.what = "reppa", .sp = SP_REPPA, .gauge = 1, .anims = range(H, 0, 0), .bytes = bytes},
    {.what = "shinryuu",
     .sp = SP_SHINRYUU,
     .gauge = 1,
     .anims = range(H, 1, 2) + range(E, 0, 0) + range(E, 23, 25),
     .bytes = bytes},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(PL27_SET_CMD, 4, 4), .bytes = bytes},
    {.what = "air_shouryuu",
     .sp = SP_SHOURYUU,
     .air = true,
     .anims = range(S, 21, 24) + range(S, 27, 27),
     .bytes = bytes,
     .strength_too = true},
    {.what = "spare_13",
     .sp = 13,
     .anims = range(S, 0, 1),
     .bytes = bytes,
     .strength_too = true,
     .setup = started_as(13)},
    {.what = "shippu",
     .sp = SP_SHIPPU,
     .gauge = 1,
     .anims = range(H, 5, 8) + range(H, 12, 12) + range(E, 36, 36),
     .bytes = bytes,
     .kind = 1},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL27_SP_SNAPBACK, PL27_SP_SNAPBACK),
     .bytes = bytes},
};

struct Pl27Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl27Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x27;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl27Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
