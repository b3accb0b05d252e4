// The home menu's options on the synthetic disc, driven frame by frame: the game options'
// rows wrap and repeat, the default leaves the sound, cancel is the exit; the exit banks the
// pending points and saves to the card in use; the button configuration of both pads at
// once; the screen adjustment held to ten pixels; and what a card's settings may leave in
// the record (bytes of 255, assignments past the table, offsets of NaN or 1e30, a size past
// the table) is shown as legal values.
#include "game/fade.h"
#include "game/home_menu.h"
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "graphics/nlproj.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/card_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/vms_card.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace home {
namespace {
constexpr u32 START = 0x8000, UP = 0x2000, DOWN = 0x1000, LEFT = 0x0800, RIGHT = 0x0400,
              DECIDE = 0x0040, CANCEL = 0x0020;

struct Options : DiscSuite<> {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        fd_frame();
        ASSERT_GT(fd_press_to_menu(1), 0);
    }
    void TearDown() override
    {
        card_none();
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
    // Frames until done() holds; -1 after max.
    static int until(const std::function<bool()>& done, int max = 300)
    {
        for (int i = 0; i < max; i++) {
            if (done()) return i;
            fd_frame();
        }
        return done() ? max : -1;
    }
    static void press(u32 pad1, u32 pad2 = 0)
    {
        fd_frame(pad1, pad2);
        fd_frame();
    }
    static bool in_options() { return Sys->task == 3 && Sys->mode == 2 && Sys->game_mode == 3; }
    static bool top_ready() { return in_options() && Sys->sub_step == 3 && !fade_cnt(); }
    // The entry of the top screen open and taking input.
    static bool entry_ready(s32 entry)
    {
        if (!in_options() || Sys->sub_step != 4 || Sys->sub_step2 != entry || fade_cnt())
            return false;
        return entry == 1 ? Sys->sub_step3 == 2 && Sys->wait_cnt2 >= 8 : Sys->sub_step3 == 2;
    }
    // From the menu into the options and on into the top screen's entry.
    static void open(s32 entry)
    {
        ASSERT_GT(fd_menu_decide(1, HM_OPTION), 0);
        ASSERT_GE(until(top_ready), 0);
        for (s32 i = 0; i < entry; i++) press(DOWN);
        ASSERT_EQ(Sys->wait_cnt, entry);
        press(DECIDE);
        ASSERT_GE(until([entry] { return entry_ready(entry); }), 0) << entry;
    }
    static s32 row() { return Sys->wait_cnt; }
    // The objects of list 11 and 12 that show model n of the menu's bank.
    static std::vector<const Work*> showing(s32 n)
    {
        std::vector<const Work*> v;
        const void* m = obj_model(obj_dm0c, n);
        for (int l : {11, 12})
            for (const Work* w = work_top[l]; w; w = w->next)
                if (m && w->model.get() == m && w->disp_on) v.push_back(w);
        return v;
    }
    // The entries of list-12 part lists that show model n.
    static int parts_showing(s32 n)
    {
        int k = 0;
        for (const Work* w = work_top[12]; w; w = w->next)
            if (const MenuPart* e = menu_part_get(w); e && w->disp_on)
                for (; e->flag >= 0; e++) k += e->flag > 0 && e->model == n;
        return k;
    }
};

TEST_F(Options, GameOptionRowsWrapAndWriteTheMirrorAndTheRecord)
{
    conf_difficulty = option_w.difficulty = 7;
    conf_round_time = option_w.round_time = 0;
    ASSERT_NO_FATAL_FAILURE(open(0));
    press(RIGHT);
    EXPECT_EQ(conf_difficulty, 0) << "7 and right wraps to 0";
    EXPECT_EQ(option_w.difficulty, 0);
    press(DOWN);
    EXPECT_EQ(row(), 1);
    press(LEFT);
    EXPECT_EQ(conf_round_time, 3) << "0 and left wraps to 3";
    EXPECT_EQ(option_w.round_time, 3);
    press(UP | LEFT);
    EXPECT_EQ(row(), 1) << "up with left is neither";
    EXPECT_EQ(conf_round_time, 3);
    for (int i = 0; i < 4; i++) press(DOWN);
    EXPECT_EQ(row(), 5);
    const u8 sound = conf_stereo;
    conf_damage_level = 3;
    conf_speed_fix = 2;
    press(DECIDE);
    EXPECT_EQ(conf_difficulty, 1);
    EXPECT_EQ(conf_round_time, 2);
    EXPECT_EQ(conf_damage_level, 1);
    EXPECT_EQ(conf_speed_fix, 0);
    EXPECT_EQ(conf_stereo, sound) << "the default leaves the sound";
    press(UP);
    press(RIGHT);
    EXPECT_EQ(conf_stereo, sound ^ 1);
    EXPECT_EQ(option_w.sound, sound ^ 1);
}

TEST_F(Options, HoldingRightRepeatsAfter36FramesThenEverySix)
{
    ASSERT_NO_FATAL_FAILURE(open(0));
    std::vector<int> steps;
    u8 was = conf_difficulty;
    for (int i = 0; i < 60; i++) {
        fd_frame(RIGHT);
        if (conf_difficulty != was) steps.push_back(i);
        was = conf_difficulty;
    }
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[1] - steps[0], 36);
    EXPECT_EQ(steps[2] - steps[1], 6);
    EXPECT_EQ(steps[4] - steps[3], 6);
}

TEST_F(Options, CancelOnTheTopScreenLeavesThroughTheExitToTheOptionsLine)
{
    vms_work.play_point = 100;
    const u16 before = cs_secret_work.play_point;
    ASSERT_GT(fd_menu_decide(1, HM_OPTION), 0);
    ASSERT_GE(until(top_ready), 0);
    press(CANCEL);
    EXPECT_EQ(Sys->sub_step2, 3) << "the exit";
    ASSERT_GE(until(fd_menu_ready), 0);
    EXPECT_EQ(Sys->wait_cnt, HM_OPTION) << "the menu opens on the options line";
    EXPECT_EQ(cs_secret_work.play_point, before + 100) << "the pending points were banked";
    EXPECT_EQ(vms_work.play_point, 0);
    EXPECT_EQ(vms_work.msg_no, 0) << "no card in use: no card message";
}

// With a card in use the exit saves to the kept drive: the saved message shows for 60 frames;
// a failed save or a card that cannot be used shows its message until a button, and no later
// save is tried.
TEST_F(Options, TheExitSavesToTheCardInUse)
{
    TempDir dir;
    const std::vector<u8> with_file =
        vms_card_image({{"ZRVBRNX2_SYS", vms_sys_image(vms_sys_body(0))}});
    const std::vector<u8> full = vms_card_image({{"FILLER", std::vector<u8>(196 * 512)}});
    const struct {
        const char* what;
        const std::vector<u8>* card;
        s32 kept;
        const char* log;
        s32 msg;
        u8 used_after;
        bool unwritable = false; // the card file's new copy cannot be made
    } cases[] = {
        {"a card file that cannot be written", &with_file, 0, "k4 k6 ", 6, 0, true},
        {"saved", &with_file, 0, "k4 k5 ", 5, 1},
        {"no file to save over", &full, 0, "k4 k6 ", 6, 0},
        {"no card in the kept drive", &with_file, 3, "k4 k7 ", 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        card_use(dir.file("card.bin"), *c.card);
        rmdir(dir.file("card.bin.new").c_str());
        if (c.unwritable) {
            ASSERT_EQ(mkdir(dir.file("card.bin.new").c_str(), 0777), 0);
        }
        SetUp();
        const std::string before = read_file(dir.file("card.bin"));
        vms_work.card_used = 1;
        vms_work.kept = c.kept;
        conf_difficulty = option_w.difficulty = 6;
        ASSERT_GT(fd_menu_decide(1, HM_OPTION), 0);
        ASSERT_GE(until(top_ready), 0);
        for (int i = 0; i < 3; i++) press(DOWN);
        press(DECIDE);
        MsgLog log;
        ASSERT_GE(card_until(
                      &log, [] { return Sys->sub_step4 == 2; }, 300),
                  0);
        EXPECT_EQ(log.log, "") << "no points pending: no notice";
        ASSERT_GE(card_until(
                      &log, [] { return Sys->sub_step4 > 3; }, 10),
                  2)
            << "one frame, then the save";
        EXPECT_EQ(log.log, c.log);
        EXPECT_EQ(vms_work.msg_no, c.msg);
        EXPECT_EQ(showing(317).size(), 1u) << "the save's window";
        EXPECT_TRUE(showing(316).empty());
        if (c.msg == 5) {
            EXPECT_EQ(until([] { return Sys->sub_step4 != 4; }, 100), 60) << "the saved message";
            const std::vector<u8> sys =
                card_image_file(read_file(dir.file("card.bin")), "ZRVBRNX2_SYS");
            ASSERT_EQ(sys.size(), 5u * 512);
            EXPECT_EQ(sys[0x280 + 0x6F0], 6) << "the difficulty saved";
        } else {
            fd_frames(200);
            EXPECT_EQ(Sys->sub_step4, 5) << "waits for a button";
            press(CANCEL);
            EXPECT_EQ(read_file(dir.file("card.bin")), before) << "nothing written";
        }
        ASSERT_GE(until(fd_menu_ready), 0);
        EXPECT_EQ(vms_work.card_used, c.used_after);
    }

    // Pending play points: their notice stands 120 frames before the save starts.
    TearDown();
    card_use(dir.file("card.bin"), with_file);
    SetUp();
    vms_work.card_used = 1;
    vms_work.kept = 0;
    vms_work.play_point = 5;
    ASSERT_GT(fd_menu_decide(1, HM_OPTION), 0);
    ASSERT_GE(until(top_ready), 0);
    for (int i = 0; i < 3; i++) press(DOWN);
    press(DECIDE);
    ASSERT_GE(until([] { return Sys->sub_step4 == 2; }), 0);
    EXPECT_EQ(vms_work.msg_no, 1) << "the play points' notice";
    EXPECT_EQ(until([] { return Sys->sub_step4 == 3; }), 121);
    EXPECT_EQ(vms_work.msg_no, 4) << "saving";
}

TEST_F(Options, BothPadsConfigureTheirButtonsInTheSameFrame)
{
    ASSERT_NO_FATAL_FAILURE(open(1));
    for (int i = 0; i < 3; i++) press(DOWN, 0);
    for (int i = 0; i < 7; i++) press(0, DOWN);
    ASSERT_EQ(Sys->key_cfg[0], 3);
    ASSERT_EQ(Sys->key_cfg[1], 7);
    const u8 easy = option_w.com_window[1];
    press(RIGHT, RIGHT);
    EXPECT_EQ(option_w.button[0][3], 4) << "pad 1's B takes the next function";
    EXPECT_EQ(option_w.com_window[1], easy ^ 1) << "pad 2's easy input";
    press(UP | DECIDE, 0);
    EXPECT_EQ(Sys->key_cfg[0], 3) << "up with a button does not move";
    press(DOWN, DOWN); // pad 2 on the default row; its vibration on first
    press(0, UP);
    press(0, UP);
    option_w.vibration &= 1;
    vib_w[1] = {};
    press(0, RIGHT);
    ASSERT_EQ(Sys->key_cfg[1], 6);
    EXPECT_EQ(option_w.vibration & 2, 2);
    EXPECT_EQ(vib_w[1].num, 8) << "switching it on asks for a test vibration";
    option_w.vibration |= 1;
    for (int i = 0; i < 2; i++) press(0, DOWN);
    ASSERT_EQ(Sys->key_cfg[1], 8);
    option_w.button[1][0] = 9;
    press(0, DECIDE);
    EXPECT_EQ(option_w.button[1][0], 0) << "pad 2's default";
    EXPECT_EQ(option_w.vibration & 2, 0);
    EXPECT_EQ(option_w.com_window[1], 0);
    EXPECT_EQ(option_w.button[0][3], 4) << "pad 1 untouched";
    EXPECT_EQ(option_w.vibration & 1, 1) << "pad 1's vibration untouched";
    press(0, DOWN);
    fd_frame(0, DECIDE);
    EXPECT_EQ(Sys->sub_step3, 3) << "pad 2 left";
    fd_frame();
    EXPECT_EQ(Sys->sub_step, 0) << "the next frame returns to the top screen";
    ASSERT_GE(until(top_ready), 0);
    EXPECT_EQ(Sys->wait_cnt, 1) << "back on the buttons' entry";

    // Value 11 on A: A acts as start and button 4 together in the fight.
    option_w.button[0][2] = 11;
    sw_work[0].now = 0x0040;
    pl_sw_config_sub(0);
    EXPECT_EQ(pl_work[0].sw_raw, 0x8040);
}

TEST_F(Options, HeldLeftMovesThePictureAndStopsSilentlyAtMinusTen)
{
    ASSERT_NO_FATAL_FAILURE(open(2));
    press(DECIDE);
    ASSERT_EQ(Sys->sub_step3, 3) << "adjusting";
    std::vector<f32> xs;
    for (int i = 0; i < 120; i++) {
        fd_frame(LEFT);
        if (xs.empty() || option_w.scr_ofs_x != xs.back()) xs.push_back(option_w.scr_ofs_x);
    }
    ASSERT_EQ(xs.size(), 10u);
    EXPECT_EQ(xs.front(), -1.0f);
    EXPECT_EQ(xs.back(), -10.0f);
    EXPECT_EQ(option_w.scr_ofs_y, 0.0f);
    press(CANCEL);
    EXPECT_EQ(Sys->sub_step3, 2) << "out of adjusting";
    press(DOWN);
    press(DECIDE);
    EXPECT_EQ(option_w.scr_ofs_x, 0.0f) << "the default";
}

// With 240 records of the pool taken every option screen comes up with pieces missing and
// still takes its input.
TEST_F(Options, WithThePoolTakenTheScreensComeUpShort)
{
    ASSERT_GT(fd_menu_decide(1, HM_OPTION), 0);
    ASSERT_GE(until(top_ready), 0);
    for (s32 entry = 0; entry < 3; entry++) {
        SCOPED_TRACE(entry);
        while (work_rest_cnt > 6) work_get(nullptr, 9, 1);
        press(DECIDE);
        ASSERT_GE(until([entry] { return entry_ready(entry); }), 0);
        // The adjustment needs fewer records than the top screen frees.
        if (entry < 2) {
            EXPECT_EQ(work_rest_cnt, 0) << "pieces are missing";
        }
        press(DOWN);
        press(CANCEL);
        ASSERT_GE(until(top_ready), 0);
        press(DOWN);
    }
}

// What a card's settings may hold: every screen shows a legal value and the window keeps to
// ten pixels.
TEST_F(Options, SettingsPastTheirRangesShowAsLegalValues)
{
    conf_difficulty = conf_round_time = conf_damage_level = conf_speed_fix = conf_stereo = 255;
    ASSERT_NO_FATAL_FAILURE(open(0));
    for (const Work* w = work_top[11]; w; w = w->next) {
        EXPECT_TRUE(std::isfinite(w->pos[0]) && std::fabs(w->pos[0]) < 16.0f);
        EXPECT_TRUE(std::isfinite(w->pos[1]) && std::fabs(w->pos[1]) < 12.0f);
    }
    press(RIGHT);
    EXPECT_EQ(conf_difficulty, 0) << "stepped back into its range";
    press(CANCEL);
    ASSERT_GE(until(top_ready), 0);

    option_w.button[0][0] = 12;
    option_w.button[0][1] = 0xFFFF;
    press(DOWN);
    press(DECIDE);
    ASSERT_GE(until([] { return entry_ready(1); }), 0);
    // Pad 1's X and Y show their own functions, as pad 2's defaults do.
    const std::vector<const Work*> x_marks = showing(232), y_marks = showing(233);
    EXPECT_EQ(x_marks.size(), 2u);
    EXPECT_EQ(y_marks.size(), 2u);
    press(CANCEL);
    ASSERT_GE(until(top_ready), 0);

    option_w.scr_ofs_x = std::numeric_limits<f32>::quiet_NaN();
    option_w.scr_ofs_y = 1e30f;
    option_w.clr_b[0] = 200;
    press(DOWN);
    press(DECIDE);
    ASSERT_GE(until([] { return entry_ready(2); }), 0);
    EXPECT_EQ(parts_showing(65), 2) << "two signs of zero or more: 0 and +10";
    EXPECT_EQ(parts_showing(56), 1) << "the tens digit of 10";
    EXPECT_EQ(parts_showing(55), 3) << "the units of 10 and both digits of 0";
    const std::vector<const Work*> preview = showing(258);
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0]->scale[0], 3.0f) << "a size past the table is the full size";
    press(DECIDE);
    fd_frame(RIGHT);
    EXPECT_EQ(option_w.scr_ofs_x, 1.0f) << "a NaN steps from 0";
    press(CANCEL);
    press(CANCEL);
    ASSERT_GE(until(top_ready), 0);
    option_w.scr_ofs_y = 1e30f;
    option_w.scr_ofs_x = -std::numeric_limits<f32>::infinity();
    press(DOWN);
    press(DECIDE); // the exit: the menu, whose options take the offsets when they open
    ASSERT_GE(until(fd_menu_ready), 0);
    ASSERT_GT(fd_menu_decide(1, HM_OPTION), 0);
    ASSERT_GE(until(top_ready), 0);
    EXPECT_EQ(nl_windowSizeLeft, -10.0f);
    EXPECT_EQ(nl_windowSizeTop, 10.0f);
}
} // namespace
} // namespace home
