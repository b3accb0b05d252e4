// Whole matches of the home build on the synthetic disc, frame by frame through the pads:
// from the start press through the select and the presentation's loads, the entrance, the
// fight, time over and the results, to the next match or back to the attract.
#include "game/pl_act.h"
#include "game/pl_main.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace home {
namespace {
constexpr u32 START = 0x8000, RIGHT = 0x0400, LEFT = 0x0800, BUTTON1 = 0x0200;

struct MatchRun : DiscSuite<> {
    // The flow of matches, on fighters playing the formula's plain data (no move data of
    // their own): the CPU's punches and the player's guard as every character has them,
    // whatever moves of its own one has.
    static void SetUpTestSuite()
    {
        DiscOptions o;
        o.own_moves = false;
        make_disc(o);
    }
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        fd_frame(); // the start-up sets Sys
        for (int i = 0; i < 20 && Sys->task != 1; i++) fd_frame();
        ASSERT_EQ(Sys->task, 1) << "the attract";
    }
    void TearDown() override
    {
        fd_restart();
        // The disc holds no damaged data, whatever the game went through.
        EXPECT_TRUE(no_data_fault(testing::internal::GetCapturedStderr()));
    }
    // One frame; the round phases seen at the end of displayed frames are collected in order,
    // each once per visit (the wait phase lasts one logic frame and is never seen).
    void frame(u32 pad1, u32 pad2)
    {
        fd_frame(pad1, pad2);
        frames++;
        if (game_play_ck() && Sys->sub_step == 3 && Sys->sub_step2 != 0 &&
            (phases.empty() || phases.back() != vs_sys_work.state))
            phases.push_back(vs_sys_work.state);
    }
    // From the attract into the fight: Start on the pads of sides through the attract's
    // press-start title, then on the select the
    // first button every other frame on the same pads (each press takes the choice in front
    // of it), then frames until the round's fight phase.
    void to_fight(u32 sides)
    {
        // Past the start-up card message and the logo to the press-start title, whose start
        // on the sides' pads enters the home menu; start there decides on arcade.
        ASSERT_GT(fd_press_to_menu(sides), 0);
        ASSERT_GT(fd_menu_decide(sides), 0) << "arcade";
        for (int i = 0; i < 10 && Sys->step != 1; i++) frame(0, 0);
        ASSERT_EQ(Sys->task, 2);
        ASSERT_EQ(Sys->step, 1) << "the select";
        for (int i = 0; i < 6000 && Sys->step == 1; i++) {
            const u32 b = i & 1 ? BUTTON1 : 0;
            frame(sides & 1 ? b : 0, sides & 2 ? b : 0);
        }
        ASSERT_EQ(Sys->step, 2) << "the select ended";
        for (int i = 0; i < 2000 && !(game_play_ck() && vs_sys_work.state == VS_FIGHT); i++)
            frame(0, 0);
        ASSERT_EQ(vs_sys_work.state, VS_FIGHT);
    }
    std::vector<int> phases;
    int frames = 0;
};

TEST_F(MatchRun, OnePlayerWinsOnTimeAndTheNextMatchBegins)
{
    ASSERT_NO_FATAL_FAILURE(to_fight(1));
    EXPECT_EQ(Sys->human_sides, 1);
    EXPECT_EQ(Sys->vs_play, 0);
    EXPECT_EQ(pl_work[1].cpu, 1) << "side 1 is the CPU";
    EXPECT_EQ(phases, (std::vector<int>{VS_INIT, VS_APPEAR, VS_READY, VS_FIGHT}));
    EXPECT_TRUE(pl_work[0].disp_on && pl_work[1].disp_on) << "both point members are out";

    // The CPU's point member has walked in on its script (to 30 design units in front of the
    // player) and punches, resting between punches.
    PlayerWork* cpu = vs_sys_work.team[3];
    ASSERT_TRUE(cpu);
    EXPECT_TRUE(cpu->cpu);
    EXPECT_LT(cpu->pos[0] - pl_work[0].pos[0], 100.0f) << "walked in from " << 213.3f;
    int punches = 0, marks = 0;
    for (int i = 0; i < 120; i++) {
        const u8 act = cpu->act;
        frame(0, 0);
        if (cpu->act == ACT_NML_ATCK && act != ACT_NML_ATCK) punches++;
        if (work_top[8]) marks++;
    }
    EXPECT_GE(punches, 2) << "a punch every script round";
    EXPECT_LT(pl_work[0].vital, 144) << "the punches hit the standing player";
    EXPECT_GT(marks, 0) << "with hit marks on list 8";
    // Holding back, the player guards the CPU's middle punches: no more damage.
    for (int i = 0; i < 30; i++) frame(LEFT, 0);
    const s16 guarded = pl_work[0].vital;
    for (int i = 0; i < 600; i++) frame(LEFT, 0);
    EXPECT_EQ(pl_work[0].vital, guarded) << "every punch guarded";
    // A lead for the player, who guards on until the clock runs out.
    cpu->vital = static_cast<s16>(pl_work[0].vital - 20);
    const int fight_start = frames - 750;
    for (int i = 0; i < 12000 && vs_sys_work.state == VS_FIGHT; i++) frame(LEFT, 0);
    ASSERT_EQ(vs_sys_work.state, VS_END_WAIT);
    EXPECT_EQ(vs_sys_work.time_over, 1);
    EXPECT_EQ(vs_sys_work.winner, 0);
    EXPECT_EQ(vs_sys_work.finish_kind, FINISH_TIME);
    // 99 counts of 120 logic frames at game speed 1: 5 logic frames in 4 displayed ones.
    EXPECT_EQ(Sys->game_speed, 1);
    EXPECT_NEAR(frames - fight_start, 99 * 120 * 4 / 5, 120);

    for (int i = 0; i < 3000 && Sys->sub_step == 3; i++) frame(0, 0);
    EXPECT_EQ(phases, (std::vector<int>{VS_INIT, VS_APPEAR, VS_READY, VS_FIGHT, VS_END_WAIT, VS_WIN,
                                        VS_BONUS, VS_EXIT}))
        << "the win pose and the bonus screen of a one-player win";
    // play_end: the winner goes on to the next match.
    EXPECT_EQ(Sys->match_no, 1);
    EXPECT_EQ(Sys->human_sides, 1);
    EXPECT_EQ(pl_work[0].match_no_pl, 1);
    EXPECT_NE(pl_work[0].beaten[0], 0u) << "the CPU team's characters are beaten";
    phases.clear();
    for (int i = 0; i < 2000 && !(game_play_ck() && vs_sys_work.state == VS_FIGHT); i++)
        frame(0, 0);
    EXPECT_EQ(Sys->task, 2);
    EXPECT_EQ(vs_sys_work.state, VS_FIGHT) << "the second match";
    EXPECT_EQ(phases, (std::vector<int>{VS_INIT, VS_APPEAR, VS_READY, VS_FIGHT}));
}

TEST_F(MatchRun, TwoPlayersMeetThroughBothPadsAndDrawOnTime)
{
    conf_round_time = 0; // 30 counts, as the options set it
    ASSERT_NO_FATAL_FAILURE(to_fight(3));
    EXPECT_EQ(Sys->human_sides, 3);
    EXPECT_EQ(Sys->vs_play, 1);
    EXPECT_EQ(pl_work[0].cpu | pl_work[1].cpu, 0);
    const f32 gap0 = pl_work[1].pos[0] - pl_work[0].pos[0];
    for (int i = 0; i < 90; i++) frame(RIGHT, LEFT);
    EXPECT_EQ(pl_work[0].sw_now & 0x0C00, RIGHT & 0x0C00) << "pad 1 reaches side 0";
    EXPECT_NE(pl_work[1].sw_now & 0x0C00, 0) << "pad 2 reaches side 1";
    const f32 gap = pl_work[1].pos[0] - pl_work[0].pos[0];
    EXPECT_LT(gap, gap0 - 100.0f) << "both walked";
    EXPECT_GT(gap, 20.0f) << "and stopped at each other's push box";
    EXPECT_LT(std::fabs(pl_work[0].pos[0] + pl_work[1].pos[0]), 1.0f) << "pushed evenly";

    for (int i = 0; i < 5000 && Sys->task == 2; i++) frame(0, 0);
    EXPECT_EQ(phases, (std::vector<int>{VS_INIT, VS_APPEAR, VS_READY, VS_FIGHT, VS_END_WAIT, VS_WIN,
                                        VS_EXIT}))
        << "a draw has no bonus screen";
    EXPECT_EQ(vs_sys_work.winner, -1);
    EXPECT_EQ(vs_sys_work.finish_kind, FINISH_TIME_DRAW);
    EXPECT_EQ(Sys->task, 1) << "nobody goes on: back to the attract";
}
} // namespace
} // namespace home
