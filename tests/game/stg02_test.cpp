// Stage design 02's objects moved frame by frame on list 5 of a fight's pool: the machine's
// steppers (first frame, step lengths, the 14834-frame cycle, the still programs), the load
// let go into the world and gripped again, the rising arm in step, the signs' cycles, the
// swings, the lift's stops, the glows, and the animals' modes and flocks. The expected
// figures come from the stage's tables worked by hand.
#include "game/disp.h"
#include "game/obj_sub.h"
#include "game/obj_uv.h"
#include "game/scr.h"
#include "game/stage.h"
#include "game/stg02.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/stage_harness.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {

// Degrees as a 16-bit angle, rounded half up, wrapped.
s32 ang(f32 deg)
{
    return (s32)(deg * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}

struct Stg02 : ::testing::Test {
    void SetUp() override
    {
        FightOpts opts;
        opts.draw = false;
        ASSERT_TRUE(fh_start(opts));
        work_list_kill(5);
        rnd_init();
        vs_sys_work.state = 4;
        vs_sys_work.land_flag = vs_sys_work.wall_flag = 0;
        scr_work.limit_left = -1000.0f;
        scr_work.limit_right = 1000.0f;
        players_away();
    }
    static void players_away()
    {
        for (int s = 0; s < 2; s++)
            if (PlayerWork* p = vs_sys_work.team[s * 3]) p->pos[0] = 90000.0f;
    }
    static std::vector<Work*> list5()
    {
        std::vector<Work*> v;
        for (Work* wk = work_top[5]; wk; wk = wk->next) v.push_back(wk);
        return v;
    }
    // One fight frame of the stage's objects, with their matrices built as the display does.
    static void frame(int n = 1)
    {
        for (int i = 0; i < n; i++) {
            work_list_move(5);
            obj_calc_list(5);
        }
    }
};

// The machine's objects in the order the creator makes them.
enum { BASE, PART2, BOOM, DRUM, RISE, TURN, TIP, SWAY, BOB, ROPE, LOAD, MACHINE_N };

TEST_F(Stg02, MachineFirstFrameIsOneFrameIntoStepZero)
{
    set02_00_set();
    std::vector<Work*> m = list5();
    ASSERT_EQ(m.size(), (size_t)MACHINE_N);
    frame();
    // base: key 0 = 20 degrees, key 1 = -60, 600 frames; boom and rope hold -19 and 19.
    EXPECT_EQ(m[BASE]->rot[1], (ang(20.0f) + ang(1.0f * (-80.0f / 600.0f))) & 0xFFFF);
    EXPECT_EQ(m[BOOM]->rot[0], ang(-19.0f));
    EXPECT_EQ(m[ROPE]->rot[0], ang(19.0f));
    for (int i : {BASE, PART2, BOOM, DRUM, SWAY, BOB, ROPE}) {
        EXPECT_EQ(m[i]->routine_no[1], 2) << i; // in Move
        EXPECT_EQ(m[i]->timer, 1) << i;
    }
    EXPECT_EQ(m[DRUM]->lw[2], 1); // gripping from the start
    EXPECT_EQ(m[RISE]->pos[1], -2000.0f + (606.555f - -2000.0f) / 600.0f);
}

TEST_F(Stg02, MachineStepsLastTheirLengthPlusOneAndCycleIn14834Frames)
{
    set02_00_set();
    Work* base = list5()[BASE];
    struct Case {
        int frame, prog, step;
    };
    // Programs 0/1: 6 x 601 frames, 2/3: 6 x 301, 4: 4 x 401, 5: 6 x 401.
    const Case cases[] = {
        {1, 0, 0},     {600, 0, 0},   {601, 0, 1},         {3606, 0, 6},
        {3607, 1, 0},  {7213, 2, 0},  {10825, 4, 0},       {12429, 5, 0},
        {14834, 5, 6}, {14835, 0, 0}, {14835 + 599, 0, 0}, {14835 + 600, 0, 1},
    };
    int at = 0;
    s32 first = 0;
    for (const Case& c : cases) {
        frame(c.frame - at);
        at = c.frame;
        if (c.frame == 1) first = base->rot[1];
        EXPECT_EQ(base->routine_no[0], c.prog) << c.frame;
        EXPECT_EQ(base->routine_no[2], c.step) << c.frame;
        if (c.frame == 14835) {
            EXPECT_EQ(base->rot[1], first);
        }
    }
}

TEST_F(Stg02, RopeValuesAre50_19And0)
{
    set02_00_set();
    Work* rope = list5()[ROPE];
    // Program 4, step 1 (keys 1 and 2: 19 to 0) starts at frame 10825 + 401.
    frame(11226);
    EXPECT_EQ(rope->spd[0], 19.0f);
    EXPECT_EQ(rope->spd[1], 0.0f);
    frame(400); // its last frame: one frame's rate past 0
    const f32 rate = (0.0f - 19.0f) / 400.0f;
    EXPECT_EQ(rope->rot[0], (ang(19.0f) + ang(401.0f * rate)) & 0xFFFF);
    frame(1); // step 2 holds 0
    EXPECT_EQ(rope->spd[0], 0.0f);
    EXPECT_EQ(rope->rot[0], 0);
    // Program 0, step 1 (frames 602-1202): 19 to 50.
    work_list_kill(5);
    set02_00_set();
    rope = list5()[ROPE];
    frame(602);
    EXPECT_EQ(rope->spd[0], 19.0f);
    EXPECT_EQ(rope->spd[1], 50.0f);
}

TEST_F(Stg02, WeightsSwingTenUnitsEachWayOfTheirPlace)
{
    set02_00_set();
    std::vector<Work*> m = list5();
    f32 sway_lo = 1e9f, sway_hi = -1e9f, bob_lo = 1e9f, bob_hi = -1e9f;
    for (int f = 0; f < 14834; f++) {
        frame();
        sway_lo = std::min(sway_lo, m[SWAY]->pos[0]);
        sway_hi = std::max(sway_hi, m[SWAY]->pos[0]);
        bob_lo = std::min(bob_lo, m[BOB]->pos[1]);
        bob_hi = std::max(bob_hi, m[BOB]->pos[1]);
    }
    EXPECT_NEAR(sway_lo, 1.723f - 10.0f, 1e-3f);
    EXPECT_NEAR(sway_hi, 1.723f + 10.0f, 1e-3f);
    EXPECT_NEAR(bob_lo, 1154.418f - 10.0f, 1e-3f);
    EXPECT_NEAR(bob_hi, 1154.418f + 10.0f, 1e-3f);
}

TEST_F(Stg02, DrumWeightsAndRopeTextureStandStillInPrograms4And5)
{
    set02_00_set();
    std::vector<Work*> m = list5();
    frame(10824); // the end of program 3
    const s32 drum = m[DRUM]->rot[0], p2 = m[PART2]->rot[0];
    const f32 sway = m[SWAY]->pos[0], bob = m[BOB]->pos[1];
    const s32 k = m[ROPE]->lw[4];
    for (int f = 10825; f <= 14834; f++) {
        frame();
        ASSERT_EQ(m[DRUM]->rot[0], drum) << f;
        ASSERT_EQ(m[PART2]->rot[0], p2) << f;
        ASSERT_EQ(m[SWAY]->pos[0], sway) << f;
        ASSERT_EQ(m[BOB]->pos[1], bob) << f;
        ASSERT_EQ(m[ROPE]->lw[4], k) << f;
    }
    frame(1203 + 1); // program 0's step 2 turns the drum again
    EXPECT_NE(m[DRUM]->rot[0], drum);
    EXPECT_NE(m[ROPE]->lw[4], k);
}

TEST_F(Stg02, LoadLetGoStaysInTheWorldAndIsGrippedAgain)
{
    set02_00_set();
    std::vector<Work*> m = list5();
    Work* load = m[LOAD];
    const f32 y0 = load->pos[1];
    frame(1803 - 1); // the last frame of program 0's step 2 is 1803
    EXPECT_EQ(load->parent_matrix.get(), &m[ROPE]->matrix);
    EXPECT_EQ(load->pos[1], y0 - 600.0f); // lowered one unit a frame from frame 1203
    const NlMatrix last = load->matrix;
    work_list_move(5); // frame 1803: the drum lets go
    EXPECT_EQ(m[DRUM]->lw[2], 0);
    EXPECT_EQ(load->parent_matrix.get(), nullptr);
    for (int i = 0; i < 3; i++) EXPECT_EQ(load->pos[i], last.m[3][i]) << i;
    const s32 yrot = m[BASE]->rot[1];
    EXPECT_EQ(load->rot[1], yrot);
    obj_calc_list(5);
    const f32 wx = load->pos[0], wy = load->pos[1], wz = load->pos[2];
    // Free until the end of program 1's step 2 (frame 3607 + 3 x 601 - 1), the base turning.
    bool turned = false;
    for (int f = 1804; f < 5409; f++) {
        frame();
        turned |= m[BASE]->rot[1] != yrot;
        ASSERT_EQ(load->parent_matrix.get(), nullptr) << f;
        ASSERT_EQ(load->pos[0], wx);
        ASSERT_EQ(load->pos[1], wy);
        ASSERT_EQ(load->pos[2], wz);
        ASSERT_EQ(load->rot[1], yrot);
    }
    EXPECT_TRUE(turned);
    frame();
    EXPECT_EQ(m[DRUM]->lw[2], 1);
    EXPECT_EQ(load->parent_matrix.get(), &m[ROPE]->matrix);
    EXPECT_EQ(load->pos[1], y0 - 600.0f); // the local place it had when let go
    EXPECT_EQ(load->rot[1], 0);
    // Program 1's step 3 turns the drum back while it grips: up one unit a frame, 601 frames.
    frame(601);
    EXPECT_EQ(load->pos[1], y0 + 1.0f);
    frame(5);
    EXPECT_EQ(load->pos[1], y0 + 1.0f);
}

TEST_F(Stg02, RisingArmStaysInStepAndWaits301Frames)
{
    set02_00_set();
    std::vector<Work*> m = list5();
    Work *rise = m[RISE], *turn = m[TURN], *tip = m[TIP];
    frame(600);
    EXPECT_NEAR(rise->pos[1], 606.555f, 0.05f);
    EXPECT_EQ(rise->routine_no[1], 2); // step 1 took exactly 600 frames
    EXPECT_EQ(rise->pos[0], 2382.97f);
    // Program 0 is 2100 frames, one frame finds it done, then the wait; all three together.
    for (int f = 601; f <= 2100 + 1 + 301 + 1; f++) {
        frame();
        for (Work* w : {turn, tip}) {
            ASSERT_EQ(w->routine_no[0], rise->routine_no[0]) << f;
            ASSERT_EQ(w->routine_no[2] == 3, rise->routine_no[2] == 3) << f;
        }
        if (f == 2101) {
            EXPECT_EQ(rise->routine_no[2], 3) << "waiting";
        }
        if (f == 2402) {
            EXPECT_EQ(rise->routine_no[0], 1) << "next program";
        }
    }
    // The drum let go at 1803, so the rise takes the other row.
    EXPECT_EQ(rise->pos[0], 1918.97f);
    EXPECT_EQ(rise->pos[1], -2000.0f + (606.555f - -2000.0f) / 600.0f);
    EXPECT_EQ(turn->rot[1], ang(0.0f) + ang(1.0f * (0.0f - 0.0f) / 600.0f));
}

TEST_F(Stg02, TheRiseTakesRowZeroWhileTheDrumGrips)
{
    for (u8 grip : {0, 1}) {
        SCOPED_TRACE(int(grip));
        work_list_kill(5);
        set02_00_set();
        std::vector<Work*> m = list5();
        Work *rise = m[RISE], *drum = m[DRUM];
        frame(2101); // program 0 done: the wait
        ASSERT_EQ(rise->routine_no[2], 3);
        while (rise->routine_no[2] == 3) {
            drum->lw[2] = grip;
            frame();
        }
        frame();
        // Row 1 after row 0 as a rule; row 0 whatever it was while gripping.
        EXPECT_EQ(rise->pos[0], grip ? 2382.97f : 1918.97f);
    }
}

TEST_F(Stg02, SignsCycleEvery1301FramesAndADelayOf0StaysDark)
{
    set02_02_set();
    std::vector<Work*> s = list5();
    ASSERT_EQ(s.size(), 5u);
    // Cycle 0: sign 1 waits 10 frames, sign 3 waits 50.
    for (int f = 1; f <= 1301 * 12; f++) {
        frame();
        const int cyc = (f - 1) / 1301, t = (f - 1) % 1301 + 1;
        for (int i = 0; i < 5; i++) {
            const bool dark = cyc == 11 || (cyc == 4 && (i == 2 || i == 4)) || (cyc == 9 && i < 2);
            if (dark) {
                ASSERT_EQ(s[i]->disp_on, 0) << f << " sign " << i;
            }
        }
        if (cyc == 0 && t < 10) {
            ASSERT_EQ(s[1]->disp_on, 0) << f;
        }
        if (cyc == 0 && t == 10) {
            ASSERT_EQ(s[1]->disp_on, 1) << f;
        }
        if (cyc == 0 && t < 50) {
            ASSERT_EQ(s[3]->disp_on, 0) << f;
        }
        if (t == 1300) {
            ASSERT_EQ(s[0]->wb[0], cyc) << f;
        }
        if (t == 1301) {
            ASSERT_EQ(s[0]->wb[0], (cyc + 1) % 12) << f;
        }
    }
    EXPECT_EQ(s[0]->wb[0], 0); // twelve cycles and round again
}

TEST_F(Stg02, SignBehavioursStepModelsAndFade)
{
    set02_02_set();
    Work* w = list5()[1]; // delay 10 in cycle 0
    frame(9);
    frame();
    ASSERT_EQ(w->routine_no[0], 2);
    const int beh = w->routine_no[1];
    // Frames a behaviour shows before it hides: blink 6 x (16 + 1 + 60), grow 72, flicker 160.
    const int len[3] = {6 * 77, 72, 160};
    int shown = 1;
    while (w->routine_no[0] == 2 && shown < 1000) {
        frame();
        shown++;
    }
    EXPECT_EQ(shown, len[beh]) << "behaviour " << beh;
    EXPECT_EQ(w->routine_no[0], 3);
    if (beh == 1) { // grow ends opaque
        EXPECT_EQ(w->trnsl, 1.0f);
    }
    frame();
    EXPECT_EQ(w->disp_on, 0);
}

// Each behaviour in turn, set as the wait would set it: its length, its models and its fade.
TEST_F(Stg02, EachSignBehaviourRunsItsCourse)
{
    struct Case {
        u8 beh;
        int len;   // frames shown
        int at;    // a frame of it
        f32 trnsl; // the translucency in that frame
    } cases[] = {
        {0, 6 * 77, 16, 0.0f},    // blink: two passes of the eight models fade to 0
        {0, 6 * 77, 76, 0.0f},    // one frame, then the 60-frame pause
        {0, 6 * 77, 77, 1.0f},    // the pause's last frame: opaque again
        {0, 6 * 77, 78, 0.9375f}, // the next round
        {1, 72, 8, 0.9f},         // grow: 0.0125 a frame
        {1, 72, 72, 1.0f},        // ends opaque
        {2, 160, 9, 0.94375f},    // flicker: 0.00625 a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.beh) << " frame " << c.at);
        work_list_kill(5);
        set02_02_set();
        Work* w = list5()[0];
        // As the wait leaves it: Show with the behaviour chosen.
        w->routine_no[0] = 2;
        w->routine_no[1] = c.beh;
        w->routine_no[2] = 0;
        int shown = 0;
        while (w->routine_no[0] == 2 && shown < 1000) {
            frame();
            shown++;
            if (shown == c.at) {
                EXPECT_NEAR(w->trnsl, c.trnsl, 1e-4f);
            }
        }
        EXPECT_EQ(shown, c.len);
    }
}

TEST_F(Stg02, ArmsSwingIn101FramesFromOppositePoses)
{
    set02_04_set();
    std::vector<Work*> a = list5(); // arm 0, its child, arm 1, its child
    ASSERT_EQ(a.size(), 4u);
    frame(100);
    EXPECT_EQ(a[0]->rot[0], (ang(0.0f) + ang(100.0f * (-53.0f / 100.0f))) & 0xFFFF);
    EXPECT_EQ(a[2]->rot[0], (ang(-53.0f) + ang(100.0f * (53.0f / 100.0f))) & 0xFFFF);
    EXPECT_EQ(a[1]->rot[0], (ang(0.0f) + ang(100.0f * (53.0f / 100.0f))) & 0xFFFF);
    EXPECT_EQ(a[0]->rot[1], (ang(51.0f) + ang(0.0f)) & 0xFFFF);
    const s32 held = a[0]->rot[0];
    frame();
    EXPECT_EQ(a[0]->rot[0], held); // the 101st frame turns round
    EXPECT_EQ(a[0]->routine_no[0], 0);
    frame();
    EXPECT_EQ(a[0]->rot[0], (ang(-53.0f) + ang(1.0f * (53.0f / 100.0f))) & 0xFFFF);
}

TEST_F(Stg02, LiftStopsOnceInEveryRunBetween500And1500)
{
    for (u16 seed : {0x0001, 0x1234, 0xBEEF}) {
        work_list_kill(5);
        rnd_hi = (u8)(seed >> 8);
        rnd_lo = (u8)seed;
        set02_05_set();
        std::vector<Work*> o = list5(); // lift, lamp, glow, glow 2, beacon
        ASSERT_EQ(o.size(), 5u);
        Work *lift = o[0], *lamp = o[1];
        for (int run = 0; run < 4; run++) {
            int moving = 0, held = 0;
            for (int f = 0; f < 1300; f++) {
                const f32 y = lift->pos[1];
                frame();
                ASSERT_EQ(lamp->disp_on, lift->routine_no[1] != 0);
                if (lift->pos[1] != y) moving++;
                if (lift->routine_no[0] == 3 && held++ == 0) {
                    // the stop height, and the lift within one frame's travel of it
                    EXPECT_GE(lift->acc[1], 500.0f);
                    EXPECT_LE(lift->acc[1], 1500.0f);
                    EXPECT_LT(std::fabs(lift->pos[1] - lift->acc[1]), std::fabs(lift->spd[1]));
                }
            }
            EXPECT_EQ(moving, 600) << seed << " run " << run;
            EXPECT_EQ(held, 500) << seed << " run " << run;
            EXPECT_NEAR(lift->pos[1], run % 2 ? -1000.0f : 3000.0f, 0.5f) << seed;
        }
    }
}

TEST_F(Stg02, GlowsRampAndHoldAt095And005For40Frames)
{
    set02_05_set();
    Work* glow = list5()[2];
    std::vector<f32> holds;
    int hold_frames = 0;
    for (int f = 0; f < 180; f++) {
        frame();
        EXPECT_GE(glow->fade_col[0], -1e-4f);
        EXPECT_LE(glow->fade_col[0], 1.0f + 1e-4f);
        if (glow->routine_no[0] == 1) {
            hold_frames++;
            if (holds.empty() || std::fabs(holds.back() - glow->fade_col[0]) > 1e-4f)
                holds.push_back(glow->fade_col[0]);
        }
    }
    // Up from 0 over 20 frames, held at 0.95, down, held at 0.05, up, held at 0.95.
    ASSERT_EQ(holds.size(), 3u);
    EXPECT_NEAR(holds[0], 0.95f, 1e-4f);
    EXPECT_NEAR(holds[1], 0.05f, 1e-4f);
    EXPECT_NEAR(holds[2], 0.95f, 1e-4f);
    EXPECT_EQ(hold_frames, 40 * 3);
}

TEST_F(Stg02, BeaconTurnsThreeDegreesAFrameAndRampsOver40)
{
    set02_05_set();
    Work* pole = list5()[4];
    ASSERT_EQ(pole->disp_flags, 0xC05u);
    struct Row {
        int frame;
        s32 yrot; // (3 x frame) mod 360 degrees
        f32 fade; // up 1/40 a frame from 0; 1.0 at the 40th, then down
    } rows[] = {{1, 546, 0.025f},    {30, 16384, 0.75f}, {39, 21299, 0.975f}, {40, 21845, 1.0f},
                {41, 22391, 0.975f}, {60, 32768, 0.5f},  {120, 0, 1.0f},      {121, 546, 0.975f}};
    int at = 0;
    for (const Row& r : rows) {
        frame(r.frame - at);
        at = r.frame;
        EXPECT_EQ(pole->rot[1], r.yrot) << r.frame;
        EXPECT_NEAR(pole->fade_col[0], r.fade, 1e-4f) << r.frame;
    }
}

TEST_F(Stg02, SpinnersTurnFromTheirCounter)
{
    set02_06_set();
    std::vector<Work*> o = list5();
    ASSERT_EQ(o.size(), 12u);
    // spin0 at 1.5 degrees a step, spin2 3 degrees a frame: the angle before the advance.
    frame(241);
    EXPECT_EQ(o[0]->rot[0], ang(0.0f));
    EXPECT_EQ(o[7]->rot[0], ang((f32)((240 * 3) % 360)));
    // slide_b (60 frames a half cycle) is back at its first row after 2 x 61 frames.
    work_list_kill(5);
    set02_06_set();
    o = list5();
    frame(60);
    EXPECT_NEAR(o[10]->pos[1], 120.0f, 1e-3f);
    frame(62);
    EXPECT_NEAR(o[10]->pos[1], -50.0f, 1e-3f);
}

// The far light: shown flips on every even count and at each tenth frame, where the model
// steps through 45-48.
TEST_F(Stg02, FarLightBlinksAndStepsItsModelEveryTenFrames)
{
    set02_07_set();
    Work* w = list5()[0];
    const u8 shown[11] = {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0}; // after frames 1-10, then 11
    for (int f = 1; f <= 11; f++) {
        frame();
        EXPECT_EQ(w->disp_on, shown[f - 1]) << f;
        EXPECT_EQ(w->wb[0], f >= 10 ? 1 : 0) << f;
    }
    frame(30);
    EXPECT_EQ(w->wb[0], 0); // four models, round again after 40 frames
}

/* ---- the animals ---- */

struct Stg02Ani : Stg02 {
    std::vector<Work*> ani; // the three animals (their wings follow each)
    void make()
    {
        set02_03_set();
        for (Work* wk : list5())
            if (wk->disp_flags == 0x805 && wk->parent_matrix == nullptr) ani.push_back(wk);
        ASSERT_EQ(ani.size(), 3u);
    }
    static int flyers()
    {
        int n = 0;
        for (Work* wk = work_top[5]; wk; wk = wk->next) n += wk->disp_flags == 0x801;
        return n;
    }
};

TEST_F(Stg02Ani, FirstActIsATrotAndAHopTakes20Frames)
{
    make();
    Work* a = ani[0];
    frame(); // choose
    EXPECT_EQ(a->routine_no[2], 1);
    EXPECT_EQ(a->pos[0], -200.0f);
    frame();
    EXPECT_EQ(a->pos[0], -203.0f); // trot, facing -x
    // A landing in roam: a cheer of two hops, y = 29, 28, ... down to the ground.
    vs_sys_work.land_flag = 1;
    frame();
    vs_sys_work.land_flag = 0;
    EXPECT_EQ(a->routine_no[0], 2);
    frame(); // choose hop 1
    int up = 0;
    for (; up < 40 && a->routine_no[1] == 1; up++) {
        frame();
        if (a->routine_no[1] == 1) {
            EXPECT_EQ(a->pos[1], 29.0f - (f32)up);
        }
    }
    EXPECT_EQ(up, 21); // 20 frames in the air, the landing frame ends it
    EXPECT_EQ(a->pos[1], 9.6f);
}

// The next value of the 8-bit generator, left where it was.
u8 rnd_peek(int ahead = 0)
{
    const u8 hi = rnd_hi, lo = rnd_lo;
    u8 r = 0;
    for (int i = 0; i <= ahead; i++) r = Rnd();
    rnd_hi = hi;
    rnd_lo = lo;
    return r;
}

// An act set going on animal 0 (facing -x, flag clear), as its mode's choose step would.
TEST_F(Stg02Ani, EachActSetsUpFromTheNextDrawAndMoves)
{
    struct Case {
        const char* act;
        u8 mode, no;
        int frames;
        int timer_mod, timer_add; // timer = Rnd mod m + a, counted down once a frame
        f32 dx;                   // x moved
        s32 yrot, zrot;           // the angles after the frames
    } cases[] = {
        {"stand", 0, 0, 1, 90, 10, 0, 0x10000 - 1456, 0},
        {"trot", 0, 1, 1, 150, 10, -3, 0x10000 - 2185, 0},
        {"run", 1, 2, 1, 5, 20, -6, 0x10000 - 3277, 0x10000 - 2731},
        {"look in", 0, 3, 1, 0, 0, 0, 0x10000 - 1092, 0},
        {"look about", 0, 3, 11, 0, 0, 0, 0x10000 - 0x4000 - 364, 0},
        {"look about, flag flipped", 0, 3, 13, 0, 0, 0, 0x10000 - 0x4000 + 364, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        work_list_kill(5);
        ani.clear();
        make();
        Work* a = ani[0];
        a->routine_no[0] = c.mode;
        a->routine_no[1] = 1;
        a->routine_no[2] = c.no;
        a->routine_no[3] = 0;
        const u8 r = rnd_peek();
        const f32 x0 = a->pos[0];
        frame(c.frames);
        if (c.timer_mod) {
            EXPECT_EQ(a->timer, r % c.timer_mod + c.timer_add - c.frames);
        }
        EXPECT_EQ(a->pos[0], x0 + c.dx);
        EXPECT_EQ(a->rot[1], c.yrot);
        EXPECT_EQ(a->rot[2], c.zrot);
    }
}

TEST_F(Stg02Ani, ATurnTakes16FramesAndAWalkSlowsByAFifthAFrame)
{
    make();
    Work* a = ani[0];
    a->routine_no[1] = 1;
    a->routine_no[2] = 6; // turn
    const int r = rnd_peek() % 2;
    frame(15);
    EXPECT_EQ(a->facing, 1);
    frame();
    EXPECT_EQ(a->facing, 0);
    EXPECT_EQ(a->routine_no[1], 0);
    EXPECT_EQ(a->rot[1], (r ? 16 * 2185 : -16 * 2185) & 0xFFFF) << r;
    // A walk after a trot (speed 3), facing -x: 2.8, 2.6, ...
    work_list_kill(5);
    ani.clear();
    make();
    a = ani[0];
    a->routine_no[1] = 1;
    a->routine_no[2] = 2;
    a->spd[0] = 3.0f;
    const f32 x0 = a->pos[0];
    frame(5);
    EXPECT_NEAR(a->spd[0], 2.0f, 1e-4f);
    EXPECT_NEAR(a->pos[0], x0 - (2.8f + 2.6f + 2.4f + 2.2f + 2.0f), 1e-3f);
}

TEST_F(Stg02Ani, FlyersEnterPastTheRightLimitAtTheirOwnSpeed)
{
    u8 r[6];
    for (int i = 0; i < 6; i++) r[i] = rnd_peek(i);
    set02_03_fly_make();
    std::vector<Work*> fly;
    for (Work* wk : list5())
        if (wk->disp_flags == 0x801) fly.push_back(wk);
    ASSERT_EQ(fly.size(), 3u);
    frame();
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fly[i]->pos[0], 1000.0f + static_cast<f32>(r[2 * i] % 150));
        EXPECT_EQ(fly[i]->spd[0], -5.0f - static_cast<f32>(r[2 * i + 1] % 10));
    }
}

TEST_F(Stg02Ani, NearPlayerMakesAGreetingThatRunsThrough)
{
    make();
    Work* a = ani[1];
    PlayerWork* p = vs_sys_work.team[0];
    ASSERT_NE(p, nullptr);
    frame(2); // trotting
    p->pos[0] = a->pos[0] + 40.0f;
    frame();
    ASSERT_EQ(a->routine_no[0], 1);
    std::vector<int> acts;
    int greets = 1, f = 0;
    u8 mode = 1;
    for (; f < 2000 && a->routine_no[0] == 1; f++) {
        if (a->routine_no[1] == 1 && (acts.empty() || acts.back() != a->routine_no[2]))
            acts.push_back(a->routine_no[2]);
        vs_sys_work.land_flag = 1; // ignored while greeting
        frame();
        vs_sys_work.land_flag = 0;
        p->pos[0] = a->pos[0]; // still close
        if (mode != 1 && a->routine_no[0] == 1) greets++;
        mode = a->routine_no[0];
    }
    ASSERT_EQ(a->routine_no[0], 0) << "back to roam";
    EXPECT_EQ(greets, 1);
    EXPECT_TRUE(acts == std::vector<int>({1, 2, 3}) || acts == std::vector<int>({2, 3}));
    // In roam with the player still there, a later act's check greets again.
    frame(3);
    EXPECT_EQ(a->routine_no[0], 1);
}

TEST_F(Stg02Ani, TheNearCheckReachesFiftyUnitsEitherSideForEitherSide)
{
    struct Case {
        int side;
        f32 d; // the player's x less the animal's
        bool greets;
    } cases[] = {{0, 50, true},   {0, -50, true}, {0, 51, false},
                 {0, -51, false}, {1, 50, true},  {1, -51, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.d);
        work_list_kill(5);
        ani.clear();
        players_away();
        make();
        Work* a = ani[1];
        frame(2); // trotting
        ASSERT_EQ(a->routine_no[0], 0);
        vs_sys_work.team[c.side * 3]->pos[0] = a->pos[0] + c.d;
        frame();
        EXPECT_EQ(a->routine_no[0], c.greets ? 1 : 0);
    }
}

TEST_F(Stg02Ani, RoundOverSendsThirteenFlocksOneEvery17Frames)
{
    make();
    frame(2);
    vs_sys_work.state = 6;
    std::vector<int> made;
    int total = 0;
    for (int f = 0; f < 1500; f++) {
        const int before = ani[0]->lw[0];
        frame();
        for (Work* a : ani) ASSERT_TRUE(a->routine_no[0] == 3 || a->routine_no[0] == 0) << f;
        if (ani[0]->lw[0] != before) {
            made.push_back(f);
            total++;
        }
    }
    EXPECT_EQ(total, 13);
    for (size_t i = 1; i < made.size(); i++) EXPECT_GE(made[i] - made[i - 1], 17) << i;
    EXPECT_EQ(flyers(), 0) << "every flyer crossed and freed itself";
    int wings = 0;
    for (Work* wk = work_top[5]; wk; wk = wk->next) wings += wk->disp_flags == 0x805;
    EXPECT_EQ(wings, 6); // the animals and their own wings only
}

TEST_F(Stg02Ani, WingsSwayIn201FramesAndChangeModelEveryTenth)
{
    make();
    Work* wing = list5()[1];
    frame(200);
    EXPECT_EQ(wing->rot[1], (ang(20.0f) + ang(200.0f * (-40.0f / 200.0f))) & 0xFFFF);
    frame();
    EXPECT_EQ(wing->routine_no[0], 0);
    frame();
    EXPECT_EQ(wing->rot[1], (ang(-20.0f) + ang(1.0f * (40.0f / 200.0f))) & 0xFFFF);
    EXPECT_EQ(wing->wb[1], 0);
    frame(201 * 8 - 1);
    EXPECT_EQ(wing->wb[1], 0);
    frame();
    EXPECT_EQ(wing->wb[1], 1); // the tenth sway
}

/* ---- a short pool ---- */

TEST_F(Stg02, CreatorsWithAShortPoolMakeWhatTheyCanAndRun)
{
    Work* (*const creators[])() = {set02_00_set, set02_02_set, set02_03_set, set02_04_set,
                                   set02_05_set, set02_06_set, set02_07_set};
    for (int spare : {0, 1, 3, 5, 9, 14}) {
        work_list_kill(5);
        std::vector<Work*> held;
        while (work_rest_cnt > spare)
            if (Work* wk = work_get(nullptr, 12, 1)) held.push_back(wk);
        for (auto* c : creators) c();
        EXPECT_LE(work_cnt[5], spare);
        vs_sys_work.state = 6; // the animals' flocks too
        frame(3000);
        vs_sys_work.state = 4;
        for (Work* wk : held) work_free(wk);
    }
}

/* ---- on the stage harness, with the toolkit's stage file ---- */

// Stage 0x02 runs the design's seven creators in order; stage 0x0B (same design) none.
TEST(Stg02Stage, SetUpMakesTheDesignsObjectsOnStage02Only)
{
    struct Case {
        u8 stage;
        int objects;
    };
    // machine 11, signs 5, animals and wings 6, arms 4, lift group and beacon 5, parts 12,
    // far light 1
    for (const Case& c : {Case{0x02, 44}, Case{0x0B, 0}}) {
        StageOpts opts;
        opts.stage = c.stage;
        ASSERT_TRUE(sh_start(opts));
        EXPECT_EQ(work_cnt[5], c.objects) << (int)c.stage;
        if (!c.objects) continue;
        Work* base = work_top[5];
        EXPECT_EQ(base->model.get(), sh_model(1));
        EXPECT_EQ(work_end[5]->model.get(), sh_model(45)); // the far light comes last
        const s32 y0 = base->rot[1];
        sh_frames(2);
        EXPECT_NE(base->rot[1], y0);
    }
}

// The rope writes rest model 7's texture coordinates onto model 6 shifted by k x 0.02; k
// steps up while the drum turns at -1 (program 0, step 2, from frame 1203).
TEST(Stg02Stage, RopeShiftsItsTextureFromItsRestModel)
{
    StageOpts opts;
    opts.stage = 0x02;
    ASSERT_TRUE(sh_start(opts));
    Work* rope = nullptr;
    for (Work* wk = work_top[5]; wk; wk = wk->next)
        if (wk->model.get() == sh_model(6)) rope = wk;
    ASSERT_NE(rope, nullptr);
    sh_frames(1202 + 45);
    const s32 k = rope->lw[4];
    EXPECT_EQ(k, 45);
    sh_frame();
    EXPECT_EQ(rope->lw[4], 46);
    std::vector<f32> rest, shown;
    for (void* m : {sh_model(7), sh_model(6)}) {
        obj_uv_begin(m, m);
        while (obj_uv_next() == 0) {
            f32 u, v;
            obj_uv_get(&u, &v);
            (m == sh_model(7) ? rest : shown).push_back(v);
        }
    }
    ASSERT_EQ(rest.size(), stage_model_vertices(4, 4));
    ASSERT_EQ(shown.size(), rest.size());
    for (size_t i = 0; i < rest.size(); i++)
        EXPECT_NEAR(shown[i], rest[i] + (f32)k * 0.02f, 1e-4f) << i;
}

// Broken stage files: the rope's pair of two layouts, its models outside the file, too few
// models. The objects run on, the walk stays inside the shorter model.
TEST(Stg02Stage, BrokenStageFilesLeaveTheObjectsRunning)
{
    struct Case {
        const char* what;
        StageFileOpts file;
    };
    std::vector<Case> cases(3);
    cases[0].what = "a pair of two layouts";
    cases[0].file.two_rows = {7};
    cases[1].what = "entries outside the stage area";
    cases[1].file.outside = {6, 7, 27};
    cases[2].what = "20 models";
    cases[2].file.models = 20;
    for (const Case& c : cases) {
        StageOpts opts;
        opts.stage = 0x02;
        opts.file = c.file;
        ASSERT_TRUE(sh_start(opts)) << c.what;
        EXPECT_EQ(work_cnt[5], 44) << c.what;
        Work* base = work_top[5];
        sh_frames(1300);
        EXPECT_EQ(base->routine_no[0], 0) << c.what;
        EXPECT_EQ(base->routine_no[2], 2) << c.what; // 1300 frames: step 2 of program 0
        if (c.file.models == 20) {
            EXPECT_EQ(work_end[5]->model.get(), nullptr) << c.what;
        }
    }
}

// Stage 0x02 as the fight draws it, at a frame where the load hangs low, the arm has risen
// and the lift is on its way up.
TEST(Stg02Stage, PictureAtFrame1500)
{
    StageOpts opts;
    opts.stage = 0x02;
    ASSERT_TRUE(sh_start(opts));
    sh_frames(1500);
    const std::vector<u32> frame = sh_picture();
    const std::string dir = test_source_dir(__FILE__);
    expect_golden(frame.data(), 640, 640, 480, dir + "/golden/stg02_1500.png");
}

} // namespace
} // namespace home
