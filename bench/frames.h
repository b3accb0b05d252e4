// The software renderer's three benchmark frames, built through the record calls: "fight"
// (two screens of textured opaque triangles, punch-through sprites, translucent quads up to 8
// deep, table fog), "many" (all three lists full of small triangles) and "stack" (20
// full-screen translucent quads). The renderer benchmarks of both paths draw these.
#pragma once
#include "graphics/nl_tex.h"
#include "graphics/rd.h"

#include <random>

namespace bench_frames {

// Room for the 64x64 base and six smaller levels: 4096 + 1024 + 256 + 64 + 16 + 4 + 1 = 5461 of
// the 8192 texels.
inline u16 s_ground[64 * 64 * 2];
inline u16 s_sprite[32 * 32];
inline u16 s_smoke[32 * 32];

inline RdVertex vx(float x, float y, float w, float u, float v, u32 c)
{
    return RdVertex{x, y, w, u, v, c, 0};
}

// Only list 0 writes depth and only list 2 uses alpha. The texture number stays 0 here, so each
// builder sets it: 1, 2 and 3 go with the nl_tex entries 0, 1 and 2 that textures() fills.
inline RdState base_state(int list)
{
    RdState s{};
    s.list = static_cast<u8>(list);
    s.depth_cmp = 6;
    s.depth_write = list == 0;
    s.src_blend = 4;
    s.dst_blend = 5;
    s.shading = 1;
    s.use_alpha = list == 2;
    s.tex_alpha = 1;
    s.filter = 1;
    s.fog = 2;
    return s;
}

// Must run before a built frame is drawn, since the builders only refer to the textures by number.
// The fixed seed gives the same texels on every run.
inline void textures()
{
    std::mt19937 rng(3);
    for (u16& t : s_ground) t = static_cast<u16>(rng());
    for (int i = 0; i < 32 * 32; ++i) {
        const int x = i % 32 - 16, y = i / 32 - 16;
        // A disc around texel (16, 16): 14 texels straight out gives 196 and is inside, 15 gives
        // 225 and is outside.
        const bool in = x * x + y * y < 200;
        s_sprite[i] = static_cast<u16>((in ? 0xF000 : 0) | (rng() & 0x0FFF));
        s_smoke[i] = static_cast<u16>((in ? 0x6000 : 0x1000) | 0x0888);
    }
    auto put = [](int n, int w, int fmt, void* tex, int levels) {
        NlTexEntry& e = nl_tex[n];
        e = NlTexEntry{};
        e.width = e.height = w;
        e.format = fmt;
        e.texels = tex;
        e.levels = levels;
        e.loaded = 1;
        // Byte offset of level 1, just past the base. For the 64-wide texture level 1 starts at
        // 8192 and level 2 at 8192 + 32 * 32 * 2 = 10240; with levels at 0 the loop stores no
        // pointer.
        size_t off = static_cast<size_t>(w) * w * 2;
        for (int l = 1; l <= levels; ++l) {
            e.level[l - 1] = static_cast<u8*>(tex) + off;
            off += static_cast<size_t>(w >> l) * (w >> l) * 2;
        }
    };
    put(0, 64, 1, s_ground, 6);
    put(1, 32, 2, s_sprite, 0);
    put(2, 32, 2, s_smoke, 0);
}

inline void fog()
{
    f32 tab[128];
    for (int i = 0; i < 128; ++i) tab[i] = i / 160.f;
    rd_fog_table(tab);
    rd_fog_color(0xFF8090A0);
    rd_fog_density(0x8006);
}

inline void background()
{
    RdVertex bg[3] = {vx(0, 0, 0.001f, 0, 0, 0xFF102040), vx(640, 0, 0.001f, 0, 0, 0xFF102040),
                      vx(0, 480, 0.001f, 0, 0, 0xFF204080)};
    rd_background_plane(bg);
}

// Corners go round the edge, not in the zigzag order rd_strip takes, and share one w, so the quad
// lies at a single depth.
inline void quad(const RdState& s, float x0, float y0, float x1, float y1, float w, u32 c)
{
    RdVertex v[4] = {vx(x0, y0, w, 0, 0, c), vx(x1, y0, w, 1, 0, c), vx(x1, y1, w, 1, 1, c),
                     vx(x0, y1, w, 0, 1, c)};
    rd_quad(s, v);
}

inline void build_fight()
{
    rd_begin_frame();
    background();
    fog();
    std::mt19937 rng(5);
    // Two layers of 32 x 24 cells, two triangles each: 3072 triangles over two screens.
    RdState g = base_state(0);
    g.texture = 1;
    g.fog = 0;
    for (int layer = 0; layer < 2; ++layer) {
        // w grows down the screen from 0.1 to 0.15 in the first layer and 0.2 to 0.3 in the
        // second, so the layers never cross.
        const float w0 = layer ? 0.2f : 0.1f;
        for (int j = 0; j < 24; ++j) {
            // 33 columns of two vertices make 64 triangles a row.
            RdVertex strip[66];
            for (int i = 0; i <= 32; ++i)
                for (int k = 0; k < 2; ++k) {
                    const float x = i * 20.f, y = (j + k) * 20.f;
                    const float w = w0 * (1.f + 0.5f * y / 480.f);
                    strip[2 * i + k] = vx(x, y, w, i / 4.f, (j + k) / 4.f,
                                          0xFF000000u | (rng() & 0xFFFFFF) | 0x808080u);
                }
            rd_strip(g, strip, 66);
        }
    }
    RdState p = base_state(1);
    p.texture = 2;
    p.shading = 3;
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(rng() % 600), y = static_cast<float>(rng() % 440);
        quad(p, x, y, x + 24, y + 24, 0.5f, 0xFFFFFFFF);
    }
    RdState t = base_state(2);
    t.texture = 3;
    t.shading = 3;
    for (int c = 0; c < 38; ++c) {
        const float x = static_cast<float>(rng() % 560), y = static_cast<float>(rng() % 400);
        // The second test stops at 300 quads: the last cluster, c = 37, starts at 296 and gets
        // only four.
        for (int k = 0; k < 8 && c * 8 + k < 300; ++k)
            quad(t, x + k * 3, y + k * 2, x + k * 3 + 64, y + k * 2 + 64, 0.6f + k * 0.01f,
                 0xC0FFFFFF);
    }
}

inline void build_many()
{
    rd_begin_frame();
    background();
    std::mt19937 rng(9);
    for (int list = 0; list < 3; ++list) {
        RdState s = base_state(list);
        s.texture = list == 0 ? 1 : (list == 1 ? 2 : 3);
        for (int i = 0; i < RD_MAX_TRIS; ++i) {
            // The largest start, 631 by 471, plus the 8-pixel sides still ends inside 640x480.
            const float x = static_cast<float>(rng() % 632), y = static_cast<float>(rng() % 472);
            const float w = 0.1f + (rng() % 100) / 200.f;
            RdVertex v[3] = {vx(x, y, w, 0, 0, 0xFFFFFFFF), vx(x + 8, y, w, 1, 0, 0x80FFFFFF),
                             vx(x, y + 8, w, 0, 1, 0xFF808080)};
            rd_strip(s, v, 3);
        }
    }
}

inline void build_stack()
{
    rd_begin_frame();
    background();
    RdState t = base_state(2);
    t.texture = 3;
    // Each quad covers all 307200 pixels, so the frame blends about 6.1 million.
    for (int k = 0; k < 20; ++k) quad(t, 0, 0, 640, 480, 0.5f + k * 0.01f, 0x20FFFFFF);
}

using Builder = void (*)();
// A builder opens the frame and records it but doesn't end it, so the caller can draw one build
// repeatedly.
struct FrameKind {
    const char* name;
    Builder build;
};
// The renderer benchmarks select frames by index, so the order here fixes what their frame
// argument means.
constexpr FrameKind FRAMES[] = {
    {"fight", build_fight}, {"many", build_many}, {"stack", build_stack}};

} // namespace bench_frames
