// Texts as strips of the font texture (positions and texture cells by character code,
// escapes, wide fonts), picture messages with mirrored parts, the side mark, the versus
// record panel, and the queued texts of a frame on the synthetic disc.
#include "game/disp.h"
#include "game/mes.h"
#include "game/pl_main.h"
#include "game/system.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_strip.h"
#include "graphics/nl_tex.h"
#include "graphics/nl_xmtr.h"
#include "graphics/rd.h"
#include "platform/ram.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace home {
namespace {
// The two offsets differ in size and sign, so a draw that drops the adjustment or swaps its axes
// lands away from the expected place.
constexpr f32 OX = 5.0f, OY = -3.0f; // the screen adjustment of the tests
constexpr int FONT_TEX = 0, PANEL_TEX = 11, MES_TEX = 20, MARK_TEX = 3408, VS_TEX = 2324;

// The triangles of a list drawn with texture entry tex (-1: untextured).
std::vector<RdTri> tris(int list, int tex)
{
    std::vector<RdTri> v;
    const RdList& l = rd_frame->lists[list];
    // A state stores its texture as entry + 1, with 0 for none. Font entry 0 is therefore matched
    // by 1, and tex = -1 gives 0 and picks the untextured triangles.
    for (int i = 0; i < l.count; i++)
        if ((int)rd_frame->states[l.tris[i].state].texture == tex + 1) v.push_back(l.tris[i]);
    return v;
}

struct Mes : ::testing::Test {
    void SetUp() override
    {
        test_map_ram();
        nlInitSprite(nullptr, 0, 4096);
        nlSpriteSetImaginaryScreenSize(640, 480);
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(pl_work, 0, sizeof pl_work);
        // The copies have to be taken before the offsets below are written, because TearDown puts
        // them back for the tests that follow.
        m_option = option_w;
        m_spr = mes_spr;
        option_w.scr_ofs_x = OX;
        option_w.scr_ofs_y = OY;
        load(FONT_TEX, 64);
        load(PANEL_TEX, 64);
        load(MES_TEX, 256);
        load(MARK_TEX, 256);
        load(VS_TEX, 64);
        // Starts with empty draw lists, since the tests count every triangle found in them.
        rd_begin_frame();
    }
    void TearDown() override
    {
        for (int e : {FONT_TEX, PANEL_TEX, MES_TEX, MARK_TEX, VS_TEX}) nl_tex_free(e);
        option_w = m_option;
        mes_spr = m_spr;
        // Drops texts a test has queued. SetUp does not do this, and the versus panel test expects
        // str_cnt to be 0 at its start.
        SysTransReset();
        rd_begin_frame();
    }
    // An RGB565 texture of n x n texels of zeros.
    static void load(int entry, u16 n)
    {
        // Clears 256 x 256 texels of 2 bytes, 131072 bytes, whatever n is; that covers the largest
        // texture loaded here.
        memset(main_ram() + 0x1800000, 0, 256 * 256 * 2);
        const NlTexDesc d{n, n, 0x0101, 0x0D800000, 0};
        ASSERT_EQ(nl_tex_load(entry, &d).first, 1) << entry;
    }
    // Builds a text entry as the queue would hold it. x and y count steps of the font's grid, not
    // pixels: (2, 3) in font 0, whose step is 16, is pixel (32, 48) before the adjustment.
    static StrEntry text(u8 x, u8 y, u8 font, const char* s)
    {
        StrEntry e{};
        e.x = x;
        e.y = y;
        e.col = font;
        // At most size - 1 characters are copied into the zeroed entry, so a longer text is cut
        // but still ends in a zero.
        strncpy(e.text, s, sizeof e.text - 1);
        return e;
    }
    OptionWork m_option;
    NlSpriteRec m_spr;
};

// The cell of character code a: u of its left edge, v of its top edge.
f32 cell_u(u32 a)
{
    // Sixteen cells fill a row: 'A' is 65, 65 % 16 = 1, so its left edge is 1/16.
    return (f32)(a % 16) / 16.0f;
}
f32 cell_v(u32 a)
{
    // Adding 14 modulo 16 takes two rows off without going below zero, as the texture starts at
    // code 32. 'A' is in row 65 / 16 = 4, (4 + 14) % 16 = 2, so v = 1 - 2 * 0.125 = 0.75. v falls
    // towards the bottom of the texture.
    return 1.0f - (f32)(((a / 16) + 14) % 16) * 0.125f;
}

TEST_F(Mes, TextsAreStripsOfTheFontCellsWithEscapes)
{
    // A caret and the character after it make one code, so these six characters give four cells;
    // the closing space is drawn as a cell too.
    const StrEntry e = text(2, 3, 0, "A^Z^A ");
    mes_font_disp(&e);
    const std::vector<RdTri> t = tris(2, FONT_TEX);
    const u32 codes[] = {'A', 92, 125, ' '};
    ASSERT_EQ(t.size(), 8u) << "four characters";
    for (int k = 0; k < 4; k++) {
        // Each character is two triangles. The first starts at the top left, then has the top
        // right and the bottom left corner; the second ends at the bottom right.
        const RdTri& a = t[2 * k];
        const RdTri& b = t[2 * k + 1];
        // Characters advance by 12 pixels but are 16 wide, so neighbouring cells overlap by 4.
        const f32 x = 32 + OX + 12.0f * k, y = 48 + OY;
        EXPECT_FLOAT_EQ(a.v[0].x, x) << k;
        EXPECT_FLOAT_EQ(a.v[0].y, y) << k;
        EXPECT_FLOAT_EQ(a.v[1].x, x + 16) << k;
        EXPECT_FLOAT_EQ(a.v[2].y, y + 16) << k;
        EXPECT_FLOAT_EQ(b.v[2].x, x + 16) << k;
        EXPECT_FLOAT_EQ(b.v[2].y, y + 16) << k;
        EXPECT_FLOAT_EQ(a.v[0].u, cell_u(codes[k])) << k;
        EXPECT_FLOAT_EQ(a.v[1].u, cell_u(codes[k]) + 1.0f / 16) << k;
        EXPECT_FLOAT_EQ(a.v[0].v, cell_v(codes[k])) << k;
        EXPECT_FLOAT_EQ(a.v[2].v, cell_v(codes[k]) - 0.125f) << k;
        // w holds the reciprocal of the depth, here 0.9.
        EXPECT_FLOAT_EQ(a.v[0].w, 1.0f / 0.9f);
        EXPECT_EQ(a.v[0].base, 0xFFFFFFFFu);
    }
    // These four values are written out instead of taken from cell_u and cell_v, so a mistake in
    // the helpers would show.
    EXPECT_FLOAT_EQ(t[2].v[0].u, 12.0f / 16) << "^Z is code 92";
    EXPECT_FLOAT_EQ(t[2].v[0].v, 1.0f - 3 * 0.125f);
    EXPECT_FLOAT_EQ(t[4].v[0].u, 13.0f / 16) << "^A is code 125";
    EXPECT_FLOAT_EQ(t[4].v[0].v, 1.0f - 5 * 0.125f);

    // Texts lie on the screen whatever the strips' coordinate mode and the matrix were.
    rd_begin_frame();
    nlInitMatrix(nullptr, 16);
    nlUnitMatrix();
    // If the matrix were applied, the first corner would move from x = 37 to 137.
    nlTranslate(100, 50, 2);
    nlDispStripCoordMode(1);
    mes_font_disp(&e);
    nlDispStripCoordMode(0);
    nlUnitMatrix();
    ASSERT_FALSE(tris(2, FONT_TEX).empty());
    EXPECT_FLOAT_EQ(tris(2, FONT_TEX)[0].v[0].x, 32 + OX);
    EXPECT_FLOAT_EQ(tris(2, FONT_TEX)[0].v[0].w, 1.0f / 0.9f);

    // The card mark's font is six cells wide on a 4-pixel grid; its corners are a gradient;
    // a '^' that ends a text and an unknown font draw nothing.
    rd_begin_frame();
    const MesFont& f = mes_font_tbl[22];
    // On the 4-pixel grid 70 and 98 become 280 and 392. Only "^N" yields a cell; the last caret
    // has nothing to escape.
    const StrEntry wide = text(70, 98, 22, "^N^");
    mes_font_disp(&wide);
    // MES_FONT_MAX is itself out of range. Both texts go into one frame, so the count of two
    // triangles below covers this one as well.
    const StrEntry bad = text(0, 0, MES_FONT_MAX, "X");
    mes_font_disp(&bad);
    const std::vector<RdTri> w = tris(2, FONT_TEX);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_FLOAT_EQ(w[0].v[0].x, 280 + OX);
    EXPECT_FLOAT_EQ(w[0].v[0].y, 392 + OY);
    EXPECT_FLOAT_EQ(w[0].v[1].x - w[0].v[0].x, 6 * f.size);
    EXPECT_FLOAT_EQ(w[0].v[1].u - w[0].v[0].u, 6.0f / 16);
    // The font's col entries are indices into mes_col_tbl, one for each corner: 0 is the top left
    // and 2 the bottom left.
    EXPECT_EQ(w[0].v[0].base, mes_col_tbl[f.col[0]]);
    EXPECT_EQ(w[0].v[2].base, mes_col_tbl[f.col[2]]);
    // Without this check a font of one flat colour would pass the two before it.
    EXPECT_NE(mes_col_tbl[f.col[0]], mes_col_tbl[f.col[2]]);
}

TEST_F(Mes, PictureMessagesPlaceTheirPartsAndMirroredPartsSwapU)
{
    // Part 0 alone is message 0; message 7 ends with part 19, mirrored.
    struct Part {
        // u, v, w and h are in texels of the 256-texel texture, x and y in pixels, and scale is a
        // percentage.
        f32 u, v, w, h, x, y, scale;
        bool mirror;
    };
    // Part 19 spans u from 72 to 72 + 184 = 256. Being mirrored, its left edge on the screen
    // samples 1.0 and its right edge 72 / 256 = 0.28125.
    const Part p0{144, 16, 112, 24, 16, 8, 100, false}, p19{72, 128, 184, 128, 440, 328, 100, true};
    // The first triangle of a sprite has the bottom right corner as its third vertex, unlike the
    // font strips, where that is the bottom left.
    const auto check = [](const RdTri& t, const Part& p, f32 z) {
        const f32 x = p.x + OX, y = p.y + OY, k = p.scale / 100;
        EXPECT_FLOAT_EQ(t.v[0].x, x);
        EXPECT_FLOAT_EQ(t.v[0].y, y);
        EXPECT_FLOAT_EQ(t.v[2].x, x + p.w * k);
        EXPECT_FLOAT_EQ(t.v[2].y, y + p.h * k);
        const f32 left = p.u / 256, right = (p.u + p.w) / 256;
        EXPECT_FLOAT_EQ(t.v[0].u, p.mirror ? right : left);
        EXPECT_FLOAT_EQ(t.v[1].u, p.mirror ? left : right);
        EXPECT_FLOAT_EQ(t.v[0].v, 1.0f - p.v / 256) << "the sprite's v runs upwards";
        EXPECT_FLOAT_EQ(t.v[2].v, 1.0f - (p.v + p.h) / 256);
        EXPECT_FLOAT_EQ(t.v[0].w, 1.0f / z);
    };
    spr_mes_put(MES_TEX, 0);
    std::vector<RdTri> t = tris(2, MES_TEX);
    ASSERT_EQ(t.size(), 2u);
    check(t[0], p0, 0.95f);
    rd_begin_frame();
    spr_mes_put(MES_TEX - 2, 7); // the texture is the base plus the message's offset 0
    EXPECT_TRUE(tris(2, MES_TEX).empty());
    spr_mes_put(MES_TEX, 7);
    t = tris(2, MES_TEX);
    ASSERT_EQ(t.size(), 10u) << "five parts";
    // Two triangles per part put the fifth part at index 8. Each part lies 0.001 deeper than the
    // one before, here at 0.954.
    check(t[8], p19, 0.95f + 4 * 0.001f);
    rd_begin_frame();
    spr_mes_put(MES_TEX, SPR_MES_MAX);
    spr_mes_put(MES_TEX, -1);
    EXPECT_EQ(rd_frame->lists[2].count, 0);
}

TEST_F(Mes, FontsByTheirSizeGridAndWidth)
{
    // step is the pixels per grid unit, width the number of texture cells one character spans.
    struct Case {
        u8 font;
        f32 size, step, width;
    } cases[] = {
        {0, 16, 16, 1},  {7, 12, 8, 1},  {8, 12, 8, 1},  {9, 12, 8, 1},
        {10, 32, 32, 1}, {22, 16, 4, 6}, {11, 16, 4, 1}, {31, 32, 4, 1},
    };
    for (const Case& c : cases) {
        rd_begin_frame();
        // Two characters are needed to measure the advance; t[2] is the first triangle of 'B'.
        const StrEntry e = text(3, 2, c.font, "AB");
        mes_font_disp(&e);
        const std::vector<RdTri> t = tris(2, FONT_TEX);
        ASSERT_EQ(t.size(), 4u) << int(c.font);
        EXPECT_FLOAT_EQ(t[0].v[0].x, 3 * c.step + OX) << int(c.font);
        EXPECT_FLOAT_EQ(t[0].v[0].y, 2 * c.step + OY) << int(c.font);
        EXPECT_FLOAT_EQ(t[0].v[1].x - t[0].v[0].x, c.size * c.width) << int(c.font);
        EXPECT_FLOAT_EQ(t[0].v[2].y - t[0].v[0].y, c.size) << int(c.font);
        // The advance follows the size and not the width: font 22 draws cells 96 pixels wide but
        // moves on by 16 * 0.75 = 12.
        EXPECT_FLOAT_EQ(t[2].v[0].x - t[0].v[0].x, c.size * 0.75f) << int(c.font);
    }
    // Fonts 11-31 are two-colour gradients from the top corners to the bottom ones.
    for (int f = 11; f <= 31; f++) {
        EXPECT_EQ(mes_font_tbl[f].step, 4.0f) << f;
        EXPECT_NE(mes_col_tbl[mes_font_tbl[f].col[0]], mes_col_tbl[mes_font_tbl[f].col[2]]) << f;
    }
    EXPECT_EQ(mes_font_tbl[0].col[0], 0);
    const u32 col[7] = {0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFFFF9900,
                        0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF};
    for (int i = 0; i < 7; i++) EXPECT_EQ(mes_col_tbl[i], col[i]) << i;
}

TEST_F(Mes, CodesPastTheEighthRowKeepCountingRows)
{
    // Code 160 is in row 10, less two is row 8, so v = 1 - 8 * 0.125 = 0. Code 193 is row 12 - 2 =
    // 10 and v = -0.25: the row is not wrapped back into the texture. "\xC1" also shows that
    // characters above 127 count as 193 and not as a negative number.
    struct Case {
        const char* text;
        u32 code;
        f32 u, v; // the cell's left edge and top edge
    } cases[] = {
        {"^d", 160, 0, 0},                // the ninth row from code 0x20
        {"^s", 175, 15.0f / 16, 0},       // its last character
        {"\xC1", 193, 1.0f / 16, -0.25f}, // the eleventh row, past the texture's edge
    };
    for (const Case& c : cases) {
        rd_begin_frame();
        const StrEntry e = text(0, 0, 0, c.text);
        mes_font_disp(&e);
        const std::vector<RdTri> t = tris(2, FONT_TEX);
        ASSERT_EQ(t.size(), 2u) << c.code;
        EXPECT_FLOAT_EQ(t[0].v[0].u, c.u) << c.code;
        EXPECT_FLOAT_EQ(t[0].v[0].v, c.v) << c.code;
        EXPECT_FLOAT_EQ(t[0].v[2].v, c.v - 0.125f) << c.code;
    }
}

TEST_F(Mes, PictureMessagesAreTheirPartsInOrder)
{
    // Indexed by message number, each row listing indices into spr_chr_tbl in drawing order.
    // Messages 5 and 11 share the same parts. If SPR_MES_MAX grows, the new rows are empty and the
    // size check fails for a message that draws something.
    const std::vector<int> parts[SPR_MES_MAX] = {
        {0},
        {2, 8, 4, 22, 18},
        {12, 8, 4, 22, 18},
        {14, 9, 5, 26, 28, 22, 18},
        {16, 9, 5, 24, 20, 18},
        {30, 9, 5, 26, 28, 22, 18},
        {1},
        {3, 10, 6, 23, 19},
        {13, 10, 6, 23, 19},
        {15, 11, 7, 27, 29, 23, 19},
        {17, 11, 7, 25, 21, 19},
        {30, 9, 5, 26, 28, 22, 18},
        {32, 33, 34},
        {37, 38, 39, 40},
        {42, 43, 44, 45, 46, 47, 48, 49, 50, 51},
        {52, 53, 54, 55, 56, 57, 58, 59, 60, 61},
        {62, 63, 64, 65, 66, 67, 68, 69, 70, 71},
    };
    for (int m = 0; m < SPR_MES_MAX; m++) {
        rd_begin_frame();
        spr_mes_put(MES_TEX, m);
        const std::vector<RdTri> t = tris(2, MES_TEX);
        ASSERT_EQ(t.size(), 2 * parts[m].size()) << "message " << m;
        for (size_t i = 0; i < parts[m].size(); i++) {
            // The expected place comes from the game's own table, so this loop proves the order
            // and depth of the parts; the rows further down pin values of the table itself.
            const SprChr& c = spr_chr_tbl[parts[m][i]];
            EXPECT_FLOAT_EQ(t[2 * i].v[0].x, c.x + OX) << m << " part " << i;
            EXPECT_FLOAT_EQ(t[2 * i].v[0].y, c.y + OY) << m << " part " << i;
            EXPECT_FLOAT_EQ(t[2 * i].v[0].w, 1.0f / (0.95f + 0.001f * i)) << m << " part " << i;
        }
    }
    // Parts as the message texture lays them out: u, v, width, height, x, y, scale, mirror.
    struct Row {
        int part;
        SprChr want;
    } rows[] = {
        {0, {144, 16, 112, 24, 16, 8, 100, 0}},
        {19, {72, 128, 184, 128, 440, 328, 100, 1}},
        {35, {0, 0, 128, 32, 236, 192, 150, 0}},
    };
    // Part 35 belongs to none of the messages listed above, so only this check covers it.
    for (const Row& r : rows) {
        const SprChr& c = spr_chr_tbl[r.part];
        EXPECT_EQ(std::vector<int>({c.u, c.v, c.w, c.h, c.mirror ? 1 : 0}),
                  std::vector<int>({r.want.u, r.want.v, r.want.w, r.want.h, r.want.mirror}))
            << r.part;
        EXPECT_EQ(c.x, r.want.x) << r.part;
        EXPECT_EQ(c.y, r.want.y) << r.part;
        EXPECT_EQ(c.scale, r.want.scale) << r.part;
    }
}

TEST_F(Mes, TheSideMarkIsTheUpperPartOfItsTexture)
{
    spr_mark_disp();
    const std::vector<RdTri> t = tris(0, MARK_TEX); // opaque: alpha 1 on an RGB565 texture
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FLOAT_EQ(t[0].v[0].x, 40 + OX);
    EXPECT_FLOAT_EQ(t[0].v[0].y, 394 + OY);
    EXPECT_FLOAT_EQ(t[0].v[2].x, 40 + OX + 256);
    EXPECT_FLOAT_EQ(t[0].v[2].y, 394 + OY + 160);
    EXPECT_FLOAT_EQ(t[0].v[0].v, 1.0f);
    // 160 of the 256 rows are shown: 1 - 160 / 256 = 0.375.
    EXPECT_FLOAT_EQ(t[0].v[2].v, 0.375f);
    EXPECT_FLOAT_EQ(t[0].v[0].w, 1.0f / 0.96f);
}

TEST_F(Mes, VersusRecordPanelInTheVersusSelectOnly)
{
    vs_record_disp();
    EXPECT_EQ(str_cnt, 0);
    EXPECT_EQ(rd_frame->lists[2].count + rd_frame->lists[0].count, 0);

    Sys->game_mode = 1;
    Sys->sub_step = 2;
    pl_work[0].vs_wins = 3;
    pl_work[0].vs_losses = 12;
    pl_work[0].handicap = 2;
    pl_work[1].vs_draws = 7;
    pl_work[1].handicap = 0;
    SysTransReset();
    vs_record_disp();
    // Stops here on a wrong count, before entries up to index 10 are read.
    ASSERT_EQ(str_cnt, 12);
    const auto entry = [](int i) {
        const StrEntry& e = str_buf[i];
        return std::to_string(e.x) + "," + std::to_string(e.y) + "," + std::to_string(e.col) + " " +
               e.text;
    };
    EXPECT_EQ(entry(0), "41,20,23 PLAYER");
    EXPECT_EQ(entry(3), "116,20,24 2");
    EXPECT_EQ(entry(4), "37,32,25 WIN     03");
    // Counts are padded to two digits. Entries 4 and 5 carry the wins and losses of pl_work[0],
    // entry 10 the draws of pl_work[1].
    EXPECT_EQ(entry(5), "37,40,26 LOSE    12");
    EXPECT_EQ(entry(7), "40,58,28 HANDICAP");
    EXPECT_EQ(entry(10), "93,48,27 DRAW    07");

    const std::vector<RdTri> frame = tris(2, -1);
    // Two untextured quads: triangles 0 and 1 are the outer one, 2 and 3 the one drawn after it.
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_FLOAT_EQ(frame[0].v[0].x, 108 + OX);
    EXPECT_FLOAT_EQ(frame[0].v[0].w, 1.0f / 0.99f);
    EXPECT_EQ(frame[2].v[0].base, 0xFF0000EEu);
    EXPECT_EQ(frame[2].v[2].base, 0xFF00B4FFu);
    EXPECT_FLOAT_EQ(frame[3].v[2].y, 416 + OY);

    // The handicap squares, by their left edge: colours up to the handicap + 1 and the last.
    const u32 col[7] = {0xFFFFFFFF, 0xFFE8F906, 0xFFECD629, 0xFFF38B74,
                        0xFFF84BB4, 0xFFFB2CD3, 0xFFFFFFFF};
    std::map<int, u32> squares;
    const std::vector<RdTri> panel = tris(2, PANEL_TEX);
    // Twenty rule halves (two sides, five rules, two halves), fourteen handicap squares and two
    // marks, at two triangles each.
    EXPECT_EQ(panel.size(), 2u * (20 + 14 + 2));
    // Only the squares span y from 256 to 272, which keeps rules and marks out. Both triangles of
    // a square start at the same left edge or fall on one key, so the map must end with seven per
    // side.
    for (const RdTri& t : panel)
        if (t.v[0].y == 256 + OY && t.v[2].y == 272 + OY)
            squares[(int)(t.v[0].x - OX)] = t.v[0].base;
    ASSERT_EQ(squares.size(), 14u);
    for (int i = 0; i < 7; i++) {
        // Handicap 2 colours squares 0 to 3, leaves 4 and 5 grey and always colours 6. The other
        // side starts 224 pixels to the right and, with handicap 0, colours 0, 1 and 6.
        EXPECT_EQ(squares[152 + 16 * i], i <= 3 || i == 6 ? col[i] : 0xFF777777) << i;
        EXPECT_EQ(squares[376 + 16 * i], i <= 1 || i == 6 ? col[i] : 0xFF777777) << i;
    }
    const std::vector<RdTri> spr = tris(0, VS_TEX);
    ASSERT_EQ(spr.size(), 2u);
    EXPECT_FLOAT_EQ(spr[0].v[0].x, 240 + OX);
    EXPECT_FLOAT_EQ(spr[0].v[2].x - spr[0].v[0].x, 64 * 1.25f);
    EXPECT_EQ(mes_spr.mode, -1);
}

TEST_F(Mes, VersusRecordRulesMarksAndPicture)
{
    struct When {
        u8 mode, sub;
        bool shown;
    } whens[] = {{1, 1, false}, {1, 3, false}, {0, 2, false}, {2, 2, false}, {1, 2, true}};
    // The shown case has to stay last: the checks after the loop read the frame it leaves behind.
    for (const When& w : whens) {
        rd_begin_frame();
        SysTransReset();
        Sys->game_mode = w.mode;
        Sys->sub_step = w.sub;
        vs_record_disp();
        EXPECT_EQ(str_cnt > 0, w.shown) << int(w.mode) << " " << int(w.sub);
        EXPECT_EQ(rd_frame->lists[2].count > 0, w.shown) << int(w.mode) << " " << int(w.sub);
    }
    // The frame: white behind the blue gradient.
    const std::vector<RdTri> frame = tris(2, -1);
    ASSERT_EQ(frame.size(), 4u);
    for (const RdTri& f : {frame[0], frame[1]})
        for (const RdVertex& v : f.v) EXPECT_EQ(v.base, 0xFFFFFFFFu);
    // Each textured quad by its rectangle (less the adjustment): whether its u runs
    // leftwards and its v upwards on the screen.
    struct Rect {
        int x0, y0, x1, y1;
        bool operator<(const Rect& o) const
        {
            // Gives the map a strict order over all four edges, so quads that share a corner but
            // differ in size stay apart.
            return std::tie(x0, y0, x1, y1) < std::tie(o.x0, o.y0, o.x1, o.y1);
        }
    };
    std::map<Rect, std::pair<bool, bool>> quads;
    const std::vector<RdTri> t = tris(2, PANEL_TEX);
    // Consecutive triangles pair up into one quad, from the first vertex of one to the last vertex
    // of the next.
    for (size_t i = 0; i + 1 < t.size(); i += 2) {
        const RdVertex &a = t[i].v[0], &b = t[i].v[1], &c = t[i + 1].v[2];
        quads[{(int)(a.x - OX), (int)(a.y - OY), (int)(c.x - OX), (int)(c.y - OY)}] = {
            b.u<a.u, c.v> a.v};
    }
    const auto at = [&](int x0, int y0, int x1, int y1) {
        // Uses find, since indexing would insert a missing rectangle and hide that it was never
        // drawn.
        const auto it = quads.find(Rect{x0, y0, x1, y1});
        EXPECT_NE(it, quads.end()) << x0 << "," << y0 << " - " << x1 << "," << y1;
        return it == quads.end() ? std::pair<bool, bool>{} : it->second;
    };
    const int rows[5][2] = {{90, 96}, {124, 148}, {156, 180}, {188, 212}, {228, 252}};
    for (int side = 0; side < 2; side++)
        for (const auto& r : rows) {
            // The sides start at x = 118 and 342, and each rule is two halves of 90 pixels: 118 to
            // 208 and 208 to 298 on the first.
            const int x = 118 + 224 * side;
            // Proves only that the two halves run opposite ways, not which one is mirrored.
            EXPECT_NE(at(x, r[0], x + 90, r[1]).first, at(x + 90, r[0], x + 180, r[1]).first)
                << "the rule's halves mirror each other";
        }
    EXPECT_NE(at(312, 266, 328, 282).second, at(312, 402, 328, 418).second)
        << "the lower mark is the upper one flipped";
    // The picture: texture 2324 (64 x 64 here) at (240, 282), depth 0.96, scale 1.25 x 0.9375.
    const std::vector<RdTri> spr = tris(0, VS_TEX);
    ASSERT_EQ(spr.size(), 2u);
    EXPECT_FLOAT_EQ(spr[0].v[0].x, 240 + OX);
    EXPECT_FLOAT_EQ(spr[0].v[0].y, 282 + OY);
    EXPECT_FLOAT_EQ(spr[0].v[2].y - spr[0].v[0].y, 64 * 0.9375f);
    EXPECT_FLOAT_EQ(spr[0].v[0].w, 1.0f / 0.96f);
}

// Texts queued while the dispatcher stands still are drawn again every frame.
TEST(MesFrames, QueuedTextsAreDrawnFromTheFontTexture)
{
    TempDir disc;
    std::string err;
    ASSERT_TRUE(make_fixture_disc(disc.path(), {}, &err)) << err;
    // Capture must be ended by GetCapturedStderr at the end, as only one capture can be open at a
    // time; the text is discarded.
    testing::internal::CaptureStderr();
    ASSERT_EQ(fd_start(disc.path()), 1);
    fd_frame();
    // Gives the start up to ten more frames to reach task 1.
    for (int i = 0; i < 10 && Sys->task != 1; i++) fd_frame();
    ASSERT_EQ(Sys->task, 1);
    soft_reset(1);
    option_w.scr_ofs_x = 8.0f;
    // Queued once, yet both frames below must draw it. x is 2 * 16 + 8 = 40, and the second letter
    // follows at 52.
    STrPrint(2, 3, 0, "HI");
    int seen = 0;
    fd_frames(2, 0, 0, [&](const RdFrame& f) {
        std::vector<const RdTri*> t;
        const RdList& l = f.lists[2];
        for (int i = 0; i < l.count; i++)
            if (f.states[l.tris[i].state].texture == FONT_TEX + 1) t.push_back(&l.tris[i]);
        // A failed ASSERT leaves only this callback, before seen is raised, and the test itself
        // goes on.
        ASSERT_EQ(t.size(), 4u);
        EXPECT_FLOAT_EQ(t[0]->v[0].x, 40.0f);
        EXPECT_FLOAT_EQ(t[0]->v[0].y, 48.0f);
        EXPECT_FLOAT_EQ(t[2]->v[0].x, 52.0f);
        EXPECT_FLOAT_EQ(t[2]->v[0].u, cell_u('I'));
        seen++;
    });
    // Fails if the callback never ran, when none of its checks would have been made.
    EXPECT_EQ(seen, 2);
    fd_restart();
    testing::internal::GetCapturedStderr();
}
} // namespace
} // namespace home
