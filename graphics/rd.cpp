// The display-list record: the frame's states and triangles, the strip and quad front end,
// the background plane, the fog block and the quality switches.
#include "graphics/rd.h"

#include <cmath>
#include <cstring>

namespace {
// Collects one frame's screen-space triangles into fixed arrays, one per list, with each triangle
// naming its render state by index. A strip or quad first gets that index from add_state and then
// passes its triangles to add_tri; when a table is full the work is dropped and the callers carry
// on. Fog, quality switches and palette are globals outside the frame record. rd_begin_frame must
// run before the first triangle, since it gives the lists their storage.
RdFrame s_first_frame;

// Twice the signed area of a triangle, in double precision in the given vertex order.
double doubled_area(const RdVertex& a, const RdVertex& b, const RdVertex& c)
{
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}
} // namespace

RdFrame* rd_frame = &s_first_frame;
RdFog rd_fog;
RdQuality rd_q;
u32 rd_palette[RD_PALETTE_SIZE];
u32 rd_palette_serial;

void rd_begin_frame()
{
    // The lists start out with zero capacity, so add_tri refuses triangles until this has run. The
    // background is not touched and carries over to the next frame.
    for (int l = 0; l < RD_LISTS; ++l) rd_frame->lists[l] = {rd_frame->tris[l], 0, RD_MAX_TRIS};
    rd_frame->state_count = 0;
}

void rd_reset()
{
    rd_begin_frame();
    memset(rd_frame->background, 0, sizeof rd_frame->background);
    rd_fog = RdFog{};
    rd_q = RdQuality{};
    memset(rd_palette, 0, sizeof rd_palette);
    rd_palette_serial = 0;
}

int add_state(const RdState& s)
{
    RdFrame& f = *rd_frame;
    // Only the last state is compared: runs of one state share one entry.
    if (f.state_count > 0 && memcmp(&f.states[f.state_count - 1], &s, sizeof s) == 0)
        return f.state_count - 1;
    if (f.state_count >= RD_MAX_STATES) return -1;
    f.states[f.state_count] = s;
    return f.state_count++;
}

int add_tri(int list, int state, const RdVertex* v3, int link, int sized)
{
    if (list < 0 || list >= RD_LISTS) return 0;
    RdList& l = rd_frame->lists[list];
    if (l.count >= l.capacity) return 0;
    RdTri& t = l.tris[l.count++];
    t.state = static_cast<u16>(state);
    t.link = static_cast<u8>(link);
    t.sized = static_cast<u8>(sized);
    t.v[0] = v3[0];
    t.v[1] = v3[1];
    t.v[2] = v3[2];
    return 1;
}

void rd_strip(const RdState& s, const RdVertex* v, int n)
{
    if (n <= 2) return;
    int state = add_state(s);
    if (state < 0) return;
    bool prev_added = false;
    for (int i = 2; i < n; ++i) {
        RdVertex tri[3];
        // Odd triangles swap their first two corners so that the strip keeps one winding: i = 3
        // gives v2, v1, v3. Without the swap, the area test below would reject every second
        // triangle of a plain strip.
        if (i & 1) {
            tri[0] = v[i - 1];
            tri[1] = v[i - 2];
        } else {
            tri[0] = v[i - 2];
            tri[1] = v[i - 1];
        }
        tri[2] = v[i];
        int sized = 1;
        if (s.cull != 0) {
            double h = doubled_area(tri[0], tri[1], tri[2]);
            if ((s.cull == 2 && h < 0) || (s.cull == 3 && h > 0)) {
                prev_added = false;
                continue;
            }
            sized = std::fabs(h) >= 0.02 ? 1 : 0;
        }
        // The link falls back to 0 after a culled or refused triangle, because the next one then
        // has no recorded neighbour.
        int link = prev_added ? ((i & 1) ? 11 : 13) : 0;
        prev_added = add_tri(s.list, state, tri, link, sized) != 0;
    }
}

void rd_quad(const RdState& s, const RdVertex* v4)
{
    int state = add_state(s);
    if (state < 0) return;
    int sized = s.cull == 0 ? 1 : 0;
    const RdVertex first[3] = {v4[0], v4[1], v4[2]};
    const RdVertex second[3] = {v4[0], v4[2], v4[3]};
    int added = add_tri(s.list, state, first, 0, sized);
    add_tri(s.list, state, second, added ? 13 : 0, sized);
}

void rd_background_plane(const RdVertex* v3)
{
    memcpy(rd_frame->background, v3, sizeof rd_frame->background);
}

void rd_fog_table(const f32* values128)
{
    for (int i = 0; i < 128; ++i) {
        f32 f = values128[i];
        // Written as a negated test so that NaN also becomes 0. Other values are capped at 1 and
        // rounded to steps of 1/255: 0.5 gives 128/255.
        if (!(f >= 0)) {
            rd_fog.table[i] = 0;
            continue;
        }
        if (f > 1) f = 1;
        rd_fog.table[i] = static_cast<f32>(static_cast<int>(f * 255.0f + 0.5f)) / 255.0f;
    }
}

void rd_fog_color(u32 argb)
{
    rd_fog.color = argb;
}

void rd_fog_density(u16 word)
{
    // The low byte is a signed power of two and the high byte a fraction over 128: 0xFF07 gives
    // 255/128 * 2^7 = 255.
    int e = static_cast<s8>(word & 0xFF);
    rd_fog.density = static_cast<f32>(((word >> 8) & 0xFF) / 128.0 * std::ldexp(1.0, e));
}

void rd_quality(const char* words)
{
    rd_q.half = words && strstr(words, "half");
    rd_q.fast = words && strstr(words, "fast");
    rd_q.nofog = words && strstr(words, "nofog");
    rd_q.nosort = words && strstr(words, "nosort");
}
