// The attract on the synthetic disc, frame by frame: the loop's order and its timings, the
// first screen after start-up, a soft reset or a game, the press-start title and its way
// into the home menu, the blinking prompt, and the title's objects on their timeline.
#include "game/am_load.h"
#include "game/attract.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/obj_uv.h"
#include "game/pad.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "game/work.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/fixtures/game_files.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
// The start bit of a pad word. It serves both for the pads given to fd_frame and for the triggers
// written straight into sw_work.
constexpr u32 START = 0x8000;

// Runs the whole program on the suite's disc. Some tests call TearDown and SetUp themselves
// between cases to begin again from power-on. They must stay paired, because gtest allows only one
// stderr capture at a time and each SetUp opens one.
struct Attract : DiscSuite<> {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        ASSERT_EQ(fd_attract_still(), 1);
    }
    void TearDown() override
    {
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
    // Frames until done() holds (-1 after max), the pads as given.
    static int until(const std::function<bool()>& done, int max = 4000, u32 pad1 = 0, u32 pad2 = 0)
    {
        // The condition is looked at before each frame, so the answer is the number of frames
        // played, and 0 if it already held. The state after the last allowed frame is not looked
        // at: with max 3, done() has to hold after two frames at the latest.
        for (int i = 0; i < max; i++) {
            if (done()) return i;
            fd_frame(pad1, pad2);
        }
        return -1;
    }
    // Past the start-up card message: start once.
    static void leave_card_check()
    {
        // The button is down for one frame only; the frames that until plays have free pads, so no
        // second press can reach the screens that follow.
        fd_frame(START);
        ASSERT_GE(until([] { return Sys->mode == 9; }, 100), 0);
    }
    static void to_mode(s32 mode, s32 max = 4000)
    {
        // An ASSERT in a helper leaves only the helper. The test that called it goes on, with the
        // failure and the wanted mode in its report.
        ASSERT_GE(until([mode] { return Sys->mode == mode; }, max), 0) << mode;
    }
};

TEST_F(Attract, TheLoopAfterPowerOn)
{
    EXPECT_EQ(Sys->menu_no, 0) << "the start-up chose the card check";
    leave_card_check();
    std::string order;
    int logo_frames = 0, frames = 0;
    s32 last = -1;
    for (; frames < 8000; frames++) {
        // Modes are written down as they change, two characters for each one-digit mode. The nine
        // modes of one round fill the 18 characters compared below; the loop ends at the
        // thirteenth mode, with 26 characters, or after 8000 frames.
        if (Sys->mode != last) {
            last = Sys->mode;
            order += std::to_string(last) + " ";
            if (order.size() > 24) break;
        }
        // The length limit keeps the count to the first logo: the text is then "9 0 1 ", 6
        // characters, while at the second logo it has 18. Only step 1 counts, so the screen's
        // other steps are left out.
        if (Sys->mode == 1 && Sys->step == 1 && order.size() < 10) logo_frames++;
        fd_frame();
    }
    EXPECT_EQ(order.substr(0, 18), "9 0 1 2 3 4 5 6 1 ") << order;
    EXPECT_GE(logo_frames, 480) << "the logo holds 480 frames";
    EXPECT_LT(logo_frames, 480 + 40) << "and no longer than its loads take";
}

TEST_F(Attract, TheLogoFadesAtItsTimesAndTheTitleAndNoticeKeepTheirLength)
{
    leave_card_check();
    to_mode(1);
    // The fades start at -1, which no check below accepts, so a timer value that is never seen
    // fails the test.
    int fade_at_336 = -1, fade_at_335 = -1, title = 0, notice = 0;
    for (int i = 0; i < 8000 && Sys->mode != 5; i++) {
        // Mode and step are taken before the frame, so a frame that changes the screen still
        // counts for the screen that ran it.
        const s32 mode = Sys->mode, step = Sys->step;
        fd_frame();
        // Mode 1 on both sides of the frame means wait_cnt still belongs to the logo and not to
        // the screen after it.
        if (mode == 1 && Sys->mode == 1 && Sys->wait_cnt == 336) fade_at_336 = fade_cnt();
        if (mode == 1 && Sys->mode == 1 && Sys->wait_cnt == 335) fade_at_335 = fade_cnt();
        if (mode == 3 && step == 1) title++;
        if (mode == 4) notice++;
    }
    EXPECT_EQ(fade_at_336, 0) << "the logo's fade-in is long over";
    EXPECT_GT(fade_at_335, 0) << "the fade out starts at 335";
    EXPECT_EQ(title, 840) << "the title's timer, the loads being idle by then";
    EXPECT_EQ(notice, 1 + 60) << "the notice's set-up frame and its 60";
}

TEST_F(Attract, ScreensHoldTheirLastFrameWhileTheNextLoads)
{
    leave_card_check();
    // Stops with the timer one frame short of its last value, so that the loads started next are
    // still running when the logo would end.
    ASSERT_GE(until([] { return Sys->mode == 1 && Sys->step == 1 && Sys->wait_cnt == 2; }), 0);
    ASSERT_NE(load_ck(), 0);
    for (int i = 0; i < 3; i++) fight_load_start(6); // a load that takes some frames
    int held = 0;
    // load_ck answers 0 while loads are pending. The logo has to stay for each frame begun in that
    // state; the limit of 400 ends the loop if the loads never finish.
    while (!load_ck() && held < 400) {
        fd_frame();
        ASSERT_EQ(Sys->mode, 1) << held;
        held++;
    }
    // With a hold of a single frame the timer would merely have run from 2 to 1, and no waiting
    // would have been seen.
    EXPECT_GT(held, 1);
    EXPECT_EQ(Sys->wait_cnt, 1) << "the timer waits at its last frame";
    // Given the way until counts, the opening has to come up within two frames of the loads' end.
    to_mode(2, 3);
}

TEST_F(Attract, TheFirstScreenByMenuNoAndLastMenu)
{
    // With last_menu 0xFF the menu number picks the screen: 8, 7 and 6 are taken as they are and 0
    // gives the logo. After menus 0, 1, 2 and 7 the point save comes first, and after 5 the logo,
    // although menu_no is 6 in all these rows.
    const struct {
        u8 last_menu, menu_no;
        s32 mode;
    } cases[] = {
        {0xFF, 8, 8}, {0xFF, 7, 7}, {0xFF, 6, 6}, {0xFF, 0, 1}, {0, 6, 10},
        {1, 6, 10},   {2, 6, 10},   {7, 6, 10},   {5, 6, 1},
    };
    for (const auto& c : cases) {
        // Mode 0 at step 3 is where the choice falls, so one frame from here gives the first
        // screen without a new start of the program.
        Sys->mode = 0;
        Sys->step = 3;
        Sys->last_menu = c.last_menu;
        Sys->menu_no = c.menu_no;
        fd_frame();
        EXPECT_EQ(Sys->mode, c.mode) << int(c.last_menu) << " " << int(c.menu_no);
        EXPECT_EQ(Sys->phase, 64u);
        EXPECT_EQ(coin_blink.shown, 1) << "the prompt is shown for its first 20 frames";
        EXPECT_EQ(coin_blink.count, 20);
        // Read as a signed byte 0xFF is -1, the mark for no menu left yet. Only in those rows is
        // the menu number expected to be cleared.
        if ((s8)c.last_menu < 0) {
            EXPECT_EQ(Sys->menu_no, 0) << "the menu number is taken once";
        }
        if (c.mode == 10) {
            EXPECT_EQ(Sys->step, 0);
        }
    }
}

TEST_F(Attract, StartLeadsThroughThePressStartTitleIntoTheHomeMenu)
{
    const struct {
        u32 pad1, pad2;
        u8 sides;
    } cases[] = {{START, 0, 1}, {0, START, 2}, {START, START, 3}};
    for (const auto& c : cases) {
        // Each case starts again from power-on, since the one before has ended in the home menu.
        TearDown();
        SetUp();
        leave_card_check();
        to_mode(1);
        // Loads are put in the queue on purpose: load_ck has to go from 0 to nonzero within the
        // single frame of the press, which shows that they were stopped and did not just finish.
        for (int i = 0; i < 3; i++) fight_load_start(6);
        ASSERT_EQ(load_ck(), 0);
        fd_frame(START);
        ASSERT_EQ(Sys->mode, 7) << "a start on the logo goes to the press-start title";
        EXPECT_NE(load_ck(), 0) << "the start stops the loads";
        fd_frame();
        ASSERT_EQ(Sys->step, 1);
        // Start is not taken while the screen fades in.
        fd_frames(20, START);
        // A frame with free pads ends the held start, so the press made after the fade is a new
        // one.
        fd_frame();
        EXPECT_EQ(Sys->task, 1);
        ASSERT_GE(until([] { return fade_cnt() == 0; }, 100), 0);
        // Filled with a value other than 0, so that the zeros expected below can only come from
        // the start of the new game.
        for (PlayerWork& p : pl_work) p.level_pt = 700; // the CPU level points of a past game
        fd_frame(c.pad1, c.pad2);
        EXPECT_EQ(Sys->task, 3) << int(c.sides);
        for (const PlayerWork& p : pl_work) EXPECT_EQ(p.level_pt, 0) << "a new game's records";
        EXPECT_EQ(Sys->players, c.sides);
        // Bit 0 stands for the first side and bit 1 for the second: a start on pad 2 alone gives
        // 2, on both pads 3. A side whose bit is clear waits at its entry instead of playing.
        EXPECT_EQ(Sys->sel_sides, c.sides);
        EXPECT_EQ(Sys->phase, 96u);
        EXPECT_EQ(pl_work[0].entry.step, c.sides & 1 ? ENTRY_PLAY : ENTRY_WAIT);
        EXPECT_EQ(pl_work[1].entry.step, c.sides & 2 ? ENTRY_PLAY : ENTRY_WAIT);
        EXPECT_EQ(pl_work[1].entry.side_bit, 2);
        EXPECT_EQ(pl_work[3].slot, 3);
        fd_frames(2);
        EXPECT_EQ(Sys->task, 3);
        EXPECT_EQ(Sys->mode, 1) << "the home menu's selection, after two frames of set-up";
    }
}

TEST_F(Attract, StartJoinsThePressingSidesOrBothWithTheEntryFlag)
{
    // Without the entry flag only the pressing sides join. With it one press brings in both, so
    // pad 1 alone gives 3; but the flag by itself, as in the last row, starts nothing.
    const struct {
        u16 pad1, pad2;
        u8 entry_flag, sides; // 0: no start
    } cases[] = {
        {START, 0, 0, 1}, {0, START, 0, 2}, {START, START, 0, 3},
        {START, 0, 1, 3}, {0, START, 1, 3}, {0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        Sys->task = 1;
        // start_ck is called directly, without a frame, so task, players and triggers are put back
        // by hand for each case; otherwise the result of the case before could pass for this
        // one's.
        Sys->players = 0;
        Sys->entry_flag = c.entry_flag;
        sw_work[0].trigger = c.pad1;
        sw_work[1].trigger = c.pad2;
        start_ck();
        EXPECT_EQ(Sys->task, c.sides ? 3 : 1) << int(c.sides);
        EXPECT_EQ(Sys->players, c.sides);
    }
    // The triggers are shared by all tests; a start left in them would be seen by whatever looks
    // at them next.
    sw_work[0].trigger = sw_work[1].trigger = 0;
}

TEST_F(Attract, TheBackgroundObjectOrNoneWhenThePoolIsFull)
{
    work_init();
    Work* wk = sys_mode_ef0_set();
    ASSERT_NE(wk, nullptr);
    EXPECT_EQ(wk->disp_flags, 0x800u);
    EXPECT_EQ(wk->disp_on, 1);
    // The new object stands at the head of list 5.
    EXPECT_EQ(work_top[5], wk);
    // Takes works until the pool has none left. The setter then has to answer null and must not
    // use a work it did not get.
    while (work_get(nullptr, 13, 1)) {
    }
    EXPECT_EQ(sys_mode_ef0_set(), nullptr);
    work_init();
}

TEST_F(Attract, ThePressStartTitleTimesOutToTheLogo)
{
    leave_card_check();
    to_mode(1);
    fd_frame(START);
    ASSERT_EQ(Sys->mode, 7);
    // The press that led here has already been played, so the count begins with the title's set-up
    // frame: 1 + 1800 + 1 = 1802 frames, within the 2000 allowed.
    const int frames = until([] { return Sys->mode != 7; }, 2000);
    EXPECT_EQ(frames, 1 + 1800 + 1) << "its set-up, 1800 frames, then the logo";
    EXPECT_EQ(Sys->mode, 1);
    EXPECT_EQ(Sys->step, 0);
}

TEST_F(Attract, StartDoesNotRestartTheCardStepsOrThePressStartTitle)
{
    // The card check: start there answers the no-card message, not the attract.
    fd_frame(START);
    EXPECT_EQ(Sys->mode, 8);
    to_mode(1);
    fd_frame(START);
    ASSERT_EQ(Sys->mode, 7);
    // Three frames take the title past its set-up, so that its timer is already running when start
    // comes again.
    fd_frames(3);
    const s16 timer = Sys->wait_cnt;
    fd_frame(START);
    EXPECT_EQ(Sys->mode, 7);
    EXPECT_EQ(Sys->step, 1) << "the press-start title goes on";
    // One less than before is what a frame without any button would give. A restart would have put
    // step and timer back to their beginning.
    EXPECT_EQ(Sys->wait_cnt, timer - 1);
    // The point save.
    Sys->mode = 10;
    Sys->step = 0;
    vms_work.play_point = 100;
    fd_frame();
    fd_frame(START);
    EXPECT_EQ(Sys->mode, 10);
}

TEST_F(Attract, TheResetChordEndsTheProgramExceptDuringThePointSave)
{
    // Start together with the buttons of 0x0360. Taking START out leaves 0x0360, which is held
    // below without any effect until start completes the chord.
    const u32 chord = 0x8360;
    // exit_req is shared by the whole program: it is cleared first so that an older request is not
    // taken for this one, and again at the end so that none is left behind.
    exit_req = 0;
    Sys->mode = 10;
    Sys->step = 0;
    vms_work.play_point = 100;
    fd_frames(3, chord);
    EXPECT_EQ(Sys->mode, 10);
    EXPECT_EQ(exit_req, 0) << "not checked during the point save";
    to_mode(1, 400);
    // The other buttons are held for two frames before start joins them, so the request has to
    // come in the very frame in which the chord is complete.
    fd_frames(2, chord & ~START);
    fd_frame(chord);
    EXPECT_EQ(exit_req, 1);
    exit_req = 0;
}

TEST_F(Attract, ThePromptBlinksTwentyOnFifteenOff)
{
    // Shown, with a count of 20: the state the attract's first screen sets.
    coin_blink = {1, 20};
    std::string seen;
    for (int i = 0; i < 90; i++) {
        const s32 before = str_cnt;
        coin_disp();
        // A string more in the buffer means that the prompt was drawn in this call. The count is
        // taken anew before each call, so the reset at the end of the loop body does not upset the
        // comparison.
        seen += str_cnt > before ? '#' : '.';
        if (str_cnt > before) {
            const auto& t = str_buf[before];
            EXPECT_EQ(std::string(t.text), "PRESS START BUTTON");
            EXPECT_EQ(t.x, 52);
            EXPECT_EQ(t.y, 98);
            EXPECT_EQ(t.col, 11);
        }
        if (str_cnt > 8) SysTransReset();
    }
    // The first run has 19 calls and not 20, because each call counts down before it draws: the
    // 20th call brings the count to 0 and already hides the prompt. Later runs are whole, which
    // makes 19 + 15 + 20 + 15 + 20 + 1 = 90 calls.
    EXPECT_EQ(seen, std::string(19, '#') + std::string(15, '.') + std::string(20, '#') +
                        std::string(15, '.') + std::string(20, '#') + std::string(1, '.'));
}

TEST_F(Attract, TheTitlesObjectsFollowItsTimeline)
{
    leave_card_check();
    to_mode(3);
    ASSERT_GE(until([] { return Sys->step == 1; }, 2000), 0);
    // The logo with its two glows, the backdrop and the floor; then the letters (freed after
    // 389), the logo parts, the halo, the flash (20 frames) and the sparkles (60 frames).
    EXPECT_EQ(work_cnt[11], 5);
    EXPECT_EQ(fog_work.density, 1780.0f);
    // One run serves all rows, so the counters have to rise from row to row. The step from 22
    // objects to 10 is the twelve letters leaving together once the counter has passed 389.
    const struct {
        s16 counter;
        s16 objects; // on list 11 once the counter has been reached
    } cases[] = {
        {187, 5},  {188, 6},  {238, 11}, {290, 17}, {349, 17}, {350, 20},
        {375, 21}, {380, 22}, {391, 10}, {400, 11}, {501, 15},
    };
    for (const auto& c : cases) {
        ASSERT_GE(until([&] { return Sys->wait_cnt2 >= c.counter; }, 1000), 0);
        EXPECT_EQ(work_cnt[11], c.objects) << c.counter;
        // The fog thickens by 4.625 a frame while the counter is below 320.
        const f32 frames = (f32)((c.counter < 320 ? c.counter : 319) + 90);
        // The counter starts at -90, hence the 90 added to the frames. At 187 that makes 277
        // frames and 1780 + 1281.125 = 3061.125; from 320 on the density stays at 409 frames'
        // worth, 3671.625.
        EXPECT_NEAR(fog_work.density, 1780.0f + 4.625f * frames, 0.05f) << c.counter;
    }
}
} // namespace
} // namespace home

namespace home {
namespace {
TEST_F(Attract, TheOpeningScenePlaysItsTimeline)
{
    // The two rows turn region and locks at once: the region decides which model comes by, the
    // locks decide how the name plates are lit.
    const struct {
        const char* what;
        u8 region;
        u32 unlock;
    } cases[] = {{"all open", 0, 0xFFFFFFFF}, {"all locked, export", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        leave_card_check();
        to_mode(2);
        // Region and locks are written when the mode has changed but before its first frame, the
        // one that sets the scene up. The start of the program is over by then and cannot
        // overwrite them.
        Sys->region = c.region;
        for (u32& w : Sys->unlock) w = c.unlock;
        int frames = 0, plates = 0, lit = 0;
        bool piece_at_30 = false;
        u8 kind_at_483 = 0;
        while (Sys->mode == 2 && frames < 2000) {
            fd_frame();
            frames++;
            if (Sys->wait_cnt2 == 30) piece_at_30 = work_cnt[11] == 41;
            // The counter is read after the frame has moved it on, so the list seen at 484 is the
            // one left by the frame played at 483.
            if (Sys->wait_cnt2 == 484) {
                for (Work* wk = work_top[11]; wk; wk = wk->next)
                    if (wk->be_flag && (wk->kind == 20 || wk->kind == 44)) kind_at_483 = wk->kind;
            }
            if (Sys->wait_cnt2 >= 563 && Sys->wait_cnt2 <= 837)
                for (Work* wk = work_top[11]; wk; wk = wk->next)
                    if (wk->kind >= 55 && wk->kind <= 59 && wk->disp_on) {
                        // Counts plates times frames: a plate shown for 50 frames adds 50. lit
                        // grows only where the colour is full, so the two are equal if each plate
                        // was lit in each frame it was shown, and lit stays 0 if none ever was.
                        plates++;
                        lit += wk->fade_col[0] == 1.0f;
                    }
        }
        EXPECT_EQ(Sys->mode, 3);
        EXPECT_EQ(frames, 1723) << "the first frame sets up and plays frame 1; it ends after 1722";
        EXPECT_TRUE(piece_at_30) << "40 scene objects and the camera";
        EXPECT_EQ(kind_at_483, c.region ? 44 : 20) << "the regional model";
        EXPECT_GT(plates, 0) << "the name plates fly past";
        EXPECT_EQ(lit, c.unlock ? plates : 0) << "locked characters' plates are dark";
    }
}

TEST_F(Attract, StartDuringTheOpeningGoesToThePressStartTitle)
{
    leave_card_check();
    to_mode(2);
    fd_frames(200);
    ASSERT_EQ(Sys->mode, 2);
    fd_frame(START);
    EXPECT_EQ(Sys->mode, 7);
    EXPECT_EQ(Sys->step, 0);
}
} // namespace
} // namespace home

// The logo scene's and the title's objects on their own, moved frame by frame.
namespace home {
namespace {
// Needs no disc and no frame loop. An object is made by its setter and moved by calling its own
// routine, while the test plays the part of the screen and moves the title counter. Each test
// begins with cleared system work and an empty pool, so list counts and counter values are exact.
struct AtEf : ::testing::Test {
    void SetUp() override
    {
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        work_init();
    }
    // Still on its list (a freed object has left it).
    static bool listed(const Work* wk)
    {
        // Compares addresses, so the answer is good as long as no new object has taken the freed
        // work's place on the list.
        for (const Work* w = work_top[wk->list_no]; w; w = w->next)
            if (w == wk) return true;
        return false;
    }
    static void frames(Work* wk, int n)
    {
        // Stops as soon as the object has left its list, so the routine of a freed work is not
        // called. The counter moves after the routine: starting at 300, the first call sees 300
        // and the fifth 304.
        for (int i = 0; i < n && listed(wk); i++) {
            wk->routine(wk);
            Sys->wait_cnt2++;
        }
    }
};

TEST_F(AtEf, TheLogoPiecesReachTheirPlaceIn240Frames)
{
    Work* main = at01_ef0_set();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->rot[0], 25970);
    EXPECT_EQ(main->rot[1], 54531);
    EXPECT_EQ(main->rot[2], 25960);
    EXPECT_EQ(main->disp_flags, 0x80Eu);
    // The keys are 5 frames apart, so 50 frames end on key 10, 120 on key 24 and 240 on key 48.
    // The 119 frames further down stop one short of the end, to show that the routine changes
    // exactly at the last key.
    frames(main, 50);
    EXPECT_EQ(main->rot[0], at_deg(-185.53f)) << "key 10 exactly";
    frames(main, 70);
    EXPECT_EQ(main->rot[2], at_deg(65.07f)) << "key 24";
    frames(main, 119);
    EXPECT_EQ(main->routine_no[0], 0);
    frames(main, 1);
    EXPECT_EQ(main->routine_no[0], 1) << "still after key 48";
    EXPECT_EQ(main->rot[0], 0);
    // Piece 6 is among those tried because its final depth, 13.7, differs from the -4 of pieces 0
    // and 1.
    for (s32 piece : {0, 1, 6}) {
        Work* p = at01_ef1_set(piece);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->disp_flags, 0x801u);
        frames(p, 120);
        EXPECT_NEAR(p->pos[1], -6.8f, 1e-4f) << piece;
        frames(p, 120);
        EXPECT_EQ(p->routine_no[0], 1);
        EXPECT_NEAR(p->pos[2], piece == 6 ? 13.7f : -4.0f, 1e-4f) << piece;
    }
    // The valid pieces are 0 to 6.
    EXPECT_EQ(at01_ef1_set(7), nullptr);
}

TEST_F(AtEf, TheTitleLogoFliesInAndLightsAt380)
{
    Sys->wait_cnt2 = -90;
    Work* logo = at03_ef4_set();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(work_cnt[11], 3) << "the logo and its two glows";
    // Angles count 65536 to a full turn, so 45512 is 65536 - 20024, or -110 degrees.
    EXPECT_EQ(logo->rot[0], 45512);
    // From -90 these 270 frames bring the counter to 180, hence the 380 - 180 frames of the next
    // stretch.
    frames(logo, 270);
    EXPECT_EQ(logo->routine_no[0], 1);
    EXPECT_FLOAT_EQ(logo->pos[2], -154.0f);
    EXPECT_FLOAT_EQ(logo->scale[2], 1.0f);
    EXPECT_FLOAT_EQ(logo->fade_col[0], 0.3f);
    frames(logo, 380 - 180); // the counter reaches 380
    frames(logo, 8);
    EXPECT_FLOAT_EQ(logo->fade_col[0], 1.0f);
    EXPECT_EQ(logo->routine_no[1], 2);
}

TEST_F(AtEf, EachObjectTakesItsListAndDisplayFlags)
{
    // The rows depend on their order. The title-logo row stores its work here and the two glow
    // rows after it pass it on as their parent; without a logo a glow setter answers null.
    Work* logo = nullptr;
    const struct {
        const char* what;
        std::function<Work*()> set;
        u8 list;
        u32 flags;
    } cases[] = {
        {"logo scene, main piece", at01_ef0_set, 5, 0x80E},
        {"logo scene, piece 3", [] { return at01_ef1_set(3); }, 5, 0x801},
        {"title-logo part 4", [] { return at03_ef0_set(4); }, 11, 0x820},
        {"backdrop", at03_ef1_set, 11, 0x800},
        {"letter 11", [] { return at03_ef2_set(11); }, 11, 0xC11},
        {"sparkle 5", [] { return at03_ef3_set(5); }, 11, 0xC19},
        {"title logo", [&] { return logo = at03_ef4_set(); }, 11, 0xC17},
        {"glow 0", [&] { return at03_ef4_glow0(logo); }, 11, 0x8C00},
        {"glow 1", [&] { return at03_ef4_glow1(logo); }, 11, 0xC00},
        {"floor layer", at03_ef5_set, 11, 0},
        {"flash", at03_ef6_set, 11, 0xC00},
        {"halo", at03_ef7_set, 11, 0xC00},
        {"still logo", at03_ef8_set, 11, 0x801},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Work* wk = c.set();
        ASSERT_NE(wk, nullptr);
        EXPECT_EQ(wk->list_no, c.list);
        EXPECT_EQ(wk->disp_flags, c.flags);
        EXPECT_EQ(wk->disp_on, 1);
    }
    // The first number past each range: parts go from 0 to 4, letters from 0 to 11 and sparkles
    // from 0 to 5.
    EXPECT_EQ(at03_ef0_set(5), nullptr);
    EXPECT_EQ(at03_ef2_set(12), nullptr);
    EXPECT_EQ(at03_ef3_set(6), nullptr);
}

TEST_F(AtEf, TheTitlePartsFadeInTheGlowsOutAndTheStillLogoStands)
{
    Sys->wait_cnt2 = 300;
    Work* part = at03_ef0_set(0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->trnsl, 0.0f);
    // Four frames give 4 x 0.2 = 0.8, still fading; the fifth reaches 1 and changes the state in
    // the same frame.
    frames(part, 4);
    EXPECT_EQ(part->routine_no[0], 0);
    frames(part, 1);
    EXPECT_EQ(part->routine_no[0], 1) << "in by 0.2 a frame";
    EXPECT_EQ(part->trnsl, 1.0f);

    Sys->wait_cnt2 = 390;
    Work* logo = at03_ef4_set();
    ASSERT_NE(logo, nullptr);
    // The logo's setter makes its glows too and puts them on the same list, so the work after the
    // logo is one of them.
    Work* glow = logo->next;
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->parent.get(), logo);
    EXPECT_EQ(glow->fade_col[0], 1.0f);
    // Lit until the counter is above 399, then down by 0.01 a frame, and freed after.
    for (int i = 0; i < 10; i++) {
        glow->routine(glow);
        Sys->wait_cnt2++;
    }
    EXPECT_EQ(glow->routine_no[0], 0);
    EXPECT_EQ(glow->fade_col[0], 1.0f);
    // The ten calls above saw the counter at 390 to 399. The next one sees 400 and only changes
    // the state; dimming starts a frame later, so 50 more frames give 1 - 0.5 = 0.5.
    frames(glow, 1);
    EXPECT_EQ(glow->routine_no[0], 1) << "the counter is 400";
    frames(glow, 50);
    EXPECT_NEAR(glow->fade_col[0], 0.5f, 1e-4f);
    int n = 0;
    while (listed(glow) && n < 200) {
        frames(glow, 1);
        n++;
    }
    // One frame either way is allowed, since repeated steps of 0.01 are not exact in floating
    // point and the sum may reach 0 a frame early or late.
    EXPECT_NEAR(n, 51, 1) << "the other half, then freed";

    Work* still = at03_ef8_set();
    ASSERT_NE(still, nullptr);
    frames(still, 10);
    EXPECT_EQ(still->pos[0], 0.0f);
    EXPECT_FLOAT_EQ(still->pos[1], -0.6f);
    EXPECT_FLOAT_EQ(still->pos[2], -154.0f);
}

TEST_F(AtEf, ALetterWaitsForTheCounterThenFadesFromFull)
{
    // Its flight ends with the counter at 300; it waits until the counter is above 349.
    Sys->wait_cnt2 = 250;
    Work* l = at03_ef2_set(0);
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->fade_col[0], 0.8f);
    frames(l, 50);
    ASSERT_EQ(l->routine_no[0], 1);
    EXPECT_EQ(l->scale[2], 0.0f) << "flat once it has landed";
    // These calls see the counter at 300 to 349, each still too low. The next sees 350, and there
    // the colour jumps from 0.8 to full before it begins to fall.
    frames(l, 350 - 300);
    EXPECT_EQ(l->routine_no[0], 1) << "waiting while the counter was 349 or less";
    EXPECT_FLOAT_EQ(l->fade_col[0], 0.8f);
    frames(l, 1);
    EXPECT_EQ(l->routine_no[0], 2);
    EXPECT_EQ(l->fade_col[0], 1.0f);
    frames(l, 20);
    EXPECT_NEAR(l->fade_col[0], 0.5f, 1e-4f) << "down by 0.025 a frame";
    EXPECT_NEAR(l->fade_col[1], 0.5f, 1e-4f);
    EXPECT_NEAR(l->fade_col[2], 0.5f, 1e-4f);
}

TEST_F(AtEf, HalfWayTheLogoAndASparkleStandWhereTheirRatesPutThem)
{
    // The logo flies 370 units nearer, turns 110 degrees and flattens from 3 to 1 in depth in
    // 270 frames: at its 136th frame (t = 135) half of each.
    Sys->wait_cnt2 = -90;
    Work* logo = at03_ef4_set();
    ASSERT_NE(logo, nullptr);
    // The first frame is t = 0, so 136 frames are needed for t = 135. Half of 370 units brings
    // -524 to -339, and half of the way from 3 to 1 gives a depth of 2.
    frames(logo, 136);
    EXPECT_NEAR(logo->pos[2], -524.0f + 185.0f, 1e-2f);
    EXPECT_NEAR(logo->scale[2], 2.0f, 1e-4f);
    const s32 half = (65536 - 10012) & 0xFFFF; // -55 degrees
    // The mask brings negative angles into 0 to 65535, where -55 degrees is 55524; without it the
    // same direction could compare as two different numbers.
    for (int i = 0; i < 3; i++) EXPECT_NEAR(logo->rot[i] & 0xFFFF, half, 2) << i;
    // A sparkle grows by 0.04 a frame; its colour is the sine of 3 x its frame in degrees.
    Work* s = at03_ef3_set(2);
    ASSERT_NE(s, nullptr);
    // The sine begins at 0 in the first frame, so the 11th shows 3 x 10 = 30 degrees and the 31st
    // 3 x 30 = 90. The size already grows in the first frame, so after 31 frames it has 31 steps:
    // 0.85 + 1.24 = 2.09.
    frames(s, 11);
    EXPECT_NEAR(s->fade_col[0], 0.5f, 1e-3f) << "sin 30";
    frames(s, 20);
    EXPECT_NEAR(s->fade_col[1], 1.0f, 1e-3f) << "sin 90";
    EXPECT_NEAR(s->scale[0], 0.85f + 31 * 0.04f, 1e-4f);
    EXPECT_NEAR(s->scale[1], 0.85f + 31 * 0.04f, 1e-4f);
}

TEST_F(AtEf, TheHaloRisesTo075ThenPulsesEvery72Frames)
{
    Work* h = at03_ef7_set();
    ASSERT_NE(h, nullptr);
    frames(h, 74);
    EXPECT_EQ(h->routine_no[0], 0) << "still rising by 0.01 a frame";
    EXPECT_NEAR(h->fade_col[0], 0.74f, 1e-3f);
    while (h->routine_no[0] == 0) frames(h, 1);
    std::vector<f32> c;
    // 150 samples cover two pulses of 72, so each of the first 72 has its partner one pulse later.
    for (int i = 0; i < 150; i++) {
        frames(h, 1);
        c.push_back(h->fade_col[0]);
    }
    for (int i = 0; i < 72; i++) EXPECT_NEAR(c[i + 72], c[i], 1e-5f) << i;
    EXPECT_NEAR(c[18] - 0.75f, -(c[54] - 0.75f), 1e-3f) << "half a pulse later, the other side";
    // A colour that stood still at 0.75 would pass both checks above; this one asks for a real
    // swing.
    EXPECT_GT(std::fabs(c[18] - 0.75f), 0.2f);
}

TEST_F(AtEf, WithAFullPoolObjectsAreMissing)
{
    // Empties the pool before the setters are tried; the title logo, which needs works for its
    // glows as well, has to answer null.
    while (work_get(nullptr, 3, 1)) {
    }
    EXPECT_EQ(at03_ef4_set(), nullptr);
    EXPECT_EQ(at03_ef4_glow0(nullptr), nullptr) << "no logo, no glow";
    EXPECT_EQ(sys_mode_ef0_set(), nullptr);
}

TEST_F(AtEf, LettersFlyShrinkAndFade)
{
    // The first letter lands long before the counter passes 389 and then waits. The second starts
    // at 360, so 390 comes while it is still flying, and its flight of 50 frames has to end first:
    // the counter is then already at 410.
    const struct {
        s16 start; // the title counter when the letter starts
        int frames_alive;
    } cases[] = {{187, 390 - 187}, {360, 390 - 360}};
    for (const auto& c : cases) {
        work_init();
        Sys->wait_cnt2 = c.start;
        Work* l = at03_ef2_set(3);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->disp_flags, 0xC11u);
        EXPECT_FLOAT_EQ(l->scale[2], 10.0f);
        frames(l, 20);
        EXPECT_FLOAT_EQ(l->pos[0], 64.4f);
        EXPECT_FLOAT_EQ(l->scale[2], 10.0f);
        frames(l, 30);
        EXPECT_EQ(l->routine_no[0], 1);
        // The 20 and 30 frames played above count as part of the letter's life.
        int alive = 50;
        while (listed(l) && alive < 1000) {
            frames(l, 1);
            alive++;
        }
        EXPECT_LE(alive, c.frames_alive + 52) << c.start;
        EXPECT_GE(Sys->wait_cnt2, 390) << "freed once the counter is above 389";
    }
}

TEST_F(AtEf, SparklesFlashAndTheHaloPulses)
{
    Work* s = at03_ef3_set(2);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->scale[0], 0.85f);
    int n = 0;
    f32 peak = 0.0f;
    while (listed(s) && n < 100) {
        frames(s, 1);
        n++;
        // The colour is read only while the sparkle is listed, so what stands in a freed work
        // cannot become the peak.
        if (listed(s) && s->fade_col[0] > peak) peak = s->fade_col[0];
    }
    // At 3 degrees a frame, 60 frames make half a turn: the sine goes up to 1 and back to 0, and
    // there the sparkle ends.
    EXPECT_EQ(n, 60);
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
    Work* h = at03_ef7_set();
    ASSERT_NE(h, nullptr);
    frames(h, 76); // 75 steps of 0.01, and one more for the rounding of the sum
    EXPECT_EQ(h->routine_no[0], 1);
    f32 lo = 1.0f, hi = 0.0f;
    // Exactly one pulse, so both its lowest and its highest point fall within the loop wherever in
    // the pulse it begins.
    for (int i = 0; i < 72; i++) {
        frames(h, 1);
        lo = std::min(lo, h->fade_col[0]);
        hi = std::max(hi, h->fade_col[0]);
    }
    EXPECT_NEAR(lo, 0.5f, 1e-3f);
    EXPECT_NEAR(hi, 1.0f, 1e-3f);
    Work* f = at03_ef6_set();
    ASSERT_NE(f, nullptr);
    n = 0;
    while (listed(f) && n < 100) {
        frames(f, 1);
        n++;
    }
    EXPECT_EQ(n, 20);
}
} // namespace
} // namespace home

namespace home {
namespace {
TEST_F(Attract, AfterAGameThePointsAreSavedThenTheRankingShows)
{
    leave_card_check();
    ASSERT_GT(fd_press_to_menu(1), 0);
    ASSERT_GT(fd_menu_decide(1), 0);
    // Waits until the game itself is running before it is ended.
    ASSERT_GE(until([] { return Sys->task == 2 && Sys->mode == 1; }, 50), 0);
    EXPECT_EQ(Sys->last_menu, 0) << "the home menu started an arcade game";
    EXPECT_EQ(vms_work.play_point, 100);
    game_end();
    std::string order;
    s32 last = -1;
    // After "10 0 6 " the text has 7 characters, so the loop goes on until the fourth mode has
    // been added and then stops, before the attract can move on.
    for (int i = 0; i < 1500 && order.size() < 8; i++) {
        fd_frame();
        if (Sys->mode != last) order += std::to_string(last = Sys->mode) + " ";
    }
    EXPECT_EQ(order, "10 0 6 1 ") << "the point save, the attract again from the ranking";
    // The 100 points have to move, not be copied: the full amount arrives here and nothing stays
    // behind in vms_work.
    EXPECT_EQ(cs_secret_work.play_point, 100) << "the points were converted";
    EXPECT_EQ(vms_work.play_point, 0);
}
} // namespace
} // namespace home

namespace home {
namespace {
// The title's backdrops on a disc whose title model file marks each model's group, so that
// the texture-coordinate walk finds its vertices.
struct TitleBackdrop : DiscSuite<> {
    static void SetUpTestSuite()
    {
        PolOpts pol;
        // Begins with the options the disc already uses for this file and raises the model count
        // to 34 if it is lower, so the rest of the file keeps its usual shape.
        ASSERT_TRUE(disc_pol_opts("DM07POL.BIN", &pol));
        if (pol.models < 34) pol.models = 34;
        PolFile f = build_pol(pol);
        // The mark goes into the finished file, because the models' offsets are known only once it
        // has been built.
        for (u32 off : f.model_off) f.pol[off + 27] |= 0x80;
        DiscOptions o;
        o.contents["DM07POL.BIN"] = f.pol;
        o.contents["DM07TEX.BIN"] = f.tex;
        make_disc(o);
    }
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        ASSERT_EQ(fd_attract_still(), 1);
    }
    void TearDown() override
    {
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
    // The first vertex's texture coordinates of a model.
    static bool first_uv(void* model, f32* u, f32* v)
    {
        // The order matters: begin sets the walk on the model, next moves it to a vertex, and only
        // then is there something to get. Both answer 0 when they succeed. The walk is shared and
        // get names no model, so a model's values must be fetched before the next begin.
        if (!model || obj_uv_begin(model, model) != 0 || obj_uv_next() != 0) return false;
        obj_uv_get(u, v);
        return true;
    }
};

TEST_F(TitleBackdrop, TheTexturesDriftAlongTheirDiagonalsAndRepeatEvery200Frames)
{
    fd_frame(START);
    for (int i = 0; i < 4000 && Sys->mode != 3; i++) fd_frame();
    ASSERT_EQ(Sys->mode, 3);
    for (int i = 0; i < 2000 && Sys->step != 1; i++) fd_frame();
    // The backdrop draws model 5 from model 6's coordinates, u + o and v + o; the floor
    // model 7 from model 8's, u - o and v + o; o grows by 0.005 a frame and wraps after 0.995.
    const struct {
        const char* what;
        s32 drawn, source;
        f32 du;
    } cases[] = {{"backdrop", 5, 6, 1.0f}, {"floor", 7, 8, -1.0f}};
    void* drawn[2] = {obj_model(obj_dm07, 5), obj_model(obj_dm07, 7)};
    ASSERT_NE(drawn[0], nullptr);
    ASSERT_NE(drawn[1], nullptr);
    std::vector<f32> off[2];
    // Two rounds of 200 frames and 20 more, so that both wraps expected below are seen.
    for (int f = 0; f < 420; f++) {
        fd_frame();
        for (int k = 0; k < 2; k++) {
            SCOPED_TRACE(cases[k].what);
            f32 u, v, su, sv;
            ASSERT_TRUE(first_uv(obj_model(obj_dm07, cases[k].drawn), &u, &v));
            ASSERT_TRUE(first_uv(obj_model(obj_dm07, cases[k].source), &su, &sv));
            // The offset is taken from v, which moves the same way in both models, and u is then
            // checked against it. At an offset of 0.25 the backdrop's u has to lie 0.25 above its
            // source and the floor's 0.25 below.
            const f32 o = v - sv;
            EXPECT_NEAR(u - su, cases[k].du * o, 1e-5f) << f;
            off[k].push_back(o);
        }
    }
    for (int k = 0; k < 2; k++) {
        SCOPED_TRACE(cases[k].what);
        int wraps = 0;
        f32 top = 0.0f;
        for (size_t f = 1; f < off[k].size(); f++) {
            top = std::max(top, off[k][f]);
            // A value smaller than the one before can only be the wrap. One round has the 200
            // values from 0 to 199 x 0.005 = 0.995, so the last before a wrap is 0.995 and the
            // next is 0.
            if (off[k][f] < off[k][f - 1]) {
                wraps++;
                EXPECT_NEAR(off[k][f - 1], 0.995f, 1e-4f);
                EXPECT_NEAR(off[k][f], 0.0f, 1e-6f);
                // The guard keeps the index within the samples; a wrap less than 200 frames in has
                // no earlier one to compare with.
                if (f >= 200) EXPECT_NEAR(off[k][f - 200], 0.0f, 1e-6f) << "200 frames before";
            } else {
                EXPECT_NEAR(off[k][f] - off[k][f - 1], 0.005f, 1e-5f) << f;
            }
        }
        EXPECT_EQ(wraps, 2);
        EXPECT_NEAR(top, 0.995f, 1e-4f);
    }
}
} // namespace
} // namespace home
