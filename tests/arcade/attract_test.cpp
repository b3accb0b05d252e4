// The arcade attract frame by frame on the synthetic set: the loop's screens in their order
// and for their times after power-on and after a game, a coin on every step, free play
// on every screen, the start rules (no challenger, event mode), the prompt's blink, and a
// start's clean records.
#include "arcade_rig.h"
#include "game/am_load.h"
#include "game/attract.h"
#include "game/book.h"
#include "game/entry.h"
#include "game/flow.h"
#include "game/sys_set.h"
#include "vazir/nl_am.h"

#include <vector>

using namespace arcade;

namespace {
struct Span {
    int mode, frames;
};

struct ArcadeAttract : ArcadeSuite {
    // Every character with the builder's plain data: the CPU stands.
    static void SetUpTestSuite() { make_set(plain_set_options()); }
    // The attract's steps and the frames each lasted, until `stop` steps have begun (the
    // last one's frames are those seen so far).
    std::vector<Span> steps(size_t stop, int limit = 12000)
    {
        std::vector<Span> out;
        for (int i = 0; i < limit; ++i) {
            fd_frame();
            if (sys_work.task != 1) break;
            if (out.empty() || out.back().mode != sys_work.mode) {
                if (out.size() == stop) {
                    break;
                }
                out.push_back({sys_work.mode, 0});
            }
            out.back().frames++;
        }
        return out;
    }
    // Runs until the attract is at the step, up to limit frames.
    bool until_step(int mode, int limit = 12000)
    {
        for (int i = 0; i < limit; ++i) {
            if (sys_work.task == 1 && sys_work.mode == mode) return true;
            fd_frame();
        }
        return false;
    }
};
} // namespace

TEST_F(ArcadeAttract, AfterPowerOnTheLoopRunsItsScreensForTheirTimes)
{
    boot();
    ASSERT_TRUE(to_attract(500, 0x0200));
    const std::vector<Span> s = steps(7);
    ASSERT_EQ(s.size(), 7u);
    const int order[] = {1, 2, 3, 4, 5, 6, 1};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(s[i].mode, order[i]) << i;
    // A step is seen from the frame that chose it; its first own frame sets it up and its
    // timer runs from the next. (The logo was chosen before the count began.)
    EXPECT_EQ(s[0].frames, 1 + 480 - 1);
    EXPECT_EQ(s[2].frames, 1 + 1 + 840 - 1);
    EXPECT_EQ(s[3].frames, 1 + 1 + 180 - 1); // the demo's data was in by then
    EXPECT_EQ(s[6].frames, 1 + 1 + 480 - 1);
    EXPECT_EQ(sys_work.entry_kind, 1); // the loop's count: the next demo's team
}

TEST_F(ArcadeAttract, AfterAGameTheRankingComesFirst)
{
    host_freeplay = 1;
    boot();
    ASSERT_TRUE(to_attract(500, 0x0200));
    fd_frames(3);
    fd_frame(0x8000);
    ASSERT_EQ(sys_work.task, 2);
    // The game's last step ends it.
    fd_frames(2);
    sys_work.step = 6;
    const std::vector<Span> s = [&] {
        for (int i = 0; i < 20 && sys_work.task != 1; ++i) fd_frame();
        return steps(3);
    }();
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s[0].mode, 6);
    EXPECT_EQ(s[1].mode, 1);
}

TEST_F(ArcadeAttract, ACoinOnAnyStepBringsTheCoinScreenAtOnceAndItDropsTheDemosLoad)
{
    // The step the coin comes on, every step of the attract's table: 0 its start, as at
    // power-on; 1-6 the loop's screens (on the title after its set-up has queued the demo's
    // load); 7 the coin screen itself, which goes on as it was; 8-10, which the cabinet's flow
    // never enters, put in the step byte over the logo.
    for (int mode = 0; mode <= 10; ++mode) {
        SCOPED_TRACE(mode);
        fd_restart();
        boot();
        if (mode == 0) {
            for (int i = 0; i < 500 && !(sys_work.task == 1 && sys_work.mode == 0); ++i)
                fd_frame(0x0200);
            ASSERT_EQ(sys_work.task, 1);
            ASSERT_EQ(sys_work.mode, 0);
        } else {
            ASSERT_TRUE(to_attract(500, 0x0200));
        }
        if (mode == 7) {
            fd_frame_io(0, 0, 1, 0);
            fd_frame();
        } else if (mode >= 8) {
            fd_frame();
            sys_work.mode = static_cast<u8>(mode);
            sys_work.step = 0;
        } else if (mode >= 1) {
            ASSERT_TRUE(until_step(mode));
            fd_frames(mode == 3 ? 2 : 1); // on the title: after its set-up queued the load
        }
        if (mode == 3) {
            EXPECT_NE(load_ck(), 0);
        }
        ASSERT_EQ(sys_work.mode, mode);
        const u8 step = sys_work.step;
        fd_frame_io(0, 0, 1, 0);
        EXPECT_EQ(sys_work.mode, 7);
        if (mode == 7) {
            EXPECT_EQ(sys_work.step, step) << "the coin screen is not set up again";
        }
        fd_frame();
        EXPECT_EQ(sys_work.mode, 7);
        EXPECT_EQ(sys_work.step, 1) << "the coin screen set up";
        EXPECT_EQ(load_ck(), 0); // nothing left loading
        fd_frames(600);          // no time limit
        EXPECT_EQ(sys_work.mode, 7);
        EXPECT_EQ(sys_work.task, 1);
    }
}

TEST_F(ArcadeAttract, InFreePlayAStartOnAnyScreenStartsAGameAndNoCoinScreenComes)
{
    host_freeplay = 1;
    for (int mode : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(mode);
        fd_restart();
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
        bool coin_screen = false;
        for (int i = 0; i < 12000 && sys_work.mode != mode; ++i) {
            if (i % 50 == 0)
                fd_frame_io(0, 0, 1, 0); // coins count for nothing
            else
                fd_frame();
            coin_screen |= sys_work.mode == 7;
        }
        ASSERT_EQ(sys_work.mode, mode);
        EXPECT_FALSE(coin_screen);
        fd_frame(0, 0x8000);
        EXPECT_EQ(sys_work.task, 2);
        EXPECT_EQ(sys_work.players, 2);
    }
}

TEST_F(ArcadeAttract, TheStartRulesChooseTheSidesThatEnter)
{
    // no challenger, event mode, the starts pressed in one frame -> the sides entered
    struct Case {
        u8 no_challenger, event;
        u32 pad1, pad2;
        u8 sides;
    };
    const Case cases[] = {
        {0, 0, 0x8000, 0x8000, 3}, {1, 0, 0x8000, 0x8000, 1}, {1, 0, 0, 0x8000, 2},
        {0, 1, 0x8000, 0, 3},      {0, 1, 0, 0x8000, 3},      {0, 0, 0x8000, 0, 1},
    };
    host_freeplay = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.no_challenger) << int(c.event) << " " << c.pad1 << " " << c.pad2);
        fd_restart();
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
        fd_frames(2);
        conf_no_challenge_flag = c.no_challenger;
        sys_work.entry_flag = c.event;
        fd_frame(c.pad1, c.pad2);
        EXPECT_EQ(sys_work.task, 2);
        EXPECT_EQ(sys_work.players, c.sides);
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(pl_work[side].entry.step == ENTRY_PLAY, (c.sides >> side & 1) != 0) << side;
    }
}

TEST_F(ArcadeAttract, TheCoinScreensPromptShowsTwentyFramesAndHidesFifteen)
{
    boot();
    ASSERT_TRUE(to_attract(500, 0x0200));
    fd_frame_io(0, 0, 1, 0);
    ASSERT_EQ(sys_work.mode, 7);
    std::vector<std::pair<int, int>> runs; // {shown, frames}
    for (int i = 0; i < 200; ++i) {
        fd_frame();
        if (runs.empty() || coin_blink.shown != runs.back().first)
            runs.push_back({coin_blink.shown, 0});
        runs.back().second++;
    }
    ASSERT_GE(runs.size(), 6u);
    for (size_t i = 1; i + 1 < runs.size(); ++i) // the first and last runs are cut
        EXPECT_EQ(runs[i].second, runs[i].first ? 20 : 15) << i;
}

TEST_F(ArcadeAttract, AStartedRunTakesNothingTheRankingDemoOrTheLastGameLeftInTheRecords)
{
    host_freeplay = 1;
    boot();
    ASSERT_TRUE(to_attract(500, 0x0200));
    fd_frames(2);
    // what the ranking demo shows with its first entry, or a game kept
    pl_work[0].win_cnt = 10;
    pl_work[0].score[0] = pl_work[0].saved_score[0] = 0x123456;
    pl_work[1].beaten[0] = 0xFF;
    pl_work[0].level_pt = pl_work[1].level_pt = 700; // the CPU level points of the last game
    pl_work[0].entry.match[0] = 0x100; // a card's unlocks stay for the entry to deal with
    fd_frame(0x8000);
    ASSERT_EQ(sys_work.task, 2);
    EXPECT_EQ(pl_work[0].win_cnt, 0);
    EXPECT_EQ(pl_work[0].score[0], 0u);
    EXPECT_EQ(pl_work[0].saved_score[0], 0u);
    EXPECT_EQ(pl_work[1].beaten[0], 0u);
    EXPECT_EQ(pl_work[0].level_pt, 0);
    EXPECT_EQ(pl_work[1].level_pt, 0);
    EXPECT_EQ(pl_work[0].entry.match[0], 0x100u);
}

// In coin play any credit or coin on either counter brings the coin screen, each word alone.
TEST_F(ArcadeAttract, AnyCreditOrCoinOfEitherCounterBringsTheCoinScreen)
{
    // the counter, and its word that holds 1: 0 credits, 1 coins
    const std::pair<int, int> cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const auto& [counter, word] : cases) {
        SCOPED_TRACE(testing::Message() << counter << " " << word);
        fd_restart();
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
        ASSERT_TRUE(until_step(1));
        fd_frame();
        credit_info = {};
        task_attract();
        ASSERT_EQ(sys_work.mode, 1) << "nothing on either counter";
        CreditCount& c = credit_info.count[counter];
        (word ? c.coins : c.credits) = 1;
        task_attract();
        EXPECT_EQ(sys_work.mode, 7);
        EXPECT_EQ(sys_work.step, 0);
    }
}
