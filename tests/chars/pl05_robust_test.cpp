// Character 0x05's robustness rows: each special, hyper, the snapback and the taunt asked for
// by the CPU while the bytes its moves read are swept on every frame of the animations the
// move plays (the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left
// in the pool: every move ends within 2000 frames, the records that filled the pool stay
// untouched and no look-up falls past its table on the data as built; the moves that make
// objects again with the objects' animations varied; the wall actions from the pad; the
// entrance's ride at every flag of the soldier's run.
#include "game/chars/g00/pl05.h"
#include "game/pl_com.h"
#include "graphics/nlmath.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl05;

constexpr u8 S = PL05_SET_SPEC, H = PL05_SET_HYPER, C = PL05_SET_CMD;
// The bytes the moves read: the action flag (a signed step on the heavy normals) and the
// snapback's cues; the others the engine reads.
const std::vector<u32> read_bytes = {0, 1, 10, 11, 16, 17};
// A soldier stands by: the charge and punch is the order to fire.
void standing_by(PlayerWork* p)
{
    local(p)->standby = 0xFF;
}
const RobustRow rows[] = {
    {.what = "dash_cut",
     .sp = SP_MURAKUMO,
     .anims = {{S, PL05_SP_MURAKUMO}, {S, PL05_SP_MURAKUMO_CUT}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "warp",
     .sp = SP_WARP,
     .anims = {{S, PL05_SP_WARP}, {S, PL05_SP_WARP_IN}, {S, PL05_SP_WARP_FALL}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "uppercut",
     .sp = SP_GRAM,
     .anims = {{S, PL05_SP_GRAM}, {S, PL05_SP_GRAM + 1}, {S, PL05_SP_GRAM + 3}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "low_uppercut",
     .sp = SP_LGRAM,
     .anims = {{S, PL05_SP_LGRAM}, {S, PL05_SP_LGRAM + 1}, {S, PL05_SP_LGRAM + 3}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "air_uppercut",
     .sp = SP_JGRAM,
     .air = true,
     .anims = {{S, PL05_SP_JGRAM}, {S, PL05_SP_JGRAM + 1}, {S, PL05_SP_JGRAM + 3}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "air_rush",
     .sp = SP_JEXCALIBUR,
     .air = true,
     .anims = {{S, PL05_SP_JEX},
               {S, PL05_SP_JEX + 2},
               {S, PL05_SP_JEX_PUNCH},
               {S, PL05_SP_JEX_PUNCH + 2},
               {S, PL05_SP_JEX_FALL},
               {S, PL05_SP_JEX_LAND}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "soldiers",
     .sp = SP_FORMATION_A,
     .anims = {{S, PL05_SP_FORMATION_A}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "stand_by",
     .sp = SP_FORMATION_B,
     .anims = {{S, PL05_SP_FORMATION_B}},
     .bytes = read_bytes},
    {.what = "order",
     .sp = SP_FORMATION_B,
     .anims = {{S, PL05_SP_B_SHOT}},
     .bytes = read_bytes,
     .setup = standing_by},
    {.what = "air_order",
     .sp = SP_FORMATION_B,
     .air = true,
     .anims = {{S, PL05_SP_B_SHOT_AIR}},
     .bytes = read_bytes,
     .setup = standing_by},
    {.what = "bird",
     .sp = SP_FORMATION_C,
     .anims = {{S, PL05_SP_FORMATION_C}},
     .bytes = read_bytes},
    {.what = "leap_dive",
     .sp = SP_VAJRA,
     .anims = {{S, PL05_SP_VAJRA},
               {S, PL05_SP_VAJRA_JUMP},
               {S, PL05_SP_VAJRA_OUT},
               {S, PL05_SP_VAJRA_IN},
               {S, PL05_SP_VAJRA_DIVE}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "wall",
     .sp = SP_KABE,
     .anims = {{PL05_SET_JUMP, PL05_JUMP_KABE}, {C, 3}, {C, 6}},
     .bytes = read_bytes},
    {.what = "shield",
     .sp = SP_OUROBOROS,
     .gauge = 1,
     .anims = {{H, PL05_HY_OUROBOROS}},
     .bytes = read_bytes},
    {.what = "waves",
     .sp = SP_LEGION,
     .gauge = 1,
     .anims = {{H, PL05_HY_LEGION}},
     .bytes = read_bytes},
    {.what = "grab",
     .sp = SP_RAGNAROK,
     .gauge = 1,
     .anims = {{H, PL05_HY_RAGNAROK}},
     .bytes = read_bytes},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = {{C, PL05_CMD_TAUNT}}, .bytes = read_bytes},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = {{S, PL05_SP_SNAPBACK}},
     .bytes = read_bytes},
};

struct Pl05Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl05Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    const RobustRow& row = GetParam();
    RobustRow r5 = row;
    r5.chr = 0x05;
    expect_robust(r5);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl05Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// The wall cling from the pad, then on the wall the action the run's value picks (1 + value
// mod 7: up, down, the punch, the kick, the leap across, the slide, off), the lever held
// until the move ends: each action runs, and every run ends with the pool as it was.
enum { KB_WALL = 3 }; // the cling's phase on the wall (routine byte 2)
u16 wall_pad(const PlayerWork* p, u32 n, u8 v)
{
    static const u16 command[] = {C_D, C_D, C_DB, C_DB, C_B, u16(u16(C_B) | u16(IN_LP))};
    if (n < std::size(command)) return command[n];
    if (p->sp_no != SP_KABE || p->routine_no[2] != KB_WALL) return 0;
    // up, down, the punch, the kick, (the leap: back, then forward), the slide, off
    static const u16 held[7] = {C_U, C_D, IN_LP, IN_LK, 0, u16(u16(C_D) | u16(IN_LK)), C_F};
    const u32 a = v % 7;
    // the leap's back and forward by the cling's count (from 300, and 240 after a leap), so
    // that the first press on the wall is the back: a forward first would hop off
    if (a == 4) return p->timer % 5 == 0 ? C_B : p->timer % 5 == 2 ? C_F : 0;
    return held[a];
}
TEST(Pl05Robust, EachWallActionEndsWhateverItsBytesAndThePoolHold)
{
    const RobustRow wall = {.what = "wall_actions",
                            .chr = 0x05,
                            .anims = {{PL05_SET_JUMP, PL05_JUMP_KABE},
                                      {PL05_SET_JUMP, 1},
                                      {PL05_SET_JUMP, PL05_JUMP_LAND},
                                      {C, 3},
                                      {C, 4},
                                      {C, 5},
                                      {C, 6},
                                      {C, 7},
                                      {C, 8},
                                      {C, 9},
                                      {C, 10},
                                      {C, 12},
                                      {C, 13},
                                      {C, 14},
                                      {C, 15}},
                            .bytes = read_bytes};
    u32 seen = 0; // the wall actions that ran, by bit
    SweepOpts o{.pad = [&](const PlayerWork* p, u32 n, u8 v) {
        if (p->sp_no == SP_KABE && p->routine_no[2] == KB_WALL && p->routine_no[3])
            seen |= 1u << (p->timer2 & 31);
        return wall_pad(p, n, v);
    }};
    expect_robust(wall, o);
    for (u32 a = 1; a <= 7; a++) EXPECT_TRUE(seen & (1u << a)) << "wall action " << a;
}

// The moves that make objects, with the objects' animations varied too and the pool left
// 0, 1, 2 or 15 records.
constexpr u8 O = PL05_SET_OBJ;
void real_stand_by(PlayerWork* p)
{
    shl05_02_set(p, SOLDIER_STANDBY);
    local(p)->standby = 0xFF;
}
// The opponent within the running grab's reach.
void near(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 160.0f : -160.0f);
}
const RobustRow obj_rows[] = {
    {.what = "grab_slashers",
     .sp = SP_RAGNAROK,
     .gauge = 1,
     .anims = {{H, PL05_HY_RAGNAROK},
               {H, PL05_HY_RAGNAROK_DASH},
               {H, PL05_HY_RAGNAROK_MISS},
               {H, PL05_HY_RAGNAROK_END},
               {PL05_SET_THROW, PL05_TH_P},
               {S, 29},
               {S, 33},
               {S, 37},
               {S, 41},
               {H, 6},
               {H, 12},
               {H, 17},
               {H, 18}},
     .bytes = read_bytes,
     .setup = near},
    {.what = "soldiers",
     .sp = SP_FORMATION_A,
     .anims = {{S, PL05_SP_FORMATION_A},
               {O, PL05_OB_RUN},
               {O, PL05_OB_FLY},
               {O, PL05_OB_WAIT},
               {O, PL05_OB_KNOCKED}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "stand_by",
     .sp = SP_FORMATION_B,
     .anims = {{S, PL05_SP_FORMATION_B}, {O, PL05_OB_STANDBY}},
     .bytes = read_bytes},
    {.what = "order",
     .sp = SP_FORMATION_B,
     .anims = {{S, PL05_SP_B_SHOT}, {O, PL05_OB_STANDBY}, {O, PL05_OB_FIRE}},
     .bytes = read_bytes,
     .setup = real_stand_by},
    {.what = "waves",
     .sp = SP_LEGION,
     .gauge = 1,
     .anims = {{H, PL05_HY_LEGION},
               {H, PL05_HY_LEGION_END},
               {O, PL05_OB_WAIT},
               {O, PL05_OB_LAND},
               {O, PL05_OB_JUMP},
               {O, PL05_OB_RUN},
               {O, PL05_OB_FLY}},
     .bytes = read_bytes},
    {.what = "shield",
     .sp = SP_OUROBOROS,
     .gauge = 1,
     .anims = {{H, PL05_HY_OUROBOROS},
               {O, PL05_OB_SHIELD},
               {O, PL05_OB_SHIELD_FALL},
               {O, PL05_OB_SHIELD_WALK},
               {O, PL05_OB_FLASH},
               {O, PL05_OB_SHOT}},
     .bytes = read_bytes},
    {.what = "bird_bomb",
     .sp = SP_FORMATION_C,
     .anims = {{S, PL05_SP_FORMATION_C},
               {O, PL05_OB_BIRD},
               {O, PL05_OB_BIRD_GO},
               {O, PL05_OB_BOMB},
               {O, PL05_OB_BOMB_BURST}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "leapers",
     .sp = SP_VAJRA,
     .anims = {{S, PL05_SP_VAJRA_JUMP},
               {S, PL05_SP_VAJRA_IN},
               {S, 29},
               {S, 33},
               {S, 41},
               {S, 45},
               {S, 48}},
     .bytes = read_bytes,
     .strength_too = true},
};
struct Pl05ObjRobust : ::testing::TestWithParam<RobustRow> {};
TEST_P(Pl05ObjRobust, TheMoveEndsWhateverItsObjectsReadAndThePoolHold)
{
    RobustRow r5 = GetParam();
    r5.chr = 0x05;
    expect_robust(r5, {.pools = {0, 1, 2, 15}});
}
INSTANTIATE_TEST_SUITE_P(Objects, Pl05ObjRobust, ::testing::ValuesIn(obj_rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// The entrance's ride in on a soldier at every action flag of the soldier's run, with 0, 2, 7
// or 13 records left: the entrance ends with the soldier gone and the pool as it was, and a
// flag past the six heights of the rider's table (12 and up) makes look-ups the bounded pick
// counts, where the flags of the table and a pool with no room for the soldier make none.
TEST(Pl05Robust, TheRideEndsAtEveryFlagOfTheSoldier)
{
    const RobustRow mount = {.what = "ride",
                             .chr = 0x05,
                             .anims = {{PL05_SET_OBJ, PL05_OB_RUN}},
                             .bytes = {1},
                             .setup = [](PlayerWork*) {
                                 // the first draw's low bits pick the scene: 3 the ride
                                 for (u32 s = 1;; s++) {
                                     nlRandomSeed(s);
                                     if ((nlRand() & 3) == 3) {
                                         nlRandomSeed(s);
                                         return;
                                     }
                                 }
                             }};
    const SweepOpts o{.entrance = true};
    u32 runs = 0, past = 0;
    for (const SweepRun& run : sweep_plan(mount, o)) {
        const SweepOutcome r = sweep_run(mount, run, o);
        ASSERT_EQ(r.fault, "");
        ASSERT_TRUE(r.started && r.ended) << "value " << int(run.v);
        const bool rides = run.pool > 0, past_table = !run.built && run.v >= 12;
        EXPECT_EQ(r.past > 0, rides && past_table)
            << "value " << int(run.v) << ", " << run.pool << " records free";
        runs++;
        past += r.past;
    }
    printf("robust: 05 %-28s %u runs, %u look-ups past their tables\n", mount.what.c_str(), runs,
           past);
}

} // namespace
} // namespace home
