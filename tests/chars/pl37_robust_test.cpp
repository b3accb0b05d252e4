// Character 0x37's robustness rows: each special-move number 0-10 asked for by the CPU (the
// shed started by hand), the strength swept too for the charged and command specials, while
// the bytes its moves and objects read (frame byte 0, the flag, frame byte 11) are swept on
// every frame of the animations they play, with 0, 2, 7 or 13 records left in the pool: every
// move ends within 2000 frames, the records that filled the pool stay untouched and no look-up
// falls past its table on the data as built.
#include "game/chars/g32/pl37.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl37;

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
// The opponent close by, so that the rushes and grabs connect.
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 70.0f : -70.0f);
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
// The shed, started as its main starts it.
void shed_now(PlayerWork* p)
{
    p->vital = 50;
}

constexpr u8 S = PL37_SET_SPEC, H = PL37_SET_HYPER, E = PL37_SET_EFFECT, T = PL37_SET_THROW;
const std::vector<u32> bytes = {0, 1, 11};

const RobustRow rows[] = {
    {.what = "typhoon",
     .sp = SP_TYPHOON,
     .anims = range(S, 0, 5) + range(E, 0, 8),
     .bytes = bytes,
     .strength_too = true,
     .setup = close_by},
    {.what = "dynamite",
     .sp = SP_DYNAMITE,
     .anims = range(S, 6, 9) + range(E, 0, 21),
     .bytes = bytes,
     .strength_too = true},
    {.what = "vulcan",
     .sp = SP_VULCAN,
     .gauge = 1,
     .anims = range(H, 0, 7) + range(H, 14, 29),
     .bytes = bytes,
     .setup = close_by},
    {.what = "vekkra",
     .sp = SP_VEKKRA,
     .gauge = 1,
     .anims = range(H, 8, 10) + range(H, 18, 18),
     .bytes = bytes,
     .setup = close_by},
    {.what = "cyclone",
     .sp = SP_CYCLONE,
     .gauge = 1,
     .anims = range(H, 11, 13) + range(H, 30, 30) + range(E, 5, 7),
     .bytes = bytes,
     .setup = close_by},
    {.what = "crush",
     .sp = SP_CRUSH,
     .anims = range(T, 6, 17) + range(E, 22, 25),
     .bytes = bytes,
     .strength_too = true,
     .setup = close_by},
    {.what = "typhoon2",
     .sp = SP_TYPHOON2,
     .anims = range(S, 0, 5),
     .bytes = bytes,
     .setup = started_as(SP_TYPHOON2)},
    {.what = "shine",
     .sp = SP_SHINE,
     .anims = range(PL37_SET_CMD, 3, 3),
     .bytes = bytes,
     .setup = shed_now},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(PL37_SET_CMD, 4, 8), .bytes = bytes},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, 10, 10),
     .bytes = bytes,
     .setup = close_by},
    {.what = "punch",
     .sp = SP_PUNCH,
     .anims = range(PL37_SET_STAND_P, 1, 1),
     .bytes = bytes,
     .setup = started_as(SP_PUNCH)},
};

struct Pl37Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl37Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x37;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl37Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
