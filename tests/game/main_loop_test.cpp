// The home build's frame loop on the synthetic disc: the still frames after start-up and
// after a soft reset, the way from attract into the game task, the exit that waits for the
// memory card, and restarts that leave nothing behind.
#include "game/system.h"
#include "game/vms.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

namespace home {
namespace {
constexpr u32 START = 0x8000;

struct MainLoop : DiscSuite<> {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
    }
    void TearDown() override
    {
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
    // Frames until the dispatcher has run the start-up task (it seeds and moves to attract).
    void to_attract()
    {
        fd_frame(); // the start-up sets Sys
        for (int i = 0; i < 10 && Sys->task != 1; i++) fd_frame();
        ASSERT_EQ(Sys->task, 1);
    }
};

TEST_F(MainLoop, TheDispatcherWaitsThreeFramesAfterStartUp)
{
    fd_frames(2); // start-up, then the game-side initialisation
    EXPECT_EQ(Sys->phase, 32u);
    EXPECT_EQ(task_wait, 3);
    int still = 0;
    while (Sys->task == 0 && Sys->mode == 0 && still < 10) {
        fd_frame();
        still++;
    }
    EXPECT_EQ(still, 3) << "three still frames, then the start-up task runs";
    to_attract();
    EXPECT_EQ(Sys->phase, 64u);
}

TEST_F(MainLoop, StartInAttractBeginsAnArcadeGame)
{
    to_attract();
    // Past the start-up card message and the logo to the press-start title, where the
    // second player's start enters the home menu.
    ASSERT_GT(fd_press_to_menu(2), 0);
    EXPECT_EQ(Sys->players, 2);
    EXPECT_EQ(Sys->task, 3) << "the home menu";
    ASSERT_GT(fd_menu_decide(2), 0) << "pad 2 decides on arcade";
    EXPECT_EQ(Sys->task, 2);
    EXPECT_EQ(Sys->phase, 96u);
    fd_frames(3);
    EXPECT_EQ(Sys->mode, 1) << "game_init ran";
    EXPECT_EQ(Sys->step, 1) << "game_start handed over to select";
    EXPECT_EQ(Sys->sel_sides, 2) << "side 1 takes part in the select";
    EXPECT_EQ(Sys->human_sides, 0) << "and becomes a human side when the select ends";
    EXPECT_EQ(vms_work.play_point, 100) << "an arcade game of one side starts with 100 points";
}

TEST_F(MainLoop, AfterASoftResetTheDispatcherStaysStillThirtyFrames)
{
    to_attract();
    ASSERT_GT(fd_press_to_menu(1), 0);
    ASSERT_GT(fd_menu_decide(1), 0);
    fd_frames(3);
    ASSERT_EQ(Sys->task, 2);
    soft_reset(1);
    EXPECT_EQ(vms_work.play_point, 0) << "the abandoned game's points are charged and dropped";
    // Start is pressed anew every other frame (the pads are read at every vertical blank);
    // the first attract frame the dispatcher runs starts the attract over.
    int frames = 0;
    for (; frames < 40 && Sys->mode == 0; frames++) fd_frame(frames & 1 ? START : 0);
    EXPECT_EQ(frames, 30) << "the dispatcher runs again on the 30th frame after the reset";
    EXPECT_EQ(Sys->mode, 7) << "a soft reset starts the attract at the press-start title";
}

TEST_F(MainLoop, TheExitWaitsForTheMemoryCard)
{
    to_attract();
    const u32 quits = g_test_quit_requests;
    vms_work.running = 1;
    exit_req = 1;
    const u32 frames = Sys->frame_cnt;
    fd_frames(3);
    EXPECT_EQ(Sys->frame_cnt, frames + 3) << "frames run while the card is busy";
    EXPECT_EQ(g_test_quit_requests, quits);
    vms_work.running = 0;
    fd_frame();
    EXPECT_EQ(Sys->frame_cnt, frames + 3) << "the loop leaves before the task";
    fd_frames(2);
    EXPECT_EQ(g_test_quit_requests, quits + 1) << "the program ends through the console's exit";
}

// Two hundred starts and restarts in one process: run under the leak checker in CI.
TEST_F(MainLoop, RestartsLeaveNothingBehind)
{
    for (int i = 0; i < 200; i++) {
        fd_frames(3);
        fd_restart();
        ASSERT_EQ(fd_start(s_disc->path()), 1) << i;
    }
    fd_frames(3);
    EXPECT_EQ(Sys->phase, 32u);
}
} // namespace
} // namespace home
