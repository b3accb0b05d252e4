// Character 0x2D's robustness rows: each special-move number 0-7 asked for by the CPU, the
// strength swept too, while the step byte, the action flag, the attack byte and the overlay
// number are swept on every frame of the animations its moves and their objects play, with
// 0, 2, 7 or 13 records left in the pool: every move ends within 2000 frames, the records
// that filled the pool stay untouched and no look-up falls past its table on the data as
// built.
#include "game/chars/g28/pl2d.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl2d;

std::vector<std::pair<u32, u32>> anims(u32 set, std::initializer_list<u32> nos)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n : nos) v.push_back({set, n});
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
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 80.0f : -80.0f);
}

constexpr u8 S = PL2D_SET_SPEC, H = PL2D_SET_HYPER, O = PL2D_SET_OBJ;
const std::vector<u32> bytes = {0, 1, 11, 17};
const auto stare = anims(S, {PL2D_SP_STARE, PL2D_SP_STARE + 1}) +
                   anims(O, {PL2D_OB_ORB, PL2D_OB_ORB_STUCK, PL2D_OB_ORB_VANISH});
const auto smash =
    anims(S, {PL2D_SP_SMASH, PL2D_SP_SMASH + 1, PL2D_SP_SMASH_NEAR, PL2D_SP_SMASH_FLY,
              PL2D_SP_SMASH_BOUND, PL2D_SP_SMASH_FAR, PL2D_SP_SMASH_LAND});
const auto devital = anims(S, {PL2D_SP_DEVITAL, PL2D_SP_DEVITAL_HOLD, PL2D_SP_DEVITAL_THROW,
                               PL2D_SP_DEVITAL_FALL, PL2D_SP_DEVITAL_END, PL2D_SP_DEVITAL_MISS}) +
                     anims(O, {PL2D_OB_COLUMN, PL2D_OB_COLUMN_PIECE});
const auto chaos = anims(H, {PL2D_HY_CHAOS}) + anims(O, {PL2D_OB_AURA});
const auto hsmash = anims(H, {PL2D_HY_HSMASH, PL2D_HY_HSMASH_END}) +
                    anims(O, {PL2D_OB_FALL_START, PL2D_OB_FALL_NEAR, PL2D_OB_FALL,
                              PL2D_OB_FALL_LAND, PL2D_OB_FALL_HIT});

const RobustRow rows[] = {
    {.what = "stare", .sp = SP_STARE, .anims = stare, .bytes = bytes, .strength_too = true},
    {.what = "smash",
     .sp = SP_SMASH,
     .anims = smash,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "air_smash",
     .sp = SP_SMASH,
     .air = true,
     .anims = smash,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "devital",
     .sp = SP_DEVITAL,
     .anims = devital,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = near},
    {.what = "chaos",
     .sp = SP_CHAOS,
     .gauge = 3,
     .anims = chaos,
     .bytes = bytes,
     .strength_too = true},
    {.what = "stare2",
     .sp = SP_STARE2,
     .anims = stare,
     .bytes = bytes,
     .strength_too = true,
     .setup =
         [](PlayerWork* p) {
             p->sp_no = SP_STARE2;
             p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
             act_st_set(p, ACT_SPECIAL);
         }},
    {.what = "hsmash",
     .sp = SP_HSMASH,
     .gauge = 1,
     .anims = hsmash,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = near},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = anims(PL2D_SET_CMD, {PL2D_CMD_TAUNT}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = anims(S, {PL2D_SP_SNAPBACK}),
     .bytes = bytes},
};

struct Pl2dRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl2dRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x2D;
    SweepOpts o;
    o.pools = {0, 2, 7, 13};
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl2dRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
