// Character 0x32's robustness rows: each special-move number 0-6 asked for by the CPU, the
// strength swept too, and the two slams and three throws set up at the opponent, while the step
// byte, the action flag, the quake byte and the throw position are swept on every frame of the
// animations its moves and its effects play, with 0, 2, 7 or 13 records left in the pool:
// every move ends within 2000 frames, the records that filled the pool stay untouched and no
// look-up falls past its table on the data as built.
#include "game/chars/g32/pl32.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl32;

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
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 70.0f : -70.0f);
}
// The throws start from their set-up, as a heavy button's check gives them.
void throw_set(PlayerWork* p, u32 kind)
{
    near(p);
    p->throw_attr = static_cast<u8>(kind);
    p->dir = 2;
    pl_catch_set(p, &pl_work[1]);
}
void far(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 600.0f : -600.0f);
}

constexpr u8 S = PL32_SET_SPEC, H = PL32_SET_HYPER, T = PL32_SET_THROW, E = PL32_SET_EF;
const std::vector<u32> bytes = {0, 1, 11, 16};
const auto tackle =
    anims(S, {PL32_SP_TACKLE, PL32_SP_TACKLE + 1, PL32_SP_TACKLE_END, PL32_SP_TACKLE_AIR_END});
const auto slam = anims(T, {PL32_TH_HOLD, PL32_TH_RISE, PL32_TH_TOP}) +
                  anims(E, {PL32_EF_GLOW, PL32_EF_GLOW + 1});
const auto swing =
    anims(S, {PL32_SP_SWING, PL32_SP_SWING + 1, PL32_SP_SWING_END, PL32_SP_SWING_END + 1,
              PL32_SP_SWING_AIR_END, PL32_SP_SWING_AIR_END + 1}) +
    slam;
const auto throws = anims(
    T, {PL32_TH_K, PL32_TH_K_LAND, PL32_TH_K_LAYER, PL32_TH_P, PL32_TH_AIR, PL32_TH_AIR_LAND});

const RobustRow rows[] = {
    {.what = "tackle",
     .sp = SP_TACKLE,
     .anims = tackle,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = far},
    {.what = "air_tackle",
     .sp = SP_TACKLE,
     .air = true,
     .anims = tackle,
     .bytes = bytes,
     .strength_too = true,
     .air_wait = 14,
     .kind = 1,
     .setup = far},
    {.what = "swing",
     .sp = SP_SWING,
     .anims = swing,
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "air_swing",
     .sp = SP_SWING,
     .air = true,
     .anims = swing,
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "armor",
     .sp = SP_ARMOR,
     .gauge = 1,
     .anims = anims(H, {PL32_HY_ARMOR}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "dive",
     .sp = SP_DIVE,
     .gauge = 1,
     .anims = anims(H, {PL32_HY_DIVE, PL32_HY_DIVE_FALL, PL32_HY_DIVE_LAND}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = anims(PL32_SET_CMD, {PL32_CMD_TAUNT}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = anims(S, {PL32_SP_SNAPBACK}),
     .bytes = bytes},
    {.what = "stand_hk",
     .sp = SP_STAND_HK,
     .anims = anims(PL32_SET_STAND_K, {PL32_STAND_HK}),
     .bytes = bytes,
     .strength_too = true,
     .setup =
         [](PlayerWork* p) {
             p->sp_no = SP_STAND_HK;
             p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
             act_st_set(p, ACT_SPECIAL);
         }},
    {.what = "slam",
     .sp = SP_SWING,
     .anims = slam,
     .bytes = bytes,
     .setup = [](PlayerWork* p) { throw_set(p, THROW_ATTR_RUSH | TH_RUSH); }},
    {.what = "air_slam",
     .sp = SP_SWING,
     .anims = slam,
     .bytes = bytes,
     .setup =
         [](PlayerWork* p) {
             p->posture = 2;
             p->pos[1] = p->floor_y + 150.0f;
             throw_set(p, THROW_ATTR_RUSH | TH_RUSH_AIR);
         }},
    {.what = "kick_throw",
     .sp = SP_SWING,
     .anims = throws,
     .bytes = bytes,
     .setup = [](PlayerWork* p) { throw_set(p, TH_NML_K); }},
    {.what = "punch_throw",
     .sp = SP_SWING,
     .anims = throws,
     .bytes = bytes,
     .setup = [](PlayerWork* p) { throw_set(p, TH_NML_P); }},
    {.what = "air_punch_throw",
     .sp = SP_SWING,
     .anims = throws,
     .bytes = bytes,
     .setup =
         [](PlayerWork* p) {
             p->posture = 2;
             p->pos[1] = p->floor_y + 150.0f;
             throw_set(p, TH_JUMP_P);
         }},
};

struct Pl32Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl32Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x32;
    SweepOpts o;
    o.pools = {0, 2, 7, 13};
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl32Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
