// The disc file system over a folder, the disc identity check and the home build's start.
#include "board/board.h"
#include "dc/dc_board.h"
#include "dc/dc_gd.h"
#include "dc/dc_gd_find.h"
#include "host/restart.h"
#include "platform/ram.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {
struct Gd : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        gd_reset();
        gd_set_root(dir.path().c_str());
    }
    void TearDown() override { gd_reset(); }
};

std::string pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + 1);
    return s;
}
} // namespace

TEST_F(Gd, ReadPastTheEndFillsZerosAndAdvancesByTheRequest)
{
    std::string data = pattern(5000);
    write_file(dir.file("A.BIN"), data);
    GDFS h = gdFsOpen("A.BIN", nullptr);
    ASSERT_NE(h, nullptr);
    s32 size = 0;
    EXPECT_EQ(gdFsGetFileSize(h, &size), 1);
    EXPECT_EQ(size, 5000);
    EXPECT_EQ(gdFsGetStat(h), 0);

    std::vector<u8> buf(3 * 2048, 0xEE);
    u32 fills = host_fills;
    EXPECT_EQ(gdFsRead(h, 3, buf.data()), 0);
    EXPECT_EQ(memcmp(buf.data(), data.data(), 5000), 0);
    for (size_t i = 5000; i < buf.size(); ++i) ASSERT_EQ(buf[i], 0) << i;
    EXPECT_EQ(gdFsGetStat(h), 1);
    EXPECT_EQ(host_fills, fills + 1);

    // The position is now 6144, past the end: a further read is all zeros and still fills.
    std::vector<u8> more(2048, 0xEE);
    EXPECT_EQ(gdFsReqRd32(h, 1, more.data()), 1);
    for (u8 b : more) ASSERT_EQ(b, 0);
    EXPECT_EQ(host_fills, fills + 2);
    gdFsClose(h);
}

TEST_F(Gd, SeekOrigins)
{
    std::string data = pattern(5000);
    write_file(dir.file("A.BIN"), data);
    GDFS h = gdFsOpen("A.BIN", nullptr);
    ASSERT_NE(h, nullptr);
    std::vector<u8> buf(2048);
    struct Case {
        s32 sectors, origin;
        size_t expect_at; // byte position the next read starts at (past the end: zeros)
    };
    const Case cases[] = {
        {1, 0, 2048},  // from the start
        {2, 7, 4096},  // an unknown origin counts from the start
        {0, 2, 6144},  // the size rounded up to a whole sector
        {-2, 2, 2048}, // back from there
    };
    for (const Case& c : cases) {
        ASSERT_EQ(gdFsSeek(h, c.sectors, c.origin), 0);
        gdFsRead(h, 1, buf.data());
        std::string want = c.expect_at < data.size() ? data.substr(c.expect_at, 2048) : "";
        want.resize(2048, '\0');
        EXPECT_EQ(memcmp(buf.data(), want.data(), 2048), 0) << c.sectors << "/" << c.origin;
    }
    // Origin 1 counts from the current position (2048 + 2048 after the last read).
    ASSERT_EQ(gdFsSeek(h, -1, 1), 0);
    gdFsRead(h, 1, buf.data());
    EXPECT_EQ(memcmp(buf.data(), data.data() + 2048, 2048), 0);
    gdFsClose(h);
}

TEST_F(Gd, HandlesAndErrors)
{
    write_file(dir.file("A.BIN"), "x");
    testing::internal::CaptureStderr();
    EXPECT_EQ(gdFsOpen("NONE.BIN", nullptr), nullptr);
    // A FIFO or a folder in a file's place is no file, and the open never waits on it.
    ASSERT_EQ(mkfifo(dir.file("PIPE.BIN").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(dir.file("DIR.BIN").c_str(), 0755), 0);
    EXPECT_EQ(gdFsOpen("PIPE.BIN", nullptr), nullptr);
    EXPECT_EQ(gdFsOpen("DIR.BIN", nullptr), nullptr);
    std::vector<GDFS> open;
    for (int i = 0; i < GD_HANDLES; ++i) open.push_back(gdFsOpen("A.BIN", nullptr));
    for (GDFS h : open) ASSERT_NE(h, nullptr);
    EXPECT_EQ(gdFsOpen("A.BIN", nullptr), nullptr);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("gdFsOpen: no NONE.BIN on the disc"), std::string::npos);
    EXPECT_NE(log.find("gdFsOpen: more than 16 files open"), std::string::npos);

    // A freed slot is taken again; closed and null handles answer as free ones.
    GDFS closed = open[3];
    gdFsClose(closed);
    u8 buf[2048];
    s32 size = 0;
    EXPECT_EQ(gdFsRead(closed, 1, buf), -1);
    EXPECT_EQ(gdFsRead(nullptr, 1, buf), -1);
    EXPECT_EQ(gdFsSeek(nullptr, 1, 0), -1);
    EXPECT_EQ(gdFsGetFileSize(closed, &size), 0);
    EXPECT_EQ(gdFsGetStat(nullptr), 0);
    gdFsClose(nullptr);
    gdFsClose(closed);
    EXPECT_EQ(gdFsOpen("A.BIN", nullptr), closed);

    // The board's stop function closes every file.
    gdFsFinish();
    EXPECT_EQ(gdFsRead(open[0], 1, buf), -1);
    EXPECT_NE(gdFsGetSysHn(), nullptr);
    EXPECT_EQ(gdFsGetDrvStat(), 1);
    EXPECT_EQ(gdFsReqDrvStat(), 0);
    EXPECT_EQ(gdFsInit(16, nullptr, 0, nullptr), 0);
}

TEST_F(Gd, NamesAreFoundWhateverTheirCase)
{
    ASSERT_EQ(mkdir(dir.file("Data").c_str(), 0777), 0);
    write_file(dir.file("Data/sel_tex.bin"), "abc");
    write_file(dir.file("1st_read.bin"), "def");
    GDFS h = gdFsOpen("DATA/SEL_TEX.BIN", nullptr);
    ASSERT_NE(h, nullptr);
    u8 buf[2048];
    gdFsRead(h, 1, buf);
    EXPECT_EQ(memcmp(buf, "abc", 3), 0);
    EXPECT_EQ(gd_find(dir.path().c_str(), "1ST_READ.BIN"), dir.file("1st_read.bin"));
    EXPECT_EQ(gd_find(dir.path().c_str(), "DATA/NONE.BIN"), "");
    gdFsClose(h);
}

TEST_F(Gd, TraceLogsNameSizeAndFrame)
{
    // The trace flag is read once, at the first open of the program; set it only if this
    // test can be the one deciding (it is the only one that sets it).
    write_file(dir.file("T.BIN"), std::string(0x1234, 'x'));
    setenv("ZELT_TRACE_GD", "1", 1);
    testing::internal::CaptureStderr();
    GDFS h = gdFsOpen("T.BIN", nullptr);
    std::string log = testing::internal::GetCapturedStderr();
    unsetenv("ZELT_TRACE_GD");
    gdFsClose(h);
    if (log.empty()) GTEST_SKIP() << "the trace flag was decided by an earlier open";
    EXPECT_NE(log.find("gd T.BIN 1234 (frame "), std::string::npos) << log;
}

namespace {
struct IdFile {
    const char* name;
    u64 size;
};
const IdFile ID_FILES[] = {
    {"1ST_READ.BIN", 1809817}, {"AICADRV.BIN", 59264},   {"FONT.BIN", 73792},
    {"SELTEX.BIN", 1591990},   {"PL00_DAT.BIN", 557408}, {"PL3A_DAT.BIN", 464448},
    {"STG00POL.BIN", 173976},  {"ADX_SELC.BIN", 417792},
};

void make_id_files(const TempDir& d, bool lower = false)
{
    for (const IdFile& f : ID_FILES) {
        std::string name = f.name;
        if (lower)
            for (char& c : name) c = static_cast<char>(tolower(c));
        make_sized_file(d.file(name), f.size);
    }
}
} // namespace

TEST(DiscCheck, EightFilesOfTheExactSizes)
{
    TempDir d;
    EXPECT_STREQ(dc_disc_missing(d.path().c_str()), "1ST_READ.BIN");
    EXPECT_STREQ(dc_disc_check(d.path().c_str()), "1ST_READ.BIN");
    make_id_files(d);
    EXPECT_EQ(dc_disc_missing(d.path().c_str()), nullptr);
    make_sized_file(d.file("PL3A_DAT.BIN"), 464449);
    EXPECT_STREQ(dc_disc_missing(d.path().c_str()), "PL3A_DAT.BIN");
    remove(d.file("PL3A_DAT.BIN").c_str());
    ASSERT_EQ(mkdir(d.file("PL3A_DAT.BIN").c_str(), 0777), 0); // a folder is no file
    EXPECT_STREQ(dc_disc_missing(d.path().c_str()), "PL3A_DAT.BIN");
    // An image in the folder counts as the disc until it is unpacked.
    write_file(d.file("disc.gdi"), "");
    EXPECT_STREQ(dc_disc_missing(d.path().c_str()), "PL3A_DAT.BIN");
    EXPECT_EQ(dc_disc_check(d.path().c_str()), nullptr);

    TempDir lower;
    make_id_files(lower, true);
    EXPECT_EQ(dc_disc_missing(lower.path().c_str()), nullptr);
}

TEST(DcInit, LoadsTheProgramFileAndStartsTheBuild)
{
    test_map_ram();
    board_reset();
    TempDir d;
    testing::internal::CaptureStderr();
    EXPECT_EQ(dc_init(&dc_program, d.path().c_str()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no 1ST_READ.BIN in " + d.path()),
              std::string::npos);
    EXPECT_EQ(board_program(), nullptr);

    // A FIFO in the program file's place is refused at once, never waited on.
    ASSERT_EQ(mkfifo(d.file("1ST_READ.BIN").c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(dc_init(&dc_program, d.path().c_str()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no 1ST_READ.BIN"), std::string::npos);
    ASSERT_EQ(unlink(d.file("1ST_READ.BIN").c_str()), 0);

    std::string prog = pattern(70000);
    write_file(d.file("1ST_READ.BIN"), prog);
    u32 fills = host_fills;
    ASSERT_EQ(dc_init(&dc_program, d.path().c_str()), 1);
    EXPECT_EQ(memcmp(main_ram() + 0x10000, prog.data(), prog.size()), 0);
    EXPECT_EQ(host_fills, fills + 1);
    EXPECT_EQ(board_program(), &dc_program);
    // The disc root is the folder, and the board's stop closes the open files.
    GDFS h = gdFsOpen("1ST_READ.BIN", nullptr);
    ASSERT_NE(h, nullptr);
    host_stop_board();
    u8 buf[2048];
    EXPECT_EQ(gdFsRead(h, 1, buf), -1);
    board_reset();
    gd_reset();
}
