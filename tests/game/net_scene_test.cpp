// The lobby's scene bytes as each scene set-up leaves them, the lobby clock that the
// vertical blank counts while it runs, and the lobby's number and text routines.
#include "game/net.h"
#include "game/pad.h"
#include "game/system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace home {
namespace {
// Each case starts from non-zero marks, so a byte that a set-up clears differs from one it leaves
// alone. Set-up 2 turns the request from 5 to 2 and clears the number, step and argument, while
// the code stays 9.
TEST(NetScene, SetUpsLeaveTheirBytes)
{
    struct Case {
        s32 n;
        u8 code, no, step, req, arg, line;
        u32 work;
    } cases[] = {
        {1, 15, 0, 0, 0, 0, 0xF7, 0x1234}, //
        {2, 9, 9, 0, 2, 0, 9, 0x1234},     // code and line as they were
        {3, 9, 5, 5, 5, 5, 9, 0},          // only the request word
        {7, 9, 5, 5, 5, 5, 9, 0x1234},     // no such set-up
        {-1, 9, 5, 5, 5, 5, 9, 0x1234},
    };
    for (const Case& c : cases) {
        // The marks are laid again for each case because the set-ups write globals: without this,
        // case 2 would find the code 15 that case 1 left.
        net_scene_code = 9;
        net_scene_no = net_scene_step = net_scene_req = net_scene_arg = 5;
        net_line_st = 9;
        net_scene_work = 0x1234;
        net_scene_set(c.n);
        EXPECT_EQ(net_scene_code, c.code) << c.n;
        EXPECT_EQ(net_scene_no, c.no) << c.n;
        EXPECT_EQ(net_scene_step, c.step) << c.n;
        EXPECT_EQ(net_scene_req, c.req) << c.n;
        EXPECT_EQ(net_scene_arg, c.arg) << c.n;
        EXPECT_EQ(net_line_st, c.line) << c.n;
        EXPECT_EQ(net_scene_work, c.work) << c.n;
    }
}

TEST(NetScene, LobbyClockCountsOnlyWhileItRuns)
{
    // The copy is put back at the end, so whatever the direct handler calls change in sys_work
    // does not reach a later test.
    SysWork keep = sys_work;
    Sys = &sys_work;
    lobby_time = 100;
    lobby_time_flag = 0;
    for (int i = 0; i < 5; i++) VBlankInIrq();
    EXPECT_EQ(lobby_time, 100u);
    lobby_time_flag = 1;
    for (int i = 0; i < 5; i++) VBlankInIrq();
    EXPECT_EQ(lobby_time, 105u);
    lobby_time_flag = 0;
    VBlankInIrq();
    EXPECT_EQ(lobby_time, 105u);
    sys_work = keep;
}
TEST(LobbyNumbers, CommaFieldPackedDecimalAndReadBack)
{
    // The field is nine characters, right-aligned, and the value is held to 0 through 9,999,999:
    // -5 prints as 0 and 12345678 as 9,999,999.
    const struct {
        s32 v;
        const char* s;
    } commas[] = {{0, "        0"},         {7, "        7"},        {999, "      999"},
                  {1000, "    1,000"},      {1234, "    1,234"},     {999999, "  999,999"},
                  {1000000, "1,000,000"},   {12345678, "9,999,999"}, {-5, "        0"},
                  {0x7FFFFFFF, "9,999,999"}};
    for (auto c : commas) {
        // Nine characters and the terminator fill this exactly.
        char out[10];
        num_comma_str(out, c.v);
        EXPECT_STREQ(out, c.s) << c.v;
    }
    // Each decimal digit takes four bits, so eight digits, 99999999, is the most that 32 bits
    // hold.
    const struct {
        u32 v, bcd;
    } bcds[] = {{0, 0}, {1234, 0x1234}, {90817, 0x90817}, {99999999, 0x99999999}};
    for (auto c : bcds) EXPECT_EQ(num_bcd_get(c.v), c.bcd) << c.v;
    // Commas are skipped, a space counts as the digit 0 (so "1 2" reads 102), and a letter, a
    // minus sign or a double-byte digit gives -1. Large values stop at 9999999, and the 30-digit
    // texts show that the value's size, not the text's length, sets that limit.
    const struct {
        const char* s;
        s32 v;
    } texts[] = {
        {"", 0},
        {"0", 0},
        {"1234", 1234},
        {"1,234", 1234},
        {"1 2", 102},
        {"12a", -1},
        {"a12", -1},
        {" ", 0},
        {"-5", -1},
        {"\x82\x4F", -1},
        {"9999999", 9999999},
        {"10000000", 9999999},
        {"123456789012345678901234567890", 9999999},
        {"000000000000000000000000000001", 1},
    };
    for (auto c : texts) EXPECT_EQ(str_num_get(c.s), c.v) << c.s;
}

TEST(LobbyNumbers, WideTextStopsAtItsLength)
{
    // The length counts input characters, and each becomes two Shift-JIS bytes. Characters such as
    // ^ and a stray 0x82 byte come out as the wide space, 0x8140.
    const struct {
        const char* in;
        s32 n;
        const char* out;
    } cases[] = {
        {"A1", 8, "\x82\x60\x82\x50"},         {"\\^`~", 8, "\x81\x8F\x81\x40\x81\x40\x81\x40"},
        {"ABCDEFGHIJ", 2, "\x82\x60\x82\x61"}, // a key of 8 bytes with no terminator, cut
        {"a\x82", 8, "\x82\x81\x81\x40"},      {"", 8, ""},
    };
    for (auto c : cases) {
        char out[40];
        // A non-zero fill makes a missing terminator show up as extra text in the comparison.
        memset(out, 0x55, sizeof out);
        str_wide_set(out, c.in, c.n);
        EXPECT_EQ(std::string(out), std::string(c.out)) << c.in;
    }
}
} // namespace
} // namespace home
