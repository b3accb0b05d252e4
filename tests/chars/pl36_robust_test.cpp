// Character 0x36's robustness rows: each special-move number 0-10 asked for by the CPU, the
// strength swept too, while the bytes its moves and objects read (frame byte 0, the flag,
// frame byte 11) are swept on every frame of the animations they play, with 0, 2, 7 or 13
// records left in the pool: every move ends within 2000 frames, the records that filled the
// pool stay untouched and no look-up falls past its table on the data as built.
#include "game/chars/g32/pl36.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl36;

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
// A number no command names, started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp, u8 act = ACT_HYPER)
{
    return [sp, act](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
// The opponent close by, so that the shots connect.
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 150.0f : -150.0f);
}

constexpr u8 S = PL36_SET_SPEC, O = PL36_SET_OBJ, H = PL36_SET_SHOT, E = PL36_SET_EF;
const std::vector<u32> bytes = {0, 1, 11};

const RobustRow rows[] = {
    {.what = "titan",
     .sp = SP_TITAN,
     .anims = range(S, 0, 5),
     .bytes = bytes,
     .strength_too = true,
     .setup = close_by},
    {.what = "air_titan",
     .sp = SP_TITAN,
     .air = true,
     .anims = range(S, 0, 5),
     .bytes = bytes,
     .strength_too = true},
    {.what = "sphere",
     .sp = SP_SPHERE,
     .anims = range(S, 6, 8) + range(H, 4, 7),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = close_by},
    {.what = "reality",
     .sp = SP_REALITY,
     .gauge = 1,
     .anims = range(S, 9, 9) + range(O, 0, 2) + range(E, 5, 12),
     .bytes = bytes,
     .setup = close_by},
    {.what = "space",
     .sp = SP_SPACE,
     .gauge = 1,
     .anims = range(S, 10, 10) + range(O, 8, 9) + range(O, 18, 19) + range(O, 58, 72),
     .bytes = bytes,
     .kind = 1,
     .setup = close_by},
    {.what = "power",
     .sp = SP_POWER,
     .gauge = 1,
     .anims = range(S, 11, 11) + range(O, 12, 13) + range(E, 0, 4),
     .bytes = bytes,
     .setup = close_by},
    {.what = "power_5",
     .sp = SP_POWER_5,
     .gauge = 1,
     .anims = range(O, 12, 13),
     .bytes = bytes,
     .setup = started_as(SP_POWER_5)},
    {.what = "soul",
     .sp = SP_SOUL,
     .gauge = 1,
     .anims = range(S, 13, 13) + range(O, 20, 24) + range(E, 15, 15),
     .bytes = bytes,
     .kind = 1,
     .setup = close_by},
    {.what = "power_7",
     .sp = SP_POWER_7,
     .gauge = 1,
     .anims = range(S, 11, 11),
     .bytes = bytes,
     .setup = started_as(SP_POWER_7)},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(PL36_SET_WIN, 0, 0), .bytes = bytes},
    {.what = "sp_upper",
     .sp = SP_UPPER,
     .anims = range(PL36_SET_CMD, 5, 5) + range(E, 16, 16),
     .bytes = bytes,
     .setup = started_as(SP_UPPER, ACT_SPECIAL)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(PL36_SET_CMD, 4, 4),
     .bytes = bytes},
};

struct Pl36Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl36Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x36;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl36Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
