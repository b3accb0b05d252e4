// Character 0x01's robustness rows: each special and hyper, in each form that has it, asked
// for by the CPU (the numbers no command gives started directly), the grabs with the
// opponent in reach, while the bytes its moves read are swept on every frame of the
// animations the move plays (and, for the moves whose tables a strength indexes, the strength
// too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in the pool: every move
// ends within 2000 frames, the records that filled the pool stay untouched and no look-up
// falls past its table on the data as built.
#include "game/chars/g00/pl01.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl01;

// The form is a bit in armor; it is added with OR so that the other bits stay as they were.
void mecha_form(PlayerWork* p)
{
    p->armor |= MECHA;
}
// The opponent stands close in front.
void close_by(PlayerWork* p)
{
    // A nonzero face means looking toward +x, so the opponent is put 60 units on that side, or 60
    // toward -x otherwise. Its height and posture are left alone.
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}
// The opponent in the air where the leap's reach comes by (it takes only a victim in the
// air).
void hanging_in_reach(PlayerWork* p)
{
    // The act is set first so the posture and place written after it stand. Speeds and
    // accelerations are cleared so that the victim starts at rest, 130 in front and 100 up,
    // instead of drifting out of the leap's path.
    PlayerWork* v = &pl_work[1];
    pl_act_set(v, ACT_JUMP_AIR);
    v->posture = 2;
    v->pos[0] = p->pos[0] + (p->face ? 130.0f : -130.0f);
    v->pos[1] = 100.0f;
    v->spd[0] = v->spd[1] = v->acc[0] = v->acc[1] = 0.0f;
}
// Joins two set-ups into one that runs a and then b, so b sees, and may override, what a did.
// Copies are captured because the result is kept in a row long after this call. Neither may be
// empty, since calling an empty std::function throws.
std::function<void(PlayerWork*)> both(std::function<void(PlayerWork*)> a,
                                      std::function<void(PlayerWork*)> b)
{
    return [a, b](PlayerWork* p) {
        a(p);
        b(p);
    };
}
// A move no command starts, entered as the engine enters a special.
std::function<void(PlayerWork*)> direct(u8 sp)
{
    // The move number and the cleared steps are in place before the act is set, so the move begins
    // at its first step. SP_TEAM is entered as a hyper, any other number as a special.
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, sp == SP_TEAM ? ACT_HYPER : ACT_SPECIAL);
    };
}

// Short names for the animation sets. In the lists below a pair is the set first and the
// animation's number in it second.
constexpr u8 G = PL01_SET_GRAB, S = PL01_SET_SPEC, C = PL01_SET_CMD;
// The list holds the branches as well as the straight course: ground and air versions, miss, grab,
// hold and release. An animation left out would not have its bytes swept, even if the move plays
// it.
const std::vector<std::pair<u32, u32>> screw_anims = {
    {G, PL01_TH_SCREW},       {G, PL01_TH_SCREW_MISS},  {G, PL01_TH_SCREW_GRAB},
    {G, PL01_TH_SCREW_HOLD},  {G, PL01_TH_SCREW_JUMP},  {G, PL01_TH_SCREW_LAND},
    {G, PL01_TH_BOUND},       {G, PL01_TH_RELEASE},     {G, PL01_TH_FALL_LAND},
    {G, PL01_TH_ASCREW},      {G, PL01_TH_ASCREW_MISS}, {G, PL01_TH_AIR_GRAB},
    {G, PL01_TH_ASCREW_HOLD}, {G, PL01_TH_ASCREW_RISE}};
const std::vector<std::pair<u32, u32>> pb_anims = {
    {G, PL01_TH_PB},       {G, PL01_TH_PB_STOP},  {G, PL01_TH_PB_GRAB},  {G, PL01_TH_PB_HOLD},
    {G, PL01_TH_PB_LIFT},  {G, PL01_TH_PB_LAND},  {G, PL01_TH_RUN_GRAB}, {G, PL01_TH_RUN_HOLD},
    {G, PL01_TH_RUN_JUMP}, {G, PL01_TH_RUN_LAND}, {G, PL01_TH_RELEASE},  {G, PL01_TH_FALL_LAND}};
// The shared ending of two grabs; fab_anims and uab_anims append it to their own animations.
const std::vector<std::pair<u32, u32>> drop_anims = {
    {G, PL01_TH_COM},      {G, PL01_TH_UP},      {G, PL01_TH_AIR_GRAB},
    {G, PL01_TH_AIR_HOLD}, {G, PL01_TH_DIVE},    {G, PL01_TH_DROP_LAND},
    {G, PL01_TH_BOUND},    {G, PL01_TH_RELEASE}, {G, PL01_TH_FALL_LAND}};
// a is taken by value, so the caller's list stays as it was. Pairs found in both lists are not
// merged.
std::vector<std::pair<u32, u32>> with(std::vector<std::pair<u32, u32>> a,
                                      const std::vector<std::pair<u32, u32>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Built from drop_anims when the program starts. Constants in one source file are initialised in
// the order they are defined, so drop_anims has to stay above this one and uab_anims.
const std::vector<std::pair<u32, u32>> fab_anims = with({{G, PL01_TH_FAB},
                                                         {G, PL01_TH_FAB_STOP},
                                                         {G, PL01_TH_FAB_GRAB},
                                                         {G, PL01_TH_FAB_HOLD},
                                                         {G, PL01_TH_FAB_LIFT},
                                                         {G, PL01_TH_FAB_LIFT2},
                                                         {G, PL01_TH_FAB_JUMP},
                                                         {G, PL01_TH_FAB_SLAM}},
                                                        drop_anims);
const std::vector<std::pair<u32, u32>> uab_anims = with({{G, PL01_TH_UAB},
                                                         {G, PL01_TH_UAB_RUN},
                                                         {G, PL01_TH_UAB_STOP},
                                                         {G, PL01_TH_RUN_GRAB},
                                                         {G, PL01_TH_RUN_HOLD},
                                                         {G, PL01_TH_UAB_JUMP},
                                                         {G, PL01_TH_RUN_LAND},
                                                         {G, PL01_TH_UAB_TURN},
                                                         {G, PL01_TH_UAB_LIFT},
                                                         {G, PL01_TH_UAB_LAND2},
                                                         {G, PL01_TH_UAB_TURN2}},
                                                        drop_anims);
const std::vector<std::pair<u32, u32>> russian_anims = {
    {G, PL01_TH_RUSSIAN}, {G, PL01_TH_RUSSIAN_AIR}, {G, PL01_TH_RUSSIAN_SLAM}};
// Two neighbouring animations of the move and one from the object set.
const std::vector<std::pair<u32, u32>> banish_anims = {
    {S, PL01_SP_BANISH}, {S, PL01_SP_BANISH + 1}, {PL01_SET_OBJ, 0}};

// Builds the table in two passes, plain form and mecha form. Most moves are added in both; the air
// lariats, the banish and the spinning hyper go to the plain form, the flame and the rising hyper
// to the mecha one. That makes 21 rows and 19, 40 in all.
std::vector<RobustRow> rows()
{
    std::vector<RobustRow> r;
    for (int form = 0; form < 2; form++) {
        const bool m = form == 1;
        const std::string f = m ? "mecha_" : "";
        // m is captured by value, because this set-up is stored in the rows and runs after the
        // loop has ended.
        auto form_set = [m](PlayerWork* p) {
            if (m) mecha_form(p);
        };
        // Completes a row the same way for both forms. The form is applied before the row's own
        // set-up, so a move started directly there already finds it. A row without a set-up gets
        // the form alone, as both must not be given an empty function.
        auto add = [&](RobustRow row) {
            row.chr = 0x01;
            row.what = f + row.what;
            row.setup = row.setup ? both(form_set, row.setup) : form_set;
            r.push_back(row);
        };
        add({.what = "lariat", .sp = SP_LARIAT, .anims = {{S, PL01_SP_LARIAT}}});
        add({.what = "double_lariat", .sp = SP_QLARIAT, .anims = {{S, PL01_SP_QLARIAT}}});
        if (!m) {
            add({.what = "air_lariat",
                 .sp = SP_LARIAT,
                 .air = true,
                 .anims = {{S, PL01_SP_ALARIAT}}});
            add({.what = "air_double_lariat",
                 .sp = SP_QLARIAT,
                 .air = true,
                 .anims = {{S, PL01_SP_AQLARIAT}}});
            add({.what = "banish", .sp = SP_BANISH, .anims = banish_anims, .strength_too = true});
            add({.what = "spinning_hyper",
                 .sp = SP_UAB,
                 .gauge = 3,
                 .anims = uab_anims,
                 .setup = close_by});
        } else {
            add({.what = "flame",
                 .sp = SP_VODKA,
                 .anims = {{S, PL01_SP_VODKA},
                           {S, PL01_SP_VODKA_END},
                           {C, PL01_CMD_FLAME},
                           {C, PL01_CMD_FLAME_FADE}},
                 .strength_too = true});
            add({.what = "rising_hyper",
                 .sp = SP_BLIZZARD,
                 .gauge = 1,
                 .anims = {{S, PL01_SP_BLIZZARD},
                           {S, PL01_SP_BLIZZARD_RISE},
                           {S, PL01_SP_BLIZZARD_FALL}}});
        }
        add({.what = "spinning_grab",
             .sp = SP_SCREW,
             .anims = screw_anims,
             .strength_too = true,
             .setup = close_by});
        // Without close_by the grab has nobody in reach, so this row takes the miss where the one
        // above takes the hold.
        add({.what = "spinning_grab_whiffed", .sp = SP_SCREW, .anims = screw_anims});
        add({.what = "air_spinning_grab",
             .sp = SP_SCREW,
             .air = true,
             .anims = screw_anims,
             .strength_too = true,
             .setup = close_by});
        add({.what = "powerbomb",
             .sp = SP_POWERBOMB,
             .anims = pb_anims,
             .strength_too = true,
             .setup = close_by});
        // Again the row above without the opponent close by, so the run is played out instead of
        // ending in an early grab.
        add({.what = "powerbomb_run", .sp = SP_POWERBOMB, .anims = pb_anims, .strength_too = true});
        add({.what = "running_hyper",
             .sp = SP_FAB,
             .gauge = 1,
             .anims = fab_anims,
             .setup = close_by});
        add({.what = "leap",
             .sp = SP_RUSSIAN,
             .anims = russian_anims,
             .strength_too = true,
             .setup = hanging_in_reach});
        add({.what = "form_change",
             .sp = SP_IRON,
             .gauge = 1,
             .anims = {{S, PL01_SP_IRON}, {S, PL01_SP_IRON_END}}});
        add({.what = "taunt", .sp = SP_CHOUHATSU, .anims = {{S, PL01_SP_TAUNT}}});
        add({.what = "snapback", .sp = REQ_SNAPBACK, .gauge = 1, .anims = {{S, PL01_SP_SNAPBACK}}});
        // The set-up itself starts the move, through direct; 0xEE stands where the other rows have
        // the number to request.
        add({.what = "team_part",
             .sp = 0xEE,
             .gauge = 1,
             .anims = {{S, PL01_SP_TEAM}, {PL01_SET_TEAM, 4}},
             .setup = direct(SP_TEAM)});
        // The numbers are started directly too, with the opponent placed close first. The number
        // goes into the row's name, because test names must differ.
        for (u8 sp : {7, 10, 13, 16})
            add({.what = "unnamed_" + std::to_string(sp),
                 .sp = 0xEE,
                 .anims = russian_anims,
                 .setup = both(close_by, direct(sp))});
    }
    return r;
}

// The fixture has no state of its own; the row is the whole parameter, and the work is done by
// expect_robust.
struct Pl01Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl01Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    expect_robust(GetParam());
}
// The row's name becomes the test's name. GoogleTest accepts just letters, digits and underscores
// there and wants no duplicates, which is why the names are written with underscores and the
// second form adds its prefix.
INSTANTIATE_TEST_SUITE_P(Rows, Pl01Robust, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

} // namespace
} // namespace home
