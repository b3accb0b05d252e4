// Play points and their conversion into the shop record, the play-time clock, and the card
// steps of the attract (the start-up load and the point save after a game) on the host's
// card, driven frame by frame on the synthetic disc.
#include "game/attract.h"
#include "game/flow.h"
#include "game/system.h"
#include "game/vms.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/card_fake.h"
#include "tests/fixtures/card_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/fixtures/vms_card.h"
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
    want.page = 2;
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

// ---- the card steps on the host's card ---------------------------------------------------

struct CardSteps : DiscSuite<> {
    TempDir dir;
    MsgLog log;
    bool started = false;
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        log = MsgLog{};
    }
    void TearDown() override
    {
        card_none();
        if (started) fd_restart();
        started = false;
        testing::internal::GetCapturedStderr();
    }
    // Starts the build with the host's card holding image (none: no card at all).
    void start(const std::vector<u8>* image)
    {
        if (image)
            card_use(dir.file("card.bin"), *image);
        else
            card_none();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        started = true;
    }
    // Frames until done() holds; with press, start is pressed on odd frames while a card step
    // waits for an answer.
    int until(const std::function<bool()>& done, int max = 600, bool press = false)
    {
        return card_until(&log, done, max, [press](int i) -> u32 {
            const bool asks = Sys && ((Sys->mode == 8 && Sys->step > 1 && Sys->step < 6) ||
                                      (Sys->mode == 10 && Sys->step == 5));
            return press && asks && (i & 1) ? 0x8040 : 0;
        });
    }
};

std::vector<u8> card_with_file()
{
    return vms_card_image({{"ZRVBRNX2_SYS", vms_sys_image(vms_sys_body(0))}});
}

// 196 blocks taken: 4 left, fewer than the system file needs.
std::vector<u8> full_card()
{
    return vms_card_image({{"FILLER", std::vector<u8>(196 * 512, 0x5A)}});
}

TEST_F(CardSteps, StartUpCardStates)
{
    const std::vector<u8> with_file = card_with_file(), blank = vms_card_image({}),
                          full = full_card();
    const struct {
        const char* what;
        const std::vector<u8>* card;
        bool press; // start pressed on the card's message
        const char* log;
        u8 used;
    } cases[] = {
        {"no card", nullptr, true, "m0 m7 ", 0},
        {"a card with the file", &with_file, false, "m0 m1 m2 ", 1},
        {"a card with room", &blank, true, "m0 m3 m4 m5 ", 1},
        {"a full card", &full, true, "m0 m8 ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start(c.card);
        ASSERT_GE(until([] { return attract_at(8, 1); }), 0);
        const int seen = until([] { return Sys->step != 1; });
        // The fade's first frame ran with the step's set-up.
        if (!c.card)
            EXPECT_EQ(seen, 9 + 60) << "the fade, then 60 frames looking";
        else
            EXPECT_EQ(seen, 9 + 1) << "a card is taken as soon as the fade is over";
        ASSERT_GE(until([] { return Sys && Sys->mode == 9; }, 600, c.press), 0)
            << log.log << int(Sys->step) << int(Sys->sub_step);
        EXPECT_EQ(log.log, c.log);
        EXPECT_EQ(vms_work.card_used, c.used);
        if (c.used) {
            EXPECT_EQ(vms_work.kept, 0);
            if (c.card == &with_file)
                EXPECT_EQ(vms_work.kept_date.year, 2001) << "the date of the file loaded";
            else
                EXPECT_GT(vms_work.kept_date.year, 2001) << "the date of the file created";
            EXPECT_EQ(vms_slot[0].sys_file, VMS_FILE_PRESENT);
        }
        // a loaded file's screen position takes two frames of its own
        EXPECT_GE(until([] { return Sys->mode == 0; }, 4), 0) << "step 9 starts the attract over";
    }
}

TEST_F(CardSteps, ACardInsertedAtTheNoCardMessageIsTakenUp)
{
    start(nullptr);
    card_fake_use();
    ASSERT_GE(until([] { return attract_at(8, 5); }), 0);
    fd_frames(3);
    EXPECT_TRUE(attract_at(8, 5));
    card_fake_insert(2);
    ASSERT_GE(until([] { return attract_at(8, 3); }, 10), 0);
    fd_frame();
    log.step();
    EXPECT_EQ(log.log, "m0 m7 m3 ");
    EXPECT_EQ(vms_work.selected, 2);
}

// A load that fails shows its message until start, and start goes on without the card (the
// card's file would fail again); a card whose file cannot be made says so.
TEST_F(CardSteps, AFailedLoadWaitsForStartAndGoesOnWithoutTheCard)
{
    const std::vector<u8> bad =
        vms_card_image({{"ZRVBRNX2_SYS", vms_sys_image(vms_sys_body(0), 0xFFFFFFFF, 1)}});
    start(&bad);
    ASSERT_GE(until([this] { return log.log.find("m9") != std::string::npos; }), 0);
    fd_frames(20);
    EXPECT_TRUE(attract_at(8, 2)) << "the failure stays up until start";
    EXPECT_EQ(vms_work.card_used, 0);
    ASSERT_GE(until([] { return Sys->mode == 9; }, 600, true), 0);
    EXPECT_EQ(log.log, "m0 m1 m9 ");
    EXPECT_EQ(read_file(dir.file("card.bin")), std::string(bad.begin(), bad.end()))
        << "the card is left as it was";
}

// Creating the file fails on a card with room but no free directory entry: the failure is
// shown (not taken as saved) and start looks again.
TEST_F(CardSteps, AFailedCreateIsShownAndStartLooksAgain)
{
    const std::vector<u8> no_entry = vms_card_image({}, 208);
    start(&no_entry);
    ASSERT_GE(until([this] { return log.log.find("m6") != std::string::npos; }, 600, true), 0);
    EXPECT_EQ(log.log, "m0 m3 m4 m6 ");
    EXPECT_EQ(vms_work.card_used, 0);
    EXPECT_TRUE(attract_at(8, 3));
    ASSERT_GE(until([this] { return log.log.size() > 12; }, 100, true), 0);
    EXPECT_EQ(log.log, "m0 m3 m4 m6 m0 ") << "start looks again";
}

// A card that cannot be written is never taken as created: a card file of the wrong size
// (left as it is, since it may be something else of the user's) and a place where no file
// can be made show the create's failure, the card is not used and the file keeps its bytes.
TEST_F(CardSteps, ACardThatCannotBeWrittenIsNotCreated)
{
    constexpr size_t NO_FILE = ~size_t{0};
    const struct {
        const char* what;
        const char* file;
        size_t size;
    } cases[] = {
        {"an empty file", "card.bin", 0},
        {"half a card", "card.bin", 65536},
        {"a byte short", "card.bin", 131071},
        {"a byte over", "card.bin", 131073},
        {"a folder that is not there", "none/card.bin", NO_FILE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::string path = dir.file(c.file);
        const std::string odd(c.size == NO_FILE ? 0 : c.size, 'Z');
        if (c.size != NO_FILE) write_file(path, odd);
        setenv("ZELT_VMU", path.c_str(), 1);
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        started = true;
        ASSERT_GE(until([this] { return log.log.find("m6") != std::string::npos; }, 600, true), 0)
            << log.log;
        EXPECT_EQ(log.log, "m0 m3 m4 m6 ") << "the create's failure";
        EXPECT_EQ(vms_work.card_used, 0);
        EXPECT_NE(vms_slot[0].sys_file, VMS_FILE_PRESENT);
        EXPECT_EQ(read_file(path), odd) << "the file keeps its bytes";
    }
}

TEST_F(CardSteps, PointSave)
{
    const std::vector<u8> with_file = card_with_file(), full = full_card();
    const struct {
        const char* what;
        const std::vector<u8>* card;
        s32 play, vs;
        u8 used;
        s32 kept;
        const char* log;
        u8 used_after;
    } cases[] = {
        {"saved", &with_file, 500, 0, 1, 0, "k1 k4 k5 ", 1},
        {"play and versus points", &with_file, 500, 40, 1, 0, "k3 k4 k5 ", 1},
        {"versus points only", &with_file, 0, 40, 1, 0, "k2 k4 k5 ", 1},
        {"the card has no file to save over", &full, 500, 0, 1, 0, "k1 k4 k6 ", 0},
        {"no card in the kept drive", &with_file, 500, 0, 1, 3, "k1 k4 k7 ", 0},
        {"no card was used", &with_file, 500, 0, 0, 0, "k1 ", 0},
        {"nothing to save and no card", &with_file, 0, 0, 0, 0, "k2 ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start(c.card);
        ASSERT_GE(until([] { return Sys && Sys->mode == 9; }, 600, true), 0);
        ASSERT_GE(until([] { return Sys->mode == 0; }, 4), 0);
        const std::string before = read_file(dir.file("card.bin"));
        log = MsgLog{};
        secret_work_init();
        vms_work.play_point = c.play;
        vms_work.vs_point = c.vs;
        vms_work.card_used = c.used;
        vms_work.kept = c.kept;
        vms_work.msg_no = 0;
        Sys->last_menu = 0; // an arcade game has just ended
        Sys->menu_no = 6;
        Sys->mode = 0;
        Sys->step = 0;
        fd_frame();
        ASSERT_EQ(Sys->mode, 10) << "after a game the attract starts with the point save";
        // decide/cancel on pad 1 is pressed only to answer a failure
        const bool fails = c.used_after != c.used;
        ASSERT_GE(until([] { return Sys && Sys->mode != 10; }, 800, fails), 0);
        EXPECT_EQ(log.log, c.log);
        EXPECT_EQ(cs_secret_work.play_point, c.play);
        EXPECT_EQ(cs_secret_work.vs_point, c.vs);
        EXPECT_EQ(vms_work.play_point, 0);
        EXPECT_EQ(vms_work.card_used, c.used_after);
        EXPECT_EQ(Sys->last_menu, 0xFF);
        const std::string after = read_file(dir.file("card.bin"));
        if (c.used_after) {
            // the saved file holds the banked points
            const std::vector<u8> sys = card_image_file(after, "ZRVBRNX2_SYS");
            ASSERT_EQ(sys.size(), 5u * 512);
            EXPECT_EQ(sys[0x280 + 0x0E] | sys[0x280 + 0x0F] << 8, c.play);
            EXPECT_EQ(sys[0x280 + 0x12] | sys[0x280 + 0x13] << 8, c.vs);
        } else {
            EXPECT_EQ(before, after) << "nothing written";
        }
        fd_frame();
        EXPECT_EQ(Sys->mode, 6) << "then the ranking";
    }
}

TEST_F(CardSteps, ThePointScreenWaits120FramesUnlessCancelSkipsIt)
{
    start(nullptr);
    ASSERT_GE(until([] { return Sys && Sys->mode == 9; }, 600, true), 0);
    ASSERT_GE(until([] { return Sys->mode == 0; }, 4), 0);
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        secret_work_init();
        vms_work.play_point = 500;
        vms_work.card_used = 0;
        Sys->last_menu = 0;
        Sys->menu_no = 6;
        Sys->mode = 0;
        Sys->step = 0;
        fd_frame();
        ASSERT_EQ(Sys->mode, 10);
        ASSERT_GE(until([] { return Sys->step == 2; }, 60), 0) << "the fade in";
        // B on pad 0 on the wait's second frame
        const int frames = card_until(
            nullptr, [] { return Sys->step == 6; }, 300,
            [cancel](int i) -> u32 { return cancel && i == 1 ? 0x0020 : 0; });
        if (cancel)
            EXPECT_EQ(frames, 2);
        else
            EXPECT_EQ(frames, 120);
        EXPECT_EQ(cs_secret_work.play_point, 500);
        ASSERT_GE(until([] { return Sys->mode != 10; }, 60), 0);
    }
}

TEST_F(CardSteps, PlayTimeCountsSecondsAndStopsAt99_59_59)
{
    start(nullptr);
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
    // One second is 48827 counts of the general timer: 60 frames from one tick to the next.
    cs_secret_work.hour = 1;
    const auto next_tick = [] {
        const u8 s = cs_secret_work.second;
        int n = 0;
        while (cs_secret_work.second == s && n < 200) {
            fd_frame();
            n++;
        }
        return n;
    };
    next_tick();
    EXPECT_EQ(next_tick(), 60);
    EXPECT_EQ(next_tick(), 60);
}
} // namespace
} // namespace home
