// Internals shared by the software renderer's frame driver and its rasterizer: the screen
// buffers, the per-triangle set-up records, the worker records and the per-state tables.
#pragma once
#include "graphics/nl_tex.h"
#include "graphics/rd.h"

#include <vector>

namespace rdsoft {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
constexpr int BAND = 8;
constexpr int MAX_WORKERS = 32;
constexpr int MAX_FRAGS_PER_PIXEL = 256;
constexpr int FRAGS_START = 65536;

// Translucent fragments of one row, in submission order; g_fhead counts each pixel's.
struct Fragment {
    f32 z;
    u32 color;
    s32 tri; // index in the translucent list
    s32 xs;  // the pixel's column, and the triangle's state index times 1024
};

struct BiCache {
    int state, level, x0, y0;
    alignas(16) f32 t[4][4]; // T00, T10, T01, T11 (column, row), each B, G, R, A
};

// A triangle's rows and list, apart from its set-up record so that binning reads little.
struct Hot {
    s16 ymin, ymax; // rows drawn; ymin >= ymax for none
    s16 list, pad;
};
struct BinItem {
    s32 setup;
    s16 ymin, ymax;
    s32 list;
};

struct RowSpan {
    int setup, y, x0, x1;
};

struct Worker {
    int index;
    void* sem;    // SDL_Semaphore*
    void* thread; // SDL_Thread*
    BiCache bc;
    Fragment* frags;
    Fragment* sorted; // the fragments grouped by pixel, as many as frags holds
    int nfrags, capfrags;
    std::vector<int> bin_start, bin_fill; // the worker's triangles by band
    std::vector<BinItem> bin_items;
    std::vector<RowSpan> spans; // the band's opaque rows
};

// What a state's texture means for sampling, resolved once a frame on the main thread.
struct TexInfo {
    const u8* level[NL_TEX_MAX_LEVELS + 1];
    // Each level's texels as ARGB words (palette and table applied), or null when the level
    // is read through the table.
    const u32* argb[NL_TEX_MAX_LEVELS + 1];
    int w[NL_TEX_MAX_LEVELS + 1], h[NL_TEX_MAX_LEVELS + 1];
    int levels;
    int bpp;        // 1 palette index, 2 16-bit texel
    u32 hi_mask;    // 0xFF00 for 16-bit texels, 0 for indices
    u32 index_mask; // 0xFFFF into an argb16 table, 0x3FF into the palette
    u32 index_add;  // the palette base
    const u32* lut;
    const NlTexEntry* entry;
    int entry_index;
};

// Blend factor selection as masks: factor = ((other & m_other) | (As & m_as) | (Ad & m_ad)) ^ inv.
struct BlendSel {
    u32 m_other, m_as, m_ad, inv;
};
struct StateInfo {
    const TexInfo* tex; // null when untextured
    BlendSel src, dst;
    bool alpha_over; // source As, destination 1 - As
};

struct Setup;
using SpanFn = void (*)(const Setup&, Worker&, int y, int x0, int x1);

struct Setup {
    // What drawing reads, first and together.
    SpanFn fn;       // chosen once per triangle
    SpanFn fn_short; // the pixel-by-pixel form, for rows too short for the wide one
    const StateInfo* info;
    const RdState* state;
    int state_index, list, index;
    int xmin, xmax, ymin, ymax;
    int eflag[3];
    double sign;
    f32 x[3], y[3]; // the vertices' screen position
    u32 dmask;      // depth compare as a bit mask over the compare outcome
    int depth_write, level;
    u32 ua_or, ta_or; // 255 / 0xFF000000 when vertex / texel alpha is not used
    u32 cbase, coffs; // constant colours (offset 0 when not added)
    u32 fog_m3;       // all ones for table fog mode 2
    f32 dwdx, dwdy, dudx, dudy, dvdx, dvdy;
    double plane[11][3];
    // The rest of the set-up.
    const RdTri* source;
    RdVertex v[3];
    int depth_mode, constant;
    double area;
    double gx[3], gy[3];
    f32 vc[3][8];
};

// Frame-wide copies, written by the main thread before the workers run.
struct FrameCtx {
    int phase;
    int nworkers;
    int ntotal;
    int fast, nofog, nosort, scale, draw_w, draw_h, fog_on;
    bool wide; // the eight-pixel span routines
    u32* out;
    int out_pitch;
    RdVertex background[3];
    Setup* setups;
    Hot* hot; // one per set-up record
    int dbg_pix;
    void* dbg_log; // FILE*
};

extern FrameCtx g_ctx;
extern u32 g_argb16[3][65536];
extern StateInfo g_state_info[RD_MAX_STATES];
extern TexInfo g_tex_info[RD_MAX_STATES];
extern f32 g_zbuf[SCREEN_H * SCREEN_W];
extern u32 g_cbuf[SCREEN_H * SCREEN_W];
extern s32 g_fhead[SCREEN_H * SCREEN_W]; // translucent fragments of each pixel
extern s32 g_win[SCREEN_H * SCREEN_W];   // the opaque triangle whose colour a pixel takes

BlendSel blend_sel(int code);
// One pixel blended: the renderer's form and the plain per-channel one it must equal.
u32 blend_px(u32 s, u32 d, const BlendSel& fs, const BlendSel& fd);
u32 blend_ref(u32 s, u32 d, const BlendSel& fs, const BlendSel& fd);
// One pixel blended by a state's blend factors.
u32 blend_state(u32 s, u32 d, int state);
// The row's translucent fragments resolved without copying them: in submission order at the
// pixels whose fragments already come in the blend order, by sorting keys at the rest. False
// when the row needs the general resolve (for the pixels whose counts are not 0; the others
// are done). Off forces the general resolve.
bool resolve_fast(Worker& wk, int y, int trace_x);
void set_resolve_fast(bool on);
void build_argb16();
// Whether the processor runs the eight-pixel span routines; off forces the plain ones.
bool wide_spans_available();
void set_wide_spans(bool on);
// Resolves the states' textures and blend selections for this frame.
void prepare_states();
// Notes a change of the background plane (after g_ctx.background is set).
void prepare_background();
void setup_tri(Setup& s, int list, const RdTri& t, int index);
void work(Worker& wk);
int level_of(f32 m, f32 bias, int levels);
int mip_level(int mip_adjust, const TexInfo& tex, f32 dudx, f32 dvdx, f32 dudy, f32 dvdy);
// The texel of level l at (column, row) as ARGB, palette and table applied.
u32 texel_argb(const TexInfo& tex, int l, int col, int row);

// Texel copies kept across frames (rd_soft_texcopy.cpp). At the start of a frame's states:
// drops the copies whose texture changed or went away.
void texcopy_frame();
// Points t.argb at the copy of t's levels, made now when missing or stale; leaves them null
// when there is no room.
void texcopy_attach(TexInfo& t);
// Frees every copy (board stop, restart).
void texcopy_free_all();
// Off draws every texture through its table (the copies stay); the budget is the copies'
// memory bound in bytes, 0 for the standard one.
void set_texture_copies(bool on);
void set_texcopy_budget(size_t bytes);
struct TexCopyStats {
    int copies;
    size_t bytes;
    u64 conversions;
};
TexCopyStats texcopy_stats();

// The mipmap level bias of each mip adjust setting.
inline constexpr f32 BIAS[16] = {0, -4, -2, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Room for more fragments in the worker's array and in its sorting copy; false when they
// cannot grow.
bool grow_frags(Worker& wk);

// The span routine for a triangle's drawing states, from a family K of routines
// (K::fn<TEX, MIP, COL, OUT, FOG>); see the pixel-by-pixel routine for the arguments.
template <class K, int TEX, bool MIP, int COL, int OUT> SpanFn pick_fog(bool fog)
{
    return fog ? &K::template fn<TEX, MIP, COL, OUT, true>
               : &K::template fn<TEX, MIP, COL, OUT, false>;
}
template <class K, int TEX, bool MIP, int COL> SpanFn pick_out(int out, bool fog)
{
    switch (out) {
    case 0:
        return pick_fog<K, TEX, MIP, COL, 0>(fog);
    case 1:
        return pick_fog<K, TEX, MIP, COL, 1>(fog);
    case 2:
        return pick_fog<K, TEX, MIP, COL, 2>(fog);
    default:
        return pick_fog<K, TEX, MIP, COL, 3>(fog);
    }
}
template <class K, int TEX, bool MIP> SpanFn pick_col(int col, int out, bool fog)
{
    switch (col) {
    case 0:
        return pick_out<K, TEX, MIP, 0>(out, fog);
    case 1:
        return pick_out<K, TEX, MIP, 1>(out, fog);
    default:
        return pick_out<K, TEX, MIP, 2>(out, fog);
    }
}
template <class K, int TEX> SpanFn pick_mip(bool mip, int col, int out, bool fog)
{
    return mip ? pick_col<K, TEX, true>(col, out, fog) : pick_col<K, TEX, false>(col, out, fog);
}
template <class K> SpanFn pick_family(int tex, int shading, bool mip, int col, int out, bool fog)
{
    using Pick = SpanFn (*)(bool, int, int, bool);
    static constexpr Pick TEXTURED[8] = {pick_mip<K, 1>, pick_mip<K, 2>, pick_mip<K, 3>,
                                         pick_mip<K, 4>, pick_mip<K, 5>, pick_mip<K, 6>,
                                         pick_mip<K, 7>, pick_mip<K, 8>};
    if (tex == 0) return pick_col<K, 0, false>(col, out, fog);
    return TEXTURED[(tex - 1) * 4 + (shading & 3)](mip, col, out, fog);
}
// The opaque depth pass of a row eight pixels at a time (processors with AVX2), from 1/w
// at the first pixel.
void depth_row8(const Setup& s, int y, int x0, int x1, double W);
// The eight-pixel routine (rd_soft_span8.cpp), for processors with 256-bit integer vectors.
SpanFn pick_span8(int tex, int shading, bool mip, int col, int out, bool fog);

} // namespace rdsoft
