// The arcade board services: coins and credits, free play, the switch report, the I/O
// board record, the EEPROM and backup files, the clock.
#include "host/start.h"
#include "platform/clock.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "tests/support/test_util.h"
#include "vazir/nl_am.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>

namespace {
struct Board : ::testing::Test {
    TempDir dir;
    char old_cwd[PATH_MAX] = {};
    void SetUp() override
    {
        ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
        ASSERT_EQ(chdir(dir.path().c_str()), 0); // test runs keep the files in the current folder
        unsetenv("ZELT_CLOCK");
        host_freeplay = 0;
        *host_input() = {};
        nla_reset();
        nlaGetCreditConf();
    }
    void TearDown() override
    {
        *host_input() = {};
        host_freeplay = 0;
        unsetenv("ZELT_CLOCK");
        nla_reset();
        EXPECT_EQ(chdir(old_cwd), 0);
    }
    static void coin()
    {
        host_input()->coin = 1;
        nla_frame_input();
        host_input()->coin = 0;
        nla_frame_input();
    }
    static s32 credit_word(int i)
    {
        s32 c[27];
        nlaGetCreditData(c);
        return c[i];
    }
};
} // namespace

TEST_F(Board, CoinsBuyCreditsUpToNine)
{
    EXPECT_EQ(credit_word(3), 0); // no credit
    coin();
    EXPECT_EQ(nla_credits(), 1);
    EXPECT_EQ(credit_word(0), 1);
    EXPECT_EQ(credit_word(4), 1); // player 2's copy
    EXPECT_EQ(credit_word(3), 2); // enough for a play
    for (int i = 0; i < 12; ++i) coin();
    EXPECT_EQ(nla_credits(), 9);
    const u32* book = nla_book_counters();
    for (int w = 0; w < 56; ++w)
        EXPECT_EQ(book[w], (w == 8 || w == 12 || w == 13 || w == 15) ? 9u : 0u) << w;

    // A coin held over several frames counts each frame it is set.
    nla_reset();
    nlaGetCreditConf();
    host_input()->coin = 1;
    nla_frame_input();
    nla_frame_input();
    EXPECT_EQ(nla_credits(), 2);
}

TEST_F(Board, PlaysTakeTheirCostFromTheSharedCount)
{
    EXPECT_EQ(nlaCheckCreditEnough(0, 0), 0);
    EXPECT_EQ(nlaChangeCreditSequence(1, 0), 0);
    coin();
    coin();
    EXPECT_EQ(nlaCheckCreditEnough(1, 8), 1); // sequence & 7, player & 1
    EXPECT_EQ(nlaChangeCreditSequence(1, 0), 1);
    EXPECT_EQ(nla_credits(), 1);
    EXPECT_EQ(credit_word(4), 1);
    EXPECT_EQ(nlaChangeCreditSequence(0, 3), 1);
    EXPECT_EQ(nla_credits(), 0);
    EXPECT_EQ(nlaCheckCreditEnough(0, 0), 0);
}

TEST_F(Board, FreePlayNeedsNoCredits)
{
    host_freeplay = 1;
    EXPECT_EQ(nlaGetCreditConf()[3], 1);
    EXPECT_EQ(nlaCheckCreditEnough(0, 0), 1);
    EXPECT_EQ(nlaChangeCreditSequence(0, 0), 0);
    coin();
    EXPECT_EQ(nla_credits(), 0);
    EXPECT_EQ(nla_book_counters()[8], 0u);
    EXPECT_EQ(credit_word(17), 1); // the conf's free-play word in the credit record
}

TEST_F(Board, RecordsHoldTheirFixedValues)
{
    const s32 conf[17] = {9, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
    EXPECT_EQ(memcmp(nlaGetCreditConf(), conf, sizeof conf), 0);
    const u32 flags[4] = {1, 1, 0, 1};
    EXPECT_EQ(memcmp(nlaGetSystemFlag(), flags, sizeof flags), 0);
    s32 c[27];
    nlaGetCreditData(c);
    const s32 credit[27] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(memcmp(c, credit, sizeof c), 0);

    nlaJAMMAInit();
    EXPECT_EQ(nlaJAMMANodes, 1);
    // Node 1's record, the game's three feature bytes as a standard board sends them (the
    // 16-bit 3330 and the byte 2 after the text).
    const NlaJammaInfo& info = nlaJAMMAInfo[1];
    EXPECT_EQ(info.present, 1);
    EXPECT_EQ(strlen(info.ident), 48u);
    EXPECT_TRUE(std::string(info.ident).ends_with("Ver1.00"));
    const u8* raw = reinterpret_cast<const u8*>(&info);
    EXPECT_EQ(raw[0x32] | raw[0x33] << 8, 3330);
    EXPECT_EQ(raw[0x34], 2);
    EXPECT_EQ(info.players, 2);
    EXPECT_EQ(info.switches, 13);
    EXPECT_EQ(info.coin_slots, 2);
    EXPECT_EQ(nlaJAMMAInfo[2].present, 0); // no second node
    EXPECT_EQ(nlaJAMMAAcknowledgeIndex[1][0], 0);
    EXPECT_EQ(nlaJAMMAAcknowledgeIndex[1][1], 6);
    EXPECT_EQ(nlaROMTypeSet(1, 0), 0);

    u8 backup[32];
    nlaInitUserBackup(sizeof backup, backup);
    coin();
    u8 rec[248];
    memset(rec, 0xAA, sizeof rec);
    nlaGetBackupData(rec);
    u32 w[62];
    memcpy(w, rec, sizeof rec);
    EXPECT_EQ(w[0] | w[1], 0u);
    EXPECT_EQ(w[2 + 8], 1u); // a coin in the bookkeeping
    EXPECT_EQ(w[58], 0u);
    EXPECT_EQ(w[59], 32u);
    EXPECT_EQ(w[60], static_cast<u32>(reinterpret_cast<uintptr_t>(backup)));
    EXPECT_EQ(w[61], w[60]);
}

TEST_F(Board, TheSwitchReportCarriesBothPlayersHighByteFirst)
{
    host_input()->buttons[0] = 0x8000 | 0x2000; // start and up
    host_input()->buttons[1] = 0x0240;
    nla_frame_input();
    // Node 1's reply buffer starts at byte 512, its report at the acknowledge index.
    const u8 want[7] = {1, 0, 0xA0, 0x00, 0x02, 0x40, 0};
    const u8* node1 = nlaJAMMAInput + 512 + nlaJAMMAAcknowledgeIndex[1][0];
    EXPECT_EQ(memcmp(node1, want, 7), 0);
    EXPECT_EQ(nlaInput6149[5], 0xFF);
    host_input()->test = 1;
    nla_frame_input();
    EXPECT_EQ(node1[1], 0x80);
}

TEST_F(Board, EepromAndBackupRoundTrip)
{
    u8 e[16], b[64];
    memset(e, 0x11, sizeof e);
    EXPECT_EQ(nlaInitUserEEPROM(sizeof e, e), -1); // missing: the buffer stays as it was
    EXPECT_EQ(e[0], 0x11);
    EXPECT_EQ(host_user_eeprom(nullptr), e);
    EXPECT_EQ(nlaInitUserBackup(sizeof b, b), -1);
    for (int i = 0; i < 16; ++i) e[i] = static_cast<u8>(i);
    for (int i = 0; i < 64; ++i) b[i] = static_cast<u8>(0xC0 ^ i);
    EXPECT_EQ(nlaUpdateUserEEPROM(), 0);
    EXPECT_EQ(nlaUpdateUserBackup(), 0);
    EXPECT_EQ(read_file("eeprom.bin"), std::string(reinterpret_cast<char*>(e), 16));
    EXPECT_EQ(read_file("backup.bin"), std::string(reinterpret_cast<char*>(b), 64));
    EXPECT_FALSE(access("eeprom.bin.tmp", F_OK) == 0);

    u8 e2[16] = {}, b2[64] = {};
    nla_reset();
    EXPECT_EQ(nlaInitUserEEPROM(sizeof e2, e2), 0);
    EXPECT_EQ(nlaInitUserBackup(sizeof b2, b2), 0);
    EXPECT_EQ(memcmp(e, e2, 16), 0);
    EXPECT_EQ(memcmp(b, b2, 64), 0);
    u32 len = 0;
    EXPECT_EQ(host_user_backup(&len), b2);
    EXPECT_EQ(len, 64u);
}

TEST_F(Board, ShortAndLongFiles)
{
    write_file("eeprom.bin", "abc");
    u8 e[8];
    memset(e, '.', sizeof e);
    EXPECT_EQ(nlaInitUserEEPROM(sizeof e, e), -1); // short: its bytes are still copied
    EXPECT_EQ(std::string(reinterpret_cast<char*>(e), 8), "abc.....");
    write_file("eeprom.bin", "0123456789ABCDEF");
    EXPECT_EQ(nlaInitUserEEPROM(sizeof e, e), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(e), 8), "01234567");
    EXPECT_EQ(nlaUpdateUserEEPROM(), 0);
    EXPECT_EQ(read_file("eeprom.bin"), "01234567");

    // A save that cannot be written leaves the old file alone.
    ASSERT_EQ(mkdir("eeprom.bin.tmp", 0755), 0);
    e[0] = 'X';
    EXPECT_EQ(nlaUpdateUserEEPROM(), -1);
    EXPECT_EQ(read_file("eeprom.bin"), "01234567");
    rmdir("eeprom.bin.tmp");

    // A stale temporary name linking outside is removed, not written through; a FIFO as
    // the file is not waited on.
    write_file("outside", "outside");
    ASSERT_EQ(symlink("outside", "eeprom.bin.tmp"), 0);
    e[0] = 'Y';
    EXPECT_EQ(nlaUpdateUserEEPROM(), 0);
    EXPECT_EQ(read_file("outside"), "outside");
    EXPECT_EQ(read_file("eeprom.bin"), "Y1234567");
    remove("eeprom.bin");
    ASSERT_EQ(mkfifo("eeprom.bin", 0644), 0);
    memset(e, '.', sizeof e);
    testing::internal::CaptureStderr();
    EXPECT_EQ(nlaInitUserEEPROM(sizeof e, e), -1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("eeprom.bin is not read: it is not a regular file"), std::string::npos)
        << log;
    EXPECT_EQ(e[0], '.');
    remove("eeprom.bin");

    // Nothing is written before a buffer is registered.
    nla_reset();
    EXPECT_EQ(nlaUpdateUserBackup(), 0);
    EXPECT_FALSE(access("backup.bin", F_OK) == 0);
    EXPECT_EQ(host_user_backup(nullptr), nullptr);
}

TEST_F(Board, ADamagedBackupIsNamedAndKeptBeforeAFreshOne)
{
    u8 b[16];
    auto init = [&] {
        nla_reset();
        memset(b, 0, sizeof b);
        testing::internal::CaptureStderr();
        int r = nlaInitUserBackup(sizeof b, b);
        return std::make_pair(r, testing::internal::GetCapturedStderr());
    };
    auto update = [&] {
        testing::internal::CaptureStderr();
        EXPECT_EQ(nlaUpdateUserBackup(), 0);
        return testing::internal::GetCapturedStderr();
    };
    const std::string fresh(16, 'F');
    // Short: named and kept as it is read; the game's fresh record then takes its place.
    write_file("backup.bin", "short");
    int r;
    std::string log;
    std::tie(r, log) = init();
    EXPECT_EQ(r, -1);
    EXPECT_EQ(log, "board: backup.bin is damaged: shorter than the 16 bytes of its record; its "
                   "bytes are kept in backup.bin.bad\n");
    EXPECT_EQ(read_file("backup.bin.bad"), "short");
    memcpy(b, fresh.data(), 16);
    EXPECT_EQ(update(), "");
    EXPECT_EQ(read_file("backup.bin"), fresh);
    EXPECT_EQ(read_file("backup.bin.bad"), "short");

    // Whole but refused: the game writes a fresh record at once, before a frame has passed;
    // the bytes it replaces are the one kept copy now.
    const std::string refused(16, '?');
    write_file("backup.bin", refused);
    std::tie(r, log) = init();
    EXPECT_EQ(r, 0);
    EXPECT_EQ(log, "");
    memcpy(b, fresh.data(), 16);
    EXPECT_EQ(update(), "board: backup.bin was refused by the game; its bytes are kept in "
                        "backup.bin.bad\n");
    EXPECT_EQ(read_file("backup.bin.bad"), refused);
    EXPECT_EQ(read_file("backup.bin"), fresh);
    EXPECT_EQ(update(), "") << "named once";

    // Taken: a save of the same bytes at once, or of new ones frames later, keeps nothing.
    std::tie(r, log) = init();
    EXPECT_EQ(update(), "");
    host_frame_advance();
    b[0] = 'G';
    EXPECT_EQ(update(), "");
    std::tie(r, log) = init();
    host_frame_advance();
    b[1] = 'H';
    EXPECT_EQ(update(), "");
    EXPECT_EQ(read_file("backup.bin"), "GH" + fresh.substr(2));
    EXPECT_EQ(read_file("backup.bin.bad"), refused);

    // Longer than the record: its first bytes are taken, all of them kept.
    write_file("eeprom.bin", "0123456789ABCDEFXY");
    u8 e[16];
    testing::internal::CaptureStderr();
    EXPECT_EQ(nlaInitUserEEPROM(sizeof e, e), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "board: eeprom.bin is damaged: longer than the 16 bytes of its record; its bytes "
              "are kept in eeprom.bin.bad\n");
    EXPECT_EQ(read_file("eeprom.bin.bad"), "0123456789ABCDEFXY");
}

TEST_F(Board, ClockIsFixedByZeltClockInTestRuns)
{
    setenv("ZELT_CLOCK", "1700000000", 1); // 2023-11-14 22:13:20 UTC, a Tuesday
    NlaRtc r;
    nlaGetRTC(&r);
    EXPECT_EQ(r.year, 2023);
    EXPECT_EQ(r.month, 11);
    EXPECT_EQ(r.day, 14);
    EXPECT_EQ(r.hour, 22);
    EXPECT_EQ(r.minute, 13);
    EXPECT_EQ(r.second, 20);
    EXPECT_EQ(r.weekday, 2);
    EXPECT_EQ(r.zero, 0);
    // Decided on the first call: a change afterwards does not move it.
    setenv("ZELT_CLOCK", "0", 1);
    nlaGetRTC(&r);
    EXPECT_EQ(r.year, 2023);

    // Without it, the local time.
    unsetenv("ZELT_CLOCK");
    nla_reset();
    struct tm t;
    time_t now = time(nullptr);
    host_clock(&t);
    struct tm local;
    localtime_r(&now, &local);
    EXPECT_EQ(t.tm_year, local.tm_year);
    EXPECT_EQ(t.tm_yday, local.tm_yday);
    EXPECT_NEAR(t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec,
                local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, 5);
}
