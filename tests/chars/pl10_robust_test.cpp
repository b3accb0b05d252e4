// Character 0x10's robustness rows: each special-move number 0-9 asked for by the CPU, the
// strike in the air too, while the bytes they read are swept on every frame of the animations
// they play (the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in
// the pool: every move ends within 2000 frames, the records that filled the pool stay
// untouched and no look-up falls past its table on the data as built.
#include "game/chars/g0a/pl10.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl10;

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

constexpr u8 S = PL10_SET_SPEC, H = PL10_SET_HYPER, T = PL10_SET_SHOT;

// The partner's moves have no command: started by hand, as the team slots start them.
void partner(PlayerWork* p, u8 sp)
{
    p->sp_no = sp;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_SPECIAL);
}

const RobustRow rows[] = {
    {.what = "strike", .sp = SP_STRIKE, .anims = range(S, 3, 4), .strength_too = true},
    {.what = "air_strike", .sp = SP_STRIKE, .air = true, .anims = range(S, 5, 6)},
    {.what = "beacon",
     .sp = SP_BEACON,
     .anims = range(S, 0, 1) + range(T, PL10_SH_BOT, PL10_SH_BEACON),
     .strength_too = true},
    {.what = "minnik",
     .sp = SP_MINNIK,
     .anims = range(S, 2, 2) + range(T, PL10_SH_ROBOT_RUN, PL10_SH_ROBOT_TURN) +
              range(T, PL10_SH_ROBOT, PL10_SH_ROBOT + 3)},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = range(PL10_SET_CMD, PL10_CMD_TAUNT, PL10_CMD_TAUNT)},
    {.what = "king", .sp = SP_KING, .gauge = 1, .anims = range(H, 0, 0)},
    {.what = "lunch",
     .sp = SP_LUNCH,
     .gauge = 1,
     .anims = range(H, 1, 1) + range(T, PL10_SH_RUNNER, PL10_SH_RUNNER + 29)},
    {.what = "snapback", .sp = REQ_SNAPBACK, .gauge = 1, .anims = range(S, 7, 7)},
    {.what = "throw",
     .sp = SP_THROW,
     .anims = range(PL10_SET_THROW, PL10_TH_CMD, PL10_TH_CMD_HIT),
     .setup = [](PlayerWork* p) { partner(p, SP_THROW); }},
    {.what = "kick",
     .sp = SP_KICK,
     .anims = range(S, 8, 8),
     .setup = [](PlayerWork* p) { partner(p, SP_KICK); }},
    {.what = "fire",
     .sp = SP_FIRE,
     .anims = range(S, 9, 9),
     .setup = [](PlayerWork* p) { partner(p, SP_FIRE); }},
};

struct Pl10Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl10Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x10;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl10Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
