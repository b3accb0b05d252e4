// The character select: the masks of open characters, the cursor's moves over closed and
// empty cells, the colours, the CPU's team and the stage, the order of the objects'
// progress reports, and whole selects run frame by frame on the synthetic disc.
#include "game/am_load.h"
#include "game/pause.h"
#include "game/select.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "game/work.h"
#include "platform/env.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/game/sound_requests.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace home {
namespace {
constexpr u32 START = 0x8000, BUTTON1 = 0x0200;
// Each side's default team, members 0-2, as the rules give it.
constexpr u8 DEF_TEAM[2][3] = {{0x13, 0x14, 0x15}, {0x17, 0x16, 0x06}};
// The stage of each of the four rows by match, and the alternative of stages 0-8.
constexpr u8 STAGE_ROWS[4][8] = {
    {0, 1, 2, 3, 4, 5, 6, 8},
    {1, 3, 4, 6, 5, 2, 7, 8},
    {6, 5, 0, 7, 1, 3, 2, 8},
    {3, 6, 2, 4, 7, 1, 5, 8},
};
constexpr u8 STAGE_ALT[9] = {9, 10, 2, 12, 13, 14, 15, 16, 8};
// The assist type the CPU gives a character, as the rules give it, for the characters the
// CPU-team test draws from.
u8 cpu_assist_type(u8 chr)
{
    switch (chr) {
    case 0x02:
        return 2;
    case 0x09:
        return 2;
    case 0x22:
        return 0;
    default:
        ADD_FAILURE() << "no rule value for character " << int(chr);
        return 0xFF;
    }
}

struct SelectRun : DiscSuite<> {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
    }
    void TearDown() override
    {
        fd_restart();
        host_unlock = 0;
        testing::internal::GetCapturedStderr();
    }
    // From the start-up to the select of a one-player game on pad 2.
    void to_select()
    {
        fd_frame(); // the start-up sets Sys
        for (int i = 0; i < 20 && Sys->task != 1; i++) fd_frame();
        ASSERT_EQ(Sys->task, 1);
        // Past the start-up card message and the logo to the press-start title.
        ASSERT_GT(fd_press_to_menu(2), 0);
        ASSERT_GT(fd_menu_decide(2), 0);
        for (int i = 0; i < 20 && Sys->step != 1; i++) fd_frame();
        ASSERT_EQ(Sys->step, 1);
    }
};

// Button 1 every other frame on pad 2: each press decides the choice in front of it.
int run_select(int limit, const std::function<void()>& each = {})
{
    int frames = 0;
    for (; frames < limit && Sys->step == 1; frames++) {
        fd_frame(0, frames & 1 ? BUTTON1 : 0);
        if (each) each();
    }
    return frames;
}

TEST_F(SelectRun, OnePlayerPicksThreeAndTheFightFollows)
{
    to_select();
    ASSERT_EQ(Sys->game_mode, 0);
    const u16 arcade_games = play_cnt.mode[PLAY_ARCADE];
    std::vector<u8> reports; // side 1's progress as it changes while it picks
    int last = -1, opened = 0, frames = 0;
    // Button 1 while picking; then the CPU's team is presented to its end.
    for (; frames < 4000 && Sys->step == 1; frames++) {
        fd_frame(0, (frames & 1) && Sys->sub_step < 5 ? BUTTON1 : 0);
        if (Sys->sub_step == 3 && sel_w.progress[1] != last) {
            last = sel_w.progress[1];
            reports.push_back((u8)last);
        }
        if (Sys->sub_step == 5) opened = std::max<int>(opened, sel_w.open_state);
    }
    ASSERT_EQ(Sys->step, 2) << "the select ended after " << frames << " frames";
    EXPECT_EQ(opened, 2) << "the opening dial ran to its end";
    // The three members (character, type, next), then the speed the single player chooses.
    const std::vector<u8> order = {0, 1, 0, 2, 3, 0, 2, 3, 0, 2, 3, 4, 5};
    EXPECT_EQ(reports, order);
    EXPECT_EQ(sel_w.picked[1], 0x77);
    EXPECT_EQ(sel_w.picked[0], 0x77) << "the CPU's team revealed";
    EXPECT_EQ(Sys->human_sides, 2);
    // The human's default team as picked with button 1: 0x17 first, then the next free.
    std::vector<u8> team;
    for (int m = 0; m < 3; m++) team.push_back(pl_work[1 + 2 * m].char_sel);
    EXPECT_EQ(team, (std::vector<u8>{0x17, 0x16, 0x06}));
    EXPECT_EQ(play_cnt.mode[PLAY_ARCADE], arcade_games + 3) << "each type chosen counts a game";
    for (int m = 0; m < 3; m++) {
        const u8 c = pl_work[2 * m].char_sel;
        EXPECT_TRUE(c <= CHAR_LAST && c != 0x18 && c != 0x19 && c != 0x1A) << int(c);
    }
    // The select's loads bring the fight's data: the fight's set-up, which waits for the
    // loads to be idle, runs.
    int more = 0;
    for (; more < 600 && !(Sys->sub_step == 3 && Sys->sub_step2 >= 1); more++) fd_frame();
    EXPECT_EQ(Sys->sub_step, 3) << "the fight step";
    EXPECT_GE(Sys->sub_step2, 1) << "the fight set itself up " << more << " frames on";
}

// A training game from the menu on pad 2: the game's start has made nobody human yet, so the
// training record names no dummy side and the select runs once, whatever the training
// display switch holds; the fight's set-up then puts the dummy against side 1, and the dummy
// (side 0) takes its action from the training record as its input. With the dummy side
// already set when the select starts, the select takes the picked side in again for the
// dummy's team and so runs twice.
TEST_F(SelectRun, ATrainingGamePicksOnceAndItsDummyActs)
{
    struct Case {
        int pad;       // the pad that starts the game (1 or 2)
        u8 display;    // the training display switch at the select
        u8 dummy_side; // the training record's dummy side at the select (0xFF: as it is)
        int selects;
    } cases[] = {{2, 0, 0xFF, 1}, {2, 1, 0xFF, 1}, {1, 1, 0xFF, 1}, {1, 0, 1, 2}, {2, 0, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pad " << c.pad << " display " << int(c.display)
                                        << " dummy side " << int(c.dummy_side));
        fd_restart();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        fd_frame();
        for (int i = 0; i < 20 && Sys->task != 1; i++) fd_frame();
        ASSERT_GT(fd_press_to_menu(c.pad), 0);
        ASSERT_GT(fd_menu_decide(c.pad, 2), 0);
        for (int i = 0; i < 20 && Sys->step != 1; i++) fd_frame();
        ASSERT_EQ(Sys->step, 1);
        ASSERT_EQ(Sys->game_mode, 2);
        EXPECT_EQ(training_work.dummy_side, 0) << "no side is human at the game's start";
        Sys->training_dm = c.display;
        if (c.dummy_side != 0xFF) training_work.dummy_side = c.dummy_side;
        int selects = 1, frames = 0;
        s8 step = Sys->step;
        for (; frames < 12000 && Sys->step != 2; frames++) {
            const u32 b = (frames & 1) && Sys->sub_step < 5 ? BUTTON1 : 0;
            fd_frame(c.pad == 1 ? b : 0, c.pad == 2 ? b : 0);
            if (Sys->step == 1 && step != 1) selects++;
            step = Sys->step;
        }
        ASSERT_EQ(Sys->step, 2) << "the select ended after " << frames << " frames";
        EXPECT_EQ(selects, c.selects);
        const int human = c.pad - 1, dummy = human ^ 1;
        if (c.selects != 1) continue;
        EXPECT_EQ(Sys->human_sides, c.pad);
        int more = 0;
        for (; more < 600 && !(Sys->sub_step == 3 && Sys->sub_step2 >= 1); more++) fd_frame();
        ASSERT_EQ(Sys->sub_step, 3) << "the fight step";
        EXPECT_EQ(training_work.dummy_side, c.pad) << "the dummy stands against the human";
        EXPECT_EQ(Sys->training, 1);
        training_work.action = 1; // crouch
        fd_frame(c.pad == 1 ? BUTTON1 : 0, c.pad == 2 ? BUTTON1 : 0);
        for (int i = dummy; i < 6; i += 2) EXPECT_EQ(pl_work[i].sw_raw, 0x1000) << "record " << i;
        EXPECT_EQ(pl_work[human].sw_raw, BUTTON1) << "the human's pad";
    }
}

// A player's choices on pad 2, one press at a time as the machine asks for it: the cursor
// from the default character, the colour by the deciding button, the assist type by up (one
// back, round the three) and down, and the game speed, which starts at turbo.
TEST_F(SelectRun, ThePlayersPressesMakeTheTeam)
{
    constexpr u32 UP = 0x2000, DOWN = 0x1000, LEFT = 0x0800, RIGHT = 0x0400;
    constexpr u32 BUTTON2 = 0x0100, BUTTON4 = 0x0040;
    struct Member {
        std::vector<u32> chr, type; // the presses of the character and the type choice
        u8 want_chr, want_type, want_col;
    } members[3] = {
        // 0x17 at (4, 3): left to 0x13; button 2 gives colour 2; up from type 0 gives 2.
        {{LEFT, BUTTON2}, {UP, BUTTON1}, 0x13, 2, 2},
        // The default is 0x17 again (0x13 is taken): down to 0x0B at (4, 4); down gives 1.
        {{DOWN, BUTTON4}, {DOWN, BUTTON1}, 0x0B, 1, 1},
        // Right twice from 0x17: 0x09, then past the closed 0x28, 0x35, 0x21 and 0x1E, round
        // the row's end, to 0x01; up twice from type 0 gives 1.
        {{RIGHT, RIGHT, BUTTON1}, {UP, UP, BUTTON1}, 0x01, 1, 0},
    };
    const std::vector<u32> speed = {UP, BUTTON1}; // from turbo (1) to normal (0)
    // With the options' fixed speed the game speed is the rule's and nobody is asked.
    for (u8 rule : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "speed rule " << int(rule));
        if (rule) {
            fd_restart();
            ASSERT_EQ(fd_start(s_disc->path()), 1);
        }
        to_select();
        Sys->speed_rule = rule;
        size_t at[3][2] = {}, at_speed = 0;
        u8 speed_seen = 0xFF;
        int frames = 0;
        for (; frames < 6000 && Sys->step == 1; frames++) {
            const PlayerWork& side = pl_work[1];
            u32 press = 0;
            if ((frames & 1) && Sys->sub_step == 3) {
                const int m = side.timer2;
                const std::vector<u32>* list = nullptr;
                size_t* i = nullptr;
                if (side.routine_no[0] == 6 && side.routine_no[1] == 1) {
                    list = &members[m].chr;
                    i = &at[m][0];
                } else if (side.routine_no[0] == 6 && side.routine_no[1] == 2 &&
                           side.routine_no[2] == 1) {
                    list = &members[m].type;
                    i = &at[m][1];
                } else if (side.routine_no[0] == 7 && sel_w.progress[1] == 4) {
                    if (speed_seen == 0xFF) speed_seen = Sys->game_speed;
                    list = &speed;
                    i = &at_speed;
                }
                if (list && *i < list->size()) press = (*list)[(*i)++];
            }
            fd_frame(0, press);
        }
        ASSERT_EQ(Sys->step, 2) << "the select ended after " << frames << " frames";
        for (int m = 0; m < 3; m++) {
            SCOPED_TRACE(m);
            const PlayerWork& p = pl_work[1 + 2 * m];
            EXPECT_EQ(at[m][0], members[m].chr.size());
            EXPECT_EQ(at[m][1], members[m].type.size());
            EXPECT_EQ(p.char_sel, members[m].want_chr);
            EXPECT_EQ(p.kind, members[m].want_chr);
            EXPECT_EQ(p.assist_type, members[m].want_type);
            EXPECT_EQ(p.col_sel, members[m].want_col);
            EXPECT_EQ(p.team_order, m);
        }
        if (rule) {
            EXPECT_EQ(speed_seen, 0xFF) << "no speed door";
            EXPECT_EQ(Sys->game_speed, rule);
            EXPECT_EQ(sel_w.speed_done, 1);
            continue;
        }
        EXPECT_EQ(speed_seen, 1) << "the speed starts at turbo";
        EXPECT_EQ(at_speed, speed.size());
        EXPECT_EQ(Sys->game_speed, 0);
        EXPECT_EQ(pl_work[1].speed_sel, 0);
    }
}

// The door of a decided character: on each of its three type lights, the six parts of the
// type's mark, models 112-115, the type's own 116 + type, and 119. The door is made on an
// emptied pool once the select has loaded its models.
TEST_F(SelectRun, TheDoorsMarksAreTheTypesSixParts)
{
    to_select();
    for (int i = 0; i < 2000 && Sys->sub_step != 3; i++) fd_frame();
    ASSERT_EQ(Sys->sub_step, 3) << "the picks, the screen's models loaded";
    ASSERT_TRUE(obj_dm01);
    work_init();
    sel_door_set(sel_member(1, 0));
    std::vector<int> got;
    for (Work* wk = work_top[SEL_LIST]; wk; wk = wk->next) {
        if (wk->disp_flags != 3111 && wk->disp_flags != 3127) continue;
        int n = 0;
        while (n < 200 && obj_model(obj_dm01, n) != wk->model) n++;
        got.push_back(n);
    }
    std::sort(got.begin(), got.end());
    const std::vector<int> want = {112, 112, 112, 113, 113, 113, 114, 114, 114,
                                   115, 115, 115, 116, 117, 118, 119, 119, 119};
    EXPECT_EQ(got, want);
}

// A one-player game with the select's every object in: once the cards are on the grid
// each keeps one portrait frame, and the member being picked has its card, spin, name
// plate and tag, and each door, as it opens, its follower, three lights with a flare each,
// a halo and the six parts of a mark for each assist type. Counted on list 5 by draw mode
// (the halo by its model, the spin shares its draw mode).
TEST_F(SelectRun, EveryDecorationOfAPickAndItsDoorIsMade)
{
    to_select();
    auto count = [](u32 dm, int model = -1) {
        int n = 0;
        for (Work* wk = work_top[SEL_LIST]; wk; wk = wk->next)
            if (wk->disp_flags == dm && (model < 0 || wk->model == obj_model(obj_dm01, model))) n++;
        return n;
    };
    auto frames = [] {
        int n = 0;
        for (Work* wk = work_top[SEL_LIST]; wk; wk = wk->next)
            for (int r = 0; r < 8; r++)
                if (wk->disp_flags == 2053 && wk->model == obj_model(obj_dm01, 121 + r)) n++;
        return n;
    };
    struct Seen {
        const char* what;
        u32 dm;
        int model, want;
        int got[3];
    };
    // Most seen while a member's character is being picked, and as its door opens.
    std::vector<Seen> at_pick = {{"spin card", 18480, -1, 1, {}},
                                 {"name plate", 2049, 178, 1, {}},
                                 {"tag", 2075, -1, 1, {}}};
    std::vector<Seen> at_door = {{"follower", 2057, -1, 1, {}},
                                 {"lights and flares", 2067, -1, 6, {}},
                                 {"halos", 2064, 175, 3, {}},
                                 {"mark parts", 3111, -1, 18, {}}};
    int ports = -1, doors = 0, flying = 0;
    u8 last_progress = 0xFF;
    // Button 1 while picking, then the presentation to its end, the cards' fly-out.
    for (int f = 0; f < 4000 && Sys->step == 1; f++) {
        fd_frame(0, (f & 1) && Sys->sub_step < 5 ? BUTTON1 : 0);
        if (Sys->sub_step5) flying = std::max(flying, frames());
        if (Sys->sub_step != 3) continue;
        if (ports < 0 && sel_w.open_state >= 1) ports = frames();
        const int m = sel_w.member_no[1] - 1;
        if (m >= 0 && m < 3 && !(sel_w.picked[1] & (1u << m)))
            for (Seen& e : at_pick) e.got[m] = std::max(e.got[m], count(e.dm, e.model));
        if (sel_w.progress[1] == 2 && last_progress != 2 && m >= 0 && m < 3) {
            doors++;
            for (Seen& e : at_door) e.got[m] = count(e.dm, e.model);
        }
        last_progress = sel_w.progress[1];
    }
    ASSERT_EQ(Sys->step, 2);
    EXPECT_EQ(ports, 56) << "one frame on the grid for each of the 56 cards";
    // As they fly out each is given a second frame again, as many as the pool still holds
    // beside the presentation's objects (every one of them here would take 112).
    EXPECT_GT(flying, 56) << "frames made for the fly-out";
    ASSERT_EQ(doors, 3);
    for (const std::vector<Seen>* t : {&at_pick, &at_door})
        for (const Seen& e : *t)
            for (int m = 0; m < 3; m++) EXPECT_EQ(e.got[m], e.want) << e.what << ", member " << m;
}

TEST_F(SelectRun, AnAttackButtonCutsThePresentationShort)
{
    to_select();
    int full = 0;
    for (; full < 4000 && Sys->step == 1; full++)
        fd_frame(0, (full & 1) && Sys->sub_step < 5 ? BUTTON1 : 0);
    fd_restart();
    ASSERT_EQ(fd_start(s_disc->path()), 1);
    to_select();
    int open_max = 0;
    const int cut = run_select(4000, [&] {
        if (Sys->sub_step == 5) open_max = std::max<int>(open_max, sel_w.open_state);
    });
    ASSERT_EQ(Sys->step, 2);
    EXPECT_LT(cut + 200, full) << "the presentation was cut short";
    EXPECT_LT(open_max, 2) << "the dial did not finish";
}

TEST_F(SelectRun, EverythingOpenOnACrowdedPoolNeverStalls)
{
    host_unlock = 1;
    to_select();
    int lowest = WORK_MAX, most = 0;
    bool crowded = false;
    const int frames = run_select(6000, [&] {
        if (Sys->sub_step == 3 && !crowded) {
            // Other users of the pool take all but the records the select keeps.
            while (work_rest_cnt > 24 && work_get(nullptr, 13, 1)) {
            }
            crowded = true;
        }
        lowest = std::min<int>(lowest, free_cnt);
        most = std::max<int>(most, work_cnt[SEL_LIST]);
    });
    EXPECT_EQ(Sys->step, 2) << "the select ended after " << frames << " frames";
    EXPECT_TRUE(sel_w.all_open);
    // With everything open nothing is taken: each member starts on, and with button 1 keeps,
    // the side's first default, in the next free colour.
    for (int m = 0; m < 3; m++) {
        EXPECT_EQ(pl_work[1 + 2 * m].char_sel, DEF_TEAM[1][0]) << m;
        EXPECT_EQ(pl_work[1 + 2 * m].col_sel, m) << m;
    }
    EXPECT_GE(lowest, 0);
    printf("every character open: %d select objects at most, %d records free at least\n", most,
           lowest);
}

TEST_F(SelectRun, BetweenMatchesTheNextCpuTeamIsShown)
{
    for (u8 match : {3, 7}) {
        SCOPED_TRACE(match);
        to_select();
        run_select(4000);
        ASSERT_EQ(Sys->step, 2);
        // The human won a match: the next opponent is chosen between matches.
        pl_work[1].match_no_pl = match;
        Sys->skip_cpu_sel = 0;
        int frames = 0;
        bool seen = false;
        for (; frames < 2000 && Sys->sub_step <= 1; frames++) {
            fd_frame();
            seen = seen || (Sys->sub_step == 1 && Sys->sub_step2 > 0);
        }
        EXPECT_TRUE(seen) << "the between-matches select ran";
        EXPECT_EQ(Sys->sub_step, 2) << "on to the presentation after " << frames << " frames";
        EXPECT_EQ(Sys->match_no, match);
        EXPECT_EQ(sel_w.picked[0], 0x77);
        if (match == 7) {
            for (int m = 0; m < 3; m++) EXPECT_EQ(pl_work[2 * m].char_sel, 0x18 + m);
            EXPECT_EQ(stage_no, 8);
            EXPECT_EQ(Sys->boss_match, 1);
        } else {
            const u8 base = STAGE_ROWS[pl_work[1].stage_row & 3][match];
            EXPECT_TRUE(stage_no == base || stage_no == STAGE_ALT[base]) << int(stage_no);
        }
        fd_restart();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
    }
}

TEST_F(SelectRun, VersusPicksTheStageAndBothTeams)
{
    to_select();
    Sys->game_mode = 1;
    Sys->players = Sys->human_sides = 3;
    constexpr u32 UP = 0x2000, LEFT = 0x0800, RIGHT = 0x0400;
    for (int i = 0; i < 2000 && Sys->sub_step != 2; i++) fd_frame();
    ASSERT_EQ(Sys->sub_step, 2) << "the stage choice";
    EXPECT_EQ(stage_no, 17) << "the random stage first";
    fd_frame(UP); // from the first entry up: the last of stage_count + 10
    fd_frame();
    EXPECT_EQ(sel_w.stage_cur, 9);
    EXPECT_EQ(stage_no, 11);
    fd_frame(LEFT);
    fd_frame();
    EXPECT_EQ(pl_work[0].handicap, 4) << "left from 0 wraps to 4";
    fd_frame(RIGHT);
    fd_frame();
    EXPECT_EQ(pl_work[0].handicap, 0) << "right from 4 wraps to 0";
    fd_frame(RIGHT);
    fd_frame();
    EXPECT_EQ(pl_work[0].handicap, 1);
    fd_frame(LEFT);
    fd_frame();
    fd_frame(LEFT);
    fd_frame();
    EXPECT_EQ(pl_work[0].handicap, 4);
    fd_frame(BUTTON1);
    fd_frame();
    EXPECT_EQ(stage_no, 11) << "decided";
    int frames = 0;
    for (; frames < 5000 && Sys->step == 1; frames++) {
        const u32 b = frames & 1 ? BUTTON1 : 0;
        fd_frame(b, b);
    }
    ASSERT_EQ(Sys->step, 2) << frames;
    EXPECT_EQ(stage_no, 11);
    EXPECT_EQ(sel_w.picked[0], 0x77);
    EXPECT_EQ(sel_w.picked[1], 0x77);
    EXPECT_EQ(sel_w.speed_done, 1) << "one side chose the speed";
    for (int m = 0; m < 3; m++) {
        EXPECT_EQ(pl_work[2 * m].char_sel, DEF_TEAM[0][m]);
        EXPECT_EQ(pl_work[1 + 2 * m].char_sel, DEF_TEAM[1][m]);
        EXPECT_EQ(pl_work[2 * m].handicap, 4) << "member " << m << " follows member 0";
    }
}

TEST_F(SelectRun, AfterAnArcadeClearTheVersusListHoldsTheBossStageToo)
{
    to_select();
    Sys->game_mode = 1;
    Sys->players = Sys->human_sides = 3;
    Sys->arcade_clear = 1;
    constexpr u32 UP = 0x2000, DOWN = 0x1000;
    for (int i = 0; i < 2000 && Sys->sub_step != 2; i++) fd_frame();
    ASSERT_EQ(Sys->sub_step, 2) << "the stage choice";
    fd_frame(UP); // from the first entry up: the last of stage_count + 11
    fd_frame();
    EXPECT_EQ(sel_w.stage_cur, 10);
    EXPECT_EQ(stage_no, 8);
    fd_frame(DOWN);
    fd_frame();
    EXPECT_EQ(sel_w.stage_cur, 0) << "and down wraps to the random stage";
    EXPECT_EQ(stage_no, 17);
    Sys->arcade_clear = 0;
}

TEST_F(SelectRun, TheNetworkTimerDecidesEveryPendingChoice)
{
    to_select();
    Sys->game_mode = 5;
    net_w.opened[0] = 0xF8FFFFFF;
    net_w.opened[1] = 0x07FFFFFF;
    const u32 team[2][3] = {{0x01, 0x02, 0x04}, {0x0B, 0x0C, 0x12}};
    memcpy(net_w.team, team, sizeof team);
    int frames = 0, pick_frames = 0;
    for (; frames < 6000 && Sys->step == 1; frames++) {
        fd_frame(); // nobody presses anything
        if (Sys->sub_step == 3) pick_frames++;
    }
    ASSERT_EQ(Sys->step, 2) << frames;
    EXPECT_GE(pick_frames, 3600) << "the picks waited for the timer";
    EXPECT_LT(pick_frames, 3600 + 600) << "then every choice is made at once";
    EXPECT_EQ(sel_w.picked[1], 0x77);
    for (int m = 0; m < 3; m++) EXPECT_EQ(pl_work[1 + 2 * m].char_sel, team[1][m]);
}

TEST_F(SelectRun, OutsideNetworkModeThePicksWaitForThePlayer)
{
    to_select();
    int frames = 0;
    for (; frames < 2000 && Sys->sub_step != 3; frames++) fd_frame();
    ASSERT_EQ(Sys->sub_step, 3) << "the picks";
    fd_frames(3600 + 600); // past the select's 60 seconds, nobody pressing anything
    EXPECT_EQ(Sys->step, 1);
    EXPECT_EQ(Sys->sub_step, 3) << "still picking";
    EXPECT_EQ(sel_w.timer, 3600) << "the select's timer runs in network mode alone";
    EXPECT_EQ(sel_w.picked[1], 0);
}

TEST_F(SelectRun, ShopStageCountsPastSevenAreClamped)
{
    for (u8 count : {8, 9, 100, 255}) {
        SCOPED_TRACE(count);
        to_select();
        vms_work.extras = count;
        for (int i = 0; i < 200 && Sys->sub_step < 1; i++) fd_frame();
        ASSERT_GE(Sys->sub_step, 1);
        EXPECT_EQ(sel_w.stage_count, 7);
        EXPECT_LT(stage_no, 17) << "a stage of the tables";
        fd_restart();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
    }
}
} // namespace
} // namespace home

namespace home {
namespace {
// The rules on the fight harness's records: Sys and the pool as a game has them.
struct SelectRules : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        memset(&sel_w, 0, sizeof sel_w);
        memset(Sys->unlock, 0, sizeof Sys->unlock);
        net_w = {};
        host_unlock = 0;
        Sys->game_mode = 0;
        Sys->match_no = 0;
        Sys->human_sides = 2;
        Sys->sel_sides = 0;
        for (int i = 0; i < PL_MAX; i++) {
            PlayerWork& p = pl_work[i];
            p.slot = (u8)i;
            memset(p.entry_b, 0, sizeof p.entry_b);
            p.beaten[0] = p.beaten[1] = 0;
            p.char_sel = 0;
            p.col_sel = 0;
        }
    }
    void TearDown() override { host_unlock = 0; }
    static void cursor_at(int side, int x, int y)
    {
        sel_w.cur_x[side] = (s8)x;
        sel_w.cur_y[side] = (s8)y;
    }
};

TEST_F(SelectRules, MasksComeFromTheUnlockWordsTheHostOrTheNetwork)
{
    struct Case {
        const char* what;
        int host, mode;
        u32 sys[4], entry1[4], net_open[2], net_extra[2];
        u32 avail0, avail1, extra0, extra1;
        u8 all_open;
    } cases[] = {
        {"nothing unlocked", 0, 0, {}, {}, {}, {}, 0x00FFFF77, 0x02000004, 0, 0, 0},
        {"the system's words",
         0,
         0,
         {0x88, 0x100, 0x3, 0x4},
         {},
         {},
         {},
         0x00FFFFFF,
         0x02000104,
         0x3,
         0x4,
         0},
        {"a member-0 record's entry words",
         0,
         0,
         {},
         {0x01000000, 0x1, 0, 0x8},
         {},
         {},
         0x01FFFF77,
         0x02000005,
         0,
         0x8,
         0},
        {"the host's unlock",
         1,
         0,
         {},
         {},
         {},
         {},
         0xF8FFFFFF,
         0x07FFFFFF,
         0xF8FFFFFF,
         0x07FFFFFF,
         1},
        {"the network record",
         1,
         5,
         {0xFFFFFFFF},
         {},
         {0x1, 0x2},
         {0x4, 0x8},
         0x1,
         0x2,
         0x4,
         0x8,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_unlock = c.host;
        Sys->game_mode = (u8)c.mode;
        memcpy(Sys->unlock, c.sys, sizeof c.sys);
        memcpy(pl_work[1].entry_b, c.entry1, sizeof c.entry1);
        net_w.opened[0] = c.net_open[0];
        net_w.opened[1] = c.net_open[1];
        net_w.extra[0] = c.net_extra[0];
        net_w.extra[1] = c.net_extra[1];
        sel_mask_set(0);
        sel_mask_set(1);
        for (int s = 0; s < 2; s++) {
            EXPECT_EQ(sel_w.avail[s][0], c.avail0);
            EXPECT_EQ(sel_w.avail[s][1], c.avail1);
            EXPECT_EQ(sel_w.free[s][0], c.avail0);
            EXPECT_EQ(sel_w.free[s][1], c.avail1);
            EXPECT_EQ(sel_w.extra[s][0], c.extra0);
            EXPECT_EQ(sel_w.extra[s][1], c.extra1);
        }
        EXPECT_EQ(sel_w.all_open, c.all_open);
    }
}

TEST_F(SelectRules, TheCursorSkipsClosedAndEmptyCellsAndStopsAfterALine)
{
    struct Case {
        const char* what;
        u32 w0, w1; // the side's free words
        int x, y, dx, dy;
        int to_x, to_y;
        u8 chr; // the character of that cell
    } cases[] = {
        {"row 0 right from column 6 wraps onto 0x20", 0x00FFFF77, 0x02000005, 6, 0, 1, 0, 1, 0,
         0x20},
        {"row 0 closed all along: the cursor stays", 0x00FFFF77, 0x02000004, 6, 0, 1, 0, 6, 0,
         0x36},
        {"0x03 is passed over to the left", 0x00FFFF77, 0x02000004, 2, 5, -1, 0, 5, 5, 0x0E},
        {"column 0 closed all along: down stays", 0x00FFFF77, 0x02000004, 0, 3, 0, 1, 0, 3, 0x21},
        {"up wraps over closed cells to row 6", 0x00FFFF77, 0x02000004, 4, 1, 0, -1, 4, 6, 0x0A},
        {"only one character open: every move stays", 0x1, 0, 2, 2, 1, 0, 2, 2, 0x00},
        {"only one character open: up stays", 0x1, 0, 2, 2, 0, -1, 2, 2, 0x00},
        {"nothing open at all: stays", 0, 0, 3, 3, 0, 1, 3, 3, 0x13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sel_w.free[0][0] = c.w0;
        sel_w.free[0][1] = c.w1;
        cursor_at(0, c.x, c.y);
        const u8 got = sel_cursor_move(0, c.dx, c.dy);
        EXPECT_EQ(sel_w.cur_x[0], c.to_x);
        EXPECT_EQ(sel_w.cur_y[0], c.to_y);
        EXPECT_EQ(got, c.chr);
    }
}

TEST_F(SelectRules, ACharacterTakenIsNoLongerFreeUnlessAllAreOpen)
{
    sel_mask_set(0);
    sel_mask_set(1);
    PlayerWork* p = sel_member(0, 0);
    p->char_sel = 0x13;
    EXPECT_TRUE(sel_char_ck(p, 0));
    sel_char_take(p, 0);
    EXPECT_FALSE(sel_char_ck(p, 0));
    EXPECT_TRUE(sel_char_ck(p, 1)) << "the other side's masks are its own";
    cursor_at(0, 4, 3); // 0x17, moving left passes the taken 0x13 at column 3
    EXPECT_EQ(sel_cursor_move(0, -1, 0), 0x01);

    host_unlock = 1;
    sel_mask_set(0);
    sel_mask_set(1);
    sel_char_take(p, 0);
    EXPECT_TRUE(sel_char_ck(p, 0)) << "with everything open nothing is marked taken";
    p->char_sel = 0xFF;
    EXPECT_FALSE(sel_char_ck(p, 0)) << "a byte past the roster is never free";
}

TEST_F(SelectRules, ColoursAvoidThoseInUse)
{
    struct Case {
        const char* what;
        bool extras, other_extras; // side 1's (taking part), side 0's (not)
        u16 pressed;
        u8 others[2]; // colours of members 1 and 2 of side 0 with the same character, 0xFF none
        bool others_picked;
        u8 want;
    } cases[] = {
        {"button 1 alone", false, false, 0x0200, {0xFF, 0xFF}, true, 0},
        {"button 1, colour 0 in use: the first free", false, false, 0x0200, {0, 0xFF}, true, 1},
        {"a member not yet picked does not count", false, false, 0x0200, {0, 0xFF}, false, 0},
        {"without extras button 3 is button 2", false, false, 0x0080, {0xFF, 0xFF}, true, 2},
        {"without extras button 6 is button 5", false, false, 0x0010, {0xFF, 0xFF}, true, 3},
        {"with extras button 3 gives colour 4", true, false, 0x0080, {0xFF, 0xFF}, true, 4},
        {"with extras button 6 gives colour 5", true, false, 0x0010, {0xFF, 0xFF}, true, 5},
        {"no button matching gives 0", false, false, 0x0000, {0xFF, 0xFF}, true, 0},
        {"a side not taking part lends no extras", false, true, 0x0080, {0xFF, 0xFF}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The extra colours count when the side taking part (side 1 here) has them.
        sel_w.extra[0][0] = c.other_extras ? 0xFFFFFFFF : 0;
        sel_w.extra[1][0] = c.extras ? 0xFFFFFFFF : 0;
        sel_w.picked[0] = 0;
        for (int m = 1; m < 3; m++) {
            PlayerWork* q = sel_member(0, m);
            q->char_sel = c.others[m - 1] == 0xFF ? 0x05 : 0x13;
            q->col_sel = c.others[m - 1] == 0xFF ? 0 : c.others[m - 1];
            if (c.others_picked) sel_w.picked[0] |= (u8)(1u << m);
        }
        PlayerWork* p = sel_member(0, 0);
        p->char_sel = 0x13;
        EXPECT_EQ(sel_color_get(&pl_work[0], p, c.pressed), c.want);
    }
    // Colours 0-3 in use across both sides and a free result of 4 without extras: 0.
    sel_w.extra[0][0] = sel_w.extra[1][0] = 0;
    sel_w.picked[0] = sel_w.picked[1] = 0x07;
    const u8 cols[PL_MAX] = {0, 1, 2, 3, 0, 0};
    for (int i = 0; i < PL_MAX; i++) {
        pl_work[i].char_sel = i < 4 ? 0x13 : 0x05;
        pl_work[i].col_sel = cols[i];
    }
    pl_work[4].char_sel = 0x13;
    EXPECT_EQ(sel_color_get(&pl_work[0], &pl_work[4], 0x0200), 0);
}

TEST_F(SelectRules, TheCpuTeamIsDrawnFromTheHumansOpenCharacters)
{
    // Side 1 human with a few characters open, two of them beaten already.
    sel_w.avail[1][0] = (1u << 0x02) | (1u << 0x05) | (1u << 0x09) | (1u << 0x13);
    sel_w.avail[1][1] = 1u << (0x22 - 32);
    pl_work[1].beaten[0] = (1u << 0x05) | (1u << 0x13);
    for (u32 seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(seed);
        nlRandomSeed(seed);
        sel_cpu_team_set(0);
        EXPECT_EQ(sel_w.picked[0], 0x77);
        std::vector<u8> got;
        for (int m = 0; m < 3; m++) {
            const PlayerWork* p = sel_member(0, m);
            got.push_back(p->char_sel);
            EXPECT_EQ(p->kind, p->char_sel);
            EXPECT_EQ(p->assist_type, cpu_assist_type(p->char_sel));
            EXPECT_TRUE(p->char_sel == 0x02 || p->char_sel == 0x09 || p->char_sel == 0x22)
                << "not beaten and open: " << int(p->char_sel);
        }
        EXPECT_NE(got[0], got[1]);
        EXPECT_NE(got[1], got[2]);
        EXPECT_NE(got[0], got[2]);
    }
}

TEST_F(SelectRules, TheCpuGivesEachCharacterItsOwnAssistType)
{
    // Characters 0x00-0x3A, sixteen a line.
    static const u8 type_of[CHAR_LAST + 1] = {
        1, 1, 2, 2, 0, 0, 0, 0, 2, 2, 1, 2, 0, 1, 0, 2, //
        0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 2, 1, //
        1, 2, 0, 2, 0, 1, 1, 0, 1, 1, 0, 0, 1, 2, 0, 0, //
        0, 2, 0, 1, 0, 0, 0, 0, 1, 2, 2,
    };
    for (int c = 0; c <= CHAR_LAST; c++) {
        if (c >= 0x18 && c <= 0x1A) continue; // the boss forms come only at match 7
        sel_w.avail[1][0] = c < 32 ? 1u << c : 0;
        sel_w.avail[1][1] = c < 32 ? 0 : 1u << (c - 32);
        sel_cpu_team_set(0);
        ASSERT_EQ(sel_member(0, 0)->char_sel, c) << "the one open character";
        EXPECT_EQ(sel_member(0, 0)->assist_type, type_of[c]) << std::hex << c;
    }
}

TEST_F(SelectRules, TheCpuTeamFallsBackWhenTheHumanHasFewerThanThreeOpen)
{
    sel_w.avail[1][0] = 1u << 0x09;
    sel_w.avail[1][1] = 0;
    nlRandomSeed(7);
    sel_cpu_team_set(0);
    EXPECT_EQ(sel_w.picked[0], 0x77);
    EXPECT_EQ(sel_member(0, 0)->char_sel, 0x09) << "the one open character first";
    EXPECT_EQ(sel_member(0, 1)->char_sel, DEF_TEAM[0][0]) << "then the CPU side's defaults";
    EXPECT_EQ(sel_member(0, 2)->char_sel, DEF_TEAM[0][1]);
    // Nothing open at all: the defaults, and never a boss form.
    sel_w.avail[1][0] = 0;
    sel_cpu_team_set(0);
    for (int m = 0; m < 3; m++) EXPECT_EQ(sel_member(0, m)->char_sel, DEF_TEAM[0][m]);
}

TEST_F(SelectRules, MatchSevenBringsTheBossFormsOnTheBossStage)
{
    Sys->match_no = 7;
    sel_cpu_team_set(0);
    for (int m = 0; m < 3; m++) {
        EXPECT_EQ(sel_member(0, m)->char_sel, 0x18 + m);
        EXPECT_EQ(sel_member(0, m)->assist_type, 0);
    }
    EXPECT_EQ(sel_w.picked[0], 0x77);
    EXPECT_EQ(pl_work[0].timer2, 3);
    for (int row = 0; row < 4; row++) {
        pl_work[1].stage_row = (u8)row;
        stage_no = 0;
        stage_decide();
        EXPECT_EQ(stage_no, 8);
        EXPECT_EQ(Sys->boss_match, 1);
    }
}

TEST_F(SelectRules, TheStageFollowsTheRowAndTheMatch)
{
    const auto& rows = STAGE_ROWS;
    const auto& alt_of = STAGE_ALT;
    sel_w.stage_count = 0;
    for (int row = 0; row < 4; row++)
        for (int match = 0; match < 7; match++) {
            Sys->match_no = (u8)match;
            pl_work[1].stage_row = (u8)row;
            stage_decide();
            EXPECT_EQ(stage_no, rows[row][match]) << row << " " << match;
            EXPECT_EQ(Sys->boss_match, 0);
        }
    // The draws each case makes, in order, taken from the library's own generator seeded as
    // the case is: two sides draw the column, then the row; then, in arcade and score attack
    // with extra stages opened, one more whose odd value swaps a stage below the count for
    // its alternative.
    struct Case {
        const char* what;
        u8 mode, sides, count, row, match;
    } cases[] = {
        {"arcade, no extra stage opened", 0, 2, 0, 1, 2},
        {"arcade, all seven opened", 0, 2, 7, 2, 3},
        {"arcade, three opened: stage 3 and above stay", 0, 2, 3, 3, 0},
        {"arcade, three opened: stage 2 may change", 0, 2, 3, 1, 5},
        {"arcade, one opened: stage 0 may change", 0, 2, 1, 0, 0},
        {"arcade, one opened: stage 1 stays", 0, 2, 1, 0, 1},
        {"score attack, all seven opened", 7, 2, 7, 0, 4},
        {"score attack, side 0 alone", 7, 1, 7, 3, 6},
        {"two sides in arcade: a column of the first six", 0, 3, 0, 0, 0},
        {"two sides in arcade with extra stages", 0, 3, 7, 0, 0},
    };
    for (const Case& c : cases) {
        int swaps = 0;
        for (u32 seed = 1; seed <= 24; seed++) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            Sys->game_mode = c.mode;
            Sys->human_sides = c.sides;
            Sys->match_no = c.match;
            sel_w.stage_count = c.count;
            pl_work[c.sides == 1 ? 0 : 1].stage_row = c.row;
            nlRandomSeed(seed);
            u8 want;
            if (c.sides == 3) {
                const u32 r1 = (u32)nlRand(), r2 = (u32)nlRand();
                want = rows[r2 % 4][r1 % 6];
            } else {
                want = rows[c.row][c.match];
            }
            const bool swap = c.count && ((u32)nlRand() & 1) && want < c.count;
            swaps += swap;
            if (swap) want = alt_of[want];
            nlRandomSeed(seed);
            stage_decide();
            EXPECT_EQ(stage_no, want);
            EXPECT_EQ(Sys->boss_match, 0);
        }
        if (c.count && c.sides != 3 && rows[c.row][c.match] < c.count)
            EXPECT_GT(swaps, 0) << c.what << ": the seeds show the swap";
    }
    // Outside arcade and score attack the opened stages change nothing.
    for (u8 mode : {1, 2}) {
        Sys->game_mode = mode;
        Sys->human_sides = 2;
        sel_w.stage_count = 7;
        for (u32 seed = 1; seed <= 8; seed++) {
            nlRandomSeed(seed);
            stage_no = 0;
            stage_decide();
            EXPECT_EQ(stage_no, mode == 1 ? 0 : 11) << int(mode) << " " << seed;
        }
    }
    Sys->human_sides = 2;
    sel_w.stage_count = 0;
    // Modes of their own.
    Sys->game_mode = 2;
    stage_decide();
    EXPECT_EQ(stage_no, 11);
    Sys->game_mode = 1;
    stage_no = 13;
    stage_decide();
    EXPECT_EQ(stage_no, 13) << "versus keeps the stage picked on the screen";
}

TEST_F(SelectRules, ThePlannerEndsOnTheTargetForEachProfile)
{
    for (int profile = 0; profile < 3; profile++)
        for (int n : {1, 2, 25, 48}) {
            SCOPED_TRACE(profile * 100 + n);
            Work w{};
            w.pos[0] = 10.0f;
            move_axis_set(&w, 0, n, -90.0f, profile);
            const f32 first = w.spd[0];
            for (int i = 0; i < n; i++) move_step(&w);
            EXPECT_NEAR(w.pos[0], -90.0f, 1e-3f);
            const f32 last = w.spd[0] - w.acc[0]; // the speed of the last frame
            if (profile == 1 && n > 1) {
                EXPECT_LT(std::abs(first), std::abs(last)) << "speeds up";
            }
            if (profile == 2 && n > 1) {
                EXPECT_GT(std::abs(first), std::abs(last)) << "slows down";
                EXPECT_NEAR(w.spd[0], 0.0f, 1e-3f) << "and stops";
            }
        }
    Work w{};
    move_y_acc(&w, 20, 100.0f, -0.5f);
    for (int i = 0; i < 20; i++) move_step(&w);
    EXPECT_NEAR(w.pos[1], 100.0f, 1e-3f);
    move_stop_y(&w, 10);
    for (int i = 0; i < 10; i++) move_step(&w);
    EXPECT_NEAR(w.pos[1], 100.0f, 1e-3f) << "back at the same height";
}

TEST_F(SelectRules, ObjectsTheMachineWaitsOnTakeTheReserve)
{
    work_init();
    std::vector<Work*> taken;
    while (Work* w = sel_work_get_deco()) taken.push_back(w);
    EXPECT_GT(work_rest_cnt, 0) << "decorations stop short of the kept records";
    int reports = 0;
    while (sel_work_get_report()) reports++;
    EXPECT_GE(reports, 30) << "the kept records and the reserve";
    EXPECT_EQ(free_cnt, 0);
}
// The cards of row 2, one in each column: the column gives the card's y angle and its
// flight time, in over that time and up to 3 frames more, out over exactly that time to
// 160 further out in x and 800 nearer (50 and 1000 for the middle columns, within 50 of the
// centre), 40 further out in y, and then freed.
TEST_F(SelectRules, ACardsColumnGivesItsAngleAndItsFlights)
{
    struct Case {
        u8 chr; // the character of row 2 in that column
        u16 angle;
        int time;
    } cases[] = {{0x27, 58370, 40}, {0x1F, 60418, 38}, {0x00, 62466, 36}, {0x14, 64514, 34},
                 {0x16, 1023, 34},  {0x08, 3071, 36},  {0x2F, 5119, 38},  {0x2B, 7167, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.chr));
        work_init();
        Sys->sub_step5 = 0;
        ef05_set_all();
        Work* card = nullptr;
        for (Work* wk = work_top[SEL_LIST]; wk; wk = wk->next)
            if (wk->disp_flags == 3103 && wk->param == c.chr) card = wk;
        ASSERT_TRUE(card);
        EXPECT_EQ(static_cast<u16>(card->rot[1]), c.angle);
        int in = 0;
        for (; in < 100 && card->routine_no[0] == 0; in++) work_list_move(SEL_LIST);
        EXPECT_GE(in, c.time);
        EXPECT_LE(in, c.time + 3);
        const f32 x = card->pos[0], y = card->pos[1], z = card->pos[2];
        const bool wide = std::fabs(x) > 50.0f;
        Sys->sub_step5 = 1;
        work_list_move(SEL_LIST); // the flight out is planned
        int out = 0;
        for (; out < 100 && card->routine_no[0] == 2; out++) work_list_move(SEL_LIST);
        EXPECT_EQ(out, c.time);
        EXPECT_NEAR(card->pos[0], x + (x < 0 ? -1.0f : 1.0f) * (wide ? 160.0f : 50.0f), 1e-2f);
        EXPECT_NEAR(card->pos[1], y + (y >= 173.0f ? 40.0f : -40.0f), 1e-2f);
        EXPECT_NEAR(card->pos[2], z + (wide ? 800.0f : 1000.0f), 1e-2f);
        work_list_move(SEL_LIST);
        EXPECT_FALSE(card->be_flag) << "freed";
        Sys->sub_step5 = 0;
    }
}

// The backdrop's copies follow the bits of sel_mode as a second side joins: 25 frames at a
// steady speed to x 80 for side 0's bit, -80 for side 1's, back to 0 once both are in; not
// while an assist type is being chosen.
TEST_F(SelectRules, TheBackdropSlidesWithTheJoiningSides)
{
    struct Case {
        const char* what;
        u8 mode_from, mode_to, type_sides;
        f32 x_from, x_to;
    } cases[] = {
        {"side 0's bit", 0, 1, 0, 0.0f, 80.0f},
        {"side 1's bit", 0, 2, 0, 0.0f, -80.0f},
        {"both in after side 0", 1, 3, 0, 80.0f, 0.0f},
        {"both in after side 1", 2, 3, 0, -80.0f, 0.0f},
        {"held while a type is chosen", 0, 1, 2, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        work_init();
        memset(&sel_w, 0, sizeof sel_w);
        sel_w.sel_mode = c.mode_from;
        sel_back_set();
        for (int f = 0; f < 30; f++) work_list_move(SEL_LIST);
        sel_w.sel_mode = c.mode_to;
        sel_w.type_sides = c.type_sides;
        std::vector<Work*> copies;
        for (Work* wk = work_top[SEL_LIST]; wk; wk = wk->next) copies.push_back(wk);
        ASSERT_EQ(copies.size(), 32u);
        for (Work* wk : copies) wk->pos[0] = c.x_from;
        work_list_move(SEL_LIST);
        for (Work* wk : copies)
            EXPECT_NEAR(wk->pos[0], c.x_from + (c.x_to - c.x_from) / 25.0f, 1e-3f);
        for (int f = 1; f < 25; f++) work_list_move(SEL_LIST);
        for (Work* wk : copies) EXPECT_NEAR(wk->pos[0], c.x_to, 1e-3f);
        for (int f = 0; f < 10; f++) work_list_move(SEL_LIST);
        for (Work* wk : copies) EXPECT_NEAR(wk->pos[0], c.x_to, 1e-3f) << "and stays";
    }
}

// The screen's turning and shrinking pieces, frame by frame: the globe from scale 4 by
// 0.05 to 1 turning by -256, the ring turning by -256 until the step reaches 2 and then
// hidden, the backdrop layers turning by (256, 384, 128).
TEST_F(SelectRules, TheGlobeTheRingAndTheLayersTurn)
{
    work_init();
    memset(&sel_w, 0, sizeof sel_w);
    Sys->sub_step = 1;
    sel_globe_set();
    Work* globe = work_top[SEL_LIST];
    ASSERT_TRUE(globe);
    EXPECT_EQ(globe->rot[1], 0x4000);
    EXPECT_NEAR(globe->scale[0], 4.0f, 1e-5f);
    EXPECT_NEAR(globe->scale[2], 1.0f, 1e-5f);
    work_list_move(SEL_LIST);
    EXPECT_NEAR(globe->scale[0], 3.95f, 1e-4f);
    EXPECT_NEAR(globe->scale[1], 3.95f, 1e-4f);
    EXPECT_EQ(globe->rot[1], 0x4000 - 256);
    for (int f = 1; f < 60; f++) work_list_move(SEL_LIST);
    EXPECT_NEAR(globe->scale[0], 1.0f, 1e-4f) << "at rest after 60 frames";
    EXPECT_EQ(static_cast<u16>(globe->rot[1]), static_cast<u16>(0x4000 - 60 * 256));

    work_init();
    sel_ring_make();
    sel_backdrop_make();
    std::vector<Work*> ring, layers;
    for (Work* wk = work_top[SEL_LIST]; wk; wk = wk->next)
        (wk->disp_flags == 2053 ? ring : layers).push_back(wk);
    ASSERT_EQ(ring.size(), 17u);
    ASSERT_EQ(layers.size(), 2u);
    std::vector<s32> ring0, layer0;
    for (Work* wk : ring) {
        EXPECT_NEAR(wk->pos[1], 400.0f, 1e-5f);
        ring0.push_back(wk->rot[1]);
    }
    for (Work* wk : layers)
        for (int a = 0; a < 3; a++) layer0.push_back(wk->rot[a]);
    for (int f = 0; f < 3; f++) work_list_move(SEL_LIST);
    for (size_t i = 0; i < ring.size(); i++) {
        EXPECT_EQ(ring[i]->rot[1], ring0[i] - 3 * 256) << i;
        EXPECT_TRUE(ring[i]->disp_on);
    }
    const s32 turn[3] = {256, 384, 128};
    for (size_t i = 0; i < layers.size(); i++)
        for (int a = 0; a < 3; a++) EXPECT_EQ(layers[i]->rot[a], layer0[3 * i + a] + 3 * turn[a]);
    Sys->sub_step = 2;
    work_list_move(SEL_LIST);
    for (Work* wk : ring) EXPECT_FALSE(wk->disp_on) << "hidden from step 2";
    Sys->sub_step = 0;
}

// The member being picked, for each side: its card at z angle 8192 (side 0) or -8192,
// shrinking from 1.2 by 0.04 a frame, naming the character under it (cur_char); the spin
// turning by 1024 (side 0) or -1024 a frame; the tag at x -146 or 146 growing by 0.1 to
// 1.3 once the character is decided. Once decided the card grows by 0.01 as it fades by
// 0.05 and is freed at 0; the spin is freed 20 frames on; the tag is freed once the type
// is chosen and the cursor is done.
TEST_F(SelectRules, ThePickedMembersCardSpinAndTag)
{
    for (int side = 0; side < 2; side++) {
        SCOPED_TRACE(side);
        work_init();
        memset(&sel_w, 0, sizeof sel_w);
        PlayerWork* m = sel_member(side, 0);
        m->char_sel = 0x13;
        ef05_card_set(side, 0);
        ef05_tag_set(m);
        Work *card = nullptr, *spin = nullptr, *tag = nullptr;
        for (Work* wk = work_top[SEL_LIST]; wk; wk = wk->next)
            (wk->disp_flags == 18480 ? card : wk->disp_flags == 2073 ? spin : tag) = wk;
        ASSERT_TRUE(card && spin && tag);
        EXPECT_EQ(card->rot[2], side ? -8192 : 8192);
        EXPECT_NEAR(tag->pos[0], side ? 146.0f : -146.0f, 1e-5f);
        const s32 spin0 = spin->rot[2];
        work_list_move(SEL_LIST);
        EXPECT_NEAR(card->scale[0], 1.16f, 1e-4f);
        EXPECT_EQ(sel_w.cur_char[side], 0x14);
        EXPECT_EQ(spin->rot[2], spin0 + (side ? -1024 : 1024));
        for (int f = 1; f < 10; f++) work_list_move(SEL_LIST);
        EXPECT_NEAR(card->scale[0], 1.0f, 1e-4f) << "at rest after 5 frames";
        EXPECT_NEAR(tag->scale[0], 1.0f, 1e-4f) << "waiting for the decision";
        sel_w.picked[side] = 0x01;
        work_list_move(SEL_LIST); // each sees the decision
        const f32 s0 = card->scale[0], a0 = card->trnsl;
        work_list_move(SEL_LIST);
        EXPECT_NEAR(card->scale[0], s0 + 0.01f, 1e-4f);
        EXPECT_NEAR(card->trnsl, a0 - 0.05f, 1e-4f);
        EXPECT_NEAR(tag->scale[0], 1.1f, 1e-4f) << "growing by 0.1";
        for (int f = 0; f < 30; f++) {
            work_list_move(SEL_LIST);
            EXPECT_LE(tag->scale[0], 1.3f + 1e-4f);
        }
        EXPECT_FALSE(card->be_flag) << "faded out and freed";
        EXPECT_FALSE(spin->be_flag) << "freed 20 frames on";
        EXPECT_TRUE(tag->be_flag);
        sel_w.picked[side] = 0x11;
        sel_w.progress[side] = 3;
        work_list_move(SEL_LIST);
        EXPECT_FALSE(tag->be_flag) << "gone once the type is chosen and the cursor done";
    }
}

// A door's halos, one on each type's light: the one of the member's current assist type
// is shown, its x scale swinging between 1.0 and 1.03 by 0.01 every 6 frames; once the type
// is chosen, by 0.04 every 3 frames.
TEST_F(SelectRules, TheHaloOfTheCurrentTypePulses)
{
    work_init();
    memset(&sel_w, 0, sizeof sel_w);
    PlayerWork* m = sel_member(0, 0);
    m->char_sel = 0x13;
    m->assist_type = 1;
    sel_door_set(m);
    std::vector<Work*> halos;
    for (Work* wk = work_top[SEL_LIST]; wk; wk = wk->next)
        if (wk->disp_flags == 2064) halos.push_back(wk);
    ASSERT_EQ(halos.size(), 3u);
    auto shown = [&] {
        std::vector<int> v;
        for (Work* h : halos) v.push_back(h->disp_on);
        return v;
    };
    Work* h = halos[1];
    const f32 swing[] = {1.01f, 1.02f, 1.03f, 1.02f, 1.01f, 1.0f, 1.01f};
    for (f32 want : swing) {
        for (int f = 0; f < 6; f++) work_list_move(SEL_LIST);
        EXPECT_NEAR(h->scale[0], want, 1e-4f);
    }
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 0}));
    m->assist_type = 2;
    work_list_move(SEL_LIST);
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 1}));
    m->assist_type = 1;
    sel_w.picked[0] = 0x11;
    f32 last = h->scale[0];
    int first = -1, changes = 0;
    for (int f = 0; f < 10; f++) {
        work_list_move(SEL_LIST);
        if (h->scale[0] == last) continue;
        // A step of 0.04, but for one cut short at 1.0.
        if (h->scale[0] != 1.0f) EXPECT_NEAR(std::fabs(h->scale[0] - last), 0.04f, 1e-4f) << f;
        if (first < 0) first = f;
        EXPECT_EQ((f - first) % 3, 0) << f;
        changes++;
        last = h->scale[0];
    }
    EXPECT_GE(changes, 3);
}

// A member's name plate: model 177 for side 0, 178 turned 180 degrees for side 1; when
// sel_mode changes it slides to the new mode's place at a steady speed over 30 frames;
// it goes once the member's type is chosen; none is made in mode 1 at match 7.
TEST_F(SelectRules, TheNamePlateSlidesWithTheModeAndGoesWithTheType)
{
    for (int side = 0; side < 2; side++) {
        SCOPED_TRACE(side);
        work_init();
        memset(&sel_w, 0, sizeof sel_w);
        PlayerWork* m = sel_member(side, 1);
        sel_name_set(m, 0);
        Work* plate = work_top[SEL_LIST];
        ASSERT_TRUE(plate);
        EXPECT_EQ(plate->disp_flags, 2049u);
        EXPECT_EQ(plate->rot[1], side ? 0x8000 : 0);
        sel_w.sel_mode = 3;
        std::vector<f32> xs = {plate->pos[0]};
        for (int f = 0; f < 40; f++) {
            work_list_move(SEL_LIST);
            xs.push_back(plate->pos[0]);
        }
        const f32 step = xs[1] - xs[0];
        EXPECT_NE(step, 0.0f) << "the plate moves";
        for (int f = 1; f <= 30; f++) EXPECT_NEAR(xs[f] - xs[f - 1], step, 1e-3f) << f;
        for (int f = 31; f <= 40; f++) EXPECT_EQ(xs[f], xs[30]) << "still after 30 frames";
        sel_w.picked[side] = 0x02;
        work_list_move(SEL_LIST);
        EXPECT_TRUE(plate->be_flag) << "kept while the type is chosen";
        sel_w.picked[side] = 0x22;
        work_list_move(SEL_LIST);
        EXPECT_FALSE(plate->be_flag);
    }
    work_init();
    Sys->match_no = 7;
    sel_name_set(sel_member(1, 0), 1);
    EXPECT_EQ(work_cnt[SEL_LIST], 0) << "no plate in mode 1 at match 7";
    sel_name_set(sel_member(1, 0), 0);
    EXPECT_EQ(work_cnt[SEL_LIST], 1) << "but in mode 0";
    Sys->match_no = 0;
}

TEST_F(SelectRules, BothCursorsOnOneCardRaiseItAsSideZeros)
{
    work_init();
    sel_back_set();
    ef05_set_all();
    EXPECT_EQ(work_cnt[SEL_LIST], 32 + 56 * 3) << "the backdrop, 56 cards and their two frames";
    for (int i = 0; i < 60; i++) work_list_move(SEL_LIST);
    EXPECT_EQ(sel_w.open_state, 1) << "the cards are in";
    const u8 chr = 0x13;
    sel_w.cur_char[0] = sel_w.cur_char[1] = chr + 1;
    work_list_move(SEL_LIST);
    int cards = 0;
    for (Work* wk = work_top[SEL_LIST]; wk; wk = wk->next) {
        if (wk->param != chr || wk->kind != chr) continue; // the card showing 0x13 in its slot
        cards++;
        EXPECT_NEAR(wk->scale[0], 0.7f * 1.2f, 1e-5f);
    }
    EXPECT_EQ(cards, 1);
    sel_w.cur_char[0] = 0;
    work_list_move(SEL_LIST);
    for (Work* wk = work_top[SEL_LIST]; wk; wk = wk->next) {
        if (wk->param == chr && wk->kind == chr) {
            EXPECT_NEAR(wk->scale[0], 0.7f * 1.15f, 1e-5f) << "side 1's raise";
        }
    }
}

// A side's cursor: member 0's piece calls the announcer (57) once in, and each of its two
// moves, out to the pick and back once the assist type is chosen, calls the side's own
// (58 + side); then the cursor reports the member done.
TEST_F(SelectRules, EachMoveOfACursorPieceCallsTheSidesAnnouncer)
{
    MenuBankCalls na;
    na.start();
    Sys->phase = 96;
    for (int side = 0; side < 2; side++) {
        SCOPED_TRACE(side);
        work_init();
        memset(&sel_w, 0, sizeof sel_w);
        na.take();
        ef05_cur_make(side, 0);
        for (int f = 0; f < 40; f++) work_list_move(SEL_LIST);
        EXPECT_EQ(na.take(), std::vector<u32>{57});
        sel_w.member_no[side] = 1;
        for (int f = 0; f < 60; f++) work_list_move(SEL_LIST);
        EXPECT_EQ(na.take(), std::vector<u32>{58u + side}) << "out to the pick";
        sel_w.picked[side] = 0x11;
        for (int f = 0; f < 120; f++) work_list_move(SEL_LIST);
        EXPECT_EQ(na.take(), std::vector<u32>{58u + side}) << "and back";
        EXPECT_EQ(sel_w.progress[side], 3);
    }
    na.stop();
}

// Side 1's picks with button 1 alone, the machine run frame by frame from the pick step
// with its objects: the announcer's calls, by number, from the cursor's coming in (57) to
// the speed's decision. Member 0's pick opens with 74 + side; each member's piece moves
// out and back (58 + side each); each decision calls 65 + 2 x side, a character's with its
// door (76 + side), a type's with 53 + side once the door has opened its choice
// (52 + 3 x side); the speed door is a door too.
TEST_F(SelectRules, ThePicksCallTheAnnouncerOfTheSide)
{
    MenuBankCalls na;
    na.start();
    Sys->phase = 96;
    work_init();
    Sys->human_sides = 0;
    Sys->sel_sides = 2;
    Sys->entering = 0;
    Sys->speed_rule = 0;
    Sys->sub_step = 3;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    training_work.dummy_side = 0;
    sel_mask_set(0);
    sel_mask_set(1);
    sel_w.timer = SEL_TIME;
    sel_speed_side = -1;
    sel_end_bit = 0;
    for (int i = 0; i < 2; i++) memset(pl_work[i].routine_no, 0, sizeof pl_work[i].routine_no);
    na.take();
    std::vector<u32> calls;
    int frames = 0;
    for (; frames < 4000 && Sys->sub_step == 3; frames++) {
        pl_work[1].sw_trg = frames & 1 ? BUTTON1 : 0;
        SelectMainMove_yu();
        for (u32 c : na.take()) calls.push_back(c);
    }
    na.stop();
    ASSERT_EQ(Sys->sub_step, 5) << "the one-player end after " << frames << " frames";
    EXPECT_EQ(sel_w.picked[1], 0x77);
    std::sort(calls.begin(), calls.end());
    const std::vector<u32> want = {54, 54, 54, 55, 55, 55, 57, 59, 59, 59, 59, 59, 59, //
                                   67, 67, 67, 67, 67, 67, 67, 75, 77, 77, 77, 77};
    EXPECT_EQ(calls, want);
}

// A decided character's door brings, on the light of the character's own assist type, two
// plates shown while the door opens and waits, hidden from its closing delay, freed with
// it; and the picture of the type once the type is chosen.
TEST_F(SelectRules, TheDoorMarksTheCharactersOwnTypeAndShowsTheChosenTypesPicture)
{
    struct Case {
        u8 chr;
        f32 light_y; // the light of the character's own type: types 0, 1, 2 from the top
    } cases[] = {{0x04, 40.0f}, {0x00, 0.0f}, {0x02, -40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.chr));
        work_init();
        memset(&sel_w, 0, sizeof sel_w);
        PlayerWork* m = sel_member(1, 0);
        m->char_sel = c.chr;
        m->assist_type = 2;
        sel_door_set(m);
        auto with = [](u32 flags) {
            std::vector<Work*> v;
            for (Work* wk = work_top[SEL_LIST]; wk; wk = wk->next)
                if (wk->disp_flags == flags) v.push_back(wk);
            return v;
        };
        const std::vector<Work*> plates = with(2055), second = with(2051);
        ASSERT_EQ(plates.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_NEAR(plates[0]->pos[1], 190.0f + c.light_y, 1e-4f);
        EXPECT_NEAR(second[0]->pos[2] - plates[0]->pos[2], 0.1f, 1e-4f);
        EXPECT_EQ(plates[0]->rot[1], 0x8000) << "side 1's first plate";
        auto pic_shown = [&] {
            int n = 0;
            for (Work* wk : with(2053)) n += wk->disp_on;
            return n;
        };
        for (int f = 0; f < 20; f++) work_list_move(SEL_LIST);
        EXPECT_EQ(sel_w.progress[1], 2) << "open";
        EXPECT_TRUE(plates[0]->disp_on && second[0]->disp_on);
        EXPECT_EQ(pic_shown(), 0);
        sel_w.picked[1] = 0x11; // member 0 picked, its type chosen
        work_list_move(SEL_LIST);
        EXPECT_EQ(pic_shown(), 1);
        work_list_move(SEL_LIST);
        EXPECT_FALSE(plates[0]->disp_on) << "hidden from the closing delay";
        for (int f = 0; f < 60; f++) work_list_move(SEL_LIST);
        EXPECT_TRUE(with(2055).empty() && with(2051).empty()) << "freed with the door";
    }
}

// The dial, a drum drawn turned about its upright axis alone (draw mode 2101), turns about
// that axis to the match's angle: 180 degrees less 20 a match (in 65536ths of a turn), the
// final match's as the first's; its arcs (2085) stand 3641 apart from its angle.
TEST_F(SelectRules, TheOpeningDialTurnsToTheMatchWithSevenArcsOrOneForTheBoss)
{
    const std::pair<u8, s32> cases[] = {{0, 32768}, {3, 21845}, {6, 10923}, {7, 32768}};
    for (auto [match, goal] : cases) {
        SCOPED_TRACE(match);
        work_init();
        Sys->match_no = match;
        sel_w.open_state = 0;
        sel_open_make();
        Work* dial = work_top[SEL_LIST];
        ASSERT_TRUE(dial);
        ASSERT_EQ(dial->disp_flags, 2101u);
        int most = 0, frames = 0;
        bool pointed = false;
        for (; frames < 1000 && sel_w.open_state != 2; frames++) {
            work_list_move(SEL_LIST);
            most = std::max<int>(most, work_cnt[SEL_LIST]);
            if (pointed || dial->routine_no[0] != 2) continue;
            pointed = true;
            EXPECT_EQ(static_cast<u16>(dial->rot[1]), goal);
            EXPECT_EQ(dial->rot[2], 0);
            // The arcs, made before the pieces, come first in the list.
            const int arcs = match == 7 ? 1 : 7;
            int k = 0;
            for (Work* wk = work_top[SEL_LIST]; wk && k < arcs; wk = wk->next)
                if (wk->disp_flags == 2085) {
                    EXPECT_EQ(static_cast<u16>(wk->rot[1]), static_cast<u16>(goal + 3641 * k)) << k;
                    k++;
                }
            EXPECT_EQ(k, arcs);
        }
        EXPECT_TRUE(pointed);
        EXPECT_EQ(sel_w.open_state, 2) << "reported after " << frames << " frames";
        EXPECT_EQ(most, 1 + (match == 7 ? 1 : 7) + 3) << "the dial, its arcs and three pieces";
    }
}

} // namespace
} // namespace home
