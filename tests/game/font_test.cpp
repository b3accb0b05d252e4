// The free-text font on the toolkit's glyph files: glyph lookup and building, the two-bank
// glyph cache and its uploads, strings as sprites, the text log, and bad texts and glyph
// files that must stay inside the font's work area.
#include "dc/dc_gd.h"
#include "game/am_load.h"
#include "game/data_block.h"
#include "game/font.h"
#include "game/sound.h"
#include "game/system.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_tex.h"
#include "graphics/rd.h"
#include "graphics/rd_soft.h"
#include "platform/ram.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
// The address itself is used as the pointer, so the console's RAM must already be mapped at its
// own addresses; SetUp calls test_map_ram before anything comes through here.
u8* at(u32 addr)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(addr));
}
constexpr u32 GUARD = FONT_WORK_ADRS + sizeof(FontWork); // up to the first glyph file
constexpr u32 GUARD_END = FONT0_ADRS;

// The left edges of the quads drawn with texture entry tex.
std::vector<f32> lefts(int tex)
{
    // A value is pushed for each triangle, not for each quad, so one glyph may give its left edge
    // more than once; callers rely only on the first value.
    std::vector<f32> v;
    for (int l = 0; l < RD_LISTS; l++)
        for (int i = 0; i < rd_frame->lists[l].count; i++) {
            const RdTri& t = rd_frame->lists[l].tris[i];
            // The draw state holds the texture entry plus one, hence the + 1 in the comparison.
            if ((int)rd_frame->states[t.state].texture != tex + 1) continue;
            v.push_back(std::min({t.v[0].x, t.v[1].x, t.v[2].x}));
        }
    return v;
}

u16 texel(int entry, int i)
{
    // Texels are two bytes each; memcpy reads one without assuming the type or alignment of the
    // texture's memory.
    u16 v;
    memcpy(&v, static_cast<const u8*>(nl_tex[entry].texels) + 2 * i, 2);
    return v;
}

// Every test starts from a newly initialised font, an empty texture table and a guard pattern
// behind the work area. The options are global, so they are saved here and put back in TearDown; a
// test may change the screen offset freely.
struct FontBase : DiscSuite<> {
    void SetUp() override
    {
        test_map_ram();
        load_stop();
        gd_reset();
        gd_set_root(s_disc->path().c_str());
        adxt = -1;
        nlInitSprite(nullptr, 0, 4096);
        nlSpriteSetImaginaryScreenSize(640, 480);
        nlFreeCommonTextureAll();
        nlSetCommonTextureOffset(0);
        m_option = option_w;
        option_w.scr_ofs_x = option_w.scr_ofs_y = 0.0f;
        // Filled before font_init, so that a write past FontWork during initialisation is caught
        // as well as one made by the test.
        memset(at(GUARD), 0xA5, GUARD_END - GUARD);
        log_scroll = 0;
        font_init();
        rd_begin_frame();
    }
    void TearDown() override
    {
        font_exit();
        option_w = m_option;
        log_scroll = 0;
        nlFreeCommonTextureAll();
    }
    static bool guard_ok()
    {
        // Checks the whole gap between the work area and the first glyph file, byte by byte; one
        // changed byte is enough to fail.
        for (u32 a = GUARD; a < GUARD_END; a++)
            if (*at(a) != 0xA5) return false;
        return true;
    }
    static s32 slot_of(u16 code, s32 font, s32 col) { return font_cache_find(code, font, col); }
    OptionWork m_option;
};
using Font = FontBase;

TEST_F(Font, CodesAndCellIndices)
{
    // The index counts 94 cells to a row and two rows to a lead byte. For 0x8260 that is one lead
    // past 0x81, 188, plus 0x60 - 0x40 = 32, giving 220. For 0xEFFC it is 94 * 94 - 1 = 8835, the
    // last cell. The -1 cases have a trail byte below 0x40 or above 0xFC, or a lead byte past
    // 0xEF.
    const struct {
        u16 code;
        s32 index;
    } cells[] = {{0x8140, 0},  {0x8260, 220}, {0x8250, 204}, {0x889F, 1410}, {0x8120, -1},
                 {0xFCFC, -1}, {0x81FD, -1},  {0xF040, -1},  {0xEFFC, 8835}};
    for (auto c : cells) EXPECT_EQ(font_sjis_index(c.code), c.index) << std::hex << c.code;
    // Characters with no full-width partner, such as control codes and 0xB1, become the full-width
    // space 0x8140.
    const struct {
        u8 c;
        u16 code;
    } chars[] = {{'A', 0x8260}, {'1', 0x8250}, {'z', 0x829A},  {' ', 0x8140},  {'\\', 0x818F},
                 {'~', 0x8160}, {'(', 0x8169}, {0x7F, 0x8140}, {0x0A, 0x8140}, {0xB1, 0x8140}};
    for (auto c : chars) EXPECT_EQ(ascii_to_sjis(c.c), c.code) << int(c.c);
    // 0xB1 stands alone as one byte, while 0x85 and 0xE0 are lead bytes that need a second one.
    EXPECT_TRUE(sjis_1byte_ck(0xB1));
    EXPECT_FALSE(sjis_1byte_ck(0x85));
    EXPECT_FALSE(sjis_1byte_ck(0xE0));
    EXPECT_EQ(font_col_get(0xFF0AFFFF), 3);
    EXPECT_EQ(font_col_get(0xFFFFA00A), 5);
    // A colour that is not in the table falls back to index 0.
    EXPECT_EQ(font_col_get(0x12345678), 0);
}

TEST_F(Font, GlyphsAreBuiltFromTheirRecordsAndBadCellsAreBlank)
{
    const std::vector<u8> file = fixture_glyph_file(1);
    // A record is a 16-byte header and 20 rows of 5 bytes, 116 in all.
    const s32 a = font_sjis_index(0x8260), stride = 20 * 5 + 16;
    u16 stage[1024];
    for (s32 col : {0, 7}) {
        memset(stage, 0x77, sizeof stage);
        font_char_make(a, stage, 1, col);
        int ink = 0;
        for (int r = 0; r < 20; r++)
            for (int p = 0; p < 20; p++) {
                // Four pixels share a byte, two bits each, the leftmost in the top bits. Pixel 5
                // of a row is in byte 1, shifted right by 6 - 2 * 1 = 4.
                const int v = (file[a * stride + 16 + r * 5 + p / 4] >> (6 - 2 * (p % 4))) & 3;
                ASSERT_EQ(stage[r * 32 + p], font_col_tbl[col][v]) << r << " " << p;
                ink += v != 0;
            }
        // Without this, a record with no ink would pass the comparison above and prove little.
        EXPECT_GT(ink, 20);
        // The stage is 32 texels wide but the glyph only 20, so column 20 of row 0 and the start
        // of row 20 must keep the fill.
        EXPECT_EQ(stage[20], 0x7777); // outside the glyph: kept
        EXPECT_EQ(stage[20 * 32], 0x7777);
    }
    // One below the first cell, one past 16 rows of 94, and a huge index. The last, times 116, is
    // a multiple of 2^32: in 32 bits the offset would wrap to 0 and look like the first record, so
    // a check of the offset alone would not stop it.
    for (s32 bad : {-1, 16 * 94, 1 << 30}) {
        memset(stage, 0x77, sizeof stage);
        font_char_make(bad, stage, 1, 6);
        for (int r = 0; r < 20; r++)
            for (int p = 0; p < 20; p++) ASSERT_EQ(stage[r * 32 + p], 0x8000) << bad;
    }
    memset(stage, 0x77, sizeof stage);
    font_char_make(a, stage, 1, 200); // no such colour: white
    EXPECT_EQ(stage[0], 0x0000);
}

TEST_F(Font, CapitalAAndDigitOneAreFullWidthAtTwelvePixels)
{
    option_w.scr_ofs_x = 3.0f;
    EXPECT_EQ(str_put(100, 50, 10, 0xFFFFFFFF, "A1"), 0);
    const s32 a = slot_of(0x8260, 0, 0), one = slot_of(0x8250, 0, 0);
    ASSERT_GE(a, 0);
    ASSERT_GE(one, 0);
    // The glyph has its slot but is not uploaded yet; font_trans below turns the state into
    // FONT_DONE and moves on to the other bank.
    EXPECT_EQ(font_w->flag[0][a], FONT_USED | FONT_WAIT);
    const std::vector<f32> xa = lefts(FONT_TEX + a), x1 = lefts(FONT_TEX + one);
    ASSERT_FALSE(xa.empty());
    ASSERT_FALSE(x1.empty());
    EXPECT_NEAR(x1[0] - xa[0], 12.0f, 0.01f);
    // 100 from the call plus the screen offset of 3.
    EXPECT_NEAR(xa[0], 103.0f, 0.01f);
    // a two-byte character comes from font 1
    str_put(0, 0, 10, 0, "\x88\x9F");
    EXPECT_GE(slot_of(0x889F, 1, 0), 0);
    // The serial changes when the texture is uploaded, so it is taken before font_trans to show
    // that the upload took place.
    const u32 serial = nl_tex[FONT_TEX + a].serial;
    font_trans();
    EXPECT_NE(nl_tex[FONT_TEX + a].serial, serial);
    EXPECT_EQ(font_w->flag[0][a], FONT_DONE);
    EXPECT_EQ(font_w->bank, 1);
    EXPECT_EQ(texel(FONT_TEX + a, 0), 0x0000);
    bool ink = false;
    for (int i = 0; i < 1024; i++) ink |= texel(FONT_TEX + a, i) == 0xF39C;
    EXPECT_TRUE(ink);
}

TEST_F(Font, ColoursTakeSlotsOnceAFrame)
{
    // Three A's in one colour share a slot, within a string and across calls; the A in another
    // colour needs its own, which makes two.
    str_put(0, 0, 10, 0, "AA");
    str_put(0, 20, 10, 0, "A");
    str_put(0, 40, 10, 0xFFFF0A0A, "A");
    int used = 0;
    for (int s = 0; s < FONT_SLOTS; s++) used += font_w->code[0][s] != 0;
    EXPECT_EQ(used, 2);
    EXPECT_GE(slot_of(0x8260, 0, 2), 0);
    EXPECT_NE(slot_of(0x8260, 0, 2), slot_of(0x8260, 0, 0));
}

// 321 different two-byte characters.
std::string many(int n)
{
    std::string s;
    for (int k = 0, lead = 0x88, trail = 0x9F; k < n; k++) {
        s += (char)lead, s += (char)trail;
        // Trail bytes run from 0x40 to 0xFC without 0x7F. From 0x889F the first lead gives 94
        // characters, the next 188, and the last 39 of the 321 come from lead 0x8A.
        if (++trail > 0xFC) trail = 0x40, lead++;
        if (trail == 0x7F) trail++;
    }
    return s;
}

TEST_F(Font, ABankHolds320NewGlyphsAFrameAndTheRestWaits)
{
    const std::string s = many(321);
    // -1 reports that at least one character found no slot; the other 320 are still queued.
    EXPECT_EQ(str_put(0, 0, 10, 0, s.c_str()), -1);
    int waiting = 0;
    for (int i = 0; i < FONT_SLOTS; i++) waiting += font_w->flag[0][i] == (FONT_USED | FONT_WAIT);
    EXPECT_EQ(waiting, 320);
    EXPECT_EQ(font_cache_get(), -1);
    font_trans();
    // the other bank is empty; then back in bank 0 every uploaded slot can be taken again
    EXPECT_EQ(str_put(0, 0, 10, 0, s.c_str()), -1);
    font_trans();
    // This A is not among the cached characters, so it gets in only by replacing a glyph that has
    // been uploaded.
    EXPECT_EQ(str_put(0, 0, 10, 0, "A"), 0);
}

TEST_F(Font, ASteadyTextUploadsNothingOnceBothBanksHoldIt)
{
    std::vector<u32> serial(2 * FONT_SLOTS);
    auto uploads = [&] {
        int n = 0;
        for (int i = 0; i < 2 * FONT_SLOTS; i++) {
            n += nl_tex[FONT_TEX + i].serial != serial[i];
            serial[i] = nl_tex[FONT_TEX + i].serial;
        }
        return n;
    };
    // Takes the serials as they stand, so that the first count in the loop covers only that
    // frame's uploads.
    uploads();
    std::vector<int> waiting, changed;
    for (int f = 0; f < 5; f++) {
        str_put(10, 10, 10, 0, "A1 \x88\x9F!"); // four with ink, the space blank
        int n = 0;
        for (int s = 0; s < FONT_SLOTS; s++) n += (font_w->flag[font_w->bank][s] & FONT_WAIT) != 0;
        waiting.push_back(n);
        font_trans();
        changed.push_back(uploads());
    }
    // Each bank has to be filled once: frame 0 fills bank 0 and frame 1 fills bank 1, then both
    // hold the text. Five characters wait, but the blank space causes no upload, so only four
    // textures change.
    EXPECT_EQ(waiting, (std::vector<int>{5, 5, 0, 0, 0}));
    EXPECT_EQ(changed, (std::vector<int>{4, 4, 0, 0, 0}));
}

TEST_F(Font, BadTextsDrawBlankOrStopAndStayInTheWorkArea)
{
    // In order: a lead byte at the end, a trail byte out of range, a well-formed pair without a
    // cell, two single-byte codes, and a lead byte alone.
    const char* texts[] = {"AB\x82", "\x81\x20X", "\xFC\xFC", "\xB1\xB2", "\x82"};
    for (const char* t : texts) str_put(0, 0, 10, 0, t);
    EXPECT_GE(slot_of(0x8261, 0, 0), 0); // 'B' drawn, the lone lead byte ends the string
    // The lead byte must not be paired with the string's terminator, which would give 0x8200.
    EXPECT_EQ(slot_of(0x8200, 1, 0), -1);
    const s32 bad = slot_of(0xFCFC, 1, 0);
    ASSERT_GE(bad, 0);
    font_trans();
    for (int i = 0; i < 20 * 32; i++) ASSERT_EQ(texel(FONT_TEX + bad, i) & 0x7FFF, 0) << i;
    std::string name(40, 'n'), text(200, 't');
    text[41] = '\x88', text[42] = '\x9F'; // a two-byte character across the first cut
    log_add("TAGTAGTAGTAG", name.c_str(), text.c_str());
    // One entry more than the ring has lines, so it wraps, with every second text a lone lead
    // byte.
    for (int i = 0; i < 10001; i++) log_add("", "x", i % 2 ? "\x82" : "line");
    log_scroll = 1;
    log_disp();
    font_trans();
    EXPECT_TRUE(guard_ok());
    // In a full ring the oldest entry sits one past the write position.
    EXPECT_EQ(font_w->log_o, (font_w->log_w + 1) % LOG_LINES);
}

TEST_F(Font, LongLinesSplitIntoEntriesWithoutCuttingCharacters)
{
    log_add("TAG", "name", "short");
    EXPECT_EQ(font_w->log_w, 1);
    std::string text(60, 'a');
    text[17] = '\x88', text[18] = '\x9F'; // would end past the first line's room of 18
    log_add("T", "abcdefgh", text.c_str());
    ASSERT_EQ(font_w->log_w, 4);
    EXPECT_STREQ(font_w->log_name[1], "abcdefgh");
    EXPECT_EQ(std::string(font_w->log_text[1]), text.substr(0, 17));
    EXPECT_EQ(font_w->log_name[2][0], 0);
    // The cut comes at 17 instead of 18 to keep the pair whole. A continuation line has no name
    // and holds 42 bytes here, 17 to 58, which leaves a single byte for entry 3.
    EXPECT_EQ(std::string(font_w->log_text[2]), text.substr(17, 42));
    EXPECT_EQ(std::string(font_w->log_text[3]), text.substr(59));
    const std::string name(40, 'n'); // stored as 16 bytes: room 33 - 16 = 17
    log_add("", name.c_str(), "0123456789ABCDEFGHIJ");
    EXPECT_EQ(std::string(font_w->log_name[4]), name.substr(0, 16));
    EXPECT_EQ(std::string(font_w->log_text[4]), "0123456789ABCDEFG");
    EXPECT_EQ(std::string(font_w->log_text[5]), "HIJ");
}

TEST_F(Font, TheLogWrapsAndItsViewFollows)
{
    for (int i = 0; i < 30; i++) log_add("", "n", std::to_string(i).c_str());
    log_disp(); // not scrolling: the newest 18
    // 30 entries less the 18 shown.
    EXPECT_EQ(font_w->log_v, 12);
    log_scroll = 1;
    font_w->log_v = font_w->log_o;
    for (int i = 30; i < LOG_LINES + 5; i++) log_add("", "n", std::to_string(i).c_str());
    EXPECT_EQ(font_w->log_w, 5);
    EXPECT_EQ(font_w->log_o, 6);
    EXPECT_EQ(font_w->log_v, 6); // it showed the oldest line: it moved with it
    EXPECT_STREQ(font_w->log_text[6], "6");
    EXPECT_STREQ(font_w->log_text[4], "10004");
    log_scroll = 0;
    log_disp();
    // Write position 5 less 18 is -13, which wraps to the end of the ring.
    EXPECT_EQ(font_w->log_v, LOG_LINES - 13);
    EXPECT_TRUE(guard_ok());
}
// A glyph file cut inside a record: that record and those after it are blank.
struct FontShort : FontBase {
    static void SetUpTestSuite()
    {
        DiscOptions o;
        std::vector<u8> f = fixture_glyph_file(1);
        // 1410 whole records and 50 bytes of the next, whose header and first rows are there but
        // whose remaining rows are not.
        f.resize(1410 * 116 + 50);
        o.contents["S20RM04.BIN"] = f;
        make_disc(o);
    }
};

TEST_F(FontShort, RecordsPastTheFileAreBlank)
{
    u16 stage[1024];
    auto ink = [&](s32 index) {
        memset(stage, 0, sizeof stage);
        font_char_make(index, stage, 1, 0);
        int n = 0;
        for (u16 t : stage) n += t != 0;
        return n;
    };
    EXPECT_GT(ink(font_sjis_index(0x8260)), 0);
    EXPECT_EQ(ink(font_sjis_index(0x889F)), 0);
    EXPECT_EQ(ink(1409), 0);
    EXPECT_TRUE(guard_ok());
}

// A glyph file may fill its own area and no more.
TEST(FontAreas, EachGlyphFileHasItsArea)
{
    // The exact start of a glyph file gives that file's own limit; other addresses inside the same
    // range keep the wider limit of the data slot, as the last checks show.
    EXPECT_EQ(load_area_end(FONT0_ADRS), FONT1_ADRS);
    EXPECT_EQ(load_area_end(FONT1_ADRS), FONT_ZERO_ADRS);
    EXPECT_LE(fixture_glyph_file(0).size(), FONT1_ADRS - FONT0_ADRS);
    EXPECT_LE(fixture_glyph_file(1).size(), FONT_ZERO_ADRS - FONT1_ADRS);
    EXPECT_EQ(load_area_end(0x0C420000), 0x0C570000u); // the data slot around them
    // A read inside the slots they overlap keeps its slot's end.
    EXPECT_EQ(load_area_end(FONT0_ADRS + 0x1000), 0x0C570000u);
    EXPECT_EQ(load_area_end(FONT1_ADRS + 0x1000), 0x0C6C0000u);
}
} // namespace
} // namespace home

namespace home {
namespace {
std::string here(const char* name)
{
    const std::string dir = test_source_dir(__FILE__);
    return dir + "/" + name;
}

// Two lines of text in two colours and the log of five entries, drawn by the software
// renderer on the toolkit's glyphs (only "A" and "1" have ink; the rest are blank).
TEST_F(Font, TextAndTheLogMatchTheGoldenPicture)
{
    setenv("ZELT_RDTHREADS", "1", 1);
    rd_soft_reset();
    // SetUp has already begun a frame; this starts the picture's own after the renderer's reset.
    rd_begin_frame();
    const RdVertex bg[3] = {{0, 0, 0, 0, 0, 0xFF202040, 0},
                            {640, 0, 0, 0, 0, 0xFF202040, 0},
                            {0, 480, 0, 0, 0, 0xFF202040, 0}};
    rd_background_plane(bg);
    // Names and texts alternate so that both glyphs appear in both columns: entry 0 is "1" with
    // "A", entry 1 is "A" with "11", up to "AAAAA" in entry 4.
    for (int i = 0; i < 5; i++)
        log_add("", i & 1 ? "A" : "1",
                std::string(static_cast<size_t>(i + 1), i & 1 ? '1' : 'A').c_str());
    str_put(16, 16, 10, 0xFFFFFFFF, "A1 SHOP");
    // The same A and 1 as two-byte codes, in a second colour, so they take other slots than the
    // line above.
    str_put(16, 40, 10, 0xFFFF8000, "\x82\x60\x82\x50 0123");
    log_disp();
    // The glyphs must be uploaded before rd_end_frame draws the picture, or the quads would show
    // textures without them.
    font_trans();
    std::vector<u32> frame(640 * 480);
    rd_end_frame(frame.data(), 640);
    rd_soft_reset();
    unsetenv("ZELT_RDTHREADS");
    EXPECT_TRUE(guard_ok());
    expect_golden(frame.data(), 640, 320, 240, here("golden/font_text_log.png"));
}
} // namespace
} // namespace home
