// Helpers of the renderer tests: vertices, states, textures in the cache and a frame drawn
// into a picture.
#pragma once
#include "graphics/nl_tex.h"
#include "graphics/rd.h"
#include "graphics/rd_soft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

inline RdVertex vtx(float x, float y, u32 base = 0xFFFFFFFF, float w = 0.5f, float u = 0,
                    float v = 0, u32 offset = 0)
{
    return RdVertex{x, y, w, u, v, base, offset};
}

// An opaque, untextured, depth-always state.
inline RdState opaque_state()
{
    RdState s{};
    s.list = 0;
    s.depth_cmp = 7;
    s.depth_write = 1;
    s.src_blend = 1;
    s.dst_blend = 0;
    s.shading = 1;
    s.use_alpha = 1;
    s.tex_alpha = 1;
    s.fog = 2;
    return s;
}

inline RdState trans_state(int src = 4, int dst = 5)
{
    RdState s = opaque_state();
    s.list = 2;
    s.depth_write = 0;
    s.src_blend = static_cast<u8>(src);
    s.dst_blend = static_cast<u8>(dst);
    return s;
}

// Puts texels into cache entry n; returns the state's texture field (entry + 1).
inline u32 put_texture(int n, int w, int h, int format, const void* texels, int levels = 0)
{
    NlTexEntry& e = nl_tex[n];
    e = NlTexEntry{};
    e.width = w;
    e.height = h;
    e.format = format;
    e.texels = const_cast<void*>(texels);
    e.levels = levels;
    e.loaded = 1;
    const int bpp = (format == 5 || format == 6) ? 1 : 2;
    size_t off = static_cast<size_t>(w) * h * bpp;
    for (int l = 1; l <= levels; ++l) {
        e.level[l - 1] = static_cast<u8*>(const_cast<void*>(texels)) + off;
        off += static_cast<size_t>(std::max(1, w >> l)) * std::max(1, h >> l) * bpp;
    }
    return static_cast<u32>(n + 1);
}

struct Picture {
    std::vector<u32> px = std::vector<u32>(640 * 480);
    u32 at(int x, int y) const { return px[y * 640 + x]; }
};

// Every test starts from an empty record, a black background at depth 0, no fog, default
// switches and a given worker count.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(1); }
    void TearDown() override
    {
        rd_soft_reset();
        rd_reset();
        for (auto& e : nl_tex) e = NlTexEntry{};
        unsetenv("ZELT_RDTHREADS");
    }
    static void fresh(int threads)
    {
        rd_soft_reset();
        rd_reset();
        rd_begin_frame();
        set_threads(threads);
    }
    static void set_threads(int threads)
    {
        rd_soft_stop();
        setenv("ZELT_RDTHREADS", std::to_string(threads).c_str(), 1);
    }
    static void background(u32 c, float z = 0)
    {
        RdVertex bg[3] = {vtx(0, 0, c, z), vtx(640, 0, c, z), vtx(0, 480, c, z)};
        rd_background_plane(bg);
    }
    static Picture draw()
    {
        Picture p;
        rd_end_frame(p.px.data(), 640);
        return p;
    }
    // A triangle added as a one-triangle strip.
    static void tri(const RdState& s, RdVertex a, RdVertex b, RdVertex c)
    {
        RdVertex v[3] = {a, b, c};
        rd_strip(s, v, 3);
    }
    // An axis-aligned quad of one colour and depth, with u, v from 0 to 1.
    static void rect(const RdState& s, float x0, float y0, float x1, float y1, u32 c,
                     float w = 0.5f, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1)
    {
        RdVertex v[4] = {vtx(x0, y0, c, w, u0, v0), vtx(x1, y0, c, w, u1, v0),
                         vtx(x1, y1, c, w, u1, v1), vtx(x0, y1, c, w, u0, v1)};
        rd_quad(s, v);
    }
};
