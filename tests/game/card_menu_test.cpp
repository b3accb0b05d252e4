// The memory-card menu on the host's card, driven frame by frame from the home menu: saving
// to the kept drive and elsewhere, the overwrite question, too little room, loading from a
// card without the file, a save that cannot reach the card file, a loaded screen position,
// failed loads that change nothing, and a card taken out during a question (the eight-drive
// stand-in).
#include "game/home_menu.h"
#include "game/ranking.h"
#include "game/system.h"
#include "game/vms.h"
#include "graphics/nlproj.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/card_fake.h"
#include "tests/fixtures/card_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/vms_card.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
constexpr u32 UP = 0x2000, DOWN = 0x1000, DECIDE = 0x0040, CANCEL = 0x0020;

struct CardMenu : DiscSuite<> {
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
    std::string card() const { return read_file(dir.file("card.bin")); }
    // The build on the host's card holding image, on to the home menu; fake: the eight
    // stand-in drives in place of the library.
    void start(const std::vector<u8>& image, bool fake = false)
    {
        card_use(dir.file("card.bin"), image);
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        started = true;
        if (fake) card_fake_use();
    }
    void to_menu() { ASSERT_GT(fd_press_to_menu(1), 0); }
    static bool main_ready()
    {
        return Sys->game_mode == HM_CARD && Sys->mode == 2 && Sys->sub_step == 3 && !fade_cnt();
    }
    // From the home menu into the card menu's item (0 save, 1 load) and on to its drive
    // choice with a drive selected.
    void open(int item)
    {
        ASSERT_GT(fd_menu_decide(1, HM_CARD), 0);
        ASSERT_GE(card_until(&log, main_ready, 100), 0);
        for (int i = 0; i < item; i++) press(DOWN);
        press(DECIDE);
        ASSERT_GE(card_until(
                      &log,
                      [] {
                          return vms_work.msg_no == 1 || vms_work.msg_no == 12 ||
                                 vms_work.msg_no == 2;
                      },
                      100),
                  0);
    }
    // A press on pad 1 in one frame, nothing in the next.
    void press(u32 pad)
    {
        log.step();
        fd_frame(pad);
        log.step();
        fd_frame();
        log.step();
    }
    // Frames until the message byte holds msg.
    void wait_msg(int msg, int max = 200)
    {
        ASSERT_GE(card_until(
                      &log, [msg] { return vms_work.msg_no == msg; }, max),
                  0)
            << "message " << msg << " after " << log.log;
    }
    // Frames until the drive choice of save (step 3) or load (step 2) takes input.
    void wait_choice()
    {
        ASSERT_GE(card_until(
                      &log,
                      [] {
                          const u8 want = Sys->sub_step2 == 0 ? 3 : 2;
                          return Sys->sub_step == 5 && Sys->sub_step3 == want && !fade_cnt();
                      },
                      100),
                  0);
    }
    // Frames until the yes/no selector has closed after its answer.
    void wait_closed()
    {
        ASSERT_GE(card_until(
                      &log, [] { return vms_work.answer == 0; }, 60),
                  0);
        fd_frame();
    }
};

std::vector<u8> card_with(const std::vector<u8>& body)
{
    return vms_card_image({{"ZRVBRNX2_SYS", vms_sys_image(body)}});
}

std::vector<u8> full_card()
{
    return vms_card_image({{"FILLER", std::vector<u8>(197 * 512)}});
}

// Saving to the kept drive while its card is in use asks only whether to overwrite, and ends
// with message 8; elsewhere the save asks whether to use that card from now on, and yes
// makes it the kept drive.
TEST_F(CardMenu, SavingAsksToOverwriteAndWhetherToKeepTheCard)
{
    const struct {
        const char* what;
        bool in_use;
        bool keep; // yes to message 9
        const char* log;
        u8 used_after;
    } cases[] = {
        {"the kept drive", true, false, "k1 k6 k7 k8 ", 1},
        {"another card, kept", false, true, "k1 k6 k7 k9 ", 1},
        {"another card, not kept", false, false, "k1 k6 k7 k9 ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start(card_with(vms_sys_body(0)));
        to_menu();
        ASSERT_EQ(vms_work.card_used, 1) << "the boot loaded the card";
        vms_work.card_used = c.in_use;
        option_w.difficulty = 6;
        log = MsgLog{};
        open(0);
        press(DECIDE); // the drive
        wait_msg(6);
        EXPECT_EQ(vms_work.answer, VM_NO) << "no first";
        press(UP);
        press(DECIDE); // yes: overwrite
        wait_msg(c.in_use ? 8 : 9, 300);
        if (!c.in_use) {
            EXPECT_EQ(vms_work.answer, VM_NO);
            if (c.keep) press(UP);
            press(DECIDE);
            wait_closed();
        } else {
            press(DECIDE);
        }
        ASSERT_GE(card_until(&log, main_ready, 100), 0) << "back to the menu's items";
        EXPECT_EQ(log.log, c.log);
        EXPECT_EQ(vms_work.card_used, c.used_after);
        if (c.used_after) {
            EXPECT_EQ(vms_work.kept, 0);
        }
        if (c.keep) {
            EXPECT_EQ(memcmp(&vms_work.kept_date, &vms_slot[0].date, 8), 0) << "its new date";
        }
        const std::vector<u8> sys = card_image_file(card(), "ZRVBRNX2_SYS");
        ASSERT_EQ(sys.size(), 5u * 512);
        EXPECT_EQ(sys[0x280 + 0x6F0], 6) << "saved";
    }
}

// A save to the card in use that cannot reach the card file shows the failure and gives up
// the card, and the file keeps its bytes; with the cause gone the next save is written.
TEST_F(CardMenu, ASaveThatCannotBeWrittenShowsItsFailure)
{
    start(card_with(vms_sys_body(0)));
    to_menu();
    ASSERT_EQ(vms_work.card_used, 1);
    const std::string before = card();
    const std::string blocker = dir.file("card.bin.new");
    ASSERT_EQ(mkdir(blocker.c_str(), 0777), 0); // the new copy cannot be made
    option_w.difficulty = 6;
    log = MsgLog{};
    open(0);
    press(DECIDE); // the drive
    wait_msg(6);
    press(UP);
    press(DECIDE); // yes: overwrite
    wait_msg(10, 300);
    EXPECT_EQ(vms_work.card_used, 0) << "the card is no longer in use";
    EXPECT_EQ(card(), before) << "the file keeps its bytes";
    press(DECIDE);
    wait_choice();
    rmdir(blocker.c_str());
    press(DECIDE);
    wait_msg(6);
    press(UP);
    press(DECIDE);
    wait_msg(9, 300); // saved; use this card from now on?
    EXPECT_EQ(log.log, "k1 k6 k7 k10 k1 k6 k7 k9 ");
    const std::vector<u8> sys = card_image_file(card(), "ZRVBRNX2_SYS");
    ASSERT_EQ(sys.size(), 5u * 512);
    EXPECT_EQ(sys[0x280 + 0x6F0], 6) << "saved";
}

// The overwrite question stands on no: deciding at once, or cancelling, saves nothing and
// goes back to the drive choice.
TEST_F(CardMenu, TheOverwriteQuestionStandsOnNo)
{
    for (u32 answer : {DECIDE, CANCEL}) {
        SCOPED_TRACE(answer);
        TearDown();
        SetUp();
        start(card_with(vms_sys_body(0)));
        to_menu();
        const std::string before = card();
        log = MsgLog{};
        open(0);
        press(DECIDE);
        wait_msg(6);
        press(answer);
        wait_choice();
        EXPECT_EQ(log.log, "k1 k6 k1 ");
        EXPECT_EQ(card(), before);
    }
}

TEST_F(CardMenu, TooLittleRoomAndNoFileGoBackToTheDriveChoice)
{
    start(full_card());
    to_menu();
    open(0);
    wait_choice();
    press(DECIDE);
    wait_msg(3);
    press(DECIDE);
    wait_msg(4);
    press(DECIDE);
    wait_choice();
    EXPECT_EQ(log.log, "k1 k3 k4 k1 ");
    press(CANCEL); // out of the drive choice
    ASSERT_GE(card_until(&log, main_ready, 100), 0);
    log = MsgLog{};
    press(DOWN);
    press(DECIDE);
    wait_choice();
    press(DECIDE);
    wait_msg(14);
    press(DECIDE);
    wait_msg(12);
    EXPECT_EQ(log.log, "k12 k14 k12 ");
}

// A loaded file's screen position is applied as the menu fades out.
TEST_F(CardMenu, ALoadedScreenPositionIsAppliedAtTheFadeOut)
{
    std::vector<u8> body = vms_sys_body(0);
    putf(&body, 0x700, 5.0f);
    putf(&body, 0x704, -3.0f);
    vms_sys_sums(&body);
    start(card_with(body));
    to_menu();
    ASSERT_EQ(option_w.scr_ofs_x, 5.0f);
    option_w.scr_ofs_x = option_w.scr_ofs_y = 0.0f;
    nlSetWindowSize(0, 0, 640, 480);
    open(1);
    press(DECIDE);
    wait_msg(15);
    wait_msg(31, 300); // loaded from the kept drive
    EXPECT_EQ(nl_windowSizeLeft, 0.0f) << "not before the fade-out";
    press(DECIDE);
    ASSERT_GE(card_until(&log, main_ready, 100), 0);
    EXPECT_EQ(log.log, "k12 k15 k31 ");
    EXPECT_EQ(option_w.scr_ofs_x, 5.0f);
    EXPECT_EQ(nl_windowSizeLeft, 5.0f);
    EXPECT_EQ(nl_windowSizeTop, -3.0f);
}

struct Snapshot {
    CsSecretWork cs;
    OptionWork opt;
    RankEntry score[RANK_ENTRY_MAX];
    static Snapshot now()
    {
        Snapshot s;
        s.cs = cs_secret_work;
        s.cs.hour = s.cs.minute = s.cs.second = 0; // the play clock runs on
        s.opt = option_w;
        memcpy(s.score, rank_score, sizeof rank_score);
        return s;
    }
    bool same(const Snapshot& o) const
    {
        return !memcmp(&cs, &o.cs, sizeof cs) && !memcmp(&opt, &o.opt, sizeof opt) &&
               !memcmp(score, o.score, sizeof score);
    }
};

// A failed load changes nothing; on the kept drive it also ends the card's use (message 17),
// elsewhere it says only that it failed (18).
TEST_F(CardMenu, AFailedLoadChangesNothing)
{
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "the kept drive" : "a card not in use");
        TearDown();
        SetUp();
        std::vector<u8> body = vms_sys_body(0);
        body[0x0C] = 40; // level 40
        vms_sys_sums(&body);
        start(kept ? card_with(body)
                   : vms_card_image({{"ZRVBRNX2_SYS", vms_sys_image(body, 0xFFFFFFFF, 2)}}));
        to_menu();
        ASSERT_EQ(vms_work.card_used, kept);
        if (kept) vmu_image()[198 * 512 + 7] ^= 0xFF; // the card's file goes bad since
        cs_secret_work.level = 12;
        const Snapshot before = Snapshot::now();
        log = MsgLog{};
        open(1);
        press(DECIDE);
        wait_msg(kept ? 17 : 18, 300);
        EXPECT_TRUE(Snapshot::now().same(before));
        EXPECT_EQ(cs_secret_work.level, 12);
        EXPECT_EQ(vms_work.card_used, 0);
        press(DECIDE);
        wait_msg(12);
        EXPECT_EQ(log.log, kept ? "k12 k15 k17 k12 " : "k12 k15 k18 k12 ");
    }
}

// A card taken out while the overwrite question waits: the save goes back to the drive
// choice, which drops to its no-card message.
TEST_F(CardMenu, ACardTakenOutDuringAQuestion)
{
    start({}, true);
    g_fake.drive[2] = {true, true, false, false, 100};
    to_menu(); // the stand-in's file does not load: start goes on
    open(0);
    EXPECT_EQ(vms_work.selected, 2);
    press(DECIDE);
    wait_msg(6);
    card_fake_remove(2);
    wait_msg(2);
    EXPECT_EQ(log.log, "k1 k6 k1 k2 ");
    EXPECT_EQ(vms_work.selected, -1);
    EXPECT_EQ(g_fake.log.find("save"), std::string::npos) << "nothing saved";
    card_fake_insert(5);
    ASSERT_GE(card_until(
                  &log, [] { return vms_work.selected == 5; }, 30),
              0)
        << "a card put in is offered";
    EXPECT_EQ(vms_work.msg_no, 1);
}
} // namespace
} // namespace home
