// The home menu's selection: the cursor on the two arcs with the versus line skipped for a
// lone pad, the decision that writes each mode's rules and seats the sides, the way back to
// the press-start title, the value steppers every home screen uses, and the menu's objects
// with a pool that runs out.
#include "game/am_load.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/home_menu.h"
#include "game/pad.h"
#include "game/pause.h"
#include "game/pl_main.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vms.h"
#include "sound/aica.h"
#include "tests/game/sound_requests.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
constexpr u16 START = 0x8000, UP = 0x2000, DOWN = 0x1000, LEFT = 0x0800, RIGHT = 0x0400,
              DECIDE = 0x0040, CANCEL = 0x0020, C_BUTTON = 0x0010;

using MenuSounds = MenuBankCalls;

using Sounds = std::vector<u32>;

struct HomeMenu : ::testing::Test {
    void SetUp() override
    {
        test_map_ram();
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(sw_work, 0, sizeof sw_work);
        memset(pl_work, 0, sizeof pl_work);
        memset(&play_cnt, 0, sizeof play_cnt);
        memset(&vms_work, 0, sizeof vms_work);
        training_work = {};
        fade_work = {};
        reset_lock = 0;
        adxt = -1;
        work_buff_init();
        plug(0, true);
        plug(1, true);
        sounds.start();
        conf_difficulty = 5;
        conf_round_time = 0;
        conf_damage_level = 3;
        conf_speed_fix = 2;
        conf_stereo = 1;
        Sys->task = 3;
        Sys->mode = 1;
        Sys->step = 1;
        Sys->phase = 64;
        Sys->demo_sound = 1; /* sound in the menus, as the settings give it */
    }
    void TearDown() override { sounds.stop(); }
    static void plug(int port, bool in) { port_peri[port] = pdGetPeripheral(in ? port * 6 : 12); }
    // The cursor on a line, the selection ready for input.
    static void at(s32 line)
    {
        Sys->wait_cnt = (s16)line;
        Sys->game_mode = (u8)line;
        Sys->wait_cnt2 = 0;
    }
    static s32 cursor() { return Sys->wait_cnt; }
    // One frame of the menu task with the pads' held words.
    static void frame(u16 a = 0, u16 b = 0)
    {
        const u16 w[2] = {a, b};
        for (int i = 0; i < 2; i++) {
            SwWork& s = sw_work[i];
            s.old = s.now;
            s.now = w[i];
            s.trigger = s.now & ~s.old;
        }
        SysTransReset();
        home_menu();
        fade_move();
    }
    MenuSounds sounds;
};

TEST_F(HomeMenu, TheCursorMovesAlongTheTwoArcs)
{
    const struct Case {
        s32 from;
        u16 press;
        bool one_pad; // port B holds no pad: the versus line is skipped
        s32 to;
    } cases[] = {
        {0, LEFT, false, 4},         {0, RIGHT, false, 1}, {1, RIGHT, false, 2},
        {4, RIGHT, false, 0},        {2, LEFT, false, 1},  {8, LEFT, false, 6},
        {6, LEFT, false, 7},         {6, RIGHT, false, 8}, {8, RIGHT, false, 7},
        {0, UP, false, 8},           {1, DOWN, false, 7},  {2, UP, false, 6},
        {3, DOWN, false, 6},         {4, UP, false, 6},    {6, UP, false, 2},
        {7, DOWN, false, 1},         {8, UP, false, 0},    {0, RIGHT, true, 2},
        {2, LEFT, true, 0},          {7, UP, true, 0},     {0, LEFT | UP, false, 6},
        {4, RIGHT | DOWN, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " press " << std::hex << c.press);
        plug(1, !c.one_pad);
        at(c.from);
        frame();
        sounds.take();
        frame(c.press);
        EXPECT_EQ(cursor(), c.to);
        EXPECT_EQ(Sys->game_mode, c.to);
        EXPECT_EQ(Sys->wait_cnt2, 4) << "four frames before the next move";
        const size_t moves =
            __builtin_popcount(c.press & (LEFT | RIGHT)) + (c.press & 0x3000 ? 1 : 0);
        EXPECT_EQ(sounds.take(), Sounds(moves, 1));
    }
    // The network line is never entered, whatever the pads.
    for (bool one : {false, true})
        for (s32 from : {0, 1, 2, 3, 4, 6, 7, 8})
            for (u16 press : {LEFT, RIGHT, UP, DOWN}) {
                plug(1, !one);
                at(from);
                frame();
                frame(press);
                EXPECT_NE(cursor(), HM_NETWORK) << from << " " << press;
                EXPECT_FALSE(one && cursor() == HM_VERSUS) << from << " " << press;
            }
}

TEST_F(HomeMenu, AHeldDirectionMovesOnceAndTheWaitTakesNoPress)
{
    at(0);
    for (int i = 0; i < 12; i++) frame(RIGHT);
    EXPECT_EQ(cursor(), 1) << "new presses only";
    frame();
    frame(RIGHT); // the press after 4 frames of wait (12 frames have passed)
    EXPECT_EQ(cursor(), 2);
    frame();
    frame(RIGHT); // within the wait
    EXPECT_EQ(cursor(), 2);
    frame(0, START); // and a decide then is not taken either
    EXPECT_EQ(Sys->mode, 1);
}

// Once the menu's fade has ended the selection opens on the last mode chosen and takes no
// input for its first 8 frames.
TEST_F(HomeMenu, TheSelectionOpensOnTheLastModeAndWaitsEightFrames)
{
    Sys->step = 0;
    Sys->game_mode = HM_SCORE;
    frame();
    EXPECT_EQ(Sys->step, 1);
    EXPECT_EQ(cursor(), HM_SCORE);
    for (int i = 0; i < 8; i++) {
        frame(i & 1 ? RIGHT : 0);
        EXPECT_EQ(cursor(), HM_SCORE) << "frame " << i + 1 << " of the wait";
    }
    frame();
    frame(RIGHT);
    EXPECT_EQ(cursor(), HM_SHOP) << "the first press after the wait";
}

TEST_F(HomeMenu, DecidingWritesTheModesRulesAndSeatsTheSides)
{
    const struct Case {
        const char* what;
        s32 line;
        u16 pad1, pad2;
        u8 mode;    // the game-mode byte after it
        u8 players; // the joined sides
        u8 versus, no_challenger, can_continue;
        u8 difficulty, round_time, damage, speed; // the rule bytes
        u16 play_cnt[5];                          // arcade, versus, score attack, training, network
    } cases[] = {
        {"arcade, start on pad 1", 0, START, 0, 0, 1, 0, 0, 1, 5, 0, 3, 2, {}},
        {"arcade, decide on both pads", 0, DECIDE, DECIDE, 0, 3, 0, 0, 1, 5, 0, 3, 2, {}},
        {"versus, pad 1 alone: both sides", 1, START, 0, 1, 3, 1, 0, 1, 5, 0, 1, 2, {}},
        {"training, both pads: side 2 only",
         2,
         START,
         DECIDE,
         2,
         2,
         0,
         0xFF,
         1,
         5,
         3,
         1,
         1,
         {0, 0, 0, 1}},
        {"training, pad 1", 2, DECIDE, 0, 2, 1, 0, 0xFF, 1, 5, 3, 1, 1, {0, 0, 0, 1}},
        {"score attack, pad 2", 7, 0, START, 7, 2, 0, 0xFF, 0, 1, 2, 1, 1, {0, 0, 1}},
        {"options: the training rules' damage", 3, START, 0, 3, 1, 0, 0, 1, 5, 0, 1, 2, {}},
        {"a cursor word on the network line plays arcade",
         5,
         START,
         0,
         0,
         1,
         0,
         0,
         1,
         5,
         0,
         3,
         2,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int i = 0; i < PL_MAX; i++) {
            pl_work[i].vital = 77;
            pl_work[i].level_pt = 700;  // the CPU level points of a past game
            pl_work[i].data_no = (u8)i; // as the start-up gives them
            pl_work[i].pic_set = CADDR(u8, pic_adrs_tbl[i]);
        }
        at(c.line);
        frame();
        sounds.take();
        frame(c.pad1, c.pad2);
        EXPECT_EQ(Sys->mode, 2) << "the mode step";
        EXPECT_EQ(Sys->game_mode, c.mode);
        EXPECT_EQ(Sys->last_menu, c.mode);
        EXPECT_EQ(Sys->players, c.players);
        EXPECT_EQ(Sys->sel_sides, c.players);
        EXPECT_EQ(Sys->entry_flag, c.versus);
        EXPECT_EQ(Sys->play_flag, c.no_challenger);
        EXPECT_EQ(Sys->rule_a, c.can_continue);
        EXPECT_EQ(Sys->difficulty, c.difficulty);
        EXPECT_EQ(Sys->round_time, c.round_time);
        EXPECT_EQ(Sys->damage_level, c.damage);
        EXPECT_EQ(Sys->speed_rule, c.speed);
        EXPECT_EQ(Sys->phase, 96u);
        EXPECT_EQ(memcmp(play_cnt.mode, c.play_cnt, sizeof c.play_cnt), 0);
        for (int i = 0; i < PL_MAX; i++) {
            const PlayerWork& p = pl_work[i];
            EXPECT_EQ(p.vital, 0) << "record " << i << " cleared";
            EXPECT_EQ(p.level_pt, 0) << "record " << i << ": the new game's CPU level points";
            EXPECT_EQ(p.slot, i);
            EXPECT_EQ(p.entry.flag, 1) << "entry_init ran";
            // The select gives only the computer's side its character-data slots again: a
            // human side whose slots were cleared would read all three of its characters'
            // files into slot 0.
            EXPECT_EQ(p.data_no, i) << "the tail keeps the character-data slot";
            EXPECT_EQ(p.pic_set.get(), CADDR(u8, pic_adrs_tbl[i])) << "and the load pointers";
            const bool seated = i < 2 && (c.players >> i) & 1;
            EXPECT_EQ(p.entry.step, seated ? ENTRY_PLAY : ENTRY_WAIT) << "record " << i;
        }
        EXPECT_EQ(pl_work[1].entry.side_bit, 2);
        EXPECT_EQ(sounds.take(), Sounds{2});
        EXPECT_EQ(fade_work.dir, 1) << "fading out";
    }
}

TEST_F(HomeMenu, AFightModeStartsTheGameTaskOnceTheScreenIsBlack)
{
    at(HM_TRAINING);
    frame();
    frame(START);
    int frames = 0;
    for (; frames < 20 && Sys->task == 3; frames++) frame();
    EXPECT_EQ(frames, 10) << "the ten frames of the fade";
    EXPECT_EQ(Sys->task, 2);
    EXPECT_EQ(Sys->mode, 0);
    EXPECT_EQ(Sys->step, 0);
    EXPECT_EQ(Sys->phase, 96u);
    EXPECT_EQ(Sys->game_mode, HM_TRAINING);
    EXPECT_EQ(pl_work[0].entry.step, ENTRY_PLAY);
    EXPECT_EQ(pl_work[1].entry.step, ENTRY_WAIT);
}

TEST_F(HomeMenu, CancelFadesOutToThePressStartTitle)
{
    at(HM_SHOP);
    frame();
    sounds.take();
    frame(0, CANCEL);
    EXPECT_EQ(Sys->step, 2);
    EXPECT_EQ(sounds.take(), Sounds{3});
    int frames = 0;
    for (; frames < 20 && Sys->task == 3; frames++) frame();
    EXPECT_EQ(frames, 10) << "the ten frames of the fade";
    EXPECT_EQ(Sys->task, 1);
    EXPECT_EQ(Sys->mode, 7) << "the press-start title";
    EXPECT_EQ(Sys->step, 0);
    EXPECT_EQ(Sys->phase, 64u);
    EXPECT_EQ(Sys->game_mode, 0) << "the next menu opens on arcade";
    EXPECT_EQ(Sys->last_menu, 0);
}

TEST_F(HomeMenu, TheCButtonOfASixButtonPadDecidesToo)
{
    static PdPeripheral six;
    six = *pdGetPeripheral(0);
    six.support = 0x101;
    for (bool has_c : {false, true}) {
        SetUp();
        port_peri[0] = has_c ? &six : pdGetPeripheral(0);
        at(0);
        frame();
        frame(C_BUTTON);
        EXPECT_EQ(Sys->mode, has_c ? 2 : 1) << has_c;
    }
}

TEST_F(HomeMenu, SteppersWrapOrStopWithTheirSounds)
{
    const struct Case {
        bool ud;
        u16 sw;
        s32 value, max, flags;
        s32 want;
        Sounds se;
    } cases[] = {
        {false, LEFT, 3, 7, 0, 2, {1}},
        {false, RIGHT, 7, 7, 0, 0, {1}},
        {false, LEFT, 0, 7, 0, 7, {1}},
        {false, LEFT, 0, 7, SEL_STOP, 0, {}},
        {false, RIGHT, 7, 7, SEL_STOP, 7, {}},
        {false, RIGHT, 2, 7, SEL_VALUE_SE, 3, {4}},
        {false, RIGHT, 7, 7, SEL_VALUE_SE, 0, {4}},
        {false, LEFT | UP, 3, 7, 0, 3, {}},
        {false, LEFT | RIGHT, 3, 7, 0, 3, {}},
        {false, UP, 3, 7, 0, 3, {}},
        {false, LEFT | DECIDE, 3, 7, 0, 2, {1}},
        {false, RIGHT, 255, 7, SEL_VALUE_SE, 0, {4}},
        {true, UP, 0, 9, 0, 9, {1}},
        {true, DOWN, 9, 9, 0, 0, {1}},
        {true, DOWN, 9, 9, SEL_STOP, 9, {}},
        {true, UP, 4, 9, SEL_VALUE_SE, 3, {4}},
        {true, LEFT, 4, 9, 0, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.ud ? "ud " : "lr ") << std::hex << c.sw << std::dec
                                        << " " << c.value << " flags " << c.flags);
        sounds.take();
        const s32 got = c.ud ? ud_select(c.sw, c.value, c.max, c.flags)
                             : lr_select(c.sw, c.value, c.max, c.flags);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(sounds.take(), c.se);
    }
    EXPECT_EQ(lr_select_loop(LEFT, 0, 3), 3);
    EXPECT_EQ(lr_select_stop(LEFT, 0, 3), 0);
    EXPECT_EQ(ud_select_loop(DOWN, 3, 3), 0);
    EXPECT_EQ(ud_select_stop(DOWN, 3, 3), 3);
}

// The picture moves a pixel a step with the value sound, and stops at ten pixels silently.
TEST_F(HomeMenu, TheAdjustmentStopsSilentlyAtTenPixels)
{
    const struct {
        f32 x, y;
        u16 sw;
        f32 want_x, want_y;
        Sounds se;
    } cases[] = {
        {0, 0, LEFT, -1, 0, {4}},     {-9, 0, LEFT, -10, 0, {4}},
        {-10, 0, LEFT, -10, 0, {}},   {10, 3, RIGHT | DOWN, 10, 4, {4}},
        {0, -10, UP, 0, -10, {}},     {2, 2, LEFT | RIGHT, 1, 2, {4}},
        {1e30f, 0, RIGHT, 10, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << std::hex << c.sw);
        option_w.scr_ofs_x = c.x;
        option_w.scr_ofs_y = c.y;
        sw_work[0].trigger = c.sw;
        sounds.take();
        option_adjust_move(&option_w);
        EXPECT_EQ(option_w.scr_ofs_x, c.want_x);
        EXPECT_EQ(option_w.scr_ofs_y, c.want_y);
        EXPECT_EQ(sounds.take(), c.se);
    }
}

// With all but a few records of the pool taken the menu's objects come up as far as the
// pool goes and the menu runs on.
TEST_F(HomeMenu, WithThePoolTakenTheMenuComesUpShort)
{
    while (work_rest_cnt > 6) work_get(nullptr, 9, 1);
    home_menu_set();
    dm0c_wall_paper(0);
    at(0);
    for (int i = 0; i < 30; i++) frame(i == 10 ? RIGHT : 0);
    EXPECT_EQ(cursor(), 1);
    frame(START);
    EXPECT_EQ(Sys->mode, 2);
}
} // namespace
} // namespace home
