// Starting the arcade build from a cartridge image: the header and its load table.
#include "board/board.h"
#include "host/restart.h"
#include "platform/ram.h"
#include "tests/support/test_util.h"
#include "vazir/vazir_cart.h"
#include "vazir/vazir_rom.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Builds small cartridge images in memory, boots each through vazir_init and checks which headers
// and load tables start the board. The helpers write a little-endian header with a table of ROM,
// RAM and length words, and the fixture saves it as tavok.bin in a temporary folder. The tests
// then look at the return value, main RAM, the log and the ROM reads that follow a start.
void put32(std::string& s, size_t at, u32 v)
{
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

struct Entry {
    u32 rom, ram, len;
};

// A header with its load table; the ROM bytes at 0x1000 hold a pattern.
std::string header(const char* magic, std::initializer_list<Entry> entries)
{
    std::string h(0x1100, '\0');
    memcpy(&h[0], magic, strlen(magic));
    // The table starts at 0x360 with 12 bytes an entry. Nine entries, the longest list used here,
    // end at 0x3CC, well short of the pattern at 0x1000.
    size_t at = 0x360;
    for (const Entry& e : entries) {
        put32(h, at, e.rom);
        put32(h, at + 4, e.ram);
        put32(h, at + 8, e.len);
        at += 12;
    }
    for (int i = 0; i < 0x100; ++i) h[0x1000 + i] = static_cast<char>(i);
    return h;
}

struct Cart : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        test_map_ram();
        board_reset();
    }
    void TearDown() override { host_stop_board(); }
    int start(const std::string& head)
    {
        make_sized_file(dir.file("tavok.bin"), VAZIR_ROM_SIZE, head);
        return vazir_init(&dc_program, dir.path().c_str());
    }
};

// Goes in an entry's ROM field to end the table.
constexpr u32 END = 0xFFFFFFFF;
} // namespace

TEST_F(Cart, LoadTableCopiesIntoRam)
{
    ASSERT_EQ(start(header("VAZIR", {{0x1000, 0x0C100000, 0x100}, {END, 0, 0}})), 1);
    // Main RAM begins at 0x0C000000, so the entry's address 0x0C100000 is offset 0x100000 here.
    const u8* ram = main_ram() + 0x100000;
    for (int i = 0; i < 0x100; ++i) ASSERT_EQ(ram[i], i);
    EXPECT_EQ(memcmp(board_cart_header(), "VAZIR", 5), 0);
    EXPECT_EQ(board_program(), &dc_program);
}

TEST_F(Cart, HeaderAndTableCases)
{
    struct Case {
        const char* what;
        std::string head;
        int result;
    };
    // The wrapping case ends at 0x101000000, which is 0x01000000 in 32 bits and would pass a plain
    // check against the end of RAM. In the last case the ninth entry has a refused RAM address, so
    // a result of 1 shows it was not read.
    const Case cases[] = {
        {"empty table", header("VAZIR", {{END, 0, 0}}), 1},
        {"no magic", header("VAZIQ", {{END, 0, 0}}), 0},
        {"below main RAM", header("VAZIR", {{0x1000, 0x0BFFFFF0, 0x10}}), 0},
        {"past main RAM", header("VAZIR", {{0x1000, 0x0DFFFFF0, 0x20}}), 0},
        {"end wraps in 32 bits", header("VAZIR", {{0x1000, 0x0D000000, 0xF4000000}}), 0},
        {"past the ROM", header("VAZIR", {{0x87FFFF0, 0x0C000000, 0x20}}), 0},
        {"last byte of RAM", header("VAZIR", {{0x1000, 0x0DFFFFF0, 0x10}, {END, 0, 0}}), 1},
        // Eight entries fill the table; what follows is not an entry.
        {"no terminator",
         header("VAZIR", {{0x1000, 0x0C000000, 1},
                          {0x1000, 0x0C000000, 1},
                          {0x1000, 0x0C000000, 1},
                          {0x1000, 0x0C000000, 1},
                          {0x1000, 0x0C000000, 1},
                          {0x1000, 0x0C000000, 1},
                          {0x1000, 0x0C000000, 1},
                          {0x1000, 0x0C000000, 1},
                          {0x1000, 0x0A000000, 1}}),
         1},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole table, so each case has to stop and reset the board
        // itself.
        host_stop_board();
        board_reset();
        testing::internal::CaptureStderr();
        EXPECT_EQ(start(c.head), c.result) << c.what;
        std::string log = testing::internal::GetCapturedStderr();
        if (c.head.compare(0, 5, "VAZIR") != 0) {
            EXPECT_EQ(log, "not a VAZIR cartridge\n");
        }
    }
}

TEST_F(Cart, MissingImageDoesNotStart)
{
    EXPECT_EQ(vazir_init(&dc_program, dir.path().c_str()), 0);
    EXPECT_STREQ(vazir_rom_check(dir.path().c_str()), "epr-41900a.ic11");
}

TEST_F(Cart, RomReadsAndTheirBounds)
{
    ASSERT_EQ(start(header("VAZIR", {{END, 0, 0}})), 1);
    u8* dst = main_ram() + 0x200000;
    EXPECT_EQ(nlaReadROMDMA(0x1000, dst, 0x10), 0);
    EXPECT_EQ(dst[5], 5);
    u32 fills = host_fills;
    testing::internal::CaptureStderr();
    // The read needs bytes 0x87FFFFF and 0x8800000, and the second lies outside the ROM. The
    // failure still adds one to host_fills, and the wait check afterwards reports 1.
    EXPECT_EQ(nlaReadROMDMA(0x87FFFFF, dst, 2), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ROM read past the end: 087FFFFF + 2\n");
    EXPECT_EQ(host_fills, fills + 1);
    EXPECT_EQ(nlaCheckWaitROMDMA(), 1);
}
