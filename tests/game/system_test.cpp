// The task dispatcher's counters, the soft reset with its chord and charges, the frame
// wait, and the stubs' report.
#include "board/board.h"
#include "game/lib_stub.h"
#include "game/pad.h"
#include "game/system.h"
#include "game/vms.h"
#include "platform/frame.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace home {
namespace {
// Drives the system code through its globals: a test writes the work areas directly, calls one
// function, and reads the same globals back. The SystemTask fixture points Sys at sys_work and
// zeroes the system, pad and memory card work, and tests with a table of cases call SetUp again so
// that one case can't leak into the next. SetUp leaves task_wait alone, so the tests that run the
// dispatcher set it first. The plain TESTs at the end have no fixture and must prepare whatever
// globals they use, Sys included.
struct SystemTask : ::testing::Test {
    void SetUp() override
    {
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(&sw_work, 0, sizeof sw_work);
        memset(&vms_work, 0, sizeof vms_work);
        reset_lock = 0;
        exit_req = 0;
        net_play_flag = 0;
    }
};

TEST_F(SystemTask, WaveCountStepsByEightyAndWraps)
{
    task_wait = 5; // the dispatcher is still; the counters run
    // The last value read in the loop is 819 * 80 = 65520. One more step would be 65600, which a
    // plain 16-bit overflow would turn into 64; the 0 expected after the loop therefore means the
    // counter is put back to the start, not left to overflow.
    for (u32 i = 0; i <= 819; i++) {
        EXPECT_EQ(Sys->wave_cnt, i * 80) << i;
        sys_task();
    }
    EXPECT_EQ(Sys->wave_cnt, 0u);
    EXPECT_EQ(Sys->frame_cnt, 820u);
    net_play_flag = 1;
    sys_task();
    EXPECT_EQ(Sys->frame_cnt, 820u) << "not counted in network play";
}

TEST_F(SystemTask, ResetChordOnEitherPad)
{
    for (int pad = 0; pad < 2; pad++) {
        SetUp();
        Sys->task = 2;
        // The extra bit 0x0400 is held along with the chord, so the check must mask the chord's
        // bits and not compare the whole word.
        sw_work[pad].now = 0x8360 | 0x0400;
        EXPECT_EQ(soft_reset_ck(1), 1) << pad;
        EXPECT_EQ(Sys->task, 1);
        EXPECT_EQ(task_wait, 30);
        EXPECT_EQ(Sys->menu_no, 7);
        EXPECT_EQ(Sys->attract_start, 1);
    }
    // With 0x0020 missing the word is 0x8340 and nothing may happen. The full chord follows on the
    // same pad, which shows that the refusal came from the missing bit alone.
    SetUp();
    sw_work[0].now = 0x8360 & ~0x0020; // one button short
    EXPECT_EQ(soft_reset_ck(1), 0);
    sw_work[0].now = 0x8360;
    EXPECT_EQ(soft_reset_ck(0), 1);
    EXPECT_EQ(exit_req, 1) << "how 0 asks for the exit";
    exit_req = 0;
    vms_work.running = 1;
    EXPECT_EQ(soft_reset_ck(1), 0) << "no reset while the card is busy";
    // The busy flag is cleared before the lock is set, so that the last refusal can only come from
    // reset_lock.
    vms_work.running = 0;
    reset_lock = 1;
    EXPECT_EQ(soft_reset_ck(1), 0);
}

// The charge is 100 points and applies only in phase 96. In mode 0 it is taken for each bit of
// human_sides, so 3 costs 200 (500 to 300) and 1 costs 100. Mode 1 costs 100 even with both sides
// human, mode 7 also costs 100, and mode 2 costs nothing. vs_point stays at 40 whatever the case.
TEST_F(SystemTask, AnAbandonedGameIsCharged)
{
    struct Case {
        u8 phase, mode, sides;
        s32 left; // of 500 pending points
    } cases[] = {
        {96, 0, 3, 300}, {96, 0, 1, 400}, {96, 1, 3, 400},
        {96, 7, 1, 400}, {96, 2, 1, 500}, {64, 0, 3, 500}, // attract and menus: nothing
    };
    for (const Case& c : cases) {
        SetUp();
        Sys->phase = c.phase;
        Sys->game_mode = c.mode;
        Sys->human_sides = c.sides;
        vms_work.play_point = 500;
        vms_work.vs_point = 40;
        soft_reset(0);
        EXPECT_EQ(vms_work.play_point, c.left) << int(c.phase) << " " << int(c.mode);
        EXPECT_EQ(vms_work.vs_point, 40);
        EXPECT_EQ(Sys->game_mode, 0);
    }
    SetUp();
    Sys->phase = 96;
    vms_work.play_point = 500;
    vms_work.vs_point = 40;
    soft_reset(1);
    EXPECT_EQ(vms_work.play_point, 0) << "clear_texts drops the pending points";
    EXPECT_EQ(vms_work.vs_point, 0);
}

// Both checks need task 2 and mode 1; step 2 then means play and step 4 means staff. Step 3 lies
// between them and must satisfy neither, and the right step under another task or mode counts for
// nothing.
TEST_F(SystemTask, PhaseChecksReadTheTaskModeAndStep)
{
    struct Case {
        s8 task, mode, step;
        s32 play, staff;
    } cases[] = {
        {2, 1, 2, 1, 0}, {2, 1, 4, 0, 1}, {2, 0, 2, 0, 0},
        {1, 1, 2, 0, 0}, {3, 1, 4, 0, 0}, {2, 1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        Sys->task = c.task;
        Sys->mode = c.mode;
        Sys->step = c.step;
        EXPECT_EQ(game_play_ck(), c.play) << int(c.task) << int(c.mode) << int(c.step);
        EXPECT_EQ(game_staff_ck(), c.staff) << int(c.task) << int(c.mode) << int(c.step);
    }
    for (u8 flag : {0, 1, 2, 3}) {
        Sys->demo_flag = flag;
        EXPECT_EQ(cpu_max_ck(), flag & 1) << "bit 0 of the demo flag: " << int(flag);
    }
}

TEST_F(SystemTask, ASkippedFrameRunsNoTaskThenTheNextDoes)
{
    // The wait keeps the dispatcher from starting a task, so frame_cnt alone shows whether the
    // frame was run. The skip is used up by one call: the first System_Main clears it without
    // counting, the second counts.
    task_wait = 5;
    Sys->task_skip = 1;
    System_Main();
    EXPECT_EQ(Sys->frame_cnt, 0u);
    EXPECT_EQ(Sys->task_skip, 0);
    System_Main();
    EXPECT_EQ(Sys->frame_cnt, 1u);
}

// The handler hands the error code back unchanged in every case; only -23 and -33 also raise
// exit_req. -22 is there as a near neighbour that must not.
TEST_F(SystemTask, OnlyTheDiscsFatalErrorsAskForTheExit)
{
    struct Case {
        s32 error, exit;
    } cases[] = {{-23, 1}, {-33, 1}, {-1, 0}, {-22, 0}, {0, 0}};
    for (const Case& c : cases) {
        exit_req = 0;
        EXPECT_EQ(gd_err_func(nullptr, c.error), c.error);
        EXPECT_EQ(exit_req, c.exit) << c.error;
    }
}

// Each group of the settings' defaults touches only its own fields; the full reset at
// start-up also takes the console's sound mode (0 stereo) and clears the vibration.
TEST_F(SystemTask, SettingsDefaultsByGroup)
{
    for (u32 flags : {1u, 2u, 4u, 255u}) {
        // The 0xAA fill makes an untouched field recognisable. The button entries are 16 bits
        // wide, so untouched they read 0xAAAA.
        memset(&option_w, 0xAA, sizeof option_w);
        conf_difficulty = conf_round_time = conf_damage_level = conf_speed_fix = 0xAA;
        conf_stereo = 0xAA;
        syCfgSetSoundMode(0);
        sys_set_init(flags);
        // 255 has bits 0 to 2 set, so it also counts as the three groups. The full reset is
        // recognised by the whole value, because testing bits would confuse it with a single
        // group.
        const bool rules = flags & 1, buttons = flags & 2, screen = flags & 4, full = flags == 255;
        EXPECT_EQ(option_w.difficulty, rules ? 1 : 0xAA) << flags;
        EXPECT_EQ(conf_difficulty, rules ? 1 : 0xAA) << flags;
        EXPECT_EQ(option_w.round_time, rules ? 2 : 0xAA) << flags;
        EXPECT_EQ(conf_round_time, rules ? 2 : 0xAA) << flags;
        EXPECT_EQ(conf_damage_level, rules ? 1 : 0xAA) << flags;
        EXPECT_EQ(conf_speed_fix, rules ? 0 : 0xAA) << flags;
        EXPECT_EQ(option_w.com_window[1], buttons ? 0 : 0xAA) << flags;
        for (int b = 0; b < 6; b++) EXPECT_EQ(option_w.button[1][b], buttons ? b : 0xAAAA) << flags;
        // Filled with 0xAA bytes the float is a tiny negative number, not zero, so comparing with
        // 0.0f tells a reset offset from an untouched one.
        EXPECT_EQ(option_w.scr_ofs_x == 0.0f, screen) << flags;
        EXPECT_EQ(option_w.sound, full ? 1 : 0xAA) << flags;
        EXPECT_EQ(conf_stereo, full ? 1 : 0xAA) << flags;
        EXPECT_EQ(option_w.vibration, full ? 0 : 0xAA) << flags;
    }
    // This relies on the loop's last pass having been 255: the values copied into Sys are the full
    // defaults it left. Keep 255 last in the list.
    sys_set_load();
    EXPECT_EQ(Sys->stereo, 1);
    EXPECT_EQ(Sys->difficulty, 1);
    EXPECT_EQ(Sys->round_time, 2);
    EXPECT_EQ(Sys->damage_level, 1);
    EXPECT_EQ(Sys->speed_rule, 0);
    EXPECT_EQ(Sys->rule_a, 1) << "continues allowed";
    EXPECT_EQ(Sys->rule_c, 1) << "the timer's speed";
    EXPECT_EQ(Sys->demo_sound, 1);
    EXPECT_EQ(Sys->voice_alt, 0);
}

TEST(VsyncWait, EndsWhenTheTimerStopsWithoutAnInterrupt)
{
    board_reset();
    // With no handler installed nothing raises vsync_flag, so the wait can only end by seeing that
    // the timer has stopped.
    nlSetIntrFunction(0, nullptr);
    vsync_flag = 0;
    const u32 before = syTmrGetCount();
    vsync_wait();
    // The reading kept in before is itself one of the 16000 polls, which leaves 15999 steps until
    // the count stands still.
    EXPECT_EQ(syTmrGetCount(), before + 15999) << "the count stops at 16000 polls a frame";
}

// The whole captured text is compared, so the second and third calls must print nothing. The stub
// must not have been called earlier in the same process, or its one line would already be spent
// and the count would pass 3.
TEST(Stubs, FirstCallIsLoggedThenCounted)
{
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; i++) nlSysMetricsCpuPowerStart();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "stub: nlSysMetricsCpuPowerStart (frame " + std::to_string(host_frame()) + ")\n");
    for (int i = 0; i < host_stub_count(); i++) {
        if (std::string(host_stub_name(i)) == "nlSysMetricsCpuPowerStart") {
            EXPECT_EQ(host_stub_calls(i), 3u);
        }
    }
}
TEST(FrontEnd, PlayCountersOfTheCountedModesStopAt9999)
{
    Sys = &sys_work;
    memset(&play_cnt, 0, sizeof play_cnt);
    // Mode 3 has no counter and 0x3B is no character. Both are passed in to show that they change
    // nothing: afterwards each counter still reads exactly 1.
    for (u8 mode : {0, 1, 2, 5, 7, 3}) {
        Sys->game_mode = mode;
        mode_cnt_up();
        pl_cnt_up(0x3A);
        pl_cnt_up(0x3B); // no such character
    }
    for (int m = 0; m < PLAY_MODES; m++) {
        EXPECT_EQ(play_cnt.mode[m], 1) << m;
        EXPECT_EQ(play_cnt.chr[m][0x3A], 1) << m;
    }
    // the counters' order: arcade, versus, score attack, training, network
    const struct {
        u8 mode;
        int counter;
    } order[] = {{0, 0}, {1, 1}, {7, 2}, {2, 3}, {5, 4}};
    // The loop above leaves every counter at 1, so it can't tell which mode went where. Here the
    // counters are cleared before each mode, so a mode that lands in the wrong place shows; mode
    // 7, for instance, must raise counter 2.
    for (const auto& o : order) {
        memset(&play_cnt, 0, sizeof play_cnt);
        Sys->game_mode = o.mode;
        mode_cnt_up();
        pl_cnt_up(3);
        EXPECT_EQ(play_cnt.mode[o.counter], 1) << int(o.mode);
        EXPECT_EQ(play_cnt.chr[o.counter][3], 1) << int(o.mode);
    }
    play_cnt.mode[PLAY_TRAINING] = 9999;
    play_cnt.chr[PLAY_TRAINING][3] = 9999;
    Sys->game_mode = 2;
    mode_cnt_up();
    pl_cnt_up(3);
    EXPECT_EQ(play_cnt.mode[PLAY_TRAINING], 9999);
    EXPECT_EQ(play_cnt.chr[PLAY_TRAINING][3], 9999);
}

// The argument is a mask of pads: 1 reads the first, 2 the second, and 3 joins both words. For the
// first pad, 0x0040 comes from the trigger and 0x0400 only from the repeat word, giving 0x0440;
// with the second pad's 0x8000 that makes 0x8440.
TEST(FrontEnd, MenuWordTakesTriggersAndRepeatedLevers)
{
    memset(&sw_work, 0, sizeof sw_work);
    sw_work[0].trigger = 0x0040;
    sw_work[0].repeat = 0x0400 | 0x0040;
    sw_work[1].trigger = 0x8000;
    EXPECT_EQ(menu_sw_get(1), 0x0440);
    EXPECT_EQ(menu_sw_get(2), 0x8000);
    EXPECT_EQ(menu_sw_get(3), 0x8440);
}
} // namespace
} // namespace home
