// Sprites, strips, fog and the background plane, checked through the display-list record.
#include "graphics/nl_fog.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_strip.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_xmtr.h"
#include "graphics/rd.h"
#include "platform/ram.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Descriptors and texels lie 64 KB apart in main RAM, so writing the short descriptor lists does
// not touch the texels.
constexpr u32 DESC_OFF = 0x600000, SRC_OFF = 0x610000;

NlTexDesc* descs()
{
    return reinterpret_cast<NlTexDesc*>(main_ram() + DESC_OFF);
}

// Entry e holds a w x h texture of the given 16-bit colour format.
void load_tex(int e, u16 w, u16 h, u32 format)
{
    // The high byte of the type is the layout and the low byte the colour format. The address is
    // one in the main RAM range, not a host pointer. The texels are whatever lies there, as these
    // tests check just the size and format.
    NlTexDesc d{w, h, 0x0100 | format, MAIN_RAM_BASE + SRC_OFF, 0};
    // A failed ASSERT in a helper leaves the helper, not the test that called it.
    ASSERT_EQ(nl_tex_load(e, &d).first, 1);
}

NlSpriteRec sprite(int tex, f32 x, f32 y)
{
    // Everything not set below is zero, so a plain sprite has no flags, mode 0, no rotation, and
    // texture coordinates from 0 to 1.
    NlSpriteRec r{};
    r.texture = tex;
    r.x = x;
    r.y = y;
    r.scale_x = r.scale_y = 1;
    r.ub = r.vb = 1;
    r.alpha = 1;
    return r;
}

const RdTri& tri(int list, int i)
{
    // No bounds check: i must be below the list's count, which is why tests assert the count first
    // where it is in doubt.
    return rd_frame->lists[list].tris[i];
}
const RdState& state_of(const RdTri& t)
{
    // A triangle carries an index into the frame's table of states, not the state itself.
    return rd_frame->states[t.state];
}

class NlDraw : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // RAM has to be mapped before a test writes descriptors or loads textures from it.
        test_map_ram();
        nl_sys_reset();
        rd_reset();
        nlInitLibrary();
    }
    // The texture table and drawing modes are global, so they are reset here too and do not reach
    // the next test.
    void TearDown() override { nl_sys_reset(); }
};
} // namespace

TEST_F(NlDraw, SpriteCornersAndAnchors)
{
    load_tex(3, 64, 32, 1);
    NlSpriteRec r = sprite(3, 100, 50);
    EXPECT_EQ(nlSprPut(&r), 0);
    ASSERT_EQ(rd_frame->lists[0].count, 2);
    const RdTri &a = tri(0, 0), &b = tri(0, 1);
    // The first triangle runs top left, top right, bottom right, and the second ends at the bottom
    // left. With a 64 x 32 texture at (100, 50) the far corner is (164, 82).
    EXPECT_EQ(a.v[0].x, 100);
    EXPECT_EQ(a.v[0].y, 50);
    EXPECT_EQ(a.v[1].x, 164);
    EXPECT_EQ(a.v[1].y, 50);
    EXPECT_EQ(a.v[2].x, 164);
    EXPECT_EQ(a.v[2].y, 82);
    EXPECT_EQ(b.v[2].x, 100);
    EXPECT_EQ(b.v[2].y, 82);
    EXPECT_EQ(a.v[0].v, 1.0f); // v is mirrored unless 0x20
    EXPECT_EQ(a.v[2].v, 0.0f);
    EXPECT_EQ(a.v[1].u, 1.0f);
    const RdState& s = state_of(a);
    // The state holds the entry number plus one, which leaves 0 to mean no texture.
    EXPECT_EQ(s.texture, 4u);
    EXPECT_EQ(s.list, 0);
    EXPECT_EQ(s.depth_cmp, 4);
    EXPECT_EQ(s.depth_write, 1);
    EXPECT_EQ(s.fog, 2);
    EXPECT_EQ(a.v[0].base, 0xFFFFFFFFu);
    // The corner moves back by half the size: 100 - 32 = 68 and 50 - 16 = 34.
    r.flags = 0xA; // centred
    rd_begin_frame();
    nlSprPut(&r);
    EXPECT_EQ(tri(0, 0).v[0].x, 68);
    EXPECT_EQ(tri(0, 0).v[0].y, 34);
    // Positions now count on a 320 x 240 screen and are doubled to reach 640 x 480, so 68 becomes
    // 136.
    nlSpriteSetImaginaryScreenSize(320, 240);
    rd_begin_frame();
    nlSprPut(&r);
    EXPECT_EQ(tri(0, 0).v[0].x, 136);
}

TEST_F(NlDraw, SpriteRotationTurnsAboutTheAnchor)
{
    load_tex(3, 64, 32, 1);
    NlSpriteRec r = sprite(3, 100, 50);
    r.rotation = 0x4000; // a quarter turn: x' = x + dy, y' = y - dx
    nlSprPut(&r);
    const RdTri& a = tri(0, 0);
    EXPECT_NEAR(a.v[0].x, 100, 1e-4);
    EXPECT_NEAR(a.v[1].x, 100, 1e-4);
    // The top right corner has dx = 64 and dy = 0, so y = 50 - 64 = -14. The bottom right has dy =
    // 32 as well, so x = 100 + 32 = 132.
    EXPECT_NEAR(a.v[1].y, -14, 1e-4);
    EXPECT_NEAR(a.v[2].x, 132, 1e-4);
}

TEST_F(NlDraw, SpriteAlphaAndTranslucency)
{
    load_tex(1, 8, 8, 1); // RGB565
    load_tex(2, 8, 8, 2); // ARGB4444
    // Mode 0 stays in the opaque list whatever the alpha, and mode 2 is translucent even at full
    // alpha. Mode 1 decides by the data: it turns translucent for a format with alpha or for an
    // alpha below 1. The alpha byte is rounded, 0.5 giving 128, and a negative alpha is held at 0.
    struct Case {
        int tex, mode;
        f32 alpha;
        int list;
        u32 alpha_byte;
    } cases[] = {
        {1, 0, 0.5f, 0, 128}, {1, 1, 1.0f, 0, 255}, {2, 1, 1.0f, 2, 255}, {1, 1, 0.5f, 2, 128},
        {1, 2, 1.0f, 2, 255}, {1, 1, -1.0f, 2, 0},  {1, 0, -1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        rd_begin_frame();
        NlSpriteRec r = sprite(c.tex, 0, 0);
        r.mode = c.mode;
        r.alpha = c.alpha;
        nlSprPut(&r);
        ASSERT_EQ(rd_frame->lists[c.list].count, 2) << c.tex << " " << c.mode << " " << c.alpha;
        const RdTri& t = tri(c.list, 0);
        EXPECT_EQ(t.v[0].base >> 24, c.alpha_byte);
        EXPECT_EQ(state_of(t).use_alpha, c.list == 2 ? 1 : 0);
        // Translucent sprites leave the depth buffer unwritten; opaque ones write it.
        EXPECT_EQ(state_of(t).depth_write, c.list == 2 ? 0 : 1);
    }
}

TEST_F(NlDraw, SpriteColoursAndLimits)
{
    load_tex(1, 8, 8, 1);
    NlSpriteRec r = sprite(1, 0, 0);
    // The three flags together bring in the fade colour, change the filter and turn fog off. Fade
    // (0.5, 0, 1) becomes the bytes 80, 00, FF under a full alpha.
    r.flags = 0x2000 | 0x1000 | 0x800;
    nlObjPutSetFadeColor(0.5f, 0, 1);
    nlSprPut(&r);
    EXPECT_EQ(tri(0, 0).v[0].base, 0xFF8000FFu);
    EXPECT_EQ(state_of(tri(0, 0)).filter, 1);
    EXPECT_EQ(state_of(tri(0, 0)).fog, 0);
    rd_begin_frame();
    // With this flag the record's own colour words are used unchanged, alpha byte included: 0x12
    // stays although r.alpha is 1.
    r.flags = 0x20000;
    r.colour = 0x12345678;
    r.offset = 0x0A0B0C0D;
    nlSprPut(&r);
    EXPECT_EQ(tri(0, 0).v[0].base, 0x12345678u);
    EXPECT_EQ(tri(0, 0).v[0].offset, 0x0A0B0C0Du);
    EXPECT_EQ(state_of(tri(0, 0)).offset, 1);
    rd_begin_frame();
    // A number past the table is an error, -1. An entry that is not loaded, or a negative number,
    // is accepted with 0 but draws nothing.
    r.texture = 4096;
    EXPECT_EQ(nlSprPut(&r), -1);
    r.texture = 5; // not loaded
    EXPECT_EQ(nlSprPut(&r), 0);
    r.texture = -1;
    EXPECT_EQ(nlSprPut(&r), 0);
    EXPECT_EQ(rd_frame->lists[0].count, 0);
    // Lowers the limit to 10 textures, so number 10 is now out of range as 4096 was.
    nlInitSprite(nullptr, 0, 10);
    r.texture = 10;
    EXPECT_EQ(nlSprPut(&r), -1);
}

TEST_F(NlDraw, SpriteTextureLists)
{
    NlTexDesc* d = descs();
    for (int i = 0; i < 3; ++i) d[i] = NlTexDesc{8, 8, 0x0101, MAIN_RAM_BASE + SRC_OFF, 0};
    // A type of all ones ends the list, after three descriptors.
    d[3].type = 0xFFFFFFFFu;
    s32 pals[3] = {1, 2, 3};
    nlSetCommonTextureOffset(4094); // the third would be entry 4096
    // The result is 1 because the third descriptor does not fit, yet the first two stay loaded
    // with their own palettes.
    EXPECT_EQ(nlSpriteLoadTexture(d, pals), 1);
    EXPECT_EQ(nl_tex[4094].loaded, 1);
    EXPECT_EQ(nl_tex[4095].palette, 2);
    nlSetCommonTextureOffset(10);
    EXPECT_EQ(nlSpriteLoadTexture(d, nullptr), 0);
    // Loads descriptor 2 of the list into entry 10 + 2 = 12 with palette pals[2] = 3. Changing the
    // palette then returns that 3 as the previous value.
    NlPair once = nlSpriteLoadTextureOnce(d, pals, 2);
    EXPECT_EQ(once.first, 0);
    EXPECT_EQ(once.second, 12);
    EXPECT_EQ(nlSpriteChangePalette(12, 9), 3);
    EXPECT_EQ(nlSpriteChangePalette(4096, 9), 0);
    // Freeing walks the same list with the same common offset, so the offset must still be the one
    // used for loading.
    EXPECT_EQ(nlSpriteFreeTexture(d), 0);
    EXPECT_EQ(nl_tex[11].loaded, 0);
    // A list without a terminator that runs to the end of main RAM stops there.
    auto* tail = reinterpret_cast<NlTexDesc*>(main_ram() + MAIN_RAM_SIZE - 2 * sizeof(NlTexDesc));
    tail[0] = tail[1] = d[0];
    nlSetCommonTextureOffset(0);
    // The missing terminator is reported as 1, although both descriptors were loaded.
    EXPECT_EQ(nlSpriteLoadTexture(tail, nullptr), 1);
    EXPECT_EQ(nl_tex[1].loaded, 1);
    EXPECT_EQ(nlSpriteFreeTexture(tail), 0);
}

TEST_F(NlDraw, StripsGoToTheTranslucentList)
{
    NlStripVertex v[4] = {{0, 0, 2, 0xFF0000FF},
                          {10, 0, 2, 0xFF00FF00},
                          {0, 10, 2, 0xFFFF0000},
                          {10, 10, 4, 0x80FFFFFF}};
    nlDispStripTrnsl(4, v);
    // A strip of n vertices makes n - 2 triangles.
    ASSERT_EQ(rd_frame->lists[2].count, 2);
    const RdTri& t = tri(2, 0);
    // w is the reciprocal of the vertex's depth, 1 / 2 here.
    EXPECT_EQ(t.v[0].w, 0.5f);
    EXPECT_EQ(t.v[0].base, 0xFF0000FFu);
    const RdState& s = state_of(t);
    EXPECT_EQ(s.texture, 0u);
    EXPECT_EQ(s.fog, 0);
    EXPECT_EQ(s.src_blend, 4);
    EXPECT_EQ(s.dst_blend, 5);
    EXPECT_EQ(s.use_alpha, 1);
    // A strip this long is refused whole, not cut to a length that fits.
    static NlStripVertex many[1025];
    rd_begin_frame();
    nlDispStripTrnsl(1025, many);
    EXPECT_EQ(rd_frame->lists[2].count, 0);
    // Mode 1 sends the points through the current matrix, so the translation by 5 shows in x. The
    // mode is global and lasts until nlDispStripInit sets it back to 0.
    nlDispStripCoordMode(1);
    nlTranslate(5, 0, 0);
    nlDispStripTrnsl(3, v);
    EXPECT_EQ(tri(2, 0).v[0].x, 5.0f); // through the current matrix
    EXPECT_EQ(tri(2, 0).v[1].x, 15.0f);
    nlDispStripInit();
    EXPECT_EQ(disp_coord, 0);
}

TEST_F(NlDraw, TexturedStrips)
{
    NlStripTexVertex v[3] = {{0, 0, 1, 0, 0, 0xFFFFFFFF, 0},
                             {8, 0, 1, 1, 0, 0xFFFFFFFF, 0},
                             {0, 8, 1, 0, 1, 0xFFFFFFFF, 0}};
    nlDispStripTexTrnsl(3, v, 7); // not loaded
    EXPECT_EQ(rd_frame->lists[2].count, 0);
    NlTexDesc d{8, 8, 0x0700, MAIN_RAM_BASE + SRC_OFF, 0}; // 8-bit palette
    // Here 0 means success and 1 a bad entry, the reverse of nl_tex_load's first result.
    EXPECT_EQ(nlDispStripLoadTexture(7, &d), 0);
    EXPECT_EQ(nlDispStripLoadTexture(4096, &d), 1);
    nl_tex[7].palette = 2;
    nlDispStripTexTrnsl(3, v, 7);
    ASSERT_EQ(rd_frame->lists[2].count, 1);
    EXPECT_EQ(state_of(tri(2, 0)).texture, 8u);
    // Palette 2 of an 8-bit texture starts at colour 2 * 256 = 512. In direct mode, below, the
    // entry's palette number is ignored and the base is 0.
    EXPECT_EQ(state_of(tri(2, 0)).palette_base, 512);
    nlPaletteDirectMode(1);
    nlDispStripTexTrnsl(3, v, 7);
    // Index 1, since both draws went into the same frame.
    EXPECT_EQ(state_of(tri(2, 1)).palette_base, 0);
}

TEST_F(NlDraw, FogAndBackground)
{
    f32 table[128];
    // Values are held to 0..1 and rounded to 8 bits: -0.5 gives 0, 0.5 gives 128 / 255 and 2 gives
    // 1.
    for (int i = 0; i < 128; ++i) table[i] = i == 0 ? -0.5f : i == 1 ? 0.5f : 2.0f;
    nlFogTableSet(table);
    EXPECT_EQ(rd_fog.table[0], 0.0f);
    EXPECT_EQ(rd_fog.table[1], 128.0f / 255);
    EXPECT_EQ(rd_fog.table[2], 1.0f);
    nlFogTableOff();
    for (f32 f : rd_fog.table) EXPECT_EQ(f, 0.0f);
    // The high byte is a mantissa in 128ths and the low byte a power of two. 0x8000 is 128/128 =
    // 1, 0x6000 is 96/128 = 0.75, and 0xFF09 is 255/128 * 512 = 1020.
    EXPECT_EQ(nlFogDensityF(1.0f), 0x8000);
    EXPECT_EQ(nlFogDensityF(0.75f), 0x6000);
    EXPECT_EQ(nlFogDensityF(1020.0f), 0xFF09);
    EXPECT_EQ(rd_fog.density, 1020.0f);
    EXPECT_EQ(nlFogDensityF(0.0f), 0);
    nlFogTableColor(0xFF102030);
    EXPECT_EQ(rd_fog.color, 0xFF102030u);
    nlSetBackColor(1, 2, 3);
    u32 bits;
    memcpy(&bits, &rd_frame->background[0].w, 4);
    // The default depth is compared by its bits, so no rounding is allowed.
    EXPECT_EQ(bits, 0x3727C5ACu);
    EXPECT_EQ(rd_frame->background[1].x, 640.0f);
    EXPECT_EQ(rd_frame->background[2].y, 480.0f);
    EXPECT_EQ(rd_frame->background[2].base, 3u);
    nlSetBackColorZ(1, 2, 3, 4);
    // The fourth argument is a depth, stored as its reciprocal, 1 / 4.
    EXPECT_EQ(rd_frame->background[0].w, 0.25f);
}
