// The software renderer's pictures of randomized frames, pinned by hash: any change to the
// pixel pipeline (a faster path, a different order of work) must keep every bit.
#include "bench/frames.h"
#include "graphics/rd_soft_raster.h"
#include "tests/render/render_util.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <random>

namespace {

// A frame made from a seed, drawn with a quality and a worker count, and its recorded hash.
struct HashCase {
    u32 seed;
    const char* quality;
    int threads;
    u64 hash;
};

u64 fnv(const Picture& p);

class Exact : public RenderTest {
  protected:
    // Every case drawn on each pixel path the processor has.
    template <size_t N> void expect_hashes(const HashCase (&cases)[N], void (*frame)(u32))
    {
        for (int path = 0; path <= rdsoft::span_path_max(); ++path)
            for (const HashCase& c : cases) {
                rdsoft::set_span_path(path);
                fresh(c.threads);
                rd_quality(c.quality);
                frame(c.seed);
                const u64 h = fnv(draw());
                EXPECT_EQ(h, c.hash) << c.seed << " " << c.quality << " path " << path;
            }
        rdsoft::set_wide_spans(true);
    }
};

u16 s_tex16[4][64 * 64 * 2];
u8 s_tex8[2][64 * 64 * 2];

u64 fnv(const Picture& p)
{
    u64 h = 1469598103934665603ull;
    for (u32 c : p.px)
        for (int k = 0; k < 4; ++k) h = (h ^ ((c >> (8 * k)) & 0xFF)) * 1099511628211ull;
    return h;
}

// A frame of triangles with random states over every list, texel format, address mode,
// shading mode, blend factor pair, depth mode and fog mode, overlapping many deep.
void random_frame(u32 seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<u32>(n)); };
    std::uniform_real_distribution<float> pos(-60.f, 700.f), z(0.02f, 3.f), uv(-2.f, 3.f);
    for (auto& t : s_tex16)
        for (u16& x : t) x = static_cast<u16>(rng());
    for (auto& t : s_tex8)
        for (u8& x : t) x = static_cast<u8>(rng());
    for (int i = 0; i < 1024; ++i) rd_palette[i] = rng();
    const u32 tex[] = {
        put_texture(0, 64, 64, 0, s_tex16[0], 6), put_texture(1, 64, 32, 1, s_tex16[1], 5),
        put_texture(2, 32, 32, 2, s_tex16[2], 0), put_texture(3, 16, 64, 3, s_tex16[3], 4),
        put_texture(4, 64, 64, 5, s_tex8[0], 6),  put_texture(5, 32, 16, 6, s_tex8[1], 0),
    };
    f32 fog[128];
    for (int i = 0; i < 128; ++i)
        fog[i] = (pick(2) ? i / 127.f : static_cast<f32>(pick(256)) / 255.f);
    rd_fog_table(fog);
    rd_fog_color(rng());
    rd_fog_density(static_cast<u16>(0x8000 | (rng() & 0x7F0F)));
    RdVertex bg[3] = {vtx(0, 0, rng(), 0.01f), vtx(640, 0, rng(), 0.015f),
                      vtx(0, 480, rng(), 0.02f)};
    rd_background_plane(bg);
    for (int i = 0; i < 400; ++i) {
        RdState s = opaque_state();
        s.list = static_cast<u8>(pick(3));
        s.depth_cmp = static_cast<u8>(pick(4) ? 6 : pick(8));
        s.depth_write = static_cast<u8>(pick(4) != 0);
        s.src_blend = static_cast<u8>(pick(8));
        s.dst_blend = static_cast<u8>(pick(8));
        s.shading = static_cast<u8>(pick(4));
        s.use_alpha = static_cast<u8>(pick(2));
        s.tex_alpha = static_cast<u8>(pick(2));
        s.filter = static_cast<u8>(pick(2));
        s.offset = static_cast<u8>(pick(2));
        s.flat = static_cast<u8>(pick(6) == 0);
        s.fog = static_cast<u8>(pick(4));
        s.uv_mode = static_cast<u8>(pick(16));
        s.mip_adjust = static_cast<u8>(pick(4));
        s.cull = static_cast<u8>(pick(4));
        s.texture = pick(5) ? tex[pick(6)] : 0;
        s.palette_base = static_cast<u16>(pick(4) * 256);
        const bool big = pick(8) == 0;
        const float cx = pos(rng), cy = pos(rng) * 0.7f, r = big ? 400.f : 10.f + pick(120);
        RdVertex v[4];
        const bool same = pick(3) == 0;
        const u32 c0 = rng(), o0 = rng();
        for (RdVertex& x : v)
            x = vtx(cx + (rng() % 2001 / 1000.f - 1) * r, cy + (rng() % 2001 / 1000.f - 1) * r,
                    same ? c0 : static_cast<u32>(rng()), z(rng), uv(rng), uv(rng),
                    same ? o0 : static_cast<u32>(rng()));
        if (pick(2))
            rd_quad(s, v);
        else
            rd_strip(s, v, 3 + pick(2));
    }
}

// Recorded from the plain per-pixel pipeline; a faster version must draw the same, with the
// eight-pixel routines and without them.
TEST_F(Exact, RandomFramesKeepTheirPictures)
{
    const HashCase cases[] = {
        {1, "", 1, 0xEC1AA2DF3D6678A1ull},
        {1, "", 3, 0xEC1AA2DF3D6678A1ull},
        {2, "", 2, 0xF6CB486FFC59BC74ull},
        {3, "", 1, 0x060AD1560BD13374ull},
        {4, "half", 2, 0xA72814375415E6ABull},
        {5, "fast", 1, 0x7AF59FA2DC39F4B5ull},
        {6, "nosort", 2, 0xF63B54E4452BA45Dull},
        {7, "nofog", 1, 0x56F5F55475903F83ull},
        {8, "half fast", 4, 0x22A3C326298A61C3ull},
        {9, "fast nofog", 2, 0xA6B2C7C1EFD24429ull},
        {10, "half nosort", 3, 0x06F233EBBE070003ull},
        {21, "", 2, 0x848B8ED760D0106Aull},
    };
    expect_hashes(cases, random_frame);
}

// A frame made for the coverage and sort rules: strips on a half-pixel grid sharing their
// edges, translucent layers at equal depths, thin slivers, vertices far off screen, behind
// the eye or not numbers at all.
void tie_frame(u32 seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<u32>(n)); };
    for (auto& t : s_tex16)
        for (u16& x : t) x = static_cast<u16>(rng());
    const u32 tex[] = {put_texture(0, 64, 64, 0, s_tex16[0], 6),
                       put_texture(2, 32, 32, 2, s_tex16[2], 0)};
    f32 fog[128];
    for (int i = 0; i < 128; ++i) fog[i] = i / 127.f;
    rd_fog_table(fog);
    rd_fog_color(rng());
    rd_fog_density(0x8004);
    RdVertex bg[3] = {vtx(0, 0, rng(), 0.01f), vtx(640, 0, rng(), 0.01f),
                      vtx(0, 480, rng(), 0.02f)};
    rd_background_plane(bg);
    const float zs[] = {0.25f, 0.5f, 0.5f, 1.0f};
    for (int i = 0; i < 160; ++i) {
        RdState s = opaque_state();
        s.list = static_cast<u8>(pick(3));
        s.depth_cmp = static_cast<u8>(pick(2) ? 6 : 3);
        s.src_blend = static_cast<u8>(pick(8));
        s.dst_blend = static_cast<u8>(pick(8));
        s.shading = static_cast<u8>(pick(4));
        s.filter = static_cast<u8>(pick(2));
        s.offset = static_cast<u8>(pick(2));
        s.fog = static_cast<u8>(pick(4));
        s.uv_mode = static_cast<u8>(pick(16));
        s.cull = static_cast<u8>(pick(2) ? 0 : 1 + pick(3));
        s.texture = pick(3) ? tex[pick(2)] : 0;
        const float z = zs[pick(4)];
        const float step = 0.5f * static_cast<float>(1 + pick(40));
        const float x0 = 0.5f * static_cast<float>(pick(1300) - 10);
        const float y0 = 0.5f * static_cast<float>(pick(960) - 10);
        RdVertex v[12];
        const int n = 3 + pick(10);
        for (int k = 0; k < n; ++k) {
            float x = x0 + step * static_cast<float>(k / 2) + (pick(4) == 0 ? 0.25f : 0.f);
            float y = y0 + step * static_cast<float>(k % 2) * (pick(2) ? 1.f : 0.5f);
            float w = z;
            switch (pick(40)) {
            case 0:
                x = 1e6f;
                break;
            case 1:
                y = -3e5f;
                break;
            case 2:
                w = -0.5f;
                break;
            case 3:
                x = std::nanf("");
                break;
            case 4:
                w = 1e-30f;
                break;
            }
            v[k] = vtx(x, y, pick(3) ? 0x80FFFFFFu : static_cast<u32>(rng()), w,
                       static_cast<float>(k) * 0.37f, static_cast<float>(k % 2) * 0.8f, rng());
        }
        rd_strip(s, v, n);
    }
}

// Recorded from the plain per-pixel pipeline, like the random frames.
TEST_F(Exact, TieFramesKeepTheirPictures)
{
    const HashCase cases[] = {
        {11, "", 1, 0x29B3B2BDC38D3043ull},          {12, "", 3, 0xF7B05516F78B8555ull},
        {13, "half", 1, 0xDA5844F25013EEBBull},      {14, "fast nosort", 2, 0x1FD74D784086D4F1ull},
        {15, "half fast", 5, 0x4BCF3967BD9F618Bull},
    };
    expect_hashes(cases, tie_frame);
}

// Opaque colour is worked out only for each pixel's last passing triangle: a triangle that
// passes without writing depth still shows, and one behind the eye never does.
TEST_F(Exact, OpaqueLastPassingTriangleShows)
{
    struct Case {
        float wb;
        int cmp_b, write_b;
        u32 want;
    };
    const Case cases[] = {
        {0.4f, 7, 0, 0xFF00FF00}, // B passes without writing; C fails against A's depth
        {0.4f, 7, 1, 0xFF0000FF}, // B writes 0.4; C at 0.45 passes
        {-1.f, 7, 1, 0xFFFF0000}, // B behind the eye is skipped; C fails against A
        {0.6f, 6, 1, 0xFF00FF00}, // B in front, C behind it
    };
    for (const Case& c : cases) {
        fresh(2);
        background(0xFF000000, 0);
        RdState a = opaque_state(), b = opaque_state(), cs = opaque_state();
        b.depth_cmp = static_cast<u8>(c.cmp_b);
        b.depth_write = static_cast<u8>(c.write_b);
        cs.depth_cmp = 6;
        rect(a, 10, 10, 50, 50, 0xFFFF0000, 0.5f);
        rect(b, 10, 10, 50, 50, 0xFF00FF00, c.wb);
        rect(cs, 10, 10, 50, 50, 0xFF0000FF, 0.45f);
        EXPECT_EQ(draw().at(30, 30), c.want) << c.wb << " " << c.cmp_b << " " << c.write_b;
    }
}

// Translucent layers mostly drawn back to front (so most pixels' fragments already come in
// blend order), with equal depths, ragged spans, mixed blend codes, a few layers out of
// order and one spot deeper than the blended number.
void layered_frame(u32 seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<u32>(n)); };
    RdVertex bg[3] = {vtx(0, 0, rng(), 0.01f), vtx(640, 0, rng(), 0.01f),
                      vtx(0, 480, rng(), 0.02f)};
    rd_background_plane(bg);
    const int mixed = pick(2);
    float z = 0.1f;
    for (int i = 0; i < 160; ++i) {
        RdState s = opaque_state();
        s.list = 2;
        s.depth_cmp = 6;
        s.depth_write = 0;
        const bool over = !mixed || pick(3) != 0;
        s.src_blend = static_cast<u8>(over ? 4 : pick(8));
        s.dst_blend = static_cast<u8>(over ? 5 : pick(8));
        if (pick(3) != 0) z += 0.01f;
        const float w = pick(10) == 0 ? 0.05f + 0.01f * static_cast<float>(pick(100)) : z;
        const float x0 = static_cast<float>(pick(700) - 30) + (pick(2) ? 0.5f : 0.f);
        const float y0 = static_cast<float>(pick(520) - 20);
        const float x1 = x0 + 1 + static_cast<float>(pick(4) ? pick(90) : pick(700));
        const float y1 = y0 + 1 + static_cast<float>(pick(60));
        RdVertex v[4] = {vtx(x0, y0, rng(), w), vtx(x1, y0, rng(), w), vtx(x1, y1, rng(), w),
                         vtx(x0 + static_cast<float>(pick(20)), y1, rng(), w)};
        rd_quad(s, v);
    }
    RdState s = opaque_state();
    s.list = 2;
    s.depth_write = 0;
    s.src_blend = 4;
    s.dst_blend = 5;
    for (int i = 0; i < 300; ++i) {
        RdVertex v[4] = {vtx(100, 100, rng(), 0.9f), vtx(103, 100, rng(), 0.9f),
                         vtx(103, 102, rng(), 0.9f), vtx(100, 102, rng(), 0.9f)};
        rd_quad(s, v);
    }
}

// The resolve without copies (in submission order where the order already holds, by keys
// elsewhere) draws what the general sorting resolve draws, on both pixel paths.
TEST_F(Exact, FastResolveEqualsSortingResolve)
{
    const struct {
        u32 seed;
        const char* quality;
        int threads;
    } cases[] = {{31, "", 1}, {32, "", 3}, {33, "half", 2}, {34, "", 2}, {35, "fast", 1}};
    for (const auto& c : cases) {
        std::vector<u32> first;
        for (int path = 0; path <= rdsoft::span_path_max(); ++path)
            for (bool fast : {false, true}) {
                rdsoft::set_span_path(path);
                rdsoft::set_resolve_fast(fast);
                fresh(c.threads);
                rd_quality(c.quality);
                layered_frame(c.seed);
                const Picture p = draw();
                if (first.empty())
                    first = p.px;
                else
                    EXPECT_TRUE(p.px == first)
                        << c.seed << " path " << path << (fast ? " fast" : "");
            }
    }
    rdsoft::set_wide_spans(true);
    rdsoft::set_resolve_fast(true);
}

// Translucent layers at nearly equal depths: steps from none to a few units in the last place
// of f32, flat and sloped, forward and back, so that blend order is decided by the last bits.
void near_tie_frame(u32 seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<u32>(n)); };
    RdVertex bg[3] = {vtx(0, 0, rng(), 0.01f), vtx(640, 0, rng(), 0.01f),
                      vtx(0, 480, rng(), 0.02f)};
    rd_background_plane(bg);
    const float steps[] = {0, 3e-8f, 6e-8f, 1.2e-7f, 1e-6f, -6e-8f, -1e-6f};
    float z = 0.4f;
    for (int i = 0; i < 240; ++i) {
        RdState s = trans_state(pick(4) ? 4 : pick(8), pick(4) ? 5 : pick(8));
        z += steps[pick(7)];
        const float slopes[] = {0, steps[pick(7)] * static_cast<float>(pick(40)), 0.01f, -0.01f};
        const float slope = slopes[pick(4)];
        const float x0 = static_cast<float>(pick(600) - 20),
                    y0 = static_cast<float>(pick(440) - 20);
        const float x1 = x0 + 4 + static_cast<float>(pick(300)),
                    y1 = y0 + 4 + static_cast<float>(pick(60));
        RdVertex v[4] = {vtx(x0, y0, rng(), z), vtx(x1, y0, rng(), z + slope),
                         vtx(x1, y1, rng(), z + slope), vtx(x0, y1, rng(), z)};
        rd_quad(s, v);
    }
}

// The two pixel paths draw the same near ties.
TEST_F(Exact, NearTiesEqualOnBothPaths)
{
    for (u32 seed : {41u, 42u, 43u, 44u}) {
        std::vector<u32> first;
        for (int path = 0; path <= rdsoft::span_path_max(); ++path) {
            rdsoft::set_span_path(path);
            fresh(static_cast<int>(1 + seed % 3));
            near_tie_frame(seed);
            const Picture p = draw();
            if (first.empty())
                first = p.px;
            else
                EXPECT_TRUE(p.px == first) << seed;
        }
    }
    rdsoft::set_wide_spans(true);
}

// Translucent layers of one depth each (power-of-two sizes on whole pixels, so that every
// pixel of a layer takes exactly its depth): clusters drawn back to front that overlap one
// another out of order, equal depths across clusters, a textured one, mixed blend codes. Far
// behind them in the top rows, sloped layers; at the bottom, sloped layers among the flat
// ones (no order by triangles there); among the clusters, one spot under more layers of one
// depth each than a pixel blends.
void flat_layers_frame(u32 seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<u32>(n)); };
    for (auto& t : s_tex16)
        for (u16& x : t) x = static_cast<u16>(rng());
    const u32 tex = put_texture(2, 32, 32, 2, s_tex16[2], 0);
    RdVertex bg[3] = {vtx(0, 0, rng(), 0.01f), vtx(640, 0, rng(), 0.01f),
                      vtx(0, 480, rng(), 0.02f)};
    rd_background_plane(bg);
    auto layer = [&](const RdState& s, float x0, float y0, float w, float h, float z0, float z1) {
        RdVertex v[4] = {vtx(x0, y0, rng(), z0, 0, 0), vtx(x0 + w, y0, rng(), z1, 1, 0),
                         vtx(x0 + w, y0 + h, rng(), z1, 1, 1), vtx(x0, y0 + h, rng(), z0, 0, 1)};
        rd_quad(s, v);
    };
    for (int c = 0; c < 40; ++c) {
        const float x = static_cast<float>(pick(600)), y = static_cast<float>(24 + pick(360));
        const float size = static_cast<float>(16 << pick(3));
        for (int k = 0; k < 6; ++k) {
            RdState s = trans_state(pick(4) ? 4 : pick(8), pick(4) ? 5 : pick(8));
            if (pick(3) == 0) s.texture = tex;
            s.filter = static_cast<u8>(pick(2));
            const float z =
                0.5f + 0.01f * static_cast<float>(k) + 0.005f * static_cast<float>(pick(2));
            layer(s, x + static_cast<float>(3 * k), y + static_cast<float>(2 * k), size, size, z,
                  z);
        }
    }
    for (int i = 0; i < 30; ++i) {
        const float x = static_cast<float>(pick(560)), y = static_cast<float>(pick(16));
        layer(trans_state(), x, y, 70, 9, 0.1f + 0.002f * static_cast<float>(pick(20)),
              0.13f + 0.002f * static_cast<float>(pick(20)));
    }
    for (int i = 0; i < 20; ++i) {
        const float x = static_cast<float>(pick(560)), y = static_cast<float>(420 + pick(40));
        layer(trans_state(), x, y, 64, 16, 0.5f, 0.56f);
        layer(trans_state(pick(8), pick(8)), x + 8, y + 2, 32, 8, 0.53f, 0.53f);
    }
    for (int i = 0; i < 300; ++i) {
        const float z = 0.3f + 0.001f * static_cast<float>(pick(50));
        layer(trans_state(), 400, 300, 4, 2, z, z);
    }
}

// Bands whose translucent layers have one depth each are drawn layer by layer in depth order
// (blending every fragment at once); they draw what sorting every pixel's fragments draws, on
// each pixel path, and the bands that cannot be drawn so still are sorted.
TEST_F(Exact, DepthOrderedBandsEqualSortedFragments)
{
    for (u32 seed : {51u, 52u, 53u}) {
        std::vector<u32> first;
        for (int path = 0; path <= rdsoft::span_path_max(); ++path)
            for (bool ordered : {false, true}) {
                rdsoft::set_span_path(path);
                rdsoft::set_depth_order(ordered);
                fresh(static_cast<int>(1 + seed % 3));
                flat_layers_frame(seed);
                rd_soft_count(true);
                const Picture p = draw();
                const RdSoftStats st = rd_soft_counts();
                rd_soft_count(false);
                if (path > 0 && ordered) {
                    EXPECT_GT(st.n[RD_N_ORDERED_BANDS], 40u) << seed << " path " << path;
                    EXPECT_GT(st.n[RD_N_SORTED_PIX], 0u) << seed << " path " << path;
                } else {
                    EXPECT_EQ(st.n[RD_N_ORDERED_BANDS], 0u) << seed << " path " << path;
                }
                if (first.empty())
                    first = p.px;
                else
                    EXPECT_TRUE(p.px == first)
                        << seed << " path " << path << (ordered ? " in depth order" : "");
            }
    }
    rdsoft::set_wide_spans(true);
    rdsoft::set_depth_order(true);
}

// Sloped translucent tiles whose depth ranges overlap (each quad's two triangles too): in the
// top half side by side, no two sharing a pixel, so their bands can be drawn in depth order
// group by group; in the bottom half overlapping one another, so their bands are sorted.
void sloped_tiles_frame(u32 seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<u32>(n)); };
    RdVertex bg[3] = {vtx(0, 0, rng(), 0.01f), vtx(640, 0, rng(), 0.01f),
                      vtx(0, 480, rng(), 0.02f)};
    rd_background_plane(bg);
    for (int half = 0; half < 2; ++half)
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 15; ++i) {
                RdState s = trans_state(pick(4) ? 4 : pick(8), pick(4) ? 5 : pick(8));
                const float step = half ? 28.f : 42.f;
                const float x0 =
                    2 + static_cast<float>(i) * step + 0.5f * static_cast<float>(pick(2));
                const float y0 = static_cast<float>(240 * half + 30 * j + pick(4));
                const float z0 = 0.3f + 0.001f * static_cast<float>(pick(200));
                const float z1 = z0 + 0.01f + 0.001f * static_cast<float>(pick(20));
                RdVertex v[4] = {vtx(x0, y0, rng(), z0), vtx(x0 + 40, y0, rng(), z1),
                                 vtx(x0 + 40, y0 + 24, rng(), z1), vtx(x0, y0 + 24, rng(), z0)};
                rd_quad(s, v);
            }
}

// Bands of tiles whose depths overlap but whose pixels do not are drawn in depth order and
// draw what sorting draws; bands where such tiles share pixels are still sorted.
TEST_F(Exact, DepthGroupsApartEqualSortedFragments)
{
    for (u32 seed : {61u, 62u}) {
        std::vector<u32> first;
        for (int path = 0; path <= rdsoft::span_path_max(); ++path)
            for (bool ordered : {false, true}) {
                rdsoft::set_span_path(path);
                rdsoft::set_depth_order(ordered);
                fresh(static_cast<int>(1 + seed % 3));
                sloped_tiles_frame(seed);
                rd_soft_count(true);
                const Picture p = draw();
                const RdSoftStats st = rd_soft_counts();
                rd_soft_count(false);
                if (path > 0 && ordered) {
                    EXPECT_GE(st.n[RD_N_ORDERED_BANDS], 24u) << seed << " path " << path;
                    EXPECT_GT(st.n[RD_N_SORTED_PIX], 0u) << seed << " path " << path;
                }
                if (first.empty())
                    first = p.px;
                else
                    EXPECT_TRUE(p.px == first)
                        << seed << " path " << path << (ordered ? " in depth order" : "");
            }
    }
    rdsoft::set_wide_spans(true);
    rdsoft::set_depth_order(true);
}

// The renderer benchmark's three frames (the busy fight, many small triangles in every list,
// a stack of full-screen layers), on both pixel paths with one and eight workers.
TEST_F(Exact, BenchmarkFramesKeepTheirPictures)
{
    const struct {
        const char* name;
        u64 hash;
    } cases[] = {{"fight", 0x0D0F422CFE932AD9ull},
                 {"many", 0x3F9905173322C6E8ull},
                 {"stack", 0xD46D557DD2E6A7D0ull}};
    for (const auto& c : cases)
        for (int path = 0; path <= rdsoft::span_path_max(); ++path)
            for (int threads : {1, 8}) {
                rdsoft::set_span_path(path);
                fresh(threads);
                bench_frames::textures();
                for (const bench_frames::FrameKind& f : bench_frames::FRAMES)
                    if (strcmp(f.name, c.name) == 0) f.build();
                EXPECT_EQ(fnv(draw()), c.hash)
                    << c.name << " path " << path << " " << threads << " workers";
            }
    rdsoft::set_wide_spans(true);
}

// The mip level's shortcuts (by the exponent away from powers of two, exactly at them) give
// the logarithm's level: every exponent, every bias, at and around each power of two.
TEST(ExactMip, LevelShortcutsEqualTheLogarithm)
{
    for (f32 bias : {0.f, -4.f, -2.f, -1.f})
        for (int e = -126; e <= 127; ++e)
            for (int step : {-3, -1, 0, 1, 3, 2048, -2048}) {
                const f32 p = std::ldexp(1.0f, e);
                const f32 m = std::bit_cast<f32>(std::bit_cast<u32>(p) + step);
                if (!(m > 0) || !std::isfinite(m)) continue;
                const double x = std::floor(0.5 * std::log2(static_cast<double>(m)) + 0.5 + bias);
                const int want = x < 0 ? 0 : (x > 6 ? 6 : static_cast<int>(x));
                ASSERT_EQ(rdsoft::level_of(m, bias, 6), want) << e << " " << step << " " << bias;
            }
}

TEST(ExactBlend, FastBlendEqualsPerChannelBlend)
{
    std::mt19937 rng(2);
    const u32 edge[] = {0, 0xFFFFFFFF, 0xFF000000, 0x00FFFFFF, 0x80808080, 0x7F7F7F7F};
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b) {
            const rdsoft::BlendSel fs = rdsoft::blend_sel(a), fd = rdsoft::blend_sel(b);
            for (u32 s : edge)
                for (u32 d : edge)
                    ASSERT_EQ(rdsoft::blend_px(s, d, fs, fd), rdsoft::blend_ref(s, d, fs, fd));
            for (int i = 0; i < 20000; ++i) {
                const u32 s = rng(), d = rng();
                ASSERT_EQ(rdsoft::blend_px(s, d, fs, fd), rdsoft::blend_ref(s, d, fs, fd))
                    << a << " " << b << " " << s << " " << d;
            }
        }
}

} // namespace
