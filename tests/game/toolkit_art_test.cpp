// The fixture disc's stand-in art and its cleanliness, checked against what reads them for real:
// the font texture through the graphics library's decoder where the game's texts read each code,
// the portraits and colours told apart, every model of every model file walked by the game's vertex
// walk to its end.
#include "game/obj_uv.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_tex.h"
#include "platform/ram.h"
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/stand_in_art.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace home {
namespace {

u8* at(u32 addr)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(addr));
}

// The game's texts take code c's cell from column c & 15 and, counted from the texture's last row
// up, row (c >> 4) - 2: the glyph's top line is the cell's highest texel row.
TEST(ToolkitArt, TheFontTextureHoldsEachCodesGlyphWhereTheTextsReadIt)
{
    test_map_ram();
    nl_sys_reset();
    const std::vector<u8> tex = art_font_texture();
    const u32 src = 0x0C600000;
    memcpy(at(src), tex.data(), tex.size());
    const NlTexDesc d{ART_FONT_W, ART_FONT_H, ART_FONT_TYPE, src, 0};
    ASSERT_TRUE(nl_tex_load(7, &d).first);
    const NlTexEntry& e = nl_tex[7];
    ASSERT_EQ(e.width, ART_FONT_W);
    ASSERT_EQ(e.height, ART_FONT_H);
    for (const char* text : {"AZ09", "PRESS START", "1ST", "?!.,"}) {
        for (const char* p = text; *p; p++) {
            const u8 c = static_cast<u8>(*p);
            const std::array<u8, 7> g = art_glyph(c);
            for (u32 gy = 0; gy < 7; gy++)
                for (u32 gx = 0; gx < 5; gx++) {
                    const u32 x = (c & 15) * 8 + gx, y = ART_FONT_H - 1 - (((c >> 4) - 2) * 8 + gy);
                    u16 t;
                    memcpy(&t, static_cast<const u8*>(e.texels) + 2 * (y * ART_FONT_W + x), 2);
                    const bool set = (g[gy] >> (4 - gx)) & 1;
                    ASSERT_EQ(t, set ? 0xFFFF : 0) << *p << " at " << gx << ", " << gy;
                }
        }
    }
    // The letters are letters: A's crossbar, O's hole, and lower case as upper case.
    EXPECT_EQ(art_glyph('A')[4], 0x1F);
    EXPECT_EQ(art_glyph('O')[3], 0x11);
    EXPECT_EQ(art_glyph('b'), art_glyph('B'));
    nl_sys_reset();
}

// No two characters share a colour, and two that share a shape differ plainly in colour.
TEST(ToolkitArt, EveryCharacterLooksItsOwn)
{
    std::set<u32> colours;
    for (u32 a = 0; a < DISC_CHARS; a++) {
        colours.insert(art_colour(a));
        for (u32 b = a + 1; b < DISC_CHARS; b++) {
            if (a % ART_SHAPES != b % ART_SHAPES) continue;
            int most = 0;
            for (int sh = 0; sh < 24; sh += 8)
                most = std::max(most, std::abs(static_cast<int>((art_colour(a) >> sh) & 0xFF) -
                                               static_cast<int>((art_colour(b) >> sh) & 0xFF)));
            EXPECT_GE(most, 60) << std::hex << a << " and " << b;
        }
    }
    EXPECT_EQ(colours.size(), static_cast<size_t>(DISC_CHARS));
    std::set<std::vector<u8>> pictures;
    for (u32 c = 0; c < DISC_CHARS; c++) pictures.insert(art_portrait(static_cast<u8>(c)));
    EXPECT_EQ(pictures.size(), static_cast<size_t>(DISC_CHARS));
    // Every shape fills a fair part of its square and leaves its corners free.
    for (u32 s = 0; s < ART_SHAPES; s++) {
        int in = 0;
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
                in += art_shape_in(s, (x + 0.5f) / 16 - 1, (y + 0.5f) / 16 - 1);
        EXPECT_GT(in, 32 * 32 / 8) << s;
        EXPECT_FALSE(art_shape_in(s, -0.97f, -0.97f)) << s;
    }
}

// Every model of every model file of the disc, put where the game runs it, walks to its end word
// through the game's vertex walk: groups marked as groups, strips as strips. The screens whose
// files are copied in a span of fixed size find theirs whole inside it.
TEST(ToolkitArt, EveryModelOfTheDiscWalksToItsEnd)
{
    test_map_ram();
    testing::internal::CaptureStderr();
    int files = 0;
    for (const std::string& name : disc_file_names()) {
        PolOpts o;
        if (name.size() < 7 || name.compare(name.size() - 7, 7, "POL.BIN") != 0 ||
            !disc_pol_opts(name, &o))
            continue;
        std::vector<u8> b;
        std::string err;
        ASSERT_TRUE(disc_file(name, {}, &b, &err)) << err;
        if (name == "DM01POL.BIN") {
            EXPECT_LE(b.size(), 0x1F000u) << "the select's copy";
        }
        if (name == "DM02POL.BIN") {
            EXPECT_LE(b.size(), 0xBC00u) << "the presentation's copy";
        }
        memcpy(at(o.build_adrs), b.data(), b.size());
        const u32 models = get_le32(b, 4);
        for (u32 k = 0; k < models; k++) {
            void* m = at(get_le32(b, 16 + 4 * k));
            obj_uv_begin(m, m);
            int vertices = 0;
            while (vertices < 100000 && obj_uv_next() == 0) vertices++;
            EXPECT_GT(vertices, 0) << name << " model " << k;
            EXPECT_LT(vertices, 100000) << name << " model " << k;
        }
        files++;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(no_data_fault(log));
    EXPECT_EQ(files, 1 + 17 + 20) << "the effects', the stages' and the screens' files";
}

} // namespace
} // namespace home
