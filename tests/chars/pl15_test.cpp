// Character 0x15 on the toolkit's move data: its commands from the pad and the CPU with their
// refusals and air rules, the dash's stop and timers with its trail, the dive's aim and
// follow-up, the growing hyper's length and scale, by case tables. The hand and the creatures
// are in pl15_obj_test.cpp.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl15.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl15_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl15;
using namespace pl15_test;

// The table drives one run per row. motion() holds each of three levers for two frames and puts
// the button on the last word, index 5, which is why the pad rows look at frame 5. The CPU rows
// name no frame: they pass if the special or hyper is entered within 30 frames, since first_act
// gives -1 for an act that does not come.
TEST(Pl15Commands, FromThePadAndTheCpu)
{
    // Builds a setup that writes the creature counter directly, with no creature made, so these
    // rows test the limit through the counter alone; ACreatureOnceOneOfTwoHasGone makes real ones.
    auto count = [](s8 n) { return [n](PlayerWork* p) { local(p)->daichi_cnt = n; }; };
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle back and a kick: the grabbing creature",
         .pad = motion({D, DB, B}, LK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_DAICHI_CATCH,
         .sw_lv = 0},
        {.what = "quarter circle forward and a kick: the attacking creature",
         .pad = motion({D, DF, F}, HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_DAICHI,
         .sw_lv = 1},
        {.what = "quarter circle back and a punch: the dive",
         .pad = motion({D, DB, B}, LP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_MIDORI},
        {.what = "quarter circle forward and a punch: the dash",
         .pad = motion({D, DF, F}, HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_KAZE,
         .sw_lv = 1},
        {.what = "quarter circle forward and both kicks at gauge 1: the growth",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_TAIYOU,
         .setup = gauge(1)},
        {.what = "quarter circle back and both punches at gauge 1: the hand",
         .pad = motion({D, DB, B}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_OKITE,
         .setup = gauge(1)},
        {.what = "the growth at gauge 0: the attacking creature",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_DAICHI,
         .setup = gauge(0)},
        {.what = "the hand at gauge 0: the dive",
         .pad = motion({D, DB, B}, LP | HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_MIDORI,
         .setup = gauge(0)},
        {.what = "a creature while two are out: refused",
         .pad = motion({D, DB, B}, LK),
         .at = 5,
         .sp_no = 0xFF,
         .setup =
             [&](PlayerWork* p) {
                 count(2)(p);
                 // The row expects this same 0xFF at frame 5, so a command that starts and writes
                 // its own number over it fails the row.
                 p->sp_no = 0xFF;
             }},
        {.what = "the other creature while two are out: refused",
         .pad = motion({D, DF, F}, LK),
         .at = 5,
         .sp_no = 0xFF,
         .setup =
             [&](PlayerWork* p) {
                 count(2)(p);
                 p->sp_no = 0xFF;
             }},
        {.what = "a creature while one is out",
         .pad = motion({D, DF, F}, LK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_DAICHI,
         .setup = count(1)},
        {.what = "the CPU asks for the grabbing creature",
         .cpu_sp = SP_DAICHI_CATCH,
         .cpu_kind = 1,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
        {.what = "the CPU asks for the dive",
         .cpu_sp = SP_MIDORI,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
        {.what = "the CPU asks for the hand",
         .cpu_sp = SP_OKITE,
         .frames = 30,
         .setup = gauge(1),
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_HYPER), 0); }},
    };
    // The two refusal rows hold count by reference, so the cases have to run here, while it is
    // still in scope.
    run_move_cases(0x15, cases);
}

// The moves started over a run: the special-move number each time the fighter enters a
// special or hyper.
struct Starts {
    std::vector<u8> sp;
    // Zero at the start, so a move already running on the first frame seen counts as a start.
    u8 last = 0;
    // Called once a frame, it records only the step from neither act into a special or hyper. Acts
    // of stand, special, special, stand, special give two entries; a move that passes straight
    // into another with no frame between adds none.
    void operator()(PlayerWork* p)
    {
        const u8 now = (p->act == ACT_SPECIAL || p->act == ACT_HYPER) ? 1 : 0;
        if (now && !last) sp.push_back(p->sp_no);
        last = now;
    }
};

// In the air only the dash starts, once a jump, a super jump too.
TEST(Pl15Commands, TheAirRules)
{
    // Six command words and 40 of rest, so where two are joined the second command begins 46
    // frames after the first.
    const std::vector<u16> dash = motion({D, DF, F}, LP, 40);
    struct Row {
        const char* what;
        std::vector<u16> pad;
        std::vector<u8> started;
    };
    // jumped() holds up for 8 frames before the command. The super jump row instead taps down,
    // then up, and waits 8 empty frames. An empty list means that no special or hyper may start at
    // all.
    const Row rows[] = {
        {"an air dash", jumped(8, dash), {SP_KAZE}},
        {"a second air dash in the same jump: refused", jumped(8, cat(dash, dash)), {SP_KAZE}},
        {"a second dash in the same super jump: refused",
         cat({D, D, U, U}, cat(std::vector<u16>(8, 0), cat(dash, dash))),
         {SP_KAZE}},
        {"the dive in the air: none", jumped(8, motion({D, DB, B}, LP, 30)), {}},
        {"a creature in the air: none", jumped(8, motion({D, DB, B}, LK, 30)), {}},
        {"the growth in the air: none", jumped(8, motion({D, DF, F}, LK | HK, 30)), {}},
        {"the hand in the air: none", jumped(8, motion({D, DB, B}, LP | HP, 30)), {}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        Starts st;
        // Latches once a special is seen with posture 2, the air posture, so a dash that ran only
        // on the ground would not pass for an air dash.
        bool air = false;
        // Three gauge levels rule out an empty gauge as the reason the growth and the hand do not
        // start. The run goes two frames past the pad: the single dash row has 8 + 46 = 54 words
        // and 56 frames.
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = gauge(3),
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       st(p);
                       if (p->act == ACT_SPECIAL) air = air || p->posture == 2;
                   }};
        run_move_case(0x15, c);
        // The whole list is compared, so a refused hyper that turned into a special would fail the
        // row as well as a second dash.
        EXPECT_EQ(st.sp, w.started);
        if (!w.started.empty()) {
            EXPECT_TRUE(air) << "the dash ran in the air";
        }
    }
}

// Two creatures out refuse a third; once one of them has gone, another comes.
TEST(Pl15Commands, ACreatureOnceOneOfTwoHasGone)
{
    const std::vector<u16> cmd = motion({D, DF, F}, LK);
    std::vector<u16> pad(260, 0);
    // The command is seven words long with its button on the sixth, so the four presses fall on
    // frames 5, 45, 80 and 100.
    for (u32 at : {0u, 40u, 75u, 95u}) std::copy(cmd.begin(), cmd.end(), pad.begin() + at);
    Starts st;
    int most = 0, at_third = -1, at_fourth = -1;
    MoveCase c{.what = "creatures",
               .pad = pad,
               .frames = 260,
               .each = [&](PlayerWork* p, const MoveRecorder& r) {
                   st(p);
                   const int n = live(p, 1, SHL15_01);
                   most = std::max(most, n);
                   // The recorder already holds the current frame when this runs, so its index is
                   // the size less one.
                   const int f = static_cast<int>(r.recs().size()) - 1;
                   // Six frames after the third press on frame 80: a third creature would have
                   // shown in the count by now.
                   if (f == 86) at_third = n;
                   // Ten frames after the fourth press on frame 100.
                   if (f == 110) at_fourth = n;
               }};
    run_move_case(0x15, c);
    // Four commands but three starts: the refused one leaves no entry, and the counts below tell
    // which one it was.
    EXPECT_EQ(st.sp, (std::vector<u8>{SP_DAICHI, SP_DAICHI, SP_DAICHI}));
    EXPECT_EQ(most, 2);
    EXPECT_EQ(at_third, 2) << "the third command refused";
    EXPECT_EQ(at_fourth, 2) << "the fourth made one beside the second, the first gone";
}

// Each hyper pays its level once, at its flash; a flash the pool cannot make ends the hyper
// on that frame, its level paid.
TEST(Pl15Commands, EachHyperPaidOnceFlashedOrEnded)
{
    for (u8 sp : {SP_TAIYOU, SP_OKITE}) {
        for (bool full : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(sp) << (full ? " pool full" : ""));
            int paid = 0;
            // Matches the three levels that started() gives, so the setup itself is not taken for
            // a payment.
            u8 lv = 3;
            MoveCase c{.what = "paid",
                       .frames = 80,
                       .setup =
                           [&](PlayerWork* p) {
                               started(sp)(p);
                               // The engine's reserve has to go too, or the flash could still get
                               // a record from it.
                               if (full) fill_all();
                           },
                       .each =
                           [&](PlayerWork*, const MoveRecorder&) {
                               // Adds up every fall of the gauge, frame by frame, so a level paid
                               // twice shows as 2 even if the payments are far apart; a rise only
                               // moves the mark.
                               if (vs_sys_work.gauge_lv[0] < lv)
                                   paid += lv - vs_sys_work.gauge_lv[0];
                               lv = vs_sys_work.gauge_lv[0];
                           }};
            const MoveRecorder r = run_move_case(0x15, c);
            EXPECT_EQ(paid, 1) << "paid before the flash is refused";
            if (!full) continue;
            // With the pool full the flash falls on record 4, so record 3 must still be the hyper
            // and record 4 must not.
            EXPECT_EQ(r.recs()[3].act, ACT_HYPER) << "the hyper runs up to its flash";
            EXPECT_NE(r.recs()[4].act, ACT_HYPER) << "and ends on the flash's frame";
        }
    }
}

// A CPU's strength byte past light and heavy is taken as light: the light animations,
// attacks and timers.
TEST(Pl15Commands, ACpuStrengthPastTheTableIsLight)
{
    struct Row {
        u8 sp;
        u8 anim_no;
        u8 atck;
    };
    const Row rows[] = {
        {SP_DAICHI, PL15_SP_DAICHI, PL15_ATCK_DAICHI + 1},
        {SP_KAZE, PL15_SP_KAZE, PL15_ATCK_KAZE},
        {SP_MIDORI, PL15_SP_MIDORI, PL15_ATCK_MIDORI},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.sp));
        // Stays at -1 until the dash's running phase is first seen, then keeps that frame's timer,
        // before it counts down.
        s32 timer = -1;
        MoveCase c{.what = "strength 7",
                   .cpu_sp = w.sp,
                   .cpu_strength = 7,
                   .cpu_kind = 1,
                   .frames = 30,
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       if (timer < 0 && p->act == ACT_SPECIAL && p->sp_no == SP_KAZE &&
                           p->routine_no[2] == 2)
                           timer = p->timer;
                   }};
        const MoveRecorder r = run_move_case(0x15, c);
        const int at = r.first_act(ACT_SPECIAL);
        // Stops here when no special came, since -1 must not index the records below.
        ASSERT_GE(at, 0);
        EXPECT_EQ(r.recs()[at].anim_no, w.anim_no);
        EXPECT_EQ(r.recs()[at].atck_no, w.atck);
        if (w.sp == SP_KAZE) {
            EXPECT_EQ(timer, 38) << "the light dash's";
        }
    }
}

// The dash stops on the frame its braking has turned its speed (21 of its frames light, 23
// heavy), or, without braking, when its timer runs out (38 and 50), its frames counted by its
// timer (a hit's pause holds them).
TEST(Pl15Kaze, TheStopAndTheTimers)
{
    struct Row {
        const char* what;
        u8 lv;
        bool brake;
        int frames;
    };
    const Row rows[] = {
        {"light, braking", 0, true, 21},
        {"heavy, braking", 1, true, 23},
        {"light, no braking", 0, false, 38},
        {"heavy, no braking", 1, false, 50},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int dash = -1;
        bool still = true;
        MoveCase c{.what = w.what,
                   .frames = 150,
                   .setup = started(SP_KAZE, w.lv),
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       // Frames after the move are left out, so the speed the fighter has later
                       // cannot spoil the check of the stop.
                       if (p->act != ACT_SPECIAL) return;
                       // Clearing the acceleration on each running frame keeps the speed from
                       // turning, which leaves the timer as the only thing that can end the dash.
                       if (!w.brake && p->routine_no[2] == 2) p->acc[0] = 0.0f;
                       // Frames used are the full timer less what is left at the first frame of
                       // the stop: a light dash that stops with 17 left has run 38 - 17 = 21, and
                       // one that runs out has run 38.
                       if (p->routine_no[2] == 3 && dash < 0) dash = (w.lv ? 50 : 38) - p->timer;
                       if (p->routine_no[2] == 3) still = still && p->spd[0] == 0.0f;
                   }};
        const MoveRecorder r = run_move_case(0x15, c);
        EXPECT_EQ(dash, w.frames);
        EXPECT_TRUE(still) << "the stop holds still";
        // The flag is still set on the last of the 150 frames, after the move; the trail test
        // below reads the same flag to know that the dash is over.
        EXPECT_EQ(r.last().local[LOC_KAZE_OVER], 1);
        EXPECT_NE(r.last().act, ACT_SPECIAL) << "the move ended";
    }
}

// The trail's pieces behind the player: each loop of a piece places it again behind the
// player where it is then, by its row; all end with the dash's stop.
TEST(Pl15Kaze, TheTrailFollowsBehind)
{
    // One row for each piece, params 3 to 7 in order: the distance behind the player, then the
    // height above the player's position.
    static const f32 row[5][2] = {{176.66666f, 154.28571f},
                                  {63.333332f, 160.71428f},
                                  {73.333336f, 12.857142f},
                                  {205.0f, 49.285713f},
                                  {168.33333f, 70.71428f}};
    for (u8 face : {1, 0}) {
        SCOPED_TRACE(face ? "facing +x" : "facing -x");
        f32 last[5] = {};
        int placed[5] = {}, wrong = 0, after_stop = 0;
        MoveCase c{.what = "the trail",
                   .frames = 40,
                   .setup =
                       [&](PlayerWork* p) {
                           // For facing -x the two fighters stand on swapped sides, so that the
                           // opponent is still in front.
                           if (!face) {
                               p->pos[0] = 200.0f;
                               foe()->pos[0] = -200.0f;
                           }
                           started(SP_KAZE, 0)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           for (Work* wk = work_top[3]; wk; wk = wk->next) {
                               if (wk->owner.get() != p || wk->obj_id != PLS15_01) continue;
                               // An ended piece can still be on the list, and would otherwise be
                               // counted as outliving the stop.
                               if (chr_obj_ended(wk)) continue;
                               if (wk->param < 3 || wk->param > 7) continue;
                               // Counted before the position test below, so a piece that has
                               // stopped moving is caught too.
                               if (p->tlocal[LOC_KAZE_OVER]) after_stop++;
                               const int k = wk->param - 3;
                               // A piece keeps its place between loops while the player dashes on,
                               // so it is compared only on a frame where its x has changed, which
                               // is when it was placed again.
                               if (wk->pos[0] == last[k]) continue;
                               last[k] = wk->pos[0];
                               placed[k]++;
                               // Behind means against the facing: with the player at 0, the first
                               // piece belongs at -176.66666 when facing +x and at +176.66666 when
                               // facing -x.
                               const f32 x = p->pos[0] + (p->face ? -row[k][0] : row[k][0]);
                               if (std::fabs(wk->pos[0] - x) > 1e-3f ||
                                   std::fabs(wk->pos[1] - (p->pos[1] + row[k][1])) > 1e-3f)
                                   wrong++;
                           }
                       }};
        run_move_case(0x15, c);
        // Three placements mean the first one and at least two loops; without this a trail that
        // never appeared would pass the checks below.
        for (int k = 0; k < 5; k++) EXPECT_GE(placed[k], 3) << "piece " << k;
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(after_stop, 0) << "no piece outlives the stop";
    }
}

// The dive aims 26.666666 short of its target (266.66666 light, 400 heavy) on an arc of 32
// frames: its speed reaches the aim in 32 frames and the light dive is there after them,
// facing either way.
TEST(Pl15Midori, TheAimAfter32Frames)
{
    for (u8 lv : {0, 1}) {
        for (u8 face : {1, 0}) {
            SCOPED_TRACE(testing::Message() << (lv ? "heavy" : "light") << " facing " << int(face));
            f32 start = 0.0f, x_leap = 0.0f, spd = 0.0f;
            int leap = -1;
            MoveCase c{.what = "aim",
                       .frames = 60,
                       .setup =
                           [&](PlayerWork* p) {
                               if (!face) {
                                   p->pos[0] = 200.0f;
                                   foe()->pos[0] = -200.0f;
                               }
                               started(SP_MIDORI, lv)(p);
                           },
                       .each =
                           [&](PlayerWork* p, const MoveRecorder& r) {
                               if (r.recs().size() == 1) start = p->pos[0];
                               // The first frame of this sub-phase is the leap: place and speed
                               // are taken together there, before the arc moves the fighter.
                               if (leap < 0 && p->routine_no[3] == 1) {
                                   leap = static_cast<int>(r.recs().size()) - 1;
                                   x_leap = p->pos[0];
                                   spd = p->spd[0];
                               }
                           }};
            const MoveRecorder r = run_move_case(0x15, c);
            ASSERT_GE(leap, 0);
            const f32 dir = face ? 1.0f : -1.0f;
            // A light dive aims 240 ahead of its start and a heavy one 373.33333. The leap covers
            // 160 at once, so the light dive has 80 left for 32 frames, a speed of 2.5, and the
            // heavy one 213.33333, about 6.67.
            const f32 aim = start + dir * ((lv ? 400.0f : 266.66666f) - 26.666666f);
            EXPECT_NEAR(x_leap, start + dir * 160.0f, 1e-3f) << "the leap's jump forward";
            EXPECT_NEAR(x_leap + 32.0f * spd, aim, 1e-3f);
            if (!lv) {
                // Reads the record 32 frames after the leap, so the leap has to come by frame 27
                // of the 60. Only the light dive's place is checked; for the heavy one the speed
                // alone is.
                EXPECT_NEAR(r.recs()[leap + 32].pos[0], aim, 1e-3f);
            }
            // Confirms that the swapped positions really gave the facing this pass is meant to
            // test.
            EXPECT_EQ(r.recs()[0].face, face);
        }
    }
}

// The follow-up: two presses of the dive's own punch on its way up start it; one press, or
// presses of the other punch, do not.
TEST(Pl15Midori, TheFollowUpAfterTwoCountedPresses)
{
    struct Row {
        const char* what;
        u8 lv;
        std::vector<u16> presses;
        bool follow;
    };
    const Row rows[] = {
        {"two light presses of a light dive", 0, {LP, 0, LP}, true},
        {"one light press", 0, {LP}, false},
        {"two heavy presses of a light dive", 0, {HP, 0, HP}, false},
        {"two heavy presses of a heavy dive", 1, {HP, 0, HP}, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        // Eight empty frames put the presses on the dive's way up: the first on frame 8, the
        // second on frame 10. The empty word between them lets the second count as a new press.
        std::vector<u16> pad(8, 0);
        pad.insert(pad.end(), w.presses.begin(), w.presses.end());
        bool follow = false;
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 40,
                   .setup = started(SP_MIDORI, w.lv),
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       // Latches on the follow-up's animation at the dive's own strength, so it is
                       // seen even if it has ended before the run does.
                       follow = follow || (p->anim_set == PL15_SET_SPEC &&
                                           p->anim_no == PL15_SP_MIDORI_FOLLOW + w.lv);
                   }};
        run_move_case(0x15, c);
        EXPECT_EQ(follow, w.follow);
    }
}

// The growth: 61 frames without a press, each frame's press adding one up to 40 (101); the
// fighter reaches one size more in 34 frames and is back at its own size at the end, and
// when a hit cuts the hyper short.
TEST(Pl15Taiyou, ItsLengthAndItsSize)
{
    struct Row {
        const char* what;
        bool mash;
        int frames;
    };
    const Row rows[] = {{"unmashed", false, 61}, {"a press every frame", true, 101}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad;
        // The two buttons alternate, light punch on even frames and light kick on odd, because one
        // button held down would be a new press only once.
        for (int k = 0; k < 300; k++) pad.push_back(w.mash ? ((k & 1) ? LK : LP) : 0);
        int grow = 0;
        f32 most = 0.0f;
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 300,
                   .setup = started(SP_TAIYOU),
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       // Counts only the growing phase of the hyper, so its start and its end are
                       // not part of the 61 or 101 frames.
                       if (p->act == ACT_HYPER && p->routine_no[2] == 1) grow++;
                       most = std::max(most, p->scale[0] - p->base_scale[0]);
                   }};
        const MoveRecorder r = run_move_case(0x15, c);
        // The mashed row goes on pressing for all 300 frames, yet only 40 presses may count: 61 +
        // 40 = 101.
        EXPECT_EQ(grow, w.frames);
        EXPECT_FLOAT_EQ(most, 1.0f);
        EXPECT_NE(r.last().act, ACT_HYPER);
        // Exact equality on purpose: the size must be put back, not merely come close after many
        // small steps.
        EXPECT_EQ(pl_work[0].scale[0], pl_work[0].base_scale[0]);
    }
    f32 after = 0.0f, before = 0.0f;
    int hit_at = -1;
    MoveCase c{.what = "cut short",
               .frames = 120,
               .setup = started(SP_TAIYOU),
               .each = [&](PlayerWork* p, const MoveRecorder& r) {
                   const int f = static_cast<int>(r.recs().size());
                   // Waits until more than half of the one size is gained, so that going back to
                   // the fighter's own size is a clear change.
                   if (hit_at < 0 && p->act == ACT_HYPER && p->routine_no[2] == 1 &&
                       p->scale[0] > p->base_scale[0] + 0.5f) {
                       before = p->scale[0];
                       hit_at = f;
                       act_st_set(p, ACT_DAMAGE); /* as a hit takes it out of the move */
                       p->routine_no[1] = 3;
                       p->routine_no[2] = 0;
                   } else if (hit_at >= 0 && f == hit_at + 1) {
                       after = p->scale[0] - p->base_scale[0];
                   }
               }};
    run_move_case(0x15, c);
    // Needed before the last check: after starts at 0, so with no hit made it would pass without
    // testing anything.
    ASSERT_GE(hit_at, 0);
    EXPECT_GT(before, pl_work[0].base_scale[0] + 0.5f);
    EXPECT_EQ(after, 0.0f) << "back at its own size the frame after";
}
} // namespace
} // namespace home
