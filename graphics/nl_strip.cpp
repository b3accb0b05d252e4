// Screen-space translucent strips: each vertex becomes a display-list vertex, optionally
// passed through the current matrix first, and the strip goes to the record whole.
#include "graphics/nl_strip.h"

#include "graphics/nl_xmtr.h"
#include "graphics/rd.h"

// Builds translucent strips in static vertex buffers and hands them to rd_strip in one call. The
// flag here is shared by both draw calls: while it is nonzero, place sends each point through
// nlCalcPoint before taking 1/z. It persists until it is set again, or cleared by nlDispStripInit
// or the reset.
int disp_coord;

namespace {
// Size of the static buffers; a longer strip is dropped whole, not cut.
constexpr int MAX_STRIP = 1024;

RdState strip_state()
{
    // Depth writing stays 0 from the zeroed state.
    RdState s{};
    s.list = 2;
    s.depth_cmp = 4;
    s.src_blend = 4;
    s.dst_blend = 5;
    s.shading = 3;
    s.use_alpha = 1;
    s.tex_alpha = 1;
    return s;
}

void place(RdVertex& o, f32 x, f32 y, f32 z)
{
    if (disp_coord) {
        f32 in[3] = {x, y, z}, p[3];
        nlCalcPoint(in, p);
        x = p[0], y = p[1], z = p[2];
    }
    o.x = x;
    o.y = y;
    o.w = 1.0f / z;
}
} // namespace

void nl_strip_reset()
{
    disp_coord = 0;
}

extern "C" {
void nlDispStripInit()
{
    disp_coord = 0;
}
void nlDispStripCoordMode(int flag)
{
    disp_coord = flag;
}

int nlDispStripLoadTexture(int entry, const NlTexDesc* desc)
{
    if (entry < 0 || entry > 4095) return 1;
    // Turns the cache's 1 for success into 0 for success. The entry is absolute: nl_tex_offset is
    // not added.
    return nl_tex_load(entry, desc).first ? 0 : 1;
}

void nlDispStripTrnsl(int n, const NlStripVertex* v)
{
    if (n > MAX_STRIP || n < 3 || !v) return;
    static RdVertex out[MAX_STRIP];
    for (int i = 0; i < n; ++i) {
        place(out[i], v[i].x, v[i].y, v[i].z);
        out[i].u = out[i].v = 0.0f;
        out[i].base = v[i].colour;
        out[i].offset = 0;
    }
    rd_strip(strip_state(), out, n);
}

void nlDispStripTexTrnsl(int n, const NlStripTexVertex* v, int entry)
{
    if (n > MAX_STRIP || n < 3 || !v || entry < 0 || entry > 4095 || !nl_tex[entry].loaded) return;
    const NlTexEntry& e = nl_tex[entry];
    RdState s = strip_state();
    s.texture = static_cast<u32>(entry) + 1;
    // In direct mode the palette base stays 0, whatever palette the entry names.
    if (!nl_palette_direct)
        s.palette_base =
            static_cast<u16>(e.format == 6 ? (e.palette & 3) * 256 : (e.palette & 63) * 16);
    static RdVertex out[MAX_STRIP];
    for (int i = 0; i < n; ++i) {
        place(out[i], v[i].x, v[i].y, v[i].z);
        out[i].u = v[i].u;
        out[i].v = v[i].v;
        out[i].base = v[i].base;
        out[i].offset = 0;
    }
    rd_strip(s, out, n);
}
}
