// The card service frame by frame: on the host's card (ZELT_VMU) from the connect event to
// the first mount, what a blank card, a foreign executable and a full card give, the tasks'
// answers; two cards of the eight-drive stand-in mounted in turn; and the start-up load of
// card images that go wrong one way each, which show their message and change nothing.
#include "game/attract.h"
#include "game/flow.h"
#include "game/ranking.h"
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

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
struct CardService : DiscSuite<> {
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
    std::string card_path() const { return dir.file("card.bin"); }
    std::string card_file() const { return read_file(card_path()); }
    // The build started with the host's card holding image (empty: a card file not there
    // yet, so a blank card).
    void start(const std::vector<u8>& image)
    {
        card_use(card_path(), image);
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        started = true;
    }
    // Runs one operation or task a frame until it stops answering running.
    static s32 run(const std::function<s32()>& step, s32 running, int max = 60)
    {
        for (int i = 0; i < max; i++) {
            const s32 r = step();
            if (r != running) return r;
            fd_frame();
        }
        return running;
    }
    // Frames until the boot flow stands at step (its message up).
    void boot_to(s32 step, bool press = false)
    {
        ASSERT_GE(card_until(
                      &log, [step] { return attract_at(8, step) && Sys->sub_step >= 1; }, 600,
                      [press](int i) -> u32 { return press && (i & 1) ? 0x8000 : 0; }),
                  0)
            << log.log;
    }
};

// From the connect event to the end of the first mount every waiting check answers -1;
// then a blank card: no file, 200 free blocks, room for both files.
TEST_F(CardService, ABlankCardIsPendingUntilItsFirstMount)
{
    start({});
    std::string seen;
    for (int i = 0; i < 40; i++) {
        const s32 u = vms_check_unit();
        const char c = u < 0 ? 'p' : u == 0 ? '0' : '1';
        if (seen.empty() || seen.back() != c) seen += c;
        EXPECT_EQ(vms_check_datafile() < 0, u < 0);
        EXPECT_EQ(vms_check_free_exec() < 0, u < 0);
        fd_frame();
    }
    EXPECT_EQ(seen, "0p1") << "none, pending, mounted";
    EXPECT_EQ(vms_slot[0].state, VMS_ST_MOUNTED);
    EXPECT_EQ(vms_work.mounted, 0);
    EXPECT_EQ(vms_check_datafile(), 0);
    EXPECT_EQ(vms_check_execfile(), 0);
    EXPECT_EQ(vms_check_free_data(), 1);
    EXPECT_EQ(vms_check_free_exec(), 1) << "69 blocks for both files";
    EXPECT_EQ(vms_slot[0].free_blocks, 200);
    EXPECT_EQ(vms_slot[0].exec_room, 200);
    EXPECT_EQ(vms_ports_net_ck(), 0);
    EXPECT_EQ(vms_card_ck(1), 0) << "no other drive";
    EXPECT_EQ(vms_card_ck(-1), 0);
    EXPECT_EQ(vms_card_ck(8), 0);
    VmsDate d;
    EXPECT_EQ(vms_date_get(-1, &d), 0) << "no drive is no card";
    EXPECT_EQ(d.year, 0);
}

// Room for the executable counts only where no other program's executable sits, and for
// what the card lacks: 64 blocks with the system file present.
TEST_F(CardService, WhatTheExecutableNeedsIsCounted)
{
    const struct {
        const char* what;
        std::vector<VmsCardFile> files;
        s32 own, other, free_exec;
    } cases[] = {
        {"a foreign executable", {{"OTHERGAME_VM", std::vector<u8>(10 * 512), true}}, 0, 1, 0},
        {"the system file and 131 blocks left",
         {{"ZRVBRNX2_SYS", vms_sys_image(vms_sys_body(0))}, {"FILLER", std::vector<u8>(64 * 512)}},
         0,
         0,
         1},
        {"the system file and 63 blocks left",
         {{"ZRVBRNX2_SYS", vms_sys_image(vms_sys_body(0))}, {"FILLER", std::vector<u8>(132 * 512)}},
         0,
         0,
         0},
        {"the game's executable", {{"ZRVBRNX2__VM", vms_exec_file({}), true}}, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start(vms_card_image(c.files));
        fd_frames(30);
        EXPECT_EQ(vms_check_execfile(), c.own);
        EXPECT_EQ(vms_check_other_execfile(), c.other);
        EXPECT_EQ(vms_check_free_exec(), c.free_exec);
    }
}

// Saving everything rewrites a system file that is there and refuses a card without one;
// saving the system file creates it. A full card's create fails, and says so.
TEST_F(CardService, TheTasksAnswerWhatTheyDid)
{
    start({});
    boot_to(3); // the blank card's "create one?" waits for start
    vms_work.task_step = 0;
    EXPECT_EQ(run([] { return vms_task_save_all(0, 0); }, VMS_TASK_RUNNING), VMS_TASK_FAILED);
    vms_work.task_step = 0;
    EXPECT_EQ(run([] { return vms_task_save_all(3, 0); }, VMS_TASK_RUNNING), VMS_TASK_NO_CARD);
    EXPECT_EQ(card_file(), "") << "nothing written";
    EXPECT_EQ(run([] { return vms_data_save(VMS_SYSTEM, 0); }, VMS_RUNNING), BU_OK);
    EXPECT_EQ(vms_slot[0].sys_file, VMS_FILE_PRESENT);
    EXPECT_GT(vms_slot[0].date.year, 2001);
    EXPECT_EQ(card_image_file(card_file(), "ZRVBRNX2_SYS").size(), 5u * 512);
    EXPECT_EQ(vms_work.running, 0);
    EXPECT_EQ(vms_work.op_step, 0);

    TearDown();
    SetUp();
    start(vms_card_image({{"FILLER", std::vector<u8>(197 * 512)}}));
    boot_to(4); // no room
    const std::string before = card_file();
    vms_work.selected = 0;
    EXPECT_EQ(run(vms_task_auto_save, VMS_TASK_RUNNING), VMS_TASK_FAILED) << "not saved";
    EXPECT_EQ(vms_slot[0].result, BU_NO_ROOM);
    EXPECT_EQ(vms_work.saving, 0);
    EXPECT_EQ(card_file(), before);
    vms_work.selected = -1;
    EXPECT_EQ(run(vms_task_auto_save, VMS_TASK_RUNNING), VMS_TASK_FAILED) << "no drive";
}

// The card executable is the disc's "VS4.BIN", its first 64 blocks from block 0, written
// after packing the data files when they leave the room in pieces; its data block is
// rewritten in place and read back with the system file, whose older shop fields it then
// overrides.
TEST_F(CardService, TheExecutableIsWrittenWholeAndItsBlockReadBack)
{
    // A 100-block file, a 50-block one and a 1-block one from block 199 down, and the middle
    // one gone: 99 blocks free, only 49 of them from block 0.
    std::vector<u8> c = vms_card_image({{"FILE_A", std::vector<u8>(100 * 512, 0xA1)},
                                        {"FILE_B", std::vector<u8>(50 * 512, 0xB2)},
                                        {"FILE_C", std::vector<u8>(512, 0xC3)}});
    memset(&c[(253 * 512) + 32], 0, 32);
    for (int b = 50; b < 100; b++) put16(&c, 254 * 512 + 2 * b, 0xFFFC);
    start(c);
    // the boot creates the system file (5 blocks from 99 down) and goes on
    ASSERT_GE(card_until(
                  &log, [] { return Sys && Sys->mode == 9; }, 600,
                  [](int i) -> u32 { return i & 1 ? 0x8000 : 0; }),
              0)
        << log.log;
    ASSERT_EQ(vms_slot[0].free_blocks, 94);
    ASSERT_EQ(vms_slot[0].exec_room, 49);
    EXPECT_EQ(run([] { return vms_exec_save(0); }, VMS_RUNNING), BU_OK);
    EXPECT_EQ(vms_slot[0].own_exec, VMS_FILE_PRESENT);
    const std::vector<u8> exec = card_image_file(card_file(), "ZRVBRNX2__VM");
    ASSERT_EQ(exec.size(), 64u * 512);
    const int vs4 = disc_file_number("VS4.BIN");
    for (size_t i = 0; i < exec.size(); i += 997)
        ASSERT_EQ(exec[i], static_cast<u8>(vs4 + i)) << "byte " << i;
    EXPECT_EQ(card_image_file(card_file(), "FILE_C"), std::vector<u8>(512, 0xC3))
        << "the packed files keep their bytes";

    cs_secret_work.level = 20;
    cs_secret_work.play_point = 1111;
    EXPECT_EQ(run([] { return vms_data_save(VMS_SYSTEM, 0); }, VMS_RUNNING), BU_OK);
    cs_secret_work.level = 33;
    cs_secret_work.play_point = 4321;
    Sys->unlock[2] = 1u << 23;
    EXPECT_EQ(run([] { return vms_exec_resave(0, 0); }, VMS_RUNNING), BU_OK);
    const std::vector<u8> block5 = card_image_file(card_file(), "ZRVBRNX2__VM");
    EXPECT_EQ(memcmp(&block5[5 * 512], vms_buf_b[0], 512), 0);
    EXPECT_EQ(block5[5 * 512 + 0x39], 33);

    secret_work_init();
    memset(Sys->unlock, 0, sizeof Sys->unlock);
    vms_work.drive_mask = 1;
    vms_work.task_step = 0;
    EXPECT_EQ(run([] { return vms_task_load_all(0, 0); }, VMS_TASK_RUNNING, 100), VMS_TASK_DONE);
    EXPECT_EQ(cs_secret_work.level, 33) << "the block's";
    EXPECT_EQ(cs_secret_work.play_point, 4321);
    EXPECT_EQ(Sys->unlock[2] & (1u << 23), 1u << 23);
}

// A system file needs 5 free blocks; a card with neither file needs 69 for both (the
// system file's 5 and the executable's 64).
TEST_F(CardService, TheRoomForTheFilesIsCountedToTheBlock)
{
    const struct {
        s32 filler; // blocks taken of the blank card's 200
        s32 free_data, free_exec;
    } cases[] = {{195, 1, 0}, {196, 0, 0}, {131, 1, 1}, {132, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.filler << " blocks taken");
        TearDown();
        SetUp();
        start(vms_card_image({{"FILLER", std::vector<u8>(c.filler * 512)}}));
        fd_frames(30);
        ASSERT_EQ(vms_slot[0].free_blocks, 200 - c.filler);
        EXPECT_EQ(vms_check_free_data(), c.free_data);
        EXPECT_EQ(vms_check_free_exec(), c.free_exec);
    }
}

// A play and a pick count once in the counters of the game's mode, up to 9999; the
// options, the card menu and the shop have no counters.
TEST(PlayCounters, APlayCountsInItsModeUpTo9999)
{
    Sys = &sys_work;
    const struct {
        u8 game_mode;
        s32 counter; // -1: none
        u16 before, after;
    } cases[] = {
        {0, PLAY_ARCADE, 9998, 9999},
        {0, PLAY_ARCADE, 9999, 9999},
        {1, PLAY_VERSUS, 0, 1},
        {7, PLAY_SCORE, 9999, 9999},
        {2, PLAY_TRAINING, 40, 41},
        {5, PLAY_NETWORK, 9999, 9999},
        {3, -1, 7, 7},
        {4, -1, 7, 7},
        {6, -1, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.game_mode) << " from " << c.before);
        for (int m = 0; m < PLAY_MODES; m++) {
            play_cnt.mode[m] = c.before;
            play_cnt.chr[m][0x13] = c.before;
        }
        Sys->game_mode = c.game_mode;
        mode_cnt_up();
        pl_cnt_up(0x13);
        for (int m = 0; m < PLAY_MODES; m++) {
            const u16 want = m == c.counter ? c.after : c.before;
            EXPECT_EQ(play_cnt.mode[m], want) << "mode counter " << m;
            EXPECT_EQ(play_cnt.chr[m][0x13], want) << "pick counter " << m;
        }
    }
    memset(&play_cnt, 0, sizeof play_cnt);
    Sys->game_mode = 0;
}

// The executable's save packs the card only when the free blocks would do but the run from
// block 0 is shorter than the executable: with the room there, the files stay where they
// are.
TEST_F(CardService, TheExecutableIsWrittenWithoutPackingWhereItFits)
{
    // Ten blocks, ten more and one from block 199 down, the middle file gone: 189 blocks
    // free, 179 of them from block 0.
    std::vector<u8> c = vms_card_image({{"FILE_A", std::vector<u8>(10 * 512, 0xA1)},
                                        {"FILE_B", std::vector<u8>(10 * 512, 0xB2)},
                                        {"FILE_C", std::vector<u8>(512, 0xC3)}});
    memset(&c[(253 * 512) + 32], 0, 32);
    for (int b = 180; b < 190; b++) put16(&c, 254 * 512 + 2 * b, 0xFFFC);
    start(c);
    boot_to(3);
    ASSERT_EQ(vms_slot[0].free_blocks, 189);
    ASSERT_EQ(vms_slot[0].exec_room, 179);
    const auto fat = [this](int b) {
        const std::string f = card_file();
        return (u16)((u8)f[254 * 512 + 2 * b] | (u8)f[254 * 512 + 2 * b + 1] << 8);
    };
    const u16 c_block = fat(179);
    ASSERT_NE(c_block, 0xFFFC) << "FILE_C's block";
    EXPECT_EQ(run([] { return vms_exec_save(0); }, VMS_RUNNING), BU_OK);
    EXPECT_EQ(vms_slot[0].own_exec, VMS_FILE_PRESENT);
    EXPECT_EQ(fat(179), c_block) << "FILE_C was not moved";
    for (int b = 180; b < 190; b++) EXPECT_EQ(fat(b), 0xFFFC) << "the gap stays free: " << b;
    EXPECT_EQ(card_image_file(card_file(), "FILE_C"), std::vector<u8>(512, 0xC3));
}

// Two cards: the first pending drive is mounted, then unmounted in a later frame for the
// second, which is mounted next; the first keeps what was seen of it.
TEST_F(CardService, TwoCardsAreMountedInTurn)
{
    ASSERT_EQ(fd_start(s_disc->path()), 1);
    started = true;
    card_fake_use();
    g_fake.drive[1] = {true, false, false, false, 100};
    g_fake.drive[4] = {true, false, true, false, 3};
    std::vector<s32> units;
    for (int i = 0; i < 40 && vms_work.mounted != 4; i++) {
        fd_frame();
        const s32 u = vms_check_unit();
        if (units.empty() || units.back() != u) units.push_back(u);
    }
    EXPECT_EQ(g_fake.log, "mount 1 unmount 1 mount 4 ");
    EXPECT_EQ(units, (std::vector<s32>{0, -1, 0x12}));
    fd_frame();
    EXPECT_EQ(vms_check_unit(), 0x12);
    EXPECT_EQ(vms_slot[1].state, VMS_ST_CONNECTED) << "seen, not mounted now";
    EXPECT_EQ(vms_slot[1].free_blocks, 100) << "what was seen of it stays";
    EXPECT_EQ(vms_slot[4].state, VMS_ST_MOUNTED);
    EXPECT_EQ(vms_check_execfile(), 0x10);
    EXPECT_EQ(vms_check_free_data(), 0x02);
    // an operation on drive 1 unmounts 4 and mounts 1 again
    g_fake.log.clear();
    EXPECT_EQ(run([] { return vms_data_save(VMS_SYSTEM, 1); }, VMS_RUNNING), BU_OK);
    EXPECT_EQ(g_fake.log, "unmount 4 mount 1 save 1 ");
    EXPECT_EQ(vms_slot[4].state, VMS_ST_CONNECTED);
    EXPECT_EQ(vms_work.mounted, 1);
    EXPECT_EQ(vms_check_datafile(), 0x02);
    // a card taken out
    card_fake_remove(1);
    fd_frame();
    EXPECT_EQ(vms_slot[1].state, VMS_ST_EMPTY);
    EXPECT_EQ(vms_work.mounted, -1);
    EXPECT_EQ(vms_check_unit(), 0x10);
}

// ---- card images that go wrong ------------------------------------------------------------

struct Records {
    CsSecretWork cs;
    OptionWork opt;
    PlayCounters cnt;
    RankEntry rank[3][RANK_ENTRY_MAX];
    u32 unlock[4], sys_unlock[4];
    u8 extras;
    static Records now()
    {
        Records r;
        r.cs = cs_secret_work;
        r.cs.hour = r.cs.minute = r.cs.second = 0; // the play clock runs on
        r.opt = option_w;
        r.cnt = play_cnt;
        memcpy(r.rank[0], rank_score, sizeof rank_score);
        memcpy(r.rank[1], rank_win, sizeof rank_win);
        memcpy(r.rank[2], rank_sa, sizeof rank_sa);
        memcpy(r.unlock, vms_work.unlock, 16);
        memcpy(r.sys_unlock, Sys->unlock, 16);
        r.extras = vms_work.extras;
        return r;
    }
    bool operator==(const Records& o) const
    {
        return !memcmp(&cs, &o.cs, sizeof cs) && !memcmp(&opt, &o.opt, sizeof opt) &&
               !memcmp(&cnt, &o.cnt, sizeof cnt) && !memcmp(rank, o.rank, sizeof rank) &&
               !memcmp(unlock, o.unlock, sizeof unlock) &&
               !memcmp(sys_unlock, o.sys_unlock, sizeof sys_unlock) && extras == o.extras;
    }
};

std::vector<u8> sys_card(const std::vector<u8>& image, const std::vector<VmsCardFile>& more = {})
{
    std::vector<VmsCardFile> files = {{"ZRVBRNX2_SYS", image}};
    files.insert(files.end(), more.begin(), more.end());
    return vms_card_image(files);
}

std::vector<u8> body_with(const std::function<void(std::vector<u8>*)>& change, u8 fill = 0)
{
    std::vector<u8> b = vms_sys_body(fill);
    change(&b);
    vms_sys_sums(&b);
    return b;
}

// A block 5 of the executable: level and play points, the rest zero.
std::vector<u8> exec_block(u8 level, u8 low, u8 high)
{
    std::vector<u8> b(512, 0);
    memcpy(b.data(), vms_unlock_tbl, VMS_ITEMS);
    b[0x39] = level;
    b[0x44] = low;
    b[0x45] = high;
    return b;
}

// Each refused file shows the load's failure and changes no record, and the card keeps its
// bytes; the load never starts for a file longer than its kind's.
TEST_F(CardService, ABadSystemFileIsRefusedAndChangesNothing)
{
    std::vector<u8> bad_sum = vms_sys_body(0);
    bad_sum[0x100] ^= 1;
    const struct {
        const char* what;
        std::vector<u8> card;
    } cases[] = {
        {"a body of 0x729 bytes", sys_card(vms_sys_image(vms_sys_body(0), 0x729))},
        {"a bad CRC", sys_card(vms_sys_image(vms_sys_body(0), 0xFFFFFFFF, 0x0101))},
        {"a bad sum", sys_card(vms_sys_image(bad_sum))},
        {"a system file of 200 blocks",
         vms_card_image({{"ZRVBRNX2_SYS", std::vector<u8>(200 * 512, 0x77)}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start(c.card);
        boot_to(2); // loading
        const Records before = Records::now();
        std::vector<u8> buf_a(vms_buf_a, vms_buf_a + sizeof vms_buf_a);
        std::vector<u8> buf_b(vms_buf_b[0], vms_buf_b[0] + sizeof vms_buf_b);
        ASSERT_GE(card_until(
                      &log, [] { return Sys->sub_step == 3; }, 100),
                  0)
            << log.log;
        EXPECT_EQ(log.log, "m0 m1 m9 ");
        EXPECT_TRUE(Records::now() == before) << "no record changed";
        EXPECT_EQ(vms_work.card_used, 0);
        EXPECT_EQ(card_file(), std::string(c.card.begin(), c.card.end()));
        if (c.card.size() && card_image_file(card_file(), "ZRVBRNX2_SYS").size() == 200 * 512) {
            EXPECT_EQ(std::vector<u8>(vms_buf_a, vms_buf_a + sizeof vms_buf_a), buf_a)
                << "not loaded";
            EXPECT_EQ(std::vector<u8>(vms_buf_b[0], vms_buf_b[0] + sizeof vms_buf_b), buf_b)
                << "nor anything past its buffer";
        }
    }
}

// A good system file beside an executable whose block fails: the boot shows the load's
// failure, and the system file's settings and records are in use all the same; the card
// keeps its bytes.
TEST_F(CardService, AGoodSystemFileOutlivesABadExecutableBlock)
{
    const std::vector<u8> body = body_with([](std::vector<u8>* b) {
        (*b)[0x0C] = 42;              // level
        (*b)[0x6F0] = 5;              // difficulty
        put32(b, 0x14 + 8, 1u << 23); // unlock word 2
    });
    const struct {
        const char* what;
        std::vector<u8> exec;
    } cases[] = {
        {"an executable block with a bad sum", vms_exec_file(exec_block(50, 1, 2), false)},
        {"an executable too short for its block", std::vector<u8>(3 * 512)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::vector<u8> card =
            sys_card(vms_sys_image(body), {{"ZRVBRNX2__VM", c.exec, true}});
        start(card);
        boot_to(2); // loading
        ASSERT_GE(card_until(
                      &log, [] { return Sys->sub_step == 3; }, 100),
                  0)
            << log.log;
        EXPECT_EQ(log.log, "m0 m1 m9 ") << "the block's failure is shown";
        EXPECT_EQ(cs_secret_work.level, 42) << "the system file's records";
        EXPECT_EQ(option_w.difficulty, 5) << "and settings";
        EXPECT_EQ(Sys->unlock[2], 1u << 23);
        EXPECT_EQ(vms_work.card_used, 0);
        EXPECT_EQ(card_file(), std::string(card.begin(), card.end()));
    }
}

// Files that hold any byte in their fields: they load, and every record comes into range.
TEST_F(CardService, AFileOfWildValuesLoadsInRange)
{
    rank_data_init();
    RankEntry def_score[RANK_ENTRY_MAX], def_sa[RANK_ENTRY_MAX];
    memcpy(def_score, rank_score, sizeof def_score);
    memcpy(def_sa, rank_sa, sizeof def_sa);

    start(sys_card(vms_sys_image(vms_sys_body(0xFF))));
    ASSERT_GE(card_until(
                  &log, [] { return Sys && Sys->mode == 9; }, 600),
              0)
        << log.log;
    EXPECT_EQ(log.log, "m0 m1 m2 ");
    const CsSecretWork& cs = cs_secret_work;
    EXPECT_EQ(cs.level, 99);
    EXPECT_EQ(cs.progress, 99);
    for (u16 v :
         {cs.play_point, cs.vs_point, cs.cnt_a, cs.cnt_b, cs.link_cnt, cs.net_cnt1, cs.net_cnt2})
        EXPECT_EQ(v, 9999);
    EXPECT_EQ(cs.net_play, 99);
    EXPECT_EQ(cs.hour, 99);
    EXPECT_EQ(cs.minute, 59);
    EXPECT_EQ(cs.second, 59);
    EXPECT_EQ(vms_work.extras, 7);
    EXPECT_EQ(option_w.difficulty, 1);
    EXPECT_EQ(option_w.round_time, 2);
    EXPECT_EQ(option_w.damage, 1);
    EXPECT_EQ(option_w.speed, 0);
    EXPECT_EQ(conf_difficulty, 1) << "the rules take the defaults too";
    EXPECT_EQ(option_w.scr_ofs_x, 0.0f) << "NaN";
    EXPECT_EQ(option_w.scr_ofs_y, 0.0f);
    for (int pad = 0; pad < 2; pad++)
        for (int b = 0; b < 6; b++) EXPECT_EQ(option_w.button[pad][b], b);
    EXPECT_EQ(play_cnt.mode[PLAY_TRAINING], 9999);
    EXPECT_EQ(play_cnt.chr[PLAY_NETWORK][58], 9999);
    EXPECT_EQ(memcmp(rank_score, def_score, sizeof def_score), 0) << "the table's defaults";
    EXPECT_EQ(Sys->unlock[2], 0xFFFFFFFFu);
    EXPECT_EQ(vms_work.card_used, 1);

    const struct {
        const char* what;
        std::function<void(std::vector<u8>*)> change;
        f32 ofs_x, ofs_y;
        bool score_def, sa_def;
    } cases[] = {
        {"offsets of 1e30", [](auto* b) { putf(b, 0x700, 1e30f), putf(b, 0x704, -1e30f); }, 10.0f,
         -10.0f, false, false},
        {"buttons of 12", [](auto* b) { put16(b, 0x70C + 2 * 3, 12); }, 0, 0, false, false},
        {"a score digit of 10", [](auto* b) { put32(b, 0x034 + 24 * 3 + 12, 0x0000000A); }, 0, 0,
         true, false},
        {"a time of 60 seconds", [](auto* b) { (*b)[0x2B4 + 24 * 5 + 21] = 60; }, 0, 0, false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start(sys_card(vms_sys_image(body_with([&](std::vector<u8>* b) {
            c.change(b);
            (*b)[0x034 + 10] = 7; // the score table's first wins
            (*b)[0x2B4 + 10] = 8; // the score-attack table's
        }))));
        ASSERT_GE(card_until(
                      &log, [] { return Sys && Sys->mode == 9; }, 600),
                  0)
            << log.log;
        EXPECT_EQ(log.log, "m0 m1 m2 ");
        EXPECT_EQ(option_w.scr_ofs_x, c.ofs_x);
        EXPECT_EQ(option_w.scr_ofs_y, c.ofs_y);
        EXPECT_EQ(option_w.button[0][3], 3);
        EXPECT_EQ(rank_score[0].wins, c.score_def ? def_score[0].wins : 7);
        EXPECT_EQ(rank_sa[0].wins, c.sa_def ? def_sa[0].wins : 8);
    }
}

// The executable's block is read with the system file: digit pairs past 99 come to 9999, a
// foreign executable is not read.
TEST_F(CardService, TheExecutableBlockComesWithTheSystemFile)
{
    const struct {
        const char* what;
        std::vector<u8> card;
        u8 level;
        u16 points;
    } cases[] = {
        {"the game's executable",
         sys_card(vms_sys_image(vms_sys_body(0)),
                  {{"ZRVBRNX2__VM", vms_exec_file(exec_block(50, 34, 12)), true}}),
         50, 1234},
        {"digit pairs of 255",
         sys_card(vms_sys_image(vms_sys_body(0)),
                  {{"ZRVBRNX2__VM", vms_exec_file(exec_block(50, 255, 255)), true}}),
         50, 9999},
        {"a foreign executable",
         sys_card(vms_sys_image(vms_sys_body(0)),
                  {{"OTHERGAME_VM", vms_exec_file(exec_block(50, 34, 12)), true}}),
         1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start(c.card);
        ASSERT_GE(card_until(
                      &log, [] { return Sys && Sys->mode == 9; }, 600),
                  0)
            << log.log;
        EXPECT_EQ(log.log, "m0 m1 m2 ");
        EXPECT_EQ(cs_secret_work.level, c.level);
        EXPECT_EQ(cs_secret_work.play_point, c.points);
    }
}

// The card file is written whole at each save: a run that stops after the system file was
// written and before the executable's block leaves both whole, and the next start loads both;
// the block's older shop fields then win over the system file's.
TEST_F(CardService, ASaveCutBeforeTheExecutableBlockLoadsBothWhole)
{
    start(sys_card(vms_sys_image(vms_sys_body(0)),
                   {{"ZRVBRNX2__VM", vms_exec_file(exec_block(50, 34, 12)), true}}));
    ASSERT_GE(card_until(
                  &log, [] { return Sys && Sys->mode == 9; }, 600),
              0)
        << log.log;
    ASSERT_EQ(cs_secret_work.level, 50);
    cs_secret_work.level = 60;
    option_w.difficulty = 6;
    EXPECT_EQ(run([] { return vms_data_save(VMS_SYSTEM, 0); }, VMS_RUNNING), BU_OK);
    const std::string cut = card_file(); // the run stops here
    EXPECT_FALSE(std::ifstream(card_path() + ".new").good()) << "no half-written file";
    TearDown();
    SetUp();
    start(std::vector<u8>(cut.begin(), cut.end()));
    ASSERT_GE(card_until(
                  &log, [] { return Sys && Sys->mode == 9; }, 600),
              0)
        << log.log;
    EXPECT_EQ(log.log, "m0 m1 m2 ");
    EXPECT_EQ(option_w.difficulty, 6) << "the system file's option";
    EXPECT_EQ(cs_secret_work.level, 50) << "the block's older level";
}
} // namespace
} // namespace home
