// Character 0x2E's robustness rows: each special-move number 0-12 asked for by the CPU (the
// spares, which no command names, started by hand), the strength swept too, while frame bytes
// 0, 1, 11 and 17 are swept on every frame of the animations its moves and their objects
// play, with 0, 2, 7 or 13 records left in the pool: every move ends within 2000 frames, the
// records that filled the pool stay untouched and no look-up falls past its table on the data
// as built.
#include "game/chars/g28/pl2e.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl2e;

using Anims = std::vector<std::pair<u32, u32>>;
Anims anims(u32 set, std::initializer_list<u32> nos)
{
    Anims v;
    for (u32 n : nos) v.push_back({set, n});
    return v;
}
Anims operator+(Anims a, const Anims& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::function<void(PlayerWork*)> started_as(u8 sp, u8 act = ACT_SPECIAL)
{
    return [sp, act](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}

constexpr u8 S = PL2E_SET_SPEC, H = PL2E_SET_HYPER, O = PL2E_SET_OBJ;
const std::vector<u32> bytes = {0, 1, 11, 17};
const Anims shells = anims(O, {PL2E_OB_SHELL});
const Anims cannon = anims(S, {0, 1, 2, 3, 4, 5, 6, 7}) + shells;
const Anims ccannon = anims(S, {8, 9, 10, 11}) + shells;
const Anims blasts = anims(O, {38, 39, 40, 43, 45, 46, 47, 48});

const RobustRow rows[] = {
    {.what = "repulsor",
     .sp = SP_REPULSOR,
     .anims = anims(S, {12, 13, 14, 15}) + anims(O, {8, 9, 10, 11}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "cannon", .sp = SP_CANNON, .anims = cannon, .bytes = bytes, .strength_too = true},
    {.what = "air_cannon",
     .sp = SP_CANNON,
     .air = true,
     .anims = cannon,
     .bytes = bytes,
     .strength_too = true},
    {.what = "bomb",
     .sp = SP_BOMB,
     .anims = anims(S, {16}) + anims(O, {PL2E_OB_BOMB, PL2E_OB_EXPLOSION}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "air_bomb",
     .sp = SP_BOMB,
     .air = true,
     .anims = anims(S, {17}) + anims(O, {PL2E_OB_BOMB, PL2E_OB_EXPLOSION, PL2E_OB_BOMB_FLASH}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = anims(PL2E_SET_CMD, {3}), .bytes = bytes},
    {.what = "fly",
     .sp = SP_FLY,
     .anims = anims(PL2E_SET_FLY, {0}) + anims(O, {15, 16, 17, 18}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "destroyer",
     .sp = SP_DESTROYER,
     .gauge = 1,
     .anims = anims(H, {3, 4}) + anims(O, {32, 33, 34, 35, 36, 37}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "spare_7", .sp = 7, .anims = cannon, .bytes = bytes, .setup = started_as(7)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = anims(S, {18, 19}) + blasts,
     .bytes = bytes},
    {.what = "spare_9", .sp = 9, .anims = cannon, .bytes = bytes, .setup = started_as(9)},
    {.what = "spare_10", .sp = 10, .anims = cannon, .bytes = bytes, .setup = started_as(10)},
    {.what = "spare_11", .sp = 11, .anims = cannon, .bytes = bytes, .setup = started_as(11)},
    {.what = "ccannon",
     .sp = SP_CCANNON,
     .anims = ccannon,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
};

// The proton cannon on a flag from its first frame makes its barrel then: with no record left
// for it (the start's own effects take the last few) it ends in the frame it starts, which the
// sweep never sees as a start (Pl2eHypers.NothingMade holds that end); its row runs with 13
// records left.
const RobustRow proton = {.what = "proton",
                          .chr = 0x2E,
                          .sp = SP_PROTON,
                          .gauge = 1,
                          .anims = anims(H, {0, 1, 2}) +
                                   anims(O, {PL2E_OB_BARREL_DOWN, PL2E_OB_BARREL_UP}) + shells,
                          .bytes = bytes,
                          .strength_too = true};
TEST(Pl2eProtonRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    SweepOpts o;
    o.pools = {13};
    expect_robust(proton, o);
}

struct Pl2eRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl2eRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x2E;
    SweepOpts o;
    o.pools = {0, 2, 7, 13};
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl2eRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
