// The home build's frame loop on the synthetic disc: the still frames after start-up and
// after a soft reset, the way from attract into the game task, the exit that waits for the
// memory card, and restarts that leave nothing behind.
#include "game/pad.h"
#include "game/system.h"
#include "game/vms.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <string>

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

// A game's start and end by its mode: the play points it opens with, the HUD row of the
// 4:3-squeeze video setting, the CPU level and menu of the game, and the ranking that the
// attract shows after it.
TEST_F(MainLoop, AGameStartsAndEndsByItsMode)
{
    to_attract();
    struct Case {
        u8 mode, players;
        s32 video;
        s32 points;   // after game_init and game_start
        u8 hud_row;   // 7 with the squeeze, else 3
        u8 kind_end;  // the ranking the attract shows next
        u8 cpu_level; // the setting (5 here), or training's own 1
    } cases[] = {
        {0, 3, 0, 200, 3, 0, 5}, // arcade, both sides
        {0, 1, 1, 100, 7, 0, 5}, // arcade, one side; the squeeze
        {1, 3, 2, 100, 3, 0, 5}, // versus
        {7, 1, 0, 100, 3, 2, 5}, // score attack: its own ranking next
        {2, 1, 0, 0, 3, 0, 1},   // training: no points
    };
    for (const Case& c : cases) {
        Sys->task = 2;
        Sys->mode = Sys->step = 0;
        Sys->phase = 96;
        Sys->game_mode = c.mode;
        Sys->players = c.players;
        Sys->difficulty = 5;
        Sys->entry_kind = 1;
        Sys->demo_flag = 1;
        option_w.video = c.video;
        vms_work.play_point = 0;
        game_init();
        EXPECT_EQ(Sys->mode, 1) << int(c.mode);
        EXPECT_EQ(Sys->game_on, 1);
        EXPECT_EQ(Sys->hud_row, c.hud_row) << int(c.mode);
        EXPECT_EQ(Sys->cpu_level, c.cpu_level) << int(c.mode);
        EXPECT_EQ(Sys->menu_no, 6);
        EXPECT_EQ(Sys->entry_kind, 0);
        EXPECT_EQ(Sys->demo_flag, 0);
        EXPECT_EQ(Sys->training, c.mode == 2 ? 1 : 0);
        game_start();
        EXPECT_EQ(Sys->step, 1) << "the select is next";
        EXPECT_EQ(vms_work.play_point, c.points) << int(c.mode) << " " << int(c.players);
        Sys->sub_step5 = 1;
        Sys->wait_cnt4 = 9;
        game_end();
        EXPECT_EQ(Sys->task, 1);
        EXPECT_EQ(Sys->phase, 64u);
        EXPECT_EQ(Sys->sub_step5, 0);
        EXPECT_EQ(Sys->wait_cnt4, 0) << "the screens' four counters are cleared";
        EXPECT_EQ(Sys->entry_kind, c.kind_end) << int(c.mode);
    }
    option_w.video = 0;
}

// The game task's frame: the per-game frame byte and the input copy (not in network play),
// then the reset chord, which ends the frame there; in network play only the local pad's
// chord counts.
TEST_F(MainLoop, TheGameTaskCountsItsFrameAndStopsAtTheResetChord)
{
    to_attract();
    struct Case {
        u8 net, local; // network play, the local side
        int chord_pad; // -1 none
        bool reset;
        u8 game_frame;
    } cases[] = {
        {0, 0, -1, false, 1}, {0, 0, 0, true, 1},
        {0, 0, 1, true, 1},   {1, 1, 0, false, 0}, // the other console's pad
        {1, 1, 1, true, 0},
    };
    for (const Case& c : cases) {
        task_wait = 0;
        reset_lock = 0;
        Sys->task = 2;
        Sys->mode = 1;
        Sys->step = 6; // the game's end: back to attract when the task goes on
        Sys->phase = 96;
        Sys->game_mode = 1;
        Sys->game_frame = 0;
        Sys->menu_no = 6;
        net_play_flag = c.net;
        net_side = c.local;
        for (int pad = 0; pad < 2; pad++) sw_work[pad].now = pad == c.chord_pad ? 0x8360 : 0;
        sys_task();
        const auto at = std::to_string(c.net) + " " + std::to_string(c.chord_pad);
        EXPECT_EQ(Sys->game_frame, c.game_frame) << at;
        EXPECT_EQ(task_wait, c.reset ? 30 : 0) << at;
        EXPECT_EQ(Sys->menu_no, c.reset ? 7 : 6) << at;
        EXPECT_EQ(Sys->task, 1) << at;
        EXPECT_EQ(Sys->mode, 0) << at << ": the reset ends the task's frame";
    }
    net_play_flag = 0;
    net_side = 0;
    for (int pad = 0; pad < 2; pad++) sw_work[pad].now = 0;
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
