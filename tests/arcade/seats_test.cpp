// The arcade build's seats through entry_main on the booted set, each frame's pads written
// as pad_read leaves them: the empty seat's prompts by the credit counter, the join on a held
// start that takes the credit, free play counting a play, the continue countdown that money
// puts back to 10 and the attack buttons speed up, continue off and event mode; and the
// continue and game-over screens' first steps.
#include "arcade_rig.h"
#include "game/am_load.h"
#include "game/book.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/ranking.h"
#include "vazir/nl_am.h"

#include <string>

using namespace arcade;

namespace {
constexpr u16 START = 0x8000, BUTTON = 0x0040;

struct ArcadeSeats : ArcadeSuite {
    static void SetUpTestSuite() { make_set(plain_chars()); }
    // Boots to the attract; a coin each for coins frames; the seats of a running game.
    void start(int coins = 0)
    {
        fd_restart();
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
        for (int i = 0; i < coins; ++i) {
            fd_frame_io(0, 0, 1, 0);
            fd_frame();
        }
        for (PlayerWork& p : pl_work) entry_init(&p);
        Sys->step = 2;
        Sys->game_on = Sys->entry_b = Sys->ending = Sys->vs_play = 0;
        Sys->play_flag = 0;
        Sys->entry_flag = 0;
        Sys->rule_a = 1;
        Sys->hud_row = 3;
    }
    // One game-task frame of the seats with pad 1's held word and its new presses.
    void frame(u16 now = 0, u16 trigger = 0)
    {
        SysTransReset();
        for (SwWork& sw : sw_work) sw = {};
        sw_work[0].now = now;
        sw_work[0].trigger = trigger;
        entry_main();
    }
    static std::string texts()
    {
        std::string s;
        for (int i = 0; i < str_cnt; i++)
            s += std::to_string(str_buf[i].x) + ":" + str_buf[i].text + ";";
        return s;
    }
    EntryWork& e(int side) { return pl_work[side].entry; }
    // The seat's play ends in a loss (its play step's last sub-step).
    void lose(int side)
    {
        e(side).step = ENTRY_PLAY;
        e(side).sub_step = 2;
        entry_move(&pl_work[side]);
    }
};
} // namespace

TEST_F(ArcadeSeats, AnEmptySeatsPromptsFollowItsCreditCounter)
{
    // the second seat's phase and counter -> its text
    struct Case {
        const char* what;
        s16 phase;
        s32 state, credits;
        u8 free, no_challenger, event, own;
        const char* text;
    };
    const Case cases[] = {
        {"even phase: the credits", 0, 2, 1, 0, 0, 0, 0, "108:CREDIT(S) 1 ;"},
        {"own counters: the second's credits", 2, 0, 0, 0, 0, 0, 1, "108:CREDIT(S) 0;"},
        {"enough", 1, 2, 1, 0, 0, 0, 0, "100:PRESS START BUTTON;"},
        {"none", 3, 0, 0, 0, 0, 0, 0, "108:INSERT COIN(S);"},
        {"some, phase 1", 1, 1, 1, 0, 0, 0, 0, "100:INSERT MORE COIN(S);"},
        {"some credits, phase 3", 3, 1, 1, 0, 0, 0, 0, "100:2 CREDITS TO START;"},
        {"coins but no credit, phase 3", 3, 1, 0, 0, 0, 0, 0, "100:INSERT MORE COIN(S);"},
        {"free play", 1, 0, 0, 1, 0, 0, 0, "120:FREE PLAY;"},
        {"no challenger", 1, 2, 1, 0, 1, 0, 0, "104:NO CHALLENGER;"},
        {"event mode", 1, 2, 1, 0, 0, 1, 0, ""},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        credit_conf[CONF_FREE_PLAY] = c.free;
        credit_conf[CONF_OWN_COUNTERS] = c.own;
        Sys->play_flag = c.no_challenger;
        Sys->entry_flag = c.event;
        credit_info.count[0] = credit_info.count[1] = {c.credits, 0, 1, c.state};
        credit_info.price[0] = 2;
        credit_str_make(credit_str1, credit_info.count[0]);
        credit_str_make(credit_str2, credit_info.count[1]);
        entry_init(&pl_work[1]);
        e(1).timer = c.phase;
        e(0).step = ENTRY_PLAY; // the first seat plays
        e(0).sub_step = 1;
        Sys->human_sides = 1;
        frame();
        EXPECT_EQ(texts(), c.text);
    }
}

TEST_F(ArcadeSeats, ThePromptsPhaseMovesEvery40Frames)
{
    start();
    credit_conf[CONF_FREE_PLAY] = 0;
    std::vector<int> turns;
    for (int f = 1; f <= 170; ++f) {
        const s16 before = e(0).timer;
        frame();
        if (e(0).timer != before) turns.push_back(f);
    }
    EXPECT_EQ(turns, (std::vector<int>{40, 80, 120, 160}));
    EXPECT_EQ(e(0).timer, 0); // two bits of phase
}

TEST_F(ArcadeSeats, AHeldStartJoinsOnTheFirstFrameWithACreditAndTakesIt)
{
    start();
    frame(START);
    EXPECT_EQ(e(0).step, ENTRY_WAIT) << "no credit yet";
    start(1);
    ASSERT_NE(nlaCheckCreditEnough(0, 0), 0);
    frame(START); // held, not newly pressed
    EXPECT_EQ(e(0).step, ENTRY_PLAY);
    EXPECT_EQ(nlaCheckCreditEnough(0, 0), 0) << "the join took the credit";
}

// The end of the match flow, the entry pause or the game over hold an empty seat: no
// prompt, no join, no credit taken, and its blink stands.
TEST_F(ArcadeSeats, AnEmptySeatWaitsThroughTheEndThePausesAndTheGameOver)
{
    struct Case {
        const char* what;
        u8 ending, game_on, entry_b, step;
    };
    const Case cases[] = {
        {"the match flow's end", 1, 0, 0, 2},
        {"the entry pause", 0, 1, 0, 2},
        {"the game over", 0, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(1);
        ASSERT_NE(nlaCheckCreditEnough(0, 0), 0);
        Sys->ending = c.ending;
        Sys->game_on = c.game_on;
        Sys->entry_b = c.entry_b;
        Sys->step = c.step;
        for (int i = 0; i < 45; ++i) frame(START);
        EXPECT_EQ(e(0).step, ENTRY_WAIT);
        EXPECT_EQ(e(0).timer, 0);
        EXPECT_EQ(texts(), "");
        EXPECT_NE(nlaCheckCreditEnough(0, 0), 0) << "the credit stays";
    }
}

TEST_F(ArcadeSeats, AFreePlayJoinCountsAPlay)
{
    host_freeplay = 1;
    start();
    const u32 plays = book.play_total;
    frame(START);
    EXPECT_EQ(e(0).step, ENTRY_PLAY);
    EXPECT_EQ(book.play_total, plays + 1);
}

TEST_F(ArcadeSeats, MoneyDuringTheCountdownPutsItBackToTen)
{
    start();
    lose(0);
    ASSERT_EQ(e(0).step, ENTRY_CONT);
    EXPECT_EQ(e(0).timer, 10);
    for (int i = 0; i < 3 * 120; ++i) frame();
    EXPECT_EQ(e(0).timer, 7);
    EXPECT_EQ(texts().rfind("12:CONTINUE 6;", 0), 0u) << texts();
    credit_info.count[0].coins++; // a coin toward a credit
    frame();
    EXPECT_EQ(e(0).timer, 10);
    EXPECT_EQ(e(0).timer2, 120);
    credit_info.count[0].credits++;
    credit_info.count[0].coins = 0;
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(e(0).timer, 9) << "the credit restarted it too";
}

TEST_F(ArcadeSeats, AnAttackButtonSpeedsTheCountdownFromSevenDown)
{
    // the count when pressed -> after the press
    const std::pair<s16, s16> cases[] = {{10, 10}, {8, 8}, {7, 6}, {2, 1}, {1, 0}};
    start();
    for (const auto& [count, after] : cases) {
        SCOPED_TRACE(count);
        lose(0);
        e(0).timer = count;
        frame(BUTTON, BUTTON);
        EXPECT_EQ(e(0).timer, after);
        EXPECT_EQ(e(0).step, after ? ENTRY_CONT : ENTRY_NAME);
    }
}

// A board whose continue costs 2 credits and whose start costs 1: a continue takes 2, and
// with 1 left the countdown waits for money.
TEST_F(ArcadeSeats, AContinueTakesTheContinuePrice)
{
    start(3);
    s32* conf = nlaGetCreditConf();
    conf[5] = 1; // credits of sequence 0, the start
    conf[6] = 2; // of sequence 1, the continue
    lose(0);
    frame(START);
    EXPECT_EQ(e(0).step, ENTRY_PLAY);
    EXPECT_EQ(e(0).cont_cnt & 15, 1u);
    EXPECT_EQ(nlaCheckCreditEnough(0, 0), 1) << "one credit left";
    EXPECT_EQ(nlaCheckCreditEnough(0, 1), 0) << "not two";
    lose(0);
    frame(START);
    EXPECT_EQ(e(0).step, ENTRY_CONT) << "one credit does not pay a continue";
    EXPECT_EQ(e(0).cont_cnt & 15, 1u);
    EXPECT_EQ(nlaCheckCreditEnough(0, 0), 1) << "and is not taken";
}

TEST_F(ArcadeSeats, ContinueOffOrEventModeGoesToInitialsAndTheSceneToGameOver)
{
    // continue allowed, event mode -> the seat's step, the scene's first sub-step
    struct Case {
        u8 cont, event, step;
        s8 scene;
    };
    const Case cases[] = {{1, 0, ENTRY_CONT, 1}, {0, 0, ENTRY_NAME, 2}, {1, 1, ENTRY_NAME, 2}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cont) << int(c.event));
        Sys->rule_a = c.cont;
        Sys->entry_flag = c.event;
        entry_init(&pl_work[0]);
        lose(0);
        EXPECT_EQ(e(0).step, c.step);
        Sys->sub_step = 0;
        cont_main();
        EXPECT_EQ(Sys->sub_step, c.scene);
        if (c.scene == 1) {
            EXPECT_EQ(Sys->wait_cnt3, 9);
            EXPECT_EQ(Sys->wait_cnt4, 120);
            EXPECT_EQ(load_ck(), 0) << "no fight load";
        }
    }
}

TEST_F(ArcadeSeats, InitialsEntryTimesOutIdlesOutAndErasesAtTheFirstPlace)
{
    start();
    // pressed past its limits: the 60 seconds, the 40 idle seconds, erase at the first place
    e(0).score_rank = 3;
    name_init(&pl_work[0]);
    int idle = 0;
    for (; idle < 4000 && e(0).pos != 5; ++idle) frame();
    EXPECT_EQ(idle, 2400) << "the idle limit decided";
    entry_init(&pl_work[0]);
    e(0).score_rank = 3;
    name_init(&pl_work[0]);
    e(0).timer2 = 5000; // a player who keeps pressing never idles out
    int frames = 0;
    for (; frames < 4000 && e(0).pos != 5; ++frames) frame();
    EXPECT_EQ(e(0).pos, 5);
    EXPECT_EQ(frames, 3600) << "the time limit decided";
    entry_init(&pl_work[0]);
    e(0).score_rank = 3;
    name_init(&pl_work[0]);
    e(0).name[0] = LETTER_BACK;
    frame(BUTTON, BUTTON);
    EXPECT_EQ(e(0).pos, 0);
    EXPECT_EQ(e(0).name[0], 0) << "the first place becomes A";
    EXPECT_EQ(e(0).mask & 1, 1u) << "its bit toggled on";
}

TEST_F(ArcadeSeats, AnEnteredNameGoesToTheScoreAndWinTables)
{
    start();
    Sys->game_mode = 7; // the home's score attack has no table here
    e(0).score_rank = 2;
    e(0).win_rank = 4;
    name_init(&pl_work[0]);
    for (u8 c : {0, 1, 2}) e(0).name[c] = c;
    e(0).mask = 7;
    e(0).pos = 4; // decided
    for (int i = 0; i < 200 && e(0).step == ENTRY_NAME; ++i) frame();
    ASSERT_EQ(e(0).step, ENTRY_OVER);
    for (const RankEntry* t : {rank_score, rank_win}) {
        const RankEntry& r = t == rank_score ? t[2] : t[4];
        EXPECT_EQ(r.name[0], 0);
        EXPECT_EQ(r.name[1], 1);
        EXPECT_EQ(r.name[2], 2);
    }
}
