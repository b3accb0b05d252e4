// Boss form 0x18's robustness rows: each special asked for by the CPU (the change started by
// hand), and the entrance, while the bytes its moves and shots read (frame bytes 0, 1 and 9)
// are swept on every frame of the animations they play (the strength too for the fist;
// tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in the pool: every move ends
// within 2000 frames, the records that filled the pool stay untouched and no look-up falls
// past its table on the data as built. The aura's idle effects live as long as the form
// stands.
#include "game/chars/g14/pl18.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl18;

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
constexpr u8 S = PL18_SET_SPEC, T = PL18_SET_SHOT;
const std::vector<u32> bytes = {0, 1, PL18_FRAME_FLAG2};

auto by_hand(u8 sp, u8 act)
{
    return [sp, act](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
// The aura's idle effects stay while the form stands.
bool idle_stays(const PlayerWork*, const Work* wk)
{
    return wk->routine.get() == pls18_00_main &&
           (wk->param == EF_IDLE || wk->param == EF_IDLE_FIX0 || wk->param == EF_IDLE_FIX1);
}

const RobustRow rows[] = {
    {.what = "punch",
     .sp = SP_PUNCH,
     .anims = range(S, PL18_SP_PUNCH, PL18_SP_PUNCH) + range(T, PL18_SH_FIST, PL18_SH_FIST) +
              range(T, PL18_SH_MARK, PL18_SH_MARK),
     .bytes = bytes,
     .strength_too = true},
    {.what = "thunder",
     .sp = SP_THUNDER,
     .gauge = 1,
     .anims = range(S, PL18_SP_THUNDER, PL18_SP_THUNDER) + range(T, PL18_SH_BOLT, PL18_SH_FLASH),
     .bytes = bytes},
    {.what = "ball",
     .sp = SP_BALL,
     .anims = range(S, PL18_SP_BALL, PL18_SP_BALL) + range(T, PL18_SH_BALL, PL18_SH_BALL),
     .bytes = bytes,
     .kind = 1},
    {.what = "pillar",
     .sp = SP_PILLAR,
     .gauge = 1,
     .anims = range(S, PL18_SP_PILLAR, PL18_SP_PILLAR_END) +
              range(PL18_SET_BEAM, 0, PL18_BEAM_STAGES * 3 - 1),
     .bytes = bytes,
     .kind = 1},
    {.what = "change",
     .sp = SP_CHANGE,
     .anims = range(S, PL18_SP_CHANGE, PL18_SP_CHANGE),
     .bytes = bytes,
     .setup = by_hand(SP_CHANGE, ACT_SPECIAL)},
    {.what = "sweep",
     .sp = SP_SWEEP,
     .anims = range(S, PL18_SP_SWEEP, PL18_SP_SWEEP) + range(T, PL18_SH_SPARK, PL18_SH_SPARK + 2),
     .bytes = bytes,
     .setup = [](PlayerWork*) { vs_sys_work.stage = 8; }},
    {.what = "rush",
     .sp = SP_RUSH,
     .anims = range(S, PL18_SP_RUSH, PL18_SP_RUSH_END),
     .bytes = bytes,
     .kind = 1},
};

struct Pl18Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl18Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x18;
    expect_robust(r, {.stays = idle_stays});
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl18Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// The entrance: the pieces, the fade, the move on its flag, whatever the bytes of its frames.
TEST(Pl18Robust, TheEntranceEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r{
        .what = "entrance", .chr = 0x18, .anims = range(PL18_SET_APPEAR, 0, 0), .bytes = bytes};
    expect_robust(r, {.entrance = true, .stays = idle_stays});
}
} // namespace
} // namespace home
