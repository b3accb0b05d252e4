// The lobby's card checks frame by frame on the home build: on the host's card (ZELT_VMU)
// holding the player's system file, each entry type's path to its message and the player
// going on without the card; the kept card of the eight-drive stand-in pulled and put back
// while a message shows; and, with the network-file check made to report the kept drive,
// the network file saved with the system file, loaded back, a changed key, and the network
// count flag travelling in the file to the next check.
#include "game/net.h"
#include "game/system.h"
#include "game/vms.h"
#include "game/vms_data.h"
#include "tests/fixtures/card_fake.h"
#include "tests/fixtures/card_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/vms_card.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
constexpr u32 DECIDE = 0x0040, CANCEL = 0x0020, LEFT = 0x0800;

struct NetCheck : DiscSuite<> {
    TempDir dir;
    bool started = false;
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        vms_net_seam = 0;
    }
    void TearDown() override
    {
        vms_net_seam = 0;
        card_none();
        if (started) fd_restart();
        started = false;
        testing::internal::GetCapturedStderr();
    }
    std::string card_path() const { return dir.file("card.bin"); }
    // The build started on the host's card holding the system file, run until the boot
    // has loaded it (the card in use, its drive kept).
    void start_loaded()
    {
        card_use(card_path(), vms_card_image({{"ZRVBRNX2_SYS", vms_sys_image(vms_sys_body(0))}}));
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        started = true;
        ASSERT_GE(card_until(
                      nullptr, [] { return vms_work.card_used != 0; }, 300),
                  0);
        fd_frames(0, 30);
        ASSERT_EQ(vms_work.kept, 0);
    }
    // One frame with pad 1's word, then the check of the frame.
    static s32 step(s32 type, u32 press = 0)
    {
        fd_frame(press);
        return net_vms_main(type);
    }
    // Frames with nothing pressed until the check stops running or stands in its message
    // step; the result, and the messages it showed ("4 3 5").
    struct Out {
        s32 result;
        std::string msgs;
    };
    static Out run(s32 type, int max = 200)
    {
        Out o{NET_VMS_RUNNING, ""};
        const u8 msg_step = type == 10 ? 3 : 5;
        for (int i = 0; i < max; i++) {
            const u8 shown = vms_work.msg_shown ? vms_work.msg_no : 0;
            o.result = step(type);
            if (vms_work.msg_shown && vms_work.msg_no != shown)
                o.msgs += (o.msgs.empty() ? "" : " ") + std::to_string(vms_work.msg_no);
            if (o.result != NET_VMS_RUNNING || vms_work.net_step == msg_step) break;
        }
        return o;
    }
    // From the first message: on through message 3, message 5 answered "go on" with the
    // lever; the selector closing; the fade-out; the result.
    static s32 go_on(s32 type, std::string* msgs)
    {
        const auto note = [msgs] { *msgs += " " + std::to_string(vms_work.msg_no); };
        if (vms_work.net_sub == 0) {
            step(type, DECIDE);
            note();
            step(type);
        }
        step(type, CANCEL);
        note();
        EXPECT_EQ(vms_work.answer, 1) << "message 5 opens on retrying";
        step(type, LEFT);
        EXPECT_EQ(vms_work.answer, 0);
        step(type, DECIDE);
        EXPECT_EQ(vms_work.answer, 0x80);
        vms_work.answer = 0; // the selector has closed
        for (int i = 0; i < 120; i++)
            if (const s32 r = step(type); r != NET_VMS_RUNNING) return r;
        return NET_VMS_RUNNING;
    }
};

// The card in use holds its system file, but no drive is reported holding the network file:
// every type but 0 stops at message 4 (the card lacks its files), or 3 with no card in use,
// and going on without the card gives 0. Type 0 saves both files on a card with room.
TEST_F(NetCheck, EachTypeEndsInItsMessageAndZeroWhenThePlayerGoesOn)
{
    start_loaded();
    const struct {
        s32 type;
        bool in_use;
        const char* msgs;
    } cases[] = {
        {1, true, "4 3 5"}, {2, true, "4 3 5"}, {3, true, "4 3 5"},  {4, true, "4 3 5"},
        {5, true, "4 3 5"}, {6, true, "4 3 5"}, {10, true, "4 3 5"}, {1, false, "3 5"},
        {10, false, "3 5"}, {0, false, "3 5"},
    };
    for (const auto& c : cases) {
        vms_work.card_used = c.in_use;
        net_vms_init();
        Out o = run(c.type);
        ASSERT_EQ(o.result, NET_VMS_RUNNING) << c.type;
        EXPECT_EQ(go_on(c.type, &o.msgs), NET_VMS_OFF) << c.type;
        EXPECT_EQ(o.msgs, c.msgs) << c.type << " in use " << c.in_use;
    }
    // type 6 first banks the pending shop points
    vms_work.card_used = 1;
    vms_work.play_point = 25;
    const u16 points = cs_secret_work.play_point;
    net_vms_init();
    EXPECT_EQ(run(6).msgs, "4");
    EXPECT_EQ(vms_work.play_point, 0);
    EXPECT_EQ(cs_secret_work.play_point, points + 25);
    EXPECT_EQ(net_vms_main(7), NET_VMS_OFF);
    EXPECT_EQ(net_vms_main(-1), NET_VMS_OFF);
}

// The kept card taken out while message 4 shows: the check runs again (no card, message 3);
// put back, it runs again.
TEST_F(NetCheck, TheKeptCardPulledAndPutBackRestartsTheCheck)
{
    ASSERT_EQ(fd_start(s_disc->path()), 1);
    started = true;
    card_fake_use();
    g_fake.drive[2] = {true, true, false, false, 100};
    ASSERT_GE(card_until(
                  nullptr, [] { return vms_check_unit() == 0x04; }, 100),
              0);
    fd_frames(0, 5);
    vms_work.card_used = 1;
    vms_work.kept = 2;
    vms_date_keep(2);
    net_vms_init();
    Out o = run(1);
    ASSERT_EQ(o.msgs, "4");
    card_fake_remove(2);
    o = run(1, 20);
    EXPECT_EQ(o.msgs, "3");
    EXPECT_EQ(vms_work.net_sub, 1);
    card_fake_insert(2, true);
    for (int i = 0; i < 20 && vms_work.net_step == 5; i++) step(1);
    EXPECT_EQ(vms_work.net_step, 2) << "checking again";
}
// On the host's card with no network file: type 0 finds neither check reporting the kept
// drive (message 3); with the network-file check made to report it, the load is tried and
// fails: message 1, or 2 for type 0, each a step before the player's choice.
TEST_F(NetCheck, ANetworkFileThatCannotBeReadGivesItsMessage)
{
    start_loaded();
    const struct {
        s32 seam, type;
        const char* msgs;
    } cases[] = {{0, 0, "3"}, {1, 1, "1"}, {1, 5, "1"}, {1, 0, "2"}};
    for (const auto& c : cases) {
        vms_net_seam = c.seam;
        net_vms_init();
        Out o = run(c.type);
        EXPECT_EQ(o.msgs, c.msgs) << c.type;
        EXPECT_EQ(vms_work.net_sub, 1) << c.type;
        EXPECT_EQ(go_on(c.type, &o.msgs), NET_VMS_OFF) << c.type;
    }
    EXPECT_EQ(vms_work.net_cnt_flag, 0);
}

// The network file's body (0x980 bytes) with the key, the handle, the entry number and the
// count flag at their offsets.
std::vector<u8> net_body(const char* key, const char* handle, u32 entry, u8 cnt_flag)
{
    std::vector<u8> b(0x980, 0);
    memcpy(&b[0x732], key, 8);
    memcpy(&b[0x720], handle, strlen(handle));
    put32(&b, 0x208, entry);
    b[0x750] = cnt_flag;
    return b;
}

// The body of a data file of the card image: after the 128-byte header and the icon.
std::vector<u8> card_body(const std::string& card, const char* name, size_t size)
{
    const std::vector<u8> img = card_image_file(card, name);
    if (img.size() < 0x280 + size) return {};
    return std::vector<u8>(img.begin() + 0x280, img.begin() + 0x280 + (long)size);
}

struct NetFile : NetCheck {
    // The build started on the host's card holding the system file and a network file whose
    // key the lobby holds, the network-file check reporting the kept drive.
    void start_with(const std::vector<u8>& body)
    {
        card_use(card_path(),
                 vms_card_image(
                     {{"ZRVBRNX2_SYS", vms_sys_image(vms_sys_body(0))},
                      {"BRX_NET_.NET", vms_file_image("BRX-NET_NET", "", body), false, 0xFF}}));
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        started = true;
        ASSERT_GE(card_until(
                      nullptr, [] { return vms_work.card_used != 0; }, 300),
                  0);
        fd_frames(0, 30);
        ASSERT_EQ(vms_work.kept, 0);
        memcpy(net_file_key, &body[0x732], 8);
        memcpy(vms_work.net_key_copy, &body[0x732], 6);
        memcpy(net_handle, &body[0x720], sizeof net_handle);
        net_entry_num = 4321;
        vms_net_seam = 1;
    }
    std::string card() const { return read_file(card_path()); }
};

// The file loads, the key is the lobby's, both files are written back: the network file
// with the lobby's fields at their offsets, the system file whole.
TEST_F(NetFile, TheNetworkFileLoadsAndSaveAllWritesBothFiles)
{
    ASSERT_NO_FATAL_FAILURE(start_with(net_body("KEY12345", "HANDLE", 99, 0)));
    net_entry_num = 4321;
    net_vms_init();
    const Out o = run(1, 400);
    EXPECT_EQ(o.result, NET_VMS_OK);
    EXPECT_EQ(o.msgs, "") << "no message on a card that is fine";
    const std::vector<u8> b = card_body(card(), "BRX_NET_.NET", 0x980);
    ASSERT_EQ(b.size(), 0x980u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[0x732]), 8), "KEY12345");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[0x720]), 6), "HANDLE");
    EXPECT_EQ(b[0x208] | b[0x209] << 8, 4321) << "the lobby's entry number, not the file's";
    EXPECT_EQ(b[0x750], 0);
    const std::vector<u8> sys = card_body(card(), "ZRVBRNX2_SYS", 0x728);
    ASSERT_EQ(sys.size(), 0x728u) << "the system file written with it";
}

// A key that is not the lobby's gives message 4 after the load.
TEST_F(NetFile, AChangedKeyGivesMessageFour)
{
    ASSERT_NO_FATAL_FAILURE(start_with(net_body("KEY12345", "HANDLE", 99, 0)));
    memcpy(vms_work.net_key_copy, "OTHERK", 6);
    net_vms_init();
    const Out o = run(1, 400);
    EXPECT_EQ(o.result, NET_VMS_RUNNING);
    EXPECT_EQ(o.msgs, "4");
    EXPECT_EQ(vms_work.net_step, 5);
    EXPECT_EQ(vms_work.net_sub, 0) << "the player may retry";
}

// Type 5 raises the count flag, which travels in the network file; the next check of type 1
// counts it once and writes it cleared.
TEST_F(NetFile, TypeFivesFlagIsCountedAtTheNextTypeOne)
{
    ASSERT_NO_FATAL_FAILURE(start_with(net_body("KEY12345", "HANDLE", 99, 0)));
    const u8 plays = cs_secret_work.net_play;
    net_vms_init();
    ASSERT_EQ(run(5, 400).result, NET_VMS_OK);
    EXPECT_EQ(card_body(card(), "BRX_NET_.NET", 0x980)[0x750], 1) << "the flag saved";
    EXPECT_EQ(cs_secret_work.net_play, plays) << "not counted yet";
    vms_work.net_cnt_flag = 0; // only the file carries it now
    net_vms_init();
    ASSERT_EQ(run(1, 400).result, NET_VMS_OK);
    EXPECT_EQ(cs_secret_work.net_play, plays + 1);
    EXPECT_EQ(card_body(card(), "BRX_NET_.NET", 0x980)[0x750], 0);
    net_vms_init();
    ASSERT_EQ(run(1, 400).result, NET_VMS_OK);
    EXPECT_EQ(cs_secret_work.net_play, plays + 1) << "counted once";
}
} // namespace
} // namespace home
