// The whole game on the synthetic disc. zelt --dc with no input past the start-up card
// message plays the attract loop through the demo fight and the ranking demo (reviewed
// pictures). Frame by frame through the home build: a one-player game from the select
// through the presentation and a fight lost on time, the ranking, the continue running out,
// the name entry, the game over and the attract again; and a game whose fight is marked as
// the final boss's (the test sets the ending byte, as beating the final boss does: the synthetic
// disc's CPU teams cannot be beaten through eight matches in a short run) into the staff
// credits, their game over and the attract.
#include "game/entry.h"
#include "game/pl_main.h"
#include "game/ranking.h"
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

#include <string>

namespace home {
namespace {

constexpr u32 LEFT = 0x0800, BUTTON1 = 0x0200;
constexpr int RANK_FRAMES = 540; // the ranking screen's time

TEST(GameProgram, TheAttractLoopShowsTheDemoFightAndTheRanking)
{
    TempDir d;
    std::string err;
    ASSERT_TRUE(make_fixture_disc(d.file("disc"), {}, &err)) << err;
    ProgramRun r = run_program(d.path(),
                               "ZELT_DC_DISC=disc ZELT_PRESS=78:start ZELT_TRACE_GD=1 "
                               "ZELT_SHOT=4560,4700 ZELT_FRAMES=4701",
                               ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    const size_t stage = r.err.find("gd STG00POL.BIN");
    const size_t rank = r.err.find("gd DM06POL.BIN");
    ASSERT_NE(stage, std::string::npos) << "the demo fight's stage";
    ASSERT_NE(rank, std::string::npos) << "the ranking demo's scene";
    EXPECT_LT(stage, rank);
    const std::string golden = test_source_dir(__FILE__);
    for (const char* n : {"4560", "4700"})
        expect_golden_file(d.file(std::string("shot_") + n + ".bmp"),
                           golden + "/golden/game_run_rank_" + n + ".png");
}

class GameRun : public DiscSuite<> {
  protected:
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        fd_frame();
        for (int i = 0; i < 20 && Sys->task != 1; i++) fd_frame();
        ASSERT_EQ(Sys->task, 1) << "the attract";
    }
    void TearDown() override
    {
        fd_restart();
        // The disc holds no damaged data, whatever the game went through.
        EXPECT_TRUE(no_data_fault(testing::internal::GetCapturedStderr()));
    }
    // Frames with the pads until done() holds; the frames it took, or -1.
    template <class F> static int until(F done, int max, u32 pad1 = 0)
    {
        for (int i = 0; i < max; i++) {
            if (done()) return i;
            fd_frame(pad1);
        }
        return done() ? max : -1;
    }
    // From the attract into the fight of a one-player game.
    static void to_fight()
    {
        ASSERT_GT(fd_press_to_menu(1), 0);
        ASSERT_GT(fd_menu_decide(1), 0) << "arcade";
        ASSERT_GE(until([] { return Sys->step == 1; }, 10), 0);
        for (int i = 0; i < 6000 && Sys->step == 1; i++) fd_frame(i & 1 ? BUTTON1 : 0);
        ASSERT_EQ(Sys->step, 2) << "the select ended";
        ASSERT_GE(until([] { return game_play_ck() && vs_sys_work.state == VS_FIGHT; }, 3000), 0);
    }
    // Guarding until the clock runs out, with the CPU's point member ahead by d (< 0) or
    // behind (> 0).
    static void fight_to_time_over(s32 d)
    {
        PlayerWork* cpu = vs_sys_work.team[3];
        ASSERT_TRUE(cpu);
        cpu->vital = static_cast<s16>(pl_work[0].vital - d);
        // The CPU's side stands still (its pad, with nothing pressed): only the lives decide.
        cpu->cpu = 0;
        ASSERT_GE(until([] { return vs_sys_work.state != VS_FIGHT; }, 14000, LEFT), 0);
    }
};

TEST_F(GameRun, AGameLostGoesThroughTheRankingContinueNameEntryAndGameOver)
{
    // The attract with no input: the demo fight, the ranking demo, the logo again.
    ASSERT_TRUE(fd_attract_still());
    fd_frames(4, 0x8000);
    std::string order;
    s32 last = -1;
    for (int i = 0; i < 6000 && order.find(" 6 1") == std::string::npos; i++) {
        fd_frame();
        if (Sys->mode != last) order += " " + std::to_string(last = Sys->mode);
    }
    EXPECT_NE(order.find(" 5 6 1"), std::string::npos) << order;
    EXPECT_EQ(Sys->entry_kind, 1) << "the next ranking demo shows the wins table";

    ASSERT_NO_FATAL_FAILURE(to_fight());
    // A score for the first place, then the fight lost on time.
    pl_work[0].score[1] = 0x9;
    ASSERT_NO_FATAL_FAILURE(fight_to_time_over(-20));
    EXPECT_EQ(vs_sys_work.winner, 1);
    ASSERT_GE(until([] { return Sys->sub_step == 4; }, 3000), 0) << "the ranking";
    EXPECT_EQ(pl_work[0].entry.score_rank, 0) << "entered first";
    EXPECT_EQ(rank_score[0].chr[0], pl_work[0].kind);
    EXPECT_EQ(Sys->rank_kind, 0);
    const int ranking = until([] { return Sys->step != 2; }, 1000);
    EXPECT_NEAR(ranking, RANK_FRAMES + 1, 3);
    EXPECT_EQ(Sys->step, 3) << "the continue";
    bool named = false;
    ASSERT_GE(until(
                  [&] {
                      named |= pl_work[0].entry.step == ENTRY_NAME;
                      return Sys->task == 1;
                  },
                  12000),
              0)
        << "the game over, back to the attract";
    EXPECT_TRUE(named) << "the ranked player had the name entry";
    EXPECT_NE(rank_score[0].name[0], RANK_FONT_STAR) << "a name was stored";
    ASSERT_GE(until([] { return Sys->mode == 1; }, 3000), 0) << "the attract loop again";
}

TEST_F(GameRun, TheFinalBossBeatenBringsTheStaffCreditsThenTheGameOver)
{
    ASSERT_TRUE(fd_attract_still());
    ASSERT_NO_FATAL_FAILURE(to_fight());
    Sys->ending = 1; // the final boss's match
    ASSERT_NO_FATAL_FAILURE(fight_to_time_over(20));
    EXPECT_EQ(vs_sys_work.winner, 0);
    ASSERT_GE(until([] { return Sys->step == 4; }, 3000), 0) << "the staff credits";
    int letters = 0;
    const int credits = until(
        [&] {
            if (Sys->sub_step3 == 3)
                for (Work* w = work_top[6]; w; w = w->next) letters += w->pos[1] == 495.0f;
            return Sys->step != 4;
        },
        8000);
    EXPECT_NEAR(credits, 2 + 60 + 16 + 480 + 6000 + 32 + 240 + 120 + 240 + 1, 3);
    EXPECT_GT(letters, 20) << "the roll wrote its lines";
    EXPECT_EQ(Sys->step, 5) << "the game over";
    ASSERT_GE(until([] { return Sys->task == 1; }, 3000), 0) << "back to the attract";
}
} // namespace
} // namespace home
