// The CPU opponent's level: the points that time fighting adds, the level they give under
// the limit of the difficulty and the match, the demo level and the perfect bonus.
#include "game/em.h"
#include "game/flow.h"
#include "game/game_main.h"
#include "game/obj_sub.h"
#include "game/pl_main.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <gtest/gtest.h>

#include <cstring>

namespace home {
namespace {

// Checks the CPU level logic through the globals it works on: each test writes settings and points
// into Sys, cpu_level_work and pl_work, calls one of the level functions, then reads the outcome
// back from the same globals. Points build up in level_pt through time and perfect rounds, and
// level_set turns them into a level at 80 points a step. Because the calls leave their results in
// shared state, SetUp clears that state before each test, and tests that loop over independent
// cases call it again by hand.
struct EmLevel : testing::Test {
    void SetUp() override
    {
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(&vs_sys_work, 0, sizeof vs_sys_work);
        memset(static_cast<void*>(pl_work), 0, sizeof pl_work);
        cpu_level_work = {};
        // A fixed random state makes every test start from the same draw, so results don't depend
        // on which test ran before.
        rnd_hi = 0x12;
        rnd_lo = 0x34;
    }
};

TEST_F(EmLevel, PointsGiveTheLevelUnderTheLimit)
{
    // Each row gives the inputs, then the expected level and the points left behind. Below the
    // limit the points stay as they are: 479 / 80 gives 5 and 479 remains. Once the limit level is
    // reached, they become the last value of that level, (limit + 1) * 80 - 1. With limit 6 that
    // is 559, so 480 and 500 are raised to it and 1000 is cut down to it.
    struct Case {
        u8 region, difficulty, match;
        s16 points;
        s16 level, points_after;
    } cases[] = {
        {1, 7, 0, 0, 0, 0},        {1, 7, 0, 79, 0, 79},      {1, 7, 0, 80, 1, 80},
        {1, 7, 0, 159, 1, 159},    {1, 7, 0, 160, 2, 160},    {1, 7, 0, 2559, 31, 2559},
        {1, 7, 0, 9000, 31, 2559}, {0, 0, 0, 1000, 4, 399},   {1, 0, 0, 1000, 6, 559},
        {1, 0, 0, 500, 6, 559},    {1, 0, 0, 480, 6, 559},    {1, 0, 0, 479, 5, 479},
        {1, 2, 3, 3000, 28, 2319}, {1, 1, 7, 3000, 31, 2559}, {1, 0, 7, 3000, 26, 2159},
        {0, 6, 1, 3000, 26, 2159}, {1, 6, 9, 3000, 27, 2239}, // match numbers wrap at 8
        {6, 5, 1, 3000, 22, 1839},
    };
    for (const Case& c : cases) {
        SetUp();
        Sys->region = c.region;
        cpu_level_work.difficulty = c.difficulty;
        Sys->match_no = c.match;
        pl_work[0].level_pt = c.points;
        EXPECT_EQ(level_set(&pl_work[0]), c.level)
            << int(c.region) << " " << int(c.difficulty) << " " << int(c.match) << " " << c.points;
        EXPECT_EQ(cpu_level_work.level, c.level);
        EXPECT_EQ(pl_work[0].level_pt, c.points_after);
    }
    // The demo fights play at the top level whatever the points.
    SetUp();
    Sys->demo_flag = 1;
    EXPECT_EQ(level_set(&pl_work[0]), 31);
}

TEST_F(EmLevel, TimeAddsPointsEveryFiveSeconds)
{
    // Region 0: the first addition on frame 241, then every 300 frames: 10, 10, 10, 15 ...
    Sys->region = 0;
    std::vector<s16> at;
    for (int f = 1; f <= 241 + 300 * 7; f++) {
        cpu_level_time();
        if (f == 240) {
            EXPECT_EQ(pl_work[0].level_pt, 0);
        }
        // The remainder is zero first at frame 241 and last at 2341, which collects eight totals.
        // Earlier frames give a negative, nonzero remainder.
        if ((f - 241) % 300 == 0) at.push_back(pl_work[0].level_pt);
    }
    EXPECT_EQ(at, (std::vector<s16>{10, 20, 30, 45, 60, 75, 90, 108}));
    EXPECT_EQ(pl_work[1].level_pt, 108) << "both sides gain";
    cpu_level_work.difficulty = 7;
    // The sixth addition leaves 75 points and the seventh 90, so level 1 starts between them; 79
    // is the last total that still gives level 0.
    pl_work[0].level_pt = 79;
    EXPECT_EQ(level_set(&pl_work[0]), 0);
    pl_work[0].level_pt = 90;
    EXPECT_EQ(level_set(&pl_work[0]), 1) << "the seventh addition reaches level 1";

    // After 159 seconds the step stops: region 0's additions stay at the step reached.
    SetUp();
    Sys->region = 0;
    // 400 seconds at 60 frames each runs well past the point where the step stops growing.
    for (int f = 0; f < 60 * 400; f++) cpu_level_time();
    const s16 before = pl_work[0].level_pt;
    // With one addition every 300 frames, this window holds exactly one wherever it starts, so the
    // difference is the size of a single addition.
    for (int f = 0; f < 300; f++) cpu_level_time();
    EXPECT_EQ(pl_work[0].level_pt - before, 20);
    EXPECT_LE(cpu_level_work.step, 32);

    // Other regions add 80; training adds nothing.
    for (u8 mode : {u8(0), u8(2)}) {
        SetUp();
        Sys->region = 1;
        Sys->game_mode = mode;
        // 241 frames is just long enough for the first addition.
        for (int f = 0; f < 241; f++) cpu_level_time();
        EXPECT_EQ(pl_work[0].level_pt, mode == 2 ? 0 : 80) << int(mode);
    }
}

TEST_F(EmLevel, TheLevelFollowsTheHumanSide)
{
    Sys->region = 1;
    cpu_level_work.difficulty = 7;
    pl_work[0].level_pt = 100;
    pl_work[1].level_pt = 400;
    // Side 0 has 100 / 80 = level 1 and side 1 has 400 / 80 = level 5. With both sides human (3),
    // side 0's points decide.
    for (u8 sides : {u8(1), u8(2), u8(3)}) {
        Sys->human_sides = sides;
        cpu_level_set();
        EXPECT_EQ(cpu_level_work.level, sides == 2 ? 5 : 1) << int(sides);
    }
    Sys->game_mode = 2;
    Sys->human_sides = 1;
    // The points alone would give level 1, so a 9 that survives shows the call left the level
    // untouched.
    cpu_level_work.level = 9;
    cpu_level_set();
    EXPECT_EQ(cpu_level_work.level, 9) << "training keeps the level";
}

TEST_F(EmLevel, InitTakesTheDifficultyAndSometimesZero)
{
    Sys->difficulty = 5;
    pl_work[0].level_pt = pl_work[1].level_pt = 500;
    cpu_level_work.seconds = 40;
    int zero = 0;
    // Walks through all 65536 values of the two random bytes, so the count of zero difficulties
    // below is exact and repeatable.
    for (u32 seed = 0; seed < 0x10000; seed++) {
        rnd_hi = static_cast<u8>(seed >> 8);
        rnd_lo = static_cast<u8>(seed);
        // Draws the number that cpu_level_init is about to draw; the state is then put back so
        // that both see the same value. This holds only while the difficulty choice uses the first
        // draw made there.
        const u8 first = Rnd();
        rnd_hi = static_cast<u8>(seed >> 8);
        rnd_lo = static_cast<u8>(seed);
        cpu_level_init();
        EXPECT_EQ(cpu_level_work.difficulty, (first & 0x7F) == 0 ? 0 : 5);
        zero += cpu_level_work.difficulty == 0;
        // Only the first pass starts with the 40 seconds set above, so the reset is checked there.
        if (seed == 0) {
            EXPECT_EQ(cpu_level_work.seconds, 0);
            EXPECT_EQ(cpu_level_work.level, 0);
            EXPECT_EQ(pl_work[0].level_pt, 500) << "the sides' points are the records' own";
            EXPECT_EQ(pl_work[1].level_pt, 500);
        }
    }
    // 65536 / 128 is 512, and the bounds accept anything strictly between 256 and 1024.
    EXPECT_GT(zero, 0x10000 / 128 / 2) << "about one game in 128";
    EXPECT_LT(zero, 0x10000 / 128 * 2);
    Sys->demo_flag = 1;
    cpu_level_init();
    EXPECT_EQ(cpu_level_work.level, 31);
}

TEST_F(EmLevel, PerfectRoundAddsEightyToTheCpuSide)
{
    // The bonus needs a winning side run by the CPU with all three members at 144 vital; a single
    // point lost by the last one cancels it.
    struct Case {
        s8 winner;
        u8 cpu;
        s16 vital[3];
        s16 gain;
    } cases[] = {
        {1, 1, {144, 144, 144}, 80}, {1, 1, {144, 144, 143}, 0},  {1, 0, {144, 144, 144}, 0},
        {-1, 1, {144, 144, 144}, 0}, {0, 1, {144, 144, 144}, 80},
    };
    for (const Case& c : cases) {
        SetUp();
        vs_sys_work.winner = c.winner;
        // A winner of -1 means no side won and can't serve as an index, so side 1 is filled in
        // instead and must gain nothing.
        const int side = c.winner < 0 ? 1 : c.winner;
        for (int m = 0; m < 3; m++) {
            // pl_work alternates the sides (side 1 owns 1, 3 and 5), while team keeps each side's
            // three members together (side 1 owns 3, 4 and 5).
            PlayerWork* p = &pl_work[m * 2 + side];
            p->vital = c.vital[m];
            p->cpu = c.cpu;
            vs_sys_work.team[side * 3 + m] = p;
        }
        pl_work[side].level_pt = 100;
        cpu_level_perfect();
        EXPECT_EQ(pl_work[side].level_pt, 100 + c.gain) << int(c.winner) << " " << int(c.cpu);
    }
}

} // namespace
} // namespace home
