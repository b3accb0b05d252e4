// Character 0x0A's robustness rows: each special, the drain hyper, the team hyper, the
// snapback and the taunt asked for by the CPU while the bytes they read (the step byte, the
// action flag, the cancel byte, the attack byte, the throw position and the overlay number) are
// swept on every frame of the animations the move and its objects play, the strength too where
// it picks a variant (tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in the pool:
// every move ends within 2000 frames, the records that filled the pool stay untouched and no
// look-up falls past its table on the data as built. Then every other special-move number
// asked for by a CPU ends at once.
#include "game/chars/g0a/pl0a.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl0a;

std::vector<std::pair<u32, u32>> range(u32 set, u32 from, u32 to)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n = from; n <= to; n++) v.push_back({set, n});
    return v;
}
std::vector<std::pair<u32, u32>> join(std::vector<std::vector<std::pair<u32, u32>>> parts)
{
    std::vector<std::pair<u32, u32>> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

constexpr u8 S = PL0A_SET_SPEC, H = PL0A_SET_HYPER, T = PL0A_SET_THROW, C = PL0A_SET_CMD;

const RobustRow rows[] = {
    {.what = "lunge",
     .sp = SP_REPEAT,
     .anims = range(S, PL0A_SP_REPEAT, PL0A_SP_REPEAT_LAND + 1),
     .strength_too = true},
    {.what = "drain",
     .sp = SP_DRAIN,
     .anims = join({{{S, PL0A_SP_DRAIN}, {S, PL0A_SP_DRAIN_END}}, range(T, 0, 2)}),
     .kind = 1},
    {.what = "air_drain",
     .sp = SP_DRAIN,
     .air = true,
     .anims = join({{{S, PL0A_SP_DRAIN}, {1, PL0A_JUMP_FALL}}, range(T, 0, 2)}),
     .kind = 1},
    {.what = "rising",
     .sp = SP_RISING,
     .anims = join({range(S, PL0A_SP_RISE_REP, PL0A_SP_RISE_END + 2),
                    {{S, PL0A_SP_RISING}, {S, PL0A_SP_RISING + 2}}}),
     .strength_too = true},
    {.what = "dive",
     .sp = SP_DIVE,
     .anims = range(S, PL0A_SP_DIVE, PL0A_SP_DIVE_LAND),
     .strength_too = true,
     .kind = 1},
    {.what = "drain_hyper",
     .sp = SP_SUGAH,
     .gauge = 1,
     .anims = join({range(H, 0, 4), range(T, 0, 2)})},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = {{C, PL0A_CMD_TAUNT}, {PL0A_SET_SHOT, 0}}},
    {.what = "snapback", .sp = REQ_SNAPBACK, .gauge = 1, .anims = {{H, PL0A_HY_SNAPBACK}}},
};

struct Pl0aRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl0aRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x0A;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl0aRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// Every special-move number a CPU may name: the move ends within 300 frames and the fighter is
// back in a neutral action.
TEST(Pl0aRobust, EveryMoveNumberEnds)
{
    for (u8 sp = 0; sp < SP_COUNT; sp++) {
        SCOPED_TRACE(static_cast<int>(sp));
        MoveCase c{.what = "number", .frames = 300, .setup = [sp](PlayerWork* p) {
                       p->sp_no = sp;
                       p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                       act_st_set(p, sp == SP_SUGAH || sp == SP_TEAM || sp == SP_SNAPBACK
                                         ? ACT_HYPER
                                         : ACT_SPECIAL);
                   }};
        run_move_case(0x0A, c);
        EXPECT_NE(pl_work[0].act, ACT_SPECIAL);
        EXPECT_NE(pl_work[0].act, ACT_HYPER);
    }
}
} // namespace
} // namespace home
