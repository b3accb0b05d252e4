// Model drawing. A model is the game's data in main RAM: a header, then groups of an 80-byte
// PowerVR2 parameter header and strips of full or referenced vertex records. Every group,
// strip and reference is bounded against its group and main RAM before it is read.
#include "graphics/nl_obj.h"

#include "board/board.h"
#include "graphics/nl_fog.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlproj.h"
#include "graphics/rd.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/ram.h"
#include <cmath>
#include <cstring>

// Draws models group by group and patches them in place. For a draw, put builds the matrix and the
// model-space light, drops groups whose bounding sphere is out of view, and turns each header into
// an RdState; primitive then reads the records and sends strips to rd_strip. A strip wholly beyond
// the near plane goes out in one piece, any other as triangles clipped one by one.
// nlObjPutLoadTexture has to run before textured draws, since it writes the texture entries that
// decode_state looks up. The work buffers are static, so draws must not overlap.
f32 nl_light[3] = {1.0f, 0.0f, 0.0f};
f32 global_ambience = 0.3f;

namespace {
constexpr int MAX_PRIM = 4096;
constexpr int CACHE_SIZE = 4096;
// One slot for every 8 bytes from the group header, so vertices in the first 128 KiB of a group
// can be cached.
constexpr int SLOTS = 16384;

// A transformed and lit vertex: W, screen x * W, screen y * W, texture coordinates, the
// light intensity and the vertex colour of vertex-colour groups.
struct Pv {
    f32 W, X, Y, u, v, h;
    u32 vc;
};

struct Group {
    NlMatrix m; // model to (W, X, Y)
    f32 L[3];
    // white is set when every factor in vec is exactly 1, which lets stored vertex colours pass
    // through unchanged.
    bool lit, vcol, white;
    f32 ambient;
    f32 vec[4]; // a, r, g, b
    u32 packed;
    u32 addr; // group header
};

struct State {
    Pv cache[CACHE_SIZE];
    int cache_used;
    // Each slot holds the group number in its high half and an index into cache in its low half. A
    // new group number thus makes all older slots stale without clearing them.
    u32 slots[SLOTS];
    u32 group_no;
    f32 near_w;
    int logged_models;
};
State s_state;
Pv s_pv[MAX_PRIM];
u32 s_at[MAX_PRIM];
RdVertex s_out[MAX_PRIM];

inline bool in_ram(u64 a, u64 n)
{
    return ram_range_ok(a, n);
}
inline u32 rd32(u32 a)
{
    u32 v;
    memcpy(&v, reinterpret_cast<const void*>(static_cast<uintptr_t>(a)), 4);
    return v;
}
inline f32 rdf(u32 a)
{
    f32 v;
    memcpy(&v, reinterpret_cast<const void*>(static_cast<uintptr_t>(a)), 4);
    return v;
}
inline void wrf(u32 a, f32 v)
{
    memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(a)), &v, 4);
}
inline u32 addr_of(const void* p)
{
    return static_cast<u32>(reinterpret_cast<uintptr_t>(p));
}

// -2 means the variable has not been read yet; the default of -1 matches no frame and leaves
// logging off.
long obj_log_frame()
{
    static long frame = -2;
    if (frame == -2) frame = host_env_long("ZELT_OBJLOG", -1);
    return frame;
}

u32 pack4(f32 a, f32 r, f32 g, f32 b)
{
    return nl_channel_byte(a) << 24 | nl_channel_byte(r) << 16 | nl_channel_byte(g) << 8 |
           nl_channel_byte(b);
}

RdState decode_state(u32 pcw, u32 isp, u32 tsp, u32 tcw, s32 tex_no)
{
    RdState s{};
    u32 lt = (pcw >> 24) & 7;
    // List type 2 is translucent and 4 is punch-through; the rest are drawn as opaque.
    s.list = lt == 2 ? 2 : lt == 4 ? 1 : 0;
    s.depth_cmp = static_cast<u8>(isp >> 29);
    // The hardware bit disables depth writes, so it is inverted here, as is the
    // ignore-texture-alpha bit below.
    s.depth_write = static_cast<u8>(1 - ((isp >> 26) & 1));
    s.src_blend = static_cast<u8>(tsp >> 29);
    s.dst_blend = static_cast<u8>((tsp >> 26) & 7);
    s.shading = static_cast<u8>((tsp >> 6) & 3);
    s.use_alpha = static_cast<u8>((tsp >> 20) & 1);
    s.tex_alpha = static_cast<u8>(1 - ((tsp >> 19) & 1));
    s.filter = (tsp & 0x6000) ? 1 : 0;
    s.offset = static_cast<u8>((pcw >> 2) & 1);
    s.fog = static_cast<u8>((tsp >> 22) & 3);
    s.uv_mode = static_cast<u8>((tsp >> 15) & 15);
    s.mip_adjust = static_cast<u8>((tsp >> 8) & 15);
    u32 entry = tcw & 0x1FFFFF;
    // The mask test keeps the entry within 0 to 4095 before nl_tex is indexed. The stored value is
    // one higher, so entry 5 becomes 6 and 0 is left to mean no texture.
    if ((pcw & 8) && (tcw & 0x001FF000) == 0 && tex_no >= 0 && nl_tex[entry].loaded)
        s.texture = entry + 1;
    u32 pf = (tcw >> 27) & 7;
    // Format 5 has 16-colour palettes and uses the whole selector; format 6 has 256 colours and
    // uses its top two bits. Selector 53 gives base 848 in the first case and 768 in the second.
    if (pf == 5) s.palette_base = static_cast<u16>(((tcw >> 21) & 63) * 16);
    if (pf == 6) s.palette_base = static_cast<u16>(((tcw >> 25) & 3) * 256);
    return s;
}

Pv transform(const Group& g, u32 a)
{
    f32 x = rdf(a), y = rdf(a + 4), z = rdf(a + 8);
    const NlMatrix& m = g.m;
    Pv p;
    p.W = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
    p.X = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
    p.Y = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
    p.u = rdf(a + 24);
    p.v = rdf(a + 28);
    p.h = 1.0f;
    p.vc = 0;
    // Vertex-colour records carry their colour at offset 16, where lit records have part of the
    // normal, so the group's mode decides how those bytes are read.
    if (g.vcol) {
        p.vc = rd32(a + 16);
    } else if (g.lit) {
        f32 d = g.L[0] * rdf(a + 12) + g.L[1] * rdf(a + 16) + g.L[2] * rdf(a + 20);
        // A face turned away from the light gets the ambient part alone. The sum may exceed 1;
        // pack4 limits the colour later.
        p.h = (d > 0.0f ? d : 0.0f) + g.ambient;
    }
    return p;
}

u32 vertex_colour(const Group& g, const Pv& p)
{
    if (g.vcol) {
        if (g.white) return p.vc;
        f32 ch[4] = {static_cast<f32>(p.vc >> 24), static_cast<f32>((p.vc >> 16) & 0xFF),
                     static_cast<f32>((p.vc >> 8) & 0xFF), static_cast<f32>(p.vc & 0xFF)};
        return pack4(ch[0] / 255.0f * g.vec[0], ch[1] / 255.0f * g.vec[1],
                     ch[2] / 255.0f * g.vec[2], ch[3] / 255.0f * g.vec[3]);
    }
    // Light scales the colour but not the alpha, which comes ready from the group's packed value.
    if (g.lit)
        return (g.packed & 0xFF000000u) |
               (pack4(0.0f, g.vec[1] * p.h, g.vec[2] * p.h, g.vec[3] * p.h) & 0xFFFFFF);
    return g.packed;
}

RdVertex screen(const Group& g, const Pv& p)
{
    return RdVertex{p.X / p.W, p.Y / p.W, 1.0f / p.W, p.u, p.v, vertex_colour(g, p), 0};
}

// A vertex expanded for clipping: W, X, Y, u, v, a, r, g, b.
struct Cv {
    f32 f[9];
};

// Colours stay as floats here so that clipping interpolates them before they are rounded to bytes.
// Unlit groups have h at 1, so the multiplication leaves their colour alone.
Cv expand(const Group& g, const Pv& p)
{
    Cv c{{p.W, p.X, p.Y, p.u, p.v, 0, 0, 0, 0}};
    if (g.vcol) {
        c.f[5] = g.vec[0] * static_cast<f32>(p.vc >> 24) / 255.0f;
        c.f[6] = g.vec[1] * static_cast<f32>((p.vc >> 16) & 0xFF) / 255.0f;
        c.f[7] = g.vec[2] * static_cast<f32>((p.vc >> 8) & 0xFF) / 255.0f;
        c.f[8] = g.vec[3] * static_cast<f32>(p.vc & 0xFF) / 255.0f;
    } else {
        c.f[5] = g.vec[0];
        c.f[6] = g.vec[1] * p.h;
        c.f[7] = g.vec[2] * p.h;
        c.f[8] = g.vec[3] * p.h;
    }
    return c;
}

RdVertex clip_screen(const Cv& c)
{
    const f32* f = c.f;
    return RdVertex{
        f[1] / f[0], f[2] / f[0], 1.0f / f[0], f[3], f[4], pack4(f[5], f[6], f[7], f[8]), 0};
}

// Clipping comes before the division by W, which would fail or mirror points at or behind the eye.
// One plane cuts a triangle down to nothing, three corners or four, hence the size of out.
void triangle(const Group& g, const RdState& st, const Pv& a, const Pv& b, const Pv& c)
{
    f32 nw = s_state.near_w;
    if (a.W >= nw && b.W >= nw && c.W >= nw) {
        RdVertex v[3] = {screen(g, a), screen(g, b), screen(g, c)};
        rd_strip(st, v, 3);
        return;
    }
    Cv in[3] = {expand(g, a), expand(g, b), expand(g, c)};
    Cv out[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const Cv& p = in[i];
        const Cv& q = in[(i + 1) % 3];
        bool pin = p.f[0] >= nw, qin = q.f[0] >= nw;
        if (pin) out[n++] = p;
        if (pin != qin) {
            // The crossing point as a fraction of the edge: with the plane at 1, an edge from W
            // 0.5 to W 2.5 is cut at 0.25.
            f32 s = (nw - p.f[0]) / (q.f[0] - p.f[0]);
            Cv m;
            for (int k = 0; k < 9; ++k) m.f[k] = p.f[k] + (q.f[k] - p.f[k]) * s;
            // Set outright, so rounding in the interpolation cannot leave the corner off the
            // plane.
            m.f[0] = nw;
            out[n++] = m;
        }
    }
    if (n < 3) return;
    RdVertex v[4];
    if (n == 3) {
        for (int i = 0; i < 3; ++i) v[i] = clip_screen(out[i]);
    } else {
        // The corners come out in order around the outline, while a strip zigzags, so the last two
        // change places.
        v[0] = clip_screen(out[0]);
        v[1] = clip_screen(out[1]);
        v[2] = clip_screen(out[3]);
        v[3] = clip_screen(out[2]);
    }
    rd_strip(st, v, n);
}

int cache_find(const Group& g, u32 a)
{
    if (a < g.addr) return -1;
    // A vertex 176 bytes after the group header falls in slot 22. One below the header or past the
    // last slot is simply transformed each time.
    u32 slot = (a - g.addr) / 8;
    if (slot >= SLOTS) return -1;
    u32 e = s_state.slots[slot];
    return (e >> 16) == s_state.group_no ? static_cast<int>(e & 0xFFFF) : -1;
}

void cache_put(const Group& g, u32 a, const Pv& p)
{
    State& s = s_state;
    // A full cache only costs speed: later vertices are not stored and cache_find misses them.
    if (a < g.addr || s.cache_used >= CACHE_SIZE) return;
    u32 slot = (a - g.addr) / 8;
    if (slot >= SLOTS) return;
    s.cache[s.cache_used] = p;
    s.slots[slot] = s.group_no << 16 | static_cast<u32>(s.cache_used);
    s.cache_used++;
}

// The vertex a record stands for: its own full vertex, or the one a reference points at.
// 0 when the record or its target does not lie where it may be read.
u32 record_vertex(u32 p, u32 end, u32* next)
{
    if (static_cast<u64>(p) + 8 > end) return 0;
    u32 w0 = rd32(p);
    // Bit 0 of the first word tells a full 32-byte vertex from an 8-byte reference.
    if (w0 & 1) {
        if (static_cast<u64>(p) + 32 > end) return 0;
        *next = p + 32;
        return p;
    }
    // The signed offset counts from the end of the reference: -40 points at the full vertex
    // directly before it, 32 bytes below p.
    s64 target = static_cast<s64>(p) + 8 + static_cast<s32>(rd32(p + 4));
    *next = p + 8;
    if (target < 0 || !in_ram(static_cast<u64>(target), 32)) return 0;
    return static_cast<u32>(target);
}

// Draws one strip or triangle list; the address after its records, or 0 when the records
// run out of the group.
u32 primitive(const Group& g, RdState& st, u32 flag, s32 count, u32 p, u32 end)
{
    st.cull = static_cast<u8>(flag & 3);
    st.flat = (flag & 0x40) ? 0 : 1;
    // In a triangle list count is the number of triangles, with three records each; in a strip it
    // is the number of records.
    bool tri_list = flag & 8;
    u64 records = tri_list ? static_cast<u64>(count) * 3 : static_cast<u64>(count);
    int used = 0;
    for (u64 k = 0; k < records; ++k) {
        u32 next;
        u32 a = record_vertex(p, end, &next);
        if (!a) return 0;
        bool is_ref = a != p;
        p = next;
        // Records beyond the buffer are still stepped over, so the address returned is right and
        // the next strip is found. Triangle lists reuse the first three places and never get here.
        if (used >= MAX_PRIM) continue;
        if (tri_list) {
            s_pv[used] = transform(g, a);
        } else {
            // Only references are looked up, as they are what repeats a vertex. Address 0 in s_at
            // marks a hit, which need not be stored again.
            int hit = is_ref ? cache_find(g, a) : -1;
            s_pv[used] = hit >= 0 ? s_state.cache[hit] : transform(g, a);
            s_at[used] = hit >= 0 ? 0 : a;
        }
        used++;
        if (tri_list && used == 3) {
            triangle(g, st, s_pv[0], s_pv[1], s_pv[2]);
            used = 0;
        }
    }
    if (tri_list) return p;
    int n = used;
    bool front = n > 2;
    // One vertex nearer than the plane sends the whole strip down the clipping path, where nothing
    // is cached.
    for (int i = 0; i < n && front; ++i) front = s_pv[i].W >= s_state.near_w;
    if (front) {
        for (int i = 0; i < n; ++i) {
            s_out[i] = screen(g, s_pv[i]);
            if (s_at[i]) cache_put(g, s_at[i], s_pv[i]);
        }
        rd_strip(st, s_out, n);
        return p;
    }
    for (int i = 2; i < n; ++i) {
        // Every second triangle of a strip winds the other way. Swapping its first two corners, as
        // in 2, 1, 3 for i = 3, keeps culling the same as for the whole strip.
        if (i & 1)
            triangle(g, st, s_pv[i - 1], s_pv[i - 2], s_pv[i]);
        else
            triangle(g, st, s_pv[i - 2], s_pv[i - 1], s_pv[i]);
    }
    return p;
}

bool sphere_visible(const Group& g, u32 ga, f32 scale)
{
    f32 cx = rdf(ga + 16), cy = rdf(ga + 20), cz = rdf(ga + 24);
    f32 r = rdf(ga + 28) * std::fabs(scale);
    const NlMatrix& m = g.m;
    f32 W = cx * m.m[0][0] + cy * m.m[1][0] + cz * m.m[2][0] + m.m[3][0];
    f32 X = cx * m.m[0][1] + cy * m.m[1][1] + cz * m.m[2][1] + m.m[3][1];
    f32 Y = cx * m.m[0][2] + cy * m.m[1][2] + cz * m.m[2][2] + m.m[3][2];
    // Rejects a sphere whose farthest point is still nearer than the near plane: W -0.5 with
    // radius 1 reaches 0.5 and is dropped when the plane is at 1.
    if (-W - r > -NLSystemWork_.near_z) return false;
    // The window edges are multiplied by W rather than X and Y divided by it, since W may be zero
    // or negative for a sphere around the eye.
    f32 x = X - nl_windowSizeLeft * W, y = Y - nl_windowSizeTop * W;
    if (x <= -r * nl_focusX2 || y <= -r * nl_focusY2) return false;
    if (x > nl_windowSizeWidth * W + r * nl_focusX2 || y > nl_windowSizeHeight * W + r * nl_focusY2)
        return false;
    return true;
}

void next_group_number()
{
    State& s = s_state;
    s.cache_used = 0;
    // The number must fit the 16 bits it has in a slot. On overflow the slots are cleared and
    // counting restarts at 1, because 0 is what an unwritten slot holds.
    if (++s.group_no >= 65536) {
        memset(s.slots, 0, sizeof s.slots);
        s.group_no = 1;
    }
}

void put(const void* model, bool view, f32 t)
{
    if (!model) return;
    u32 ma = addr_of(model);
    if (!in_ram(ma, 24)) return;
    u32 header = rd32(ma);
    if (header > 1) return;
    f32 scale = nl_take_scale_factor();
    State& s = s_state;
    // A positive floor keeps the division by W valid even when the near distance is not set.
    s.near_w = NLSystemWork_.near_z > 0.0f ? NLSystemWork_.near_z : 0.001f;
    Group g;
    NlMatrix m0 = nl_cnv_proj_pers;
    if (view) nl_mat_mul(&m0, *nl_view_matrix(), nl_cnv_proj_pers);
    nl_mat_mul(&g.m, xm, m0);
    // The light is brought into model space once, which saves turning every normal. The division
    // offsets the scale carried by xm.
    for (int i = 0; i < 3; ++i)
        g.L[i] = (nl_light[0] * xm.m[i][0] + nl_light[1] * xm.m[i][1] + nl_light[2] * xm.m[i][2]) /
                 scale;
    u8 model_flags = *reinterpret_cast<const u8*>(static_cast<uintptr_t>(ma + 4));
    long log_frame = obj_log_frame();
    bool logging =
        log_frame >= 0 && static_cast<u32>(log_frame) == host_frame() && s.logged_models < 200;
    if (logging) {
        s.logged_models++;
        host_log("obj %p view %d trnsl %g", model, view ? 1 : 0, static_cast<double>(t));
    }
    u32 ga = ma + 24;
    while (in_ram(ga, 80)) {
        u32 pcw = rd32(ga);
        if (pcw == 0) break;
        u32 size = rd32(ga + 76);
        u32 data = ga + 80;
        // The data size is checked before end is formed; all later bounds rest on end.
        if (!in_ram(data, size)) break;
        u32 end = data + size;
        g.addr = ga;
        if (sphere_visible(g, ga, scale)) {
            next_group_number();
            u32 isp = rd32(ga + 4), tsp = rd32(ga + 8), tcw = rd32(ga + 12);
            s32 tex_no = static_cast<s32>(rd32(ga + 32));
            s8 mode = *reinterpret_cast<const s8*>(static_cast<uintptr_t>(ga + 36));
            // Translucency is applied to copies: the model stays as it is for opaque draws.
            if (t < 1.0f) {
                // Moves the group to the translucent list, then sets source alpha and inverse
                // source alpha blending, turns vertex alpha on and picks the shading mode that
                // multiplies texture and vertex alpha.
                pcw = (pcw & ~0x06000000u) | 0x02000000u;
                tsp = (tsp & 0x03EFFF3Fu) | 0x941000C0u;
            }
            RdState st = decode_state(pcw, isp, tsp, tcw, tex_no);
            g.lit = mode >= 0 && !(model_flags & 2);
            g.vcol = mode == -3;
            g.ambient = global_ambience * rdf(ga + 40);
            // The header's own colour counts only when the colour type field is 2 and the vertices
            // do not bring colours; otherwise the factors start at white.
            bool material = ((pcw >> 4) & 3) == 2 && mode != -3;
            f32 mat[4] = {1, 1, 1, 1};
            if (material)
                for (int i = 0; i < 4; ++i) mat[i] = rdf(ga + 44 + 4 * i);
            // Translucency goes into the alpha alone and the fade into the colours alone.
            g.vec[0] = mat[0] * t;
            g.vec[1] = mat[1] * nl_fade_r;
            g.vec[2] = mat[2] * nl_fade_g;
            g.vec[3] = mat[3] * nl_fade_b;
            g.white = g.vec[0] == 1.0f && g.vec[1] == 1.0f && g.vec[2] == 1.0f && g.vec[3] == 1.0f;
            g.packed = pack4(g.vec[0], g.vec[1], g.vec[2], g.vec[3]);
            if (logging)
                host_log("  group pcw %08X isp %08X tsp %08X tcw %08X tex %d mode %d", pcw, isp,
                         tsp, tcw, tex_no, mode);
            u32 p = data;
            while (static_cast<u64>(p) + 8 <= end) {
                s32 flag = static_cast<s32>(rd32(p));
                s32 count = static_cast<s32>(rd32(p + 4));
                // A zero or negative flag word ends the strips of a group.
                if (flag <= 0 || count < 0) break;
                p = primitive(g, st, static_cast<u32>(flag), count, p + 8, end);
                if (!p) break;
            }
        }
        // The next group is found from the header's size, so a strip that breaks off costs the
        // rest of its own group and no more.
        ga = end;
    }
}
} // namespace

void nl_obj_reset()
{
    nl_light[0] = 1.0f;
    nl_light[1] = nl_light[2] = 0.0f;
    global_ambience = 0.3f;
    // Zeroed slots and group number 0 belong together: the first group drawn becomes 1 and matches
    // no slot.
    memset(&s_state, 0, sizeof s_state);
}

extern "C" {
void nlObjPut(const void* model)
{
    put(model, false, 1.0f);
}
void nlObjPutTrnsl(const void* model, f32 t)
{
    put(model, false, t);
}
void nlObjPutUseViewMatrix(const void* model)
{
    put(model, true, 1.0f);
}
void nlObjPutUseViewMatrixTrnsl(const void* model, f32 t)
{
    put(model, true, t);
}

void nlObjPutLoadTexture(void* model, const NlTexDesc* list)
{
    if (!model) return;
    u32 ma = addr_of(model);
    if (!in_ram(ma, 24) || static_cast<s32>(rd32(ma)) < 0) return;
    // The first pass loads the textures and writes their entries into the headers, the second sets
    // the palette selectors. Both change the model itself, so the results last for later draws.
    for (int pass = 0; pass < 2; ++pass) {
        for (u32 ga = ma + 24; in_ram(ga, 80) && rd32(ga) != 0;) {
            u32 size = rd32(ga + 76);
            if (!in_ram(ga + 80, size)) break;
            u32 tcw = rd32(ga + 12);
            if (pass == 0) {
                s32 b = static_cast<s32>(rd32(ga + 32));
                // Texture 3 with an nl_tex_offset of 100 lands in entry 103. A negative number or
                // an entry outside 0 to 4095 leaves the header as it was.
                int entry = b + nl_tex_offset;
                if (b >= 0 && entry >= 0 && entry <= 4095 && list) {
                    const NlTexDesc* d = list + b;
                    auto da = reinterpret_cast<uintptr_t>(d);
                    // A list inside main RAM must have the chosen descriptor there too; a list
                    // held elsewhere is not put to that test.
                    if (!in_ram(reinterpret_cast<uintptr_t>(list), 1) || in_ram(da, sizeof *d)) {
                        nl_tex_load(entry, d);
                        tcw = (tcw & ~0x1FFFFFu) | static_cast<u32>(entry);
                    }
                }
            } else {
                u32 pf = (tcw >> 27) & 7;
                // Only the two palette formats use these six bits as a selector, so other formats
                // keep theirs.
                if (pf == 5 || pf == 6) tcw = (tcw & ~(63u << 21)) | ((rd32(ga + 60) & 63) << 21);
            }
            memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(ga + 12)), &tcw, 4);
            ga = ga + 80 + size;
        }
    }
}

void nlObjPutSetLightDirectionV(const f32* v)
{
    // The vector is not normalised: a longer one lights the model more strongly.
    nl_light[0] = v[0];
    nl_light[1] = v[1];
    nl_light[2] = v[2];
}

void nlObjPutSetGlobalAmbience(f32 a)
{
    global_ambience = a;
}

void nlObjPutCheapEnvMap(void* model)
{
    if (!model) return;
    u32 ma = addr_of(model);
    if (!in_ram(ma, 24) || rd32(ma) > 1) return;
    f32 scale = NLSystemWork_.scale_factor;
    for (u32 ga = ma + 24; in_ram(ga, 80) && rd32(ga) != 0;) {
        u32 size = rd32(ga + 76);
        u32 data = ga + 80;
        if (!in_ram(data, size)) break;
        u32 end = data + size;
        s8 mode = *reinterpret_cast<const s8*>(static_cast<uintptr_t>(ga + 36));
        // The flag of the first strip decides for the whole group; later strips are not asked
        // again.
        bool env = mode != -2 && static_cast<u64>(data) + 8 <= end && (rd32(data) & 0x100) &&
                   static_cast<s32>(rd32(data)) > 0;
        for (u32 p = data; env && static_cast<u64>(p) + 8 <= end;) {
            s32 flag = static_cast<s32>(rd32(p));
            s32 count = static_cast<s32>(rd32(p + 4));
            if (flag <= 0 || count < 0) break;
            p += 8;
            u64 records = (flag & 8) ? static_cast<u64>(count) * 3 : static_cast<u64>(count);
            for (u64 k = 0; k < records && p; ++k) {
                if (static_cast<u64>(p) + 8 > end) {
                    p = 0;
                    break;
                }
                // A reference holds no texture coordinates of its own, so there is nothing to
                // write.
                if (!(rd32(p) & 1)) {
                    p += 8;
                    continue;
                }
                if (static_cast<u64>(p) + 32 > end) {
                    p = 0;
                    break;
                }
                f32 n[3];
                // Modes below -2 store the normal as three signed bytes. Both branches bring it to
                // about -0.5 to 0.5, which the added 0.5 turns into 0 to 1: under an identity
                // matrix and scale 1, normal (1, 0, 0) gives u 1 and v 0.5.
                if (mode < -2) {
                    for (int i = 0; i < 3; ++i)
                        n[i] = static_cast<f32>(*reinterpret_cast<const s8*>(
                                   static_cast<uintptr_t>(p + 12 + i))) /
                               256.0f;
                } else {
                    for (int i = 0; i < 3; ++i) n[i] = rdf(p + 12 + 4 * i) * 0.5f;
                }
                f32 u = (n[0] * xm.m[0][0] + n[1] * xm.m[1][0] + n[2] * xm.m[2][0]) * scale + 0.5f;
                f32 v = (n[0] * xm.m[0][1] + n[1] * xm.m[1][1] + n[2] * xm.m[2][1]) * scale + 0.5f;
                u32 vb, old = rd32(p + 28);
                memcpy(&vb, &v, 4);
                // The lowest bit of the old word is kept, at the cost of a change in v too small
                // to see.
                vb = (vb & ~1u) | (old & 1u);
                wrf(p + 24, u);
                memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(p + 28)), &vb, 4);
                p += 32;
            }
            if (!p) break;
        }
        ga = end;
    }
}

void nlObjPutInit() {}
void nlObjPutInitTexture() {}
}
