// The kit's dashes frame by frame on a fighter of the fight harness, over animations of a test
// character laid in the test: the stops (braking to exactly 0, a timed stop keeping the run's
// animation, an animation-end stop moving and still, a take-off flagged on every frame, a run
// braked out to its animation's end), the
// run's voice and the stop's dust, the hop dash's landings on the floor and on a raised one,
// its timed first part, and every frame byte through the stops.
#include "game/chars/common/chr_move.h"
#include "game/chars/g00/pl08_dat.h"
#include "game/chars/g0a/pl0c_dat.h"
#include "game/chars/g0a/pl0e_dat.h"
#include "game/chars/g14/pl17_dat.h"
#include "game/chars/g14/pl1b_dat.h"
#include "game/chars/g14/pl1c_dat.h"
#include "game/chars/g1d/pl25_dat.h"
#include "game/chars/g1d/pl26_dat.h"
#include "game/chars/g28/pl2d_dat.h"
#include "game/chars/g28/pl30_dat.h"
#include "game/pl_act.h"
#include "game/system.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"
#include "tests/fixtures/move_data.h"
#include "tests/fixtures/move_recorder.h"
#include "tests/game/ef_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace home {
namespace {
constexpr u8 SET = 2;
enum {
    A_RUN = 10,
    A_STOP,
    A_FLAGGED,
    A_LAND_END,
    A_LAND_SLIDE,
    A_SIGS,
    A_SIG_TWICE,
    A_HELD,
    A_HELD_ALL
};

void kit_data(u8 chr, PlDatOpts& d)
{
    if (chr != 0x00) return;
    MoveData m;
    m.anim(SET, A_RUN, {{.time = 2}, {.time = 2}, {.time = 2}});
    m.anim(SET, A_STOP, {{.time = 3}, {.time = 3}});
    m.anim(SET, A_FLAGGED,
           {{.time = 2, .flag = 1}, {.time = 2, .flag = 1}, {.time = 2, .flag = 1}});
    m.anim(SET, A_LAND_END, {{.time = 2}, {.time = 2, .flag = 1}, {.time = 2}});
    m.anim(SET, A_LAND_SLIDE, {{.time = 2, .flag = 1}, {.time = 2}, {.time = 2, .flag = 1}});
    m.anim(SET, A_SIGS,
           {{.time = 2},
            {.time = 1, .flag = 1},
            {.time = 2},
            {.time = 2, .flag = 1},
            {.time = 2},
            {.time = 2}});
    m.anim(SET, A_SIG_TWICE,
           {{.time = 2}, {.time = 1, .flag = 1}, {.time = 2, .flag = 1}, {.time = 2}});
    m.anim(SET, A_HELD,
           {{.time = 1, .flag = 1},
            {.time = 2, .flag = 1},
            {.time = 1, .flag = 1},
            {.time = 2},
            {.time = 2}});
    m.anim(SET, A_HELD_ALL,
           {{.time = 1, .flag = 1}, {.time = 1, .flag = 1}, {.time = 1, .flag = 1}});
    move_data_apply(m, &d);
}

struct Frame {
    u8 r2, anim, flag, posture;
    f32 x, y, vx;
};

struct KitDash : ::testing::Test {
    PlayerWork* p = &pl_work[0];
    void SetUp() override
    {
        FightOpts o;
        o.data = kit_data;
        ASSERT_TRUE(fh_start(o));
    }
    // A fresh dash of the fighter, facing +x, on a floor at floor, its take-off animation no.
    void fresh(u8 no, f32 floor = 0.0f)
    {
        act_st_set(p, ACT_DASH);
        p->routine_no[2] = 0;
        p->face = p->facing = 1;
        p->floor_y = floor;
        p->pos[0] = 0.0f;
        p->pos[1] = floor;
        p->posture = 0;
        chr_speeds_clr(p);
        pl_char_set(p, SET, no);
    }
    // One call a frame until the dash stood the fighter up (at most max): the frames after
    // each call, the last the one that stood.
    template <class F> std::vector<Frame> run(F step, int max = 200, s32 flag = -1)
    {
        std::vector<Frame> v;
        for (int k = 0; k < max; k++) {
            if (flag >= 0) p->frame.flag = p->frame.jump = static_cast<u8>(flag);
            step();
            v.push_back({p->routine_no[2], p->anim_no, p->frame.flag, p->posture, p->pos[0],
                         p->pos[1], p->spd[0]});
            if (p->act != ACT_DASH) break;
        }
        return v;
    }
};
} // namespace

// A stop whose speed brakes to exactly 0 in f32 ends on that frame, never sliding back: one
// frame of the run, then the stop's frames to 0.
TEST_F(KitDash, ABrakedStopEndsOnTheFrameItsSpeedIsZero)
{
    struct Row {
        f32 spd, acc;
        size_t frames;
    };
    const Row rows[] = {{20.0f, -0.625f, 32}, {25.0f, -0.78125f, 32}, {10.0f, -0.15625f, 64}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.spd);
        fresh(A_RUN);
        const ChrDash d = {0.0f, 0.0f, 1, r.spd, r.acc, SET, A_STOP, 0};
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); });
        ASSERT_EQ(f.size(), 1 + r.frames) << "ended on the frame of 0";
        EXPECT_EQ(f.back().vx, 0.0f);
        for (size_t k = 1; k < f.size(); k++) EXPECT_GE(f[k].x, f[k - 1].x) << "frame " << k;
    }
}

// The other stops: after stop_time frames, moving, with the run's animation (24 frames of the
// run, then 9); at the stop animation's end, moving, standing still or held once braked; and a
// take-off whose every frame keeps the flag set runs at its animation's end.
TEST_F(KitDash, TimedAnimationEndAndFlaggedStarts)
{
    fresh(A_RUN);
    const ChrDash timed = {10.0f, -0.078125f, 24, 4.1666665f,     -0.28645831f,
                           SET,   A_STOP,     0,  DASH_STOP_SAME, 9};
    std::vector<Frame> f = run([&] { chr_dash(p, &timed); });
    ASSERT_EQ(f.size(), 24u + 9u);
    for (size_t k = 0; k < f.size(); k++) {
        if (k + 1 < f.size()) EXPECT_EQ(f[k].anim, A_RUN) << "no new animation, frame " << k;
        if (k) EXPECT_GT(f[k].x, f[k - 1].x) << "moving, frame " << k;
    }

    for (bool still : {false, true}) {
        SCOPED_TRACE(still ? "still" : "moving");
        fresh(A_RUN);
        const ChrDash end = {
            10.0f,  0.0f,  1,
            5.0f,   -0.1f, SET,
            A_STOP, 0,     static_cast<u8>(DASH_END | (still ? DASH_STOP_STILL : 0))};
        f = run([&] { chr_dash(p, &end); });
        ASSERT_EQ(f.size(), 1u + 6u) << "the run's frame, the stop's six";
        for (size_t k = 2; k < f.size(); k++)
            EXPECT_EQ(f[k].x > f[k - 1].x, !still) << "frame " << k;
    }

    // Held once braking turned it: the stop brakes to a standstill and stays there to its
    // animation's end, never sliding back.
    fresh(A_RUN);
    const ChrDash hold = {10.0f, 0.0f, 1, 2.5f, -1.0f, SET, A_STOP, 0, DASH_END | DASH_END_BRAKE};
    f = run([&] { chr_dash(p, &hold); });
    ASSERT_GE(f.size(), 1u + 6u) << "the run's frame, the stop's animation";
    EXPECT_EQ(f[1].vx, 1.5f) << "moving";
    for (size_t k = 2; k < f.size(); k++) EXPECT_GE(f[k].x, f[k - 1].x) << "frame " << k;
    EXPECT_EQ(f.back().vx, 0.0f);

    fresh(A_FLAGGED);
    const ChrDash held = {10.0f, 0.0f, 40, 5.0f, -0.1f, SET, A_STOP, 1};
    f = run([&] { chr_dash(p, &held); }, 12);
    size_t run_at = 0;
    while (run_at < f.size() && f[run_at].vx == 0.0f) run_at++;
    EXPECT_EQ(run_at, 5u) << "the run set on the take-off's sixth frame, its end";
}

// A stop to its animation's end (one flagged frame among six): moving only on the clear
// frames, on every frame, or on none; at its end, walking on (the lever held forward) with the
// stop's braking left, or cleared.
TEST_F(KitDash, TheAnimationEndStopMovesByItsRuleAndClearsItsSpeeds)
{
    struct Row {
        u16 rule;
        size_t moved_min, moved_max; /* of the stop's frames 2-5 */
        bool cleared;
    };
    const Row rows[] = {
        {DASH_END, 1, 3, false},
        {DASH_END | DASH_END_ALL, 4, 4, false},
        {DASH_END | DASH_END_HOLD, 0, 0, false},
        {DASH_END | DASH_END_CLR, 1, 3, true},
        {DASH_END | DASH_END_STEP | DASH_END_ALL | DASH_END_CLR, 4, 4, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rule);
        fresh(A_RUN);
        p->sw_mnow = 0x0800;
        const ChrDash d = {10.0f, 0.0f, 1, 5.0f, -0.1f, SET, A_LAND_END, 0, r.rule};
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); });
        ASSERT_EQ(f.size(), 1u + 6u) << "the run's frame, the stop's six";
        size_t moved = 0;
        for (size_t k = 2; k + 1 < f.size(); k++) moved += f[k].x > f[k - 1].x;
        EXPECT_GE(moved, r.moved_min);
        EXPECT_LE(moved, r.moved_max);
        EXPECT_EQ(p->act, ACT_WALK);
        EXPECT_FLOAT_EQ(p->acc[0], r.cleared ? 0.0f : -0.1f);
    }
}

// The run's voice, requested once as the run is set; the animation-end stop's slide dust, on
// each frame it moves (the clock held on a multiple of three) and on no other.
TEST_F(KitDash, TheRunSpeaksOnceAndTheStopLaysDustWhereItMoves)
{
    struct Row {
        u16 voice, rule;
        bool dust;
    };
    const Row rows[] = {
        {0, DASH_END, false},
        {6, DASH_END | DASH_END_DUST, true},
        {6, DASH_END | DASH_END_FLAG | DASH_END_DUST, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rule);
        fresh(A_RUN);
        Sys->frame_cnt = 30;
        move_sound_log().clear();
        const int dusts = ef_slide_dusts();
        const ChrDash d = {10.0f, 0.0f, 1, 5.0f, -0.1f, SET, A_LAND_END, 0, r.rule, 0, r.voice};
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); });
        EXPECT_EQ(move_sound_log().size(), r.voice ? 1u : 0u);
        int moved = 0;
        for (size_t k = 1; k < f.size(); k++) moved += f[k].x != f[k - 1].x;
        ASSERT_GT(moved, 0);
        EXPECT_EQ(ef_slide_dusts() - dusts, r.dust ? moved : 0);
    }
}

// A run played out to its animation's end (DASH_RUN_OUT): braked with DASH_RUN_BRAKE, it
// stops where its speed turns and stands at the end with no x speed and no stop of its own;
// without, the speed turns it back and the stop's animation follows.
TEST_F(KitDash, ARunBrakedOutStopsAtZeroAndStandsAtItsEnd)
{
    for (u16 rule : {u16{DASH_RUN_OUT | DASH_RUN_BRAKE}, u16{DASH_RUN_OUT}}) {
        SCOPED_TRACE(rule);
        const bool brake = (rule & DASH_RUN_BRAKE) != 0;
        fresh(A_RUN);
        const ChrDash d = {2.0f, -1.0f, 1, 0.0f, 0.0f, SET, A_STOP, 0, rule};
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); });
        bool back = false, stopped = false;
        for (size_t k = 1; k < f.size(); k++) {
            back |= f[k].x < f[k - 1].x;
            stopped |= f[k].anim == A_STOP;
        }
        EXPECT_EQ(back, !brake) << "turned back";
        EXPECT_EQ(stopped, !brake) << "the stop's animation";
        if (!brake) continue;
        EXPECT_EQ(f.size(), 5u) << "the run's six animation frames, two stepped on the first";
        EXPECT_EQ(p->act, ACT_STAND);
        EXPECT_EQ(p->spd[0], 0.0f);
        EXPECT_EQ(p->acc[0], 0.0f);
    }
}

// The take-off's wait: by default the animation steps and the frame it shows decides; with
// DASH_WAIT_FIRST a frame already clear starts the run unstepped, a flagged one waits as
// before. The run counts on the timer, or with DASH_TIMER2 on the second one, the same frames.
TEST_F(KitDash, TheTakeOffLooksFirstOrStepsAndTheRunCountsOnEitherTimer)
{
    struct Row {
        u16 rule;
        u8 takeoff;
        u8 time_left; /* the take-off frame's time after the first call */
        bool ran;     /* the run set on the first call */
    };
    const Row rows[] = {
        {0, A_RUN, 1, true},
        {DASH_WAIT_FIRST, A_RUN, 2, true},
        {0, A_FLAGGED, 1, false},
        {DASH_WAIT_FIRST, A_FLAGGED, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.rule << " take-off " << int(r.takeoff));
        fresh(r.takeoff);
        const ChrDash d = {10.0f, 0.0f, 5, 0.0f, 0.0f, SET, A_STOP, 1, r.rule};
        chr_dash(p, &d);
        EXPECT_EQ(p->frame.time, r.time_left);
        EXPECT_EQ(p->spd[0] != 0.0f, r.ran);
    }
    for (u16 rule : {u16{0}, u16{DASH_TIMER2}}) {
        SCOPED_TRACE(rule);
        fresh(A_RUN);
        p->timer = p->timer2 = 77;
        const ChrDash d = {10.0f, 0.0f, 5, 0.0f, 0.0f, SET, A_STOP, 0, rule};
        int run_frames = 0;
        for (int k = 0; k < 20 && p->anim_no != A_STOP; k++) {
            chr_dash(p, &d);
            run_frames++;
        }
        EXPECT_EQ(run_frames, 5) << "the run's frames";
        EXPECT_EQ(rule ? p->timer : p->timer2, 77) << "the other timer untouched";
    }
}

// The dash's first frame: with no take-off wait it steps the animation and runs (two steps),
// or with DASH_RUN_NOW only runs (one); after a wait the run starts the next frame, or with
// DASH_RUN_NOW in the frame the wait ends, after the wait's step.
TEST_F(KitDash, TheRunStartsInTheFrameItIsSetByItsRule)
{
    struct Row {
        u8 wait;
        u32 rule;
        s32 steps; /* the animation's steps in the first frame */
        bool moved;
    };
    const Row rows[] = {
        {0, 0, 2, true},
        {0, DASH_RUN_NOW, 1, true},
        {1, 0, 1, false},
        {1, DASH_RUN_NOW, 2, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "wait " << int(r.wait) << " rule " << r.rule);
        fresh(A_RUN);
        const ChrDash d = {10.0f, 0.0f, 5, 0.0f, 0.0f, SET, A_STOP, r.wait, r.rule};
        chr_dash(p, &d);
        EXPECT_EQ(anim_frame_no(p) * 2 + 2 - p->frame.time, r.steps);
        EXPECT_EQ(p->pos[0] > 0.0f, r.moved);
        EXPECT_EQ(p->routine_no[2], 2);
    }
}

// The run's last frame (five of them): into the stop's animation, or with DASH_RUN_STAND
// standing at once with every speed cleared, the stop never shown. The last frame moves, or
// with DASH_RUN_COUNT (the timer counted first) only stands: four frames of motion.
TEST_F(KitDash, TheRunEndsInItsStopOrStands)
{
    struct Row {
        u32 rule;
        bool stand, last_moves;
    };
    const Row rows[] = {
        {0, false, true},
        {DASH_RUN_STAND, true, true},
        {DASH_RUN_STAND | DASH_RUN_COUNT, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rule);
        fresh(A_RUN);
        p->sw_mnow = 0x0800; // a stand walks on: the speeds it keeps show
        const ChrDash d = {10.0f, -0.5f, 5, 5.0f, -0.1f, SET, A_STOP, 0, r.rule};
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); }, 5);
        ASSERT_EQ(f.size(), 5u);
        EXPECT_EQ(p->act != ACT_DASH, r.stand);
        EXPECT_EQ(f.back().anim == A_STOP, !r.stand);
        EXPECT_FLOAT_EQ(p->spd[0], r.stand ? 0.0f : 5.0f);
        EXPECT_FLOAT_EQ(p->acc[0], r.stand ? 0.0f : -0.1f);
        EXPECT_EQ(f.back().x > f[3].x, r.last_moves) << "the last frame moves";
        EXPECT_GT(f[3].x, f[2].x) << "the one before it moves";
    }
}

// Braking through zero: in the run (2 braked by 1 for five frames) and in the animation-end
// stop (10 braked by 4), x turns back, or with DASH_BRAKE holds at 0 from the frame braking
// turned it. The run's start lays the dash's dust only with DASH_RUN_DUST.
TEST_F(KitDash, TheBrakeHoldsAtZeroAndTheRunLaysItsDust)
{
    struct Row {
        const char* what;
        f32 spd, acc, stop_acc;
        u32 rule;
        bool back, dust;
    };
    const u32 end = DASH_STOP_ACC | DASH_END | DASH_END_ALL;
    const Row rows[] = {
        {"run", 2.0f, -1.0f, 0.0f, 0, true, false},
        {"run braked", 2.0f, -1.0f, 0.0f, DASH_BRAKE, false, false},
        {"stop", 10.0f, 0.0f, -4.0f, end, true, false},
        {"stop braked", 10.0f, 0.0f, -4.0f, end | DASH_BRAKE, false, false},
        {"run with dust", 2.0f, -1.0f, 0.0f, DASH_RUN_DUST, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fresh(A_RUN);
        const ChrDash d = {r.spd,  r.acc,      static_cast<s16>(r.rule & DASH_END ? 1 : 5),
                           0.0f,   r.stop_acc, SET,
                           A_STOP, 0,          r.rule};
        const auto dusts = [&] {
            return ef_count(7,
                            [&](const Work& w) { return w.owner.get() == p && w.timer2 == 120; });
        };
        const int before = dusts();
        chr_dash(p, &d);
        EXPECT_EQ(dusts() - before, r.dust ? 1 : 0);
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); }, 5);
        bool back = false;
        for (size_t k = 1; k < f.size(); k++) back |= f[k].x < f[k - 1].x;
        EXPECT_EQ(back, r.back);
        if (!r.back) EXPECT_EQ(f.back().vx, 0.0f) << "held still";
    }
}

// A dash on its frames' flags, no timer: the take-off's flag (consumed before its step) sets
// the run, and the next flag shown, even on the frame straight after, ends it before its
// motion, laying the landing dust where the run stood; an animation with no flag starts and
// ends each at its end, the dust laid after the motion. Off, each rule falls back to the
// run set at once or the run's timer. With DASH_START_STEP the take-off steps before it reads
// the flag, so the run starts a frame sooner.
TEST_F(KitDash, TheFlagsStartAndEndTheRunWithItsLandingDust)
{
    struct Row {
        const char* what;
        u8 no;
        u32 rule;
        size_t run_at, stop_at; /* the frames the run's speed and the stop first show */
        int dust_at;            /* the frame whose x the dust lies at, -1 none */
    };
    const u32 stop = DASH_END | DASH_END_ALL | DASH_STOP_ACC | DASH_STOP_SAME;
    const u32 all = DASH_START_SIG | DASH_RUN_SIG | DASH_RUN_LAND | stop;
    const Row rows[] = {
        {"flags", A_SIGS, all, 2, 5, 4},
        {"flags on two frames", A_SIG_TWICE, all, 2, 3, 2},
        {"no flag", A_RUN, all, 5, 11, 11},
        {"no landing dust", A_SIGS, all & ~DASH_RUN_LAND, 2, 5, -1},
        {"the run set at once", A_SIGS, all & ~DASH_START_SIG, 0, 1, 0},
        {"the run timed", A_SIGS, all & ~DASH_RUN_SIG, 2, 3, -1},
        {"the take-off stepped first", A_SIGS, all | DASH_START_STEP, 1, 5, 4},
    };
    f32 at = 0.0f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fresh(r.no);
        p->pos[0] = at += 1000.0f;
        const auto puffs = [&](const f32* x) {
            return ef_count(
                7, [&](const Work& w) { return w.disp_flags == 0x109 && (!x || w.pos[0] == *x); });
        };
        const int before = puffs(nullptr);
        const ChrDash d = {10.0f, -0.5f, 0, 0.0f, -0.5f, SET, A_STOP, 0, r.rule};
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); }, 40);
        size_t run_at = 0, stop_at = 0;
        while (run_at < f.size() && f[run_at].vx == 0.0f) run_at++;
        while (stop_at < f.size() && f[stop_at].r2 != 5) stop_at++;
        EXPECT_EQ(run_at, r.run_at);
        EXPECT_EQ(stop_at, r.stop_at);
        EXPECT_EQ(puffs(nullptr) - before, r.dust_at < 0 ? 0 : 6);
        if (r.dust_at >= 0) EXPECT_EQ(puffs(&f[r.dust_at].x), 6);
        EXPECT_NE(p->act, ACT_DASH) << "out at the run animation's end";
    }
}

// A run that lasts while the frame shown keeps its flag: the take-off's flag sets it, the
// frames it shows flagged keep it, and the first shown clear starts the stop after that
// frame's motion; a run whose every frame is flagged stops at its animation's end. Off, the
// run's timer of 0 ends it on its first frame.
TEST_F(KitDash, TheRunLastsWhileTheFrameShownIsFlagged)
{
    struct Row {
        const char* what;
        u8 no;
        u32 rule;
        size_t stop_at; /* the first frame in the stop */
    };
    const u32 all =
        DASH_START_SIG | DASH_RUN_HELD | DASH_END | DASH_END_ALL | DASH_STOP_ACC | DASH_STOP_SAME;
    const Row rows[] = {
        {"held", A_HELD, all, 4},
        {"every frame flagged", A_HELD_ALL, all, 2},
        {"the run timed", A_HELD, all & ~DASH_RUN_HELD, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fresh(r.no);
        const ChrDash d = {10.0f, 0.0f, 0, 0.0f, -0.5f, SET, A_STOP, 0, r.rule};
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); }, 60);
        size_t stop_at = 0;
        while (stop_at < f.size() && f[stop_at].r2 != 5) stop_at++;
        EXPECT_EQ(stop_at, r.stop_at);
        ASSERT_LT(stop_at, f.size());
        EXPECT_FLOAT_EQ(f[stop_at].x - (stop_at ? f[stop_at - 1].x : 0.0f), 10.0f)
            << "the stop's first frame moves at the run's speed";
        EXPECT_NE(p->act, ACT_DASH) << "out at the animation's end";
    }
}

// A run that plays its animation to the end from its first frame (three frames of two, the
// stop in the frame of its end), and a stop that moves on every frame until a flag shown after
// its step stops x for good (the landing animation's second frame), standing at its end with
// its speeds cleared. Off, the run's timer of 0 ends it on its first frame, and the plain
// animation-end stop moves again once its flagged frame is past.
TEST_F(KitDash, TheRunPlaysToItsEndAndTheStopMovesUntilItsFlag)
{
    struct Row {
        const char* what;
        u32 rule;
        size_t stop_at;    /* the first frame in the stop */
        size_t stop_moves; /* the stop's frames that move */
    };
    const u32 all =
        DASH_RUN_NOW | DASH_RUN_END | DASH_END | DASH_END_SIG | DASH_STOP_ACC | DASH_END_CLR;
    const Row rows[] = {
        {"both", all, 5, 2},
        {"the run timed", all & ~DASH_RUN_END, 0, 2},
        {"the stop moving while clear", all & ~DASH_END_SIG, 5, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fresh(A_RUN);
        const ChrDash d = {-10.0f, 0.0f, 0, 0.0f, 0.0f, SET, A_LAND_END, 0, r.rule};
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); }, 60);
        size_t stop_at = 0, moves = 0;
        while (stop_at < f.size() && f[stop_at].r2 != 5) stop_at++;
        for (size_t k = stop_at + 1; k < f.size(); k++) moves += f[k].x != f[k - 1].x;
        EXPECT_EQ(stop_at, r.stop_at);
        EXPECT_EQ(moves, r.stop_moves);
        EXPECT_EQ(f[0].x, -10.0f) << "the run's first frame moves";
        EXPECT_NE(p->act, ACT_DASH);
        EXPECT_EQ(p->spd[0], 0.0f);
    }
}

// A run to its animation's end that moves only on the frames shown clear (flagged, clear,
// flagged, two frames each; 10 a frame braking 1): moving before its step it moves on the two
// frames the clear one is shown before the step, its speed braked on those alone; stepping
// first it moves as the step shows the clear frame, braked on every frame but the last. Both
// stop in the frame the animation ends. Off, a timer of 0 ends the run on its first frame.
// y rises 1 a frame: with x moving before the step, on the clear frames alone; stepping first,
// on every frame. A stop that takes its flag before the step moves a frame longer (the frame
// shown flagged moves, as its step follows) and stops every speed, y's too; one whose
// animation gives no flag stops at its end and plays it again. Off, the flag shown after the step
// stops x a frame sooner, and the end stands at once.
TEST_F(KitDash, TheRunOnItsClearFramesAndTheStopFlaggedBeforeItsStep)
{
    struct Run {
        const char* what;
        u8 run_clear;
        f32 x1;      /* x after the run's first frame */
        size_t stop; /* the frame the stop is set */
        f32 x, spd;  /* x and x's speed as the stop is set */
        f32 y;       /* ... and y, rising 1 a frame where it moves */
    };
    const Run runs[] = {
        {"moving before its step", DASH_CLEAR_MOVE, 0.0f, 5, 19.0f, 8.0f, 2.0f},
        {"stepping first", DASH_CLEAR_STEP, 10.0f, 5, 19.0f, 6.0f, 4.0f},
        {"off", 0, 10.0f, 1, 10.0f, 9.0f, 1.0f},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        fresh(A_LAND_SLIDE);
        ChrDash d = {10.0f,  -1.0f, 0,
                     0.0f,   0.0f,  SET,
                     A_STOP, 0,     DASH_INIT_ONCE | DASH_STOP_ACC | DASH_END | DASH_END_HOLD};
        d.run_clear = r.run_clear;
        d.spd_y = 1.0f;
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); });
        size_t stop = 0;
        while (stop < f.size() && f[stop].r2 != 5) stop++;
        ASSERT_LT(stop, f.size());
        EXPECT_EQ(f[1].x, r.x1);
        EXPECT_EQ(stop, r.stop);
        EXPECT_EQ(f[stop].anim, A_STOP);
        EXPECT_FLOAT_EQ(f[stop].x, r.x);
        EXPECT_FLOAT_EQ(f[stop].vx, r.spd);
        EXPECT_FLOAT_EQ(f[stop].y, r.y);
    }
    struct Stop {
        const char* what;
        u8 stop_no;
        u32 rule;
        size_t moves;  /* the stop's frames that move */
        size_t frames; /* all, the run's first and the stand's included */
        f32 rise;      /* y's on the last frame and its speed on the one before (1 a frame from the
                          run on, unless stopped) */
    };
    const Stop stops[] = {
        {"flag before the step", A_SIGS, DASH_END | DASH_END_SIG | DASH_END_SIG_FIRST, 3, 12, 0.0f},
        {"flag after the step", A_SIGS, DASH_END | DASH_END_SIG, 2, 12, 1.0f},
        {"no flag, before the step", A_STOP, DASH_END | DASH_END_SIG | DASH_END_SIG_FIRST, 6, 13,
         0.0f},
        {"no flag, after the step", A_STOP, DASH_END | DASH_END_SIG, 6, 7, 1.0f},
    };
    for (const Stop& r : stops) {
        SCOPED_TRACE(r.what);
        fresh(A_RUN);
        ChrDash d = {10.0f, 0.0f, 1, 5.0f, 0.0f, SET, r.stop_no, 0, r.rule};
        d.spd_y = 1.0f;
        std::vector<f32> vy;
        const std::vector<Frame> f = run([&] {
            chr_dash(p, &d);
            vy.push_back(p->spd[1]);
        });
        ASSERT_GE(f.size(), 2u);
        EXPECT_FLOAT_EQ(f.back().y - f[f.size() - 2].y, r.rise);
        EXPECT_FLOAT_EQ(vy[f.size() - 2], r.rise) << "y's speed before the stand";
        size_t moves = 0;
        for (size_t k = 1; k < f.size(); k++) moves += f[k].x != f[k - 1].x;
        EXPECT_EQ(moves, r.moves);
        EXPECT_EQ(f.size(), r.frames);
        EXPECT_EQ(p->spd[0], 0.0f);
    }
}

// A take-off that steps before it looks starts the hop on the frame its step shows the flag, a
// frame before one that looks first; a timed first part that brakes harder at its end doubles
// x's braking from there (0.25 a frame, then 0.5). Off, x brakes at 0.25 to the landing.
TEST_F(KitDash, TheTakeOffStepsThenLooksAndTheFirstPartBrakesHarder)
{
    struct Row {
        const char* what;
        u8 start;
        u16 rule;
        size_t hop_at; /* the frame the hop's speeds are set */
        f32 brake;     /* x's braking in the flight after the first part */
    };
    const Row rows[] = {
        {"stepped, then looked", HOP_START_STEP, HOP_FIRST_BRAKE, 1, 0.5f},
        {"looked, then stepped", HOP_START_FLAG, HOP_FIRST_BRAKE, 2, 0.5f},
        {"the braking kept", HOP_START_STEP, 0, 1, 0.25f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fresh(A_SIGS);
        const ChrHop h = {15.0f,         -0.25f,  8.0f,
                          -0.5f,         r.start, 4,
                          SET,           A_STOP,  HOP_LAND_STAND,
                          HOP_KEEP_ANIM, 0,       static_cast<u16>(r.rule | HOP_NO_DUST)};
        const std::vector<Frame> f = run([&] { chr_hop(p, &h); });
        size_t hop_at = 0;
        while (hop_at < f.size() && f[hop_at].vx == 0.0f) hop_at++;
        EXPECT_EQ(hop_at, r.hop_at);
        size_t air = hop_at;
        while (air < f.size() && f[air].r2 != 3) air++;
        ASSERT_LT(air + 2, f.size());
        EXPECT_FLOAT_EQ(f[air + 1].vx - f[air + 2].vx, r.brake);
        EXPECT_NE(p->act, ACT_DASH);
    }
}

// A back dash that arcs low (y 2 up, 1 down a frame) lands on its floor within its run and
// lays smoke through its stop while x moves; the stop's flag stops x for good, speed and
// braking. Off, the arc sinks below the floor, or the stop lays none.
TEST_F(KitDash, TheRunArcsToItsFloorAndTheStopSmokesToItsFlag)
{
    struct Row {
        const char* what;
        u32 rule;
        bool floored, smoke;
    };
    const u32 all = DASH_STOP_ACC | DASH_END | DASH_END_SIG | DASH_FLOOR | DASH_END_SMOKE;
    const Row rows[] = {
        {"all", all, true, true},
        {"no floor", all & ~DASH_FLOOR, false, true},
        {"no smoke", all & ~DASH_END_SMOKE, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fresh(A_RUN);
        Sys->frame_cnt = 30;
        const int dusts = ef_slide_dusts();
        const ChrDash d = {.spd = -10.0f,
                           .acc = 0.0f,
                           .time = 8,
                           .stop_spd = 0.0f,
                           .stop_acc = 0.5f,
                           .stop_set = SET,
                           .stop_no = A_LAND_END,
                           .wait_flag = 0,
                           .rule = r.rule,
                           .spd_y = 2.0f,
                           .acc_y = -1.0f};
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); }, 60);
        f32 top = 0.0f, low = 0.0f;
        for (const Frame& k : f) {
            top = std::max(top, k.y);
            low = std::min(low, k.y);
        }
        EXPECT_GT(top, 0.0f) << "it arcs";
        EXPECT_EQ(low == 0.0f, r.floored) << low;
        EXPECT_EQ(ef_slide_dusts() > dusts, r.smoke);
        size_t still = 0;
        while (still < f.size() && !(f[still].r2 == 5 && f[still].vx == 0.0f)) still++;
        ASSERT_LT(still, f.size()) << "its flag stopped x";
        for (size_t k = still + 1; k < f.size(); k++) EXPECT_EQ(f[k].x, f[still].x) << k;
    }
}

// A take-off and a run that step before they look: the flag a step brings into view sets the
// run (jumping x forward by start_x on that frame) and then the stop, each a frame ahead of the
// rules that look first. Off, the take-off sets the run at once, or the run keeps its timer.
TEST_F(KitDash, TheTakeOffAndTheRunStepBeforeTheirFlags)
{
    struct Row {
        const char* what;
        u32 rule;
        f32 start_x;
        size_t run_at, stop_at; /* the frames the run's speed and the stop first show */
    };
    const u32 stop = DASH_END | DASH_END_ALL | DASH_STOP_SAME;
    const u32 step = DASH_START_STEP | DASH_RUN_STEP | stop;
    const Row rows[] = {
        {"stepped", step, 26.666666f, 1, 4},
        {"no jump", step, 0.0f, 1, 4},
        {"looked", DASH_START_SIG | DASH_RUN_SIG | stop, 0.0f, 2, 5},
        {"the run set at once", step & ~DASH_START_STEP, 0.0f, 0, 0},
        {"the run timed", step & ~DASH_RUN_STEP, 0.0f, 1, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fresh(A_SIGS);
        const ChrDash d = {.spd = 10.0f,
                           .acc = 0.0f,
                           .time = 0,
                           .stop_spd = 2.0f,
                           .stop_acc = 0.0f,
                           .stop_set = SET,
                           .stop_no = A_STOP,
                           .wait_flag = 0,
                           .rule = r.rule,
                           .start_x = r.start_x};
        const std::vector<Frame> f = run([&] { chr_dash(p, &d); }, 40);
        size_t run_at = 0, stop_at = 0;
        while (run_at < f.size() && f[run_at].vx == 0.0f) run_at++;
        while (stop_at < f.size() && f[stop_at].r2 != 5) stop_at++;
        EXPECT_EQ(run_at, r.run_at);
        EXPECT_EQ(stop_at, r.stop_at);
        ASSERT_LT(run_at, f.size());
        if (r.rule & (DASH_START_STEP | DASH_START_SIG))
            EXPECT_EQ(f[run_at].x, r.start_x) << "the jump on the run's first frame";
        EXPECT_NE(p->act, ACT_DASH);
    }
}

// A hop lands on its floor, a raised one too, with each landing: braking until it stopped
// (smoke on every frame), the landing animation to its end with x stopped from its first flag,
// a slide moving only on the frames whose flag is set, and a slide braked still that then plays
// the landing animation (its six frames; braking ended on its end) before standing. Then a timed
// first part: 18 frames before the hop's own animation.
TEST_F(KitDash, AHopLandsOnItsFloorInEachForm)
{
    struct Row {
        const char* what;
        u8 land, set, no;
    };
    const Row rows[] = {
        {"braking", HOP_LAND_BRAKE, HOP_KEEP_ANIM, 0},
        {"animation's end", HOP_LAND_END, SET, A_LAND_END},
        {"slide", HOP_LAND_SLIDE, SET, A_LAND_SLIDE},
        {"halted", HOP_LAND_HALT, SET, A_LAND_END},
    };
    for (const Row& r : rows)
        for (f32 floor : {0.0f, 60.0f}) {
            SCOPED_TRACE(std::string(r.what) + (floor ? ", raised floor" : ""));
            fresh(A_RUN, floor);
            const ChrHop h = {15.833333f,     -0.390625f, 4.285714f, -0.5357143f,
                              HOP_START_HELD, 0,          SET,       A_STOP,
                              r.land,         r.set,      r.no};
            const std::vector<Frame> f = run([&] { chr_hop(p, &h); });
            ASSERT_LT(f.size(), 200u) << "it ends";
            size_t land = 0;
            while (land < f.size() && f[land].r2 != 4) land++;
            ASSERT_LT(land, f.size()) << "it landed";
            EXPECT_EQ(f[land].y, floor);
            EXPECT_EQ(f[land].posture, 0);
            for (size_t k = 1; k < land; k++)
                EXPECT_GT(f[k].y, floor) << "airborne until the landing, frame " << k;
            EXPECT_EQ(f.back().vx, 0.0f) << "stopped";
            std::vector<bool> moved;
            for (size_t k = land + 1; k < f.size(); k++) moved.push_back(f[k].x != f[k - 1].x);
            if (r.land == HOP_LAND_BRAKE) {
                for (size_t k = land + 1; k < f.size(); k++) EXPECT_GE(f[k].x, f[k - 1].x);
            } else if (r.land == HOP_LAND_HALT) {
                size_t halt = land;
                while (halt < f.size() && f[halt].r2 != 5) halt++;
                ASSERT_LT(halt, f.size()) << "braked still";
                for (size_t k = land + 1; k <= halt; k++) EXPECT_GT(f[k].x, f[k - 1].x);
                for (size_t k = halt + 1; k < f.size(); k++) EXPECT_EQ(f[k].x, f[halt].x);
                EXPECT_EQ(f.size() - 1 - halt, 6u) << "the landing animation played out";
            } else if (r.land == HOP_LAND_END) {
                ASSERT_EQ(moved.size(), 6u) << "the landing animation's frames";
                EXPECT_TRUE(moved.front());
                EXPECT_FALSE(moved.back());
                for (size_t k = 1; k < moved.size(); k++)
                    EXPECT_FALSE(moved[k] && !moved[k - 1]) << "stopped for good, frame " << k;
            } else {
                for (size_t k = land + 1; k + 1 < f.size(); k++)
                    EXPECT_EQ(f[k].x != f[k - 1].x, f[k].flag != 0) << "frame " << k;
            }
        }

    fresh(A_RUN);
    const ChrHop first = {19.166666f, -0.72916663f, 9.6428566f,   -1.0044643f, HOP_START_NOW, 18,
                          SET,        A_STOP,       HOP_LAND_END, SET,         A_LAND_END};
    const std::vector<Frame> f = run([&] { chr_hop(p, &first); });
    size_t at = 0;
    while (at < f.size() && f[at].anim != A_STOP) at++;
    EXPECT_EQ(at, 17u) << "the second animation on the first part's 18th frame";
}

// A back dash's hop at once (HOP_AIR_NOW): the frame the take-off's flag clears already moves
// it up and back, no frame of it sets the posture, and it lands by its own test: at the floor
// or only below it. The landing sets its x speeds or clears them, and the landing's animation
// stands at its end with those speeds kept (HOP_LAND_PLAY) or cleared (HOP_LAND_STAND); one
// whose braking turned x in the air stopped there (HOP_AIR_BRAKE).
TEST_F(KitDash, ABackDashHopsAtOnceAndLandsByItsRule)
{
    struct Row {
        const char* what;
        u8 start, land, rule;
        f32 spd_x;
        f32 land_vx; // the x speed kept through the landing
    };
    const Row rows[] = {
        {"at the floor, a slide set", HOP_START_HELD, HOP_LAND_PLAY,
         HOP_AIR_NOW | HOP_NO_DUST | HOP_LAND_X, -20.0f, -4.1666665f},
        {"below it, speeds cleared", HOP_START_HELD, HOP_LAND_STAND,
         HOP_AIR_NOW | HOP_NO_DUST | HOP_LAND_BELOW | HOP_LAND_CLR, -20.0f, 0.0f},
        {"x stopped by its braking", HOP_START_CLEAR, HOP_LAND_PLAY, HOP_AIR_NOW | HOP_AIR_BRAKE,
         -5.0f, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fresh(A_RUN);
        p->posture = 1; // left as it was
        const ChrHop h = {.spd_x = r.spd_x,
                          .acc_x = 0.625f,
                          .spd_y = 6.428571f,
                          .acc_y = -0.5357143f,
                          .start = r.start,
                          .first_time = 0,
                          .air_set = HOP_KEEP_ANIM,
                          .air_no = 0,
                          .land = r.land,
                          .land_set = SET,
                          .land_no = A_STOP,
                          .rule = r.rule,
                          .land_se = 0,
                          .land_spd_x = -4.1666665f,
                          .land_acc_x = 0.0f,
                          .air_time = 16};
        const std::vector<Frame> f = run([&] { chr_hop(p, &h); });
        ASSERT_LT(f.size(), 200u) << "it ends";
        EXPECT_EQ(f[0].r2, 3) << "the hop on the take-off's frame";
        EXPECT_LT(f[0].x, 0.0f);
        EXPECT_GT(f[0].y, 0.0f);
        for (size_t k = 0; k + 1 < f.size(); k++)
            EXPECT_EQ(f[k].posture, 1) << "the posture untouched, frame " << k;
        size_t land = 0;
        while (land < f.size() && f[land].r2 != 4) land++;
        ASSERT_LT(land, f.size()) << "it landed";
        EXPECT_EQ(f[land].y, 0.0f);
        EXPECT_EQ(f[land].anim, A_STOP);
        ASSERT_GT(f.size(), land + 2) << "the landing's animation";
        for (size_t k = land; k + 1 < f.size(); k++) {
            EXPECT_EQ(f[k].vx, r.land_vx) << "frame " << k;
            EXPECT_EQ(f[k].x, f[land].x) << "the landing never moves, frame " << k;
        }
        if (r.rule & HOP_AIR_BRAKE)
            for (size_t k = 0; k < land; k++) EXPECT_LE(f[k].vx, 0.0f) << "never back, frame " << k;
    }

    // A hop whose y comes back to exactly the floor (1, 1.5, 1.5, 1, 0 in binary fractions):
    // at-the-floor lands on that frame, below-it one frame later.
    size_t landed[2] = {};
    for (int below = 0; below < 2; below++) {
        fresh(A_RUN);
        const ChrHop h = {.spd_x = -2.0f,
                          .acc_x = 0.0f,
                          .spd_y = 1.0f,
                          .acc_y = -0.5f,
                          .start = HOP_START_HELD,
                          .first_time = 0,
                          .air_set = HOP_KEEP_ANIM,
                          .air_no = 0,
                          .land = HOP_LAND_STAND,
                          .land_set = SET,
                          .land_no = A_STOP,
                          .rule = static_cast<u8>(HOP_AIR_NOW | (below ? HOP_LAND_BELOW : 0))};
        const std::vector<Frame> f = run([&] { chr_hop(p, &h); });
        while (landed[below] < f.size() && f[landed[below]].r2 != 4) landed[below]++;
        ASSERT_LT(landed[below], f.size()) << below;
    }
    EXPECT_EQ(landed[1], landed[0] + 1);
}

// A landing whose every frame is flagged: HOP_LAND_END stops x before its first frame moves
// (the flag consumed), HOP_LAND_STEP moves that frame, steps, and then stops on the flag it
// shows, which HOP_LAND_SIG consumes.
TEST_F(KitDash, ALandingStopsOnItsFlagBeforeOrAfterItsStep)
{
    struct Row {
        u8 land;
        u16 rule;
        size_t moved; /* frames the landing moves x */
        u8 flag;      /* the flag left on the landing's first frame after it */
    };
    const Row rows[] = {
        {HOP_LAND_END, 0, 0, 0}, {HOP_LAND_STEP, 0, 1, 1}, {HOP_LAND_STEP, HOP_LAND_SIG, 1, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << int(r.land) << " rule " << r.rule);
        fresh(A_RUN);
        const ChrHop h = {10.0f,         -0.1f, 4.0f,   -1.0f, HOP_START_NOW, 0,
                          HOP_KEEP_ANIM, 0,     r.land, SET,   A_FLAGGED,     r.rule};
        const std::vector<Frame> f = run([&] { chr_hop(p, &h); });
        size_t land = 0;
        while (land < f.size() && f[land].r2 != 4) land++;
        ASSERT_LT(land + 1, f.size()) << "it landed";
        size_t moved = 0;
        for (size_t k = land + 1; k < f.size(); k++) moved += f[k].x != f[k - 1].x;
        EXPECT_EQ(moved, r.moved);
        EXPECT_EQ(f[land + 1].flag, r.flag);
        EXPECT_EQ(f.back().vx, 0.0f);
    }
}

// The take-off on its flag (a clear frame of two, then a flagged one): HOP_START_FLAG reads
// the frame shown before the step, so the hop comes on the third frame; HOP_START_STEP steps
// first and takes the flag of the frame that step shows, on the second. Either consumes it.
TEST_F(KitDash, TheTakeOffReadsItsFlagBeforeOrAfterItsStep)
{
    struct Row {
        u8 start;
        size_t hop_at; /* the frame the hop is set on */
    };
    const Row rows[] = {{HOP_START_FLAG, 2}, {HOP_START_STEP, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.start));
        fresh(A_SIGS);
        const ChrHop h = {10.0f,         -0.1f, 4.0f,         -1.0f, r.start, 0,
                          HOP_KEEP_ANIM, 0,     HOP_LAND_END, SET,   A_STOP};
        const std::vector<Frame> f = run([&] { chr_hop(p, &h); }, 4);
        size_t at = 0;
        while (at < f.size() && f[at].r2 != 3) at++;
        EXPECT_EQ(at, r.hop_at);
        ASSERT_LT(at, f.size());
        EXPECT_EQ(f[at].flag, 0) << "consumed";
    }
}

// A hop set at once: it moves up and forward in its first frame, airborne; with HOP_NEXT that
// frame only sets its speeds, the posture as it was, and the motion starts with the next.
TEST_F(KitDash, AHopMovesInItsFirstFrameOrTheNext)
{
    for (u16 rule : {u16{0}, u16{HOP_NEXT}}) {
        SCOPED_TRACE(rule);
        const bool next = rule != 0;
        fresh(A_RUN);
        const ChrHop h = {10.0f,         -0.1f, 4.0f,         -1.0f, HOP_START_NOW, 0,
                          HOP_KEEP_ANIM, 0,     HOP_LAND_END, SET,   A_STOP,        rule};
        chr_hop(p, &h);
        EXPECT_EQ(p->routine_no[2], 3);
        EXPECT_EQ(p->pos[0] > 0.0f, !next);
        EXPECT_EQ(p->pos[1] > 0.0f, !next);
        EXPECT_EQ(p->posture, next ? 0 : 2);
        EXPECT_FLOAT_EQ(p->spd[0], next ? 10.0f : 9.9f);
        chr_hop(p, &h);
        EXPECT_GT(p->pos[1], 0.0f) << "up on the second frame";
    }
}

// Every value of the frame's action flag and marker, held on every frame, through each stop
// and take-off: each dash ends within 200 frames (256 values x 6 forms, a few frames each).
TEST_F(KitDash, EveryFrameByteThroughTheStopsEnds)
{
    const ChrDash dashes[] = {
        {0.0f, 0.0f, 1, 20.0f, -0.625f, SET, A_STOP, 0},
        {10.0f, 0.0f, 4, 4.0f, -0.2f, SET, A_STOP, 1, DASH_STOP_SAME, 9},
        {10.0f, 0.0f, 4, 5.0f, -0.1f, SET, A_STOP, 1, DASH_END | DASH_STOP_STILL},
        {10.0f, 0.0f, 4, 5.0f, -0.1f, SET, A_STOP, 1, DASH_END_FLAG},
    };
    const ChrHop hops[] = {
        {15.0f, -0.4f, 4.0f, -0.5f, HOP_START_HELD, 0, SET, A_STOP, HOP_LAND_BRAKE, SET, A_STOP},
        {15.0f, -0.4f, 4.0f, -0.5f, HOP_START_FLAG, 6, SET, A_STOP, HOP_LAND_SLIDE, SET, A_STOP,
         HOP_AIR_HOLD},
    };
    for (u32 v = 0; v < 256; v++) {
        for (const ChrDash& d : dashes) {
            fresh(A_FLAGGED);
            EXPECT_LT(run([&] { chr_dash(p, &d); }, 200, v).size(), 200u) << v;
        }
        for (const ChrHop& h : hops) {
            fresh(A_FLAGGED);
            EXPECT_LT(run([&] { chr_hop(p, &h); }, 200, v).size(), 200u) << v;
        }
    }
}

// The characters' dashes on the kit, by their own values: a double tap of the lever, then the
// run's speed and braking on its first frame, its frames (the one that ends it included, from
// the first that moves), the stop's animation and its braking or none (a run that stands at
// its end), and the stand at the end with no x speed. A stop that keeps the run's animation is
// found by its speed.
TEST(ChrDashes, TheRunAndTheStopByTheirValues)
{
    constexpr s32 SAME = -2;
    struct Row {
        const char* what;
        u8 chr;
        u16 lever;
        u8 act;
        f32 spd, acc;  /* the run's, toward the facing side */
        size_t frames; /* the run's */
        s32 stop_no;   /* the stop's animation in set 2, -1 none, SAME the run's */
        f32 stop_acc;
        f32 stop_spd = 0.0f; /* with SAME, toward the facing side */
    };
    const Row rows[] = {
        {"0x0E's dash", 0x0E, C_F, ACT_DASH, 15.833333f, -0.3125f, 24, -1, 0.0f},
        {"0x0E's back dash", 0x0E, C_B, ACT_BACK_DASH, -15.833333f, 0.4017857f, 24, PL0E_NOKI_STOP,
         0.4017857f},
        {"0x17's dash", 0x17, C_F, ACT_DASH, 18.333332f, -0.625f, 12, PL17_DASH_STOP, -0.625f},
        {"0x17's back dash", 0x17, C_B, ACT_BACK_DASH, -9.166666f, 0.0f, 8, PL17_NOKI_STOP,
         0.20833333f},
        {"0x24's dash", 0x24, C_F, ACT_DASH, 16.666666f, 0.0f, 30, -1, 0.0f},
        {"0x2D's dash", 0x2D, C_F, ACT_DASH, 10.0f, 0.0f, 30, PL2D_DASH_END, 0.0f},
        {"0x26's dash", 0x26, C_F, ACT_DASH, 15.833333f, -0.3125f, 29, PL26_DASH_STOP, 0.0f},
        {"0x26's back dash", 0x26, C_B, ACT_BACK_DASH, -15.833333f, 0.3125f, 29, PL26_NOKI_STOP,
         0.3125f},
        {"0x05's back dash", 0x05, C_B, ACT_BACK_DASH, -16.666666f, 0.3125f, 11, 3, 0.3125f},
        {"0x08's dash", 0x08, C_F, ACT_DASH, 16.666666f, 0.0f, 8, PL08_DASH_STOP, 0.0f},
        {"0x08's back dash", 0x08, C_B, ACT_BACK_DASH, -20.0f, 0.0f, 8, PL08_NOKI_STOP, 0.0f},
        {"0x02's dash", 0x02, C_F, ACT_DASH, 15.833333f, -0.20833333f, 14, 2, -0.8333333f},
        {"0x1B's back dash", 0x1B, C_B, ACT_BACK_DASH, -10.0f, 0.0f, 16, PL1B_NOKI_STOP, 0.0f},
        {"0x06's dash", 0x06, C_F, ACT_DASH, 13.333333f, 0.0f, 8, SAME, 0.0f, 1.6666666f},
        {"0x25's dash", 0x25, C_F, ACT_DASH, 15.833333f, -0.3125f, 20, PL25_DASH_END, 0.0f},
        {"0x25's back dash", 0x25, C_B, ACT_BACK_DASH, -15.833333f, 0.3125f, 20, PL25_NOKI_END,
         0.0f},
    };
    for (const Row& row : rows) {
        MoveCase c{.what = row.what, .pad = {row.lever, 0, row.lever, 0}, .frames = 120};
        c.check = [&](const MoveRecorder& r) {
            const int k = r.first_act(row.act);
            ASSERT_GE(k, 0) << "dashing";
            const std::vector<MoveRec>& v = r.recs();
            size_t run = k;
            while (run < v.size() && v[run].pos[0] == v[run - 1].pos[0]) run++;
            ASSERT_LT(run, v.size()) << "it runs";
            const u8 face = v[run].face;
            const f32 sign = face ? 1.0f : -1.0f;
            EXPECT_NEAR(v[run].pos[0] - v[run - 1].pos[0], sign * row.spd, 1e-3f) << "first frame";
            EXPECT_FLOAT_EQ(v[run].acc[0], sign * row.acc);
            const auto in_run = [&](const MoveRec& m) {
                return row.stop_no == SAME ? m.spd[0] != sign * row.stop_spd
                                           : m.anim_no != row.stop_no;
            };
            size_t end = run;
            while (end < v.size() && v[end].act == row.act && in_run(v[end])) end++;
            EXPECT_EQ(end - run + 1, row.frames) << "the run's frames";
            ASSERT_LT(end, v.size());
            if (row.stop_no != -1) {
                EXPECT_EQ(v[end].act, row.act);
                EXPECT_EQ(v[end].anim_set, 2);
                if (row.stop_no == SAME) EXPECT_EQ(v[end].anim_no, v[end - 1].anim_no);
                EXPECT_FLOAT_EQ(v[end].acc[0], sign * row.stop_acc);
            } else {
                EXPECT_NE(v[end].act, row.act) << "standing at the run's end";
            }
            EXPECT_NE(v.back().act, row.act) << "it ends";
            EXPECT_EQ(v.back().spd[0], 0.0f);
        };
        run_move_cases(row.chr, {c});
    }
}

// 0x0C's hops: the first frame only sets the speeds (x 15.833333 by the shown facing, braking
// 0.3125; y 6.4285712, gravity 0.5357143), the hop moves from the next, lands on the floor
// standing with no dust in animation 2/2 (the back dash 2/3, all its speeds 0), and stands at
// the landing's end.
TEST(ChrDashes, TheHopsOf0x0C)
{
    struct Row {
        const char* what;
        u16 lever;
        u8 act;
        f32 spd_x;
        u8 land_no;
        bool land_stop;
    };
    const Row rows[] = {
        {"dash", C_F, ACT_DASH, 15.833333f, 2, false},
        {"back dash", C_B, ACT_BACK_DASH, -15.833333f, 3, true},
    };
    for (const Row& row : rows) {
        MoveCase c{.what = row.what, .pad = {row.lever, 0, row.lever, 0}, .frames = 120};
        c.check = [&](const MoveRecorder& r) {
            const int k = r.first_act(row.act);
            ASSERT_GE(k, 1) << "dashing";
            const std::vector<MoveRec>& v = r.recs();
            const MoveRec& first = v[k];
            const f32 sign = first.face ? 1.0f : -1.0f;
            EXPECT_EQ(first.pos[0], v[k - 1].pos[0]) << "no motion on the first frame";
            EXPECT_EQ(first.pos[1], v[k - 1].pos[1]);
            EXPECT_FLOAT_EQ(first.spd[0], sign * row.spd_x);
            EXPECT_FLOAT_EQ(first.acc[0], -sign * row.spd_x / 15.833333f * 0.3125f);
            EXPECT_FLOAT_EQ(first.spd[1], 6.4285712f);
            EXPECT_FLOAT_EQ(first.acc[1], -0.5357143f);
            ASSERT_LT(static_cast<size_t>(k + 1), v.size());
            EXPECT_GT(v[k + 1].pos[1], first.pos[1]) << "up from the second";
            size_t land = k;
            while (land < v.size() && v[land].act == row.act && v[land].anim_no != row.land_no)
                land++;
            ASSERT_LT(land, v.size());
            EXPECT_EQ(v[land].act, row.act) << "landed";
            EXPECT_EQ(v[land].anim_set, PL0C_SET_DASH);
            EXPECT_FLOAT_EQ(v[land].pos[1], v[0].pos[1]) << "on the floor";
            EXPECT_EQ(v[land].posture, 0);
            EXPECT_EQ(v[land].spd[1], 0.0f);
            if (row.land_stop) EXPECT_EQ(v[land].spd[0], 0.0f);
            EXPECT_NE(v.back().act, row.act) << "it ends";
        };
        run_move_cases(0x0C, {c});
    }
}
// The hop dashes of 0x1C and 0x30 by their values: from the take-off (its frames held on their
// flag), the hop's first frame moves by its speeds (x toward the facing side) with its braking
// and gravity, the posture left standing in the air; it lands on the floor standing in its
// landing animation of set 2, y stopped and x kept (0x1C, stopped by the landing's flag) or
// every speed stopped (0x30), and stands at the landing's end.
TEST(ChrDashes, TheHopDashesByTheirValues)
{
    struct Row {
        const char* what;
        u8 chr;
        u16 lever;
        u8 act;
        f32 spd_x, acc_x, spd_y, acc_y; /* x toward the facing side */
        u8 land_no;
        bool land_stop; /* every speed 0 at the landing */
    };
    const Row rows[] = {
        {"0x1C's dash", 0x1C, C_F, ACT_DASH, 13.333333f, -0.26041666f, 6.428571f, -0.5357143f,
         PL1C_DASH_LAND, false},
        {"0x1C's back dash", 0x1C, C_B, ACT_BACK_DASH, -12.5f, 0.234375f, 5.357142f, -0.5357143f,
         PL1C_NOKI_LAND, false},
        {"0x30's back dash", 0x30, C_B, ACT_BACK_DASH, -10.0f, 0.0f, 8.571428f, -0.8035714f,
         PL30_NOKI_LAND, true},
    };
    for (const Row& row : rows) {
        MoveCase c{.what = row.what, .pad = {row.lever, 0, row.lever, 0}, .frames = 150};
        c.check = [&](const MoveRecorder& r) {
            const int k = r.first_act(row.act);
            ASSERT_GE(k, 1) << "dashing";
            const std::vector<MoveRec>& v = r.recs();
            size_t up = k;
            while (up < v.size() && v[up].pos[1] == v[up - 1].pos[1]) up++;
            ASSERT_LT(up, v.size()) << "it hops";
            const f32 sign = v[up].face ? 1.0f : -1.0f;
            EXPECT_NEAR(v[up].pos[0] - v[up - 1].pos[0], sign * row.spd_x, 1e-3f);
            EXPECT_NEAR(v[up].pos[1] - v[up - 1].pos[1], row.spd_y, 1e-3f);
            EXPECT_FLOAT_EQ(v[up].acc[0], sign * row.acc_x);
            EXPECT_FLOAT_EQ(v[up].acc[1], row.acc_y);
            size_t land = up;
            while (land < v.size() && v[land].act == row.act && v[land].anim_no != row.land_no) {
                EXPECT_EQ(v[land].posture, 0) << "frame " << land;
                land++;
            }
            ASSERT_LT(land, v.size());
            EXPECT_EQ(v[land].act, row.act) << "landed";
            EXPECT_EQ(v[land].anim_set, 2);
            EXPECT_FLOAT_EQ(v[land].pos[1], v[0].pos[1]) << "on the floor";
            EXPECT_EQ(v[land].posture, 0);
            EXPECT_EQ(v[land].spd[1], 0.0f);
            EXPECT_EQ(v[land].acc[1], 0.0f);
            EXPECT_EQ(v[land].spd[0] == 0.0f, row.land_stop);
            EXPECT_NE(v.back().act, row.act) << "it ends";
        };
        run_move_cases(row.chr, {c});
    }
}
} // namespace home
