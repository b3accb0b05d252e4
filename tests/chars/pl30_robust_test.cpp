// Character 0x30's robustness rows: each special-move number 0-15 asked for by the CPU (the
// numbers no command gives started directly), the strength swept too, while the step byte,
// the action flag, the attack byte and the throw and overlay bytes are swept on every frame
// of the animations its moves and their objects play, with 0, 2, 7, 13 or 60 records left in
// the pool (the head's chain needs more than 13): every move ends within 2000 frames, the records
// that filled the pool stay untouched and no look-up falls past its table on the data as built.
#include "game/chars/g28/pl30.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl30;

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
void near(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 300.0f : -300.0f);
}
// Starts a move no command gives.
auto direct(u8 sp, u8 act = ACT_SPECIAL)
{
    return [=](PlayerWork* p) {
        near(p);
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}

constexpr u8 S = PL30_SET_SPEC, H = PL30_SET_HYPER, O = PL30_SET_OBJ, C = PL30_SET_CMD;
const std::vector<u32> bytes = {0, 1, 11, 16, 17};
const auto head = range(S, PL30_SP_COIL, PL30_SP_SLAM + 11) + range(C, PL30_CMD_MARKER, 15) +
                  range(O, PL30_OB_DRAIN, PL30_OB_DRAIN + 11);
const auto jhead = range(S, PL30_SP_JCOIL, PL30_SP_JSLAM + 11) + range(S, 54, 55) +
                   range(C, PL30_CMD_MARKER, 15) + range(O, PL30_OB_DRAIN, PL30_OB_DRAIN + 11);
const auto limb = range(S, PL30_SP_STRIKE, PL30_SP_STRIKE_BACK + 2);
const auto hyper = range(H, PL30_HY_DESTROYER, PL30_HY_DESTROYER) + range(O, 0, 0);
const auto jhyper = range(H, PL30_HY_DASH_HIT, PL30_HY_END) + jhead;
const auto burrow = range(S, PL30_SP_BURROW, PL30_SP_BURROW_END) + range(C, 0, 0);

const RobustRow rows[] = {
    {.what = "sp0_hyper",
     .sp = SP_DESTROYER,
     .gauge = 1,
     .anims = hyper,
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "sp1",
     .sp = 1,
     .anims = head,
     .bytes = bytes,
     .strength_too = true,
     .setup = direct(1)},
    {.what = "sp2_head",
     .sp = SP_COIL,
     .anims = head,
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "sp3_air_head",
     .sp = SP_JCOIL,
     .air = true,
     .anims = jhead,
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "sp4_limb",
     .sp = SP_STRIKE,
     .anims = limb,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = near},
    {.what = "sp5",
     .sp = 5,
     .anims = head,
     .bytes = bytes,
     .strength_too = true,
     .setup = direct(5)},
    {.what = "sp6_taunt",
     .sp = SP_CHOUHATSU,
     .anims = range(S, PL30_SP_TAUNT, PL30_SP_TAUNT),
     .bytes = bytes,
     .strength_too = true},
    {.what = "sp7_snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL30_SP_SNAPBACK, PL30_SP_SNAPBACK),
     .bytes = bytes},
    {.what = "sp8",
     .sp = 8,
     .anims = head,
     .bytes = bytes,
     .strength_too = true,
     .setup = direct(8)},
    {.what = "sp9_burrow",
     .sp = SP_BURROW,
     .anims = burrow,
     .bytes = bytes,
     .strength_too = true,
     .setup = direct(SP_BURROW)},
    {.what = "sp10_air_hyper",
     .sp = SP_JDESTROYER,
     .air = true,
     .gauge = 1,
     .anims = jhyper,
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "sp11_counter",
     .sp = SP_COUNTER_A,
     .anims = range(S, PL30_SP_COUNTER_A, PL30_SP_COUNTER_A),
     .bytes = bytes,
     .strength_too = true,
     .setup = direct(SP_COUNTER_A)},
    {.what = "sp12_counter",
     .sp = SP_COUNTER_G,
     .anims = range(S, PL30_SP_COUNTER_G, PL30_SP_COUNTER_G),
     .bytes = bytes,
     .strength_too = true,
     .setup = direct(SP_COUNTER_G)},
    {.what = "sp13_head",
     .sp = SP_COIL2,
     .anims = head,
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "sp14_air_head",
     .sp = SP_JCOIL2,
     .air = true,
     .anims = jhead,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = near},
    {.what = "sp15_limb",
     .sp = SP_STRIKE2,
     .anims = limb,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = near},
};

struct Pl30Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl30Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x30;
    SweepOpts o;
    /* The head needs 14 records for its chain: 60 free lets it fly, grab and slam. */
    o.pools = {0, 2, 7, 13, 60};
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl30Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
