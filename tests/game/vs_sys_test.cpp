// The round rules on the six fighters of a harness fight: the phases frame by frame, the
// knock-out and time-over judgement, the finish kinds with their bonuses and points, the
// boss forms' rounds and the win pose's end.
#include "game/effect.h"
#include "game/pl_act.h"
#include "game/system.h"
#include "game/vms.h"
#include "game/vs_mes.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

namespace home {
namespace {

class VsSys : public ::testing::Test {
  protected:
    // A short name for the global round state. It is not a copy, so what the tests set here is
    // what the rules read.
    VsSysWork& vs = vs_sys_work;

    // Tests call this again to start a fresh fight for a table row. A fatal failure in such a
    // direct call leaves only this method, and the test itself goes on.
    void SetUp() override
    {
        FightOpts opts;
        opts.draw = false;
        ASSERT_TRUE(fh_start(opts));
        // Side 1 is the CPU and side 0 stays human, which matters to the points and to the time
        // rule.
        pl_work[1].cpu = pl_work[3].cpu = pl_work[5].cpu = 1;
        // The setting must be in place before vs_round_init(), which starts the clock from it; 2
        // gives 99.
        Sys->round_time = 2;
        Sys->rule_c = 1;
        vs_round_init();
        // The phase is set after the init so that tests begin in the fight and skip the round's
        // opening.
        vs.state = VS_FIGHT;
        vs.members[0] = vs.members[1] = 3;
        vms_work.play_point = 0;
    }
    // The round rules alone, so that knocked-out fighters do not move on their own.
    void rules(int n = 1)
    {
        for (int i = 0; i < n; i++) vs_sys_move();
    }
    // Takes the values team by team and deals them out by slot: 1, 2, 3, 4, 5, 6 gives slots 0 to
    // 5 the values 1, 4, 2, 5, 3, 6.
    static void vitals(s16 a0, s16 a1, s16 a2, s16 b0, s16 b1, s16 b2)
    {
        const s16 v[6] = {a0, b0, a1, b1, a2, b2}; // slots: member x 2 + side
        for (int i = 0; i < PL_MAX; i++) pl_work[i].vital = v[i];
    }
    // An attack record in console memory: third byte 0x20 marks a super move.
    static const u8* attack(u8 guard)
    {
        // The record borrows slot 5's own memory, and a second call overwrites the first, so just
        // one attack can be in use at a time.
        u8* r = pl_work[5].tlocal + 64;
        r[0] = 10;
        r[2] = guard;
        return r;
    }
};

TEST_F(VsSys, RoundStartTakesItsFramesAndControlBytes)
{
    vs.state = VS_INIT;
    int frames = 0;
    // Holds the control byte with the first frame on which it was seen, adding an entry only when
    // it changes.
    std::vector<std::pair<int, u8>> ctrl;
    while (vs.state != VS_FIGHT && frames < 1000) {
        fh_frame();
        rules();
        frames++;
        if (ctrl.empty() || ctrl.back().second != vs.ctrl) ctrl.push_back({frames, vs.ctrl});
    }
    // The opening lasts 372 frames. The same terms explain the changes below: 1 + 1 + 120 = 122
    // for the second byte and 250 more for the third.
    EXPECT_EQ(frames, 1 + 1 + 120 + 250);
    const std::vector<std::pair<int, u8>> want = {{1, 0x0A}, {122, 0x04}, {372, 0x09}};
    EXPECT_EQ(ctrl, want);
    rules(60);
    // The byte goes from 0x09 to 0x01, so bit 0x08 is what is dropped after the first 60 frames.
    EXPECT_EQ(vs.ctrl, 0x01) << "throws allowed after 60 frames";
    EXPECT_EQ(vs.speed_step, 6);
}

TEST_F(VsSys, KnockOutAndTimeOverJudgement)
{
    struct Case {
        const char* name;
        // Vitals in the order of vitals(), side 0's three members first. With a lead the totals
        // are 120 against 110, and level they are 120 each. In the one-on-one rows side 1's 144s
        // belong to members who are not fighting and must not count.
        s16 v[6];
        u8 rule_m, time_up;
        s8 winner;
        u8 kind, time_over;
    };
    const Case cases[] = {
        {"knock-out", {0, 0, 0, 50, 0, 0}, 0, 0, 1, FINISH_NORMAL, 0},
        {"knock-out of side 1", {1, 0, 0, 0, 0, 0}, 0, 0, 0, FINISH_NORMAL, 0},
        {"double knock-out", {0, 0, 0, 0, 0, 0}, 0, 0, -1, FINISH_DOUBLE_KO, 0},
        {"time over with a lead", {100, 20, 0, 60, 50, 0}, 0, 1, 0, FINISH_TIME, 1},
        {"time over level", {100, 20, 0, 60, 60, 0}, 0, 1, -1, FINISH_TIME_DRAW, 1},
        {"one-on-one: the fighting member down",
         {50, 0, 0, 0, 144, 144},
         1,
         0,
         0,
         FINISH_NORMAL,
         0},
        {"one-on-one: time by the fighting members",
         {10, 0, 0, 5, 144, 144},
         1,
         1,
         0,
         FINISH_TIME,
         1},
    };
    for (const Case& c : cases) {
        SetUp();
        Sys->rule_m = c.rule_m;
        // The fighting members under the one-on-one rule, slot 0 against slot 1. Without rule_m
        // the whole team is judged and these are not used.
        vs.single_slot[0] = 0;
        vs.single_slot[1] = 1;
        vitals(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]);
        // With no seconds left and one frame to go, the next move runs the clock out.
        if (c.time_up) vs.time_sec = 0, vs.time_frame = 1;
        rules();
        EXPECT_EQ(vs.state, VS_END_WAIT) << c.name;
        EXPECT_EQ(vs.winner, c.winner) << c.name;
        EXPECT_EQ(vs.finish_kind, c.kind) << c.name;
        EXPECT_EQ(vs.time_over, c.time_over) << c.name;
        EXPECT_EQ(vs.ctrl, 0x02) << c.name;
        // Slow motion follows a knock-out, including a double one, but not a time over.
        EXPECT_EQ(vs.slow_mask, c.time_over ? 0 : 0xAAAA) << c.name;
        for (const PlayerWork& p : pl_work) EXPECT_EQ(p.win_wait, 4) << c.name;
    }
    // Without the one-on-one rule the whole team counts: no knock-out yet.
    SetUp();
    // The same vitals as the one-on-one knock-out above. Side 1 still has 288 left in its other
    // members, so the fight goes on.
    vitals(50, 0, 0, 0, 144, 144);
    rules();
    EXPECT_EQ(vs.state, VS_FIGHT);
}

// On time the side with the higher total wins, except that the CPU's character 0x19 on point
// never wins on time in one-player play.
TEST_F(VsSys, TheCpusTimeKeeperNeverWinsOnTime)
{
    struct Case {
        const char* name;
        u8 kind, cpu, vs_play;
        s8 winner;
    } cases[] = {
        {"a CPU 0x19 ahead", 0x19, 1, 0, 0},
        {"a human 0x19 ahead", 0x19, 0, 0, 1},
        {"a CPU 0x19 ahead in two-player play", 0x19, 1, 1, 1},
        {"another CPU character ahead", 0x18, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        vs.team[3]->kind = c.kind;
        vs.team[3]->cpu = c.cpu;
        Sys->vs_play = c.vs_play;
        // Side 1 leads 100 to 10 in these rows. An expected winner of 0 therefore means the lead
        // was set aside and side 0 given the round.
        vitals(10, 0, 0, 100, 0, 0);
        vs.time_sec = 0, vs.time_frame = 1;
        rules();
        EXPECT_EQ(vs.time_over, 1) << c.name;
        EXPECT_EQ(vs.winner, c.winner) << c.name;
    }
}

TEST_F(VsSys, TheRoundTimeSettingGivesTheClocksStart)
{
    // Settings 2 and 3 both start at 99. They differ in whether the shown clock runs, which the
    // timer test checks.
    const struct {
        u8 setting, start;
    } cases[] = {{0, 30}, {1, 60}, {2, 99}, {3, 99}};
    for (const auto& c : cases) {
        Sys->round_time = c.setting;
        round_time_init();
        EXPECT_EQ(vs.time_sec, c.start) << int(c.setting);
        EXPECT_EQ(vs.time_left, c.start) << int(c.setting);
    }
}

// The result banner: 4 (WIN) when the winner is a human side, 5 (LOSE) when it is not, 6 +
// the winner with two players, 0 for a draw.
TEST_F(VsSys, TheResultBannerFollowsTheWinnersSide)
{
    const struct {
        u8 human_sides;
        s8 winner;
        u8 banner;
    } cases[] = {{1, 0, 4}, {1, 1, 5}, {2, 1, 4}, {2, 0, 5}, {3, 0, 6}, {3, 1, 7}, {1, -1, 0}};
    for (const auto& c : cases) {
        SetUp();
        Sys->human_sides = c.human_sides;
        // The winner and the human sides must be set before win_mes_set(), which picks the banner
        // from them.
        vs.winner = c.winner;
        win_mes_set();
        const Work* banner = nullptr;
        for (const Work* w = work_top[12].get(); w; w = w->next.get())
            if (w->obj_id == VS_RES_OBJ_ID) banner = w;
        // A fatal check, since the banner is read just below.
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->param, c.banner) << int(c.human_sides) << " " << int(c.winner);
    }
}

TEST_F(VsSys, TimerCountsAndStopsWithTheClockSetting)
{
    // 99 counts of 120 frames show 0 at frame 11,880; the count at 0 then runs out too.
    vitals(100, 0, 0, 100, 0, 0);
    int frames = 0, shown_zero = 0;
    while (vs.state == VS_FIGHT && frames < 20000) {
        rules(), frames++;
        if (!shown_zero && vs.time_sec == 0) shown_zero = frames;
    }
    EXPECT_EQ(shown_zero, 99 * 120);
    EXPECT_EQ(frames, 100 * 120);
    EXPECT_EQ(vs.finish_kind, FINISH_TIME_DRAW);
    EXPECT_EQ(pl_work[0].round_sec, 99);

    SetUp();
    Sys->round_time = 3;
    round_time_init();
    vs.freeze = 1;
    // 500 moves are more than four full counts, yet the frame counter must not leave its starting
    // 120.
    rules(500);
    EXPECT_EQ(vs.time_frame, 120) << "a freeze stops the clock";
    vs.freeze = 0;
    // Five counts of 120 frames take the CPU's copy from 99 to 94 while the shown clock stays.
    rules(120 * 5);
    EXPECT_EQ(vs.time_sec, 99) << "setting 3 stops the clock";
    EXPECT_EQ(vs.time_left, 94) << "the CPU's copy still counts";
}

TEST_F(VsSys, FinishKindsBonusesAndPoints)
{
    struct Case {
        const char* name;
        // The inputs that decide the kind. A super blow becomes a team finish when the side's
        // team_sides bit is set and it has at least two members; with one member it stays a super.
        u8 guard, team_sides, members, team_move, mode;
        u8 kind;
        u32 bonus;
        // Points for the kind plus 100 for a win without losses. Mode 1 gives neither, and mode 2
        // leaves out the 100.
        s32 points;
    };
    const Case cases[] = {
        {"ordinary blow", 0x00, 0, 3, 0, 0, FINISH_NORMAL, 0, 100 + 100},
        {"super move", 0x20, 0, 3, 0, 0, FINISH_SUPER, 0x10000000, 120 + 100},
        {"team move, 2 members", 0x20, 1, 2, 0, 0, FINISH_TEAM, 0x30000000, 150 + 100},
        {"team move, 3 members", 0x20, 1, 3, 0, 0, FINISH_TEAM, 0x50000000, 150 + 100},
        {"team move, 1 member", 0x20, 1, 1, 0, 0, FINISH_SUPER, 0x10000000, 120 + 100},
        {"chained super", 0x20, 0, 3, 6, 0, FINISH_CHAIN, 0x70000000, 200 + 100},
        {"versus mode: no points", 0x20, 0, 3, 0, 1, FINISH_SUPER, 0x10000000, 0},
        {"training: kind points only", 0x20, 0, 3, 0, 2, FINISH_SUPER, 0x10000000, 120},
    };
    for (const Case& c : cases) {
        SetUp();
        Sys->game_mode = c.mode;
        vitals(144, 144, 144, 0, 0, 0);
        // The blow and the fighter who landed it have to be named before the rules run, as the
        // knock-out is judged from them in that move.
        vs.ko_atck = attack(c.guard);
        vs.ko_by = &pl_work[0];
        vs.team_sides = c.team_sides;
        vs.members[0] = c.members;
        pl_work[0].team_move = c.team_move;
        rules();
        EXPECT_EQ(vs.finish_kind, c.kind) << c.name;
        EXPECT_EQ(vs.finish_score, c.bonus) << c.name;
        // The winner's score starts at 0, so its low word equals the bonus just added.
        EXPECT_EQ(pl_work[0].score[0], c.bonus) << c.name;
        EXPECT_EQ(vms_work.play_point, c.points) << c.name;
    }
    // Time over with a lead: 50 points and the no-loss bonus less 50 per lost member.
    SetUp();
    vitals(144, 0, 0, 10, 0, 0);
    // Two lost members cost 2 x 50, which uses up the whole 100, so just the 50 for the time win
    // remains. The no-loss count does not rise either.
    vs.ko_cnt[0] = 2;
    vs.time_sec = 0, vs.time_frame = 1;
    rules();
    EXPECT_EQ(vs.finish_kind, FINISH_TIME);
    EXPECT_EQ(vms_work.play_point, 50 + 0);
    EXPECT_EQ(vs.no_loss_wins[0], 0);
    // A CPU winner earns nothing.
    SetUp();
    vitals(0, 0, 0, 10, 0, 0);
    rules();
    EXPECT_EQ(vms_work.play_point, 0);
}

TEST_F(VsSys, WinCountsAndStreaks)
{
    Sys->vs_play = 1;
    pl_work[1].cpu = 0;
    vs.win_streak[0] = 98;
    vs.win_streak[1] = 7;
    // The first win takes 98 to 99 and the second must leave it there. The loser's 7 is cleared.
    for (int round = 0; round < 2; round++) {
        vs.decided = 1;
        vs.winner = 0;
        win_cnt_set(&vs);
    }
    EXPECT_EQ(vs.win_streak[0], 99) << "stops at 99";
    EXPECT_EQ(vs.win_streak[1], 0);
    // A draw ends the streaks of both sides.
    vs.winner = -1;
    vs.win_streak[1] = 3;
    win_cnt_set(&vs);
    EXPECT_EQ(vs.win_streak[0], 0);
    EXPECT_EQ(vs.win_streak[1], 0);

    // In one-player play the same call counts wins without losses instead, here from 4 to 5.
    Sys->vs_play = 0;
    vs.winner = 0;
    vs.no_loss_wins[0] = 4;
    win_cnt_set(&vs);
    EXPECT_EQ(vs.no_loss_wins[0], 5);
    vs.decided = 0;
    win_cnt_set(&vs);
    EXPECT_EQ(vs.no_loss_wins[0], 5) << "an undecided round counts nothing";
    // The match region is cleared at the next match, the counts survive it.
    vs_round_init();
    EXPECT_EQ(vs.no_loss_wins[0], 5);
    EXPECT_EQ(vs.winner, 0);
    EXPECT_EQ(vs.time_sec, 99);
}

TEST_F(VsSys, BossFormsTakeThreeRoundsAndTheLastStartsTheEnding)
{
    vs.stage = 8;
    Sys->boss_match = 1;
    struct Round {
        // What the round's first move in VS_INIT must load into the timer. The first row's value
        // is not compared, because the fixture starts that round already in the fight.
        s16 init_timer;
        s32 form;
        u8 decided;
    };
    const Round want[3] = {{1, 0, 0}, {420, 1, 0}, {300, 2, 1}};
    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE(round);
        PlayerWork* boss = vs.team[3];
        // With this status bit set a knock-out leaves the match undecided and another round
        // follows. The third round clears it, so that knock-out decides the match.
        boss->status = round < 2 ? 0x01000000u : 0;
        boss->kind = 0x18;
        if (round > 0) {
            // The round before must have ended by coming back to VS_INIT; the next move then sets
            // the timer and the stage level for the new form.
            ASSERT_EQ(vs.state, VS_INIT);
            rules();
            EXPECT_EQ(vs.timer, want[round].init_timer);
            EXPECT_EQ(stage_work.level, want[round].form);
            while (vs.state != VS_FIGHT) rules();
        }
        vitals(144, 144, 144, 0, 0, 0);
        rules();
        ASSERT_EQ(vs.state, VS_END_WAIT);
        EXPECT_EQ(vs.decided, want[round].decided);
        EXPECT_EQ(Sys->game_on, 1) << "the round's start stays set at home";
        EXPECT_EQ(Sys->ending, round == 2 ? 1 : 0);
        if (round == 2) {
            EXPECT_EQ(vs.ending_cnt, 60);
            // The countdown has one frame left after 59 moves, and the end wait's own timer has
            // not moved from 360.
            rules(59);
            EXPECT_EQ(vs.timer, 360) << "the ending countdown holds the end wait";
        }
        // Puts the fighters at rest, so that none of them is busy and holds up the end wait.
        for (PlayerWork& p : pl_work) p.routine_no[1] = 0, p.act = ACT_STAND;
        int frames = 0;
        while (vs.state == VS_END_WAIT && frames++ < 400) rules();
        ASSERT_EQ(vs.state, VS_WIN);
        rules(130);
        EXPECT_EQ(vs.round_no, round + 1);
        if (round < 2) {
            ASSERT_EQ(vs.state, VS_BOSS);
            pl_work[3].be_flag = 1;
            pl_work[3].act = 30; // still falling: the change waits up to 360 frames
            rules(359);
            EXPECT_EQ(vs.state, VS_BOSS);
            rules();
            EXPECT_EQ(vs.state, VS_INIT) << "the next form's round";
            // The boss is stood up again before the next round; this act is what held the change
            // back.
            pl_work[3].act = ACT_STAND;
            EXPECT_EQ(vs.time_sec, 99);
        } else {
            EXPECT_EQ(vs.state, VS_BONUS);
            rules(120);
            ASSERT_EQ(vs.state, VS_EXIT);
            EXPECT_EQ(vs.timer, 390) << "the ending's exit wait";
        }
    }
}

TEST_F(VsSys, RoundEndClearsTheEngineRecognisersAndKeepsTheInputWords)
{
    // Gives the slots a held button and a half-finished command, so that both what is cleared and
    // what is kept can be told from zero.
    for (PlayerWork& p : pl_work) {
        p.sw_now = p.sw_old = 0x0400;
        p.sw_new = 0x0400;
        for (ComState& c : p.eng_com) c = {2, 9, 1, 0, 0, 1, 0x0400};
    }
    vitals(144, 0, 0, 0, 0, 0);
    rules();
    ASSERT_EQ(vs.state, VS_END_WAIT);
    for (const PlayerWork& p : pl_work) {
        for (const ComState& c : p.eng_com)
            EXPECT_TRUE(c.phase == 0 && c.timer == 0 && c.result == 0 && c.buttons == 0)
                << "slot " << int(p.slot);
        EXPECT_EQ(p.sw_now, 0x0400) << "slot " << int(p.slot);
        EXPECT_EQ(p.win_wait, 4);
    }
}

TEST_F(VsSys, EndWaitLastsForSlowMotionAndBusyFighters)
{
    vitals(144, 0, 0, 0, 0, 0);
    rules();
    ASSERT_EQ(vs.state, VS_END_WAIT);
    for (PlayerWork& p : pl_work) p.routine_no[1] = 0, p.act = ACT_STAND;
    // One fighter in use and in a busy act is enough to hold the wait. The others were put at rest
    // above.
    pl_work[1].be_flag = 1;
    pl_work[1].act = 30; // still falling
    EXPECT_EQ(vs.slow_mask, 0xAAAA) << "a knock-out starts the slow motion";
    rules(149);
    EXPECT_EQ(vs.slow_mask, 0xAAAA) << "for the first 149 frames of the wait";
    rules();
    EXPECT_EQ(vs.slow_mask, 0) << "and ends on the 150th, while the fighter is still busy";
    EXPECT_EQ(vs.state, VS_END_WAIT);
    // Counting goes on from the 150 moves already made, so the total is the length of the whole
    // wait.
    int frames = 150;
    while (vs.state == VS_END_WAIT && frames < 1000) rules(), frames++;
    EXPECT_EQ(frames, 360) << "a busy fighter holds the wait to its end";
    EXPECT_EQ(vs.ctrl, 0x02) << "a side-0 KO win keeps the round-over byte";

    SetUp();
    vitals(144, 0, 0, 0, 0, 0);
    rules();
    for (PlayerWork& p : pl_work) p.routine_no[1] = 0, p.act = ACT_STAND;
    frames = 0;
    while (vs.state == VS_END_WAIT && frames < 1000) rules(), frames++;
    EXPECT_EQ(frames, 150) << "nobody busy: the wait ends with the slow motion";
}

TEST_F(VsSys, WinPoseEndsWithStartAfterItsDelay)
{
    vs.state = VS_WIN;
    vs.winner = 0;
    vs.members[0] = 1;
    PlayerWork* p = &pl_work[0];
    p->opp = &pl_work[1];
    p->win_wait = 4;
    // Start is held from the first call on, so the four refusals come from the delay alone, which
    // win_wait counts down from 4.
    p->sw_now = 0x8000;
    for (int i = 0; i < 4; i++) EXPECT_EQ(pl_win_end_ck(p), 0) << "delay frame " << i;
    EXPECT_EQ(p->strike_safe, 3);
    // With the delay used up, letting go of Start and pressing it again shows that the button is
    // now the one thing missing.
    p->sw_now = 0;
    EXPECT_EQ(pl_win_end_ck(p), 0) << "no Start";
    p->sw_now = 0x8000;
    EXPECT_EQ(pl_win_end_ck(p), 1);
    EXPECT_EQ(vs.ctrl, 0x01);
    EXPECT_EQ(vs.win_cancel, 1);
    EXPECT_EQ(p->win_hold & 0x80, 0x80);

    // Start is still held from above, so a result of 0 here comes from the row's own condition. In
    // the last row the phase is no longer VS_WIN, and the pose ends even with two members
    // standing.
    struct Case {
        const char* name;
        u8 members, time_over;
        u32 opp_status;
        u8 state;
        s32 want;
    };
    const Case cases[] = {
        {"two members standing", 2, 0, 0, VS_WIN, 0},
        {"time over", 1, 1, 0, VS_WIN, 0},
        {"the opponent has a further form", 1, 0, 0x04000000, VS_WIN, 0},
        {"a new round has begun", 2, 0, 0, VS_END_WAIT, 1},
    };
    for (const Case& c : cases) {
        vs.state = c.state;
        vs.members[0] = c.members;
        vs.time_over = c.time_over;
        pl_work[1].status = c.opp_status;
        // Leaves the delay out, so a single call gives the answer.
        p->win_wait = 0;
        EXPECT_EQ(pl_win_end_ck(p), c.want) << c.name;
    }
}

} // namespace
} // namespace home
