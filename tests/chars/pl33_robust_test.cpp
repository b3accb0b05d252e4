// Character 0x33's robustness rows: each special-move number 0-9 asked for by the CPU (the
// spares and the assist's kick, which no command names, started by hand), the strength swept
// too, while frame bytes 0, 1, 11 and 17 are swept on every frame of the animations its moves
// and their objects play, with 0, 2, 7 or 13 records left in the pool: every move ends within
// 2000 frames, the records that filled the pool stay untouched and no look-up falls past its
// table on the data as built.
#include "game/chars/g32/pl33.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl33;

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
const Anims beam = anims(S, {0, 1, 2, 3, 4, 5}) + anims(O, {0, 1, 2, 3, 4, 5, 6, 7});
const Anims sparks = anims(O, {26, 27, 28, 31, 33, 34});

const RobustRow rows[] = {
    {.what = "repulsor",
     .sp = SP_REPULSOR,
     .anims = anims(S, {6, 7, 8, 9}) + anims(O, {8, 9, 10, 11}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "beam", .sp = SP_TELMAR, .anims = beam, .bytes = bytes, .strength_too = true},
    {.what = "air_beam",
     .sp = SP_TELMAR,
     .air = true,
     .anims = beam,
     .bytes = bytes,
     .strength_too = true},
    {.what = "bomb",
     .sp = SP_BOMB,
     .anims = anims(S, {10}) + anims(O, {PL2E_OB_BOMB}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "air_bomb",
     .sp = SP_BOMB,
     .air = true,
     .anims = anims(S, {11}) + anims(O, {PL2E_OB_BOMB}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = anims(PL2E_SET_CMD, {3}), .bytes = bytes},
    {.what = "fly",
     .sp = SP_FLY,
     .anims = anims(PL2E_SET_FLY, {0}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "spare_6", .sp = 6, .anims = beam, .bytes = bytes, .setup = started_as(6)},
    {.what = "spare_7", .sp = 7, .anims = beam, .bytes = bytes, .setup = started_as(7)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = anims(S, {12, 13}) + sparks,
     .bytes = bytes},
    {.what = "stand_hk",
     .sp = SP_STAND_HK,
     .anims = anims(PL2E_SET_STAND_K, {2}) + sparks,
     .bytes = bytes,
     .setup = started_as(SP_STAND_HK)},
};

// The proton cannon on a flag from its first frame makes its barrel then: with no record left
// for it it ends in the frame it starts, which the sweep never sees as a start
// (Pl33Cannon.RefusedWhenNothingIsMade holds that end); its row runs with 13 records left.
const RobustRow proton = {.what = "proton",
                          .chr = 0x33,
                          .sp = SP_PROTON,
                          .gauge = 1,
                          .anims = anims(H, {0, 1, 2}) +
                                   anims(O, {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}),
                          .bytes = bytes,
                          .strength_too = true};
TEST(Pl33ProtonRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    SweepOpts o;
    o.pools = {13};
    expect_robust(proton, o);
}

struct Pl33Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl33Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x33;
    SweepOpts o;
    o.pools = {0, 2, 7, 13};
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl33Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
