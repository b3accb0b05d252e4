// The software rasterizer: coverage, depth, lists and sorting, blending, texturing, shading,
// fog, the background plane and the half quality.
#include "tests/render/render_util.h"

#include <random>

namespace {

class Raster : public RenderTest {};

u32 rgb(u32 c)
{
    return c & 0x00FFFFFF;
}

// Additive translucent state: every covering triangle adds its colour once.
RdState additive()
{
    return trans_state(1, 1);
}

TEST_F(Raster, JitteredMeshCoversEveryPixelOnce)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jit(-7.f, 7.f);
    constexpr int N = 9;
    RdVertex grid[N + 1][N + 1];
    for (int j = 0; j <= N; ++j)
        for (int i = 0; i <= N; ++i) {
            float x = 20.f + i * 20.f + ((i > 0 && i < N) ? jit(rng) : 0.f);
            float y = 20.f + j * 20.f + ((j > 0 && j < N) ? jit(rng) : 0.f);
            grid[j][i] = vtx(x, y, 0xFF000001);
        }
    // Quarter-pixel vertices too, so that centres fall on edges.
    grid[4][4] = vtx(100.5f, 100.5f, 0xFF000001);
    grid[5][5] = vtx(120.5f, 120.f, 0xFF000001);
    RdState s = additive();
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            // Alternate windings.
            if ((i + j) & 1)
                tri(s, grid[j][i], grid[j][i + 1], grid[j + 1][i + 1]);
            else
                tri(s, grid[j][i], grid[j + 1][i + 1], grid[j][i + 1]);
            tri(s, grid[j][i], grid[j + 1][i], grid[j + 1][i + 1]);
        }
    Picture p = draw();
    for (int y = 20; y < 200; ++y)
        for (int x = 20; x < 200; ++x) ASSERT_EQ(rgb(p.at(x, y)), 1u) << x << "," << y;
    EXPECT_EQ(rgb(p.at(19, 50)), 0u);
    EXPECT_EQ(rgb(p.at(200, 50)), 0u);
}

TEST_F(Raster, HalfPixelCornerTriangle)
{
    for (int wind = 0; wind < 2; ++wind) {
        fresh(1);
        RdVertex a = vtx(0.5f, 0.5f, 0xFFFFFFFF), b = vtx(4.5f, 0.5f, 0xFFFFFFFF),
                 c = vtx(0.5f, 4.5f, 0xFFFFFFFF);
        if (wind)
            tri(opaque_state(), a, c, b);
        else
            tri(opaque_state(), a, b, c);
        Picture p = draw();
        EXPECT_EQ(rgb(p.at(0, 0)), 0xFFFFFFu) << wind;
        EXPECT_EQ(rgb(p.at(1, 1)), 0xFFFFFFu) << wind;
        EXPECT_EQ(rgb(p.at(4, 0)), 0u) << wind;
        EXPECT_EQ(rgb(p.at(2, 2)), 0u) << wind;
        EXPECT_EQ(rgb(p.at(0, 4)), 0u) << wind;
        EXPECT_EQ(rgb(p.at(3, 0)), 0xFFFFFFu) << wind;
    }
}

TEST_F(Raster, CullModes)
{
    const RdVertex big[3] = {vtx(0, 0), vtx(20, 0), vtx(0, 20)};                       // area > 0
    const RdVertex back[3] = {vtx(0, 0), vtx(0, 20), vtx(20, 0)};                      // area < 0
    const RdVertex thin[3] = {vtx(4.45f, 4.45f), vtx(4.55f, 4.45f), vtx(4.5f, 4.55f)}; // 0.01
    const RdVertex wide[3] = {vtx(4.4f, 4.45f), vtx(4.6f, 4.45f), vtx(4.5f, 4.6f)};    // 0.03
    struct Case {
        int cull;
        const RdVertex* v;
        bool drawn;
    } cases[] = {{2, back, false}, {3, big, false},  {2, big, true},  {3, back, true},
                 {0, back, true},  {1, thin, false}, {1, wide, true}, {0, thin, true}};
    for (const Case& c : cases) {
        fresh(1);
        RdState s = opaque_state();
        s.cull = static_cast<u8>(c.cull);
        // Straight into the list: the strip front end culls on its own.
        add_tri(0, add_state(s), c.v, 0, 1);
        EXPECT_EQ(rgb(draw().at(4, 4)) != 0, c.drawn) << c.cull << " " << (c.v - big);
    }
}

TEST_F(Raster, DepthCompareModes)
{
    // Stored depth 0.5; the triangle is drawn at 0.25, 0.5 and 0.75 in three columns.
    const bool pass[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                             {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (int mode = 0; mode < 8; ++mode) {
        fresh(1);
        background(0xFF000000, 0.5f);
        RdState s = opaque_state();
        s.depth_cmp = static_cast<u8>(mode);
        const float z[3] = {0.25f, 0.5f, 0.75f};
        for (int k = 0; k < 3; ++k) rect(s, k * 10.f, 0, k * 10.f + 10, 10, 0xFFFFFFFF, z[k]);
        Picture p = draw();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(rgb(p.at(k * 10 + 5, 5)) != 0, pass[mode][k]) << mode << " " << k;
    }
}

TEST_F(Raster, OpaqueDepthWriteAndNonPositiveDepth)
{
    RdState s = opaque_state();
    s.depth_cmp = 6; // greater or equal
    s.depth_write = 0;
    rect(s, 0, 0, 10, 10, 0xFF0000FF, 0.8f);
    s.depth_write = 1;
    rect(s, 0, 0, 10, 10, 0xFF00FF00, 0.4f);   // passes: nothing was written
    rect(s, 20, 0, 30, 10, 0xFFFF0000, -0.5f); // 1/w below 0 is never drawn
    s.depth_cmp = 7;
    rect(s, 20, 0, 30, 10, 0xFFFF0000, 0.0f);
    Picture p = draw();
    EXPECT_EQ(rgb(p.at(5, 5)), 0x00FF00u);
    EXPECT_EQ(rgb(p.at(25, 5)), 0u);
}

TEST_F(Raster, PunchThroughAlphaThreshold)
{
    RdState s = opaque_state();
    s.list = 1;
    s.src_blend = 1;
    s.dst_blend = 0;
    rect(s, 0, 0, 10, 10, 0x7FFF0000, 0.5f);
    rect(s, 10, 0, 20, 10, 0x80FF0000, 0.5f);
    // Behind the drawn one: its depth was written, so this fails the test.
    rect(s, 10, 0, 20, 10, 0xFF00FF00, 0.25f);
    Picture p = draw();
    EXPECT_EQ(rgb(p.at(5, 5)), 0u);
    EXPECT_EQ(rgb(p.at(15, 5)), 0xFF0000u);
}

// Fragment colours whose blend order shows: each one replaces what lies under it by half.
TEST_F(Raster, TranslucentSortByDepthThenSubmission)
{
    RdState s = trans_state(4, 5);
    rect(s, 0, 0, 10, 10, 0x80FF0000, 0.5f); // same depth: blended in submission order
    rect(s, 0, 0, 10, 10, 0x8000FF00, 0.5f);
    rect(s, 0, 0, 10, 10, 0x800000FF, 0.5f);
    rect(s, 10, 0, 20, 10, 0x800000FF, 0.25f); // nearer blue submitted first: still on top
    rect(s, 10, 0, 20, 10, 0x80FF0000, 0.125f);
    Picture p = draw();
    // Red over black, then green, then blue: (S * 128 + D * 127 + 127) / 255 each time.
    auto mix = [](u32 s, u32 d) { return (s * 128 + d * 127 + 127) / 255; };
    u32 r = mix(0, mix(0, mix(255, 0))), g = mix(0, mix(255, 0)), b = mix(255, 0);
    EXPECT_EQ(rgb(p.at(5, 5)), (r << 16) | (g << 8) | b);
    EXPECT_EQ(rgb(p.at(15, 5)), (mix(0, mix(255, 0)) << 16) | mix(255, 0));
}

TEST_F(Raster, OnlyTheNewest256FragmentsOfAPixelBlend)
{
    RdState s = additive();
    // 44 red ones first, then 256 green ones: only the green ones count.
    for (int i = 0; i < 300; ++i) rect(s, 0, 0, 4, 4, i < 44 ? 0x01010000 : 0x00000100, 0.5f);
    Picture p = draw();
    EXPECT_EQ(rgb(p.at(1, 1)), 0x00FF00u); // 256 clamps to 255
    s = trans_state(1, 0);                 // the last blended one wins
    fresh(1);
    for (int i = 0; i < 300; ++i) rect(s, 0, 0, 4, 4, 0xFF000000 | static_cast<u32>(i), 0.5f);
    EXPECT_EQ(rgb(draw().at(1, 1)), 299u);
}

TEST_F(Raster, NosortBlendsInSubmissionOrderWithoutDepth)
{
    rd_quality("nosort");
    RdState s = trans_state(1, 0); // replace: the last drawn shows
    rect(s, 0, 0, 10, 10, 0xFF0000FF, 0.25f);
    rect(s, 0, 0, 10, 10, 0xFF00FF00, 0.125f); // farther but later
    // The later one is farther: it shows only because the first wrote no depth.
    Picture p = draw();
    EXPECT_EQ(rgb(p.at(5, 5)), 0x00FF00u);
    rd_quality(nullptr);
    fresh(1);
    rect(s, 0, 0, 10, 10, 0xFF0000FF, 0.25f);
    rect(s, 0, 0, 10, 10, 0xFF00FF00, 0.125f);
    EXPECT_EQ(rgb(draw().at(5, 5)), 0x0000FFu);
}

u32 ref_factor(int code, u32 other, u32 as, u32 ad)
{
    switch (code) {
    case 0:
        return 0;
    case 1:
        return 255;
    case 2:
        return other;
    case 3:
        return 255 - other;
    case 4:
        return as;
    case 5:
        return 255 - as;
    case 6:
        return ad;
    default:
        return 255 - ad;
    }
}

TEST_F(Raster, EveryBlendFactorPair)
{
    const u32 S = 0x60C08020, D = 0xA0305070;
    for (int fs = 0; fs < 8; ++fs) {
        fresh(1);
        background(D);
        for (int fd = 0; fd < 8; ++fd) rect(trans_state(fs, fd), fd * 4.f, 0, fd * 4.f + 4, 4, S);
        // Through punch-through too (alpha 0x60 fails there, so use an opaque alpha).
        Picture p = draw();
        for (int fd = 0; fd < 8; ++fd) {
            u32 want = 0;
            for (int sh = 0; sh < 32; sh += 8) {
                u32 sc = (S >> sh) & 0xFF, dc = (D >> sh) & 0xFF;
                u32 v = (sc * ref_factor(fs, dc, S >> 24, D >> 24) +
                         dc * ref_factor(fd, sc, S >> 24, D >> 24) + 127) /
                        255;
                want |= std::min(v, 255u) << sh;
            }
            EXPECT_EQ(rgb(p.at(fd * 4 + 1, 1)), rgb(want)) << fs << "/" << fd;
        }
    }
}

TEST_F(Raster, DestinationAlphaComesFromEarlierBlends)
{
    background(0x00000000);
    rect(trans_state(1, 0), 0, 0, 4, 4, 0x40000000, 0.25f); // alpha 0x40 into the pixel
    rect(trans_state(6, 0), 0, 0, 4, 4, 0xFFFFFFFF, 0.5f);  // scaled by that alpha
    EXPECT_EQ(rgb(draw().at(1, 1)), 0x404040u);
}

// Textures of 4 x 4 texels, one texel value per column (and row) pattern.
TEST_F(Raster, AddressModes)
{
    static u16 tex[16];
    for (int i = 0; i < 16; ++i) tex[i] = static_cast<u16>(0xF000 | (i % 4) | ((i / 4) << 4));
    const u32 t = put_texture(0, 4, 4, 2, tex);
    struct Case {
        int uv_mode;
        float u, v;
        int col, row;
    } cases[] = {
        {0, 1.25f, 0.1f, 1, 0},                          // wrap
        {0, -0.1f, 0.1f, 3, 0},                          // wrap below 0
        {2, 1.5f, 0.1f, 3, 0},                           // clamp u
        {2, -0.5f, 0.1f, 0, 0}, {8, 1.25f, 0.1f, 2, 0},  // flip u: 5 & 7 = 5, mirrored to 2
        {8, 0.6f, 0.1f, 2, 0},  {10, 1.25f, 0.1f, 3, 0}, // clamp wins over flip
        {1, 0.1f, 1.5f, 0, 3},                           // clamp v
        {4, 0.1f, 1.25f, 0, 2},                          // flip v
        {5, 0.1f, -0.1f, 0, 0},                          // clamp v wins
    };
    for (const Case& c : cases) {
        fresh(1);
        RdState s = opaque_state();
        s.texture = t;
        s.shading = 0;
        s.uv_mode = static_cast<u8>(c.uv_mode);
        rect(s, 0, 0, 4, 4, 0xFFFFFFFF, 0.5f, c.u, c.v, c.u, c.v);
        u32 want =
            0xFF000000 | (static_cast<u32>(c.col) * 0x11) | (static_cast<u32>(c.row) * 0x1100);
        EXPECT_EQ(draw().at(1, 1), want) << c.uv_mode << " " << c.u << "," << c.v;
    }
}

TEST_F(Raster, TexelFormatsAndPalettes)
{
    static u16 t1555[1] = {0x7C1F}, t565[1] = {0x07E0}, t4444[1] = {0x8F84};
    static u8 tpal[1] = {3};
    struct Case {
        u32 texture;
        u16 pal_base;
        u32 want; // ARGB written to the picture before alpha is forced
    } cases[] = {
        {put_texture(1, 1, 1, 0, t1555), 0, 0xFF00FF},
        {put_texture(2, 1, 1, 1, t565), 0, 0x00FF00},
        {put_texture(3, 1, 1, 2, t4444), 0, 0xFF8844},
        {put_texture(4, 1, 1, 5, tpal), 32, 35},
        {put_texture(5, 1, 1, 6, tpal), 1022, (3 + 1022) & 0x3FF},
    };
    for (const Case& c : cases) {
        fresh(1);
        for (int i = 0; i < 1024; ++i) rd_palette[i] = 0xFF000000u | static_cast<u32>(i);
        RdState s = opaque_state();
        s.texture = c.texture;
        s.palette_base = c.pal_base;
        s.shading = 0;
        rect(s, 0, 0, 4, 4, 0xFFFFFFFF);
        EXPECT_EQ(rgb(draw().at(1, 1)), c.want) << c.texture;
    }
    // A texture number outside the cache, or an empty entry, draws untextured.
    for (u32 bad : {5000u, 7u}) {
        fresh(1);
        RdState s = opaque_state();
        s.texture = bad;
        s.shading = 0;
        rect(s, 0, 0, 4, 4, 0xFF123456);
        EXPECT_EQ(rgb(draw().at(1, 1)), 0x123456u);
    }
}

TEST_F(Raster, ShadingModes)
{
    static u16 tex[1] = {0x8F84}; // 4444: A 0x88, R 0xFF, G 0x88, B 0x44
    const u32 t = put_texture(0, 1, 1, 2, tex);
    const u32 base = 0x80402010;
    auto px = [](u32 a, u32 r, u32 g, u32 b) { return (a << 24) | (r << 16) | (g << 8) | b; };
    struct Case {
        int shading, tex_alpha;
        u32 want;
    } cases[] = {
        {0, 1, px(0x88, 0xFF, 0x88, 0x44)},
        {1, 1, px(0x88, 0xFF * 0x40 / 255, 0x88 * 0x20 / 255, 0x44 * 0x10 / 255)},
        {2, 1,
         px(0x80, (0xFF * 0x88 + 0x40 * 0x77) / 255, (0x88 * 0x88 + 0x20 * 0x77) / 255,
            (0x44 * 0x88 + 0x10 * 0x77) / 255)},
        {3, 1, px(0x88 * 0x80 / 255, 0xFF * 0x40 / 255, 0x88 * 0x20 / 255, 0x44 * 0x10 / 255)},
        {2, 0, px(0x80, 0xFF, 0x88, 0x44)}, // texel alpha read as 255
        {3, 0, px(0x80, 0xFF * 0x40 / 255, 0x88 * 0x20 / 255, 0x44 * 0x10 / 255)},
    };
    for (const Case& c : cases) {
        // Replacing the background through the translucent list keeps the written alpha;
        // a white pass scaled by the destination alpha then shows it.
        RdState s = trans_state(1, 0);
        s.texture = t;
        s.shading = static_cast<u8>(c.shading);
        s.tex_alpha = static_cast<u8>(c.tex_alpha);
        fresh(1);
        rect(s, 0, 0, 4, 4, base);
        EXPECT_EQ(rgb(draw().at(1, 1)), rgb(c.want)) << c.shading << c.tex_alpha;
        fresh(1);
        rect(s, 0, 0, 4, 4, base);
        rect(trans_state(6, 0), 0, 0, 4, 4, 0xFFFFFFFF);
        EXPECT_EQ(rgb(draw().at(1, 1)), (c.want >> 24) * 0x010101u) << c.shading << c.tex_alpha;
    }
}

TEST_F(Raster, AlphaReachesTheBlendAsUsed)
{
    // use alpha 0: the vertex alpha counts as 255; without a texture the base colour stays.
    RdState s = trans_state(4, 5);
    s.use_alpha = 0;
    rect(s, 0, 0, 4, 4, 0x00FF0000);
    s.use_alpha = 1;
    rect(s, 4, 0, 8, 4, 0x00FF0000);
    Picture p = draw();
    EXPECT_EQ(rgb(p.at(1, 1)), 0xFF0000u);
    EXPECT_EQ(rgb(p.at(5, 1)), 0u);
}

TEST_F(Raster, OffsetColourAddsAndClamps)
{
    RdState s = opaque_state();
    s.offset = 1;
    RdVertex v[4] = {vtx(0, 0, 0xFF80F000, 0.5f, 0, 0, 0x00A01020),
                     vtx(8, 0, 0xFF80F000, 0.5f, 0, 0, 0x00A01020),
                     vtx(8, 8, 0xFF80F000, 0.5f, 0, 0, 0x00A01020),
                     vtx(0, 8, 0xFF80F000, 0.5f, 0, 0, 0x00A01020)};
    rd_quad(s, v);
    s.offset = 0;
    for (auto& x : v) x.x += 10;
    rd_quad(s, v);
    Picture p = draw();
    EXPECT_EQ(rgb(p.at(2, 2)), 0xFFFF20u);
    EXPECT_EQ(rgb(p.at(12, 2)), 0x80F000u);
}

TEST_F(Raster, FlatTriangleTakesTheThirdVertex)
{
    RdState s = opaque_state();
    s.flat = 1;
    tri(s, vtx(0, 0, 0xFFFF0000), vtx(40, 0, 0xFF00FF00), vtx(0, 40, 0xFF0000FF));
    s.flat = 0;
    tri(s, vtx(100, 0, 0xFFFF0000), vtx(140, 0, 0xFF00FF00), vtx(100, 40, 0xFF0000FF));
    Picture p = draw();
    EXPECT_EQ(rgb(p.at(2, 2)), 0x0000FFu);
    EXPECT_EQ(rgb(p.at(30, 2)), 0x0000FFu);
    EXPECT_NE(rgb(p.at(102, 2)), 0x0000FFu);
    const u32 near_red = p.at(100, 0);
    EXPECT_GT((near_red >> 16) & 0xFF, 0xF0u);
}

TEST_F(Raster, PerspectiveCorrectColour)
{
    // Left edge at 1/w 1, right edge at 1/w 0.25: the screen midpoint lies at 1/5 of the way
    // in eye space, so red goes 255 -> 204.
    RdState s = opaque_state();
    RdVertex v[4] = {vtx(0, 0, 0xFFFF0000, 1.f), vtx(100, 0, 0xFF000000, 0.25f),
                     vtx(100, 10, 0xFF000000, 0.25f), vtx(0, 10, 0xFFFF0000, 1.f)};
    rd_quad(s, v);
    const u32 r = (draw().at(50, 5) >> 16) & 0xFF;
    // At pixel 50 the centre is 50.5: t = 0.505, eye-space weight 0.25t / (1 - 0.75t).
    const double t = 0.505, wgt = 0.25 * t / (1 - 0.75 * t);
    EXPECT_NEAR(r, 255 * (1 - wgt), 1.0);
}

TEST_F(Raster, TableFog)
{
    f32 tab[128];
    for (int i = 0; i < 128; ++i) tab[i] = i / 127.f;
    tab[0] = 0.2f;
    rd_fog_table(tab);
    rd_fog_color(0xFF00FF00);
    rd_fog_density(0x8000); // 1.0
    // Mode 3 at 1/w 0.5: f below 1 uses table[0] -> fog colour, alpha table[0] * 255.
    RdState s3 = trans_state(1, 0);
    s3.fog = 3;
    rect(s3, 0, 0, 4, 4, 0xFFFF0000);
    rect(trans_state(6, 0), 0, 4, 4, 8, 0xFFFFFFFF); // shows the alpha written above it
    // Mode 0 at 1/w 4 (f = 4 -> index 32): factor table[32].
    RdState s0 = opaque_state();
    s0.fog = 0;
    rect(s0, 10, 0, 14, 4, 0xFFFF0000, 4.f);
    RdState s2 = s0;
    s2.fog = 2;
    rect(s2, 20, 0, 24, 4, 0xFFFF0000, 4.f);
    Picture p = draw();
    EXPECT_EQ(rgb(p.at(1, 1)), 0x00FF00u);
    const f32 f = rd_fog.table[32];
    const int r = 255 + static_cast<int>((0 - 255) * f - 0.5f),
              g = static_cast<int>(255 * f + 0.5f);
    EXPECT_EQ(rgb(p.at(11, 1)), static_cast<u32>((r << 16) | (g << 8)));
    EXPECT_EQ(rgb(p.at(21, 1)), 0xFF0000u);
    // nofog turns off mode 0 only; density 0 gives table[0] for mode 3.
    fresh(1);
    rd_quality("nofog");
    rd_fog_table(tab);
    rd_fog_color(0xFF00FF00);
    rect(s0, 10, 0, 14, 4, 0xFFFF0000, 4.f);
    rect(s3, 0, 0, 4, 4, 0xFFFF0000, 4.f);
    Picture q = draw();
    EXPECT_EQ(rgb(q.at(11, 1)), 0xFF0000u);
    EXPECT_EQ(rgb(q.at(1, 1)), 0x00FF00u);
}

TEST_F(Raster, FogLookUpIsPiecewiseLog)
{
    f32 tab[128];
    for (int i = 0; i < 128; ++i) tab[i] = (i % 2) ? 1.f : 0.f;
    rd_fog_table(tab);
    rd_fog_color(0xFFFFFFFF);
    // f = 3 = 2^1 * 1.5: i = 16 + 8 = 24 exactly: an even index, factor 0.
    rd_fog_density(0x8000);
    RdState s = opaque_state();
    s.fog = 0;
    rect(s, 0, 0, 4, 4, 0xFF000000, 3.f);
    // f = 3.0625: i = 16 + 16 * 0.53125 = 24.5: halfway to table[25].
    rect(s, 4, 0, 8, 4, 0xFF000000, 3.0625f);
    Picture p = draw();
    EXPECT_EQ(rgb(p.at(1, 1)), 0u);
    EXPECT_EQ(rgb(p.at(5, 1)), 0x808080u); // 0 + trunc(255 * 0.5 + 0.5) = 128
}

TEST_F(Raster, BilinearFilter)
{
    // 2 x 2 ARGB4444 texels 0, 0xF (blue) in the top row, 0xF0 (green), 0xF00 (red) below.
    static u16 tex[4] = {0xF000, 0xF00F, 0xF0F0, 0xFF00};
    const u32 t = put_texture(0, 2, 2, 2, tex);
    RdState s = opaque_state();
    s.texture = t;
    s.shading = 0;
    s.filter = 1;
    s.uv_mode = 3; // clamp both
    // u, v = 0.5 at the centre of the texture: all four texels weighed equally.
    rect(s, 0, 0, 4, 4, 0xFFFFFFFF, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
    // u = 0.25 + 0.125 / 2: s = 0.5 - 0.5 + ... on the first column.
    rect(s, 10, 0, 14, 4, 0xFFFFFFFF, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f);
    Picture p = draw();
    EXPECT_EQ(rgb(p.at(1, 1)), 0x3F3F3Fu); // 255 * 0.25 truncated
    EXPECT_EQ(rgb(p.at(11, 1)), 0u);       // exactly on texel (0, 0)
    rd_quality("fast");                    // point sampling
    fresh(1);
    rd_quality("fast");
    rect(s, 0, 0, 4, 4, 0xFFFFFFFF, 0.5f, 0.75f, 0.75f, 0.75f, 0.75f);
    EXPECT_EQ(rgb(draw().at(1, 1)), 0xFF0000u);
}

TEST_F(Raster, MipLevelFollowsTheScreenSize)
{
    // 64 x 64 with 6 levels, each level one grey: level l is l * 0x111.
    static u16 tex[64 * 64 * 2];
    size_t off = 0;
    for (int l = 0; l <= 6; ++l) {
        const int n = (64 >> l) * (64 >> l);
        for (int i = 0; i < n; ++i) tex[off + i] = static_cast<u16>(0xF000 | (l * 0x111));
        off += n;
    }
    const u32 t = put_texture(0, 64, 64, 2, tex, 6);
    struct Case {
        float size;
        int mip_adjust;
        int level;
    } cases[] = {{64, 0, 0}, {32, 0, 1}, {16, 0, 2}, {8, 0, 3}, {16, 3, 1},
                 {16, 2, 0}, {4, 2, 2},  {16, 1, 0}, {1, 0, 6}, {128, 0, 0}};
    for (const Case& c : cases) {
        for (int fast = 0; fast < 2; ++fast) {
            fresh(1);
            rd_quality(fast ? "fast" : nullptr);
            RdState s = opaque_state();
            s.texture = t;
            s.shading = 0;
            s.mip_adjust = static_cast<u8>(c.mip_adjust);
            rect(s, 0, 0, c.size, c.size, 0xFFFFFFFF);
            const u32 want = static_cast<u32>(c.level) * 0x111111;
            EXPECT_EQ(rgb(draw().at(0, 0)), want) << c.size << " " << c.mip_adjust << " " << fast;
            rd_quality(nullptr);
        }
    }
}

TEST_F(Raster, BackgroundPlane)
{
    // Constant plane: colour and depth everywhere.
    background(0xFF203040, 0.5f);
    rect(opaque_state(), 0, 0, 4, 4, 0xFFFFFFFF, 0.25f);
    RdState s = opaque_state();
    s.depth_cmp = 6;
    rect(s, 10, 0, 14, 4, 0xFFFFFFFF, 0.25f); // behind the plane
    Picture p = draw();
    EXPECT_EQ(rgb(p.at(1, 1)), 0xFFFFFFu);
    EXPECT_EQ(rgb(p.at(11, 1)), 0x203040u);
    EXPECT_EQ(rgb(p.at(600, 400)), 0x203040u);
    // A gradient: red from 0 at x 0 to 255 at x 640 (centre of pixel x at x + 0.5).
    fresh(1);
    RdVertex bg[3] = {vtx(0, 0, 0xFF000000, 0), vtx(640, 0, 0xFFFF0000, 0),
                      vtx(0, 480, 0xFF000000, 0)};
    rd_background_plane(bg);
    Picture q = draw();
    for (int x : {0, 100, 639})
        EXPECT_EQ(q.at(x, 7) >> 16 & 0xFF, static_cast<u32>((x + 0.5) / 640 * 255 + 0.5)) << x;
    // Degenerate plane: the first vertex's colour.
    fresh(1);
    RdVertex flat[3] = {vtx(5, 5, 0xFF0000FF, 0), vtx(5, 5, 0xFF00FF00, 0),
                        vtx(5, 5, 0xFFFF0000, 0)};
    rd_background_plane(flat);
    EXPECT_EQ(rgb(draw().at(300, 300)), 0x0000FFu);
}

TEST_F(Raster, HalfQualityDoublesPixels)
{
    rd_quality("half");
    tri(opaque_state(), vtx(0, 0, 0xFFFFFFFF), vtx(200, 0, 0xFFFFFFFF), vtx(0, 200, 0xFFFFFFFF));
    Picture p = draw();
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 640; x += 2) {
            const u32 c = p.at(x, y);
            ASSERT_EQ(p.at(x + 1, y), c);
            ASSERT_EQ(p.at(x, y + 1), c);
            ASSERT_EQ(p.at(x + 1, y + 1), c);
            ASSERT_EQ(c >> 24, 0xFFu);
        }
    EXPECT_EQ(rgb(p.at(196, 0)), 0xFFFFFFu);
    EXPECT_EQ(rgb(p.at(100, 100)), 0u); // the centre (50.5, 50.5) lies past the diagonal
}

} // namespace
