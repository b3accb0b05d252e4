// The GPU renderer drawn for real on a Vulkan device (Mesa's software driver in CI): pixel
// rules, translucent layers, scales, the view output and the texture cache.
#include "graphics/nl_tex.h"
#include "graphics/rd.h"
#include "graphics/rd_gpu.h"
#include "graphics/rd_soft.h"
#include "tests/render/golden_frames.h"

#include <SDL3/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace {

SDL_GPUDevice* s_dev;
bool s_tried;
bool s_started; // the renderer runs with the default settings
u32 s_serial = 100;

// Texture serials never repeat within the run, as the library's never do: the renderer's
// cache lives across the tests.
u32 fresh_serial()
{
    return ++s_serial;
}

SDL_GPUDevice* device()
{
    if (!s_tried) {
        s_tried = true;
        // The Vulkan loader loads each driver once and unloads it again while it lists the
        // instance's extensions; what the software driver allocates and keeps on that short
        // visit would be reported from a module no longer mapped, which no suppression can
        // name. Kept mapped for the life of the process, it is named and suppressed.
        dlopen("libvulkan_lvp.so", RTLD_NOW | RTLD_NODELETE);
        if (SDL_Init(SDL_INIT_VIDEO))
            s_dev = SDL_CreateGPUDevice(SDL_GPU_SHADERFORMAT_SPIRV, false, "vulkan");
        if (!s_dev) fprintf(stderr, "no Vulkan device: %s\n", SDL_GetError());
    }
    return s_dev;
}

// The renderer lets go of everything at the end of the run; the device stays, so that the
// leak checker can still name the driver's own allocations (suppressed in lsan.supp).
class DeviceEnd : public testing::Environment {
  public:
    void TearDown() override { rd_gpu_quit(); }
};
[[maybe_unused]] testing::Environment* const s_device_end =
    testing::AddGlobalTestEnvironment(new DeviceEnd);

class Gpu : public testing::Test {
  protected:
    void SetUp() override
    {
        if (!device()) GTEST_SKIP() << "no Vulkan device can be made here: " << SDL_GetError();
        if (!s_started) start();
        s_started = true;
        rd_reset();
        rd_gpu_view(1, 1, 0, 0, 0);
        clear_frame();
    }
    void TearDown() override
    {
        if (getenv("ZELT_GPULAYERS") || getenv("ZELT_GPUEDGES")) {
            unsetenv("ZELT_GPULAYERS");
            unsetenv("ZELT_GPUEDGES");
            s_started = false;
        }
        memset(nl_tex, 0, sizeof nl_tex);
    }
    // Starts the renderer again, taking the environment's settings.
    void start()
    {
        rd_gpu_quit();
        rd_reset();
        ASSERT_EQ(rd_gpu_init(s_dev), 1);
        rd_gpu_view(1, 1, 0, 0, 0);
        clear_frame();
    }
    // Empties the record; the background is black and far.
    void clear_frame(u32 colour = 0xFF000000)
    {
        rd_begin_frame();
        RdVertex bg[3] = {{0, 0, 1e-4f, 0, 0, colour, 0},
                          {640, 0, 1e-4f, 0, 0, colour, 0},
                          {0, 480, 1e-4f, 0, 0, colour, 0}};
        rd_background_plane(bg);
    }
    // Draws the record and reads the 640x480 picture back.
    std::vector<u32> draw()
    {
        SDL_GPUCommandBuffer* cmd = SDL_AcquireGPUCommandBuffer(s_dev);
        EXPECT_NE(cmd, nullptr);
        last = rd_gpu_end_frame(cmd);
        EXPECT_TRUE(SDL_SubmitGPUCommandBuffer(cmd));
        std::vector<u32> px(640 * 480);
        EXPECT_EQ(rd_gpu_read(px.data()), 1);
        return px;
    }
    static RdState opaque()
    {
        RdState s{};
        s.list = 0;
        s.depth_cmp = 7;
        s.depth_write = 1;
        s.src_blend = 1;
        s.use_alpha = 1;
        s.fog = 2;
        return s;
    }
    static RdState translucent(int src, int dst)
    {
        RdState s = opaque();
        s.list = 2;
        s.depth_write = 0;
        s.src_blend = static_cast<u8>(src);
        s.dst_blend = static_cast<u8>(dst);
        return s;
    }
    static void quad(const RdState& s, f32 x0, f32 y0, f32 x1, f32 y1, f32 q, u32 colour,
                     f32 u0 = 0, f32 v0 = 0, f32 u1 = 1, f32 v1 = 1)
    {
        RdVertex v[4] = {{x0, y0, q, u0, v0, colour, 0},
                         {x1, y0, q, u1, v0, colour, 0},
                         {x1, y1, q, u1, v1, colour, 0},
                         {x0, y1, q, u0, v1, colour, 0}};
        rd_quad(s, v);
    }
    SDL_GPUTexture* last = nullptr;
};

u32 at(const std::vector<u32>& p, int x, int y)
{
    return p[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF;
}

TEST_F(Gpu, CoverageFollowsTheEdgeRuleInBothWindings)
{
    for (int winding = 0; winding < 2; ++winding) {
        clear_frame();
        RdVertex a{0.5f, 0.5f, 1, 0, 0, 0xFFFFFFFF, 0}, b{4.5f, 0.5f, 1, 0, 0, 0xFFFFFFFF, 0},
            c{0.5f, 4.5f, 1, 0, 0, 0xFFFFFFFF, 0};
        RdVertex tri[3] = {a, winding ? c : b, winding ? b : c};
        add_tri(0, add_state(opaque()), tri, 0, 1);
        auto p = draw();
        EXPECT_EQ(at(p, 0, 0), 0xFFFFFFu) << winding;
        EXPECT_EQ(at(p, 1, 1), 0xFFFFFFu);
        EXPECT_EQ(at(p, 4, 0), 0u);
        EXPECT_EQ(at(p, 2, 2), 0u);
        EXPECT_EQ(at(p, 0, 4), 0u);
    }
}

// Two triangles sharing an edge, added into black: a pixel covered twice would be brighter.
TEST_F(Gpu, SharedEdgesCoverEachPixelOnce)
{
    const RdState add = translucent(1, 1);
    const f32 pts[][6] = {{10.25f, 10.5f, 90.75f, 30.5f, 40.1f, 70.9f},
                          {200, 200, 260, 200, 230, 260}};
    for (const auto& t : pts) {
        RdVertex v[4] = {{t[0], t[1], 1, 0, 0, 0xFF404040, 0},
                         {t[2], t[3], 1, 0, 0, 0xFF404040, 0},
                         {t[4], t[5], 1, 0, 0, 0xFF404040, 0},
                         {t[2] + 30.3f, t[5] + 5.7f, 1, 0, 0, 0xFF404040, 0}};
        RdVertex one[3] = {v[0], v[1], v[2]}, two[3] = {v[1], v[3], v[2]};
        add_tri(2, add_state(add), one, 0, 1);
        add_tri(2, add_state(add), two, 0, 1);
    }
    auto p = draw();
    int covered = 0;
    for (u32 c : p) {
        c &= 0xFFFFFF;
        ASSERT_TRUE(c == 0 || c == 0x404040) << std::hex << c;
        covered += c != 0;
    }
    EXPECT_GT(covered, 2000);
}

TEST_F(Gpu, SixteenBitTexelsAndPalettesAreConverted)
{
    static u16 texels[4] = {0x8000 | 31 << 10, 0x8000 | 31 << 5, 0x8000 | 31, 0x8000 | 0x4210};
    static u8 indices[4] = {255, 0, 1, 2};
    nl_tex[0] = NlTexEntry{};
    nl_tex[0].width = 2;
    nl_tex[0].height = 2;
    nl_tex[0].format = 0;
    nl_tex[0].texels = texels;
    nl_tex[0].serial = fresh_serial();
    nl_tex[0].capacity = sizeof texels;
    nl_tex[1] = nl_tex[0];
    nl_tex[1].format = 6;
    nl_tex[1].texels = indices;
    nl_tex[1].capacity = sizeof indices;
    rd_palette[127] = 0xFF123456;
    rd_palette[896] = 0xFF00FF00;
    rd_palette_serial++;
    RdState s = opaque();
    s.texture = 1;
    s.tex_alpha = 1;
    quad(s, 100, 100, 102, 102, 1, 0xFFFFFFFF);
    s.texture = 2;
    s.palette_base = 896;
    quad(s, 200, 100, 202, 102, 1, 0xFFFFFFFF);
    auto p = draw();
    EXPECT_EQ(at(p, 100, 100), 0xFF0000u);
    EXPECT_EQ(at(p, 101, 100), 0x00FF00u);
    EXPECT_EQ(at(p, 100, 101), 0x0000FFu);
    EXPECT_EQ(at(p, 101, 101), 0x838383u); // 16 * 255 / 31 = 131
    EXPECT_EQ(at(p, 200, 100), 0x123456u); // (255 + 896) & 1023 = 127
    EXPECT_EQ(at(p, 201, 100), 0x00FF00u);
}

TEST_F(Gpu, ModulateOffsetAndFogRules)
{
    static u16 white[1] = {0xFFFF};
    nl_tex[0] = NlTexEntry{};
    nl_tex[0].width = nl_tex[0].height = 1;
    nl_tex[0].format = 2;
    nl_tex[0].texels = white;
    nl_tex[0].serial = fresh_serial();
    RdState s = opaque();
    s.texture = 1;
    s.shading = 1;
    s.offset = 1;
    RdVertex v[4] = {{10, 10, 1, 0, 0, 0xFF808080, 0x00102030},
                     {20, 10, 1, 0, 0, 0xFF808080, 0x00102030},
                     {20, 20, 1, 0, 0, 0xFF808080, 0x00102030},
                     {10, 20, 1, 0, 0, 0xFF808080, 0x00102030}};
    rd_quad(s, v);
    // Fog mode 3 with factor 0.5 gives alpha 128, blended over black by source alpha.
    f32 table[128];
    for (f32& f : table) f = 0.5f;
    rd_fog_table(table);
    rd_fog_color(0xFFC8C8C8);
    RdState f = translucent(4, 5);
    f.fog = 3;
    quad(f, 30, 10, 40, 20, 1, 0xFFFFFFFF);
    auto p = draw();
    EXPECT_EQ(at(p, 15, 15), 0x90A0B0u);               // 0x80 plus the offset
    const u32 a = static_cast<u32>(0.5f * 255 + 0.5f); // 128
    const u32 c = (200 * a + 0 * (255 - a) + 127) / 255;
    EXPECT_EQ(at(p, 35, 15), c << 16 | c << 8 | c);
}

// 13 translucent quads stacked on one spot, each replacing what is under it: the picture
// shows the nearest of the layers that were blended.
TEST_F(Gpu, TranslucentLayersArePeeledFarthestFirst)
{
    struct Case {
        const char* layers;
        int shown; // index of the quad that ends on top
    } cases[] = {{nullptr, 11}, {"1", 0}};
    for (const Case& c : cases) {
        if (c.layers) {
            setenv("ZELT_GPULAYERS", c.layers, 1);
            start();
        }
        const RdState r = translucent(1, 0);
        // Submitted nearest first, so list order and depth order differ.
        for (int i = 12; i >= 0; --i)
            quad(r, 50, 50, 60, 60, 0.1f + 0.01f * i, 0xFF000000u | (i * 16 + 8));
        auto p = draw();
        EXPECT_EQ(at(p, 55, 55), static_cast<u32>(c.shown * 16 + 8))
            << (c.layers ? c.layers : "default");
    }
}

TEST_F(Gpu, EqualDepthsBlendInListOrder)
{
    const RdState r = translucent(1, 0);
    quad(r, 50, 50, 60, 60, 0.5f, 0xFF0000FF);
    quad(r, 50, 50, 60, 60, 0.5f, 0xFF00FF00);
    auto p = draw();
    EXPECT_EQ(at(p, 55, 55), 0x00FF00u);
}

// A frame with fewer translucent triangles than the layers peeled is peeled no more often
// than it has triangles: still every one of them is blended.
TEST_F(Gpu, FewTranslucentTrianglesAreEachBlended)
{
    const RdState add = translucent(1, 1);
    for (int n = 1; n <= 3; ++n) {
        clear_frame();
        u32 sum = 0;
        for (int i = 0; i < n; ++i) {
            const u32 colour = 0x10u << (8 * i);
            RdVertex v[3] = {{40, 40, 0.3f + 0.1f * i, 0, 0, 0xFF000000u | colour, 0},
                             {80, 40, 0.3f + 0.1f * i, 0, 0, 0xFF000000u | colour, 0},
                             {40, 80, 0.3f + 0.1f * i, 0, 0, 0xFF000000u | colour, 0}};
            rd_strip(add, v, 3);
            sum += colour;
        }
        auto p = draw();
        EXPECT_EQ(at(p, 45, 45), sum) << n << " triangles";
    }
}

TEST_F(Gpu, TranslucentFragmentsBehindOpaqueOnesAreHidden)
{
    RdState o = opaque();
    o.depth_cmp = 6;
    quad(o, 0, 0, 100, 100, 0.5f, 0xFF0000FF);
    const RdState r = translucent(1, 1);
    quad(r, 50, 50, 150, 150, 0.25f, 0xFF00FF00);
    auto p = draw();
    EXPECT_EQ(at(p, 75, 75), 0x0000FFu);
    EXPECT_EQ(at(p, 125, 125), 0x00FF00u);
}

TEST_F(Gpu, PunchThroughDropsLowAlpha)
{
    RdState s = opaque();
    s.list = 1;
    s.src_blend = 1;
    s.dst_blend = 0;
    quad(s, 0, 0, 10, 10, 1, 0x7FFFFFFF);
    quad(s, 20, 0, 30, 10, 1, 0x80FFFFFF);
    auto p = draw();
    EXPECT_EQ(at(p, 5, 5), 0u);
    EXPECT_EQ(at(p, 25, 5), 0xFFFFFFu);
}

// A frame with smooth colours and a few edges drawn at scales 1, 2 and 4: the reductions agree.
TEST_F(Gpu, HigherScalesReduceToTheScaleOnePicture)
{
    auto fill = [this] {
        clear_frame();
        RdVertex bg[3] = {{0, 0, 1e-4f, 0, 0, 0xFF000000, 0},
                          {640, 0, 1e-4f, 0, 0, 0xFFFF0000, 0},
                          {0, 480, 1e-4f, 0, 0, 0xFF00FF00, 0}};
        rd_background_plane(bg);
        quad(opaque(), 100, 100, 300, 200, 1, 0xFF2040C0);
    };
    fill();
    auto one = draw();
    for (int scale : {2, 4}) {
        rd_gpu_view(scale, 1, 0, 0, 0);
        fill();
        auto big = draw();
        int w, h;
        rd_gpu_frame_size(&w, &h);
        EXPECT_EQ(w, 640 * scale);
        EXPECT_EQ(h, 480 * scale);
        int off = 0;
        for (size_t i = 0; i < one.size(); ++i)
            for (int sh = 0; sh < 24; sh += 8) {
                int d = static_cast<int>((one[i] >> sh) & 0xFF) -
                        static_cast<int>((big[i] >> sh) & 0xFF);
                if (d > 1 || d < -1) ++off;
            }
        EXPECT_LT(off, 10) << scale;
    }
}

TEST_F(Gpu, ViewOutputOnlyWhenTheFrameIsLarger)
{
    int w, h;
    rd_gpu_view(3, 1, 1920, 1440, 0);
    draw();
    rd_gpu_frame_size(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1440);
    rd_gpu_view(4, 1, 1920, 1440, 0);
    draw();
    rd_gpu_frame_size(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1440);
    std::vector<u32> view(1920 * 1440);
    EXPECT_EQ(rd_gpu_read_view(view.data()), 1);
    rd_gpu_view(0, 2, 0, 1080, 0); // ceil(2 * 1080 / 480) = 5, no view size given
    draw();
    rd_gpu_frame_size(&w, &h);
    EXPECT_EQ(w, 640 * 5);
    EXPECT_EQ(h, 480 * 5);
}

TEST_F(Gpu, TextureCacheRefreshesOnlyWhenTheSerialChanges)
{
    static u16 texel[1] = {0x8000 | 31 << 10};
    nl_tex[3] = NlTexEntry{};
    nl_tex[3].width = nl_tex[3].height = 1;
    nl_tex[3].format = 0;
    nl_tex[3].texels = texel;
    nl_tex[3].serial = fresh_serial();
    RdState s = opaque();
    s.texture = 4;
    auto frame = [&] {
        clear_frame();
        quad(s, 0, 0, 8, 8, 1, 0xFFFFFFFF);
        return at(draw(), 4, 4);
    };
    EXPECT_EQ(frame(), 0xFF0000u);
    texel[0] = 0x8000 | 31; // changed without a new serial: the GPU copy is reused
    EXPECT_EQ(frame(), 0xFF0000u);
    nl_tex[3].serial = fresh_serial();
    EXPECT_EQ(frame(), 0x0000FFu);
    // An entry that loses its texels draws untextured: the white of the vertices.
    nl_tex[3].texels = nullptr;
    nl_tex[3].serial = fresh_serial();
    EXPECT_EQ(frame(), 0xFFFFFFu);
}

// An entry the renderers cannot draw from (no texels, a size of 0 or beyond 1024) draws
// untextured on both paths: the vertex colour with the state's alpha and blend.
TEST_F(Gpu, EntriesWithoutTexelsDrawUntexturedAsOnTheSoftwarePath)
{
    static u16 texels[4] = {0x8000 | 31 << 10, 0x8000 | 31 << 10, 0x8000 | 31 << 10,
                            0x8000 | 31 << 10};
    struct Case {
        const char* name;
        bool has_texels;
        int width, height;
    } cases[] = {{"no texels", false, 2, 2},
                 {"width 0", true, 0, 2},
                 {"height -1", true, 2, -1},
                 {"width 2048", true, 2048, 2}};
    for (const Case& c : cases) {
        clear_frame();
        nl_tex[5] = NlTexEntry{};
        nl_tex[5].width = c.width;
        nl_tex[5].height = c.height;
        nl_tex[5].format = 0;
        nl_tex[5].texels = c.has_texels ? texels : nullptr;
        nl_tex[5].serial = fresh_serial();
        nl_tex[5].loaded = 1;
        RdState o = opaque();
        o.texture = 6;
        o.shading = 1; // modulate: a zero texel would give black
        quad(o, 10, 10, 30, 30, 1, 0xFF80C040);
        RdState t = translucent(4, 5);
        t.texture = 6;
        t.shading = 3;
        quad(t, 20, 20, 40, 40, 1, 0x80FFFFFF);
        std::vector<u32> soft(640 * 480);
        rd_end_frame(soft.data(), 640);
        const auto p = draw();
        EXPECT_EQ(at(p, 15, 15), 0x80C040u) << c.name;
        EXPECT_EQ(at(p, 35, 35), 0x808080u) << c.name; // white at alpha 128 over black
        int differ = 0;
        for (size_t i = 0; i < p.size(); ++i) differ += (p[i] & 0xFFFFFF) != (soft[i] & 0xFFFFFF);
        EXPECT_EQ(differ, 0) << c.name;
    }
    rd_soft_stop();
}

TEST_F(Gpu, PlainEdgesBuildDrawsToo)
{
    setenv("ZELT_GPUEDGES", "0", 1);
    start();
    quad(opaque(), 10, 10, 20, 20, 1, 0xFFFFFFFF);
    auto p = draw();
    EXPECT_EQ(at(p, 15, 15), 0xFFFFFFu);
    EXPECT_EQ(at(p, 25, 15), 0u);
}

TEST_F(Gpu, SpritesAtScaleThreeComeOutAsWholeBlocks)
{
    static u16 texels[4] = {0x8000 | 31 << 10, 0x8000 | 31 << 5, 0x8000 | 31, 0xFFFF};
    nl_tex[0] = NlTexEntry{};
    nl_tex[0].width = nl_tex[0].height = 2;
    nl_tex[0].format = 0;
    nl_tex[0].texels = texels;
    nl_tex[0].serial = fresh_serial();
    rd_gpu_view(3, 1, 0, 0, 2);
    RdState s = opaque();
    s.texture = 1;
    quad(s, 100.4f, 100.4f, 102.4f, 102.4f, 1, 0xFFFFFFFF);
    draw();
    std::vector<u32> view(1920 * 1440);
    ASSERT_EQ(rd_gpu_read_view(view.data()), 1);
    const u32 want[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    for (int y = -1; y < 7; ++y)
        for (int x = -1; x < 7; ++x)
            EXPECT_EQ(view[static_cast<size_t>(300 + y) * 1920 + 300 + x] & 0xFFFFFF,
                      x < 0 || y < 0 || x > 5 || y > 5 ? 0u : want[(y / 3) * 2 + x / 3])
                << x << "," << y;
}

} // namespace

namespace {
// The coverage rule in double precision: pixel centres inside, or on an edge whose flag is set.
bool covers(const RdVertex* v, int x, int y)
{
    const double x0 = v[0].x, y0 = v[0].y, x1 = v[1].x, y1 = v[1].y, x2 = v[2].x, y2 = v[2].y;
    const double area = (y2 - y0) * (x1 - x0) - (x2 - x0) * (y1 - y0);
    const double sign = area > 0 ? 1 : -1;
    const double px = x + 0.5, py = y + 0.5;
    const double e[3] = {sign * ((x2 - x1) * (py - y1) - (px - x1) * (y2 - y1)),
                         sign * ((x0 - x2) * (py - y2) - (px - x2) * (y0 - y2)),
                         sign * ((py - y0) * (x1 - x0) - (y1 - y0) * (px - x0))};
    const double ax[3] = {x1, x2, x0}, ay[3] = {y1, y2, y0}, bx[3] = {x2, x0, x1},
                 by[3] = {y2, y0, y1};
    for (int k = 0; k < 3; ++k) {
        if (e[k] < 0) return false;
        const double dy = sign * (ay[k] - by[k]), dx = sign * (bx[k] - ax[k]);
        if (e[k] == 0 && !(dy > 0 || (dy == 0 && dx > 0))) return false;
    }
    return true;
}
} // namespace

// Triangles of every shape, some reaching far off the screen, cover exactly the pixels the
// rule gives: the exact-edges shader decides every pixel centre.
TEST_F(Gpu, ExactEdgesCoverWhatTheRuleCovers)
{
    u32 seed = 12345;
    auto rnd = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<f32>(lo + (hi - lo) * (seed >> 8) / 16777216.0);
    };
    for (int round = 0; round < 4; ++round) {
        clear_frame();
        std::vector<RdVertex> tris;
        const RdState add = translucent(1, 1);
        for (int i = 0; i < 6; ++i) {
            const double reach = round == 3 ? 20000 : 700;
            RdVertex v[3];
            for (RdVertex& p : v) {
                p = {rnd(-reach + 320, reach + 320),
                     rnd(-reach + 240, reach + 240),
                     1,
                     0,
                     0,
                     0xFF000000u | (1u << (4 * (i % 6))),
                     0};
                if (round == 1) p.x = std::floor(p.x) + 0.5f; // centres on edges
                if (round == 2) {
                    p.x = std::floor(rnd(0, 640));
                    p.y = std::floor(rnd(0, 480));
                }
            }
            add_tri(2, add_state(add), v, 0, 1);
            tris.insert(tris.end(), v, v + 3);
        }
        auto p = draw();
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                u32 want = 0;
                for (size_t t = 0; t < tris.size(); t += 3)
                    if (covers(&tris[t], x, y)) want += tris[t].base & 0xFFFFFF;
                wrong += at(p, x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << "round " << round;
    }
}

namespace {
constexpr int GPU_LAYERS = 12; // the translucent layers the GPU peels by default

// 1/w of a triangle at the centre of pixel (x, y), and the weights of its three vertices there.
double depth_at(const RdVertex* v, int x, int y, double b[3])
{
    const double px = x + 0.5, py = y + 0.5;
    const double area =
        (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
    b[1] = ((px - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (py - v[0].y)) / area;
    b[2] = ((v[1].x - v[0].x) * (py - v[0].y) - (px - v[0].x) * (v[1].y - v[0].y)) / area;
    b[0] = 1 - b[1] - b[2];
    return b[0] * v[0].w + b[1] * v[1].w + b[2] * v[2].w;
}

// The translucent triangles of the record that the GPU blends at the pixel when more than its
// layers cover it: the farthest ones (ties: the earlier in the list), in list order. Empty
// when the pixel has no more layers than the GPU peels.
std::vector<int> peeled_layers(int x, int y)
{
    const RdList& l = rd_frame->lists[2];
    std::vector<std::pair<double, int>> keys;
    for (int t = 0; t < l.count; ++t) {
        double b[3];
        const double q = depth_at(l.tris[t].v, x, y, b);
        if (covers(l.tris[t].v, x, y) && q > 0) keys.push_back({q, t});
    }
    if (keys.size() <= GPU_LAYERS) return {};
    std::sort(keys.begin(), keys.end());
    std::vector<int> kept;
    for (int k = 0; k < GPU_LAYERS; ++k) kept.push_back(keys[k].second);
    std::sort(kept.begin(), kept.end());
    return kept;
}

// Which axes of a point-sampled texture are read at the pixel centre at a coordinate that lies,
// in exact arithmetic, on the border between two texels (bit 0 u, bit 1 v). There the
// renderers' own float roundings of the interpolated coordinate (the software's planes, the
// GPU's screen-space interpolation of u/w and 1/w) may each land on either texel: the rule is
// the same, the last bit is not.
int texel_borders(int x, int y)
{
    int axes = 0;
    for (int l = 0; l < RD_LISTS; ++l)
        for (int t = 0; t < rd_frame->lists[l].count; ++t) {
            const RdTri& tri = rd_frame->lists[l].tris[t];
            const RdState& s = rd_frame->states[tri.state];
            if (!s.texture || s.filter || !covers(tri.v, x, y)) continue;
            double b[3];
            const double q = depth_at(tri.v, x, y, b);
            double uq = 0, vq = 0;
            for (int k = 0; k < 3; ++k) {
                uq += b[k] * tri.v[k].u * tri.v[k].w;
                vq += b[k] * tri.v[k].v * tri.v[k].w;
            }
            const NlTexEntry& e = nl_tex[s.texture - 1];
            const double cu = uq / q * e.width, cv = vq / q * e.height;
            if (std::fabs(cu - std::round(cu)) < 1e-4) axes |= 1;
            if (std::fabs(cv - std::round(cv)) < 1e-4) axes |= 2;
        }
    return axes;
}

// The software renderer's pictures of variants of the frame record: the translucent list
// cut to some of its triangles, and the point-sampled texture coordinates moved by a little
// more than the border band above (in texels, per axis -1, 0 or +1 steps), so that a pixel
// on a border reads the texel on one side or the other.
class SoftVariants {
  public:
    SoftVariants()
    {
        for (int l = 0; l < RD_LISTS; ++l)
            m_lists[l].assign(rd_frame->lists[l].tris,
                              rd_frame->lists[l].tris + rd_frame->lists[l].count);
    }
    ~SoftVariants() { restore(); }
    // The picture of the record with only the translucent triangles kept (all when empty),
    // texture coordinates moved by du, dv steps.
    const std::vector<u32>& picture(const std::vector<int>& kept, int du, int dv)
    {
        auto key = std::make_tuple(kept, du, dv);
        auto it = m_pictures.find(key);
        if (it != m_pictures.end()) return it->second;
        restore();
        if (!kept.empty()) {
            RdList& t = rd_frame->lists[2];
            t.count = 0;
            for (int k : kept) t.tris[t.count++] = m_lists[2][k];
        }
        constexpr double STEP = 2e-4; // texels
        for (int l = 0; l < RD_LISTS; ++l)
            for (int i = 0; i < rd_frame->lists[l].count; ++i) {
                RdTri& tri = rd_frame->lists[l].tris[i];
                const RdState& s = rd_frame->states[tri.state];
                if (!s.texture || s.filter) continue;
                const NlTexEntry& e = nl_tex[s.texture - 1];
                for (RdVertex& v : tri.v) {
                    v.u += static_cast<f32>(du * STEP / e.width);
                    v.v += static_cast<f32>(dv * STEP / e.height);
                }
            }
        std::vector<u32> px(640 * 480);
        rd_end_frame(px.data(), 640);
        restore();
        return m_pictures.emplace(key, std::move(px)).first->second;
    }

  private:
    void restore()
    {
        for (int l = 0; l < RD_LISTS; ++l) {
            std::copy(m_lists[l].begin(), m_lists[l].end(), rd_frame->lists[l].tris);
            rd_frame->lists[l].count = static_cast<s32>(m_lists[l].size());
        }
    }
    std::vector<RdTri> m_lists[RD_LISTS];
    std::map<std::tuple<std::vector<int>, int, int>, std::vector<u32>> m_pictures;
};

int channel_diff(u32 a, u32 b)
{
    int d = 0;
    for (int sh = 0; sh < 24; sh += 8)
        d = std::max(
            d, std::abs(static_cast<int>((a >> sh) & 0xFF) - static_cast<int>((b >> sh) & 0xFF)));
    return d;
}
} // namespace

// Each golden frame of the software renderer drawn by both renderers at scale 1: every channel
// within 1 on all but 0.1 % of the pixels the frames draw on. A pixel further apart is held to
// what the renderers are built to differ on, never left unchecked: where more translucent
// fragments cover it than the GPU peels, the GPU blends its 12 farthest (the software up to
// 256), so it must match the software's picture of those 12 alone; on a point-sampled texel
// border it must match the software's picture with the texel on one side or the other.
TEST_F(Gpu, GoldenFramesMatchTheSoftwareRenderer)
{
    constexpr int W = 128, H = 96; // the frames draw in the top-left corner; the rest is background
    for (const golden::Frame& g : golden::frames) {
        rd_reset();
        memset(nl_tex, 0, sizeof nl_tex);
        g.build();
        for (NlTexEntry& e : nl_tex)
            if (e.loaded) e.serial = fresh_serial();
        rd_palette_serial = fresh_serial();
        std::vector<u32> soft(640 * 480);
        rd_end_frame(soft.data(), 640);
        const std::vector<u32> gpu = draw();
        SoftVariants variants;
        int off = 0, worst_any = 0, layers = 0, border = 0, over = 0, worst = 0, worst_x = -1,
            worst_y = -1;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const size_t i = static_cast<size_t>(y) * 640 + x;
                const int d = channel_diff(soft[i], gpu[i]);
                off += d > 0;
                worst_any = std::max(worst_any, d);
                if (d <= 1) continue;
                const std::vector<int> kept = peeled_layers(x, y);
                const int axes = texel_borders(x, y);
                int best = kept.empty() ? d : channel_diff(variants.picture(kept, 0, 0)[i], gpu[i]);
                bool moved = false;
                for (int du = -1; du <= 1 && best > 1; ++du)
                    for (int dv = -1; dv <= 1 && best > 1; ++dv) {
                        if ((du && !(axes & 1)) || (dv && !(axes & 2)) || (!du && !dv)) continue;
                        best =
                            std::min(best, channel_diff(variants.picture(kept, du, dv)[i], gpu[i]));
                        moved = best <= 1;
                    }
                if (best <= 1) {
                    ++(moved ? border : layers);
                    continue;
                }
                ++over;
                if (d > worst) {
                    worst = d;
                    worst_x = x;
                    worst_y = y;
                }
            }
        printf("golden %s: %d pixels differ (worst channel %d); by more than 1: %d match the "
               "GPU's %d farthest layers, %d a neighbouring texel, %d nothing allowed (worst %d)",
               g.name, off, worst_any, layers, GPU_LAYERS, border, over, worst);
        if (worst_x >= 0)
            printf(" at %d,%d (software %06X, gpu %06X)", worst_x, worst_y,
                   soft[static_cast<size_t>(worst_y) * 640 + worst_x] & 0xFFFFFF,
                   gpu[static_cast<size_t>(worst_y) * 640 + worst_x] & 0xFFFFFF);
        printf("\n");
        EXPECT_LE(over * 1000, W * H) << g.name;
    }
    rd_soft_stop();
}
