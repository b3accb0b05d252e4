// Internals shared by the software renderer's frame driver and its rasterizer: the screen
// buffers, the per-triangle set-up records, the worker records and the per-state tables.
#pragma once
#include "graphics/nl_tex.h"
#include "graphics/rd.h"
#include "graphics/rd_soft.h"

#include <atomic>
#include <chrono>
#include <vector>

namespace rdsoft {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
constexpr int BAND = 8;
constexpr int MAX_WORKERS = 32;
constexpr int MAX_FRAGS_PER_PIXEL = 256;
constexpr int FRAGS_START = 65536;

// Translucent fragments of one row, in submission order; g_fhead counts each pixel's. (The
// eight-pixel path keeps a band's fragments, each with its place in the band.)
struct Fragment {
    f32 z;
    u32 color;
    s32 tri; // index in the translucent list
    s32 xs;  // the pixel's column, and the triangle's state index times 1024
};
// A pixel's place in its band, (row - the band's first) * SCREEN_W + column, in the low bits
// of a band fragment's xs; the state index above.
constexpr int BAND_POS_BITS = 13;
static_assert(BAND * SCREEN_W <= 1 << BAND_POS_BITS);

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

// A translucent triangle's place in the depth order of its band: its least depth bits and its
// index in the list (the sort key), its greatest depth bits, and its item in the band.
struct DepthKey {
    u64 key;
    u32 hi;
    s32 item;
};

// Pixels gathered for the eight-pixel shading routines: each one's place (y * SCREEN_W + x)
// and its plane values rounded to f32 as the pixel-by-pixel routine rounds them: slot 0 1/w,
// 1 u/w, 2 v/w, 3-6 the base A, R, G, B and 7-10 the offset A, R, G, B, each times 1/w.
struct alignas(32) Lanes {
    static constexpr int CAP = 128;
    f32 q[11][CAP];
    s32 pos[CAP];
    int n;
};

// A worker's share of the counters (rd_soft_count), on cache lines of its own.
struct alignas(64) WorkerStats {
    u64 ns[RD_STAGES];
    u64 n[RD_COUNTS];
};

struct Worker {
    WorkerStats st;
    int index;
    void* sem;    // SDL_Semaphore*
    void* thread; // SDL_Thread*
    BiCache bc;
    Fragment* frags;
    Fragment* sorted; // the fragments grouped by pixel, as many as frags holds
    int nfrags, capfrags;
    // The triangles of the worker's set-up range by band, in submission order (a band's
    // items are every worker's in turn), and the items of the band being drawn.
    std::vector<int> bin_start, bin_fill;
    std::vector<BinItem> bin_items, band_items;
    std::vector<RowSpan> spans; // the band's opaque rows
    // The eight-pixel path: gathered pixels (whole row groups apart from the rest), the
    // band's first row, the translucent rows of the band, and per pixel of the band the
    // depth bits of its newest translucent fragment, all ones once they are out of blend
    // order, and where its fragments go in the sort.
    Lanes full, part;
    int band_y0;
    // The shading routine the gathering calls: the triangle's kern_now when set (a band drawn
    // in depth order), else its kern.
    bool now;
    std::vector<RowSpan> tspans;
    // A band's translucent triangles by depth (their keys, then the items in that order, and
    // each one's depth group, 0 when alone in it); whether some group holds more than one.
    std::vector<DepthKey> tkeys;
    std::vector<BinItem> titems;
    std::vector<u32> tgroup;
    bool tshared;
    // Per pixel of the band, the stamp of the last depth group that covered it (stamps are
    // never reused until they wrap, when the marks are cleared).
    u32 stamp[BAND * SCREEN_W];
    u32 next_stamp;
    u32 ord_last[BAND * SCREEN_W];
    s32 ord_fill[BAND * SCREEN_W];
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
// Shades lanes [0, n) of a triangle's gathered pixels.
using KernFn = void (*)(const Setup&, Worker&, const Lanes&, int n);
// Gathers and shades the pixels of a triangle's rows in a band.
using GatherFn = void (*)(const Setup&, Worker&, const RowSpan*, int n);

struct Setup {
    // What drawing reads, first and together.
    SpanFn fn;   // chosen once per triangle
    KernFn kern; // the eight-pixel forms (processors with AVX2)
    GatherFn gather;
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
    // Translucent triangles on screen: bounds on the depth of every pixel drawn, as f32 bits
    // (the plane's least and greatest value at the vertices, widened far past any rounding);
    // zbound is false when no such bounds are known.
    bool zbound;
    u32 zlo, zhi;
    f32 dwdx, dwdy, dudx, dudy, dvdx, dvdy;
    double plane[11][3];
    // Translucent pixels blended at once, for bands drawn in depth order (read once a band).
    KernFn kern_now;
};

// Frame-wide copies, written by the main thread before the workers run.
struct FrameCtx {
    int phase;
    int nworkers;
    int ntotal;
    int fast, nofog, nosort, scale, draw_w, draw_h, fog_on;
    bool wide;  // the eight-pixel span routines
    bool evex;  // their AVX-512VL build
    bool stats; // counting on
    u32* out;
    int out_pitch;
    RdVertex background[3];
    Setup* setups;
    Hot* hot; // one per set-up record
    Worker* workers;
    // The next band to draw: each worker takes the bands one at a time until none is left.
    std::atomic<int> next_band;
    int dbg_pix;
    void* dbg_log; // FILE*
};

extern FrameCtx g_ctx;

// Stage times of a worker while counting is on: lap(stage) adds the time since the last lap.
struct StageClock {
    WorkerStats& st;
    u64 t = now();
    static u64 now()
    {
        if (!g_ctx.stats) return 0;
        return static_cast<u64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
    }
    void lap(int stage)
    {
        if (!g_ctx.stats) return;
        const u64 n = now();
        st.ns[stage] += n - t;
        t = n;
    }
};
extern u32 g_argb16[3][65536];
extern StateInfo g_state_info[RD_MAX_STATES];
extern TexInfo g_tex_info[RD_MAX_STATES];
extern f32 g_zbuf[SCREEN_H * SCREEN_W];
extern u32 g_cbuf[SCREEN_H * SCREEN_W];
extern s32 g_fhead[SCREEN_H * SCREEN_W]; // translucent fragments of each pixel
extern s32 g_win[SCREEN_H * SCREEN_W];   // the opaque triangle whose colour a pixel takes

// Adds a span's pixels to the worker's counters: shaded ones and written ones, and by
// what the shading did (samp 0 none, 1 point, 2 bilinear).
void count_span(Worker& wk, int list, int shaded, int written, int samp, bool fog, int blends);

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
// Off draws every band's translucent triangles in submission order, sorting their pixels'
// fragments; on (the default) draws a band in depth order where that order is shown to be
// each pixel's blend order (the eight-pixel paths).
void set_depth_order(bool on);
void build_argb16();
// Whether the processor runs the eight-pixel span routines; off forces the plain ones.
bool wide_spans_available();
void set_wide_spans(bool on);
// The shading paths a processor can run, each drawing the same bits: 0 the pixel-by-pixel
// routines, 1 the eight-pixel ones, 2 the eight-pixel ones built for AVX-512VL. The widest
// available is the one used, unless a lower one is set.
int span_path_max();
void set_span_path(int path);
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
template <class K, int TEX, bool MIP, int COL, int OUT> typename K::Fn pick_fog(bool fog)
{
    return fog ? &K::template fn<TEX, MIP, COL, OUT, true>
               : &K::template fn<TEX, MIP, COL, OUT, false>;
}
template <class K, int TEX, bool MIP, int COL> typename K::Fn pick_out(int out, bool fog)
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
template <class K, int TEX, bool MIP> typename K::Fn pick_col(int col, int out, bool fog)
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
template <class K, int TEX> typename K::Fn pick_mip(bool mip, int col, int out, bool fog)
{
    return mip ? pick_col<K, TEX, true>(col, out, fog) : pick_col<K, TEX, false>(col, out, fog);
}
template <class K>
typename K::Fn pick_family(int tex, int shading, bool mip, int col, int out, bool fog)
{
    using Pick = typename K::Fn (*)(bool, int, int, bool);
    static constexpr Pick TEXTURED[8] = {pick_mip<K, 1>, pick_mip<K, 2>, pick_mip<K, 3>,
                                         pick_mip<K, 4>, pick_mip<K, 5>, pick_mip<K, 6>,
                                         pick_mip<K, 7>, pick_mip<K, 8>};
    if (tex == 0) return pick_col<K, 0, false>(col, out, fog);
    return TEXTURED[(tex - 1) * 4 + (shading & 3)](mip, col, out, fog);
}
// The opaque depth pass of a row eight pixels at a time (processors with AVX2), from 1/w
// at the first pixel; gives the number of pixels that passed.
int depth_row8(const Setup& s, int y, int x0, int x1, double W);
// The eight-pixel shading routine (rd_soft_span8.cpp) and the gathering one
// (rd_soft_wide.cpp), for processors with 256-bit integer vectors.
KernFn pick_kern8(int tex, int shading, bool mip, int col, int out, bool fog);
KernFn pick_kern8_evex(int tex, int shading, bool mip, int col, int out, bool fog);
GatherFn pick_gather8(const Setup& s, bool tex, int col);
// The translucent order pass of a triangle's rows in the band (wk.ord_last, g_fhead).
void order8(const Setup& s, Worker& wk, const RowSpan* runs, int n);
// The band's translucent pixels [0, n) of rel (places in the band) whose fragments are out of
// blend order, sorted and blended from the band's fragments; trace the traced pixel's place or
// -1.
void resolve_band8(Worker& wk, const int* rel, int n, int trace);

} // namespace rdsoft
