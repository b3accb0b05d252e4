// Character 0x21's robustness rows: each special-move number 0-11 asked for by the CPU (a
// number no check gives started by hand), the strength swept too, while the bytes its moves
// and objects read (the flags, the frame parameter, the overlay number) are swept on every
// frame of the animations they play, with 0, 2, 7 or 13 records left in the pool: every move
// ends within 2000 frames, the records that filled the pool stay untouched and no look-up
// falls past its table on the data as built.
#include "game/chars/g1d/pl21.h"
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
using namespace pl21;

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

// A number no check gives, started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}
// The opponent within the grab's and the throws' reach.
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}

constexpr u8 S = PL21_SET_SPEC, C = PL21_SET_CMD, L = PL21_SET_LAYER;
const std::vector<u32> bytes = {1, 11, 17};

const RobustRow rows[] = {
    {.what = "sonic",
     .sp = SP_SONIC,
     .anims = range(S, 0, 1) + range(C, 0, 1) + range(L, 0, 0),
     .bytes = bytes,
     .strength_too = true},
    {.what = "smr",
     .sp = SP_SMR,
     .anims = range(S, 2, 6) + range(C, 5, 6) + range(L, 1, 1),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "break",
     .sp = SP_BREAK,
     .gauge = 1,
     .anims = range(S, 7, 14) + range(S, 25, 25) + range(C, 0, 1) + range(L, 2, 5),
     .bytes = bytes,
     .strength_too = true},
    {.what = "justice",
     .sp = SP_JUSTICE,
     .gauge = 1,
     .anims = range(S, 18, 20) + range(S, 5, 6) + range(C, 6, 7) + range(L, 1, 1),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = close_by},
    {.what = "blitz",
     .sp = SP_BLITZ,
     .gauge = 1,
     .anims = range(PL21_SET_BLITZ, 0, 3) + range(PL21_SET_JUMP, 3, 3) + range(L, 5, 5),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = close_by},
    {.what = "moonsault",
     .sp = SP_MOONSAULT,
     .air = true,
     .anims = range(S, 21, 23) + range(L, 6, 6),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(C, 2, 2), .bytes = bytes},
    {.what = "spare_10",
     .sp = 10,
     .anims = range(S, 0, 1) + range(C, 0, 1) + range(L, 0, 0),
     .bytes = bytes,
     .strength_too = true,
     .setup = started_as(10)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL21_SP_SNAPBACK, PL21_SP_SNAPBACK),
     .bytes = bytes},
};

struct Pl21Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl21Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x21;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl21Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
