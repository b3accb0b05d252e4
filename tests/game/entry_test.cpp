// The seats of a running game driven frame by frame through entry_main with scripted pad
// words: the waiting texts and the join-in, the continue countdown and its speed-up, name
// entry with its limits, erasing, refused and replaced names and the rankings it fills, the
// game over; and the continue and game-over screens on the fixture disc.
#include "dc/dc_gd.h"
#include "game/am_load.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/pad.h"
#include "game/system.h"
#include "game/vms.h"
#include "game/work.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {

constexpr u16 START = 0x8000, RIGHT = 0x0400, LEFT = 0x0800, BUTTON = 0x0040;

// The texts queued this frame.
std::string texts()
{
    std::string s;
    for (int i = 0; i < str_cnt; i++) {
        s += std::to_string(str_buf[i].x) + ":" + str_buf[i].text + ";";
    }
    return s;
}

class Seats : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        load_stop();
        for (SwWork& sw : sw_work) sw = {};
        for (PlayerWork& p : pl_work) entry_init(&p);
        Sys->step = 2;
        Sys->game_on = 0;
        Sys->rule_a = 1;
        Sys->hud_row = 3;
        Sys->play_flag = 0xFF; // the empty seat stays silent unless a test opens it
        vms_work.play_point = 0;
    }
    // One game-task frame of the seats with pad 0's held word and its new presses.
    void frame(u16 now = 0, u16 trigger = 0, u16 now1 = 0)
    {
        SysTransReset();
        sw_work[0].now = now;
        sw_work[0].trigger = trigger;
        sw_work[1].now = now1;
        entry_main();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; i++) frame();
    }
    // A new press of pad 0, then a frame with it released.
    void press(u16 bits)
    {
        frame(bits, bits);
        frame();
    }
    EntryWork& e0() { return pl_work[0].entry; }
    // Seat 0 at the start of name entry with the given ranks.
    void name_start(u8 score_rank, u8 win_rank = RANK_NONE)
    {
        e0().score_rank = score_rank;
        e0().win_rank = win_rank;
        name_init(&pl_work[0]);
        ASSERT_EQ(e0().step, ENTRY_NAME);
    }
    std::string name()
    {
        std::string s;
        for (int i = 0; i < 3; i++) s += letter_tbl[e0().name[i]];
        return s;
    }
};

TEST_F(Seats, EmptySeatInvitesAndJoinsOnAHeldStart)
{
    struct Case {
        const char* what;
        s8 play_flag;
        u8 game_on, join, ending, step;
        const char* text; // seat 1's text
    };
    const Case cases[] = {
        {"open", 0, 0, 0, 0, 2, "100:PRESS START BUTTON;"},
        {"no challengers", 1, 0, 0, 0, 2, "104:NO CHALLENGER;"},
        {"closed silently", -1, 0, 0, 0, 2, ""},
        {"join-in lock", 0, 1, 0, 0, 2, ""},
        {"a join is being set up", 0, 0, 1, 0, 2, ""},
        {"the ending", 0, 0, 0, 1, 2, ""},
        {"the game-over screen", 0, 0, 0, 0, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        e0().step = ENTRY_PLAY;
        e0().sub_step = 1;
        Sys->human_sides = 1;
        Sys->play_flag = static_cast<u8>(c.play_flag);
        Sys->game_on = c.game_on;
        Sys->entry_b = c.join;
        Sys->ending = c.ending;
        Sys->step = c.step;
        Sys->interlude_disp = 2;
        frame();
        EXPECT_EQ(texts(), c.text);
        frame(0, 0, START);
        const bool joins = std::string(c.text).find("PRESS") != std::string::npos;
        EXPECT_EQ(pl_work[1].entry.step, joins ? ENTRY_PLAY : ENTRY_WAIT);
        if (joins) {
            EXPECT_EQ(Sys->players & 2, 2);
            EXPECT_EQ(Sys->sel_sides & 2, 2);
            EXPECT_EQ(Sys->entering, 2) << "the interlude loads the side";
            EXPECT_EQ(Sys->entry_b, 1);
            EXPECT_EQ(Sys->entered, 1);
            EXPECT_EQ(Sys->interlude_disp, 0);
            EXPECT_EQ(vms_work.play_point, 100);
        }
    }
}

TEST_F(Seats, PlayEndsInContinueOrNameEntry)
{
    struct Case {
        const char* what;
        u8 entry_flag, rule_a, ending, vs_play, want;
    };
    const Case cases[] = {
        {"continue allowed", 0, 1, 0, 0, ENTRY_CONT},
        {"no continue", 0, 0, 0, 0, ENTRY_NAME},
        {"the ending", 0, 0, 1, 0, ENTRY_CONT},
        {"two humans", 0, 1, 0, 1, ENTRY_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        e0().step = ENTRY_PLAY;
        e0().match[2] = 0x55;
        vms_work.unlock[1] = 0x77;
        Sys->human_sides = 1;
        Sys->rule_a = c.rule_a;
        Sys->vs_play = c.vs_play;
        Sys->game_on = 1; // the seats play on behind the join-in lock
        frames(3);
        EXPECT_EQ(e0().step, ENTRY_PLAY) << "still a human side";
        Sys->human_sides = 0;
        Sys->ending = c.ending;
        frames(2);
        EXPECT_EQ(e0().step, c.want);
        EXPECT_EQ(e0().match[2], 0u);
        EXPECT_EQ(vms_work.unlock[1], 0u);
        if (c.want == ENTRY_CONT) {
            EXPECT_EQ(e0().timer, 10);
            EXPECT_EQ(e0().timer2, 120);
        }
    }
    // The event mode runs no seat at all, nor does training.
    for (u8 mode : {0, 2}) {
        SetUp();
        Sys->entry_flag = mode == 0;
        Sys->game_mode = mode;
        Sys->play_flag = 0; // an open seat: it would join if it ran
        frame(0, 0, START);
        EXPECT_EQ(pl_work[1].entry.step, ENTRY_WAIT);
        EXPECT_EQ(texts(), "");
    }
}

// A play lasts while the side is human or selecting, and ends with the ending; in the event
// mode (the seats then run only where the game calls them) it goes to the initials.
TEST_F(Seats, WhatHoldsAndEndsAPlay)
{
    struct Case {
        const char* what;
        u8 human, sel, ending, entry_flag;
        u8 want;
    };
    const Case cases[] = {
        {"still human", 1, 0, 0, 0, ENTRY_PLAY},
        {"still selecting", 0, 1, 0, 0, ENTRY_PLAY},
        {"the ending ends it", 1, 0, 1, 0, ENTRY_CONT},
        {"over, continue allowed", 0, 0, 0, 0, ENTRY_CONT},
        {"over in the event mode", 0, 0, 0, 1, ENTRY_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        e0().step = ENTRY_PLAY;
        Sys->human_sides = c.human;
        Sys->sel_sides = c.sel;
        Sys->ending = c.ending;
        Sys->entry_flag = c.entry_flag;
        for (int i = 0; i < 3; i++) entry_move(&pl_work[0]);
        EXPECT_EQ(e0().step, c.want);
    }
}

TEST_F(Seats, ContinueCountsDownAndAttackButtonsSpeedItUpFromSeven)
{
    e0().step = ENTRY_CONT;
    e0().timer = 10;
    e0().timer2 = 120;
    frame();
    EXPECT_EQ(texts(), "12:CONTINUE 9;");
    EXPECT_EQ(Sys->cont_sides, 1);
    frame(0, BUTTON);
    EXPECT_EQ(e0().timer, 10) << "no speed-up at 9";
    frames(118);
    EXPECT_EQ(e0().timer, 9);
    EXPECT_EQ(texts(), "12:CONTINUE 8;");
    frames(2 * 120);
    EXPECT_EQ(e0().timer, 7);
    for (int n = 6; n >= 1; n--) {
        press(BUTTON);
        EXPECT_EQ(e0().timer, n);
    }
    frame(0, BUTTON);
    EXPECT_EQ(e0().step, ENTRY_NAME) << "the count reached 0";
    EXPECT_EQ(Sys->cont_sides, 0) << "no longer counting, this frame already";
    frame();
    EXPECT_EQ(Sys->cont_sides, 0);
    EXPECT_EQ(e0().step, ENTRY_OVER) << "not ranked";
}

TEST_F(Seats, ContinueRunsOutAfterTenCountsAndIsTakenWithStart)
{
    e0().step = ENTRY_CONT;
    e0().timer = 10;
    e0().timer2 = 120;
    frames(1199);
    EXPECT_EQ(e0().step, ENTRY_CONT);
    frame();
    EXPECT_EQ(e0().step, ENTRY_NAME);

    SetUp();
    e0().step = ENTRY_CONT;
    e0().timer = 4;
    e0().timer2 = 50;
    Sys->game_on = 1;
    frame(START);
    EXPECT_EQ(e0().step, ENTRY_CONT) << "the join-in lock holds the countdown";
    EXPECT_EQ(e0().timer2, 50);
    Sys->game_on = 0;
    frame(START);
    EXPECT_EQ(e0().step, ENTRY_PLAY);
    EXPECT_EQ(e0().cont_cnt, 1u);
    EXPECT_EQ(Sys->sel_sides, 1);
    EXPECT_EQ(vms_work.play_point, 100);
    for (int i = 0; i < 20; i++) cont_add(&pl_work[0]);
    EXPECT_EQ(e0().cont_cnt, 9u) << "nine continues at most";
}

// A script of pad-0 presses: 'r' right, 'l' left, 'b' an attack button, 's' start.
struct NameCase {
    const char* what;
    const char* keys;
    const char* want;
};

TEST_F(Seats, NameEntryTakesLettersErasesAndChecks)
{
    // From the empty place right runs through the back and end glyphs to "A".
    const NameCase cases[] = {
        {"three letters",
         "rrrb"
         "rb"
         "rb"
         "b",
         "ABC"},
        {"the letter carries to the next place",
         "rrrrb"
         "b"
         "b"
         "b",
         "BBB"},
        {"left from the empty place, right skips it",
         "lb"
         "rrrb"
         "b"
         "b",
         " AA"},
        {"erase goes back a place",
         "rrrb"
         "rb"
         "lllb"
         "rb"
         "b"
         "b",
         "ACC"},
        {"back from the end choice drops the third letter",
         "rrrb"
         "rb"
         "rb"
         "r"
         "b"
         "rrrrrrb"
         "b",
         "ABD"},
        {"the end glyph decides",
         "rrrrb"
         "llb",
         "B  "},
        {"start decides early; an unentered place is a space",
         "rrrrb"
         "rb"
         "s",
         "BC "},
        {"left from the back glyph skips the empty place",
         "rl"
         "b"
         "rrrb"
         "b"
         "b",
         " AA"},
        {"the end/back choice stops at back",
         "rrrb"
         "rb"
         "rb"
         "rr"
         "b"
         "b"
         "b",
         "AB "},
        {"a place given back is no longer entered",
         "rrrb"
         "rb"
         "rb"
         "rb"
         "rrr"
         "s",
         "AB "},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        name_start(3);
        for (const char* k = c.keys; *k; k++)
            press(*k == 'r' ? RIGHT : *k == 'l' ? LEFT : *k == 'b' ? BUTTON : START);
        EXPECT_EQ(e0().pos, 5) << "decided";
        EXPECT_EQ(name(), c.want);
    }
}

TEST_F(Seats, ErasingAtTheFirstPlaceLeavesA)
{
    name_start(0);
    press(RIGHT);
    EXPECT_EQ(e0().name[0], LETTER_BACK);
    press(BUTTON);
    EXPECT_EQ(e0().pos, 0);
    EXPECT_EQ(e0().name[0], 0) << "A";
    EXPECT_EQ(e0().mask, 1u);
}

TEST_F(Seats, RefusedNamesAreReplaced)
{
    // "AAA" is refused: a default name; name_ng_tbl[16] has a fixed replacement.
    name_start(0);
    press(BUTTON);
    press(BUTTON);
    press(BUTTON);
    press(BUTTON);
    const std::string got = name();
    EXPECT_TRUE(got == "COM" || got == "BRX") << got;

    // Entries 16 to 19 have fixed replacements.
    for (int row = 16; row < 20; row++) {
        SCOPED_TRACE(row);
        SetUp();
        name_start(0);
        u8 cur = LETTER_EMPTY;
        for (int i = 0; i < 3; i++) {
            const u8 want = name_ng_tbl[row][i];
            // Right from the current letter to the wanted one, the way a player would.
            while (cur != want) {
                press(RIGHT);
                cur = e0().name[e0().pos];
            }
            press(BUTTON);
        }
        press(BUTTON);
        EXPECT_EQ(memcmp(e0().name, name_rep_tbl[row - 16], 3), 0);
    }
    // A refused name becomes "COM" or "BRX" by the random generator: both come up.
    bool seen_com = false, seen_brx = false;
    for (int i = 0; i < 16; i++) {
        SetUp();
        nlRandomSeed(static_cast<u32>(i));
        name_start(0);
        for (int k = 0; k < 4; k++) press(BUTTON); // "AAA"
        seen_com |= name() == "COM";
        seen_brx |= name() == "BRX";
    }
    EXPECT_TRUE(seen_com && seen_brx);
}

// The letters also step on the pad's repeat; start held (not newly pressed) does not decide;
// the name-entry lock holds the seat, and the game-over screen lets it run past the
// join-in lock.
TEST_F(Seats, NameEntryRepeatStartHeldAndLocks)
{
    name_start(0);
    sw_work[0].repeat = RIGHT;
    frame();
    sw_work[0].repeat = 0;
    EXPECT_EQ(e0().name[0], LETTER_BACK) << "a repeated right";
    for (int i = 0; i < 10; i++) frame(START, 0);
    EXPECT_EQ(e0().pos, 0) << "start held is no new press";

    struct Case {
        const char* what;
        u8 lock, game_on, step;
        bool runs;
    };
    const Case cases[] = {
        {"free", 0, 0, 2, true},
        {"name-entry lock", 1, 0, 2, false},
        {"join-in lock", 0, 1, 2, false},
        {"join-in lock on the game-over screen", 0, 1, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        name_start(0);
        Sys->name_lock = c.lock;
        Sys->game_on = c.game_on;
        Sys->step = c.step;
        const s16 t = e0().timer;
        frame();
        EXPECT_EQ(e0().timer != t, c.runs);
    }
}

TEST_F(Seats, NameEntryLimitsDecideTheName)
{
    struct Case {
        const char* what;
        s16 idle;      // the idle limit set at the start; 0 leaves it
        int button_at; // the frame of one attack button, -1 none
        int frames;    // to the decision
        const char* want;
    };
    const Case cases[] = {
        {"idle", 0, -1, 2400, nullptr},
        {"a button adds 300 frames to the idle limit", 0, 1000, 2700, "A  "},
        {"time", 30000, -1, 3600, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        name_start(0);
        if (c.idle) e0().timer2 = c.idle;
        int n = 0;
        while (e0().pos != 5 && n < 5000) {
            const u16 b = n == c.button_at ? BUTTON : 0;
            frame(b, b);
            n++;
        }
        EXPECT_EQ(n, c.frames);
        const std::string got = name();
        if (c.want)
            EXPECT_EQ(got, c.want);
        else
            EXPECT_TRUE(got == "COM" || got == "BRX") << got;
    }
}

TEST_F(Seats, NameGoesIntoTheRankingsAndTheSeatEndsInGameOver)
{
    struct Case {
        const char* what;
        u8 mode, score_rank, win_rank;
        RankEntry* table;
        int place;
        u8 kind;
    };
    const Case cases[] = {
        {"score", 0, 4, RANK_NONE, rank_score, 4, 0},
        {"score attack", 7, 0, RANK_NONE, rank_sa, 0, 0},
        {"wins, the better rank", 0, 9, 2, rank_win, 2, 1},
        {"equal ranks: the score's", 0, 3, 3, rank_score, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        memset(rank_score, 0, sizeof rank_score);
        memset(rank_win, 0, sizeof rank_win);
        memset(rank_sa, 0, sizeof rank_sa);
        Sys->game_mode = c.mode;
        name_start(c.score_rank, c.win_rank);
        EXPECT_EQ(Sys->entry_kind, c.kind);
        for (char k : std::string("rrrbrbrbb")) press(k == 'r' ? RIGHT : BUTTON);
        ASSERT_EQ(e0().pos, 5);
        EXPECT_EQ(Sys->entry_kind, c.kind);
        frames(118); // the 120 frames of the done name began with the release frame
        EXPECT_EQ(e0().step, ENTRY_NAME);
        frame();
        EXPECT_EQ(e0().step, ENTRY_OVER);
        const u8 want[3] = {0, 1, 2};
        EXPECT_EQ(memcmp(c.table[c.place].name, want, 3), 0);
        if (c.win_rank < RANK_NONE && c.score_rank < RANK_NONE) {
            EXPECT_EQ(memcmp(rank_score[c.score_rank].name, want, 3), 0);
        }
    }
    // Game over: 60 frames, or at once with start held; the side leaves.
    Sys->players = 3;
    frames(59);
    EXPECT_EQ(texts(), "12:GAME OVER;");
    EXPECT_EQ(e0().step, ENTRY_OVER);
    frame();
    EXPECT_EQ(e0().step, ENTRY_WAIT);
    EXPECT_EQ(Sys->players, 2);
    e0().step = ENTRY_OVER;
    e0().timer = 60;
    Sys->players = 1;
    frame(START);
    EXPECT_EQ(e0().step, ENTRY_WAIT);
    EXPECT_EQ(Sys->players, 0);
}

TEST_F(Seats, PlaceShowsItsSuffix)
{
    struct Case {
        u8 rank;
        const char* text;
    };
    const Case cases[] = {
        {0, "12: ;16:1;20:^F;"},  {1, "12: ;16:2;20:^G;"},  {2, "12: ;16:3;20:^I;"},
        {11, "12:1;16:2;20:^I;"}, {19, "12:2;16:0;20:^I;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        SetUp();
        name_start(c.rank);
        frame();
        EXPECT_EQ(texts().substr(0, strlen(c.text)), c.text);
    }
    // The name's glyphs follow; the cursor place blinks 40 frames on, 20 off.
    SetUp();
    name_start(0);
    frame();
    EXPECT_NE(texts().find("28:_;32:_;36:_;40: ;"), std::string::npos) << texts();
    frames(39);
    EXPECT_EQ(e0().blink_on, 0);
    EXPECT_NE(texts().find("28:_;"), std::string::npos) << texts();
    press(RIGHT); // the cursor shows the letter again
    EXPECT_NE(texts().find("28:^C;"), std::string::npos) << texts();
    frames(38);
    ASSERT_EQ(e0().blink_on, 1);
    frame();
    ASSERT_EQ(e0().blink_on, 0);
    EXPECT_NE(texts().find("28:_;"), std::string::npos) << "the back glyph hidden" << texts();
    frames(20);
    EXPECT_EQ(e0().blink_on, 1);

    // Once the name is done its glyphs blink every frame, colour 11 on and 12 off.
    SetUp();
    name_start(0);
    for (char k : std::string("rrrbbbb")) press(k == 'r' ? RIGHT : BUTTON);
    ASSERT_EQ(e0().pos, 5);
    u8 last = e0().blink_on;
    for (int f = 0; f < 4; f++) {
        frame();
        EXPECT_EQ(str_buf[str_cnt - 1].col, e0().blink_on ? 11 : 12) << f;
        EXPECT_NE(e0().blink_on, last) << f;
        last = e0().blink_on;
    }
}

// ---- the continue and game-over screens ------------------------------------------------

class Screens : public DiscSuite<Seats> {
  protected:
    void SetUp() override
    {
        Seats::SetUp();
        gd_reset();
        gd_set_root(s_disc->path().c_str());
        Sys->step = 3;
        Sys->sub_step = 0;
        Sys->game_on = 1;
    }
    void TearDown() override { gd_reset(); }
    // One game-task frame: the seats, then the screen of the game step.
    void tick(u16 now = 0, u16 trigger = 0)
    {
        frame(now, trigger);
        if (Sys->step == 3)
            cont_main();
        else if (Sys->step == 5)
            over_main();
    }
};

TEST_F(Screens, ContinueShowsTheCountingSeatAndEndsInGameOver)
{
    e0().step = ENTRY_CONT;
    e0().timer = 10;
    e0().timer2 = 120;
    Sys->wait_cnt3 = 0;
    tick();
    EXPECT_EQ(Sys->sub_step, 1);
    EXPECT_EQ(Sys->wait_cnt3, 9) << "the dial starts on 9";
    EXPECT_EQ(Sys->game_on, 0) << "the countdown runs";
    EXPECT_GE(work_cnt[11], 4) << "frame, dial and its two trails";
    tick();
    EXPECT_EQ(Sys->wait_cnt3, 9);
    EXPECT_EQ(Sys->wait_cnt4, 118);
    // Side 1 counts too, with a higher count: it is shown.
    EntryWork& e1 = pl_work[1].entry;
    e1.step = ENTRY_CONT;
    e1.timer = 10;
    e1.timer2 = 30;
    tick();
    EXPECT_EQ(Sys->wait_cnt4, 28);
    e1 = {};
    e1.step = ENTRY_WAIT;
    int n = 0;
    while (Sys->step == 3 && n < 2000) {
        tick();
        n++;
    }
    EXPECT_EQ(Sys->step, 5) << "nobody continued";
    EXPECT_EQ(Sys->sub_step2, 1) << "the end announcement, once";
    EXPECT_EQ(Sys->game_on, 1);
    tick();
    EXPECT_EQ(work_cnt[11], 15) << "the continue objects end with their screen";
}

// The continue screen's objects on list 11, in their order of creation.
std::vector<Work*> list11()
{
    std::vector<Work*> v;
    for (Work* wk = work_top[11]; wk; wk = wk->next) v.push_back(wk);
    return v;
}

s32 deg(f32 d)
{
    return static_cast<s32>(d * 65536.0f / 360.0f + 0.5f);
}

// The frame slides in over 30 frames and shakes for 20; the dial drops in over 20, turns
// down to each new number in 25 frames, swings 10 frames by 2/k degrees and then starts a
// ring that grows and fades by the number's frame counter; the trails show while it turns.
TEST_F(Screens, TheContinueFrameDialTrailsAndRingMoveByTheirTables)
{
    e0().step = ENTRY_CONT;
    e0().timer = 10;
    e0().timer2 = 120;
    tick(); // frame 1
    const std::vector<Work*> objs = list11();
    ASSERT_EQ(objs.size(), 4u);
    Work* frame_obj = objs[0];
    Work* dial = objs[1];
    Work* trail = objs[2];
    ASSERT_EQ(dial->disp_flags, 2063u);
    ASSERT_EQ(trail->disp_flags, 2095u);
    EXPECT_FLOAT_EQ(objs[2]->trnsl, 0.8f);
    EXPECT_FLOAT_EQ(objs[3]->trnsl, 0.6f);
    int t = 1;
    auto to = [&](int frame) {
        while (t < frame) {
            tick();
            t++;
        }
    };
    to(10);
    EXPECT_NEAR(dial->pos[1], 4.653f - 4.76f * 10 / 20, 1e-4);
    to(15);
    EXPECT_NEAR(frame_obj->pos[0], 2.86f - 2.43f / 2, 1e-4);
    EXPECT_NEAR(frame_obj->pos[1], -3.75f + 3.88f / 2, 1e-4);
    EXPECT_NEAR(frame_obj->pos[2], -1.24f - 1.74f / 2, 1e-4);
    to(30);
    EXPECT_TRUE(trail->disp_on) << "the dial turns to 9";
    EXPECT_FLOAT_EQ(frame_obj->pos[1], 0.13f);
    for (int f = 31; f <= 34; f++) {
        to(f);
        EXPECT_FLOAT_EQ(frame_obj->pos[1], f & 1 ? 0.18f : 0.08f) << f;
    }
    // The turn to 9 ends on frame 46; the swings follow, then the ring.
    to(47);
    EXPECT_EQ(dial->rot[0], deg(56.83f) + deg(2.0f));
    to(48);
    EXPECT_EQ(dial->rot[0], deg(56.83f) + deg(-1.0f));
    to(56);
    EXPECT_EQ(list11().size(), 4u) << "no ring while the dial swings";
    to(57);
    ASSERT_EQ(list11().size(), 5u);
    Work* ring = list11()[4];
    const int f = Sys->wait_cnt4; // the number's frame counter when the ring starts
    EXPECT_FALSE(trail->disp_on) << "the dial rests";
    EXPECT_EQ(dial->rot[0], deg(56.83f));
    // f / 10 frames of growth, then f / 3 of fading.
    to(56 + f / 10);
    EXPECT_NEAR(ring->scale[0], 0.6f + 0.7f, 1e-4);
    EXPECT_NEAR(ring->fade_col[0], 0.5f, 1e-4);
    to(90);
    EXPECT_NEAR(ring->scale[0], 1.8f, 1e-4);
    EXPECT_NEAR(ring->fade_col[0], 0.0f, 1e-4);
    EXPECT_EQ(static_cast<u16>(ring->rot[2]), static_cast<u16>((f / 10 + f / 3) * 3641));
    // The number drops to 8 on frame 121 (the seat's countdown starts on frame 2, once the
    // screen lifted the join-in lock): the ring goes and the dial turns down in 25 frames.
    to(121);
    EXPECT_FALSE(ring->be_flag && ring->owner == dial);
    to(122);
    EXPECT_NEAR(dial->rot[0], deg(56.83f) + (deg(31.74f) - deg(56.83f)) / 25.0f, 1.0f);
    EXPECT_TRUE(trail->disp_on);
    to(146);
    EXPECT_EQ(dial->rot[0], deg(31.74f));
}

// The game-over screen: the background drifts back over 60 frames, the letters move from
// their start to their end rows over 90; start ends the screen once no side is joined.
TEST_F(Screens, GameOverLettersAndBackgroundAndStartEndsIt)
{
    Sys->step = 5;
    Sys->players = 0;
    Sys->name_lock = 1;
    tick();
    EXPECT_EQ(Sys->name_lock, 0) << "the initials may run again";
    const std::vector<Work*> objs = list11();
    ASSERT_EQ(objs.size(), 15u);
    for (int f = 2; f <= 30; f++) tick();
    EXPECT_FLOAT_EQ(objs[0]->pos[2], -30.0f / 20.0f);
    EXPECT_FLOAT_EQ(objs[0]->pos[0], 2.5f);
    for (int f = 31; f <= 45; f++) tick();
    EXPECT_NEAR(objs[1]->pos[0], 7.0f, 1e-4) << "row 0 from +14 halfway";
    EXPECT_NEAR(objs[2]->pos[0], -7.0f, 1e-4) << "row 1 from -14 halfway";
    EXPECT_NEAR(objs[1]->pos[1], -2.0f, 1e-4);
    EXPECT_NEAR(objs[7]->pos[2], -5.4466f, 1e-4);
    for (int f = 46; f <= 60; f++) tick();
    EXPECT_FLOAT_EQ(objs[0]->pos[2], -3.0f);
    for (int f = 61; f <= 90; f++) tick();
    EXPECT_NEAR(objs[1]->pos[0], 0.0f, 1e-4);
    EXPECT_EQ(Sys->sub_step, 1);
    tick(START);
    tick();
    EXPECT_EQ(Sys->step, 6) << "start ends it before the 330 frames";
}

TEST_F(Screens, AJoinRestartsTheGameFlow)
{
    e0().step = ENTRY_CONT;
    e0().timer = 5;
    e0().timer2 = 120;
    tick();
    tick(START);
    EXPECT_EQ(Sys->sub_step, 3) << "restart";
    EXPECT_EQ(Sys->sub_step5, 2);
    EXPECT_EQ(Sys->wait_cnt2, 180);
    for (int i = 0; i < 179; i++) tick();
    EXPECT_EQ(Sys->step, 3);
    EXPECT_EQ(Sys->sub_step5, 0);
    tick();
    EXPECT_EQ(Sys->step, 0);
    EXPECT_EQ(Sys->game_on, 1);
    EXPECT_EQ(work_cnt[11], 0);
}

TEST_F(Screens, EventModeSkipsTheContinueAndTheWaitForTheSides)
{
    Sys->entry_flag = 1;
    Sys->players = 1;
    tick();
    tick();
    EXPECT_EQ(Sys->step, 5);
    int n = 0;
    while (Sys->step == 5 && n < 1000) {
        tick();
        n++;
    }
    EXPECT_EQ(Sys->step, 6);
    EXPECT_EQ(n, 332) << "init, 330 frames, exit";
}

TEST_F(Screens, GameOverFogSnapsAfterThirtyFramesAndWaitsForTheSides)
{
    Sys->step = 5;
    Sys->players = 1;
    tick();
    EXPECT_EQ(fog_work.density, 9000.0f);
    EXPECT_EQ(work_cnt[11], 15) << "background and 14 letters";
    tick(); // countdown 59: ramp 32 x 59 / 60 + 10, density 8994 / 2^2 + 6
    EXPECT_EQ(fog_work.n, 41);
    EXPECT_FLOAT_EQ(fog_work.density, 2254.5f);
    for (int i = 0; i < 28; i++) tick();
    EXPECT_EQ(Sys->wait_cnt4, 31);
    EXPECT_EQ(fog_work.n, 32 * 31 / 60 + 10);
    EXPECT_EQ(fog_work.r, static_cast<u8>(0 - 4 * 29));
    tick();
    EXPECT_EQ(Sys->wait_cnt4, 0);
    EXPECT_EQ(fog_work.n, 10);
    EXPECT_EQ(fog_work.density, 6.0f);
    EXPECT_EQ(fog_work.r, 0);
    for (int i = 0; i < 400; i++) tick();
    EXPECT_EQ(Sys->sub_step, 1) << "a side is still joined";
    Sys->players = 0;
    tick(START);
    tick();
    EXPECT_EQ(Sys->step, 6);
}

} // namespace
} // namespace home
