// The arcade round's judgement, clock and standing texts: a team out only with all three members
// out, a draw when both go together, time over by the team totals with the boss's second form never
// winning on time against a player, and the clock running from 99 at every timer speed.
#include "game/disp.h"
#include "game/pl_main.h"
#include "game/system.h"
#include "game/vs_mes.h"
#include "game/vs_sys.h"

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
