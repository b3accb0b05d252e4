// Texel copies kept across frames: made again when the texture or the palette words it
// reaches change, kept otherwise, dropped with their entry, held within their memory bound,
// and every picture the same as read through the tables.
#include "graphics/rd_soft_raster.h"
#include "tests/render/render_util.h"

#include <random>

namespace {

using rdsoft::texcopy_stats;

class TexCopy : public RenderTest {
  protected:
    void TearDown() override
    {
        rdsoft::set_texture_copies(true);
        rdsoft::set_texcopy_budget(0);
        rdsoft::set_wide_spans(true);
        RenderTest::TearDown();
    }
    // One frame: each texture on a quad, point sampled and bilinear, mip-mapped when it has
    // levels, shrinking towards the bottom so that several levels are drawn.
    static Picture scene(const std::vector<u32>& textures, u16 pal_base = 0)
    {
        rd_begin_frame();
        background(0xFF202020);
        float x = 0;
        for (u32 t : textures) {
            for (int filter = 0; filter < 2; ++filter) {
                RdState s = opaque_state();
                s.texture = t;
                s.palette_base = pal_base;
                s.shading = 0;
                s.filter = static_cast<u8>(filter);
                RdVertex v[4] = {vtx(x, 0, 0xFFFFFFFF, 0.5f, 0, 0),
                                 vtx(x + 40, 0, 0xFFFFFFFF, 0.5f, 1.3f, 0),
                                 vtx(x + 33, 470, 0xFFFFFFFF, 0.05f, 1.3f, 9.7f),
                                 vtx(x + 7, 470, 0xFFFFFFFF, 0.05f, 0, 9.7f)};
                rd_quad(s, v);
                x += 45;
            }
        }
        return draw();
    }
    // The scene drawn with the copies and through the tables, on both pixel paths; the
    // copies' pictures must be the tables' own. Returns the copies' picture.
    static Picture checked(const std::vector<u32>& textures, u16 pal_base = 0)
    {
        rdsoft::set_texture_copies(false);
        rdsoft::set_wide_spans(false);
        const Picture want = scene(textures, pal_base);
        rdsoft::set_texture_copies(true);
        Picture got;
        for (int path = 0; path <= rdsoft::span_path_max(); ++path) {
            rdsoft::set_span_path(path);
            got = scene(textures, pal_base);
            EXPECT_EQ(got.px, want.px) << "path " << path;
        }
        return got;
    }
};

TEST_F(TexCopy, ChangedTextureIsConvertedAgain)
{
    static u16 t16[64 * 64 * 2];
    static u8 t8[64 * 64 * 2];
    std::mt19937 rng(5);
    for (u16& t : t16) t = static_cast<u16>(rng());
    for (u8& t : t8) t = static_cast<u8>(rng());
    for (int i = 0; i < 1024; ++i) rd_palette[i] = rng();
    for (int format : {0, 1, 2, 3, 5, 6}) {
        const bool pal = format >= 5;
        const u32 tex = put_texture(7, 64, 64, format, pal ? static_cast<void*>(t8) : t16, 6);
        const u64 start = texcopy_stats().conversions;
        const Picture a = checked({tex}, 100);
        EXPECT_EQ(texcopy_stats().conversions, start + 1) << format;
        EXPECT_EQ(texcopy_stats().copies, 1);
        // New texels under a new serial: converted once more, the picture follows.
        for (int i = 0; i < 64 * 64; ++i) {
            if (pal)
                t8[i] = static_cast<u8>(rng());
            else
                t16[i] = static_cast<u16>(rng());
        }
        nl_tex[7].serial++;
        const Picture b = checked({tex}, 100);
        EXPECT_EQ(texcopy_stats().conversions, start + 2) << format;
        EXPECT_NE(a.px, b.px);
        // Unchanged: the copy is reused.
        checked({tex}, 100);
        EXPECT_EQ(texcopy_stats().conversions, start + 2) << format;
    }
}

TEST_F(TexCopy, PaletteWordsInReachDecide)
{
    // Indices 0..5 only; with base 1020 they reach the words 1020..1023 and 0..1.
    static u8 t8[16 * 16];
    for (int i = 0; i < 16 * 16; ++i) t8[i] = static_cast<u8>(i % 6);
    for (int i = 0; i < 1024; ++i) rd_palette[i] = 0xFF000000u | static_cast<u32>(i * 77);
    for (int format : {5, 6}) {
        const u32 tex = put_texture(3, 16, 16, format, t8);
        const u64 start = texcopy_stats().conversions;
        checked({tex}, 1020);
        EXPECT_EQ(texcopy_stats().conversions, start + 1);
        struct Case {
            int word;
            bool reached;
        } cases[] = {{2, false}, {1019, false}, {500, false}, {1, true}, {1022, true}};
        u64 want = start + 1;
        for (const Case& c : cases) {
            rd_palette[c.word] ^= 0x00123456;
            checked({tex}, 1020);
            want += c.reached;
            EXPECT_EQ(texcopy_stats().conversions, want) << format << " word " << c.word;
        }
        // Another base is another copy of the same texels.
        checked({tex}, 4);
        EXPECT_EQ(texcopy_stats().copies, 2);
        nl_tex[3] = NlTexEntry{};
        checked({});
    }
}

TEST_F(TexCopy, FreedEntryDropsItsCopyAndRestartFreesAll)
{
    static u16 a[32 * 32], b[32 * 32];
    for (int i = 0; i < 32 * 32; ++i) {
        a[i] = static_cast<u16>(i * 3);
        b[i] = static_cast<u16>(i * 5 + 1);
    }
    const u32 ta = put_texture(1, 32, 32, 1, a), tb = put_texture(2, 32, 32, 1, b);
    checked({ta, tb});
    EXPECT_EQ(texcopy_stats().copies, 2);
    nl_tex[1] = NlTexEntry{};
    checked({ta, tb}); // the freed entry draws untextured
    EXPECT_EQ(texcopy_stats().copies, 1);
    // A new texture in the freed entry, at the same texels, is converted anew.
    const u64 before = texcopy_stats().conversions;
    put_texture(1, 32, 32, 2, a);
    checked({ta, tb});
    EXPECT_EQ(texcopy_stats().conversions, before + 1);
    EXPECT_EQ(texcopy_stats().copies, 2);
    rd_soft_reset();
    EXPECT_EQ(texcopy_stats().copies, 0);
    EXPECT_EQ(texcopy_stats().bytes, 0u);
}

TEST_F(TexCopy, MemoryBoundDropsTheOldestCopies)
{
    // Six textures of 4 KiB copies, room for three.
    static u16 tex[6][32 * 32];
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 32 * 32; ++i) tex[k][i] = static_cast<u16>(i * (k + 3) + k);
    u32 t[6];
    for (int k = 0; k < 6; ++k) t[k] = put_texture(k, 32, 32, k % 3, tex[k]);
    const size_t bound = 3 * (32 * 32 * 4 + 2048);
    rdsoft::set_texcopy_budget(bound);
    checked({t[0], t[1]});
    EXPECT_EQ(texcopy_stats().copies, 2);
    // Five in one frame: the copies of this frame stay, the rest read through the tables.
    checked({t[0], t[1], t[2], t[3], t[4]});
    EXPECT_LE(texcopy_stats().bytes, bound);
    EXPECT_EQ(texcopy_stats().copies, 3);
    // A new frame makes room by dropping the copies not drawn longest.
    checked({t[5], t[4], t[3]});
    EXPECT_LE(texcopy_stats().bytes, bound);
    EXPECT_EQ(texcopy_stats().copies, 3);
    const u64 before = texcopy_stats().conversions;
    checked({t[5], t[4], t[3]});
    EXPECT_EQ(texcopy_stats().conversions, before);
}

} // namespace
