// The ranking tables (defaults, entering a team by score and by wins, the names of teams
// that entered none, tables from a card with bytes out of range), the ranking screen of the
// game and of the attract frame by frame on the fixture disc, and the staff credits: their
// phases, the letters the credit text writes, the skip with Start.
#include "dc/dc_gd.h"
#include "game/am_load.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/pad.h"
#include "game/ranking.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace home {
extern u8 staff_out; // the roll's fade out, set by its last phase
// The credits' letter state, which the letters read when they are set and move.
extern u8 staff_head, staff_big, staff_out, staff_stop;
// Called directly by the card test, so the check of the loaded tables runs without a card being
// read.
void vms_load_check();
namespace {
// Set-up leaves this value in wait_cnt. The screen then takes 541 calls to leave, since the end
// step has a call of its own.
constexpr int RANK_FRAMES = 540; // the ranking screen's time

// Joins the two BCD words into one number for comparing. While every digit is 0 to 9, BCD values
// order just as the decimal numbers do: high 0x1 and low 0x60000000 give 0x160000000, which reads
// as 160,000,000. The cast has to come before the shift, because shifting a 32-bit value by 32 is
// undefined.
u64 score_of(const RankEntry& e)
{
    return (u64)e.score[1] << 32 | e.score[0];
}

// Puts the pads, the players' work and the three tables back to a known state before each test,
// since all of them are globals that the entry functions change in place. The helpers build a team
// to enter and check the numbering that has to hold after rows have moved.
class Ranking : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        load_stop();
        for (SwWork& sw : sw_work) sw = {};
        for (PlayerWork& p : pl_work) entry_init(&p);
        rank_data_init();
        // Any mode but 7 will do for the score table; in mode 7 the tests expect rank_entry to
        // write rank_sa instead.
        Sys->game_mode = 0;
    }
    // Side's team with a score (BCD high, low), wins and play frames.
    void team(s32 side, u32 high, u32 low, u8 wins = 0, u32 frames = 0)
    {
        // A side's three members sit at every second index: 0, 2, 4 for side 0 and 1, 3, 5 for
        // side 1. Their kinds become 1, 2, 3 or 11, 12, 13, so a table row shows at once which
        // side it came from.
        for (int m = 0; m < 3; m++) {
            pl_work[side + 2 * m].kind = (u8)(side * 10 + m + 1);
            pl_work[side + 2 * m].assist_type = (u8)m;
        }
        // Score, wins and clock go on the side's first member only.
        PlayerWork& p = pl_work[side];
        p.score[0] = low;
        p.score[1] = high;
        p.win_cnt = wins;
        p.play_clock = frames;
    }
    // A place is its row's index plus one. Rows that move down have to be renumbered, so this
    // holds after each entry, not only for the defaults. The pointer must lead to a full table of
    // RANK_ENTRY_MAX rows.
    static void places_in_order(const RankEntry* t)
    {
        for (int i = 0; i < RANK_ENTRY_MAX; i++) EXPECT_EQ(t[i].place, i + 1) << i;
    }
};

TEST_F(Ranking, DefaultTablesHoldTheirPlacesTimesWinsAndBcdScores)
{
    // A sample of rows, with the score as BCD words: place 6 holds 0x1 and 0x50000000, which is
    // 150,000,000.
    struct Case {
        int place;
        u8 chr[3], wins, minutes, seconds;
        u32 high, low;
    } cases[] = {
        {1, {23, 19, 0}, 10, 10, 0, 0x2, 0x00000000}, {6, {10, 16, 4}, 5, 10, 50, 0x1, 0x50000000},
        {7, {7, 18, 2}, 4, 11, 0, 0x1, 0x40000000},   {9, {14, 21, 4}, 2, 13, 0, 0x1, 0x20000000},
        {20, {0, 1, 2}, 2, 24, 0, 0x0, 0x10000000},   {21, {19, 21, 20}, 0, 99, 0, 0x0, 0x00000000},
    };
    // The three tables share these characters, times, wins and scores; the names are where score
    // attack differs.
    for (const RankEntry* t : {rank_score, rank_win, rank_sa}) {
        places_in_order(t);
        for (const Case& c : cases) {
            const RankEntry& e = t[c.place - 1];
            // The 21st row's characters are left out of the comparison across tables; only the
            // first one in the score table is checked, after the loop.
            if (c.place < 21) {
                EXPECT_EQ(memcmp(e.chr, c.chr, 3), 0) << c.place;
            }
            EXPECT_EQ(e.wins, c.wins) << c.place;
            EXPECT_EQ(e.time[0], c.minutes) << c.place;
            EXPECT_EQ(e.time[1], c.seconds) << c.place;
            EXPECT_EQ(e.score[1], c.high) << c.place;
            EXPECT_EQ(e.score[0], c.low) << c.place;
            EXPECT_EQ(e.assist[2], 2);
            for (u8 n : e.name) EXPECT_LE(n, 41) << "a default name is letters and a space";
            EXPECT_EQ(e.name[3], 41);
        }
    }
    EXPECT_EQ(rank_score[20].chr[0], 19) << "the 21st row of characters";
    EXPECT_NE(memcmp(rank_score[0].name, rank_sa[0].name, 4), 0) << "score attack's own names";
    // Letters run from 0 and digits from 28, so '9' is 28 + 9 = 37. A lower-case letter has no
    // code of its own and gives 42, the same as the star.
    struct Code {
        char c;
        u8 code;
    } codes[] = {{'A', 0},  {'Z', 25}, {'.', 26}, {',', 27}, {'0', 28}, {'9', 37},
                 {'!', 38}, {'?', 39}, {'@', 40}, {' ', 41}, {'*', 42}, {'a', 42}};
    for (const Code& c : codes) EXPECT_EQ(rank_chr_code(c.c), c.code) << c.c;
}

TEST_F(Ranking, ScoreEntryMovesUpPastLowerScoresAndAboveEqualOnes)
{
    // The start column matters because a side may already own a row: the last case begins at index
    // 15 and climbs to 3 from there, while RANK_NONE means a side not yet in the table.
    struct Case {
        const char* what;
        u8 mode;
        u32 high, low;
        u8 start; // the side's index before the entry
        u8 want;
    } cases[] = {
        {"equal to the fifth takes the fifth", 0, 0x1, 0x60000000, RANK_NONE, 4},
        {"a new best", 0, 0x3, 0x00000000, RANK_NONE, 0},
        {"below the twentieth stays out", 0, 0x0, 0x09999999, RANK_NONE, RANK_NONE},
        {"equal to the twelfth", 0, 0x0, 0x90000000, RANK_NONE, 11},
        {"score attack", 7, 0x1, 0x95000000, RANK_NONE, 1},
        {"again from its own row", 0, 0x1, 0x75000000, 15, 3},
    };
    for (const Case& c : cases) {
        rank_data_init();
        for (PlayerWork& p : pl_work) entry_init(&p);
        Sys->game_mode = c.mode;
        RankEntry* t = c.mode == 7 ? rank_sa : rank_score;
        // Copied before the entry, because rank_entry shifts the rows in place and the old fifth
        // row would be overwritten.
        const RankEntry old4 = t[4];
        // The clock counts 60 frames a second. This is 12 minutes, 34 seconds and 30 frames, and
        // the 30 frames become 30 * 100 / 60 = 50 hundredths in time[2].
        team(0, c.high, c.low, 3, 3600 * 12 + 60 * 34 + 30);
        pl_work[0].entry.score_rank = c.start;
        Sys->ending = 1;
        rank_entry(0);
        const u8 got = pl_work[0].entry.score_rank;
        EXPECT_EQ(got, c.want) << c.what;
        places_in_order(t);
        // Equal neighbours are allowed, since an entry may tie with the row it was placed above.
        for (int i = 1; i < RANK_ENTRY_MAX; i++)
            EXPECT_LE(score_of(t[i]), score_of(t[i - 1])) << c.what << " row " << i;
        // This also runs when the team stayed out, with got equal to RANK_NONE. The row at that
        // index must then hold the team's own entry, so the score, team and time checks apply to
        // it too.
        const RankEntry& e = t[got];
        EXPECT_EQ(e.score[1], c.high) << c.what;
        EXPECT_EQ(e.score[0], c.low) << c.what;
        EXPECT_EQ(e.chr[0], 1);
        EXPECT_EQ(e.chr[2], 3);
        EXPECT_EQ(e.assist[1], 1);
        EXPECT_EQ(e.ending, 1);
        EXPECT_EQ(e.wins, 3);
        EXPECT_EQ(e.time[0], 12);
        EXPECT_EQ(e.time[1], 34);
        EXPECT_EQ(e.time[2], 50);
        // A fresh entry has no name yet and carries stars in all its letters; rank_name_chk later
        // looks for them.
        for (u8 n : e.name) EXPECT_EQ(n, RANK_FONT_STAR);
        if (c.want == 4) {
            EXPECT_EQ(memcmp(&t[5].chr, &old4.chr, 3), 0) << "the old fifth is sixth";
        }
    }
    // These read what the last case left: side 0 at index 3, and side 1, which was reset and never
    // entered, at -1.
    EXPECT_EQ(rank_no_get(0), 3);
    EXPECT_EQ(rank_no_get(1), -1);
}

TEST_F(Ranking, TheOtherSidesIndexFollowsItsRowAndALongClockStopsAt99Minutes)
{
    // Side 1 enters first so that side 0's better score has a row to push down. 185,000,000 goes
    // in at index 2, and side 1's row at index 4 becomes 5. Its stored index must follow, or it
    // would point at another team's row.
    team(1, 0x1, 0x60000000);
    rank_entry(1);
    ASSERT_EQ(pl_work[1].entry.score_rank, 4);
    // 200 minutes of play, more than the two digits of the minutes can show; the time is held at
    // 99:59.
    team(0, 0x1, 0x85000000, 0, 200u * 3600u);
    rank_entry(0);
    EXPECT_EQ(pl_work[0].entry.score_rank, 2);
    EXPECT_EQ(pl_work[1].entry.score_rank, 5) << "moved down with its row";
    EXPECT_EQ(rank_score[5].chr[0], 11);
    EXPECT_EQ(rank_score[2].time[0], 99);
    EXPECT_EQ(rank_score[2].time[1], 59);

    // By wins: equal wins go above; the move stops at the top.
    team(0, 0, 0, 7);
    vs_rank_entry(0);
    EXPECT_EQ(pl_work[0].entry.win_rank, 3) << "7 wins goes above the default 7 of place 4";
    // 99 wins beats every row, so the upward search has to stop at index 0 instead of reading
    // before the table. Side 0's row moves from 3 to 4 on the way.
    team(1, 0, 0, 99);
    vs_rank_entry(1);
    EXPECT_EQ(pl_work[1].entry.win_rank, 0);
    EXPECT_EQ(pl_work[0].entry.win_rank, 4);
    places_in_order(rank_win);
    EXPECT_EQ(rank_win[4].chr[0], 1);
}

TEST_F(Ranking, UnenteredNamesBecomeTheDefaultLetters)
{
    // 900,000,000 is above every default, so the unnamed entry is known to be in row 0.
    team(0, 0x9, 0);
    rank_entry(0);
    memcpy(rank_win[7].name, "\x2A\x2A\x00\x2A", 4); // not three stars: kept
    // Only the first three letters become stars here. The fourth keeps its default, which is why
    // the later comparison of this name covers three bytes and not four.
    rank_sa[20].name[0] = rank_sa[20].name[1] = rank_sa[20].name[2] = RANK_FONT_STAR;
    rank_name_chk();
    // In the codes checked above, 1, 17 and 23 are B, R and X. The fourth letter is not replaced
    // and stays a star.
    const u8 brx[4] = {1, 17, 23, RANK_FONT_STAR};
    EXPECT_EQ(memcmp(rank_score[0].name, brx, 4), 0);
    EXPECT_EQ(memcmp(rank_sa[20].name, brx, 3), 0);
    EXPECT_EQ(memcmp(rank_win[7].name, "\x2A\x2A\x00\x2A", 4), 0);
}

TEST_F(Ranking, ACardsTablesOutOfRangeTakeTheDefaults)
{
    // Each case breaks one rule of a row: the place within 1 to 21, a character no higher than
    // CHAR_LAST, a name code below LETTER_MAX. The last case breaks them all at once.
    struct Case {
        const char* what;
        int table; // 0 score, 1 wins, 2 score attack
        void (*spoil)(RankEntry*);
    } cases[] = {
        {"place 0", 0, [](RankEntry* t) { t[3].place = 0; }},
        {"place 22", 1, [](RankEntry* t) { t[20].place = 22; }},
        {"character past the last", 2, [](RankEntry* t) { t[0].chr[1] = CHAR_LAST + 1; }},
        {"name code past the letters", 0, [](RankEntry* t) { t[9].name[2] = LETTER_MAX; }},
        {"all 255", 1, [](RankEntry* t) { memset(t, 0xFF, sizeof(RankEntry) * RANK_ENTRY_MAX); }},
    };
    for (const Case& c : cases) {
        rank_data_init();
        RankEntry defaults[RANK_ENTRY_MAX];
        // The snapshot is taken before the marker is written, so a table equal to it afterwards
        // must have been refilled and not merely repaired in the spoiled byte.
        memcpy(defaults, rank_table(c.table), sizeof defaults);
        // A good entry in every table, then one spoiled byte in one of them.
        for (int k = 0; k < 3; k++) rank_table(k)[0].name[0] = 43;
        c.spoil(rank_table(c.table));
        cs_secret_work = {};
        cs_secret_work.level = 1;
        vms_load_check();
        EXPECT_EQ(memcmp(rank_table(c.table), defaults, sizeof defaults), 0) << c.what;
        for (int k = 0; k < 3; k++)
            if (k != c.table) {
                EXPECT_EQ(rank_table(k)[0].name[0], 43) << c.what << " kept " << k;
            }
    }
}

// ---- the screen on the fixture disc ------------------------------------------------------

class RankScreen : public DiscSuite<Ranking> {
  protected:
    // The base set-up has to be called by name, since this override replaces it. The disc root is
    // set after gd_reset so that the reset cannot undo it.
    void SetUp() override
    {
        Ranking::SetUp();
        gd_reset();
        gd_set_root(s_disc->path().c_str());
    }
    void TearDown() override { gd_reset(); }
    static int on_list(int list, const void* model = nullptr)
    {
        // With no model given every work on the list counts; otherwise only those drawing that
        // model.
        int n = 0;
        for (Work* w = work_top[list]; w; w = w->next) n += !model || w->model == model;
        return n;
    }
};

TEST_F(RankScreen, TheGamesRankingRevealsItsRowsDownToTheTeamsPageAndEnds)
{
    // Index is the side's row before the screen opens and stop_place the value the row reveal ends
    // on. With the first place or no place at all the reveal runs the whole way, to -2. The step
    // afterwards is 2 when a human side remains and 3 when none does.
    struct Case {
        const char* what;
        u8 mode, vs_play, index, humans;
        u8 kind;
        int pages, marks, mark_model, stop_place;
        u8 step_after;
    } cases[] = {
        {"score, seventh", 0, 0, 6, 1, 0, 5, 2, 17, 3, 2},
        {"score, first", 0, 0, 0, 0, 0, 5, 2, 28, -2, 3},
        {"wins, out of the table", 0, 1, RANK_NONE, 0, 1, 4, 1, 20, -2, 3},
        {"score attack", 7, 0, 12, 1, 2, 5, 2, 17, 8, 2},
    };
    for (const Case& c : cases) {
        // Empties the lists, because the exact count of works below would otherwise include those
        // of the case before.
        work_init();
        Sys->game_mode = c.mode;
        Sys->phase = 96;
        Sys->step = 2;
        Sys->sub_step = 4;
        Sys->sub_step2 = 0;
        Sys->vs_play = c.vs_play;
        Sys->human_sides = c.humans;
        Sys->result_side = 0;
        Sys->entering = 0;
        vs_sys_work.winner = 0;
        // Both indices get the same value, so the case works whichever table the screen chooses.
        pl_work[0].entry.score_rank = pl_work[0].entry.win_rank = c.index;
        RankingMain();
        EXPECT_EQ(Sys->rank_kind, c.kind) << c.what;
        EXPECT_EQ(Sys->sub_step2, 1);
        EXPECT_EQ(Sys->wait_cnt, RANK_FRAMES);
        // The first case expects 2 + 3 + 5 + 2 = 12 works, the wins case 2 + 3 + 4 + 1 = 10.
        EXPECT_EQ(on_list(5), 2 + 3 + c.pages + c.marks) << c.what;
        // The place's mark: 17 on a row, 28 on the first place, 20 out of the table.
        const void* mark = obj_model(obj_dm06, c.mark_model);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(on_list(5, mark), 1) << c.what;
        int pages_at = -1, rows_at = -1, done_at = -1, frames = 0;
        s32 place_done = 99;
        // The bound of 700 is well past the expected 541 calls, so a screen that never ends fails
        // the test instead of hanging it.
        while (Sys->sub_step == 4 && frames < 700) {
            RankingMain();
            frames++;
            if (pages_at < 0 && Sys->wait_cnt4 == 1) pages_at = frames;
            if (rows_at < 0 && Sys->wait_cnt4 == 2) rows_at = frames;
            if (done_at < 0 && Sys->wait_cnt4 == 3) {
                done_at = frames;
                // The counter is an unsigned byte, so -2 is stored as 254 and needs the cast to be
                // read back as negative.
                place_done = (s8)Sys->sub_step3;
            }
        }
        EXPECT_EQ(pages_at, 180) << c.what;
        EXPECT_EQ(rows_at, 210) << c.what;
        EXPECT_EQ(place_done, c.stop_place) << c.what;
        // One row takes 8 frames, counted down from 20. Stopping at 3 gives 210 + 8 * 17 - 1 =
        // 345, and running down to -2 gives 210 + 8 * 22 - 1 = 385.
        EXPECT_EQ(done_at, 210 + 8 * (20 - c.stop_place) - 1) << c.what;
        EXPECT_EQ(frames, RANK_FRAMES + 1) << c.what << ": and the end step";
        EXPECT_EQ(Sys->sub_step, 0) << c.what;
        EXPECT_EQ(Sys->step, c.step_after) << c.what;
    }

    // A human side's button ends the screen once something is shown, not before.
    work_init();
    Sys->step = 2;
    Sys->sub_step = 4;
    Sys->sub_step2 = 0;
    Sys->human_sides = 1;
    RankingMain();
    sw_work[0].now = 0x0200;
    // 100 frames end well before frame 180, where wait_cnt4 first leaves 0, so the held button
    // falls wholly in the time when it must be ignored.
    for (int i = 0; i < 100; i++) RankingMain();
    EXPECT_EQ(Sys->sub_step, 4) << "nothing shown yet";
    sw_work[0].now = 0;
    while (Sys->wait_cnt4 == 0) RankingMain();
    sw_work[0].now = 0x0200;
    // Two calls are needed: the first sees the button and moves sub_step2 to 2, the second carries
    // out the end step.
    RankingMain();
    RankingMain();
    EXPECT_EQ(Sys->sub_step, 0);
    EXPECT_EQ(Sys->step, 2) << "a human side goes on to the next match";

    // Which sides' buttons end it: the human sides, or every side taking part when none is
    // human any more; the buttons are those of 0x0360 in the held word. The game task goes on
    // (game_on) only while no human is left.
    struct End {
        u8 humans, players, pad;
        u16 now;
        bool ends;
    } ends[] = {
        {1, 1, 0, 0x0200, true},  {1, 1, 0, 0x0100, true},  {1, 1, 0, 0x0040, true},
        {1, 1, 0, 0x0020, true},  {1, 1, 0, 0x0080, false}, {1, 1, 0, 0x0010, false},
        {1, 1, 0, 0x8000, false}, {1, 3, 1, 0x0200, false}, {2, 3, 1, 0x0040, true},
        {0, 2, 1, 0x0200, true},  {0, 2, 0, 0x0200, false}, {0, 3, 0, 0x0020, true},
    };
    for (const End& c : ends) {
        // A button left held from the case before would end this screen while the test is still
        // waiting for it to show something.
        for (SwWork& sw : sw_work) sw = {};
        work_init();
        Sys->step = 2;
        Sys->sub_step = 4;
        Sys->sub_step2 = 0;
        Sys->human_sides = c.humans;
        Sys->players = c.players;
        RankingMain();
        while (Sys->wait_cnt4 == 0) RankingMain();
        EXPECT_EQ(Sys->game_on, c.humans == 0) << int(c.humans);
        sw_work[c.pad].now = c.now;
        RankingMain();
        EXPECT_EQ(Sys->sub_step2, c.ends ? 2 : 1)
            << int(c.humans) << " " << int(c.players) << " " << int(c.pad) << " " << c.now;
    }
    for (SwWork& sw : sw_work) sw = {};
}

TEST_F(RankScreen, TheAttractsRankingCyclesThroughTheThreeTables)
{
    // The default tables have the same first character, so without this change the check of kind
    // could not tell score attack's table from the other two.
    rank_sa[0].chr[0] = 5;
    Sys->phase = 64;
    Sys->entry_kind = 0;
    // Four rounds for three tables: the last one, 3 % 3 = 0, shows the return to the score table.
    // entry_kind itself is not wrapped and goes on to 4.
    for (int cycle = 0; cycle < 4; cycle++) {
        Sys->task = 1;
        Sys->mode = 6;
        Sys->step = Sys->sub_step = 0;
        Sys->sub_step2 = 0;
        RankDemoMain();
        EXPECT_EQ(Sys->rank_kind, cycle % 3);
        EXPECT_EQ(Sys->vs_play, cycle % 3 == 1);
        EXPECT_EQ(pl_work[0].kind, rank_table(cycle % 3)[0].chr[0]);
        EXPECT_EQ(pl_work[0].score[1], rank_table(cycle % 3)[0].score[1]);
        // The team list is grouped by side while pl_work alternates between sides, so slot 1 is
        // side 0's second member and slot 3 is side 1's first.
        EXPECT_EQ(vs_sys_work.team[1], &pl_work[2]);
        EXPECT_EQ(vs_sys_work.team[3], &pl_work[1]);
        int frames = 0, done_place = 99;
        while (Sys->mode == 6 && frames < 700) {
            RankDemoMain();
            frames++;
            // Only the first frame in state 3 is recorded; 99 marks that it has not come yet.
            if (Sys->wait_cnt4 == 3 && done_place == 99) done_place = (s8)Sys->sub_step3;
        }
        EXPECT_EQ(frames, RANK_FRAMES + 1);
        EXPECT_EQ(done_place, -2);
        EXPECT_EQ(Sys->mode, 1);
        EXPECT_EQ(Sys->entry_kind, cycle + 1);
    }
}

// ---- the staff credits -------------------------------------------------------------------

class Staff : public RankScreen {
  protected:
    // Puts the flow at the start of the credits with side 0 as the only human. Some tests call it
    // again between cases to restart the credits from nothing.
    void SetUp() override
    {
        RankScreen::SetUp();
        Sys->phase = 96;
        Sys->step = 4;
        Sys->sub_step = 0;
        Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = 0;
        Sys->human_sides = 1;
    }
    // Runs one frame of the credits. The held buttons are written before staff_main, so it acts on
    // them in this same frame, and a tick without an argument releases them.
    void tick(u16 now = 0)
    {
        SysTransReset();
        sw_work[0].now = now;
        staff_main();
    }
    // Frames until the phase changes from the one it has; -1 after max.
    int until_phase_leaves(int max = 7000)
    {
        // The frame on which the phase changes is counted too, so the result is the phase's
        // length. Leaving step 4 also counts as a change, which covers the end of the credits.
        const u8 p = Sys->sub_step3;
        for (int i = 1; i <= max; i++) {
            tick();
            if (Sys->sub_step3 != p || Sys->step != 4) return i;
        }
        return -1;
    }
};

TEST_F(Staff, ThePhasesRunTheirLengthsAndEndInGameOver)
{
    // The first two ticks are the set-up; only after them are sub_step2 and the 6000-frame timer
    // ready. The other credits tests begin the same way.
    tick();
    tick();
    EXPECT_EQ(Sys->sub_step2, 1);
    EXPECT_EQ(Sys->wait_cnt, 6000);
    // Listed in the order they run, in which phase 7 comes between 5 and 6. The roll's sum comes
    // to 6001 frames, within the 7000 that until_phase_leaves allows.
    struct Step {
        u8 phase;
        int frames;
    } steps[] = {{0, 60}, {1, 16},  {2, 480}, {3, 24 + 6000 - 24 + 1},
                 {4, 32}, {5, 240}, {7, 120}, {6, 240}};
    for (const Step& s : steps) {
        ASSERT_EQ(Sys->sub_step3, s.phase);
        EXPECT_EQ(until_phase_leaves(), s.frames) << (int)s.phase;
    }
    tick();
    EXPECT_EQ(Sys->step, 5) << "the game over follows";
    EXPECT_EQ(Sys->sub_step, 0);
}

// Start held by the human side: phases 1-3 skip to the rights notice with 240 frames, the
// thanks (6) end the credits, the fade-in (0), the roll-out (4), the notice (5) and the
// logo (7) go on.
TEST_F(Staff, StartSkipsTheRollAndEndsTheThanksButNotTheNotice)
{
    struct Case {
        u8 phase;
        u8 want_step, want_phase; // after one frame with Start held
    } cases[] = {{0, 4, 0}, {1, 4, 5}, {2, 4, 5}, {3, 4, 5},
                 {4, 4, 4}, {5, 4, 5}, {6, 5, 0}, {7, 4, 7}};
    for (const Case& c : cases) {
        SetUp();
        tick();
        tick();
        ASSERT_EQ(Sys->sub_step2, 1);
        // Jumps straight into the phase. The timer of 100 then tells the outcomes apart: 240 means
        // the notice was just started, 99 means it only counted down one frame.
        Sys->sub_step3 = c.phase;
        Sys->wait_cnt = 100;
        tick(0x8000);
        EXPECT_EQ(Sys->step, c.want_step) << int(c.phase);
        if (c.want_step == 4) {
            EXPECT_EQ(Sys->sub_step3, c.want_phase) << int(c.phase);
        }
        if (c.phase >= 1 && c.phase <= 3) {
            EXPECT_EQ(Sys->wait_cnt, 240) << int(c.phase);
        }
        if (c.phase == 5) {
            EXPECT_EQ(Sys->wait_cnt, 99) << "the notice runs on";
        }
    }
    // The CPU's side holding Start changes nothing.
    SetUp();
    tick();
    tick();
    Sys->sub_step3 = 3;
    // Mask 2 makes side 1 the human, while tick holds Start on side 0's pad.
    Sys->human_sides = 2;
    tick(0x8000);
    EXPECT_EQ(Sys->sub_step3, 3);
}

TEST_F(Staff, TheTextWritesOneLineEvery32FramesBigLettersAfterTheirCodeAndStopsAtItsEnd)
{
    tick();
    tick();
    while (Sys->sub_step3 != 3) tick();
    // Count the letters each written line makes against the text itself.
    std::vector<int> want;
    // Once code 252 has been met the letters stay big to the end of the text; nothing sets this
    // back.
    bool big = false;
    std::vector<bool> want_big;
    // Works out the expected lines from the text itself. Bytes of 240 and above are codes that
    // close a line, and 255 ends the text. For example 'A', ' ', 'B', 240, 240 gives two lines:
    // one of 2 letters, as the space makes none, and an empty one.
    for (u32 i = 0; i < staff_data_size && staff_data[i] != 255;) {
        if (staff_data[i] >= 240) {
            big |= staff_data[i] == 252;
            want.push_back(0);
            want_big.push_back(big);
            i++;
            continue;
        }
        int n = 0;
        for (; staff_data[i] < 240; i++) n += staff_data[i] != ' ';
        // Updated before the line is stored, so a line closed by 252 is itself expected to be big.
        big |= staff_data[i] == 252;
        want.push_back(n);
        want_big.push_back(big);
        // The closing code belongs to the line just counted and is stepped over, but 255 is left
        // in place for the outer loop to stop on.
        if (staff_data[i] != 255) i++;
    }
    ASSERT_GT(want.size(), 5u);
    // The letters a line made stand one unit above where they were set: 495.
    auto fresh = [] {
        int n = 0;
        // Pictures share this list but have no vertical speed. A letter is set at 496 and has
        // moved once by the time it is looked at, so 495 picks out the line written in this frame.
        for (Work* w = work_top[6]; w; w = w->next) n += w->spd[1] != 0 && w->pos[1] == 495.0f;
        return n;
    };
    size_t line = 0;
    int frame = 0;
    while (line < want.size() && frame < 3000) {
        tick();
        frame++;
        const int n = fresh();
        // Lines are due on frames 24, 56, 88 and so on. Letters found on any other frame are an
        // error, while an empty line on a due frame is compared as 0.
        if (n && (frame - 24) % 32 != 0) ADD_FAILURE() << "a line between the 32 frames";
        if ((frame - 24) % 32 != 0) continue;
        EXPECT_EQ(n, want[line]) << "line " << line;
        for (Work* w = work_top[6]; w; w = w->next)
            if (w->spd[1] != 0 && w->pos[1] == 495.0f) {
                EXPECT_EQ(w->param2 != 0, want_big[line]) << "line " << line;
            }
        line++;
    }
    EXPECT_EQ(line, want.size());
    // After the end the letters stand still.
    for (int i = 0; i < 40; i++) tick();
    // Looks for a letter, passing over the pictures. Its speed is still set although the text has
    // stopped, so only its position can show that it stands still.
    Work* w = work_top[6];
    for (; w && w->spd[1] == 0; w = w->next) {
    }
    ASSERT_NE(w, nullptr);
    const float y = w->pos[1];
    for (int i = 0; i < 10; i++) tick();
    EXPECT_EQ(w->pos[1], y) << "the text has ended";
}

TEST_F(Staff, LettersTakeTheirFontCellsAndHeadingsTheirOwnTexture)
{
    // code, heading, big -> the texture, the cell's left and top, the drawn size
    struct Case {
        char code;
        u8 head, big;
        s32 tex;
        f32 u, v, w, h;
    };
    // The font is a grid of 8 by 4 cells, each 0.125 wide and 0.25 high. 'J' is letter 9 counted
    // from 0, so it lies in row 1, column 1, at 0.125 and 0.25; 'Z' is 25, in row 3, column 1. Big
    // letters use the same cell and are only drawn at twice the size.
    const Case cases[] = {
        {'A', 1, 0, 2323, 0, 0, 0.125f, 0.25f},
        {'J', 0, 0, 2322, 0.125f, 0.25f, 0.125f, 0.25f},
        {'Z', 0, 1, 2322, 0.125f, 0.75f, 0.25f, 0.5f},
        {'!', 0, 0, 2322, 0.625f, 0.75f, 0.125f, 0.25f},
        {'&', 0, 0, 2322, 0.25f, 0.75f, 0.125f, 0.25f},
        {'(', 0, 0, 2322, 0.75f, 0.75f, 0.125f, 0.25f},
        {')', 0, 0, 2322, 0.875f, 0.75f, 0.125f, 0.25f},
        {'-', 0, 0, 2322, 0.375f, 0.75f, 0.125f, 0.25f},
        {'.', 0, 0, 2322, 0.5f, 0.75f, 0.125f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        work_init();
        staff_head = c.head;
        staff_big = c.big;
        staff_stop = staff_out = 0;
        Work* wk = staff_chr_set(c.code, 304.0f, -1.0f);
        ASSERT_NE(wk, nullptr);
        EXPECT_EQ(wk->spr.texture, c.tex);
        EXPECT_EQ(wk->pos[1], 496.0f);
        // Runs the letter's first step, after which its cell and drawn size are checked. The
        // texture and the starting height are already there from staff_chr_set.
        work_list_move(6);
        EXPECT_FLOAT_EQ(wk->spr.ua, c.u);
        EXPECT_FLOAT_EQ(wk->spr.va, c.v);
        EXPECT_FLOAT_EQ(wk->spr.ub - wk->spr.ua, 0.125f);
        EXPECT_FLOAT_EQ(wk->spr.vb - wk->spr.va, 0.25f);
        EXPECT_FLOAT_EQ(wk->spr.scale_x, c.w * 1.1f);
        EXPECT_FLOAT_EQ(wk->spr.scale_y, c.h * 1.1f);
        EXPECT_EQ(wk->pos[1], 495.0f) << "one unit up a frame";
    }
}

TEST_F(Staff, ThePicturesFollowTheirScheduleInSeconds)
{
    tick();
    tick();
    while (Sys->sub_step3 != 3) tick();
    // the schedule's first entries: seconds, sprite, motion
    struct Entry {
        int seconds;
        s32 sprite;
        u8 motion;
    };
    const Entry entries[] = {{10, 2320, 1}, {6, 2321, 2}, {6, 2320, 4}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.sprite);
        tick();
        EXPECT_EQ(Sys->wait_cnt3, e.seconds * 60) << "the picture timer";
        Work* pic = nullptr;
        // The same sprite comes back later in the schedule, so a match must also be new, with
        // lw[0] at most 1, and not just have the right texture.
        for (Work* w = work_top[6]; w; w = w->next)
            if (w->spd[1] == 0 && w->lw[0] <= 1 && w->spr.texture == e.sprite) pic = w;
        ASSERT_NE(pic, nullptr) << "the picture is new";
        EXPECT_EQ(pic->param2, e.motion);
        // With the tick above this makes seconds * 60 frames, 600 for the first entry, so the next
        // round's tick is the one that sets the next picture.
        for (int i = 1; i < e.seconds * 60; i++) tick();
    }
}

TEST_F(Staff, EachPictureMotionFadesMovesAndEndsOnItsSteps)
{
    // Frame 1 is the set-up step; each row's frames counted from there.
    struct Case {
        const char* what;
        u8 motion;
        f32 ua0, ub0; // the window after the set-up step
        int in;       // frames of the fade in
        f32 du, dy;   // the window's and the picture's moves over the 120 frames
        int gone;     // the frame the picture is freed on (0: it stays)
    } cases[] = {
        {"stay", 0, 0.0f, 0.9375f, 16, 0.0f, 0.0f, 0},
        {"shake", 1, 0.0f, 0.9375f, 32, 0.0f, 0.0f, 1 + 32 + 584 + 16},
        {"left", 2, 1.0f / 16, 1.0f, 16, -1.0f / 16, 0.0f, 1 + 16 + 1 + 120 + 240 + 16},
        {"right", 3, 0.0f, 0.9375f, 16, 1.0f / 16, 0.0f, 1 + 16 + 1 + 120 + 240 + 16},
        {"down", 4, 0.0f, 0.9375f, 16, 0.0f, 32.0f, 1 + 16 + 1 + 120 + 240 + 16},
        {"up: the window stays whole", 5, 0.0f, 1.0f, 16, 0.0f, -32.0f,
         1 + 16 + 1 + 120 + 240 + 16},
    };
    tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        work_init();
        Work* wk = staff_pic_set(2320, c.motion);
        ASSERT_NE(wk, nullptr);
        EXPECT_EQ(wk->spr.x, 32.0f + staff_ofs_x());
        std::vector<f32> alpha, ua, ub, y;
        int gone = 0;
        for (int f = 1; f <= 700 && !gone; f++) {
            wk->routine(wk);
            // Checked before the picture is read, since a freed work must not be looked at. The
            // lists thus end one frame before gone, and index 0 is the set-up step.
            if (work_cnt[6] == 0) {
                gone = f;
                break;
            }
            alpha.push_back(wk->spr.alpha), ua.push_back(wk->spr.ua);
            ub.push_back(wk->spr.ub), y.push_back(wk->spr.y);
        }
        EXPECT_EQ(gone, c.gone);
        EXPECT_EQ(ua[0], c.ua0);
        EXPECT_EQ(ub[0], c.ub0);
        EXPECT_EQ(alpha[0], 0.0f);
        // Each frame adds 1/in: after 8 of 16 frames, or 16 of 32, the picture is half visible.
        EXPECT_NEAR(alpha[c.in / 2], 0.5f, 1e-5f) << "half way in";
        EXPECT_LT(alpha[c.in - 1], 1.0f);
        EXPECT_EQ(alpha[c.in], 1.0f) << "in after " << c.in << " frames";
        if (c.motion >= 2) {
            // A frame's pause after the fade in, then 120 frames of moving.
            const int from = c.in + 1, to = from + 120;
            EXPECT_EQ(ua[from], ua[0]);
            EXPECT_NEAR(ua[to] - ua[from], c.du, 1e-5f);
            EXPECT_NEAR(ub[to] - ub[from], c.du, 1e-5f);
            EXPECT_NEAR(y[to] - y[from], c.dy, 1e-3f);
            EXPECT_NE(c.dy ? y[to - 1] : ua[to - 1], c.dy ? y[to] : ua[to]) << "moving on";
            EXPECT_EQ(c.dy ? y[to + 1] : ua[to + 1], c.dy ? y[to] : ua[to]) << "held";
            EXPECT_EQ(alpha[to + 240], 1.0f) << "the hold";
            EXPECT_LT(alpha[to + 241], 1.0f) << "the fade out";
            // down comes in 32 above its place and ends on it, up ends 32 above.
            EXPECT_NEAR(y[to], staff_ofs_y() + (c.motion == 5 ? -32.0f : 0.0f), 1e-3f);
        }
        if (c.motion == 1) {
            // Up by 2 or not, changing every two frames, from the set-up step on.
            for (int f = 0; f < 12; f++) {
                // The two heights form a pattern of four frames, so a sample differs from the one
                // two frames on and equals the one four frames on.
                EXPECT_TRUE(y[f] == staff_ofs_y() || y[f] == staff_ofs_y() - 2.0f) << f;
                EXPECT_NE(y[f + 2], y[f]) << f;
                EXPECT_EQ(y[f + 4], y[f]) << f;
            }
            EXPECT_EQ(alpha[32 + 584], 1.0f);
            EXPECT_NEAR(alpha[32 + 584 + 8], 0.5f, 1e-5f) << "out by 1/16 a frame";
        }
        if (c.motion == 0) {
            // Held until the roll fades out, then out by 1/32 a frame and freed after 32.
            EXPECT_EQ(alpha.back(), 1.0f);
            // This motion has no end of its own and waits for the flag. The call that sees it does
            // not fade yet, so at call 17 there have been 16 steps of 1/32 and alpha is 0.5.
            staff_out = 1;
            int f = 0;
            while (work_cnt[6] && f < 100) {
                wk->routine(wk);
                if (++f == 17) EXPECT_NEAR(wk->spr.alpha, 0.5f, 1e-5f);
            }
            EXPECT_EQ(f, 1 + 32) << "the step that sees the roll fade, then 32 frames";
            // The flag is global, and the next cases' pictures must not start with the roll
            // already fading.
            staff_out = 0;
        }
    }
}

TEST_F(Staff, StartSkipsTheRollToTheNoticeAndEndsTheClosingText)
{
    struct Case {
        u8 phase;
        u8 want_phase, want_step;
    } cases[] = {{1, 5, 4}, {3, 5, 4}, {5, 5, 4}, {7, 7, 4}, {6, 0, 5}};
    for (const Case& c : cases) {
        // Sets the flow by hand as if the set-up were done, so each case starts in its phase
        // without the ticks before it.
        Sys->step = 4;
        Sys->sub_step2 = 1;
        Sys->sub_step3 = c.phase;
        Sys->wait_cnt = 100;
        Sys->wait_cnt4 = 100;
        tick(SW_START);
        EXPECT_EQ(Sys->sub_step3, c.want_phase) << (int)c.phase;
        EXPECT_EQ(Sys->step, c.want_step) << (int)c.phase;
        // The timer is checked only where Start moved the credits on to the notice; ending the
        // thanks leaves step 4 and puts the phase back to 0.
        if (c.phase != c.want_phase && c.want_step == 4) {
            EXPECT_EQ(Sys->wait_cnt, 240);
        }
    }
    // Not for a side that no human plays.
    Sys->step = 4;
    Sys->sub_step2 = 1;
    Sys->wait_cnt = 100;
    Sys->human_sides = 2;
    Sys->sub_step3 = 3;
    tick(SW_START);
    EXPECT_EQ(Sys->sub_step3, 3);
}
} // namespace
} // namespace home
