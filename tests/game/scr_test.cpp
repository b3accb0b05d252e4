// The fight camera with two point fighters set up by hand: its x and y modes, the freeze,
// snap and stage-end overrides, the exception modes, quakes, the scripted paths, and the
// matrices checked through the graphics library's own projection of points.
#include "game/scr.h"
#include "game/vs_sys.h"
#include "graphics/nl_sys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace home {
namespace {
constexpr f32 EYE_Z = 812.3573f;

struct Camera : ::testing::Test {
    PlayerWork& a = pl_work[0]; // side 0's point
    PlayerWork& b = pl_work[1]; // side 1's point

    void SetUp() override
    {
        nlInitLibrary();
        nlInitMatrix(nullptr, 16);
        memset(pl_work, 0, sizeof pl_work);
        memset(&vs_sys_work, 0, sizeof vs_sys_work);
        for (int i = 0; i < PL_MAX; i++) {
            pl_work[i].side = (u8)(i & 1);
            pl_work[i].team_pos = (u8)(i / 2);
            vs_sys_work.team[(i & 1) * 3 + i / 2] = &pl_work[i];
        }
        vs_sys_work.state = 3; // ready: the exception modes are not checked yet
        memset(&scr_work, 0, sizeof scr_work);
        scr_move(); // the fight program sets itself up
        scr_move(); // and stands still on its first frame
    }
    static void moves(int n)
    {
        for (int i = 0; i < n; i++) scr_move();
    }
};

TEST_F(Camera, StartsAtTheRestViewAndStandsStillOnTheFirstFrame)
{
    memset(&scr_work, 0, sizeof scr_work);
    a.pos[0] = -900.0f;
    b.pos[0] = 100.0f;
    scr_move();
    EXPECT_EQ(scr_work.phase, 1);
    EXPECT_FLOAT_EQ(scr_work.eye[2], EYE_Z);
    EXPECT_FLOAT_EQ(scr_work.limit_right, 1280.0f);
    EXPECT_FLOAT_EQ(scr_work.height_limit, 1238.4f);
    scr_move();
    EXPECT_EQ(scr_work.eye[0], 0.0f);
    EXPECT_FLOAT_EQ(scr_work.left, -320.0f);
    EXPECT_FLOAT_EQ(scr_work.bottom, -46.6f);
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye_goal[0], -400.0f);
    EXPECT_FLOAT_EQ(scr_work.eye[0], -50.0f);
    EXPECT_FLOAT_EQ(scr_work.left, -370.0f);
    EXPECT_FLOAT_EQ(scr_work.right, 270.0f);
    EXPECT_FLOAT_EQ(scr_work.eye_old[0], 0.0f);
}

TEST_F(Camera, NormalXKeepsBothFightersNearTheGoal)
{
    struct Case {
        f32 x1, x2, goal;
    } cases[] = {
        {-500.0f, 0.0f, -250.0f},   // more than 400 apart: the midpoint
        {-150.0f, 150.0f, 0.0f},    // both within 200: no push
        {0.0f, 300.0f, 100.0f},     // p2 100 past its reach
        {-300.0f, 0.0f, -100.0f},   // p1 likewise
        {-350.0f, 50.0f, -150.0f},  // exactly 400 apart: pushed, not halved
        {-350.0f, 0.0f, -150.0f},   // 350 apart: p1 150 past its reach
        {1200.0f, 1200.0f, 960.0f}, // clamped to the stage's right end less half a screen
        {-1250.0f, -1200.0f, -960.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        a.pos[0] = c.x1;
        b.pos[0] = c.x2;
        scr_move();
        EXPECT_FLOAT_EQ(scr_work.eye_goal[0], c.goal) << c.x1 << " " << c.x2;
        EXPECT_FLOAT_EQ(scr_work.target_goal[0], c.goal);
        EXPECT_FLOAT_EQ(scr_work.eye[0], c.goal / 8.0f);
        EXPECT_FLOAT_EQ(scr_work.target[0], c.goal / 8.0f);
    }
}

TEST_F(Camera, ApproachClosesAnEighthEachFrame)
{
    a.pos[0] = b.pos[0] = 800.0f; // the goal stops 200 short of them
    f32 now = 0.0f;
    for (int i = 0; i < 5; i++) {
        scr_move();
        now += (600.0f - now) / 8.0f;
        EXPECT_FLOAT_EQ(scr_work.eye_goal[0], 600.0f) << i;
        EXPECT_FLOAT_EQ(scr_work.eye[0], now) << i;
    }
}

TEST_F(Camera, EveryXModeFollowsItsFighter)
{
    struct Case {
        u8 mode;
        f32 x1, x2;
        u8 fm1, fm2, kind1; // fight modes, p1's character
        f32 goal;
        f32 div; // 0: the eye does not move
    } cases[] = {
        {0, -500, 0, 0, 0, 0, -250, 8},      {1, -500, 0, 0, 0, 0, 100, 0},
        {2, -500, 0, 0, 0, 0, 100, 0},       {3, 200, -400, 0, 0, 0, 200, 8},
        {4, 200, -400, 0, 0, 0, -400, 8},    {5, 200, -400, 1, 0, 0, 200, 16},
        {5, 200, -400, 0, 2, 0, 200, 16},    {5, 200, -400, 0, 1, 0, -400, 16},
        {6, 200, -400, 2, 0, 0, 200, 16},    {6, 200, -400, 1, 2, 0, -400, 16},
        {7, -500, 0, 0, 0, 0, -250, 8},      {8, 200, -400, 3, 0, 0, 200, 16},
        {8, 200, -400, 0, 3, 0, -400, 16},   {9, 200, -400, 0, 0, 0x1A, 200, 2},
        {9, 200, -400, 0, 0, 0x19, -400, 2}, {10, -500, 0, 0, 0, 0, 100, 8},
        {12, -500, 0, 0, 0, 0, -250, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        a.pos[0] = c.x1;
        b.pos[0] = c.x2;
        a.routine_no[1] = c.fm1;
        b.routine_no[1] = c.fm2;
        a.kind = c.kind1;
        scr_work.x_mode = c.mode;
        scr_work.eye_goal[0] = 100.0f;
        scr_work.move_flag[0] = scr_work.move_flag[1] = 1;
        scr_move();
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " p1 " << c.x1);
        EXPECT_FLOAT_EQ(scr_work.eye_goal[0], c.goal);
        EXPECT_FLOAT_EQ(scr_work.eye[0], c.div ? c.goal / c.div : 0.0f);
        if (c.mode == 1 || c.mode == 2) {
            EXPECT_EQ(scr_work.move_flag[0], 0);
            EXPECT_EQ(scr_work.move_flag[1], 0);
        } else {
            EXPECT_FLOAT_EQ(scr_work.target_goal[0], c.goal);
        }
    }
}

TEST_F(Camera, ResetXPutsEverythingOnTheCentreLine)
{
    scr_work.x_mode = 3;
    a.pos[0] = 600.0f;
    moves(10);
    ASSERT_GT(scr_work.eye[0], 100.0f);
    scr_work.x_mode = 11;
    scr_move();
    EXPECT_EQ(scr_work.eye[0], 0.0f);
    EXPECT_EQ(scr_work.target[0], 0.0f);
    EXPECT_EQ(scr_work.eye_goal[0], 0.0f);
    scr_work.x_mode = 10; // the smoothed position went to 0 as well: nothing left to close
    scr_move();
    EXPECT_EQ(scr_work.eye[0], 0.0f);
}

TEST_F(Camera, HeightsRaiseTheEyeAboveTheTopLine)
{
    struct Case {
        f32 y;
        u8 box_top, kind;
        f32 goal;
    } cases[] = {
        {400.0f, 0, 0x00, 145.0f},  {370.0f, 14, 0x00, 145.0f}, // box 14 design units = 30
        {370.0f, 14, 0x19, 115.0f}, {2000.0f, 0, 0x00, 900.0f}, // clamped
        {370.0f, 14, 0x18, 115.0f}, // the giant forms' tops are their feet
        {100.0f, 0, 0x00, 95.0f},   {-300.0f, 0, 0x00, 95.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        a.pos[1] = c.y;
        a.box_top = c.box_top;
        a.kind = c.kind;
        scr_move();
        EXPECT_FLOAT_EQ(scr_work.eye_goal[1], c.goal) << c.y;
        EXPECT_FLOAT_EQ(scr_work.target_goal[1], c.goal);
        EXPECT_FLOAT_EQ(scr_work.rise, c.goal == 900.0f ? 1650.0f : c.goal - 95.0f);
        EXPECT_FLOAT_EQ(scr_work.eye[1], 95.0f + (c.goal - 95.0f) / 4.0f);
    }
}

TEST_F(Camera, EveryYModeFollowsItsFighter)
{
    struct Case {
        u8 mode;
        f32 y1, y2;
        u8 fm1, fm2, kind1, kind2;
        f32 goal, div;
    } cases[] = {
        {0, 500, 0, 0, 0, 0, 0, 245, 4},       {0, 0, 700, 0, 0, 0, 0, 445, 4},
        {1, 500, 0, 0, 0, 0, 0, 300, 0},       {2, 500, 0, 0, 0, 0, 0, 300, 0},
        {3, 500, 800, 0, 0, 0, 0, 245, 4},     {3, 500, 800, 0, 0, 0x1A, 0, 245, 2},
        {4, 500, 600, 0, 0, 0, 0, 345, 4},     {4, 500, 600, 0, 0, 0, 0x1A, 345, 2},
        {5, 500, 600, 1, 0, 0, 0, 245, 4},     {5, 500, 600, 0, 0, 0, 0, 345, 4},
        {6, 500, 600, 0, 2, 0, 0, 345, 4},     {6, 500, 600, 2, 0, 0, 0, 245, 4},
        {7, 800, 900, 0, 0, 0, 0, 95, 4},      {8, 500, 600, 0, 3, 0, 0, 345, 4},
        {8, 500, 600, 3, 0, 0, 0, 245, 4},     {9, 500, 600, 0, 0, 0, 0x1A, 345, 2},
        {10, 500, 600, 0, 0, 0, 0, 345, 4},    {11, 500, 600, 0, 0, 0, 0, 95, 0},
        {12, 500, 700, 0, 0, 0, 0, 245, 4},    {12, 700, 500, 0, 0, 0, 0, 245, 4},
        {12, 600, 600, 0, 0, 0, 0x1A, 345, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        a.pos[1] = c.y1;
        b.pos[1] = c.y2;
        a.routine_no[1] = c.fm1;
        b.routine_no[1] = c.fm2;
        a.kind = c.kind1;
        b.kind = c.kind2;
        scr_work.y_mode = c.mode;
        scr_work.eye_goal[1] = 300.0f;
        scr_move();
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " p1 " << c.y1);
        EXPECT_FLOAT_EQ(scr_work.eye_goal[1], c.goal);
        EXPECT_FLOAT_EQ(scr_work.target_goal[1], c.goal);
        EXPECT_FLOAT_EQ(scr_work.eye[1], c.div ? 95.0f + (c.goal - 95.0f) / c.div : 95.0f);
    }
}

TEST_F(Camera, YApproachReturnsTheEyeDistanceToNormal)
{
    scr_work.program = 1; // a path leaves the eye close in and high
    scr_demo_set(2);
    moves(31);
    ASSERT_FLOAT_EQ(scr_work.eye[2], 90.0f);
    ASSERT_FLOAT_EQ(scr_work.eye[1], 190.0f);
    scr_work.program = 0;
    moves(60);
    EXPECT_FLOAT_EQ(scr_work.eye_goal[2], EYE_Z);
    EXPECT_NEAR(scr_work.eye[2], EYE_Z, 0.01f);
    EXPECT_NEAR(scr_work.eye[1], 95.0f, 0.01f);
}

TEST_F(Camera, FreezeUsesTheFreezeModes)
{
    a.pos[0] = -500.0f;
    b.pos[0] = 500.0f;
    b.pos[1] = 600.0f;
    a.pos[1] = 0.0f;
    scr_work.x_mode = 3;
    scr_work.y_mode = 3;
    scr_work.eye_goal[0] = 100.0f;
    // A super move's start: the quake stops, the x goal holds, y follows who froze.
    scr_work.quake_no = 2;
    scr_work.quake_restart = 1;
    scr_hyper_stop_set(0, 1, 10, 10);
    EXPECT_EQ(scr_work.quake_no, 0);
    EXPECT_EQ(scr_work.quake_restart, 1);
    EXPECT_EQ(scr_work.freeze_x_mode, 10);
    EXPECT_EQ(scr_work.freeze_y_mode, 10);
    b.stop_bits = 2;
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye_goal[0], 100.0f);
    EXPECT_FLOAT_EQ(scr_work.eye[0], 12.5f);
    EXPECT_FLOAT_EQ(scr_work.eye_goal[1], 345.0f);
    EXPECT_FLOAT_EQ(scr_work.eye[1], 95.0f + 250.0f / 4.0f);

    // The freeze's y mode 10 follows p1 when p1 froze.
    SetUp();
    a.pos[1] = 600.0f;
    b.pos[1] = 0.0f;
    a.stop_bits = 1;
    scr_hyper_stop_set(0, 1, 1, 10);
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye_goal[1], 345.0f);

    // A following freeze mode runs with the divisor 8 and x mode 1 overrides it.
    SetUp();
    a.pos[0] = 400.0f;
    a.stop_bits = 1;
    scr_hyper_stop_set(0, 1, 3, 7);
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye[0], 50.0f);
    scr_work.x_mode = 1;
    const f32 x = scr_work.eye[0];
    scr_move();
    EXPECT_EQ(scr_work.eye[0], x);
    a.stop_bits = 0; // the freeze is over: the camera's own modes again
    scr_work.x_mode = 4;
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye_goal[0], 0.0f);
}

TEST_F(Camera, SnapStopsXAndKeepsTheNormalHeight)
{
    a.pos[0] = 600.0f;
    a.pos[1] = 500.0f;
    scr_work.x_mode = 3;
    scr_work.y_mode = 7;
    b.snap = 1;
    scr_move();
    EXPECT_EQ(scr_work.eye[0], 0.0f);
    EXPECT_FLOAT_EQ(scr_work.eye_goal[1], 245.0f);
}

TEST_F(Camera, StageEndFollowsTheCarriedFighter)
{
    a.pos[0] = -100.0f;
    b.pos[0] = 700.0f;
    b.pos[1] = 400.0f;
    scr_work.x_mode = 3;
    b.stage_end_flag = 1;
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye_goal[0], 700.0f);
    EXPECT_FLOAT_EQ(scr_work.eye[0], 350.0f); // halfway in one frame
    EXPECT_FLOAT_EQ(scr_work.eye_goal[1], 145.0f);

    SetUp();
    a.pos[0] = -700.0f;
    b.pos[0] = 700.0f;
    a.stage_end_flag = 1;
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye[0], -350.0f);

    // Both in the same hit stop: the normal modes, whatever the camera's own.
    SetUp();
    a.pos[0] = -700.0f;
    b.pos[0] = 100.0f;
    scr_work.x_mode = 4;
    a.stage_end_flag = 1;
    a.catch_cnt = b.catch_cnt = 6;
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye_goal[0], -300.0f);
    EXPECT_FLOAT_EQ(scr_work.eye[0], -300.0f / 8.0f);
}

TEST_F(Camera, PointFightersComeFromTheTeamTable)
{
    PlayerWork& c = pl_work[2]; // side 0's member 1, now on point
    vs_sys_work.team[0] = &c;
    c.pos[0] = 500.0f;
    a.pos[0] = -900.0f;
    scr_work.x_mode = 3;
    scr_move();
    EXPECT_EQ(scr_pl1w.get(), &c);
    EXPECT_EQ(scr_pl2w.get(), &b);
    EXPECT_FLOAT_EQ(scr_work.eye_goal[0], 500.0f);
}

TEST_F(Camera, ExceptionModesFromMoves)
{
    PlayerWork& partner = pl_work[2];
    scr_excep_set(nullptr, 11, 11);
    EXPECT_EQ(scr_work.x_mode, 11);
    EXPECT_EQ(scr_work.y_mode, 11);
    scr_excep_set(nullptr, 13, 5);
    EXPECT_EQ(scr_work.x_mode, 11);
    EXPECT_EQ(scr_work.y_mode, 5);

    scr_excep_set(&partner, 3, 3); // not on point: nothing changes
    EXPECT_EQ(scr_work.x_mode, 11);
    EXPECT_EQ(scr_work.y_mode, 5);

    scr_excep_set(&b, 1, 13);
    EXPECT_EQ(scr_work.x_mode, 1);
    EXPECT_EQ(scr_work.y_mode, 5);
    EXPECT_EQ(scr_work.mode1_side, 1);
    scr_excep_set(&a, 6, 1);
    EXPECT_EQ(scr_work.y_mode, 1);
    EXPECT_EQ(scr_work.mode1_side, 0);

    scr_work.x_mode = 2; // mode 2 survives a clear of its axis
    scr_excep_set(&a, 0, 0);
    EXPECT_EQ(scr_work.x_mode, 2);
    EXPECT_EQ(scr_work.y_mode, 0);
    scr_excep_clr();
    EXPECT_EQ(scr_work.x_mode, 0);
}

TEST_F(Camera, RestModesWatchTheGiantForm)
{
    struct Case {
        u8 kind0, kind1, rest;
    } cases[] = {{0x00, 0x00, 0}, {0x1A, 0x00, 4}, {0x00, 0x1A, 3}, {0x19, 0x18, 0}};
    for (const Case& c : cases) {
        a.kind = c.kind0;
        b.kind = c.kind1;
        scr_work.x_mode = scr_work.y_mode = 8;
        scr_excep_clr();
        EXPECT_EQ(scr_work.x_mode, c.rest) << int(c.kind0) << " " << int(c.kind1);
        EXPECT_EQ(scr_work.y_mode, c.rest);
        scr_work.x_mode = scr_work.y_mode = 8;
        scr_excep_x_clr();
        scr_excep_y_clr();
        EXPECT_EQ(scr_work.x_mode, c.rest);
        EXPECT_EQ(scr_work.y_mode, c.rest);
        scr_work.x_mode = scr_work.y_mode = 5;
        scr_excep_set(&a, 0, 13);
        EXPECT_EQ(scr_work.x_mode, c.rest);
        EXPECT_EQ(scr_work.y_mode, 5);
    }
}

TEST_F(Camera, ExceptionEndsWhenTheFightSettles)
{
    struct Case {
        u8 state, x, y, side1; // match state, modes, the mode-1 side
        u8 fm1, fm2, act1, act2, kind1, kind2;
        s32 over;
    } cases[] = {
        {3, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0},      // before the fight: never
        {4, 5, 5, 0, 0, 0, 0, 0, 0, 0, 1},      // both back in normal play
        {4, 5, 5, 0, 0, 0, 21, 0, 0, 0, 0},     // p1 still in a special
        {4, 5, 5, 0, 0, 0, 32, 25, 0, 0, 1},    // p1 in damage action
        {4, 5, 5, 0, 1, 2, 0, 0, 0, 0, 0},      // fight modes differ
        {4, 5, 5, 0, 2, 2, 0, 0, 0, 0, 0},      // both thrown
        {4, 5, 5, 0, 3, 3, 0, 0, 0, 0, 1},      // both in damage
        {4, 5, 5, 0, 0, 0, 25, 10, 0x1A, 0, 1}, // the giant's own action does not count
        {4, 5, 5, 0, 0, 0, 10, 25, 0x1A, 0, 0}, {4, 5, 5, 0, 0, 0, 25, 10, 0, 0x1A, 0},
        {4, 5, 5, 0, 0, 0, 25, 20, 0x1A, 0, 1}, // action 20 is still normal play
        {4, 5, 5, 0, 0, 0, 20, 25, 0, 0x1A, 1}, {4, 5, 5, 0, 0, 0, 20, 20, 0, 0, 1},
        {4, 1, 5, 1, 3, 0, 0, 0, 0, 0, 0},  // mode 1: side 1 asked, p1 hurt
        {4, 1, 5, 1, 0, 3, 0, 0, 0, 0, 1},  // the asker is hurt
        {4, 5, 1, 0, 3, 0, 30, 0, 0, 0, 1}, // same on the y axis
        {4, 1, 8, 0, 0, 3, 0, 0, 0, 0, 0},  // 1 with 8: modes must agree
        {4, 1, 8, 0, 0, 0, 0, 0, 0, 0, 1},      {4, 8, 1, 0, 1, 1, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        vs_sys_work.state = c.state;
        scr_work.x_mode = c.x;
        scr_work.y_mode = c.y;
        scr_work.mode1_side = c.side1;
        a.routine_no[1] = c.fm1;
        b.routine_no[1] = c.fm2;
        a.act = c.act1;
        b.act = c.act2;
        a.kind = c.kind1;
        b.kind = c.kind2;
        scr_move(); // copies the point fighters
        scr_work.x_mode = c.x;
        scr_work.y_mode = c.y;
        EXPECT_EQ(scr_excep_ck(), c.over)
            << "state " << int(c.state) << " modes " << int(c.x) << "," << int(c.y) << " fm "
            << int(c.fm1) << "," << int(c.fm2) << " act " << int(c.act1) << "," << int(c.act2);
    }
    // Through the frame: the modes return to rest when the check says so.
    vs_sys_work.state = 4;
    a.routine_no[1] = b.routine_no[1] = 0;
    a.act = b.act = 0;
    a.kind = 0;
    b.kind = 0x1A;
    scr_work.x_mode = scr_work.y_mode = 6;
    scr_move();
    EXPECT_EQ(scr_work.x_mode, 3);
    EXPECT_EQ(scr_work.y_mode, 3);
}

TEST_F(Camera, QuakeThreeShakesTheEyeForTwentyFrames)
{
    scr_work.quake_no = 3;
    scr_work.quake_restart = 1;
    for (int i = 0; i < 20; i++) {
        scr_move();
        const f32 step = (20.0f - i) * (i % 2 ? -1.0f : 1.0f);
        EXPECT_FLOAT_EQ(scr_work.eye[1] - 95.0f, step) << i;
        EXPECT_EQ(scr_work.target[1], scr_work.eye[1]);
        EXPECT_FLOAT_EQ(scr_work.top, scr_work.eye[1] + 98.4f + 240.0f);
    }
    EXPECT_EQ(scr_work.quake_no, 0);
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye[1], 95.0f);
}

TEST_F(Camera, QuakeUnderAStoppedHeightLeavesTheSumOfItsSteps)
{
    scr_work.y_mode = 1;
    scr_work.quake_no = 3;
    scr_work.quake_restart = 1;
    moves(21);
    EXPECT_EQ(scr_work.quake_no, 0);
    EXPECT_FLOAT_EQ(scr_work.eye[1], 105.0f); // 20 - 19 + 18 - ... - 1
}

TEST_F(Camera, QuakeKindsAndRestart)
{
    const f32 first[3] = {5.0f, 12.5f, 20.0f};
    for (int k = 1; k <= 3; k++) {
        SetUp();
        scr_work.quake_no = (u8)k;
        scr_work.quake_restart = 1;
        scr_move();
        EXPECT_FLOAT_EQ(scr_work.eye[1] - 95.0f, first[k - 1]) << k;
        EXPECT_EQ(scr_work.quake_restart, 0);
    }
    // A new request in the middle starts over from full size.
    scr_move();
    scr_move();
    scr_work.quake_no = 3;
    scr_work.quake_restart = 1;
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye[1] - 95.0f, 20.0f);
    // A super move's start stops it.
    scr_hyper_stop_set(0, 1, 10, 10);
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye[1], 95.0f);
    // A kind no table has is dropped.
    scr_work.quake_no = 9;
    scr_work.quake_restart = 1;
    scr_move();
    EXPECT_EQ(scr_work.quake_no, 0);
    EXPECT_FLOAT_EQ(scr_work.eye[1], 95.0f);
}

// ---- scripted paths ----

struct PathCase {
    s32 path;
    bool from_start; // phase 0 puts the camera on the first entry; else scr_demo_set
    int frames;      // until the last step lands
    f32 first_eye[3], last_eye[3], last_target[3];
};

TEST_F(Camera, EveryPathReachesItsEnds)
{
    const PathCase cases[] = {
        {0, true, 1 + 37 * 5 + 1000, {9.0f, 15.4f, 86.4f}, {0, 15.4f, 81.2f}, {0, 18.6f, 0}},
        {1,
         true,
         1 + 15 + 30 + 15 + 12 + 15 + 18,
         {0, 1080.0f, 0.1f},
         {0, 95.0f, 812.36f},
         {0, 190.0f, 0}},
        {1, false, 205, {}, {0, 95.0f, 812.36f}, {0, 190.0f, 0}},
        {2, false, 30, {}, {0, 190.0f, 90.0f}, {0, 190.0f, 0}},
        {3,
         true,
         1 + 25 * 6,
         {-7.1f, -4.6f, 9.4f},
         {-29.8f, -26.8f, 54.2f},
         {-29.8f, -26.8f, 53.2f}},
        {4, false, 60, {}, {0, 95.0f, 812.36f}, {0, 190.0f, 0}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "path " << c.path << (c.from_start ? " start" : ""));
        scr_work_init();
        scr_work.program = 1;
        scr_work.path_no = (u8)c.path;
        if (!c.from_start) scr_demo_set(c.path);
        scr_move();
        if (c.from_start) {
            EXPECT_EQ(scr_work.path_step, 1);
            for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(scr_work.eye[i], c.first_eye[i]);
        }
        moves(c.frames - 1);
        EXPECT_EQ(scr_work.phase, 1);
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(scr_work.eye[i], c.last_eye[i], 1e-4f) << i;
            EXPECT_NEAR(scr_work.target[i], c.last_target[i], 1e-4f) << i;
        }
        scr_move();
        EXPECT_EQ(scr_work.phase, 2);
        const f32 e[3] = {scr_work.eye[0], scr_work.eye[1], scr_work.eye[2]};
        moves(3); // the end holds
        for (int i = 0; i < 3; i++) EXPECT_EQ(scr_work.eye[i], e[i]);
        EXPECT_EQ(scr_work.eye_old[2], e[2]);
    }
}

TEST_F(Camera, AttractDollyGoesInAndBackOut)
{
    scr_work_init();
    scr_work.program = 1;
    f32 zmin = 1e9f, xlast = 1e9f;
    for (int i = 0; i < 1 + 37 * 5; i++) {
        scr_move();
        zmin = std::min(zmin, scr_work.eye[2]);
        EXPECT_LE(scr_work.eye[0], xlast + 1e-5f) << i; // x only drifts toward 0
        xlast = scr_work.eye[0];
        EXPECT_FLOAT_EQ(scr_work.eye[1], 15.4f);
        EXPECT_FLOAT_EQ(scr_work.target[1], 18.6f);
    }
    EXPECT_NEAR(zmin, 27.2f, 1e-4f);
    EXPECT_NEAR(scr_work.eye[2], 81.2f, 1e-4f);
    EXPECT_NEAR(scr_work.eye[0], 0.0f, 1e-5f);
}

// The point (x, y, z) on the 640 x 480 screen through the matrices just set.
static void screen(f32 x, f32 y, f32 z, f32* sx, f32* sy)
{
    f32 iw = 0;
    nlMakeModelViewProjectMatrix();
    nlScreenPoint(x, y, z, sx, sy, &iw);
}

TEST_F(Camera, RankingPathTwistsAndKeepsAViewDirection)
{
    scr_work_init();
    scr_work.program = 1;
    scr_work.path_no = 3;
    scr_work.view_angle = 90.0f;
    scr_work.shift = 0.0f;
    f32 zlast = -1e9f;
    for (int i = 0; i < 1 + 25 * 6; i++) {
        scr_move();
        EXPECT_GE(scr_work.eye[2], zlast) << i;
        zlast = scr_work.eye[2];
        scr_matrix_set();
        f32 sx = 0, sy = 0; // the point looked at is always mid-screen
        screen(scr_work.target[0], scr_work.target[1], scr_work.target[2], &sx, &sy);
        ASSERT_NEAR(sx, 320.0f, 0.01f) << i;
        ASSERT_NEAR(sy, 240.0f, 0.01f) << i;
    }
    const s32 twist = (s16)scr_work.twist;
    EXPECT_NEAR(twist * 360.0 / 65536.0, -21.77, 0.01);
}

TEST_F(Camera, FightMatricesPutTheEdgesOnTheScreenEdges)
{
    scr_work.eye[0] = scr_work.target[0] = 200.0f; // edges follow the eye
    scr_work.x_mode = 1;
    scr_move();
    scr_matrix_set();
    struct Case {
        f32 x, y, sx, sy;
    } cases[] = {
        {scr_work.left, scr_work.center_y, 0.0f, 240.0f},
        {scr_work.right, scr_work.center_y, 640.0f, 240.0f},
        {200.0f, scr_work.top, 320.0f, 0.0f},
        {200.0f, scr_work.bottom, 320.0f, 480.0f},
    };
    for (const Case& c : cases) {
        f32 sx = 0, sy = 0;
        screen(c.x, c.y, 0.0f, &sx, &sy);
        EXPECT_NEAR(sx, c.sx, 0.05f) << c.x << " " << c.y;
        EXPECT_NEAR(sy, c.sy, 0.05f) << c.x << " " << c.y;
    }
    // The far layer draws at a tenth of the size and lands on the same pixels.
    scr_far_matrix_set();
    f32 fx = 0, fy = 0;
    screen(scr_work.right * 0.1f, scr_work.top * 0.1f, 0.0f, &fx, &fy);
    EXPECT_NEAR(fx, 640.0f, 0.01f);
    EXPECT_NEAR(fy, 0.0f, 0.01f);
    // A quarter-turn twist turns the picture about the line of sight, which the vertical
    // shift puts 98.4 pixels below the middle.
    scr_matrix_set();
    screen(200.0f, 95.0f, 0.0f, &fx, &fy);
    EXPECT_NEAR(fx, 320.0f, 0.01f);
    EXPECT_NEAR(fy, 240.0f + 98.4f, 0.01f);
    scr_work.twist = 0x4000;
    scr_matrix_set();
    screen(300.0f, 95.0f, 0.0f, &fx, &fy);
    EXPECT_NEAR(fx, 320.0f, 0.05f);
    EXPECT_NEAR(std::fabs(fy - 338.4f), 100.0f, 0.05f);
}

TEST_F(Camera, ScreenMatricesOfTheThreeDAndTwoDLayers)
{
    scr_work.twist = 0x4000; // the 3-D screens' set-up ignores it
    scr_matrix_set3();
    f32 sx = 0, sy = 0;
    screen(320.0f, 95.0f, 0.0f, &sx, &sy); // no shift: the eye's height is mid-screen
    EXPECT_NEAR(sx, 640.0f, 0.01f);
    EXPECT_NEAR(sy, 240.0f, 0.01f);
    scr_2d_matrix_set(); // 90 degrees across, looking down -z from the origin
    screen(1.0f, 0.0f, -1.0f, &sx, &sy);
    EXPECT_NEAR(sx, 640.0f, 0.01f);
    EXPECT_NEAR(sy, 240.0f, 0.01f);
    screen(0.0f, 0.75f, -1.0f, &sx, &sy);
    EXPECT_NEAR(sx, 320.0f, 0.01f);
    EXPECT_NEAR(sy, 0.0f, 0.01f);
}

// Callers' faults: debug builds stop, release builds answer safely.
TEST(CameraFaults, ModesPastTheTables)
{
    memset(&scr_work, 0, sizeof scr_work);
#ifdef NDEBUG
    scr_work.x_mode = 4;
    scr_work.y_mode = 5;
    scr_excep_set(nullptr, 14, 200); // kept
    EXPECT_EQ(scr_work.x_mode, 4);
    EXPECT_EQ(scr_work.y_mode, 5);
    scr_demo_set(7); // refused
    EXPECT_EQ(scr_work.phase, 0);
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(scr_excep_set(nullptr, 14, 0), "");
    EXPECT_DEATH(scr_demo_set(7), "");
    EXPECT_DEATH(scr_hyper_stop_set(0, 1, 13, 10), "");
#endif
}

TEST_F(Camera, StoredModePastTheTableRunsTheNormalModeInRelease)
{
    a.pos[0] = -500.0f;
    scr_work.x_mode = 40;
#ifdef NDEBUG
    scr_move();
    EXPECT_FLOAT_EQ(scr_work.eye_goal[0], -250.0f);
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(scr_move(), "");
#endif
}
} // namespace
} // namespace home
