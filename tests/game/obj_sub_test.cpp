// The game's random numbers, movement along a direction, the integration order, and the
// on-screen checks under the default fight camera.
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/system.h"
#include "graphics/nl_sys.h"

#include <gtest/gtest.h>

#include <cstring>

namespace home {
namespace {
TEST(Rnd, SameSequenceAfterEveryStart)
{
    const u8 first[] = {200, 217, 14, 173, 140, 42, 4, 146};
    for (int run = 0; run < 2; run++) {
        rnd_init();
        for (u8 v : first) EXPECT_EQ(Rnd(), v);
    }
}

TEST(DirMove, DirectionsPointAsTheAngleRuleSays)
{
    struct Case {
        u8 dir;
        f32 x, y; // unit step of dir_move by 100 hundredths
    } cases[] = {
        {40, 1.6666666f, 0.0f},  {8, 1.6666666f, 0.0f},   {32, 0.0f, 1.7142856f},
        {48, 0.0f, -1.7142856f}, {24, -1.6666666f, 0.0f},
    };
    for (const Case& c : cases) {
        Work w{};
        w.dir = c.dir;
        dir_move(&w, 100);
        EXPECT_NEAR(w.pos[0], c.x, 1e-5) << int(c.dir);
        EXPECT_NEAR(w.pos[1], c.y, 1e-5) << int(c.dir);
        Work s{};
        s.dir = c.dir;
        s.acc[0] = 0.25f;
        dir_spd_move(&s, 100);
        EXPECT_NEAR(s.spd[0], c.x + 0.25f, 1e-5) << int(c.dir);
        EXPECT_NEAR(s.spd[1], c.y, 1e-5) << int(c.dir);
        EXPECT_EQ(s.pos[0], s.spd[0]);
        EXPECT_EQ(s.pos[2], 0.0f);
    }
}

TEST(DirMove, PositionTakesTheSpeedOfBeforeTheAcceleration)
{
    Work w{};
    w.spd[0] = 2.0f;
    w.acc[0] = 0.5f;
    w.spd[1] = -1.0f;
    w.acc[1] = -1.0f;
    move_pos_spd(&w);
    EXPECT_EQ(w.pos[0], 2.0f);
    EXPECT_EQ(w.spd[0], 2.5f);
    EXPECT_EQ(w.pos[1], -1.0f);
    EXPECT_EQ(w.spd[1], -2.0f);
}

// The default camera shows 640 units of x at z 0 across the screen: screen x = x + 320.
struct Screen : ::testing::Test {
    void SetUp() override
    {
        nlInitLibrary();
        nlInitMatrix(nullptr, 16);
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        scr_work_init();
    }
};

TEST_F(Screen, HorizontalMarginIsSixtyFourDesignUnits)
{
    struct Case {
        f32 right_edge; // screen x of the box's right edge
        s32 in;
    } cases[] = {
        {-108.0f, 0}, {-106.0f, 1}, {300.0f, 1}, {640.0f + 105.0f, 1}, {640.0f + 109.0f, 0}};
    for (const Case& c : cases) {
        Work w{};
        w.scale[0] = w.scale[1] = 1.0f;
        w.facing = 1;
        w.box_front = 0; // the right edge is the position
        w.pos[0] = c.right_edge - 320.0f;
        w.pos[1] = 95.0f;
        EXPECT_EQ(scr_in_x_ck(&w), c.in) << c.right_edge;
    }
}

TEST_F(Screen, FacingPicksTheBoxSideOnTheRight)
{
    Work w{};
    w.scale[0] = w.scale[1] = 1.0f;
    w.box_front = 30; // 50 pixels
    w.box_back = 0;
    w.pos[0] = -120.0f - 320.0f; // 13 pixels past the margin
    w.pos[1] = 95.0f;
    w.facing = 0; // the back is on the right
    EXPECT_EQ(scr_in_x_ck(&w), 0);
    w.facing = 1;
    EXPECT_EQ(scr_in_x_ck(&w), 1);
}

TEST_F(Screen, FarAwayObjectsAreOffScreenNotUndefined)
{
    Work w{};
    w.scale[0] = w.scale[1] = 1.0f;
    w.pos[0] = 3.0e30f;
    w.pos[1] = -3.0e30f;
    EXPECT_EQ(scr_in_ck(&w), 0);
    EXPECT_EQ(scr_top_ck(&w) + scr_bottom_ck(&w), 1);
}

// The screen y of the point (0, y, 0), found by halving: the fight camera's projection is
// monotonic in y.
f32 y_at_screen(f32 sy)
{
    auto at = [](f32 y) {
        const f32 p[3] = {0.0f, y, 0.0f};
        f32 o[2];
        get_2d_pos(p, o);
        return o[1];
    };
    f32 lo = -3000.0f, hi = 3000.0f;
    const bool rising = at(hi) > at(lo);
    for (int i = 0; i < 80; i++) {
        const f32 mid = (lo + hi) / 2;
        if ((at(mid) < sy) == rising)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

TEST_F(Screen, VerticalMarginIsSixteenDesignUnits)
{
    struct Case {
        u8 top, bottom; // box extents, 15/7 pixels each
        f32 sy;         // screen y of the position
        s32 in, above_ok, below_ok;
    } cases[] = {
        {0, 0, -33.0f, 1, 1, 1}, {0, 0, -36.0f, 0, 0, 1}, // 34.29 pixels over the top
        {0, 7, -48.0f, 1, 1, 1}, {0, 7, -51.0f, 0, 0, 1}, // the bottom extent: 15 more
        {0, 0, 513.0f, 1, 1, 1}, {0, 0, 516.0f, 0, 1, 0}, // under the bottom edge
        {7, 0, 528.0f, 1, 1, 1}, {7, 0, 531.0f, 0, 1, 0}, // the top extent: 15 more
    };
    for (const Case& c : cases) {
        Work w{};
        w.scale[0] = w.scale[1] = 1.0f;
        w.box_top = c.top;
        w.box_bottom = c.bottom;
        w.pos[1] = y_at_screen(c.sy);
        EXPECT_EQ(scr_in_y_ck(&w), c.in) << c.sy << " " << int(c.bottom);
        EXPECT_EQ(scr_top_ck(&w), c.above_ok) << c.sy << " " << int(c.bottom);
        EXPECT_EQ(scr_bottom_ck(&w), c.below_ok) << c.sy << " " << int(c.top);
    }
}

TEST_F(Screen, GroundCheckTakesTheBottomExtentLessSixteenUnits)
{
    struct Case {
        u8 bottom;
        f32 y;
        s32 under;
    } cases[] = {{0, 134.0f, 1}, {0, 135.0f, 0}, {7, 119.0f, 1}, {7, 120.0f, 0}};
    scr_work.height_limit = 100.0f;
    for (const Case& c : cases) {
        Work w{};
        w.scale[1] = 1.0f;
        w.box_bottom = c.bottom;
        w.pos[1] = c.y;
        EXPECT_EQ(ground_ck(&w), c.under) << c.y << " " << int(c.bottom);
    }
}

TEST_F(Screen, NetworkPlayProjectsByHandToTheSamePoint)
{
    const f32 pts[][3] = {{100.0f, 50.0f, 0.0f}, {-250.0f, 180.0f, 40.0f}, {0.0f, -60.0f, -90.0f}};
    for (const auto& p : pts) {
        f32 plain[2], by_hand[2];
        Sys->game_mode = 0;
        get_2d_pos(p, plain);
        Sys->game_mode = 5;
        get_2d_pos(p, by_hand);
        EXPECT_NEAR(by_hand[0], plain[0], 1e-2f) << p[0];
        EXPECT_NEAR(by_hand[1], plain[1], 1e-2f) << p[1];
    }
    Sys->game_mode = 0;
}

TEST(Caldir, AimsAtTheTarget)
{
    // The graphics library's nlAtan256 is real here, so the direction follows the points.
    const f32 o[3] = {0, 0, 0}, right[3] = {10, 0, 0}, up[3] = {0, 10, 0};
    EXPECT_EQ(caldir_pos_256(o, right), 64 - nlAtan256(0, 10));
    EXPECT_NE(caldir_pos_256(o, right), caldir_pos_256(o, up));
}
} // namespace
} // namespace home
