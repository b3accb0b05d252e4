// The match sequence in the fight harness: the end of a match (winner, counters, beaten
// characters, rankings' scores and play points) after chosen winners, the extra logic frames
// of the game speeds, the binding of the select choices, and the attract's demo fight.
#include "game/am_load.h"
#include "game/entry.h"
#include "game/flow.h"
#include "game/game_main.h"
#include "game/ranking.h"
#include "game/system.h"
#include "game/vms.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <cstring>

namespace home {
namespace {

// Sets the game's shared state by hand, runs the match code on it and reads back what it left. The
// state is global: the system work, the six player slots, the versus work and the memory-card
// work. Tests that check several cases therefore mostly restart the harness before each one. Some
// tests call the end of a match, one play frame or the demo directly, while others set the sub
// step and let the game step choose what runs. Player slots alternate between the sides, so an
// even slot belongs to side 0 and an odd one to side 1.
class GameMain : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        // A pause left set would keep play_move from running any logic frame, so every test begins
        // without one.
        pause_work = {};
        vms_work.play_point = 0;
    }
};

// Sys and match settings of one end of a match, and what play_end leaves.
struct EndCase {
    const char* what;
    // humans is a mask of sides: 1 is side 0, 2 is side 1 and 3 is both. A winner of 0xFF turns
    // into -1 when the test casts it to s8.
    u8 mode, humans, winner; // winner: 0, 1 or 0xFF a draw
    // ending marks the match that clears the mode. entered stands for a continue, which halves the
    // reward in the table: 400 points at level 3 become 200.
    u8 ending, entered, cpu_level;
    // expected
    u8 humans_after, match_no, result_side;
    u8 win_cnt[2], vs_wins[2], vs_losses[2], vs_draws[2];
    // Both arrays are indexed by side, and a beaten character sets the bit of its own number. If
    // side 0 wins, it beats 0x01, 0x03 and 0x22: bits 1 and 3 make 0x0A in the first word, and
    // 0x22 is 34, so bit 34 - 32 = 2 makes 0x04 in the second. If side 1 wins, it beats 0x00, 0x02
    // and 0x04, which make 0x15.
    u32 beaten0[2], beaten1[2]; // per side's member 0: the two beaten words
    // A lone human's score is kept whether the match was won, lost or drawn; with two humans
    // neither score is saved.
    bool scores_saved[2];
    s32 points;
    // Step 2 stays in the game, 0 returns to the select after a versus match, and 4 is the staff
    // credits after a cleared arcade game.
    s8 step; // the game task's step afterwards; -1 unchanged (2)
};

// The rows are positional, in the field order of EndCase, and an empty pair of braces means zero
// for both sides. A new field in the struct must be added at the same place in every row.
const EndCase kEnds[] = {
    {"one player wins",
     0,
     1,
     0,
     0,
     0,
     0,
     1,
     1,
     0,
     {},
     {},
     {},
     {},
     {0x0A, 0},
     {0x04, 0},
     {1, 0},
     0,
     2},
    {"one player on side 1 wins",
     0,
     2,
     1,
     0,
     0,
     0,
     2,
     1,
     1,
     {},
     {},
     {},
     {},
     {0, 0x15},
     {0, 0},
     {0, 1},
     0,
     2},
    {"one player loses", 0, 1, 1, 0, 0, 0, 0, 0, 0, {}, {}, {}, {}, {0, 0}, {0, 0}, {1, 0}, 0, 2},
    {"one player draw", 0, 1, 0xFF, 0, 0, 0, 0, 0, 0, {}, {}, {}, {}, {0, 0}, {0, 0}, {1, 0}, 0, 2},
    {"two players, side 1 wins",
     0,
     3,
     1,
     0,
     0,
     0,
     2,
     0,
     1,
     {0, 1},
     {},
     {},
     {},
     {0, 0},
     {0, 0},
     {0, 0},
     0,
     2},
    {"versus, side 0 wins",
     1,
     3,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {1, 0},
     {1, 0},
     {0, 1},
     {},
     {0, 0},
     {0, 0},
     {0, 0},
     0,
     0},
    {"versus draw", 1, 3, 0xFF, 0, 0, 0, 0, 0, 0, {}, {}, {}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, 0, 0},
    {"arcade cleared at level 3",
     0,
     1,
     0,
     1,
     0,
     3,
     1,
     1,
     0,
     {},
     {},
     {},
     {},
     {0x0A, 0},
     {0x04, 0},
     {1, 0},
     400,
     4},
    {"arcade cleared at level 3 after a continue",
     0,
     1,
     0,
     1,
     1,
     3,
     1,
     1,
     0,
     {},
     {},
     {},
     {},
     {0x0A, 0},
     {0x04, 0},
     {1, 0},
     200,
     4},
};

TEST_F(GameMain, TheEndOfAMatchCountsTheWinnerAsTheModeSays)
{
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE(c.what);
        // play_end adds to counters and beaten words, so each case needs a fresh start or it would
        // see the sums of the cases before it.
        ASSERT_TRUE(fh_start());
        vms_work.play_point = 0;
        // Slot 5 (side 1) holds a character past 31, to reach the second beaten word.
        static const u8 chars[PL_MAX] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x22};
        for (int i = 0; i < PL_MAX; i++) {
            PlayerWork& p = pl_work[i];
            p.char_sel = chars[i];
            // This gives the members of each side the orders 2, 1, 0, the reverse of the starting
            // order, so that a reset to 0, 1, 2 can be told from an order left alone.
            p.team_order = 2 - i / 2; // play_end puts the losers' order back
            p.score[0] = 0x00000001;
            // The slot number in the low digits shows whose score was saved: side 0 must keep
            // 0x23450000 and side 1 0x23450001.
            p.score[1] = 0x23450000 + i;
        }
        Sys->step = 2;
        Sys->sub_step = 3;
        Sys->sub_step2 = 3;
        Sys->game_mode = c.mode;
        Sys->human_sides = Sys->human_sides0 = c.humans;
        Sys->vs_play = c.humans == 3;
        Sys->ending = c.ending;
        Sys->entered = c.entered;
        Sys->cpu_level = c.cpu_level;
        vs_sys_work.winner = static_cast<s8>(c.winner);
        play_end();

        EXPECT_EQ(Sys->human_sides, c.humans_after);
        EXPECT_EQ(Sys->match_no, c.match_no);
        EXPECT_EQ(Sys->result_side, c.result_side);
        EXPECT_EQ(Sys->step, c.step);
        // A match that stays in step 2 moves on to sub step 4, the ranking; a change of step
        // starts again from sub step 0.
        EXPECT_EQ(Sys->sub_step, c.step == 2 ? 4 : 0);
        EXPECT_EQ(Sys->sub_step2, 0);
        EXPECT_EQ(vms_work.play_point, c.points);
        EXPECT_EQ(Sys->arcade_clear, c.mode == 0 && c.ending);
        if (c.step == 0) { // back to the select screen for another match
            EXPECT_EQ(Sys->players, 3);
            EXPECT_EQ(Sys->sel_sides, 3);
            EXPECT_EQ(Sys->entering, 3);
        }
        for (int s = 0; s < 2; s++) {
            SCOPED_TRACE(s);
            const PlayerWork& p = pl_work[s];
            EXPECT_EQ(p.win_cnt, c.win_cnt[s]);
            EXPECT_EQ(p.vs_wins, c.vs_wins[s]);
            EXPECT_EQ(p.vs_losses, c.vs_losses[s]);
            EXPECT_EQ(p.vs_draws, c.vs_draws[s]);
            EXPECT_EQ(p.beaten[0], c.beaten0[s]);
            EXPECT_EQ(p.beaten[1], c.beaten1[s]);
            EXPECT_EQ(p.saved_score[1], c.scores_saved[s] ? 0x23450000u + s : 0u);
            // The order of a side no human plays any more starts over.
            const bool reset = !(Sys->human_sides & (1u << s)) || c.step == 0;
            // Member m of side s sits in slot m * 2 + s, so this walks slots 0, 2, 4 or 1, 3, 5.
            for (int m = 0; m < 3; m++)
                EXPECT_EQ(pl_work[m * 2 + s].team_order, reset ? m : 2 - m) << "member " << m;
        }
        // Shifting the mask right turns a lone human's mask into its side: 1 becomes 0 and 2
        // becomes 1. The check thus runs only when that human won, and a draw's 0xFF matches
        // neither.
        if (c.mode == 0 && c.humans != 3 && c.winner == (c.humans >> 1)) {
            EXPECT_EQ(pl_work[c.winner].match_no_pl, 1);
        }
    }
}

TEST_F(GameMain, AFirstPlaceInScoreAttackEarns1000AndAJoinedGameLeavesNoHuman)
{
    struct Case {
        const char* what;
        u8 mode, ending, entry_flag;
        u32 high; // the human's BCD score, high word
        s32 points;
        u8 humans_after;
    } cases[] = {
        {"score attack cleared in first place", 7, 1, 0, 0x23450000, 1000, 1},
        {"score attack cleared lower down", 7, 1, 0, 0x00000001, 0, 1},
        {"score attack not cleared", 7, 0, 0, 0x23450000, 0, 1},
        {"a side joined in", 0, 0, 1, 0x00000001, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(fh_start());
        vms_work.play_point = 0;
        // The ranking tables go back to their defaults for each case; otherwise a high score
        // entered by one case could change the place of the next.
        rank_data_init();
        for (PlayerWork& p : pl_work) entry_init(&p);
        pl_work[0].score[0] = 0;
        pl_work[0].score[1] = c.high;
        Sys->step = 2;
        Sys->sub_step = 3;
        Sys->sub_step2 = 3;
        Sys->game_mode = c.mode;
        Sys->human_sides = Sys->human_sides0 = 1;
        Sys->vs_play = 0;
        Sys->ending = c.ending;
        Sys->entered = 0;
        // The human wins this match too, yet with the flag set play_end must leave no human side.
        Sys->entry_flag = c.entry_flag;
        vs_sys_work.winner = 0;
        play_end();
        EXPECT_EQ(vms_work.play_point, c.points);
        EXPECT_EQ(Sys->human_sides, c.humans_after);
        Sys->entry_flag = 0;
    }
}

TEST_F(GameMain, CountersStopAt99AndTheBestStreakIsKept)
{
    Sys->human_sides = Sys->human_sides0 = 3;
    Sys->vs_play = 1;
    Sys->game_mode = 1;
    pl_work[0].vs_wins = 99;
    pl_work[1].vs_losses = 99;
    vs_sys_work.winner = 0;
    play_end();
    EXPECT_EQ(pl_work[0].vs_wins, 99);
    EXPECT_EQ(pl_work[1].vs_losses, 99);
    // win_cnt was never set here, so 99 shows that a versus match takes it from the capped total
    // of wins instead of adding one.
    EXPECT_EQ(pl_work[0].win_cnt, 99);

    ASSERT_TRUE(fh_start());
    Sys->human_sides = Sys->human_sides0 = 3;
    Sys->vs_play = 1;
    Sys->game_mode = 0;
    // The streak grows from 3 to 4, still below the best of 7, so the best must not change.
    pl_work[1].win_cnt = 3;
    pl_work[1].best_streak = 7;
    pl_work[1].match_no_pl = 5;
    vs_sys_work.winner = 1;
    play_end();
    EXPECT_EQ(pl_work[1].win_cnt, 4);
    EXPECT_EQ(pl_work[1].best_streak, 7);
    // The match number comes from the winner's own count, set to 5 above.
    EXPECT_EQ(Sys->match_no, 5);
    pl_work[1].win_cnt = 99;
    // The first play_end took the losing side out of the mask. Both sides are put back so that the
    // second call again ends a match between two humans.
    Sys->human_sides = 3;
    play_end();
    EXPECT_EQ(pl_work[1].win_cnt, 99);
    EXPECT_EQ(pl_work[1].best_streak, 99);
}

// speed_step as the round rules set it for game speeds 0, 1, 2 (and 0 after the bonus).
struct SpeedCase {
    u8 speed_step;
    // Over 12 displayed frames a step of 6 adds 12 / 6 = 2 logic frames, 4 adds 3 and 2 adds 6,
    // while 0 adds none.
    u32 logic_frames; // in 12 displayed frames from speed_cnt 1
};
const SpeedCase kSpeeds[] = {{6, 14}, {4, 15}, {2, 18}, {0, 12}};

TEST_F(GameMain, TheGameSpeedAddsALogicFrameEverySpeedStepFrames)
{
    for (const SpeedCase& c : kSpeeds) {
        SCOPED_TRACE(c.speed_step);
        ASSERT_TRUE(fh_start());
        Sys->human_sides = 1;
        vs_sys_work.speed_step = c.speed_step;
        vs_sys_work.speed_cnt = 1;
        // slow_step advances once per logic frame and wraps at 16, so its starting value is kept
        // and the expected one is worked out from it.
        const u8 slow = vs_sys_work.slow_step;
        Sys->sub_step = 3; // the fight's frame step, run by the game step
        Sys->sub_step2 = 2;
        for (int f = 0; f < 12; f++) game_main();
        EXPECT_EQ(Sys->play_frames, c.logic_frames);
        EXPECT_EQ(vs_sys_work.slow_step, (slow + c.logic_frames) & 15);
        EXPECT_EQ(vs_sys_work.fight_time, 12) << "fight time counts displayed frames";
        EXPECT_EQ(pl_work[0].play_clock, 12u) << "the human's clock counts displayed frames";
        EXPECT_EQ(pl_work[1].play_clock, 0u);
        // Outside the fight state neither counts.
        vs_sys_work.state = VS_END_WAIT;
        for (int f = 0; f < 5; f++) game_main();
        EXPECT_EQ(pl_work[0].play_clock, 12u);
        EXPECT_EQ(vs_sys_work.fight_time, 12);
    }
}

TEST_F(GameMain, NoLogicFrameRunsDuringTheInterludeOrThePause)
{
    vs_sys_work.speed_step = 0; // no extra frames: one logic frame a displayed frame
    Sys->entering = 1;
    play_move();
    EXPECT_EQ(Sys->play_frames, 0u);
    Sys->entering = 0;
    pause_work.state = 1;
    pause_work.req[0] = 2; /* paused by side 0, as the pause check leaves it */
    play_move();
    EXPECT_EQ(Sys->play_frames, 0u);
    EXPECT_EQ(vs_sys_work.fight_time, 0);
    // The two blocked calls above left the count at 0; with both blocks lifted, the same call must
    // run exactly one logic frame.
    pause_work = {};
    play_move();
    EXPECT_EQ(Sys->play_frames, 1u);
}

// In training, each logic frame that brings the play frames to a multiple of 3600 (a minute)
// gives 10 play points.
TEST_F(GameMain, TrainingGivesTenPointsAMinute)
{
    struct Case {
        u8 training;
        // The count is tested after the frame has been added: 3599 becomes 3600 and pays, while
        // 3598 and 3600 become 3599 and 3601 and pay nothing.
        u32 frames_before; // play_frames before one logic frame
        s32 points;
    } cases[] = {{1, 3598, 0}, {1, 3599, 10}, {1, 3600, 0}, {1, 7199, 10}, {0, 3599, 0}};
    for (const Case& c : cases) {
        SetUp();
        // An extra frame from the game speed would move the count by two and spoil the exact
        // values checked below.
        vs_sys_work.speed_step = 0; // one logic frame a displayed frame
        Sys->training = c.training;
        Sys->play_frames = c.frames_before;
        vms_work.play_point = 0;
        play_move();
        EXPECT_EQ(Sys->play_frames, c.frames_before + 1);
        EXPECT_EQ(vms_work.play_point, c.points) << c.frames_before << " " << int(c.training);
    }
    Sys->training = 0;
}

TEST_F(GameMain, ThePlayersOrderPicksTheTeamAndTheHumanSidesTheInput)
{
    // Side 0 ordered its picks 2, 0, 1: position m takes the pick placed at m.
    static const u8 order[PL_MAX] = {2, 0, 0, 1, 1, 2};
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork& p = pl_work[i];
        p.sel_slot = static_cast<u8>(i);
        p.team_order = order[i];
        p.char_sel = static_cast<u8>(0x10 + i);
        p.col_sel = static_cast<u8>(i);
        p.load_slot = static_cast<u8>(i);
        p.assist_type = static_cast<u8>(i % 3);
    }
    PlayerWork& human = pl_work[1];
    // The human's saved score must become its live score, while the score left on the CPU's side
    // must be cleared.
    human.saved_score[0] = 0;
    human.saved_score[1] = 0x12345;
    human.match_no_pl = 4;
    human.speed_sel = 2;
    pl_work[0].score[1] = 0x999;
    Sys->human_sides = 2;
    Sys->sub_step = 0;
    game_main();
    EXPECT_EQ(Sys->sub_step, 1);
    // Slot i takes the pick of slot order[i] * 2 + side. On side 0 the orders 2, 0, 1 give slots
    // 4, 0, 2; side 1 has 0, 1, 2 and keeps its own picks.
    static const u8 from[PL_MAX] = {4, 1, 0, 3, 2, 5};
    for (int i = 0; i < PL_MAX; i++) {
        SCOPED_TRACE(i);
        const PlayerWork& p = pl_work[i];
        EXPECT_EQ(p.char_sel, 0x10 + from[i]);
        EXPECT_EQ(p.col_sel, from[i]);
        EXPECT_EQ(p.load_slot, from[i]);
        EXPECT_EQ(p.assist_type, from[i] % 3);
        // Once the picks have moved, the order is numbered afresh as 0, 1, 2, so binding again
        // would not shuffle them a second time.
        EXPECT_EQ(p.team_order, i / 2);
        EXPECT_EQ(p.cpu, (i & 1) ? 0 : 1);
    }
    EXPECT_EQ(human.score[1], 0x12345u);
    EXPECT_EQ(pl_work[0].score[1], 0u);
    EXPECT_EQ(Sys->match_no, 4);
    EXPECT_EQ(Sys->game_speed, 2);
    EXPECT_EQ(Sys->vs_play, 0);
    EXPECT_EQ(Sys->human_sides0, 2);
    // With the fixed-speed rule the game speed is not the player's.
    Sys->speed_rule = 1;
    // The value differs from the human's choice of 2, so a copy of that choice would show.
    Sys->game_speed = 1;
    Sys->sub_step = 0;
    game_main();
    EXPECT_EQ(Sys->game_speed, 1);
    Sys->speed_rule = 0;
}

TEST_F(GameMain, TwoPlayersSkipTheCpuChoiceAndThePresentationPasses)
{
    load_stop(); // nothing left queued by earlier screens
    Sys->human_sides = 3;
    Sys->sub_step = 0;
    // A leftover match number, so that the 0 expected below must come from the binding.
    Sys->match_no = 6;
    for (int i = 0; i < PL_MAX; i++) pl_work[i].sel_slot = static_cast<u8>(i);
    game_main();
    EXPECT_EQ(Sys->vs_play, 1);
    EXPECT_EQ(Sys->match_no, 0);
    for (const PlayerWork& p : pl_work) EXPECT_EQ(p.cpu, 0);
    game_main();
    EXPECT_EQ(Sys->sub_step, 2);
    // With the loads idle the presentation runs through and the fight is next.
    load_stop();
    int frames = 0;
    for (; frames < 1000 && Sys->sub_step == 2; frames++) {
        game_main();
        // Stopping the loads after every frame keeps the presentation from waiting on them, which
        // makes its length a fixed number of frames.
        load_stop();
    }
    EXPECT_EQ(frames, 302) << "one set-up frame, 240 moving, 60 fading, one ending";
    EXPECT_EQ(Sys->sub_step, 3) << "the fight is next";
    EXPECT_EQ(Sys->sub_step2, 0);
}

TEST_F(GameMain, TheDemoTeamFollowsTheAttractCycle)
{
    // The four demo teams in record order (member x 2 + side).
    static const u8 teams[4][6] = {
        {0x02, 0x00, 0x01, 0x04, 0x22, 0x05},
        {0x15, 0x14, 0x13, 0x12, 0x10, 0x11},
        {0x06, 0x16, 0x17, 0x0B, 0x0F, 0x0A},
        {0x07, 0x08, 0x09, 0x0C, 0x0E, 0x0D},
    };
    // The team uses the low two bits and the stage and match number the low three: kind 5 takes
    // team 1 but stage 5, and kind 7 takes team 3 but stage 7.
    static const u8 kinds[] = {0, 1, 2, 3, 5, 7};
    for (u8 kind : kinds) {
        SCOPED_TRACE(kind);
        Sys->entry_kind = kind;
        demo_pl_set();
        for (int i = 0; i < PL_MAX; i++) {
            EXPECT_EQ(pl_work[i].char_sel, teams[kind & 3][i]);
            EXPECT_EQ(pl_work[i].sel_slot, i);
            EXPECT_EQ(pl_work[i].team_order, i / 2);
            EXPECT_EQ(pl_work[i].load_slot, i);
        }
        EXPECT_EQ(stage_no, kind & 7);
        EXPECT_EQ(Sys->match_no, kind & 7);
    }
}

TEST_F(GameMain, TheDemoFightRunsForItsTimeAndNobodyLosesVitality)
{
    Sys->step = 0;
    Sys->mode = 2;
    Sys->phase = 64;
    demo_main();
    ASSERT_EQ(Sys->step, 1);
    EXPECT_EQ(Sys->wait_cnt, 1080);
    EXPECT_EQ(vs_sys_work.state, 4);
    // The set-up call above counts as the first frame, hence 1081 in the end for a wait of 1080.
    int frames = 1;
    while (Sys->mode == 2 && frames < 2000) {
        // One slot a frame is drained, going round all six; the same call to demo_main must bring
        // it back to 144.
        pl_work[frames % PL_MAX].vital = 10;
        demo_main();
        frames++;
        // The last call leaves the demo for the next mode, so vitality is checked only while the
        // demo is still running.
        if (Sys->mode == 2) {
            for (const PlayerWork& p : pl_work) EXPECT_EQ(p.vital, 144);
        }
    }
    EXPECT_EQ(frames, 1081) << "1080 frames after the set-up";
    EXPECT_EQ(Sys->mode, 3) << "the attract's next screen";
    EXPECT_EQ(Sys->demo_flag, 3);
    EXPECT_EQ(Sys->step, 0);
}

TEST_F(GameMain, TheHiddenModelShowsAfter480Frames)
{
    // With the list emptied first, its head after the next call can only be the work that call
    // made.
    work_list_kill(11);
    s_play_ef0_set(3);
    Work* wk = work_top[11];
    ASSERT_NE(wk, nullptr);
    EXPECT_EQ(wk->disp_on, 0);
    for (int f = 1; f < 480; f++) work_list_move(11);
    EXPECT_EQ(wk->disp_on, 0) << "still hidden after 479 frames";
    work_list_move(11);
    EXPECT_EQ(wk->disp_on, 1);
    // One more move shows that the model stays visible and is not shown for a single frame.
    work_list_move(11);
    EXPECT_EQ(wk->disp_on, 1);
}

} // namespace
} // namespace home
