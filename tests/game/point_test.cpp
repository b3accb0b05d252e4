// Play points and their conversion into the shop record, the play-time clock, and the card
// steps of the attract (the start-up load and the point save after a game) against a
// recording stand-in for the card service, driven frame by frame on the synthetic disc.
#include "game/attract.h"
#include "game/flow.h"
#include "game/system.h"
#include "game/vms.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace home {
namespace {

// ---- the points and the level ------------------------------------------------------------

TEST(Points, PendingPointsStayWithinTheirRange)
{
    const struct {
        s32 start, add, want;
    } cases[] = {
        {9990, 20, 9999}, {50, -100, 0}, {0, 100, 100}, {9999, 1, 9999}, {100, -100, 0},
    };
    for (const auto& c : cases) {
        vms_work.play_point = c.start;
        d_point_add(c.add);
        EXPECT_EQ(vms_work.play_point, c.want) << c.start << " + " << c.add;
    }
}

TEST(Points, ConversionRaisesTheLevelAndStopsAt99)
{
    const struct {
        const char* what;
        bool versus;
        u8 level, progress;
        u16 total;
        s32 pending;
        u8 level_want, progress_want;
        u16 total_want;
    } cases[] = {
        {"a level from 150 progress", false, 98, 50, 0, 1000, 99, 50, 1000},
        {"level and progress stop at 99", false, 98, 50, 0, 2000, 99, 99, 2000},
        {"several levels at once", false, 1, 90, 0, 2500, 4, 40, 2500},
        {"the total stops at 9999", false, 5, 0, 9500, 900, 5, 90, 9999},
        {"versus points count a quarter", true, 1, 0, 0, 30, 1, 7, 30},
        {"versus at the top", true, 99, 99, 9999, 400, 99, 99, 9999},
    };
    for (const auto& c : cases) {
        secret_work_init();
        cs_secret_work.level = c.level;
        cs_secret_work.progress = c.progress;
        (c.versus ? cs_secret_work.vs_point : cs_secret_work.play_point) = c.total;
        (c.versus ? vms_work.vs_point : vms_work.play_point) = c.pending;
        c.versus ? v_point_get() : d_point_get();
        EXPECT_EQ(cs_secret_work.level, c.level_want) << c.what;
        EXPECT_EQ(cs_secret_work.progress, c.progress_want) << c.what;
        EXPECT_EQ(c.versus ? cs_secret_work.vs_point : cs_secret_work.play_point, c.total_want)
            << c.what;
        EXPECT_EQ(c.versus ? vms_work.vs_point : vms_work.play_point, 0) << c.what;
    }
}

TEST(Points, TheShopRecordStartsAtLevelOne)
{
    memset(&cs_secret_work, 0xFF, sizeof cs_secret_work);
    secret_work_init();
    CsSecretWork want{};
    want.level = 1;
    want.net[0] = 2;
    EXPECT_EQ(memcmp(&cs_secret_work, &want, sizeof want), 0);
}

// A system file written by anything else may hold any byte: what the game later uses as an
// index or a limit is brought into range when it is loaded.
TEST(Points, ALoadedFileOfAllOnesIsBroughtIntoRange)
{
    memset(&cs_secret_work, 0xFF, sizeof cs_secret_work);
    memset(&option_w, 0xFF, sizeof option_w);
    vms_load_check();
    const CsSecretWork& cs = cs_secret_work;
    EXPECT_EQ(cs.level, 99);
    EXPECT_EQ(cs.progress, 99);
    EXPECT_EQ(cs.play_point, 9999);
    EXPECT_EQ(cs.vs_point, 9999);
    EXPECT_EQ(cs.hour, 99);
    EXPECT_EQ(cs.minute, 59);
    EXPECT_EQ(cs.second, 59);
    EXPECT_EQ(option_w.difficulty, 1);
    EXPECT_EQ(option_w.round_time, 2);
    EXPECT_EQ(option_w.damage, 1);
    EXPECT_EQ(option_w.speed, 0);
    EXPECT_EQ(option_w.com_window[0], 0);
    EXPECT_EQ(option_w.com_window[1], 0);
    cs_secret_work.level = 0;
    option_w.difficulty = 7;
    vms_load_check();
    EXPECT_EQ(cs_secret_work.level, 1);
    EXPECT_EQ(option_w.difficulty, 7) << "a setting in range is kept";
}

// ---- the recording card --------------------------------------------------------------------

struct FakeCard {
    s32 unit = 0, file = 0, free = 0, exec = 0; // slot masks
    s32 load = 1, auto_save = 1, save = 1;      // results of the card operations
    bool corrupt = false;                       // the loaded file is all ones
    std::string log;
};
FakeCard card;

void note(const std::string& s)
{
    card.log += s + " ";
}

const VmsService fake_service = {
    [] { return card.unit; },
    [] { return card.file; },
    [] { return card.exec; },
    [] { return card.free; },
    [] { return 0; },
    [] { return 0; },
    [](s32 slot) { note("date" + std::to_string(slot)); },
    [](s32 slot, s32) {
        note("load" + std::to_string(slot));
        if (card.load == 1 && card.corrupt) {
            memset(&cs_secret_work, 0xFF, sizeof cs_secret_work);
            memset(&option_w, 0xFF, sizeof option_w);
        }
        return card.load;
    },
    [] {
        note("create");
        if (card.auto_save == 1) card.file = card.unit & -card.unit;
        return card.auto_save;
    },
    [](s32 slot, s32) {
        note("save" + std::to_string(slot));
        return card.save;
    },
    [](s32 msg, s32) { note("m" + std::to_string(msg)); },
    [] { note("k" + std::to_string(vms_work.msg_kind)); },
    [](s32) {},
};

struct CardSteps : DiscSuite<> {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        card = FakeCard{};
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        vms_service = &fake_service;
    }
    void TearDown() override
    {
        vms_service = nullptr;
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
    // Frames until done() holds; with press, start (and decide) is pressed on pad 1 on odd
    // frames while a card screen waits for an answer (a card step before its fade-out).
    static int until(const std::function<bool()>& done, int max = 600, bool press = false)
    {
        for (int i = 0; i < max; i++) {
            if (done()) return i;
            const bool asks = Sys && ((Sys->mode == 8 && Sys->step > 1 && Sys->step < 6) ||
                                      (Sys->mode == 10 && Sys->step == 5));
            fd_frame(press && asks && (i & 1) ? 0x8040 : 0);
        }
        return -1;
    }
    static bool at(s32 mode, s32 step)
    {
        return Sys && Sys->task == 1 && Sys->mode == mode && Sys->step == step;
    }
};

TEST_F(CardSteps, StartUpCardStates)
{
    const struct {
        const char* what;
        s32 unit, file, free;
        s32 load, auto_save;
        bool press; // start pressed on the card's message
        const char* log;
        u8 used;
    } cases[] = {
        {"no card", 0, 0, 0, 1, 1, true, "m0 m7 ", 0},
        {"a card with the file", 4, 4, 4, 1, 1, false, "m0 m1 load2 m2 date2 ", 1},
        {"a card with room", 1, 0, 1, 1, 1, true, "m0 m3 m4 create m5 date0 ", 1},
        {"a full card", 2, 0, 0, 1, 1, true, "m0 m8 ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        card.unit = c.unit;
        card.file = c.file;
        card.free = c.free;
        card.load = c.load;
        card.auto_save = c.auto_save;
        ASSERT_GE(until([] { return at(8, 1); }), 0);
        const int seen = until([] { return Sys->step != 1; });
        // The fade's first frame ran with the step's set-up.
        if (c.unit == 0)
            EXPECT_EQ(seen, 9 + 60) << "the fade, then 60 frames looking";
        else
            EXPECT_EQ(seen, 9 + 1) << "a card is taken as soon as the fade is over";
        ASSERT_GE(until([] { return Sys && Sys->mode == 9; }, 600, c.press), 0)
            << card.log << int(Sys->step) << int(Sys->sub_step);
        EXPECT_EQ(card.log, c.log);
        EXPECT_EQ(vms_work.card_used, c.used);
        if (c.used) {
            EXPECT_EQ(vms_work.last_slot, c.file ? 2 : 0);
        }
        fd_frame();
        EXPECT_EQ(Sys->mode, 0) << "step 9 starts the attract over";
    }
}

TEST_F(CardSteps, ACardInsertedAtTheNoCardMessageIsTakenUp)
{
    ASSERT_GE(until([] { return at(8, 5); }), 0);
    fd_frames(3);
    EXPECT_TRUE(at(8, 5));
    card.unit = card.free = 1;
    fd_frames(2);
    EXPECT_TRUE(at(8, 3));
    EXPECT_EQ(card.log, "m0 m7 m3 ");
}

TEST_F(CardSteps, AFailedLoadOrCreateWaitsForStartAndLooksAgain)
{
    card.unit = card.file = card.free = 1;
    card.load = 0;
    ASSERT_GE(until([] { return card.log.find("m9") != std::string::npos; }), 0);
    fd_frames(20);
    EXPECT_TRUE(at(8, 2)) << "the failure stays up until start";
    EXPECT_EQ(vms_work.card_used, 0);
    card.file = 0;
    card.auto_save = 0;
    ASSERT_GE(until([] { return card.log.find("m6") != std::string::npos; }, 600, true), 0);
    EXPECT_EQ(card.log.substr(0, 24), "m0 m1 load0 m9 m0 m3 m4 ");
    EXPECT_TRUE(at(8, 3));
}

TEST_F(CardSteps, ACorruptSystemFileIsClampedOnLoad)
{
    card.unit = card.file = card.free = 1;
    card.corrupt = true;
    ASSERT_GE(until([] { return Sys && Sys->mode == 9; }), 0);
    EXPECT_EQ(cs_secret_work.level, 99);
    EXPECT_EQ(cs_secret_work.hour, 99);
    EXPECT_EQ(option_w.difficulty, 1);
    EXPECT_EQ(option_w.speed, 0);
}

TEST_F(CardSteps, PointSave)
{
    const struct {
        const char* what;
        s32 play, vs;
        u8 used;
        s32 save;
        const char* log;
        u8 used_after;
    } cases[] = {
        {"saved", 500, 0, 1, 1, "k1 k4 save3 k5 ", 1},
        {"play and versus points", 500, 40, 1, 1, "k3 k4 save3 k5 ", 1},
        {"versus points only", 0, 40, 1, 1, "k2 k4 save3 k5 ", 1},
        {"the save fails", 500, 0, 1, 0, "k1 k4 save3 k6 ", 0},
        {"the card is gone", 500, 0, 1, 3, "k1 k4 save3 k7 ", 0},
        {"no card was used", 500, 0, 0, 1, "k1 ", 0},
        {"nothing to save and no card", 0, 0, 0, 1, "k2 ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_EQ(fd_attract_still(), 1);
        card.log.clear();
        secret_work_init();
        vms_work.play_point = c.play;
        vms_work.vs_point = c.vs;
        vms_work.card_used = c.used;
        vms_work.last_slot = 3;
        card.save = c.save;
        Sys->last_menu = 0; // an arcade game has just ended
        Sys->menu_no = 6;
        Sys->mode = 0;
        Sys->step = 0;
        fd_frame();
        ASSERT_EQ(Sys->mode, 10) << "after a game the attract starts with the point save";
        // decide/cancel on pad 1 is pressed only to answer a failure
        const int frames = until([] { return Sys && Sys->mode != 10; }, 800, c.save != 1 && c.used);
        ASSERT_GE(frames, 0);
        EXPECT_EQ(card.log, c.log);
        EXPECT_EQ(cs_secret_work.play_point, c.play);
        EXPECT_EQ(cs_secret_work.vs_point, c.vs);
        EXPECT_EQ(vms_work.play_point, 0);
        EXPECT_EQ(vms_work.card_used, c.used_after);
        EXPECT_EQ(Sys->last_menu, 0xFF);
        fd_frame();
        EXPECT_EQ(Sys->mode, 6) << "then the ranking";
    }
}

TEST_F(CardSteps, PlayTimeCountsSecondsAndStopsAt99_59_59)
{
    ASSERT_EQ(fd_attract_still(), 1);
    const struct {
        u8 h, m, s;
        u8 h_want, m_want, s_want;
    } cases[] = {
        {0, 0, 0, 0, 0, 1},
        {0, 59, 59, 1, 0, 0},
        {12, 34, 59, 12, 35, 0},
        {99, 59, 59, 99, 59, 59},
    };
    for (const auto& c : cases) {
        fd_frames(61); // the general timer passes one second in 60 frames
        cs_secret_work.hour = c.h;
        cs_secret_work.minute = c.m;
        cs_secret_work.second = c.s;
        int frames = 0;
        while (cs_secret_work.second == c.s && cs_secret_work.minute == c.m && frames < 61) {
            fd_frame();
            frames++;
        }
        EXPECT_EQ(cs_secret_work.hour, c.h_want) << int(c.h);
        EXPECT_EQ(cs_secret_work.minute, c.m_want) << int(c.h);
        EXPECT_EQ(cs_secret_work.second, c.s_want) << int(c.h);
        if (c.h != 99) {
            EXPECT_LE(frames, 60);
        }
    }
}
} // namespace
} // namespace home
