// Character 0x34's robustness rows: each special-move number 0-9 asked for by the CPU, the
// strength swept too, while the bytes its moves and objects read (frame byte 0, the flag,
// frame byte 11) are swept on every frame of the animations they play, with 0, 2, 7 or 13
// records left in the pool: every move ends within 2000 frames, the records that filled the
// pool stay untouched and no look-up falls past its table on the data as built.
#include "game/chars/g32/pl34.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl34;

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
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}
// The opponent close by, so that the rushes connect.
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}

constexpr u8 S = PL34_SET_SPEC, H = PL34_SET_HYPER, E = PL34_SET_EFFECT;
const std::vector<u32> bytes = {0, 1, 11};

const RobustRow rows[] = {
    {.what = "rocket",
     .sp = SP_ROCKET,
     .anims = range(S, 0, 21),
     .bytes = bytes,
     .strength_too = true},
    {.what = "air_rocket",
     .sp = SP_ROCKET,
     .air = true,
     .anims = range(S, 0, 21),
     .bytes = bytes,
     .strength_too = true},
    {.what = "plasma",
     .sp = SP_PLASMA,
     .gauge = 1,
     .anims = range(H, 0, 2) + range(E, 1, 2),
     .bytes = bytes,
     .setup = close_by},
    {.what = "force",
     .sp = SP_FORCE,
     .anims = range(S, 22, 26),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "snapback", .sp = REQ_SNAPBACK, .gauge = 1, .anims = range(S, 27, 27), .bytes = bytes},
    {.what = "fly",
     .sp = SP_FLY,
     .anims = range(PL34_SET_FLY, 0, 0),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "stand_hk",
     .sp = SP_STAND_HK,
     .anims = range(PL34_SET_STAND_K, 2, 2),
     .bytes = bytes,
     .setup = started_as(SP_STAND_HK)},
    {.what = "hforce",
     .sp = SP_HFORCE,
     .gauge = 1,
     .anims = range(H, 3, 4) + range(S, 23, 26),
     .bytes = bytes,
     .kind = 1},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(S, 30, 30), .bytes = bytes},
    {.what = "hdrive",
     .sp = SP_HDRIVE,
     .air = true,
     .gauge = 1,
     .anims = range(H, 5, 8) + range(E, 3, 3),
     .bytes = bytes,
     .setup = close_by},
    {.what = "rocket2",
     .sp = SP_ROCKET2,
     .anims = range(S, 0, 21),
     .bytes = bytes,
     .strength_too = true},
};

struct Pl34Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl34Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x34;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl34Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
