// The arcade round's judgement, clock and standing texts: a team out only with all three members
// out, a draw when both go together, time over by the team totals with the boss's second form never
// winning on time against a player, the clock running from 99 at every timer speed, the bonus
// of a decisive blow, the boss's three rounds, and the end of a match: the sides, the streaks
// and event mode.
#include "game/disp.h"
#include "game/game_main.h"
#include "game/pl_main.h"
#include "game/system.h"
#include "game/vms.h"
#include "game/vs_mes.h"
#include "game/vs_sys.h"
#include "game/work.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace arcade;

namespace {
struct ArcadeRules : ::testing::Test {
    void SetUp() override
    {
        Sys = &sys_work;
        sys_work = SysWork{};
        vs_sys_work = VsSysWork{};
        for (int i = 0; i < PL_MAX; ++i) {
            pl_work[i].kind = 0;
            pl_work[i].cpu = 0;
            vs_sys_work.team[(i & 1) * 3 + i / 2] = &pl_work[i];
        }
    }
    // The vitalities of side 0's and side 1's members, first in team order first.
    static void vitals(std::array<s16, 3> a, std::array<s16, 3> b)
    {
        for (int m = 0; m < 3; ++m) {
            vs_sys_work.team[m]->vital = a[m];
            vs_sys_work.team[3 + m]->vital = b[m];
        }
    }
};
} // namespace

TEST_F(ArcadeRules, ATeamIsOutOnlyWhenAllThreeMembersAre)
{
    // side 0's and side 1's vitalities -> out, the winner
    struct Case {
        std::array<s16, 3> a, b;
        s32 out, winner;
    };
    const Case cases[] = {
        {{0, 50, 0}, {10, 10, 10}, 0, 99}, // the point member down, a partner standing
        {{0, 0, 0}, {0, 0, 1}, 1, 1},      {{1, 0, 0}, {0, 0, 0}, 1, 0},
        {{0, 0, 0}, {0, 0, 0}, 1, -1},  // both together: a draw
        {{-5, 0, 0}, {0, 0, 0}, 1, -1}, // below 0 is out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a[0] << c.a[1] << c.a[2] << " " << c.b[0] << c.b[1] << c.b[2]);
        vs_sys_work.winner = 99;
        vitals(c.a, c.b);
        EXPECT_EQ(ko_ck(&vs_sys_work), c.out);
        EXPECT_EQ(vs_sys_work.winner, c.winner);
    }
}

TEST_F(ArcadeRules, AtTimeOverTheLargerTotalWinsButTheBossNeverOnTime)
{
    // totals, side 1's first member the boss's second form, its control, a versus match
    struct Case {
        std::array<s16, 3> a, b;
        bool boss, cpu;
        u8 vs_play;
        s32 winner;
    };
    const Case cases[] = {
        {{100, 100, 100}, {150, 150, 0}, false, false, 0, -1}, // 300 against 300
        {{100, 100, 99}, {100, 100, 100}, false, false, 0, 1}, // 299 against 300
        {{100, 100, 99}, {100, 100, 100}, true, true, 0, 0},   // the boss loses on time
        {{100, 100, 99}, {100, 100, 100}, true, false, 0, 1},  // a player's boss wins
        {{100, 100, 99}, {100, 100, 100}, true, true, 1, 1},   // in a versus match too
        {{144, 0, 0}, {100, 0, 0}, true, true, 0, 0},          // side 0 ahead: no reversal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boss << c.cpu << int(c.vs_play));
        vitals(c.a, c.b);
        vs_sys_work.team[3]->kind = c.boss ? 0x19 : 0x02;
        vs_sys_work.team[3]->cpu = c.cpu;
        sys_work.vs_play = c.vs_play;
        vs_sys_work.time_over = 0;
        time_over_ck(&vs_sys_work);
        EXPECT_EQ(vs_sys_work.time_over, 1);
        EXPECT_EQ(vs_sys_work.winner, c.winner);
    }
}

TEST_F(ArcadeRules, TheClockRunsFrom99AtEveryTimerSpeed)
{
    // timer speed -> frames until time is up
    const std::pair<u8, int> cases[] = {{0, 100 * 180}, {1, 100 * 120}, {2, 100 * 90}, {3, 7000}};
    for (const auto& [speed, frames] : cases) {
        SCOPED_TRACE(int(speed));
        sys_work.rule_c = speed;
        pl_work[0].round_sec = 0;
        sys_work.round_time = 3; // the home's stopped clock is no setting of the cabinet's
        round_time_init();
        EXPECT_EQ(vs_sys_work.time_sec, 99);
        int f = 0, at20 = 0, at10 = 0;
        while (round_time_ck(&vs_sys_work) && f < 20000) {
            ++f;
            if (vs_sys_work.time_sec == 20 && !at20) at20 = f;
            if (vs_sys_work.time_sec == 10 && !at10) at10 = f;
        }
        EXPECT_EQ(f + 1, frames);
        EXPECT_EQ(vs_sys_work.time_sec, 0);
        const int per = frames / 100;
        EXPECT_EQ(at20, 79 * per);
        EXPECT_EQ(at10, 89 * per);
        EXPECT_EQ(pl_work[0].round_sec, 99);
    }
}

TEST_F(ArcadeRules, TheFightsTextsStandAtTheirColumns)
{
    // versus, human sides, streaks, side 0's score (low, high), state, decided -> the texts
    struct Text {
        int x, col;
        const char* text;
    };
    struct Case {
        u8 vs_play, human;
        s8 streak0, streak1;
        u32 low, high;
        u8 state, decided;
        std::vector<Text> texts;
    };
    const Case cases[] = {
        {0, 1, 3, 0, 0x123456, 0, 4, 0, {{9, 19, "WINS  3"}, {45, 21, "  123456"}}},
        {0, 1, 0, 0, 0x00001234, 0x7, 4, 0, {{45, 21, "00001234"}, {36, 21, "  7"}}},
        {0, 2, 0, 12, 0x99, 0, 4, 0, {{90, 19, "WINS 12"}, {126, 21, "      99"}}},
        {1, 3, 0, 5, 0, 0, 4, 0, {{42, 19, "NEW HERO"}, {96, 19, "WINS  5"}}},
        {1, 3, 0, 5, 0, 0, 4, 1, {{96, 19, "WINS  5"}}}, // decided: no new hero
        {1, 3, 99, 0, 0, 0, 5, 0, {{45, 19, "WINS 99"}}},
        {1, 3, 1, 1, 0, 0, 9, 0, {}}, // the match's end state: nothing
    };
    sys_work.hud_row = 3;
    sys_work.training = 1; // the cabinet has no training to hide the texts for
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.vs_play) << int(c.human) << " " << int(c.state));
        SysTransReset();
        sys_work.vs_play = c.vs_play;
        sys_work.human_sides = c.human;
        vs_sys_work.win_streak[0] = c.streak0;
        vs_sys_work.win_streak[1] = c.streak1;
        vs_sys_work.state = c.state;
        vs_sys_work.decided = c.decided;
        const int side = c.human & 1 ? 0 : 1;
        pl_work[side].score[0] = c.low;
        pl_work[side].score[1] = c.high;
        vazir_level_disp();
        ASSERT_EQ(str_cnt, static_cast<s32>(c.texts.size()));
        for (size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(str_buf[i].x, c.texts[i].x) << i;
            EXPECT_EQ(str_buf[i].y, 3) << i;
            EXPECT_EQ(str_buf[i].col, c.texts[i].col) << i;
            EXPECT_STREQ(str_buf[i].text, c.texts[i].text) << i;
        }
    }
}

namespace {
// The attack record of a knock-out: byte 2's 0x20 marks a decisive blow.
const u8 decisive_atck[8] = {0, 0, 0x20, 0, 0, 0, 0, 0};
const u8 plain_atck[8] = {};

struct ArcadeRoundEnd : ArcadeRules {
    void SetUp() override
    {
        ArcadeRules::SetUp();
        work_init();
        vs_sys_w = &vs_sys_work;
        for (PlayerWork& p : pl_work) {
            p.be_flag = 1;
            p.score[0] = p.score[1] = 0;
            p.side = static_cast<u8>(&p - pl_work) & 1;
        }
        vs_sys_work.winner = 0;
        vs_sys_work.ko_by = &pl_work[0];
        vs_sys_work.ko_atck = decisive_atck;
        vitals({100, 0, 0}, {0, 0, 0});
    }
};
} // namespace

TEST_F(ArcadeRoundEnd, EachDecisiveBlowGivesItsBonusAndNoRoundGrantsPlayPoints)
{
    // super-move flag, winner's members on screen, winner's state byte, decisive -> bonus
    struct Case {
        u8 team, members, state;
        bool decisive;
        u32 bonus;
    };
    const Case cases[] = {
        {1, 2, 0, true, 0x30000000}, {1, 3, 0, true, 0x50000000}, {0, 3, 6, true, 0x70000000},
        {1, 1, 6, true, 0x70000000}, {0, 1, 0, true, 0x10000000}, {1, 3, 6, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.team) << int(c.members) << int(c.state));
        SetUp();
        vs_sys_work.team_sides = c.team;
        vs_sys_work.members[0] = c.members;
        pl_work[0].team_move = c.state;
        vs_sys_work.ko_atck = c.decisive ? decisive_atck : plain_atck;
        vms_work.play_point = 0;
        round_end_set(&vs_sys_work);
        EXPECT_EQ(vs_sys_work.state, VS_END_WAIT);
        EXPECT_EQ(vs_sys_work.timer2, 150);
        EXPECT_EQ(vs_sys_work.timer, 360);
        EXPECT_EQ(pl_work[0].score[0], c.bonus);
        EXPECT_EQ(pl_work[1].score[0], 0u);
        EXPECT_EQ(vs_sys_work.slow_mask, 0xAAAA);
        EXPECT_EQ(vs_sys_work.decided, 1);
        EXPECT_EQ(vms_work.play_point, 0) << "the cabinet grants no points for a round";
    }
}

TEST_F(ArcadeRoundEnd, TheBossFightsThreeRoundsAndItsLastClearsTheGame)
{
    // round count, versus match, winner under CPU control -> decided, game cleared
    struct Case {
        u8 round, vs_play, cpu;
        u8 decided, cleared;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 1, 1}, // the third form's round ends it
        {2, 1, 0, 1, 0},                                   // no clearing in a versus match
        {2, 0, 1, 1, 0},                                   // the CPU's win clears nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.round) << int(c.vs_play) << int(c.cpu));
        SetUp();
        sys_work.boss_match = 1;
        sys_work.vs_play = c.vs_play;
        vs_sys_work.stage = 8;
        vs_sys_work.round_no = c.round;
        pl_work[0].cpu = c.cpu;
        round_end_set(&vs_sys_work);
        EXPECT_EQ(vs_sys_work.decided, c.decided);
        EXPECT_EQ(sys_work.game_on, c.decided) << "the step-started byte goes with the round";
        EXPECT_EQ(sys_work.ending, c.cleared);
        EXPECT_EQ(vs_sys_work.ending_wait, c.cleared);
        EXPECT_EQ(vs_sys_work.ending_cnt, c.cleared ? 60 : 0);
    }
}

namespace {
struct ArcadeMatchEnd : ArcadeRules {
    void SetUp() override
    {
        ArcadeRules::SetUp();
        for (int i = 0; i < PL_MAX; ++i) {
            pl_work[i].char_sel = static_cast<u8>(0x10 + i);
            pl_work[i].beaten[0] = pl_work[i].beaten[1] = 0;
            pl_work[i].win_cnt = pl_work[i].best_streak = pl_work[i].match_no_pl = 0;
            pl_work[i].team_order = static_cast<u8>(i / 2);
        }
    }
};
} // namespace

TEST_F(ArcadeMatchEnd, TheWinnerKeepsItsSideAndItsBeatenTeamAndEventModeEndsTheRun)
{
    // event mode, winner -> human sides after, match number
    struct Case {
        u8 event;
        s8 winner;
        u8 humans, match;
    };
    const Case cases[] = {{0, 0, 1, 4}, {1, 0, 0, 4}, {0, 1, 0, 3}, {0, -1, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.event) << int(c.winner));
        SetUp();
        sys_work.human_sides = sys_work.human_sides0 = 1;
        sys_work.entry_flag = c.event;
        sys_work.match_no = 3;
        pl_work[0].cpu = 0;
        for (int i = 1; i < PL_MAX; i += 2) pl_work[i].cpu = 1;
        vs_sys_work.winner = c.winner;
        play_end_result();
        EXPECT_EQ(sys_work.human_sides, c.humans);
        EXPECT_EQ(sys_work.match_no, c.match);
        EXPECT_EQ(sys_work.result_side, 0);
        // the CPU side's three members, 0x11, 0x13 and 0x15, are beaten once the player wins
        EXPECT_EQ(pl_work[0].beaten[0], c.winner == 0 ? 0x2A0000u : 0u);
        for (int m = 0; m < 3; ++m) EXPECT_EQ(pl_work[1 + 2 * m].team_order, m);
    }
}

TEST_F(ArcadeMatchEnd, AVersusWinnersStreakStopsAt99)
{
    sys_work.vs_play = 1;
    sys_work.human_sides = sys_work.human_sides0 = 3;
    vs_sys_work.winner = 1;
    pl_work[1].win_cnt = 98;
    play_end_result();
    EXPECT_EQ(pl_work[1].win_cnt, 99);
    EXPECT_EQ(pl_work[1].best_streak, 99);
    EXPECT_EQ(sys_work.result_side, 1);
    EXPECT_EQ(sys_work.human_sides, 2);
    play_end_result();
    EXPECT_EQ(pl_work[1].win_cnt, 99);
}

TEST_F(ArcadeMatchEnd, TheMatchSetUpOrdersEachSidesPicksByItsTeamOrder)
{
    // Side 0 keeps its order, side 1 reversed it; no record names its side but by its place.
    for (int i = 0; i < PL_MAX; ++i) {
        pl_work[i].char_sel = static_cast<u8>(0x20 + i);
        pl_work[i].sel_slot = 0;
        pl_work[i].team_order = static_cast<u8>(i & 1 ? 2 - i / 2 : i / 2);
    }
    sys_work.human_sides = 1;
    work_init();
    game_pl_set();
    const u8 want[PL_MAX] = {0x20, 0x25, 0x22, 0x23, 0x24, 0x21};
    for (int i = 0; i < PL_MAX; ++i) {
        EXPECT_EQ(pl_work[i].char_sel, want[i]) << i;
        EXPECT_EQ(pl_work[i].team_order, i / 2) << i;
        EXPECT_EQ(pl_work[i].cpu, i & 1) << i;
    }
    EXPECT_EQ(sys_work.vs_play, 0);
}
