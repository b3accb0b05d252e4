// Character 0x2B's robustness rows: each special-move number 0-9 asked for by the CPU, the
// strength swept too, while the bytes its moves read (the markers, the flags, the frame
// parameter, the overlay number) are swept on every frame of the animations they and their
// objects play, with 0, 2, 7 or 13 records left in the pool: every move ends within 2000
// frames, the records that filled the pool stay untouched and no look-up falls past its table
// on the data as built.
#include "game/chars/g28/pl2b.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl2b;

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
// The opponent close by, so that the rushes and the grabs connect.
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}

constexpr u8 S = PL2B_SET_SPEC, H = PL2B_SET_HYPER, E = PL2B_SET_EFFECT, T = PL2B_SET_THROW;
const std::vector<u32> bytes = {0, 1, 11, 17};

const RobustRow rows[] = {
    {.what = "berserk",
     .sp = SP_BERSERK,
     .anims = range(S, 0, 4) + range(E, PL2B_EF_RUSH, PL2B_EF_SPARK + 5),
     .bytes = bytes,
     .strength_too = true,
     .setup = close_by},
    {.what = "birdie",
     .sp = SP_BIRDIE,
     .anims = range(S, PL2B_SP_BIRDIE, PL2B_SP_BIRDIE) + range(E, 0, 10),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "fang",
     .sp = SP_FANG,
     .anims = range(S, PL2B_SP_FANG, PL2B_SP_FANG_REBOUND) + range(T, 5, 6),
     .bytes = bytes,
     .strength_too = true,
     .setup = close_by},
    {.what = "clawx",
     .sp = SP_CLAWX,
     .gauge = 1,
     .anims = range(H, 0, 8) + range(E, PL2B_EF_RUSH, PL2B_EF_SLASH_END),
     .bytes = bytes,
     .setup = close_by},
    {.what = "hbirdie",
     .sp = SP_HBIRDIE,
     .gauge = 1,
     .anims = range(H, 9, 10) + range(E, 0, 10),
     .bytes = bytes,
     .kind = 1},
    {.what = "dravik",
     .sp = SP_DRAVIK,
     .gauge = 1,
     .anims = range(H, 11, 15) + range(E, PL2B_EF_DRAG, PL2B_EF_CROSS),
     .bytes = bytes,
     .setup = close_by},
    {.what = "spare_6",
     .sp = SP_RUSH,
     .anims = range(S, 0, 4),
     .bytes = bytes,
     .strength_too = true,
     .setup = started_as(SP_RUSH)},
    {.what = "crouch_hp",
     .sp = SP_CROUCH_HP,
     .anims = range(S, PL2B_SP_CROUCH_HP, PL2B_SP_CROUCH_HP),
     .bytes = bytes,
     .strength_too = true,
     .setup = started_as(SP_CROUCH_HP)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL2B_SP_SNAPBACK, PL2B_SP_SNAPBACK),
     .bytes = bytes},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(PL2B_SET_CMD, 2, 3), .bytes = bytes},
};

struct Pl2bRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl2bRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x2B;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl2bRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
