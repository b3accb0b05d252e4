// Character 0x05's objects on the toolkit's move data: the soldier waves (the flyers first,
// the ground wave cut short by the pool, waiting soldiers gone when the owner is hit), the
// calls' soldiers, the stand-by soldier's one shot, the mount's rider height by any flag, the
// shield's orbit, its shots and its byte, the after-images.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl05.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl05;

// Given to the records leave_free takes, so that a taken record has a routine to call and that
// routine changes nothing in the fight.
void noop(Work*) {}
// Takes records until only n are left to work_get.
void leave_free(s16 n)
{
    // Only ever lowers the free count: with 50 free and n = 20 it takes 30, and with 12 free it
    // takes none. The break on a null record keeps the loop from running forever if the pool
    // refuses one while the count is still above n.
    while (work_rest_cnt > n) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = noop;
    }
}
// Builds a case's setup step. The count is captured by value because the lambda runs after this
// function has returned. A negative count leaves the pool as the fight left it, while 0 empties
// it.
std::function<void(PlayerWork*)> gauge_and_free(s16 left)
{
    return [=](PlayerWork*) {
        vs_sys_work.gauge_lv[0] = 1;
        if (left >= 0) leave_free(left);
    };
}
// Picks the objects flagged as made in one record, so a soldier that is merely still alive is not
// counted again. The pointers reach into r.objs, so the record must outlive the returned list and
// must not change meanwhile.
std::vector<const MoveObj*> made_of(const MoveRec& r, u16 id, u8 list)
{
    std::vector<const MoveObj*> v;
    for (const MoveObj& o : r.objs)
        if (o.made && o.obj_id == id && o.list == list) v.push_back(&o);
    return v;
}
// The index of the first record in which such an object was made, or -1 when there is none.
// Callers assert the result is not negative before they use it as an index.
int first_made(const MoveRecorder& r, u16 id, u8 list)
{
    for (size_t k = 0; k < r.recs().size(); k++)
        if (!made_of(r.recs()[k], id, list).empty()) return static_cast<int>(k);
    return -1;
}
// A fight with 0x05 playing its own moves on slot 0.
PlayerWork* fight()
{
    // Starts a fresh fight each time and hands back slot 0's player, or null when the harness
    // cannot start. Tests check for null before touching it.
    FightOpts o;
    o.chars[0] = 0x05;
    if (!fh_start(o)) return nullptr;
    return &pl_work[0];
}
} // namespace

// Each row gives the move, the frames to run and a check that reads the recorded frames
// afterwards. Rows without a setup run with the gauge and pool as the fight starts them.
TEST(Pl05Soldiers, WavesAndCalls)
{
    const std::vector<MoveCase> cases = {
        {.what = "a full pool: eight flyers with indexes 0-7, then eight on the ground",
         .cpu_sp = SP_LEGION,
         .frames = 120,
         .setup = gauge_and_free(-1),
         .check =
             [](const MoveRecorder& r) {
                 // Looks at the first wave's frame alone, so the five later waves of the same move
                 // do not add to the counts.
                 const int k = first_made(r, OBJ_SHL05_02, 1);
                 ASSERT_GE(k, 0);
                 const std::vector<const MoveObj*> v = made_of(r.recs()[k], OBJ_SHL05_02, 1);
                 ASSERT_EQ(v.size(), 16u);
                 int air = 0, ground = 0;
                 // One bit per index, so index 3 sets 0x08. Eight soldiers can only fill 0xFF if
                 // each index 0-7 is used once: a repeated index would leave another bit clear
                 // even though the count is still 8.
                 u32 air_idx = 0, ground_idx = 0;
                 for (const MoveObj* o : v) {
                     // The comma joins both steps under the one condition: the count and the bit
                     // go together.
                     if (o->param == SOLDIER_AIR) air++, air_idx |= 1u << o->param2;
                     if (o->param == SOLDIER_GROUND) ground++, ground_idx |= 1u << o->param2;
                 }
                 EXPECT_EQ(air, 8);
                 EXPECT_EQ(ground, 8);
                 EXPECT_EQ(air_idx, 0xFFu);
                 EXPECT_EQ(ground_idx, 0xFFu);
             }},
        {.what = "twenty free records: the flyers whole, the ground wave cut short",
         .cpu_sp = SP_LEGION,
         .frames = 120,
         .setup = gauge_and_free(20),
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_made(r, OBJ_SHL05_02, 1);
                 ASSERT_GE(k, 0);
                 int air = 0, ground = 0;
                 // Whatever is not a flyer counts as ground here. Eight flyers out of twenty
                 // records would still leave twelve, so the shortfall below relies on the fight or
                 // the move using up more records than one for each soldier.
                 for (const MoveObj* o : made_of(r.recs()[k], OBJ_SHL05_02, 1))
                     (o->param == SOLDIER_AIR ? air : ground)++;
                 EXPECT_EQ(air, 8);
                 EXPECT_LT(ground, 8);
             }},
        {.what = "six waves, then the move ends standing",
         .cpu_sp = SP_LEGION,
         .frames = 260,
         .setup = gauge_and_free(-1),
         .check =
             [](const MoveRecorder& r) {
                 // Counts frames on which at least one soldier was made, not soldiers, so a wave
                 // of sixteen adds 1.
                 int waves = 0;
                 for (const MoveRec& m : r.recs())
                     if (!made_of(m, OBJ_SHL05_02, 1).empty()) waves++;
                 EXPECT_EQ(waves, 6);
                 EXPECT_NE(r.last().act, ACT_HYPER);
             }},
        {.what = "the light call: one runner from beyond the edge behind, running forward",
         .cpu_sp = SP_FORMATION_A,
         .frames = 20,
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_made(r, OBJ_SHL05_02, 1);
                 ASSERT_GE(k, 0);
                 const std::vector<const MoveObj*> v = made_of(r.recs()[k], OBJ_SHL05_02, 1);
                 ASSERT_EQ(v.size(), 1u);
                 EXPECT_EQ(v[0]->param, SOLDIER_RUN);
                 // The position is read one frame after the soldier was made, once its own routine
                 // has had a chance to place it. The same soldier is found again by its record's
                 // address.
                 const MoveRec& after = r.recs()[k + 1];
                 for (const MoveObj& o : after.objs) {
                     if (o.wk != v[0]->wk) continue;
                     // Behind is toward negative x when the face flag is set. With the eye at x =
                     // 0 the runner must then be between about -466.7 and -386.7; the slack of 40
                     // allows for the step beyond the edge and the first movement.
                     const f32 behind = r.recs()[k].face ? -426.66666f : 426.66666f;
                     EXPECT_NEAR(o.pos[0], scr_work.eye[0] + behind, 40.0f);
                     // A negative product means the speed points away from the side it came from:
                     // behind = -426.67 with a speed of +10 gives a negative value, so it passes.
                     EXPECT_LT(o.spd[0] * behind, 0.0f) << "running forward";
                 }
             }},
        {.what = "the heavy call: one diver",
         .cpu_sp = SP_FORMATION_A,
         .cpu_strength = 1,
         .frames = 20,
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_made(r, OBJ_SHL05_02, 1);
                 ASSERT_GE(k, 0);
                 const std::vector<const MoveObj*> v = made_of(r.recs()[k], OBJ_SHL05_02, 1);
                 ASSERT_EQ(v.size(), 1u);
                 // The same command as the light call; only the strength of 1 turns the runner
                 // into a diver.
                 EXPECT_EQ(v[0]->param, SOLDIER_DIVE);
             }},
        {.what = "the stand-by call marks byte 1 and the soldier waits behind",
         .cpu_sp = SP_FORMATION_B,
         .frames = 60,
         .check =
             [](const MoveRecorder& r) {
                 // Byte 1 is the stand-by mark and byte 2 the request to fire. The first call sets
                 // only the mark, and the soldier must still be alive on the last frame.
                 EXPECT_EQ(r.last().local[1], 0xFF);
                 EXPECT_EQ(r.last().local[2], 0);
                 EXPECT_EQ(r.last().count(OBJ_SHL05_02, 1), 1);
             }},
        {.what = "the order: the stand-by soldier fires once and its going clears byte 1",
         .cpu_sp = SP_FORMATION_B,
         .frames = 200,
         .setup =
             [](PlayerWork* p) {
                 // Puts the fight in the state the previous case ends in, a soldier waiting and
                 // its mark at 0xFF, so the same command is now taken as the order to fire instead
                 // of a new call.
                 shl05_02_set(p, SOLDIER_STANDBY);
                 local(p)->standby = 0xFF;
             },
         .check =
             [](const MoveRecorder& r) {
                 int fired = 0;
                 // Starts at 1 because each frame is compared with the one before. A shot is
                 // counted where the soldier's step goes from 0 to 1 with the attack number set,
                 // so staying in step 1 for many frames still counts once. The generation must
                 // match too, or a reused record could pass for the same soldier.
                 for (size_t k = 1; k < r.recs().size(); k++)
                     for (const MoveObj& o : r.recs()[k].objs)
                         if (o.obj_id == OBJ_SHL05_02 && o.list == 1 && o.rb[1] == 1 &&
                             o.atck_no == PL05_ATCK_FORM_B)
                             for (const MoveObj& b : r.recs()[k - 1].objs)
                                 if (b.wk == o.wk && b.gen == o.gen && b.rb[1] == 0) fired++;
                 EXPECT_EQ(fired, 1);
                 // By the last frame the mark is clear and the soldier is gone, while the request
                 // byte is still set: the three do not reset together.
                 EXPECT_EQ(r.last().local[1], 0);
                 EXPECT_EQ(r.last().local[2], 1) << "the request stays until the next call";
                 EXPECT_EQ(r.last().count(OBJ_SHL05_02, 1), 0);
             }},
    };
    run_move_cases(0x05, cases);
}

// A wave soldier still waiting when its owner is hit goes unseen; one whose wait ran out
// stays.
TEST(Pl05Soldiers, WaitingSoldiersGoWhenTheOwnerIsHit)
{
    // Runs the same check for both wave variants, each in its own fight.
    for (u8 variant : {u8(SOLDIER_GROUND), u8(SOLDIER_AIR)}) {
        SCOPED_TRACE(variant);
        PlayerWork* p = fight();
        ASSERT_NE(p, nullptr);
        Work* wk = shl05_02_set(p, variant);
        ASSERT_NE(wk, nullptr);
        // Written before the soldier's routine first runs. The wait grows with the index, 8 frames
        // a step here, so 4 gives 32 and the two calls below leave the soldier well inside it.
        wk->param2 = 4; /* a 32-frame wait */
        // The generation is noted while the record is surely this soldier's. Once the soldier
        // ends, its record may be released, and the number then shows that the address no longer
        // stands for it.
        const u16 gen = work_gen[wk - work_buff];
        // The routine is called directly, so only this soldier moves on and the rest of the fight
        // stands still.
        shl05_02_main(wk);
        shl05_02_main(wk);
        EXPECT_EQ(wk->disp_on, 0);
        // Written by hand to put the owner in the hit state; no blow is played.
        p->routine_no[1] = 2;
        shl05_02_main(wk);
        // Either sign is accepted: the record is still there but marked as ended, or it has
        // already been released and its generation has moved on.
        EXPECT_TRUE(chr_obj_ended(wk) || work_gen[wk - work_buff] != gen) << "ended";
    }
}

// The mount carries its rider at the height its action flag names, any flag: past the
// table's six the first height.
TEST(Pl05Soldiers, TheMountCarriesItsRiderByAnyFlag)
{
    struct Row {
        u8 flag;
        f32 up;
    };
    // Flags 3, 10 and 11 have heights of their own to expect. 12 and 255 lie past the table and
    // must give the same 81.67 as flag 0, not whatever is stored beyond it.
    const Row rows[] = {{0, 81.666664f},  {3, 75.0f},       {10, 76.666664f},
                        {11, 76.666664f}, {12, 81.666664f}, {255, 81.666664f}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.flag);
        PlayerWork* p = fight();
        ASSERT_NE(p, nullptr);
        // The riding state is set by hand because no mounting move is played here.
        local(p)->riding = 1;
        Work* wk = shl05_02_set(p, SOLDIER_MOUNT);
        ASSERT_NE(wk, nullptr);
        // The first call lets the mount set itself up. The row's flag is written after it, so that
        // nothing loaded during setup can replace it.
        shl05_02_main(wk);
        wk->frame.flag = w.flag;
        // A long frame time keeps the animation from stepping to another frame, and so to another
        // flag, during the next call.
        wk->frame.time = 50;
        shl05_02_main(wk);
        EXPECT_NEAR(p->pos[1], wk->pos[1] + w.up, 1e-3f);
        // The rider sits 26.67 ahead of the mount's own position, so the sign follows the mount's
        // facing and not the fighter's: a mount at x = 100 that faces right carries its rider at
        // 126.67.
        EXPECT_NEAR(p->pos[0], wk->pos[0] + (wk->facing ? 26.666666f : -26.666666f), 1e-3f);
    }
}

// A struck runner flies off backward without gravity.
TEST(Pl05Soldiers, AStruckRunnerFliesOffBackward)
{
    PlayerWork* p = fight();
    ASSERT_NE(p, nullptr);
    Work* wk = shl05_02_set(p, SOLDIER_RUN);
    ASSERT_NE(wk, nullptr);
    shl05_02_main(wk);
    // Kept from before the hit, because the next call overwrites the speed and the expected
    // direction depends on the old one.
    const f32 fwd = wk->spd[0];
    wk->struck = 1;
    shl05_02_main(wk);
    EXPECT_EQ(wk->routine_no[1], 1);
    // The new speed has a fixed size of 15 and only its sign comes from the run: a runner moving
    // at any positive speed leaves at -15.
    EXPECT_NEAR(wk->spd[0], fwd > 0 ? -15.0f : 15.0f, 1e-4f);
    EXPECT_EQ(wk->acc[1], 0.0f);
}

TEST(Pl05Shield, Cases)
{
    // Unlike made_of this takes the halves on any frame they are alive, not just the one they were
    // made on, so the orbit can be followed through the records.
    auto halves = [](const MoveRec& m) {
        std::vector<const MoveObj*> v;
        for (const MoveObj& o : m.objs)
            if (o.obj_id == OBJ_SHL05_00 && o.list == 1) v.push_back(&o);
        return v;
    };
    const std::vector<MoveCase> cases = {
        {.what = "two halves on opposite sides of the fighter; a full orbit closes in 64",
         .cpu_sp = SP_OUROBOROS,
         .frames = 160,
         .setup = gauge_and_free(-1),
         .check =
             [=](const MoveRecorder& r) {
                 const int k = first_made(r, OBJ_SHL05_00, 1);
                 ASSERT_GE(k, 0);
                 ASSERT_EQ(halves(r.recs()[k]).size(), 2u);
                 EXPECT_EQ(r.recs()[k].local[0], 1);
                 // Gives a half's offset from the fighter, so the fighter's own movement drops
                 // out. The half is picked by its param because the order in the list is not
                 // relied on. Both halves must be present on frame f, since v[1] is read whenever
                 // v[0] is not the wanted one.
                 const auto ofs = [&](size_t f, int h, int axis) {
                     const std::vector<const MoveObj*> v = halves(r.recs()[f]);
                     const MoveObj* o = v[0]->param == h ? v[0] : v[1];
                     return o->pos[axis] - r.recs()[f].pos[axis];
                 };
                 // Begins a frame after the halves were made, when they have been placed, and
                 // covers 69 frames, a little over one full orbit of 64.
                 for (size_t f = k + 1; f < static_cast<size_t>(k) + 70; f++) {
                     ASSERT_EQ(halves(r.recs()[f]).size(), 2u) << f;
                     EXPECT_NEAR(ofs(f, 0, 0), -ofs(f, 1, 0), 0.05f) << f;
                     // The orbit's centre is 102.86 above the fighter's position. When half 0 is
                     // 20 above that centre, at 122.86, half 1 must be 20 below it, at 82.86.
                     EXPECT_NEAR(ofs(f, 0, 1) - 102.85714f, -(ofs(f, 1, 1) - 102.85714f), 0.05f)
                         << f;
                 }
                 // One step is two frames, so these compare frames 0, 16 and 32 of the orbit with
                 // the ones 64 later. Three separate points are used because a single match could
                 // also come from the half passing the same x on its way back.
                 for (int s : {0, 8, 16})
                     EXPECT_NEAR(ofs(k + 1 + 2 * s, 0, 0), ofs(k + 1 + 2 * s + 64, 0, 0), 0.05f)
                         << "step " << s;
             }},
        {.what = "no record for half 0: the shield byte stays clear",
         .cpu_sp = SP_OUROBOROS,
         .frames = 60,
         .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
         .check =
             [](const MoveRecorder& r) {
                 // The pool is emptied again on each frame by the case's each step, not once in
                 // setup, so records that come free while the move runs cannot reach the shield.
                 for (const MoveRec& m : r.recs()) EXPECT_EQ(m.local[0], 0);
                 EXPECT_EQ(r.last().count(OBJ_SHL05_00, 1), 0);
             },
         .each = [](PlayerWork*, const MoveRecorder&) { leave_free(0); }},
        {.what = "one record left: half 0 alone, its byte held until it ends",
         .cpu_sp = SP_OUROBOROS,
         .frames = 700,
         .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
         .check =
             [=](const MoveRecorder& r) {
                 const int k = first_made(r, OBJ_SHL05_00, 1);
                 ASSERT_GE(k, 0);
                 const std::vector<const MoveObj*> v = halves(r.recs()[k]);
                 ASSERT_EQ(v.size(), 1u);
                 EXPECT_EQ(v[0]->param, 0);
                 EXPECT_EQ(r.recs()[k].local[0], 1);
                 // Half 0 alone keeps the byte set: it is still 1 after 200 frames and clear by
                 // the end of the 700.
                 EXPECT_EQ(r.recs()[k + 200].local[0], 1);
                 EXPECT_EQ(r.last().local[0], 0);
                 EXPECT_EQ(r.last().count(OBJ_SHL05_00, 1), 0);
             },
         .each =
             [](PlayerWork* p, const MoveRecorder&) {
                 // Keeps exactly one record at most free until the shield byte shows that half 0
                 // has been made. By then half 1 has already gone without, and the draining can
                 // stop.
                 if (!local(p)->shield) leave_free(1);
             }},
        {.what = "the shield's end clears its byte: hypers allowed again",
         .cpu_sp = SP_OUROBOROS,
         .frames = 700,
         .setup = gauge_and_free(-1),
         .check =
             [=](const MoveRecorder& r) {
                 const int k = first_made(r, OBJ_SHL05_00, 1);
                 ASSERT_GE(k, 0);
                 // The byte must be seen both held in mid-life and clear at the end; a check of
                 // the last frame alone would also pass if it had been dropped early.
                 EXPECT_EQ(r.recs()[k + 200].local[0], 1);
                 EXPECT_EQ(r.last().local[0], 0);
                 EXPECT_EQ(r.last().count(OBJ_SHL05_00, 1), 0);
             }},
    };
    run_move_cases(0x05, cases);
}

// A punch fires from both halves at once, then not again for 21 frames.
TEST(Pl05Shield, BothHalvesFireThenRest)
{
    PlayerWork* p = fight();
    ASSERT_NE(p, nullptr);
    // The shield is made directly, without its move, so the fighter is free to punch from the
    // start.
    shl05_00_set(p);
    // Thirty idle frames, then sixty that alternate between pressed and released: 90 in all, the
    // same as the loop below. The releases make a new press every second frame, far more often
    // than the rest between shots allows.
    std::vector<u16> pad(30, 0);
    for (int k = 0; k < 60; k++) pad.push_back(k & 1 ? 0 : IN_LP);
    fh_script(0, pad);
    MoveRecorder r;
    std::vector<int> at;
    for (int f = 0; f < 90; f++) {
        fh_frame();
        const int n = static_cast<int>(made_of(r.record(), OBJ_SHL05_01, 1).size());
        if (n == 0) continue;
        at.push_back(f);
        // What the two halves make on one frame must come to 2 or 4 objects; an odd count such as
        // 1 or 3 fails.
        EXPECT_TRUE(n == 2 || n == 4) << "flashes with their shots on frame " << f;
    }
    ASSERT_GE(at.size(), 2u);
    // Entries on neighbouring frames belong to one volley and are skipped. With objects made on
    // frames 30, 31 and 52 the gap of 1 is passed over and the gap of 21 is accepted; 50 in place
    // of 52 would give 19 and fail.
    for (size_t k = 1; k < at.size(); k++)
        if (at[k] - at[k - 1] > 1) {
            EXPECT_GE(at[k] - at[k - 1], 21);
        }
}

// Half 1 shows its time on the HUD; the gauge goes with it.
TEST(Pl05Shield, TheTimerGaugeEndsWithHalfOne)
{
    PlayerWork* p = fight();
    ASSERT_NE(p, nullptr);
    shl05_00_set(p);
    ASSERT_EQ(local(p)->shield, 1);
    bool shown = false;
    for (int f = 0; f < 600; f++) {
        fh_frame();
        // Gathered over all the frames, because the gauge exists only for part of the run and must
        // be gone again at the end.
        shown |= timer_gauge_w[p->slot] != nullptr;
    }
    EXPECT_TRUE(shown);
    // The 600 frames outlast the shield, so both the gauge and the shield byte must have been
    // given up by now.
    EXPECT_EQ(timer_gauge_w[p->slot].get(), nullptr);
    EXPECT_EQ(local(p)->shield, 0);
}

// A level of gauge, the opponent within the dash's reach.
void near_with_gauge(PlayerWork* p)
{
    vs_sys_work.gauge_lv[0] = 1;
    // Always in front of the fighter: at x = 100 with the face flag set the opponent stands at
    // 260, otherwise at -60.
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 160.0f : -160.0f);
}

// The running grab: a clean touch grabs, throws the victim up and hides the fighter while
// the four slashers act; a touch that cannot be grabbed ends the dash on that frame.
TEST(Pl05Grab, Cases)
{
    const std::vector<MoveCase> cases = {
        {.what = "the grab: four slashers, the fighter hidden, then back and standing",
         .cpu_sp = SP_RAGNAROK,
         .frames = 500,
         .setup = near_with_gauge,
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_made(r, OBJ_SHL05_04, 1);
                 ASSERT_GE(k, 0) << "the victim grabbed and released";
                 // All four slashers are made on the same frame, and on that frame the move is
                 // already in step 7, the hidden one.
                 EXPECT_EQ(made_of(r.recs()[k], OBJ_SHL05_04, 1).size(), 4u);
                 EXPECT_EQ(r.recs()[k].rb[2], 7) << "hidden";
                 int hidden = 0;
                 // Each frame that meets both conditions adds 1. The move number is part of the
                 // test because another move may use a step 7 of its own.
                 for (const MoveRec& m : r.recs()) hidden += m.sp_no == SP_RAGNAROK && m.rb[2] == 7;
                 EXPECT_NEAR(hidden, 192, 1);
                 EXPECT_NE(r.last().act, ACT_HYPER);
                 EXPECT_EQ(r.last().count(OBJ_SHL05_04, 1), 0) << "the slashers are done";
             }},
        {.what = "a guarded touch: the miss on the frame of the touch",
         .cpu_sp = SP_RAGNAROK,
         .frames = 200,
         .setup =
             [](PlayerWork* p) {
                 near_with_gauge(p);
                 fh_script(1, {0x0400}); /* the opponent holds back: it guards */
             },
         .check =
             [](const MoveRecorder& r) {
                 // The first frame of the hyper on which the hit flag is up at step 3 or later,
                 // which is taken as the touch. It stays -1 if the dash never reached the
                 // opponent.
                 int touch = -1;
                 for (size_t k = 0; k < r.recs().size(); k++)
                     if (r.recs()[k].act == ACT_HYPER && r.recs()[k].hit_flag &&
                         r.recs()[k].rb[2] >= 3) {
                         touch = static_cast<int>(k);
                         break;
                     }
                 ASSERT_GE(touch, 0);
                 /* after the hit stop the move's next frame is the miss: no dash step more */
                 size_t k = touch + 1;
                 // Passes over the frames still in step 3 after the touch, and on each the fighter
                 // must stand exactly where it touched. The size test keeps the index inside the
                 // records, and the assert after the loop tells running out of records from
                 // reaching a new step.
                 while (k < r.recs().size() && r.recs()[k].rb[2] == 3) {
                     EXPECT_EQ(r.recs()[k].pos[0], r.recs()[touch].pos[0]) << k;
                     k++;
                 }
                 ASSERT_LT(k, r.recs().size());
                 EXPECT_EQ(r.recs()[k].rb[2], 4) << "the miss at once";
                 // A guarded touch must not lead to any slashers being left at the end.
                 EXPECT_EQ(r.last().count(OBJ_SHL05_04, 1), 0);
             }},
    };
    run_move_cases(0x05, cases);
}

// Each strike reaches the point 120 above the victim's feet in 16 frames, whether the victim
// is left of, right of or above the slashers' start; the slashers go when their owner leaves
// the point.
TEST(Pl05Slashers, StrikesMeetAboveTheVictim)
{
    struct Row {
        const char* what;
        f32 dx, dy;
    };
    // The start is varied to both sides and to straight above, where the sideways distance is
    // zero.
    const Row rows[] = {{"left", -300.0f, 0.0f}, {"right", 300.0f, 0.0f}, {"above", 0.0f, 400.0f}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork* p = fight();
        ASSERT_NE(p, nullptr);
        PlayerWork* v = &pl_work[1];
        v->pos[0] = p->pos[0] + w.dx;
        v->pos[1] = p->pos[1] + w.dy;
        // The grab is not played, so the victim is linked by hand: opp points to it and no catch
        // partner is left from elsewhere.
        p->opp = v;
        p->catch_partner = nullptr;
        shl05_04_set(p);
        std::vector<Work*> s;
        // The slashers are gathered before any of them is run, because running one may end it and
        // change the list being walked.
        for (Work* wk = work_top[1]; wk; wk = wk->next)
            if (!chr_obj_ended(wk))
                if (wk->obj_id == OBJ_SHL05_04 && wk->owner.get() == p) s.push_back(wk);
        ASSERT_EQ(s.size(), 4u);
        for (Work* wk : s) {
            // Limits the wait for step 2, the strike, to about 200 calls. A slasher that never
            // strikes then fails the assert instead of hanging the test.
            int k = 0;
            while (wk->routine_no[1] < 2 && k++ < 200) shl05_04_main(wk);
            ASSERT_EQ(wk->routine_no[1], 2);
            // Only the slasher's routine is called, so the victim stays still and the meeting
            // point does not move during the strike.
            for (int f = 0; f < 16; f++) shl05_04_main(wk);
            EXPECT_NEAR(wk->pos[0], v->pos[0], 0.5f) << "slasher " << int(wk->param);
            EXPECT_NEAR(wk->pos[1], v->pos[1] + 120.0f, 0.5f) << "slasher " << int(wk->param);
        }
        // Takes the owner off the point by changing its team position. One call of the slasher
        // must be enough to notice it.
        p->team_pos = 1;
        const u16 gen = work_gen[s[0] - work_buff];
        shl05_04_main(s[0]);
        EXPECT_TRUE(chr_obj_ended(s[0]) || work_gen[s[0] - work_buff] != gen);
    }
}

// The knock-out win pose by the button a human holds: the match's win-pose byte picks the
// first table (light punch: pose 0, the bird scene), else the second (light punch: pose 3);
// the last member standing takes pose 1.
TEST(Pl05Win, ThePoseTableByTheMatchFlag)
{
    for (u8 flag : {u8(0), u8(1)}) {
        SCOPED_TRACE(flag);
        PlayerWork* p = fight();
        ASSERT_NE(p, nullptr);
        vs_sys_work.win_flag = flag;
        vs_sys_work.state = VS_END_WAIT + 1; /* the round is over: the poses run */
        vs_sys_work.winner = -1;
        // Three members left, so the fighter is not the last one standing and the button decides
        // the pose.
        vs_sys_work.members[0] = 3;
        // Marks the player as human, so that the button in sw_raw is what chooses.
        p->cpu = 0;
        p->sw_raw = IN_LP;
        p->param = 0;
        // The pose is chosen in the handler's first step, so the step counter has to start at 0
        // for the single call below.
        p->routine_no[2] = 0;
        pl_tbl_call(p, PLT_WIN);
        // The timer field holds the chosen pose number here: 0 with the flag set, 3 without it.
        EXPECT_EQ(p->timer, flag ? 0 : 3);
        EXPECT_EQ(p->anim_set, PL05_SET_WIN);
        // The animation number is not the pose number: pose 3 plays animation 4, while pose 0
        // plays animation 0.
        EXPECT_EQ(p->anim_no, flag ? 0 : 4);
    }
    PlayerWork* p = fight();
    ASSERT_NE(p, nullptr);
    vs_sys_work.state = VS_END_WAIT + 1;
    vs_sys_work.winner = -1;
    // The same button with one member left. A light punch gives 0 or 3 in the runs above and never
    // 1, so a 1 here can only come from the member count.
    vs_sys_work.members[0] = 1;
    p->cpu = 0;
    p->sw_raw = IN_LP;
    p->param = 0;
    p->routine_no[2] = 0;
    pl_tbl_call(p, PLT_WIN);
    EXPECT_EQ(p->timer, 1);
}

// The lose burst: its ten pieces on its signal (not when made), mirror pairs flying out
// sideways; with the pool empty nothing is made.
TEST(Pl05LoseBurst, PiecesOnTheSignal)
{
    PlayerWork* p = fight();
    ASSERT_NE(p, nullptr);
    // The burst itself carries param 0 and its pieces a param other than 0; both share one object
    // id, and that is how the loops below tell them apart.
    Work* b = pls05_01_set(p);
    ASSERT_NE(b, nullptr);
    MoveRecorder r;
    int made_at = -1;
    std::vector<const MoveObj*> pieces;
    // Stops at the first frame with pieces, or after 30 frames without any, in which case made_at
    // stays -1 and the assert fails.
    for (int f = 0; f < 30 && made_at < 0; f++) {
        fh_frame();
        const MoveRec& m = r.record();
        std::vector<const MoveObj*> v;
        for (const MoveObj* o : made_of(m, OBJ_PLS05_01, 3))
            if (o->param != 0) v.push_back(o);
        if (f == 0) {
            EXPECT_EQ(v.size(), 0u) << "no piece with the burst";
        } else if (!v.empty()) {
            made_at = f;
            pieces = v;
        }
    }
    ASSERT_GE(made_at, 1);
    ASSERT_EQ(pieces.size(), 10u);
    /* a frame on: each piece beside its mirror, moving apart */
    fh_frame();
    const MoveRec& m = r.record();
    f32 sum = 0.0f;
    int n = 0;
    for (const MoveObj& o : m.objs)
        if (o.obj_id == OBJ_PLS05_01 && o.list == 3 && o.param != 0) {
            // Mirrored speeds cancel, so +4 and -4 add nothing to the sum. Ten pieces standing
            // still would also sum to zero, which is why each speed is checked to be nonzero as
            // well.
            sum += o.spd[0];
            n++;
            EXPECT_NE(o.spd[0], 0.0f);
        }
    EXPECT_EQ(n, 10);
    EXPECT_NEAR(sum, 0.0f, 1e-3f) << "the two sides mirror each other";

    // A new fight first, so the empty pool is tested from a fresh start; taking every free record
    // then leaves nothing for the burst itself.
    ASSERT_NE(fight(), nullptr);
    leave_free(0);
    EXPECT_EQ(pls05_01_set(&pl_work[0]), nullptr);
}

// The wall cling from the pad: down, down-back, back and a punch, then the wall actions.
namespace {
std::vector<u16> kabe(std::vector<u16> then)
{
    // The cast is needed because the combined value is an int, which a braced list of u16 would
    // refuse to narrow.
    std::vector<u16> w = {C_D, C_D, C_DB, C_DB, C_B, static_cast<u16>(C_B | u16(IN_LP))};
    // Sixty idle frames give the leap time to reach the wall and stick. With the six entries
    // before them, the wanted input begins on entry 66, counted from 0.
    w.insert(w.end(), 60, 0);
    w.insert(w.end(), then.begin(), then.end());
    // A closing idle frame lets go of whatever the wanted input held last.
    w.push_back(0);
    return w;
}
// Finds the first frame, from the given one on and including it, that shows this animation during
// the wall move. The set is compared too, since animation numbers mean something only within their
// set. A negative start turns into a huge index, so the search finds nothing and gives -1 again.
int first_wall_anim(const MoveRecorder& r, u8 no, int from = 0)
{
    for (size_t k = from; k < r.recs().size(); k++)
        if (r.recs()[k].sp_no == SP_KABE && r.recs()[k].anim_set == PL05_SET_CMD &&
            r.recs()[k].anim_no == no)
            return static_cast<int>(k);
    return -1;
}
// Local byte 10 is nonzero while the fighter is on the wall, and each such frame adds 1.
int frames_on_wall(const MoveRecorder& r)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.local[10] != 0;
    return n;
}
// Back, then forward a few frames later: the leap across.
std::vector<u16> leap()
{
    return {C_B, 0, 0, C_F, 0};
}
} // namespace
TEST(Pl05Wall, Cases)
{
    const std::vector<MoveCase> cases = {
        {.what = "the leap sticks only from its 33rd frame of flight",
         .pad = kabe({}),
         .frames = 120,
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_wall_anim(r, 6);
                 ASSERT_GE(k, 0) << "stuck";
                 // The flight begins on the first frame of the wall move that plays from the jump
                 // set. Animation 6 is the sticking one, so k - start is the time in the air.
                 int start = -1;
                 for (size_t i = 0; i < r.recs().size(); i++)
                     if (r.recs()[i].sp_no == SP_KABE && r.recs()[i].anim_set == PL05_SET_JUMP) {
                         start = static_cast<int>(i);
                         break;
                     }
                 ASSERT_GE(start, 0);
                 EXPECT_GE(k - start, 33);
                 EXPECT_EQ(r.recs()[k].local[10], 1);
             }},
        {.what = "left alone it clings 300 frames, then drops",
         .pad = kabe({}),
         .frames = 500,
         .check =
             [](const MoveRecorder& r) {
                 // The 300 frames of waiting plus about 12 for the frames around them: anything
                 // from 298 to 326 passes.
                 EXPECT_NEAR(frames_on_wall(r), 300 + 12, 14);
                 EXPECT_EQ(r.last().local[10], 0);
                 // Fails only if both hold on the last frame, the wall move's number and the
                 // special act. The number alone may remain after the move has ended.
                 EXPECT_NE(r.last().sp_no == SP_KABE && r.last().act == ACT_SPECIAL, true);
             }},
        {.what = "up held climbs",
         .pad = kabe(std::vector<u16>(40, C_U)),
         .frames = 120,
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_wall_anim(r, 4);
                 ASSERT_GE(k, 0);
                 // More than 40 up in 20 frames, so the climb averages above 2 a frame.
                 EXPECT_GT(r.recs()[k + 20].pos[1], r.recs()[k].pos[1] + 40.0f);
             }},
        {.what = "forward held hops off and lands",
         .pad = kabe(std::vector<u16>(10, C_F)),
         .frames = 160,
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_wall_anim(r, 3);
                 ASSERT_GE(k, 0) << "waiting on the wall first";
                 EXPECT_NE(r.last().act, ACT_SPECIAL);
                 EXPECT_EQ(r.last().posture, 0);
                 // The first record was taken with the fighter standing, so its height serves as
                 // the floor.
                 EXPECT_NEAR(r.last().pos[1], r.recs()[0].pos[1], 1e-3f) << "on the floor";
             }},
        {.what = "two leaps, then the drop from the far wall",
         .pad =
             [] {
                 // Seventy idle frames between the two leaps let the fighter cross and stick again
                 // before the second one is entered.
                 std::vector<u16> w = leap();
                 w.insert(w.end(), 70, 0);
                 std::vector<u16> l2 = leap();
                 w.insert(w.end(), l2.begin(), l2.end());
                 return kabe(w);
             }(),
         .frames = 300,
         .check =
             [](const MoveRecorder& r) {
                 int leaps = 0;
                 // Local byte 11 holds the leaps left, so a leap shows as a drop by exactly one
                 // between neighbouring frames: 2, 1, 0 gives two.
                 for (size_t k = 1; k < r.recs().size(); k++)
                     if (r.recs()[k].local[11] + 1 == r.recs()[k - 1].local[11]) leaps++;
                 EXPECT_EQ(leaps, 2);
                 EXPECT_EQ(r.last().local[10], 0) << "off the wall after the second";
                 EXPECT_NE(r.last().act, ACT_SPECIAL);
             }},
        {.what = "down held climbs down to the floor and stays on the wall",
         .pad = kabe(std::vector<u16>(60, C_D)),
         .frames = 160,
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_wall_anim(r, 5);
                 ASSERT_GE(k, 0);
                 EXPECT_LT(r.recs()[k + 10].pos[1], r.recs()[k].pos[1]);
                 // An exact comparison is meant: the climb down has to stop on the floor height
                 // itself, with the on-wall byte still set although down is held.
                 EXPECT_EQ(r.recs()[k + 50].pos[1], pl_work[0].floor_y) << "held on the floor";
                 EXPECT_EQ(r.recs()[k + 50].local[10], 1);
             }},
        {.what = "a heavy punch: the wall punch, then waiting again",
         .pad = kabe({IN_HP}),
         .frames = 140,
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_wall_anim(r, 9);
                 ASSERT_GE(k, 0);
                 EXPECT_EQ(r.recs()[k].sw_lv, 1);
                 EXPECT_EQ(r.recs()[k].atck_no, PL05_ATCK_STICK_P);
                 // Searched from the punch on, because the same waiting animation also plays
                 // before it and would be found first.
                 const int w = first_wall_anim(r, 3, k);
                 ASSERT_GT(w, k);
                 EXPECT_EQ(r.recs()[w].local[10], 1);
             }},
        {.what = "a light kick: the diving kick leaves the wall and lands standing",
         .pad = kabe({IN_LK}),
         .frames = 200,
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_wall_anim(r, 10);
                 ASSERT_GE(k, 0);
                 EXPECT_EQ(r.recs()[k].atck_no, PL05_ATCK_STICK_K);
                 // The landing animation is looked for after the kick, and the fighter must end
                 // off the wall, standing and exactly on the floor.
                 EXPECT_GE(first_wall_anim(r, 13, k), k) << "its landing";
                 EXPECT_EQ(r.last().local[10], 0);
                 EXPECT_EQ(r.last().act, ACT_STAND);
                 EXPECT_EQ(r.last().pos[1], pl_work[0].floor_y);
             }},
        {.what = "down and a kick: the slide down the wall, then waiting again",
         .pad = kabe({static_cast<u16>(u16(C_D) | u16(IN_LK))}),
         .frames = 200,
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_wall_anim(r, 14);
                 ASSERT_GE(k, 0);
                 EXPECT_EQ(r.recs()[k].atck_no, PL05_ATCK_STICK_SLIDE);
                 const int end = first_wall_anim(r, 15, k);
                 ASSERT_GT(end, k);
                 // The slide lasts from the first frame of animation 14 to the first of 15, so 27
                 // to 29 frames pass.
                 EXPECT_NEAR(end - k, 28, 1);
                 const int w = first_wall_anim(r, 3, end);
                 ASSERT_GT(w, end);
                 EXPECT_EQ(r.recs()[w].local[10], 1);
             }},
        {.what = "the leap fires as a punch is pressed: the leap wins",
         .pad = kabe({C_B, 0, 0, static_cast<u16>(u16(C_F) | u16(IN_LP))}),
         .frames = 140,
         .check =
             [](const MoveRecorder& r) {
                 // One of the two leaps is left. The wall punch's animation must not appear
                 // anywhere in the run, so the punch is not merely delayed until after the leap.
                 EXPECT_EQ(r.last().local[11], 1) << "one leap taken";
                 EXPECT_EQ(first_wall_anim(r, 9), -1) << "no wall punch";
             }},
        {.what = "after a leap the cling lasts 240 frames",
         .pad = kabe(leap()),
         .frames = 600,
         .check =
             [](const MoveRecorder& r) {
                 const int first = first_wall_anim(r, 6);
                 ASSERT_GE(first, 0);
                 int again = first;
                 // Walks past the whole first run of the sticking animation. Searching again
                 // straight from its first frame would return that same frame, not the second
                 // wall.
                 while (again >= 0 && again < static_cast<int>(r.recs().size()) &&
                        r.recs()[again].anim_no == 6)
                     again++;
                 again = first_wall_anim(r, 6, again);
                 ASSERT_GT(again, first) << "stuck on the far wall";
                 // Counted from the second sticking on, so the time spent on the first wall is
                 // left out. About 252 frames are expected against about 312 for a first cling.
                 int on = 0;
                 for (size_t k = again; k < r.recs().size(); k++) on += r.recs()[k].local[10] != 0;
                 EXPECT_NEAR(on, 240 + 12, 3);
                 EXPECT_EQ(r.last().local[10], 0);
             }},
        {.what = "the match's end drops it at once",
         .pad = kabe({}),
         .frames = 140,
         .check = [](const MoveRecorder& r) { EXPECT_EQ(r.last().local[10], 0); },
         .each =
             [](PlayerWork* p, const MoveRecorder&) {
                 // Waits until the fighter is settled on the wall in step 3 before the match state
                 // changes. The run of 140 frames is shorter than the 300-frame cling, so the byte
                 // can only be clear at the end because of that change.
                 if (local(p)->on_wall && p->routine_no[2] == 3) vs_sys_work.state = 5;
             }},
    };
    run_move_cases(0x05, cases);
}

// The dash cut leaves after-images that live 12 frames; one made as its owner is struck
// goes at once.
TEST(Pl05AfterImage, LifeAndStrike)
{
    const std::vector<MoveCase> cases = {
        {.what = "the heavy dash cut: images on list 3, each 12 frames",
         .cpu_sp = SP_MURAKUMO,
         .cpu_strength = 1,
         .frames = 40,
         .check =
             [](const MoveRecorder& r) {
                 const int k = first_made(r, OBJ_PLS05_02, 3);
                 ASSERT_GE(k, 0);
                 // Follows the first image by its record's address and counts the frames on which
                 // that record is still an after-image on list 3.
                 const Work* wk = made_of(r.recs()[k], OBJ_PLS05_02, 3)[0]->wk;
                 int life = 0;
                 for (size_t f = k; f < r.recs().size(); f++)
                     for (const MoveObj& o : r.recs()[f].objs)
                         if (o.wk == wk && o.obj_id == OBJ_PLS05_02 && o.list == 3) life++;
                 EXPECT_NEAR(life, 12, 1);
             }},
    };
    run_move_cases(0x05, cases);

    PlayerWork* p = fight();
    ASSERT_NE(p, nullptr);
    Work* wk = pls05_02_set(p, 1, 12);
    ASSERT_NE(wk, nullptr);
    const u16 gen = work_gen[wk - work_buff];
    // Set before the image has run at all, so its 12 frames are still whole and only the strike
    // can end it on the first call.
    p->struck = 1;
    pls05_02_main(wk);
    EXPECT_TRUE(chr_obj_ended(wk) || work_gen[wk - work_buff] != gen);
}
} // namespace home

namespace home {
namespace {
using namespace pl05;

// Takes the objects of one variant on list 1 whether or not they were made on that frame, so it
// also serves to follow them after they appear.
std::vector<const MoveObj*> of_kind(const MoveRec& r, u16 id, u8 param)
{
    std::vector<const MoveObj*> v;
    for (const MoveObj& o : r.objs)
        if (o.obj_id == id && o.list == 1 && o.param == param) v.push_back(&o);
    return v;
}
// The frame on which such an object was first made, or -1. The made flag is asked for here so that
// the result is the birth itself.
int first_of_kind(const MoveRecorder& r, u16 id, u8 param)
{
    for (size_t k = 0; k < r.recs().size(); k++)
        for (const MoveObj* o : of_kind(r.recs()[k], id, param))
            if (o->made) return static_cast<int>(k);
    return -1;
}
} // namespace

// The bird call: a bomber from behind, its bomb after 32 frames (64 heavy), the bird byte
// held until the bomb is done; with no record left for the bomb the byte clears at once.
TEST(Pl05Birds, TheBomberAndItsBomb)
{
    struct Row {
        const char* what;
        u8 strength;
        bool starve;    // the pool emptied once the bomber is out
        int bomb_after; // -1: no bomb
    };
    // The strength alone doubles the delay. The last row is the light call again, with the pool
    // drained so that the bomb finds no record.
    const Row rows[] = {
        {"light", 0, false, 32}, {"heavy", 1, false, 64}, {"no record", 0, true, -1}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        const MoveRecorder r =
            run_move_case(0x05, {.what = w.what,
                                 .cpu_sp = SP_FORMATION_C,
                                 .cpu_strength = w.strength,
                                 .frames = 400,
                                 .each = [&](PlayerWork* p, const MoveRecorder&) {
                                     // Draining starts only when the bird byte is set, so the
                                     // bomber still gets its own record, and it goes on while the
                                     // byte holds, so a record that comes free cannot reach the
                                     // bomb.
                                     if (w.starve && local(p)->bird) leave_free(0);
                                 }});
        const int bird = first_of_kind(r, OBJ_SHL05_03, BIRD_BOMBER);
        ASSERT_GE(bird, 0);
        EXPECT_EQ(r.recs()[bird].local[3], 1);
        const MoveObj* b = of_kind(r.recs()[bird], OBJ_SHL05_03, BIRD_BOMBER)[0];
        /* from the screen's edge behind the fighter, flying forward */
        EXPECT_EQ(b->spd[0], r.recs()[bird].face ? 10.0f : -10.0f);
        const int bomb = first_of_kind(r, OBJ_SHL05_03, BIRD_BOMB);
        if (w.bomb_after < 0) {
            EXPECT_EQ(bomb, -1);
            int cleared = -1;
            // Finds the first frame from the bird's on with the byte clear. If it never clears,
            // the -1 puts the difference below zero and the check fails.
            for (size_t k = bird; k < r.recs().size() && cleared < 0; k++)
                if (!r.recs()[k].local[3]) cleared = static_cast<int>(k);
            // The same 32 frames as the light bomb's delay: the byte is given up at the moment the
            // bomb was due, not when the bomber leaves.
            EXPECT_NEAR(cleared - bird, 32, 1) << "cleared when the bomb could not be made";
        } else {
            ASSERT_GE(bomb, 0);
            EXPECT_NEAR(bomb - bird, w.bomb_after, 1);
            bool burst = false;
            // Looks at every frame from the bomb's birth on. At least one must show the burst, and
            // the bird byte has to be set on each that does.
            for (size_t k = bomb; k < r.recs().size(); k++) {
                for (const MoveObj* o : of_kind(r.recs()[k], OBJ_SHL05_03, BIRD_BOMB))
                    if (o->anim_no == PL05_OB_BOMB_BURST) {
                        burst = true;
                        EXPECT_EQ(r.recs()[k].local[3], 1) << "held while the bomb bursts";
                    }
            }
            EXPECT_TRUE(burst) << "it bursts on a hit or on the floor";
        }
        EXPECT_EQ(r.last().local[3], 0);
        EXPECT_EQ(r.last().count(OBJ_SHL05_03, 1), 0) << "bird and bomb gone";
    }
}

// The leap and dive: three leapers go up with the fighter, three divers wait above its mark
// at their offsets (forward for the fighter's facing) and dive; all are gone at the end.
TEST(Pl05Leapers, UpWithTheFighterAndDivingAtItsMark)
{
    const MoveRecorder r =
        run_move_case(0x05, {.what = "leap and dive", .cpu_sp = SP_VAJRA, .frames = 400});
    // The leapers going up and the divers share one object id and differ in param, so each group
    // is searched for by its own.
    const int up = first_of_kind(r, OBJ_SHL05_05, LEAP_UP);
    ASSERT_GE(up, 0);
    const std::vector<const MoveObj*> ups = of_kind(r.recs()[up], OBJ_SHL05_05, LEAP_UP);
    ASSERT_EQ(ups.size(), 3u);
    const int down = first_of_kind(r, OBJ_SHL05_05, LEAP_DIVE);
    ASSERT_GT(down, up);
    // Checked before the frame two after the divers' birth is read below.
    ASSERT_LT(down + 2, static_cast<int>(r.recs().size()));
    /* placed on their first frame; they wait there before the dive */
    std::vector<const MoveObj*> divers = of_kind(r.recs()[down + 2], OBJ_SHL05_05, LEAP_DIVE);
    ASSERT_EQ(divers.size(), 3u);
    // Turns offsets given as forward distances into x: 1 when the face flag is set, -1 otherwise.
    const f32 f = r.recs()[down].face ? 1.0f : -1.0f;
    const f32 floor_y = pl_work[0].floor_y;
    /* the fighter comes in 133.33 behind the mark, 342.86 above the floor */
    const f32 mark = r.recs()[down].pos[0] + f * 133.33333f;
    // Worked out back from the fighter's place on the divers' first frame: at x = 0 with the face
    // flag set the mark is 133.33, and the three divers wait at about 453.33, 266.67 and -186.67.
    struct Want {
        f32 dx, dy;
    };
    const Want want[3] = {{320.0f, 274.2857f}, {133.33333f, 342.85712f}, {-320.0f, 274.2857f}};
    // Each wanted place is looked for among all three divers, so their order does not matter. The
    // places are far apart and there are exactly three divers, so each one must hold a different
    // place.
    for (const Want& w : want) {
        bool found = false;
        for (const MoveObj* o : divers)
            found |= std::fabs(o->pos[0] - (mark + f * w.dx)) < 0.01f &&
                     std::fabs(o->pos[1] - (floor_y + w.dy)) < 0.01f;
        EXPECT_TRUE(found) << w.dx;
    }
    EXPECT_EQ(r.last().count(OBJ_SHL05_05, 1), 0);
    EXPECT_NE(r.last().act, ACT_SPECIAL) << "the move ended";
}
} // namespace home
