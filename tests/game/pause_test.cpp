// The pause: who may pause and resume (the taunt and the reset chord excluded), the pad-out
// pause and its return, the pause pages and the quit, the button configuration written to
// the settings at once, the training dummy's input, the training pages and their rules,
// and the network rules held to their ranges.
#include "dc/dc_shinobi.h"
#include "game/fade.h"
#include "game/obj_sub.h"
#include "game/pad.h"
#include "game/pause.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_main.h"
#include "game/pl_team.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vms.h"
#include "game/vs_sys.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace home {
namespace {
// Drives the pause, training and network-rule code through its global work records and checks what
// those records hold afterwards. The Pause cases clear the records, pick a game with start_game
// and feed pad words through frame, which runs the pause check, the pause step and the fade in
// that order. Input is edge-triggered and windows and fades take time, so a press is followed by
// an up frame, and open_window or settle runs before input that must count. The PauseRun cases
// instead boot a whole game from a synthetic disc and reach the same menus through the pads.
constexpr u16 START = 0x8000, UP = 0x2000, DOWN = 0x1000, LEFT = 0x0800, RIGHT = 0x0400,
              LK = 0x0040, HK = 0x0020, DECIDE = 0x0040;

// Fixture for the cases that need no disc. The records it touches are globals shared by the whole
// program, so SetUp puts them back before each case; a case that loops over a table has to reset
// what its own rows change.
struct Pause : ::testing::Test {
    void SetUp() override
    {
        test_map_ram();
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(&vs_sys_work, 0, sizeof vs_sys_work);
        memset(sw_work, 0, sizeof sw_work);
        memset(pl_work, 0, sizeof pl_work);
        memset(&option_w, 0, sizeof option_w);
        // Button i starts on function i, so one step right from button 0 must read 1 and the
        // defaults must read 0 to 5.
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < 6; i++) option_w.button[s][i] = (u16)i;
        training_work = {};
        adxt = -1;
        vs_sys_w = &vs_sys_work;
        // Both pads must be in before the first frame: a missing one makes pause_ck put up the
        // pad-out message, state 4, instead of letting a start press through.
        plug(0, true);
        plug(1, true);
        Sys->phase = 96;
        fade_work = {};
    }
    // Peripherals are numbered six to a port, so side 0 reads number 0 and side 1 reads number 6.
    // Number 12 belongs to the third port, which plays the empty socket here.
    static void plug(int side, bool in) { port_peri[side] = pdGetPeripheral(in ? side * 6 : 12); }
    // The pads' words of one frame: held, and newly pressed against the last frame.
    static void pads(u16 a, u16 b = 0)
    {
        const u16 w[2] = {a, b};
        for (int i = 0; i < 2; i++) {
            SwWork& s = sw_work[i];
            // The last frame's word has to be saved before the new one is written, since both
            // edges are measured between the two.
            s.old = s.now;
            s.now = w[i];
            // A button counts as pressed just on the frame it goes down: 0x0040 held, then 0x8040,
            // gives a trigger of 0x8000, start alone.
            s.trigger = s.now & ~s.old;
            s.release = s.old & ~s.now;
            // No auto-repeat, so holding a direction moves a cursor once and each further step
            // needs its own press.
            s.repeat = 0;
        }
    }
    // One fight frame while paused or not: the check, then the pause step.
    static void frame(u16 a = 0, u16 b = 0)
    {
        pads(a, b);
        pause_ck();
        // Tested after pause_ck, so a pause that begins on this frame also gets its first step on
        // it.
        if (pause_work.state) pause_main();
        fade_move();
    }
    // A press: the button down for a frame, then up for a frame.
    static void press(int side, u16 w)
    {
        // The up frame matters: without it a second press of the same button would leave no new
        // edge and be ignored. A press therefore costs two frames, which the idle counts below
        // have to include.
        frame(side == 0 ? w : 0, side == 1 ? w : 0);
        frame();
    }
    // Players and human are side bits: 1 is side 0, 2 is side 1, 3 is both. pause_init runs last,
    // once the mode and sides are set, and it also drops a pause left by an earlier table row.
    static void start_game(u8 mode, u8 players, u8 human)
    {
        Sys->game_mode = mode;
        Sys->players = players;
        Sys->human_sides = human;
        pause_init();
    }
    // Frames until a training page's fade out and the next page's fade in have run.
    static void settle()
    {
        // Menu input is ignored while a page fades, so a press sent before these frames have run
        // would be lost.
        for (int i = 0; i < 24; i++) frame();
    }
    // Frames until the pause window has opened.
    static void open_window()
    {
        // The opening counter starts at 10 and drops by one a frame, so 12 frames leave a small
        // margin.
        for (int i = 0; i < 12; i++) frame();
    }
};

TEST_F(Pause, StartPausesOnlyForAnAllowedSideAndNotAsTauntOrResetChord)
{
    // The state is a set of bits: 1 for a pause by side 0, 2 for one by side 1, and 4 for the
    // pad-out or network message, which can lie on top of a side's bit as 1 | 4.
    struct Case {
        const char* name;
        u8 mode, players, human;
        int side;
        // 0x0360 is 0x0200, 0x0100, light kick 0x0040 and heavy kick 0x0020 together. 0x0320
        // leaves out light kick, so that row meets neither the chord nor the taunt.
        u16 held; // held with the start press
        u8 state; // the pause state after it
    } cases[] = {
        {"arcade, the joined side", 0, 1, 1, 0, 0, 1},
        {"arcade, a side that did not join", 0, 1, 1, 1, 0, 0},
        {"versus, side 1", 1, 3, 3, 1, 0, 2},
        {"score attack, the human side", 7, 2, 2, 1, 0, 2},
        {"training, the human side", 2, 1, 1, 0, 0, 1},
        {"start with light kick is the taunt", 1, 3, 3, 0, LK, 0},
        {"start with all four attack buttons is the reset chord", 1, 3, 3, 0, 0x0360, 0},
        {"three of the four attack buttons pause", 1, 3, 3, 0, 0x0320, 1},
        {"a mode without a pause", 4, 3, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_game(c.mode, c.players, c.human);
        // The other buttons go down one frame early, so on the next frame start is the one new
        // press and the rest are merely held.
        frame(c.side == 0 ? c.held : 0, c.side == 1 ? c.held : 0);
        frame(c.side == 0 ? c.held | START : 0, c.side == 1 ? c.held | START : 0);
        EXPECT_EQ(pause_work.state, c.state);
        if (c.state) {
            EXPECT_EQ(Sys->pause_flag, 1) << "the fight is held";
            EXPECT_EQ(Sys->adx_paused, 1) << "and the stream";
        }
    }
}

// The state remembers which side paused. With state 1, side 1's start matches nothing; once the
// state is back to 0 the same press begins a pause of its own, state 2.
TEST_F(Pause, OnlyThePausingSidesStartResumes)
{
    start_game(1, 3, 3);
    press(0, START);
    ASSERT_EQ(pause_work.state, 1);
    press(1, START);
    EXPECT_EQ(pause_work.state, 1) << "the other side's start does nothing";
    press(0, START);
    EXPECT_EQ(pause_work.state, 0);
    EXPECT_EQ(Sys->pause_flag, 0);
    EXPECT_EQ(Sys->adx_paused, 0) << "the stream resumes";
    press(1, START);
    EXPECT_EQ(pause_work.state, 2) << "now side 1 may pause";
}

// The message bit is added to the state, not written over it. That is how the return can tell a
// fight to resume (4 becomes 0) from a pause to give back (1 | 4 becomes 1).
TEST_F(Pause, APulledPadShowsItsMessageAndTheReturnGivesThePauseBack)
{
    start_game(1, 3, 3);
    // No pause yet: the message, then straight back to the fight.
    plug(1, false);
    frame();
    EXPECT_EQ(pause_work.state, 4);
    // The window's place tells which screen is up: 192, 32 for the message, 80 across for the
    // pause menu, and 200, 100 for the button configuration.
    EXPECT_EQ(pause_work.win_x, 192.0f);
    EXPECT_EQ(pause_work.win_y, 32.0f);
    EXPECT_EQ(Sys->adx_paused, 1);
    // More frames than the opening needs, to show that the counter stops at 1 and does not run on.
    for (int i = 0; i < 20; i++) frame();
    EXPECT_EQ(pause_work.open, 1) << "once open the window keeps its plain size";
    EXPECT_EQ(Sys->pause_flag, 1);
    plug(1, true);
    frame();
    EXPECT_EQ(pause_work.state, 0);
    EXPECT_EQ(Sys->pause_flag, 0);
    EXPECT_EQ(Sys->adx_paused, 0);

    // Paused by side 0, then either pad pulled and plugged back: side 0's pause again.
    for (int pulled = 0; pulled < 2; pulled++) {
        // The pulled pad is once the pausing side's own and once the other's; the pause must come
        // back to side 0 in both.
        SCOPED_TRACE(pulled);
        start_game(1, 3, 3);
        press(0, START);
        ASSERT_EQ(pause_work.state, 1);
        plug(pulled, false);
        frame();
        EXPECT_EQ(pause_work.state, 1 | 4);
        // Both pads press start, so neither the pausing side's resume nor a new pause by the other
        // side may get through the message.
        frame(START, START);
        EXPECT_EQ(pause_work.state, 1 | 4) << "no start counts during the message";
        plug(pulled, true);
        // Start is up again on these frames, so the return cannot be mistaken for a resume. One
        // frame more is run than in the first part because a pause window has to be put back under
        // the message.
        frame();
        frame();
        EXPECT_EQ(pause_work.state, 1);
        EXPECT_EQ(pause_work.win_x, 80.0f);
        EXPECT_EQ(Sys->adx_paused, 1) << "the pause still holds the stream";
        press(0, START);
        EXPECT_EQ(pause_work.state, 0);
    }
}

TEST_F(Pause, VersusLetsBothSidesPauseThoughAPadIsMissingAtTheStart)
{
    // Pulled before start_game, so pause_init itself runs with the pad missing.
    plug(1, false);
    // Players names side 0 alone while both sides are human. Taking the pause right from the
    // players byte would give 1 here and lock side 1 out after its pad returns.
    start_game(1, 1, 3);
    EXPECT_EQ(pause_work.sides, 3);
    frame();
    EXPECT_EQ(pause_work.state, 4) << "the missing pad is asked for";
    plug(1, true);
    frame();
    EXPECT_EQ(pause_work.state, 0);
    press(1, START);
    EXPECT_EQ(pause_work.state, 2);
}

// Page 0 holds CONTINUE, BUTTON CONFIG. and MODE MENU at cursors 0 to 2; page 1 is the quit
// question with YES at 0 and NO at 1. The text number mes_no is not the cursor: NO is cursor 1 but
// text 5.
TEST_F(Pause, PauseMenuPagesAndTheQuit)
{
    start_game(0, 1, 1);
    press(0, START);
    open_window();
    EXPECT_EQ(pause_work.opened, 1);
    EXPECT_EQ(pause_work.mes_no, 0) << "CONTINUE";
    // Up from item 0 of three goes to item 2.
    press(0, UP);
    EXPECT_EQ(pause_work.cursor, 2) << "up wraps to MODE MENU";
    press(0, DECIDE);
    EXPECT_EQ(pause_work.page, 1);
    EXPECT_EQ(pause_work.cursor, 1) << "on NO";
    EXPECT_EQ(pause_work.mes_no, 5);
    press(0, DECIDE);
    EXPECT_EQ(pause_work.page, 0) << "NO goes back";
    EXPECT_EQ(pause_work.cursor, 2) << "to MODE MENU";
    // The cursor is still on MODE MENU, so this opens the question again. It starts on NO, so
    // quitting takes a deliberate move up before the decide.
    press(0, DECIDE);
    press(0, UP);
    press(0, DECIDE);
    EXPECT_EQ(Sys->task, 1) << "YES: the soft reset to the attract";
    EXPECT_EQ(Sys->pause_quit_flag, 1);
    // The menu handed over is the game mode's: 0 for arcade here, 2 when training quits.
    EXPECT_EQ(Sys->last_menu, 0) << "which hands over to the arcade mode's menu";
    EXPECT_EQ(pause_work.state, 0);

    // CONTINUE ends the pause.
    Sys->task = 2;
    Sys->phase = 96;
    start_game(0, 1, 1);
    press(0, START);
    open_window();
    press(0, DECIDE);
    EXPECT_EQ(pause_work.state, 0);
}

// Both sides edit at the same time, each with its own cursor and its own column of
// option_w.button. The items are the six buttons at 0 to 5, vibration at 6, the command window at
// 7, DEFAULT SETTINGS at 8 and EXIT at 9.
TEST_F(Pause, ButtonConfigurationIsWrittenToTheSettingsAtOnce)
{
    option_w.button[1][2] = 0xFFFF; // a bad value from the card: the button's own function
    start_game(1, 3, 3);
    press(0, START);
    open_window();
    press(0, DOWN);
    press(0, DECIDE);
    ASSERT_EQ(pause_work.cfg_on, 1);
    EXPECT_EQ(pause_work.win_x, 200.0f);
    EXPECT_EQ(pause_work.win_y, 100.0f);
    // Functions run from 0 to 11, so 0xFFFF from the settings may not be used as an index. Button
    // 2 comes up with function 2 in its place.
    EXPECT_EQ(btn_cfg[1].button[2], 2);
    // The configuration has its own opening and its own flag, cfg_opened, apart from the pause
    // window's opened.
    for (int i = 0; i < 11; i++) frame();
    ASSERT_EQ(pause_work.cfg_opened, 1);

    press(0, RIGHT);
    EXPECT_EQ(option_w.button[0][0], 1) << "X: heavy punch at once";
    // From 1 the first left gives 0 and the second wraps to 11.
    press(0, LEFT);
    press(0, LEFT);
    EXPECT_EQ(option_w.button[0][0], 11) << "wraps to TAUNT";
    // Side 1 moves its own cursor to item 1 and steps that button from 1 to 0. Side 0's button 1
    // must still read 1, which shows that the column comes from the pad that pressed.
    press(1, DOWN);
    press(1, LEFT);
    EXPECT_EQ(option_w.button[1][1], 0) << "side 1's own column";
    EXPECT_EQ(option_w.button[0][1], 1);
    // Side 0's cursor has not left item 0, so six steps bring it to vibration.
    for (int i = 0; i < 6; i++) press(0, DOWN);
    EXPECT_EQ(btn_cfg[0].cursor, 6);
    press(0, RIGHT);
    // Vibration holds one bit per side: 1 for side 0, 2 for side 1.
    EXPECT_EQ(option_w.vibration, 1);
    press(0, DOWN);
    // The command window has two values, so left from 0 wraps to 1.
    press(0, LEFT);
    EXPECT_EQ(option_w.com_window[0], 1) << "LONG";
    press(0, DOWN);
    press(0, DECIDE);
    // The defaults clear side 0's vibration bit and command window and put its buttons back to 0
    // to 5; side 1's changed button is looked at below to see that it was left alone.
    EXPECT_EQ(option_w.vibration, 0) << "DEFAULT SETTINGS";
    EXPECT_EQ(option_w.com_window[0], 0);
    for (int i = 0; i < 6; i++) EXPECT_EQ(option_w.button[0][i], i);
    EXPECT_EQ(option_w.button[1][1], 0) << "the other side keeps its own";

    // The pausing side's start does not resume while the configuration is up.
    press(0, START);
    EXPECT_EQ(pause_work.state, 1);
    // DEFAULT SETTINGS left the cursor on item 8, so one step down is EXIT.
    press(0, DOWN);
    press(0, DECIDE);
    EXPECT_EQ(pause_work.cfg_on, 0) << "EXIT";
    EXPECT_EQ(pause_work.win_x, 80.0f);
    EXPECT_EQ(pause_work.opened, 0) << "the pause window opens again";
    EXPECT_EQ(pause_work.state, 1) << "back to the pause menu";
}

// The dummy's action is turned into a pad word by pl_sw_copy: 1 holds down, 0x1000, and 2 holds
// up, 0x2000. Actions 0 and 3 hold nothing, since the super jump is raised by pl_sjump_ck and not
// by input.
TEST_F(Pause, TrainingDummyTakesItsActionAsInput)
{
    struct Case {
        u8 action;
        u16 held;
    } cases[] = {{0, 0}, {1, 0x1000}, {2, 0x2000}, {3, 0}};
    for (int human = 0; human < 2; human++)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "human " << human << " action " << int(c.action));
            memset(pl_work, 0, sizeof pl_work);
            Sys->training = 1;
            // Despite its name the byte carries the human's bit: 1 means side 0 is human and side
            // 1 is the dummy, 2 the reverse.
            training_work.dummy_side = (u8)(1 << human);
            training_work.action = c.action;
            const int dummy = human ^ 1;
            // A super jump command already half entered. Held up would finish it, so the copy has
            // to put the phase back to 0 for action 2 and leave it at 1 for the others.
            pl_work[dummy].eng_com[ENG_SJUMP].phase = 1;
            pl_work[dummy].eng_com[ENG_SJUMP].timer = 9;
            pads(human == 0 ? 0x0200 : 0, human == 1 ? 0x0200 : 0);
            pl_sw_copy();
            // Team members of one side sit at every second index, so this walks the dummy's whole
            // team and not just its point member.
            for (int i = dummy; i < PL_MAX; i += 2) {
                EXPECT_EQ(pl_work[i].sw_raw, c.held);
                EXPECT_EQ(pl_work[i].sw_trg, c.held);
            }
            EXPECT_EQ(pl_work[human].sw_raw, 0x0200) << "the human's pad";
            EXPECT_EQ(pl_work[dummy].eng_com[ENG_SJUMP].phase, c.action == 2 ? 0 : 1)
                << "a jump is never read as down-then-up";
            // Copied again with the pads unchanged: the edge is measured against the fighter's own
            // last word, so a held 0x1000 gives a trigger on the first copy and 0 on the second.
            pl_sw_copy();
            EXPECT_EQ(pl_work[dummy].sw_raw_old, c.held);
            EXPECT_EQ(pl_work[dummy].sw_trg, 0);
        }
    // The super jump is the command check's: it fires at once for the dummy alone.
    memset(pl_work, 0, sizeof pl_work);
    // The record was just cleared, so the side must be set again: the command check compares it
    // with the dummy side byte.
    pl_work[1].side = 1;
    training_work.dummy_side = 1;
    training_work.action = 3;
    EXPECT_EQ(pl_sjump_ck(&pl_work[1]), 1);
    EXPECT_EQ(pl_work[1].eng_com[ENG_SJUMP].result, 2);
    EXPECT_EQ(pl_sjump_ck(&pl_work[0]), 0) << "not the human";
    // The action and side byte still ask for a super jump; clearing the training flag alone has to
    // stop it.
    Sys->training = 0;
    EXPECT_EQ(pl_sjump_ck(&pl_work[1]), 0) << "only in training";
    Sys->training = 1;
    // A CPU opponent and two players take their pads.
    for (u8 side_byte : {u8(0xFF), u8(0)}) {
        training_work.dummy_side = side_byte;
        // Crouch is left selected on purpose. If it were still applied, fighter 1 would read
        // 0x1000 and not its pad's 0x0100.
        training_work.action = 1;
        pads(0, 0x0100);
        pl_sw_copy();
        EXPECT_EQ(pl_work[1].sw_raw, 0x0100);
    }
}

// Page 0 is the menu: close, dummy kind, options, restart and quit at items 0 to 4. Page 1 chooses
// the dummy kind, page 2 holds the options, page 3 is the quit question and page 4 the dummy's
// actions. Settings change training_work at once but reach the fight's rules when the menu is
// closed through item 0.
TEST_F(Pause, TrainingPagesSetTheRulesAppliedOnClose)
{
    Sys->game_mode = 2;
    Sys->players = 1;
    Sys->human_sides = 0;
    training_init();
    EXPECT_EQ(training_work.dummy_side, 0) << "nobody is human yet at the game's start";
    EXPECT_EQ(Sys->training, 1);
    Sys->human_sides = 1;
    // The side byte is a copy taken by training_init, so it has to run again once a side has
    // become human.
    training_init();
    EXPECT_EQ(training_work.dummy_side, 1) << "the dummy side is the human sides' byte";
    start_game(2, 1, 1);
    EXPECT_EQ(pause_work.sides, 1);
    press(0, START);
    open_window();
    EXPECT_EQ(pause_work.page, 2);
    // A value other than 0, so that both its clearing on opening and its return on closing can be
    // seen.
    vs_sys_work.freeze = 3;
    press(0, DOWN);
    press(0, DECIDE);
    ASSERT_EQ(training_work.menu, 1) << "TRAINING MENU";
    EXPECT_EQ(vs_sys_work.freeze, 0) << "kept aside while the menu is up";
    // Page 0 fades in before it takes input.
    frame(DOWN);
    EXPECT_EQ(training_work.cursor, 0) << "no input during the fade";
    settle();
    // Page 0 item 1: the dummy kind; the dummy again: its actions.
    press(0, DOWN);
    press(0, DECIDE);
    settle();
    EXPECT_EQ(training_work.page, 1);
    EXPECT_EQ(training_work.cursor, 0) << "on the current kind";
    // Choosing the kind already in force changes nothing and leads on to its actions, page 4.
    // Another kind would restart the fight.
    press(0, DECIDE);
    settle();
    ASSERT_EQ(training_work.page, 4);
    press(0, LEFT);
    // Four actions, 0 to 3, so left from 0 gives 3.
    EXPECT_EQ(training_work.action, 3) << "super jump, wrapping";
    press(0, DOWN);
    press(0, RIGHT);
    press(0, RIGHT);
    EXPECT_EQ(training_work.guard, 2) << "always";
    press(0, DOWN);
    // The third row is the dummy's recovery, read back below as Sys->trn_ukemi after the close.
    press(0, RIGHT);
    press(0, HK);
    settle();
    EXPECT_EQ(training_work.page, 1) << "backed out";
    press(0, HK);
    settle();
    EXPECT_EQ(training_work.page, 0);
    // Page 2: the options.
    press(0, DOWN);
    press(0, DECIDE);
    settle();
    ASSERT_EQ(training_work.page, 2);
    press(0, RIGHT); // auto gauge on
    // Rows 3, 4 and 5 are difficulty, damage and speed. They start at 1, so two lefts take the
    // difficulty through 0 to 7, and one right each takes damage and speed to 2.
    for (int i = 0; i < 3; i++) press(0, DOWN);
    press(0, LEFT);
    press(0, LEFT);
    EXPECT_EQ(training_work.cpu_diff, 7) << "difficulty wraps below 0";
    press(0, DOWN);
    press(0, RIGHT);
    press(0, DOWN);
    press(0, RIGHT);
    EXPECT_EQ(training_work.damage, 2);
    EXPECT_EQ(training_work.speed, 2);
    press(0, HK);
    settle();
    ASSERT_EQ(training_work.page, 0);
    // Page 0 item 0 closes the menu: the rules go to the fight, the freeze comes back.
    press(0, UP);
    press(0, UP);
    press(0, DECIDE);
    settle();
    EXPECT_EQ(training_work.menu, 0);
    EXPECT_EQ(vs_sys_work.freeze, 3);
    EXPECT_EQ(dm_training_guard, 2);
    EXPECT_EQ(Sys->trn_ukemi, 1);
    EXPECT_EQ(team_auto_gauge, 1);
    EXPECT_EQ(Sys->cpu_level, 7) << "the game's CPU difficulty";
    EXPECT_EQ(Sys->damage_level, 2);
    EXPECT_EQ(Sys->game_speed, 2);
    EXPECT_EQ(vs_sys_work.speed_step, 2) << "the game speed's step";
    EXPECT_EQ(pause_work.state, 1) << "back on the training pause menu";

    // Heavy kick on page 0 closes at once and leaves the freeze cleared.
    pause_work.cursor = 1;
    press(0, DECIDE);
    ASSERT_EQ(training_work.menu, 1);
    settle();
    press(0, HK);
    EXPECT_EQ(training_work.menu, 0);
    EXPECT_EQ(vs_sys_work.freeze, 0);
}

// Switching vibration on in the configuration shakes that pad at once (request 8).
TEST_F(Pause, SwitchingVibrationOnShakesThePad)
{
    start_game(1, 3, 3);
    press(1, START);
    open_window();
    press(1, DOWN);
    press(1, DECIDE);
    ASSERT_EQ(pause_work.cfg_on, 1);
    for (int i = 0; i < 11; i++) frame();
    for (int i = 0; i < 6; i++) press(1, DOWN);
    ASSERT_EQ(btn_cfg[1].cursor, 6);
    // Cleared just before the switch, so a running timer can come from this press alone.
    vib_w[0] = vib_w[1] = {};
    press(1, RIGHT);
    EXPECT_EQ(option_w.vibration, 2);
    EXPECT_EQ(vib_w[1].num, 8) << "the pad that switched it on";
    EXPECT_NE(vib_w[1].timer, 0);
    EXPECT_EQ(vib_w[0].timer, 0) << "not the other pad";
    // Cleared again: a timer left from the first shake would otherwise look like one started by
    // switching off.
    vib_w[1] = {};
    press(1, RIGHT);
    EXPECT_EQ(option_w.vibration, 0);
    EXPECT_EQ(vib_w[1].timer, 0) << "switching it off does not shake";
}

// While the configuration is up, either pad's input wakes the dimmed screen; during the
// pad-out message no input does, and the configuration's window comes back with the pad.
TEST_F(Pause, IdleInTheConfigurationAndThePadOutMessage)
{
    start_game(1, 3, 3);
    press(0, START);
    open_window();
    press(0, DOWN);
    press(0, DECIDE);
    ASSERT_EQ(pause_work.cfg_on, 1);
    // 18000 frames is five minutes at 60 a second, after which the dimming grows by one a frame.
    // The extra 100 frames cover its 96 steps.
    for (int i = 0; i < 18000 + 100; i++) frame();
    EXPECT_EQ(pause_work.dim, 96);
    frame(0, LK);
    EXPECT_EQ(pause_work.dim, 0) << "the other side's pad";
    // Input sets the count back to 18000 and the same frame already takes one off.
    EXPECT_EQ(pause_work.idle, 17999);

    plug(1, false);
    frame();
    ASSERT_EQ(pause_work.state, 1 | 4);
    EXPECT_EQ(pause_work.win_x, 192.0f);
    // Light kick goes down on every second frame, so these are fresh presses and not one long
    // hold. If one of them reset the count, the dimming could not reach 96.
    for (int i = 0; i < 18000 + 100; i++) frame(i & 1 ? LK : 0);
    EXPECT_EQ(pause_work.dim, 96) << "no input resets the message's idle";
    plug(1, true);
    frame();
    frame();
    EXPECT_EQ(pause_work.state, 1);
    EXPECT_EQ(pause_work.cfg_on, 1);
    EXPECT_EQ(pause_work.win_x, 200.0f) << "the configuration's window again";
    EXPECT_EQ(pause_work.win_y, 100.0f);
    EXPECT_EQ(pause_work.dim, 0);
}

// The DEFAULT rows of the options and dummy-action pages, and the quit pages of training.
TEST_F(Pause, TrainingDefaultsAndQuitPages)
{
    // Brings the game to page 0 of the training menu from wherever the last part ended.
    // training_init and start_game come first, because the earlier part may have left a pause and
    // a menu page open.
    auto to_menu = [] {
        Sys->game_mode = 2;
        Sys->human_sides = 1;
        training_init();
        start_game(2, 1, 1);
        press(0, START);
        open_window();
        press(0, DOWN);
        press(0, DECIDE);
        settle();
        ASSERT_EQ(training_work.menu, 1);
    };
    TrainingWork& tw = training_work;
    // Options: DEFAULT is difficulty, damage and speed 1 and the three switches off.
    to_menu();
    press(0, DOWN);
    press(0, DOWN);
    press(0, DECIDE);
    settle();
    ASSERT_EQ(tw.page, 2);
    tw.cpu_diff = 5;
    tw.damage = 3;
    tw.speed = 2;
    tw.auto_gauge = tw.option = tw.disp = 1;
    // DEFAULT is row 6, below the six settings.
    for (int i = 0; i < 6; i++) press(0, DOWN);
    press(0, DECIDE);
    // Read straight after the press, before settle: the defaults are written at once, without
    // waiting for a fade.
    const u8 opt[] = {tw.cpu_diff, tw.damage, tw.speed, tw.auto_gauge, tw.option, tw.disp};
    const u8 opt_want[] = {1, 1, 1, 0, 0, 0};
    for (int i = 0; i < 6; i++) EXPECT_EQ(opt[i], opt_want[i]) << "option " << i;
    settle();
    EXPECT_EQ(tw.page, 2) << "DEFAULT stays on its page";

    // Dummy actions: DEFAULT is all four 0.
    to_menu();
    press(0, DOWN);
    press(0, DECIDE);
    settle();
    press(0, DECIDE);
    settle();
    ASSERT_EQ(tw.page, 4);
    tw.action = 3;
    tw.guard = 2;
    tw.ukemi = tw.auto_tag = 1;
    // DEFAULT is row 4 here, below the four actions.
    for (int i = 0; i < 4; i++) press(0, DOWN);
    press(0, DECIDE);
    const u8 act[] = {tw.action, tw.guard, tw.ukemi, tw.auto_tag};
    for (int i = 0; i < 4; i++) EXPECT_EQ(act[i], 0) << "action " << i;
    settle();
    EXPECT_EQ(tw.page, 4);

    // The training pause menu's BUTTON CONFIG., then MODE MENU and NO: back on MODE MENU.
    to_menu();
    // Closes without passing item 0 and leaves the training pause menu on its row 1, TRAINING
    // MENU. The rows are CONTINUE, TRAINING MENU, BUTTON CONFIG. and MODE MENU, 0 to 3.
    press(0, HK);
    ASSERT_EQ(tw.menu, 0);
    press(0, DOWN);
    press(0, DECIDE);
    EXPECT_EQ(pause_work.cfg_on, 1) << "BUTTON CONFIG.";
    // Also long enough for the configuration's own window, which must be open before the next
    // press.
    open_window();
    // Up from item 0 wraps to item 9, EXIT.
    press(0, UP);
    press(0, DECIDE);
    ASSERT_EQ(pause_work.cfg_on, 0) << "EXIT, reached by wrapping up";
    // EXIT makes the pause window open anew, with the cursor still on row 2; the step down below
    // then gives row 3.
    open_window();
    press(0, DOWN);
    press(0, DECIDE);
    ASSERT_EQ(pause_work.page, 1);
    press(0, DECIDE);
    // The same quit page serves both menus, so NO has to return to the one it came from: page 2
    // here, page 0 in arcade.
    EXPECT_EQ(pause_work.page, 2);
    EXPECT_EQ(pause_work.cursor, 3) << "MODE MENU";
    EXPECT_EQ(pause_work.mes_no, 9);

    // Page 0's restart fades out first, then restarts the fight with the menu closed.
    to_menu();
    // Both sides are marked as playing so the restart has something to put right: it must bring
    // the byte back to the human side alone.
    Sys->players = 3;
    tw.cursor = 3;
    press(0, DECIDE);
    EXPECT_EQ(tw.menu, 1) << "the fade out first";
    EXPECT_EQ(pause_work.state, 1);
    settle();
    EXPECT_EQ(tw.menu, 0);
    EXPECT_EQ(pause_work.state, 0) << "the fight restarts";
    EXPECT_EQ(Sys->players, 1) << "the human side";

    // The training menu's quit page: NO back to page 0, YES to the training mode's menu.
    to_menu();
    // The quit is item 4, below the restart.
    for (int i = 0; i < 4; i++) press(0, DOWN);
    press(0, DECIDE);
    settle();
    ASSERT_EQ(tw.page, 3);
    EXPECT_EQ(tw.cursor, 1) << "on NO";
    press(0, DECIDE);
    settle();
    EXPECT_EQ(tw.page, 0);
    EXPECT_EQ(Sys->pause_quit_flag, 0);
    tw.cursor = 4; // the quit page again
    press(0, DECIDE);
    settle();
    ASSERT_EQ(tw.page, 3);
    press(0, UP);
    press(0, DECIDE);
    // The fade out has to run before the quit takes hold, unlike the plain pause menu's YES.
    settle();
    EXPECT_EQ(Sys->pause_quit_flag, 1);
    EXPECT_EQ(Sys->task, 1) << "the soft reset";
    EXPECT_EQ(Sys->last_menu, 2) << "the training mode's menu";
    EXPECT_EQ(tw.menu, 0);
    EXPECT_EQ(pause_work.state, 0);
}

// A new dummy kind on page 1: the dummy's actions back to 0, the human sides and the dummy
// side byte follow the kind, and the fight restarts with the menu closed.
TEST_F(Pause, ANewDummyKindResetsTheActionsAndSetsTheSides)
{
    // For each row the item chosen is the new kind, and it differs from the kind before. Kind 0
    // gives both bytes the human side's bit, so side 1 gives 2 and 2. Kind 1 gives 0xFF, and the
    // human's bit stays. Kind 2 gives 0, and both sides are human, 3.
    struct Case {
        const char* name;
        int human; // the human side, which pauses
        u8 from;   // the dummy kind before
        int item;
        u8 kind, dummy_side, human_sides;
    } cases[] = {
        {"CPU opponent", 0, 0, 1, 1, 0xFF, 1},
        {"second player", 0, 0, 2, 2, 0, 3},
        {"the dummy again, side 1 human", 1, 1, 0, 0, 2, 2},
        {"the dummy again, side 0 human", 0, 2, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u8 hbit = (u8)(1 << c.human);
        Sys->game_mode = 2;
        Sys->human_sides = hbit;
        training_init();
        training_work.dummy = c.from;
        // The human side alone may pause, so the same pad has to open the menu and make the
        // choice.
        start_game(2, hbit, hbit);
        press(c.human, START);
        open_window();
        press(c.human, DOWN);
        press(c.human, DECIDE);
        settle();
        press(c.human, DOWN);
        press(c.human, DECIDE);
        settle();
        TrainingWork& tw = training_work;
        ASSERT_EQ(tw.page, 1);
        EXPECT_EQ(tw.cursor, c.from) << "on the current kind";
        // All four actions are set to something other than 0, so the reset can be seen.
        tw.action = 2;
        tw.guard = 1;
        tw.ukemi = tw.auto_tag = 1;
        tw.cursor = (u8)c.item;
        press(c.human, DECIDE);
        // The kind's change ends in a fade and a restart, which is why the menu and the pause are
        // checked after it.
        settle();
        EXPECT_EQ(tw.dummy, c.kind);
        EXPECT_EQ(tw.dummy_side, c.dummy_side);
        EXPECT_EQ(Sys->human_sides, c.human_sides);
        const u8 act[] = {tw.action, tw.guard, tw.ukemi, tw.auto_tag};
        for (int i = 0; i < 4; i++) EXPECT_EQ(act[i], 0) << "action " << i;
        EXPECT_EQ(tw.menu, 0);
        EXPECT_EQ(pause_work.state, 0) << "the fight restarts";
    }
}

TEST_F(Pause, IdleDimsTheScreenUntilThePadIsTouched)
{
    start_game(0, 1, 1);
    press(0, START);
    // With the two frames of the press this makes at most 17992, still short of 18000.
    for (int i = 0; i < 17990; i++) frame();
    EXPECT_EQ(pause_work.dim, 0) << "five minutes first";
    // Nearly twice the 96 steps the dimming needs, so a count without an upper limit would show.
    for (int i = 0; i < 200; i++) frame();
    EXPECT_EQ(pause_work.dim, 96) << "then one step a frame, to 96";
    frame(LEFT);
    EXPECT_EQ(pause_work.dim, 0);
    EXPECT_EQ(pause_work.idle, 17999);
}

// The network pause is stepped by net_pause_move and not by pause_ck and pause_main, so this case
// does not use frame. No side bit is set: the state is 4, the message alone.
TEST_F(Pause, NetworkPauseHoldsItsMessageThenLetsGo)
{
    Sys->game_mode = 5;
    Sys->phase = 64;
    pause_init();
    net_pause_set(3);
    EXPECT_EQ(pause_work.state, 4);
    EXPECT_EQ(Sys->mes_no, 3);
    EXPECT_EQ(pause_work.win_x, 192.0f);
    int frames = 0;
    // The limit keeps a message that is not cleared from hanging the run.
    while (Sys->mes_no && frames < 1000) {
        net_pause_move();
        frames++;
        // The flag must drop on the very step that clears the message, not one frame later.
        EXPECT_EQ(Sys->pause_flag, Sys->mes_no ? 1 : 0);
    }
    EXPECT_EQ(frames, 9 + 240) << "the window opens, then the message stays 240 frames";
    EXPECT_EQ(pause_work.state, 0);
    EXPECT_EQ(Sys->adx_paused, 0);
}

// The pause picture through the software renderer: the dark screen, the white frame, the
// window shading from blue to light blue, the bar under the highlighted text.
TEST_F(Pause, PauseWindowIsDrawnOverTheDarkenedScreen)
{
    ASSERT_TRUE(fh_start());
    // The screen offset set in the options would shift the picture, and the pixel places below
    // assume none.
    option_w.scr_ofs_x = option_w.scr_ofs_y = 0;
    // An open value of 0 is the finished window; larger values are earlier in its opening. The
    // whole record is cleared first, so one picture takes nothing from the last.
    auto draw = [](s16 open, u8 dim) {
        pause_work = {};
        pause_work.win_x = pause_work.win_y = 80.0f;
        pause_work.open = open;
        pause_work.opened = 1;
        pause_work.mes_no = 1; // BUTTON CONFIG.
        pause_work.dim = dim;
        pause_disp();
        return fh_picture();
    };
    auto rgb = [](u32 c) { return c & 0xFFFFFF; };
    auto px = [](const std::vector<u32>& f, int x, int y) { return f[y * 640 + x]; };
    const std::vector<u32> f = draw(0, 0);
    const u32 bg = px(f, 10, 10);
    EXPECT_LT((bg >> 16) & 0xFF, 0x20u) << "the screen is darkened";
    EXPECT_GT((bg >> 16) & 0xFF, 0x08u) << "not blacked out";
    // The window is centred on 320, 240 with half sizes of 80 * 1.1 = 88, so it begins at 320 - 88
    // = 232. Column 230 is just outside it, in the frame, and column 240 is inside.
    EXPECT_EQ(rgb(px(f, 230, 240)), 0xFFFFFFu) << "the frame";
    EXPECT_NE(rgb(px(f, 240, 240)), 0xFFFFFFu) << "the window inside the frame";
    // Open, the window is 1.1 times its half sizes: 232-408 by 152-328.
    const u32 top = px(f, 250, 152), bottom = px(f, 250, 327);
    EXPECT_LT((top >> 8) & 0xFF, 8u);
    EXPECT_NEAR(int(top & 0xFF), 238, 3) << "blue along the top";
    EXPECT_NEAR(int((bottom >> 8) & 0xFF), 180, 3) << "light blue along the bottom";
    EXPECT_NEAR(int(bottom & 0xFF), 255, 3);
    EXPECT_EQ(rgb(px(f, 300, 247)), 0x00FF15u) << "the highlight bar under BUTTON CONFIG.";

    const std::vector<u32> dimmed = draw(0, 96);
    EXPECT_LT((px(dimmed, 10, 10) >> 16) & 0xFF, (bg >> 16) & 0xFF) << "idle dims further";
    EXPECT_LT(px(dimmed, 250, 152) & 0xFF, top & 0xFF) << "and over the window too";
    // At 5 the window does not yet reach column 240, so that pixel must equal the plain darkened
    // background.
    const std::vector<u32> opening = draw(5, 0);
    EXPECT_EQ(px(opening, 240, 240), bg) << "the window still small while it opens";
    EXPECT_NE(rgb(px(opening, 300, 247)), 0x00FF15u) << "no bar until it has opened";
}

// The configuration's bars, one per side, under each side's highlighted item: from
// 4 * (53 * side + x) - 4 to 4 * (53 * side + end) + 8 across and 16 * (cursor + 11) - 2 to
// 16 * (cursor + 11) + 17 down.
TEST_F(Pause, ConfigurationBarsFollowEachSidesCursor)
{
    ASSERT_TRUE(fh_start());
    option_w.scr_ofs_x = option_w.scr_ofs_y = 0;
    pause_work = {};
    pause_work.win_x = 200.0f;
    pause_work.win_y = 100.0f;
    pause_work.cfg_on = pause_work.cfg_opened = 1;
    btn_cfg[0] = {};
    btn_cfg[1] = {};
    btn_cfg[1].side = 1;
    btn_cfg[0].mes_no = 10; // X, item 0
    btn_cfg[1].cursor = 6;
    btn_cfg[1].mes_no = 14; // VIBRATE
    btn_config_disp();
    const std::vector<u32> f = fh_picture();
    struct Bar {
        int x0, y0, x1, y1;
    } bars[] = {
        {128, 174, 308, 193}, // side 0 on its first item
        {340, 270, 520, 289}, // side 1 on vibration
    };
    for (const Bar& b : bars) {
        SCOPED_TRACE(testing::Message() << "bar at " << b.x0 << "," << b.y0);
        auto is_bar = [&](int x, int y) { return (f[y * 640 + x] & 0xFFFFFF) == 0x00FF15u; };
        // Two points just inside opposite corners, then one just outside each of the four edges,
        // so a bar that is shifted or of the wrong size shows up.
        EXPECT_TRUE(is_bar(b.x0 + 1, b.y0 + 1));
        EXPECT_TRUE(is_bar(b.x1 - 2, b.y1 - 2));
        EXPECT_FALSE(is_bar(b.x0 - 2, b.y0 + 5));
        EXPECT_FALSE(is_bar(b.x1 + 1, b.y0 + 5));
        EXPECT_FALSE(is_bar(b.x0 + 5, b.y0 - 2));
        EXPECT_FALSE(is_bar(b.x0 + 5, b.y1 + 1));
    }
}

// Every training setting reaches its rule in the system record when the rules are applied.
TEST_F(Pause, TrainingRulesCarryEverySetting)
{
    TrainingWork tw{};
    tw.guard = 2;
    tw.ukemi = 1;
    tw.auto_tag = 1;
    tw.auto_gauge = 1;
    tw.cpu_diff = 6;
    tw.damage = 3;
    tw.speed = 2;
    tw.disp = 1;
    tw.option = 1;
    tw.menu = 1;
    training_rule_set(&tw);
    struct Row {
        const char* name;
        int got, want;
    } rows[] = {
        {"guard mode", dm_training_guard, 2},   {"auto recovery", Sys->trn_ukemi, 1},
        {"auto tag", Sys->trn_tag, 1},          {"auto gauge", team_auto_gauge, 1},
        {"CPU difficulty", Sys->cpu_level, 6},  {"damage", Sys->damage_level, 3},
        {"game speed", Sys->game_speed, 2},     {"training display", Sys->training_dm, 1},
        {"further option", Sys->trn_option, 1}, {"the menu closes", tw.menu, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
}

// The options page reaches the fight: the CPU difficulty is the one the CPU's mashing reads,
// and the further option keeps chained super moves from recording a higher level, so their
// damage is scaled as a first super move's.
TEST_F(Pause, TheTrainingDifficultyAndFurtherOptionReachTheFight)
{
    Sys->game_mode = 2;
    Sys->players = 1;
    training_init();
    Sys->human_sides = 1;
    start_game(2, 1, 1);
    vs_sys_work.state = 4;
    PlayerWork* o = &pl_work[0]; // the human side's point member
    PlayerWork* cpu = &pl_work[1];
    cpu->side = 1;
    // Presses per 32 frames of the CPU's mashing, over many frames.
    auto mash = [&] {
        cpu->cpu = 1;
        // The random state is set to the same start for both measurements, so the difference
        // between them comes from the difficulty.
        rnd_hi = 0x12;
        rnd_lo = 0x34;
        // 8192 calls: 3 presses per 32 is about 768 hits, 14 per 32 about 3584.
        const int n = 32 * 256;
        int hits = 0;
        for (int i = 0; i < n; i++) hits += cpu_renda_ck(cpu);
        cpu->cpu = 0;
        return hits * 32.0 / n;
    };
    // Three super moves in a chain (the first, then two chained), and the damage of a
    // super-move hit of 64 on the fourth hit taken: row 1 of the combo rates gives 31/32,
    // row 3 (the third level) 23/32, halved by the handicap table's first entry.
    auto chain = [&] {
        // The recorded level is cleared first, so a second measurement does not begin at the 3 the
        // first one left.
        vs_sys_work.chain_lv[0] = 0;
        o->team_move = 0;
        act_st_set(o, ACT_HYPER);
        for (int k = 0; k < 2; k++) {
            o->team_move = 6;
            act_st_set(o, ACT_HYPER);
        }
        AttackRecord r{};
        r.guard = 0x20; // the super-move class
        cpu->vital = VITAL_MAX;
        // On the fourth hit with the level at 3, 64 * 23 / 32 = 46, halved to 23. With no level
        // recorded it is 64 * 31 / 32 = 62, halved to 31.
        return dm_calc_hits(cpu, o, &r, 64, 4);
    };
    EXPECT_NEAR(mash(), 3, 1.0) << "training starts at difficulty 1";
    EXPECT_EQ(chain(), 23);
    EXPECT_EQ(vs_sys_work.chain_lv[0], 3);

    // Page 2: the further option on, the difficulty from 1 down past 0 to 7.
    press(0, START);
    open_window();
    press(0, DOWN);
    press(0, DECIDE);
    ASSERT_EQ(training_work.menu, 1);
    settle();
    press(0, DOWN);
    press(0, DOWN);
    press(0, DECIDE);
    settle();
    ASSERT_EQ(training_work.page, 2);
    // Row 1 is the further option; two more steps down reach the difficulty on row 3.
    press(0, DOWN);
    press(0, RIGHT);
    press(0, DOWN);
    press(0, DOWN);
    press(0, LEFT);
    press(0, LEFT);
    ASSERT_EQ(training_work.option, 1);
    ASSERT_EQ(training_work.cpu_diff, 7);
    press(0, HK);
    settle();
    press(0, UP);
    press(0, UP);
    press(0, DECIDE);
    settle();
    // The rules are copied when the menu closes, so measuring any earlier would still show the old
    // difficulty and scaling.
    ASSERT_EQ(training_work.menu, 0) << "closed: the rules applied";
    EXPECT_NEAR(mash(), 14, 1.0) << "the CPU mashes at difficulty 7";
    EXPECT_EQ(chain(), 31) << "no level recorded: a first super move's scaling";
    EXPECT_EQ(vs_sys_work.chain_lv[0], 0);
}

// net_rule_set turns the rule bytes into system rules and works out the available characters as
// the unlock words under the mask. It has to bear any byte, since the rules can come from the
// other console.
TEST_F(Pause, NetworkRulesAreHeldToTheirRanges)
{
    vms_work = {};
    Sys->unlock[2] = 0x10;
    vms_work.unlock[3] = 0x20;
    net_rule_init();
    net_rule_set();
    EXPECT_EQ(Sys->damage_level, 1);
    EXPECT_EQ(Sys->rule_c, 1);
    EXPECT_EQ(Sys->round_time, 2);
    EXPECT_EQ(Sys->speed_rule, 1);
    EXPECT_EQ(net_rule_work.avail[0], 0x00FFFF77u);
    EXPECT_EQ(net_rule_work.avail[1], 0x02000004u);
    EXPECT_EQ(net_rule_work.avail[2], 0x10u);
    EXPECT_EQ(net_rule_work.avail[3], 0x20u);
    EXPECT_EQ(net_rule_work.sp_chr[5], 6);

    // Bytes of 255 from the other console.
    memset(net_rule_work.rule, 0xFF, sizeof net_rule_work.rule);
    net_rule_work.unlock[0] = net_rule_work.unlock[1] = 0;
    // The defaults are put in before the mask is applied: 0x00FFFF77 under 0xF leaves 0x7.
    net_rule_work.mask[0] = 0xF;
    net_rule_set();
    const u8 got[] = {Sys->damage_level, Sys->rule_c,     Sys->round_time, Sys->speed_rule,
                      team_auto_gauge,   Sys->rule_g,     Sys->rule_h,     Sys->rule_i,
                      Sys->rule_j,       Sys->rule_k,     Sys->rule_l,     Sys->rule_m,
                      Sys->net_flag2,    Sys->trn_option, Sys->armor_rule, Sys->net_rule_o};
    // The limits in the order of got: 3 for damage, rule_c and round time, 2 for speed, rule_j and
    // rule_k, and 1 for the rest. rule_m and net_flag2 share byte 11, where 255 raises both.
    const u8 want[] = {3, 3, 3, 2, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1};
    for (size_t i = 0; i < sizeof want; i++) EXPECT_EQ(got[i], want[i]) << "rule " << i;
    EXPECT_EQ(Sys->no_assist, 0) << "255 is neither assist rule";
    EXPECT_EQ(Sys->free_assist, 0);
    EXPECT_EQ(net_rule_work.unlock[0], 0x00FFFF77u) << "both zero: the defaults";
    EXPECT_EQ(net_rule_work.avail[0], 0x7u) << "masked";
    for (u8 v : {u8(1), u8(2)}) {
        // Byte 15 is compared with exact values and not held to a range: 1 is no assist, 2 is free
        // assist, and anything else sets neither.
        net_rule_work.rule[15] = v;
        net_rule_set();
        EXPECT_EQ(Sys->no_assist, v == 1);
        EXPECT_EQ(Sys->free_assist, v == 2);
    }
}

TEST_F(Pause, EachNetworkRuleByteLandsInItsRule)
{
    // One byte set at a time: it reaches its own rule and no other.
    u8* const field[] = {
        &Sys->damage_level, &Sys->rule_c,      &Sys->round_time,      &Sys->speed_rule,
        &team_auto_gauge,   &Sys->rule_g,      &Sys->rule_h,          &Sys->rule_i,
        &Sys->rule_j,       &Sys->rule_k,      &Sys->rule_l,          &Sys->rule_m,
        &Sys->net_flag2,    &Sys->trn_option,  &Sys->armor_rule,      &Sys->net_rule_o,
        &Sys->no_assist,    &Sys->free_assist, &training_work.option,
    };
    // Indexes into field, so the two lists must stay in the same order. NONE is -1 so that it
    // matches no index.
    enum {
        DAMAGE,
        TIMER,
        ROUND,
        SPEED,
        GAUGE,
        G,
        H,
        I,
        J,
        K,
        L,
        ONE_ON_ONE,
        FLAG2,
        SYS_OPTION,
        ARMOR,
        O,
        NO_ASSIST,
        FREE_ASSIST,
        TRN_OPTION,
        NONE = -1
    };
    struct Case {
        int byte;
        u8 value;
        // A second field is named for byte 12 alone, which sets both the system's further option
        // and the training record's copy of it.
        int field, want, field2;
    } cases[] = {
        {0, 2, DAMAGE, 2, NONE},     {1, 2, TIMER, 2, NONE},
        {2, 3, ROUND, 3, NONE},      {3, 2, SPEED, 2, NONE},
        {4, 1, GAUGE, 1, NONE},      {5, 1, G, 1, NONE},
        {6, 1, H, 1, NONE},          {7, 1, I, 1, NONE},
        {8, 1, J, 1, NONE},          {9, 1, K, 1, NONE},
        {10, 1, L, 1, NONE},         {11, 1, ONE_ON_ONE, 1, NONE},
        {11, 2, FLAG2, 1, NONE},     {12, 1, SYS_OPTION, 1, TRN_OPTION},
        {13, 1, ARMOR, 1, NONE},     {14, 1, O, 1, NONE},
        {15, 1, NO_ASSIST, 1, NONE}, {15, 2, FREE_ASSIST, 1, NONE},
    };
    net_rule_init();
    for (const Case& c : cases) {
        memset(net_rule_work.rule, 0, sizeof net_rule_work.rule);
        net_rule_work.rule[c.byte] = c.value;
        // A marker no rule can hold. A field that net_rule_set skips would keep 0x5A, so this also
        // checks that unset rules are written as 0 and not left from the last game.
        for (u8* f : field) *f = 0x5A;
        net_rule_set();
        for (int i = 0; i < static_cast<int>(std::size(field)); i++) {
            const int want = i == c.field ? c.want : i == c.field2 ? c.want : 0;
            EXPECT_EQ(*field[i], want)
                << "byte " << c.byte << " = " << int{c.value} << ", rule " << i;
        }
    }
}

// net_rule_init joins the fixed defaults, the card's unlocks and the system's into four words.
// Each source sets different words here, so a missing one leaves its word short.
TEST_F(Pause, NetworkUnlocksJoinTheCardAndTheSystem)
{
    vms_work = {};
    vms_work.unlock[0] = 0x100;
    vms_work.unlock[2] = 0x1;
    Sys->unlock[1] = 0x10;
    Sys->unlock[3] = 0x2;
    net_rule_init();
    // Word 1 comes to 0x02000014, the default with the system's 0x10 added. Words 2 and 3 have no
    // defaults, so they show the card's and the system's bits as they are.
    const u32 init[4] = {0x00FFFF77u | 0x100, 0x02000004u | 0x10, 0x1, 0x2};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(net_rule_work.unlock[i], init[i]) << "word " << i;
        EXPECT_EQ(net_rule_work.mask[i], 0xFFFFFFFFu) << "word " << i;
    }
    // Each bit is 1 shifted by the character's number, 1 << 19 = 0x80000 for the first. The order
    // is the table's own, with 23 before 22.
    const struct {
        u32 bit;
        u8 chr;
    } specials[] = {{0x80000, 19},  {0x100000, 20}, {0x200000, 21},
                    {0x800000, 23}, {0x400000, 22}, {0x40, 6}};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(net_rule_work.sp_bit[i], specials[i].bit) << "special " << i;
        EXPECT_EQ(net_rule_work.sp_chr[i], specials[i].chr) << "special " << i;
    }
    // The defaults replace the network words only when both are 0.
    struct Case {
        u32 w0, w1, want0, want1;
    } cases[] = {
        {0, 0, 0x00FFFF77u, 0x02000004u},
        {0, 0x8, 0, 0x8},
        {0x8, 0, 0x8, 0},
    };
    // The card and system words are emptied but net_rule_init is not run again, so the masks are
    // still full and the available words equal the network's.
    vms_work = {};
    memset(Sys->unlock, 0, sizeof Sys->unlock);
    for (const Case& c : cases) {
        net_rule_work.unlock[0] = c.w0;
        net_rule_work.unlock[1] = c.w1;
        net_rule_set();
        EXPECT_EQ(net_rule_work.avail[0], c.want0) << std::hex << c.w0 << " " << c.w1;
        EXPECT_EQ(net_rule_work.avail[1], c.want1) << std::hex << c.w0 << " " << c.w1;
    }
}

// net_pause_move needs both conditions. The opening counter tells whether it ran: 10 untouched, 9
// after one step.
TEST_F(Pause, TheNetworkPauseRunsOnlyInANetworkGameWithAMessage)
{
    struct Case {
        u8 mode, mes;
        u8 paused;
    } cases[] = {
        {5, 3, 1},
        {5, 0, 0},
        {1, 3, 0},
    };
    for (const Case& c : cases) {
        // Each row is set up as a network game and given its own mode just before the step, so the
        // mode is tested by net_pause_move and not by the calls before it.
        Sys->game_mode = 5;
        Sys->phase = 64;
        pause_init();
        net_pause_set(c.mes);
        Sys->game_mode = c.mode;
        // Cleared so that a 1 afterwards can come from net_pause_move alone.
        Sys->pause_flag = 0;
        net_pause_move();
        EXPECT_EQ(Sys->pause_flag, c.paused) << "mode " << int{c.mode} << " message " << int{c.mes};
        EXPECT_EQ(pause_work.open, c.paused ? 9 : 10) << "mode " << int{c.mode};
    }
}

// Whole games on the synthetic disc through the pads.
struct PauseRun : DiscSuite<> {
    void SetUp() override
    {
        // Googletest allows one capture of stderr at a time, so the one started here has to be
        // ended in TearDown, which runs even when an assertion below fails.
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        fd_frame();
        for (int i = 0; i < 20 && Sys->task != 1; i++) fd_frame();
        ASSERT_EQ(Sys->task, 1) << "the attract";
    }
    void TearDown() override
    {
        // The restart comes before the capture ends, so what it prints is swallowed too.
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
    // Player 1 from the attract into a fight of the game mode, chosen on the home menu.
    static void to_fight(u8 mode)
    {
        // An assertion that fails here leaves just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the case as well.
        ASSERT_GT(fd_press_to_menu(1), 0);
        ASSERT_GT(fd_menu_decide(1, mode), 0);
        ASSERT_EQ(Sys->task, 2);
        ASSERT_EQ(Sys->game_mode, mode);
        for (int i = 0; i < 10 && Sys->step != 1; i++) fd_frame();
        ASSERT_EQ(Sys->step, 1) << "the select";
        // The button is down on every second frame, which makes a stream of new presses; held down
        // it would count once and the select would wait.
        for (int i = 0; i < 6000 && Sys->step == 1; i++) fd_frame(i & 1 ? 0x0200 : 0);
        ASSERT_EQ(Sys->step, 2) << "the select ended";
        // The fight is reached when play is running and the state is 4; the limits on these loops
        // turn a game that gets stuck into a failed assertion.
        for (int i = 0; i < 2000 && !(game_play_ck() && vs_sys_work.state == 4); i++) fd_frame();
        ASSERT_EQ(vs_sys_work.state, 4) << "the fight";
    }
    // Rest is the number of frames with the pad up: one is enough for a new edge, 12 let a pause
    // window open and 24 let a page fade out and in.
    static void press(u32 pad1, int rest = 1)
    {
        fd_frame(pad1);
        fd_frames(rest);
    }
};

TEST_F(PauseRun, StartHoldsTheFightUntilTheSameStartResumesIt)
{
    ASSERT_NO_FATAL_FAILURE(to_fight(0));
    press(START);
    ASSERT_EQ(pause_work.state, 1);
    const u32 frames = Sys->play_frames;
    const s32 time = vs_sys_work.fight_time;
    // A direction is held for the whole wait, so input during the pause must not make the fight
    // run a frame either.
    fd_frames(60, 0x0400);
    EXPECT_EQ(Sys->play_frames, frames) << "no logic frame while paused";
    EXPECT_EQ(vs_sys_work.fight_time, time);
    EXPECT_EQ(pause_work.opened, 1);
    press(START);
    EXPECT_EQ(pause_work.state, 0);
    fd_frames(10);
    EXPECT_GT(Sys->play_frames, frames);
}

TEST_F(PauseRun, TrainingMenuSetsTheDummyToCrouch)
{
    ASSERT_NO_FATAL_FAILURE(to_fight(2));
    EXPECT_EQ(Sys->training, 1);
    EXPECT_EQ(training_work.dummy_side, 1);
    // The dummy is moved by the pad word given to it, so its CPU flag has to stay off or the CPU
    // would be deciding its moves.
    EXPECT_EQ(pl_work[1].cpu, 0) << "the dummy is no CPU";
    press(START);
    ASSERT_EQ(pause_work.state, 1);
    fd_frames(12);
    EXPECT_EQ(pause_work.page, 2) << "the training pause menu";
    press(DOWN);
    press(DECIDE);
    ASSERT_EQ(training_work.menu, 1);
    fd_frames(24);
    press(DOWN);
    press(DECIDE, 24); // the dummy kind
    ASSERT_EQ(training_work.page, 1);
    press(DECIDE, 24); // the dummy once more: its actions
    ASSERT_EQ(training_work.page, 4);
    press(RIGHT);
    EXPECT_EQ(training_work.action, 1);
    // Two heavy kicks go back from page 4 to page 1 and then to page 0; the third one, below,
    // closes the menu.
    press(HK, 24);
    press(HK, 24);
    EXPECT_EQ(training_work.page, 0);
    press(HK);
    EXPECT_EQ(training_work.menu, 0) << "closed at once";
    // The pause menu is still on TRAINING MENU, row 1, so one step up is CONTINUE.
    press(UP);
    press(DECIDE);
    EXPECT_EQ(pause_work.state, 0) << "CONTINUE";
    // Time for the resumed fight to read the dummy's input and bring it into the crouch.
    fd_frames(30);
    EXPECT_EQ(pl_work[1].sw_now & 0x1000, 0x1000) << "the dummy holds down";
    EXPECT_EQ(pl_work[1].posture, 1) << "and crouches";
    EXPECT_EQ(pl_work[0].sw_now & 0x1000, 0) << "the player's pad is its own";
}
TEST_F(PauseRun, ChoosingACpuOpponentRestartsTheFightAgainstIt)
{
    ASSERT_NO_FATAL_FAILURE(to_fight(2));
    // Lets the frame count grow first, so the count after the restart can be seen to be smaller.
    fd_frames(100);
    const u32 before = Sys->play_frames;
    press(START, 12);
    press(DOWN);
    press(DECIDE, 24); // TRAINING MENU
    press(DOWN);
    press(DECIDE, 24); // the dummy kind
    ASSERT_EQ(training_work.page, 1);
    press(DOWN);
    press(DECIDE, 12); // CPU opponent
    EXPECT_EQ(training_work.dummy, 1);
    EXPECT_EQ(training_work.dummy_side, 0xFF);
    EXPECT_EQ(training_work.menu, 0);
    EXPECT_EQ(pause_work.state, 0);
    EXPECT_EQ(pl_work[1].cpu, 1);
    EXPECT_EQ(pl_work[0].cpu, 0);
    // Waits for the restarted fight to come back to its running state, through whatever rounds of
    // preparation it goes through first.
    for (int i = 0; i < 2000 && !(Sys->sub_step2 == 2 && vs_sys_work.state == 4); i++) fd_frame();
    EXPECT_EQ(vs_sys_work.state, 4) << "the fight again";
    // The count goes up while a fight runs, so a smaller value means it began again and was not
    // merely resumed.
    EXPECT_LT(Sys->play_frames, before) << "from its start";
    EXPECT_EQ(Sys->step, 2);
    EXPECT_EQ(Sys->human_sides, 1);
}

} // namespace
} // namespace home
