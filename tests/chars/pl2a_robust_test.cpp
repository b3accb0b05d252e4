// Character 0x2A's robustness rows: each special-move number 0-12 that plays a move asked for
// by the CPU (the assist's dash attack started by hand; 7, 9 and 10 hand the fighter back in
// the frame they start, which the command cases show), the strength swept too, while the action
// flag, frame byte 0, the frame's attack byte and the overlay numbers are swept on every frame of
// the animations its moves and their objects play, with 0, 2, 7 or 13 records left in the pool:
// every move ends within 2000 frames, the records that filled the pool stay untouched and no
// look-up falls past its table on the data as built.
#include "game/chars/g28/pl2a.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl2a;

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
std::function<void(PlayerWork*)> started_as(u8 sp, u8 act = ACT_SPECIAL)
{
    return [sp, act](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
void near(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 100.0f : -100.0f);
}

constexpr u8 S = PL2A_SET_SPEC, O = PL2A_SET_OBJ, E = PL2A_SET_EFFECT;
// The action flag, frame byte 0, the attack byte, the two hold bytes (the overlay number).
const std::vector<u32> bytes = {0, 1, 11, 16, 17};
const auto layers = anims(0, {0}) + anims(E, {1, 24, 26, 39});
const auto dart = anims(PL2A_SET_DART, {PL2A_DART_START, PL2A_DART_CHAIN, PL2A_DART_FLY,
                                        PL2A_DART_FLY + 2, PL2A_DART_FLY + 7, PL2A_DART_BOUND}) +
                  anims(S, {PL2A_SP_DART_END}) + anims(PL2A_SET_JUMP_P, {PL2A_JP_SPHERE});
const auto bolts = anims(S, {PL2A_SP_LSTORM, PL2A_SP_LSTORM_END, 5, 11, 28, 34});

const RobustRow rows[] = {
    {.what = "typhoon",
     .sp = SP_TYPHOON,
     .anims = anims(S, {PL2A_SP_TYPHOON, PL2A_SP_TYPHOON + 1, PL2A_SP_GUST}) + layers,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "lstorm",
     .sp = SP_LSTORM,
     .gauge = 1,
     .anims = bolts,
     .bytes = bytes,
     .strength_too = true},
    {.what = "lattack_assist",
     .sp = SP_LATTACK_ASSIST,
     .air = true,
     .anims = dart,
     .bytes = bytes,
     .setup = started_as(SP_LATTACK_ASSIST)},
    {.what = "fly",
     .sp = SP_FLY,
     .anims = anims(PL2A_SET_FLY, {0}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "lattack",
     .sp = SP_LATTACK,
     .air = true,
     .anims = dart,
     .bytes = bytes,
     .strength_too = true},
    {.what = "hail",
     .sp = SP_HAIL,
     .gauge = 1,
     .anims = anims(S, {PL2A_SP_HAIL}) + anims(O, {0, 1, 2, 3}),
     .bytes = bytes},
    {.what = "dtyphoon",
     .sp = SP_DTYPHOON,
     .anims = anims(S, {PL2A_SP_DTYPHOON}) + anims(O, {PL2A_OB_BASE, PL2A_OB_COLUMN, PL2A_OB_FADE}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = near},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = anims(PL2A_SET_CMD, {PL2A_CMD_TAUNT}) + layers,
     .bytes = bytes,
     .strength_too = true},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = anims(PL2A_SET_CMD, {PL2A_CMD_SNAPBACK}),
     .bytes = bytes},
    {.what = "jsphere",
     .sp = SP_JSPHERE,
     .air = true,
     .anims = anims(PL2A_SET_CMD, {PL2A_CMD_SPHERE_L, PL2A_CMD_SPHERE_H}) +
              anims(PL2A_SET_JUMP_P, {PL2A_JP_SPHERE}),
     .bytes = bytes,
     .strength_too = true},
};

struct Pl2aRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl2aRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x2A;
    SweepOpts o;
    o.pools = {0, 2, 7, 13};
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl2aRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// The entrance steered by its action flags: a flag past the 20 steps gives none (the fighter
// keeps its speed), and whatever the flags the entrance ends on the floor where it started.
TEST(Pl2aRobustEntrance, EndsOnTheFloorWhateverItsFlags)
{
    const RobustRow row{
        .what = "appear", .chr = 0x2A, .anims = {{PL2A_SET_APPEAR, 0}}, .bytes = {1}};
    SweepOpts o{.entrance = true};
    o.after = [](PlayerWork* p) -> std::string {
        return p->pos[1] == p->floor_y ? "" : "the entrance ended off the floor";
    };
    for (const SweepRun& run : sweep_plan(row, o)) {
        const SweepOutcome r = sweep_run(row, run, o);
        ASSERT_EQ(r.fault, "") << "value " << int(run.v);
        ASSERT_TRUE(r.started && r.ended) << "value " << int(run.v);
        EXPECT_EQ(r.past > 0, !run.built && run.v >= 20) << "value " << int(run.v);
    }
}
} // namespace
} // namespace home
