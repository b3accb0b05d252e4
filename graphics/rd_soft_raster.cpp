// The software rasterizer: triangle set-up, span coverage, the per-pixel pipeline of the
// three lists, the per-pixel sorted translucent fragments and the resolve into the picture.
#include "graphics/rd_soft_raster.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rdsoft {

FrameCtx g_ctx;
u32 g_argb16[3][65536];
StateInfo g_state_info[RD_MAX_STATES];
TexInfo g_tex_info[RD_MAX_STATES];
f32 g_zbuf[SCREEN_H * SCREEN_W];
u32 g_cbuf[SCREEN_H * SCREEN_W];
s32 g_fhead[SCREEN_H * SCREEN_W];
s32 g_win[SCREEN_H * SCREEN_W];

namespace {

// Depth compare outcome: 0 unordered, 1 less, 2 equal, 4 greater; mode -> accepted outcomes.
constexpr u32 DEPTH_MASK[8] = {0x00, 0x02, 0x04, 0x06, 0x10, 0x13, 0x14, 0x17};

// The background plane's rows, kept from frame to frame while the plane and the drawing
// size stay the same: a row is worked out again when its generation is not the current one.
struct BgCache {
    RdVertex key[3];
    int draw_w, gen;
    int row_gen[SCREEN_H];
    f32 z[SCREEN_H * SCREEN_W];
    u32 c[SCREEN_H * SCREEN_W];
};
BgCache s_bg;

inline int clamp255(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// A float turned into an integer coordinate without overflow (NaN gives 0): floor of the
// value clamped to +-2^24, where every float is exact.
inline int to_coord(f32 f)
{
    f = f > -16777216.0f ? f : (f == f ? -16777216.0f : 0.0f);
    f = f < 16777216.0f ? f : 16777216.0f;
    const int i = static_cast<int>(f);
    return i - (f < static_cast<f32>(i));
}

inline int channel(f32 cw, f32 w)
{
    f32 f = cw * w + 0.5f;
    f = f > 0 ? (f < 255 ? f : 255) : 0;
    return static_cast<int>(f);
}

// Address modes per axis; clamp wins over flip, wrap otherwise (masks as they stand for
// sizes that are not powers of two: the result stays inside the level).
struct Axis {
    int n;
    int mc, mf, mw; // all ones for the chosen mode
};
inline int address(int q, const Axis& a)
{
    int wrap = q & (a.n - 1);
    int f = q & (2 * a.n - 1);
    f = f >= a.n ? 2 * a.n - 1 - f : f;
    int c = q < 0 ? 0 : (q >= a.n ? a.n - 1 : q);
    return (c & a.mc) | (f & a.mf) | (wrap & a.mw);
}
inline Axis make_axis(int n, bool clamp, bool flip)
{
    Axis a{n, 0, 0, 0};
    if (clamp)
        a.mc = -1;
    else if (flip)
        a.mf = -1;
    else
        a.mw = -1;
    return a;
}

inline u32 fetch(const TexInfo& t, int l, int idx)
{
    if (const u32* a = t.argb[l]) return a[idx];
    const u8* p = t.level[l] + static_cast<size_t>(idx) * t.bpp;
    u32 raw = p[0] | ((static_cast<u32>(p[t.bpp - 1]) << 8) & t.hi_mask);
    return t.lut[(raw + t.index_add) & t.index_mask];
}

// A blend factor's selection masks in 16-bit lanes.
struct BlendVec {
    __m128i other, as, ad, inv;
};
inline BlendVec blend_vec(const BlendSel& b)
{
    return {_mm_set1_epi16(static_cast<short>(b.m_other)),
            _mm_set1_epi16(static_cast<short>(b.m_as)), _mm_set1_epi16(static_cast<short>(b.m_ad)),
            _mm_set1_epi16(static_cast<short>(b.inv))};
}

// (S * Fs + D * Fd + 127) / 255 clamped to 255, per channel: source and destination and their
// factors in 16-bit lanes B, G, R, A; v / 255 for v < 2^17 by shifts and adds.
inline __m128i blend_sums(__m128i s16, __m128i d16, __m128i f1, __m128i f2)
{
    __m128i v = _mm_madd_epi16(_mm_unpacklo_epi16(s16, d16), _mm_unpacklo_epi16(f1, f2));
    v = _mm_add_epi32(v, _mm_set1_epi32(127));
    const __m128i one = _mm_set1_epi32(1);
    __m128i q = _mm_add_epi32(_mm_add_epi32(v, one), _mm_srli_epi32(v, 8));
    q = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(v, one), _mm_srli_epi32(q, 8)), 8);
    q = _mm_packs_epi32(q, q);
    return _mm_min_epi16(q, _mm_set1_epi16(255));
}

// Source and destination in 16-bit lanes B, G, R, A (the low four lanes count); the result
// in the same form, four channels at once.
inline __m128i blend16(__m128i s16, __m128i d16, const BlendVec& fs, const BlendVec& fd)
{
    const __m128i as = _mm_shufflelo_epi16(s16, 0xFF);
    const __m128i ad = _mm_shufflelo_epi16(d16, 0xFF);
    auto factor = [&](__m128i other, const BlendVec& b) {
        __m128i f = _mm_and_si128(other, b.other);
        f = _mm_or_si128(f, _mm_and_si128(as, b.as));
        f = _mm_or_si128(f, _mm_and_si128(ad, b.ad));
        return _mm_xor_si128(f, b.inv);
    };
    return blend_sums(s16, d16, factor(d16, fs), factor(s16, fd));
}

inline u32 blend(u32 s, u32 d, const BlendVec& fs, const BlendVec& fd)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i s16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(s)), zero);
    const __m128i d16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
    const __m128i q = blend16(s16, d16, fs, fd);
    return static_cast<u32>(_mm_cvtsi128_si32(_mm_packus_epi16(q, q)));
}

// Each state's blend factors as lane masks, source then destination.
BlendVec s_blend_vec[RD_MAX_STATES][2];
// Zero and one: the destination unchanged.
BlendVec s_keep_vec[2];

// The blend by source alpha (source As, destination 1 - As), with the factors' selection
// left out: the same sums as blend16 with those selections.
inline __m128i blend16_over(__m128i s16, __m128i d16)
{
    const __m128i f1 = _mm_shufflelo_epi16(s16, 0xFF);
    return blend_sums(s16, d16, f1, _mm_xor_si128(f1, _mm_set1_epi16(0xFF)));
}

} // namespace

u32 blend_ref(u32 s, u32 d, const BlendSel& fs, const BlendSel& fd)
{
    const u32 as = s >> 24, ad = d >> 24;
    u32 out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        u32 sc = (s >> sh) & 0xFF, dc = (d >> sh) & 0xFF;
        u32 f1 = ((dc & fs.m_other) | (as & fs.m_as) | (ad & fs.m_ad)) ^ fs.inv;
        u32 f2 = ((sc & fd.m_other) | (as & fd.m_as) | (ad & fd.m_ad)) ^ fd.inv;
        u32 v = (sc * f1 + dc * f2 + 127) / 255;
        out |= (v > 255 ? 255 : v) << sh;
    }
    return out;
}

u32 blend_px(u32 s, u32 d, const BlendSel& fs, const BlendSel& fd)
{
    return blend(s, d, blend_vec(fs), blend_vec(fd));
}

u32 blend_state(u32 s, u32 d, int state)
{
    return blend(s, d, s_blend_vec[state][0], s_blend_vec[state][1]);
}

BlendSel blend_sel(int code)
{
    // Codes come in pairs (zero, the other colour, As, Ad); the odd one of a pair is 255 minus
    // the even one.
    const int pick = (code >> 1) & 3;
    return BlendSel{pick == 1 ? 0xFFu : 0u, pick == 2 ? 0xFFu : 0u, pick == 3 ? 0xFFu : 0u,
                    (code & 1) ? 0xFFu : 0u};
}

// Room for more fragments in the worker's array and in its sorting copy; false when they
// cannot grow.
bool grow_frags(Worker& wk)
{
    const int cap = wk.capfrags ? wk.capfrags * 2 : FRAGS_START;
    void* p = realloc(wk.frags, static_cast<size_t>(cap) * sizeof(Fragment));
    if (!p) return false;
    wk.frags = static_cast<Fragment*>(p);
    void* q = realloc(wk.sorted, static_cast<size_t>(cap) * sizeof(Fragment));
    if (!q) return false;
    wk.sorted = static_cast<Fragment*>(q);
    wk.capfrags = cap;
    return true;
}

namespace {

f32 fog_factor(f32 z)
{
    const f32* tab = rd_fog.table;
    f32 f = rd_fog.density * z;
    if (!(f >= 1.0f)) return tab[0];
    if (f > 255.9999f) f = 255.9999f;
    u32 bits = std::bit_cast<u32>(f);
    int e = static_cast<int>(bits >> 23) - 127;
    f32 mant = std::bit_cast<f32>((bits & 0x7FFFFFu) | 0x3F800000u);
    f32 i = 16.0f * static_cast<f32>(e) + 16.0f * (mant - 1.0f);
    int k = static_cast<int>(i);
    if (k < 127) return tab[k] + (i - static_cast<f32>(k)) * (tab[k + 1] - tab[k]);
    return tab[127];
}

inline int fog_channel(int k, int fog, f32 factor)
{
    f32 d = static_cast<f32>(fog - k);
    f32 t = d * factor + (fog > k ? 0.5f : -0.5f);
    return k + static_cast<int>(t);
}

// Colours in 16-bit lanes B, G, R, A (the byte order of an ARGB word in memory).
inline __m128i lanes16(u32 c)
{
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c)), _mm_setzero_si128());
}
inline u32 pack16(__m128i v)
{
    return static_cast<u32>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}
// x / 255 for every 16-bit x.
inline __m128i div255(__m128i x)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
inline __m128 texel_lanes(u32 t)
{
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(lanes16(t), _mm_setzero_si128()));
}
// Float lanes truncated to integers and clamped to 0..255, in 16-bit lanes.
inline __m128i trunc255(__m128 v)
{
    __m128i i = _mm_cvttps_epi32(v);
    i = _mm_packs_epi32(i, i);
    return _mm_min_epi16(_mm_max_epi16(i, _mm_setzero_si128()), _mm_set1_epi16(255));
}
// Interpolated colour channels (each times 1/w, as f32) times w, rounded, clamped to 0..255.
inline __m128i channels(__m128 cw, __m128 w)
{
    __m128 f = _mm_add_ps(_mm_mul_ps(cw, w), _mm_set1_ps(0.5f));
    f = _mm_min_ps(_mm_max_ps(f, _mm_setzero_ps()), _mm_set1_ps(255.0f));
    __m128i i = _mm_cvttps_epi32(f);
    return _mm_packs_epi32(i, i);
}

} // namespace

void count_span(Worker& wk, int list, int shaded, int written, int samp, bool fog, int blends)
{
    u64* n = wk.st.n;
    if (list > 0) n[RD_N_DEPTH + list] += static_cast<u64>(shaded);
    n[RD_N_SHADED + list] += static_cast<u64>(shaded);
    n[RD_N_WRITTEN + list] += static_cast<u64>(written);
    if (samp == 1) n[RD_N_POINT] += static_cast<u64>(shaded);
    if (samp == 2) n[RD_N_BILINEAR] += static_cast<u64>(shaded);
    if (fog) n[RD_N_FOG] += static_cast<u64>(shaded);
    n[RD_N_BLEND] += static_cast<u64>(blends);
}

namespace {

// One row of one triangle from x0 to x1 (end excluded): every state decision is in the
// template arguments or in per-triangle masks. The planes are stepped one add at a time;
// the colour channels of a pixel are worked four at a time with the same operations.
//   TEX: 0 none, 1-4 point, 5-8 bilinear, with shading TEX - 1 & 3; MIP: level per pixel; COL: 0
//   constant, 1 base interpolated, 2 base and offset interpolated; OUT: 0 opaque, 1 punch-through,
//   2 translucent stored for sorting, 3 translucent blended at once; FOG: table fog applies.
template <int TEX, bool MIP, int COL, int OUT, bool FOG>
void span(const Setup& s, Worker& wk, int y, int x0, int x1)
{
    constexpr int SAMP = TEX == 0 ? 0 : (TEX <= 4 ? 1 : 2); // none, point, bilinear
    constexpr int SH = (TEX - 1) & 3;                       // shading when textured
    const int row = y * SCREEN_W;
    f32* zb = g_zbuf + row;
    u32* cb = g_cbuf + row;
    const s32* win = g_win + row;
    const double px = x0, py = y;
    auto start = [&](int q) { return s.plane[q][0] + s.plane[q][1] * px + s.plane[q][2] * py; };
    double W = start(0);
    const double dW = s.plane[0][1];
    double U = 0, V = 0, dU = 0, dV = 0;
    if constexpr (TEX != 0) {
        U = start(1);
        V = start(2);
        dU = s.plane[1][1];
        dV = s.plane[2][1];
    }
    // Base B, G, R, A and offset B, G, R, A, in pairs.
    constexpr int NP = COL == 0 ? 0 : (COL == 1 ? 2 : 4);
    constexpr int PLANE[8] = {6, 5, 4, 3, 10, 9, 8, 7};
    __m128d C[4], dC[4];
    for (int k = 0; k < NP; ++k) {
        C[k] = _mm_set_pd(start(PLANE[2 * k + 1]), start(PLANE[2 * k]));
        dC[k] = _mm_set_pd(s.plane[PLANE[2 * k + 1]][1], s.plane[PLANE[2 * k]][1]);
    }
    const TexInfo* tex = TEX != 0 ? s.info->tex : nullptr;
    // Per-span constants in locals (the buffer stores may alias anything read through bytes);
    // the texture record is only read, by reference.
    Axis au{1, 0, 0, 0}, av{1, 0, 0, 0};
    const u32 ta_or = s.ta_or;
    const int state_index = s.state_index;
    static constexpr TexInfo NO_TEX{};
    const TexInfo& tx = TEX != 0 ? *tex : NO_TEX;
    if constexpr (TEX != 0) {
        const u8 uvm = s.state->uv_mode;
        au = make_axis(1, uvm & 2, uvm & 8);
        av = make_axis(1, uvm & 1, uvm & 4);
    }
    const u32 L_dmask = s.dmask;
    const __m128i cbase = lanes16(s.cbase);
    const __m128i coffs = lanes16(s.coffs);
    const __m128i ua_or = _mm_set_epi16(0, 0, 0, 0, static_cast<short>(s.ua_or), 0, 0, 0);
    const __m128i amask = _mm_set_epi16(0, 0, 0, 0, -1, 0, 0, 0);
    const bool fog_m3 = s.fog_m3 != 0;
    const int L_index = s.index;
    [[maybe_unused]] const s32 state_bits = s.state_index << 10;
    const f32 L_dudx = s.dudx, L_dudy = s.dudy, L_dvdx = s.dvdx, L_dvdy = s.dvdy;
    const f32 L_dwdx = s.dwdx, L_dwdy = s.dwdy;
    const int fixed_level = s.level;
    const int mip_adjust = s.state->mip_adjust;
    const u32 fogc = rd_fog.color;
    const __m128i fog32 = _mm_unpacklo_epi16(lanes16(fogc), _mm_setzero_si128());
    const __m128 fogf = _mm_cvtepi32_ps(fog32);
    const __m128i fog16 = _mm_andnot_si128(amask, lanes16(fogc));
    const BlendVec bs = s_blend_vec[state_index][0], bd = s_blend_vec[state_index][1];
    // The worker's bilinear cache and fragment array, kept in locals for the span.
    int bstate = wk.bc.state, blevel = wk.bc.level, bx0 = wk.bc.x0, by0 = wk.bc.y0;
    __m128 bt[4];
    if constexpr (SAMP == 2)
        for (int k = 0; k < 4; ++k) bt[k] = _mm_load_ps(wk.bc.t[k]);
    Fragment* frags = wk.frags;
    int nfrags = wk.nfrags, capfrags = wk.capfrags;
    int nshade = 0, nwrite = 0;

    for (int x = x0; x < x1; ++x) {
        const double Wc = W, Uc = U, Vc = V;
        __m128d Cc[4];
        for (int k = 0; k < NP; ++k) {
            Cc[k] = C[k];
            C[k] = _mm_add_pd(C[k], dC[k]);
        }
        W += dW;
        if constexpr (TEX != 0) {
            U += dU;
            V += dV;
        }

        const f32 z = static_cast<f32>(Wc);
        if constexpr (OUT == 0) {
            // The depth pass left the last opaque triangle that passed at each pixel.
            if (win[x] != L_index) continue;
        } else {
            const f32 zs = zb[x];
            const u32 outcome = (z < zs) | ((z == zs) << 1) | ((z > zs) << 2);
            if (!((L_dmask >> outcome) & 1)) continue;
        }
        if (!(z > 0)) continue;
        const f32 w = 1.0f / z;
        ++nshade;

        // Base (alpha as used) and offset colours.
        __m128i base = cbase, offs = coffs;
        if constexpr (COL != 0) {
            const __m128 wv = _mm_set1_ps(w);
            const __m128 cw = _mm_movelh_ps(_mm_cvtpd_ps(Cc[0]), _mm_cvtpd_ps(Cc[1]));
            base = _mm_or_si128(channels(cw, wv), ua_or);
            if constexpr (COL == 2) {
                const __m128 ow = _mm_movelh_ps(_mm_cvtpd_ps(Cc[2]), _mm_cvtpd_ps(Cc[3]));
                offs = _mm_andnot_si128(amask, channels(ow, wv));
            }
        }

        __m128i col;
        if constexpr (TEX == 0) {
            col = base;
        } else {
            const f32 u = static_cast<f32>(Uc) * w;
            const f32 v = static_cast<f32>(Vc) * w;
            int l = fixed_level;
            if constexpr (MIP) {
                f32 dudx = (L_dudx - u * L_dwdx) * w, dudy = (L_dudy - u * L_dwdy) * w;
                f32 dvdx = (L_dvdx - v * L_dwdx) * w, dvdy = (L_dvdy - v * L_dwdy) * w;
                l = mip_level(mip_adjust, tx, dudx, dvdx, dudy, dvdy);
            }
            const int wl = tx.w[l], hl = tx.h[l];
            au.n = wl;
            av.n = hl;
            __m128i t16;
            if constexpr (SAMP == 1) {
                int c = address(to_coord(u * static_cast<f32>(wl)), au);
                int rw = address(to_coord(v * static_cast<f32>(hl)), av);
                t16 = lanes16(fetch(tx, l, rw * wl + c) | ta_or);
            } else {
                const f32 ss = u * static_cast<f32>(wl) - 0.5f;
                const f32 tt = v * static_cast<f32>(hl) - 0.5f;
                const int xi = to_coord(ss), yi = to_coord(tt);
                const f32 fu = ss - static_cast<f32>(xi), fv = tt - static_cast<f32>(yi);
                auto load = [&](int cx, int cy) {
                    return texel_lanes(fetch(tx, l, address(cy, av) * wl + address(cx, au)) |
                                       ta_or);
                };
                if (bstate != state_index || blevel != l || by0 != yi || bx0 != xi) {
                    if (bstate == state_index && blevel == l && by0 == yi && bx0 + 1 == xi) {
                        bt[0] = bt[1];
                        bt[2] = bt[3];
                    } else {
                        bt[0] = load(xi, yi);
                        bt[2] = load(xi, yi + 1);
                    }
                    bt[1] = load(xi + 1, yi);
                    bt[3] = load(xi + 1, yi + 1);
                    bstate = state_index;
                    blevel = l;
                    bx0 = xi;
                    by0 = yi;
                }
                const __m128 vu = _mm_set1_ps(fu), vu1 = _mm_set1_ps(1 - fu);
                const __m128 vv = _mm_set1_ps(fv), vv1 = _mm_set1_ps(1 - fv);
                const __m128 top = _mm_add_ps(_mm_mul_ps(bt[3], vu), _mm_mul_ps(bt[2], vu1));
                const __m128 bot = _mm_add_ps(_mm_mul_ps(bt[1], vu), _mm_mul_ps(bt[0], vu1));
                t16 = trunc255(_mm_add_ps(_mm_mul_ps(top, vv), _mm_mul_ps(bot, vv1)));
            }
            if constexpr (SH == 0) {
                col = t16;
            } else if constexpr (SH == 2) {
                const __m128i ta = _mm_shufflelo_epi16(t16, 0xFF);
                const __m128i mix = div255(
                    _mm_add_epi16(_mm_mullo_epi16(t16, ta),
                                  _mm_mullo_epi16(base, _mm_sub_epi16(_mm_set1_epi16(255), ta))));
                col = _mm_or_si128(_mm_andnot_si128(amask, mix), _mm_and_si128(amask, base));
            } else {
                const __m128i m = div255(_mm_mullo_epi16(t16, base));
                if constexpr (SH == 1)
                    col = _mm_or_si128(_mm_andnot_si128(amask, m), _mm_and_si128(amask, t16));
                else
                    col = m;
            }
        }
        if constexpr (COL == 2)
            col = _mm_min_epi16(_mm_add_epi16(col, offs), _mm_set1_epi16(255));
        else
            col = _mm_adds_epu8(col, offs);

        if constexpr (FOG) {
            const f32 f = fog_factor(z);
            if (fog_m3) {
                const int a3 = static_cast<int>(f * 255.0f + 0.5f);
                col =
                    _mm_or_si128(fog16, _mm_set_epi16(0, 0, 0, 0, static_cast<short>(a3), 0, 0, 0));
            } else {
                const __m128i k32 = _mm_unpacklo_epi16(col, _mm_setzero_si128());
                const __m128 d = _mm_sub_ps(fogf, _mm_cvtepi32_ps(k32));
                // +0.5 where the fog channel is above the colour's, else -0.5.
                const __m128 half = _mm_or_ps(
                    _mm_set1_ps(0.5f), _mm_andnot_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(fog32, k32)),
                                                     _mm_set1_ps(-0.0f)));
                __m128i r = _mm_add_epi32(
                    k32, _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(d, _mm_set1_ps(f)), half)));
                r = _mm_packs_epi32(r, r);
                col = _mm_or_si128(_mm_andnot_si128(amask, r), _mm_and_si128(amask, col));
            }
        }
        const u32 color = pack16(col);

        if constexpr (OUT == 0) {
            cb[x] = color;
        } else if constexpr (OUT == 1) {
            if (color < 0x80000000u) continue;
            cb[x] = blend(color, cb[x], bs, bd);
            zb[x] = z;
        } else if constexpr (OUT == 3) {
            cb[x] = blend(color, cb[x], bs, bd);
        } else {
            if (nfrags == capfrags) {
                wk.nfrags = nfrags;
                if (!grow_frags(wk)) continue;
                frags = wk.frags;
                capfrags = wk.capfrags;
            }
            frags[nfrags++] = {z, color, L_index, x | state_bits};
            g_fhead[row + x]++;
        }
        ++nwrite;
    }
    if (g_ctx.stats)
        count_span(wk, s.list, nshade, nwrite, SAMP, FOG, OUT == 1 || OUT == 3 ? nwrite : 0);
    if constexpr (SAMP == 2) {
        wk.bc.state = bstate;
        wk.bc.level = blevel;
        wk.bc.x0 = bx0;
        wk.bc.y0 = by0;
        for (int k = 0; k < 4; ++k) _mm_store_ps(wk.bc.t[k], bt[k]);
    }
    if constexpr (OUT == 2) {
        wk.frags = frags;
        wk.nfrags = nfrags;
        wk.capfrags = capfrags;
    }
}

// The pixel-by-pixel span routines, for the pick below.
struct Narrow {
    using Fn = SpanFn;
    template <int TEX, bool MIP, int COL, int OUT, bool FOG>
    static void fn(const Setup& s, Worker& wk, int y, int x0, int x1)
    {
        span<TEX, MIP, COL, OUT, FOG>(s, wk, y, x0, x1);
    }
};

inline double plane_at(const double* p, double x, double y)
{
    return p[0] + p[1] * x + p[2] * y;
}

int clamp_floor(double v, int hi)
{
    if (!(v > 0)) return 0;
    if (v >= hi) return hi;
    return static_cast<int>(std::floor(v));
}
int clamp_ceil(double v, int hi)
{
    if (!(v > 0)) return 0;
    if (v >= hi) return hi;
    return static_cast<int>(std::ceil(v));
}

} // namespace

namespace {
int s_span_path = 2;
bool s_depth_order = true;
} // namespace

bool wide_spans_available()
{
    static const bool ok = __builtin_cpu_supports("avx2");
    return ok;
}

int span_path_max()
{
#ifdef ZELT_SPAN_EVEX
    static const int max =
        !wide_spans_available() ? 0
        : __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq")
            ? 2
            : 1;
#else
    // A build without the AVX-512VL routines.
    static const int max = wide_spans_available() ? 1 : 0;
#endif
    return max;
}

void set_span_path(int path)
{
    s_span_path = path;
}

void set_wide_spans(bool on)
{
    s_span_path = on ? 2 : 0;
}

void set_depth_order(bool on)
{
    s_depth_order = on;
}

void prepare_background()
{
    if (s_bg.gen == 0 || s_bg.draw_w != g_ctx.draw_w ||
        memcmp(s_bg.key, g_ctx.background, sizeof s_bg.key) != 0) {
        memcpy(s_bg.key, g_ctx.background, sizeof s_bg.key);
        s_bg.draw_w = g_ctx.draw_w;
        if (++s_bg.gen == 0) s_bg.gen = 1;
    }
}

void build_argb16()
{
    for (u32 t = 0; t < 65536; ++t) {
        u32 a = (t & 0x8000) ? 0xFF : 0;
        u32 r = ((t >> 10) & 31) * 255 / 31, g = ((t >> 5) & 31) * 255 / 31,
            b = (t & 31) * 255 / 31;
        g_argb16[0][t] = (a << 24) | (r << 16) | (g << 8) | b;
        r = ((t >> 11) & 31) * 255 / 31;
        g = ((t >> 5) & 63) * 255 / 63;
        b = (t & 31) * 255 / 31;
        g_argb16[1][t] = 0xFF000000u | (r << 16) | (g << 8) | b;
        g_argb16[2][t] = (((t >> 12) & 15) * 0x11) << 24 | (((t >> 8) & 15) * 0x11) << 16 |
                         (((t >> 4) & 15) * 0x11) << 8 | (t & 15) * 0x11;
    }
}

void prepare_states()
{
    const int path = std::min(s_span_path, span_path_max());
    g_ctx.wide = path >= 1;
    g_ctx.evex = path >= 2;
    s_keep_vec[0] = blend_vec(blend_sel(0));
    s_keep_vec[1] = blend_vec(blend_sel(1));
    const RdFrame& f = *rd_frame;
    texcopy_frame();
    for (int i = 0; i < f.state_count; ++i) {
        const RdState& st = f.states[i];
        StateInfo& si = g_state_info[i];
        si.src = blend_sel(st.src_blend);
        si.dst = blend_sel(st.dst_blend);
        s_blend_vec[i][0] = blend_vec(si.src);
        s_blend_vec[i][1] = blend_vec(si.dst);
        si.alpha_over = (st.src_blend & 7) == 4 && (st.dst_blend & 7) == 5;
        si.tex = nullptr;
        // The texture is kept as the entry number + 1; anything outside the cache or an
        // entry without texels is drawn untextured.
        if (st.texture == 0 || st.texture > static_cast<u32>(NL_TEX_ENTRIES)) continue;
        const NlTexEntry& e = nl_tex[st.texture - 1];
        if (!e.texels || e.width <= 0 || e.height <= 0 || e.width > 1024 || e.height > 1024)
            continue;
        TexInfo& t = g_tex_info[i];
        t.entry = &e;
        t.entry_index = static_cast<int>(st.texture - 1);
        const bool pal = e.format == 5 || e.format == 6;
        t.bpp = pal ? 1 : 2;
        t.hi_mask = pal ? 0 : 0xFF00;
        t.index_mask = pal ? 0x3FF : 0xFFFF;
        t.index_add = pal ? st.palette_base : 0;
        // Colour formats other than the three 16-bit ones are read as ARGB4444.
        t.lut = pal ? rd_palette : g_argb16[e.format >= 0 && e.format <= 2 ? e.format : 2];
        t.levels = e.levels < 0 ? 0 : (e.levels > NL_TEX_MAX_LEVELS ? NL_TEX_MAX_LEVELS : e.levels);
        const u8* base = static_cast<const u8*>(e.texels);
        size_t off = 0;
        for (int l = 0; l <= t.levels; ++l) {
            t.w[l] = std::max(1, e.width >> l);
            t.h[l] = std::max(1, e.height >> l);
            const u8* lp = l == 0 ? base : static_cast<const u8*>(e.level[l - 1]);
            t.level[l] = lp ? lp : base + off;
            off += static_cast<size_t>(t.w[l]) * t.h[l] * t.bpp;
        }
        texcopy_attach(t);
        si.tex = &t;
    }
}

u32 texel_argb(const TexInfo& tex, int l, int col, int row)
{
    return fetch(tex, l, row * tex.w[l] + col);
}

// The level for the larger squared screen step m of the level-0 texels (m > 0).
int level_of(f32 m, f32 bias, int levels)
{
    int level;
    const u32 bits = std::bit_cast<u32>(m);
    const u32 mant = bits & 0x7FFFFFu;
    const int e = static_cast<int>(bits >> 23) - 127;
    // Away from powers of two the exponent alone decides; near them (and for subnormal or
    // huge values) the logarithm does.
    if (e > -127 && e < 128 && mant > (1u << 11) && mant < 0x7FFFFFu - (1u << 11))
        level = ((e + 1) >> 1) + static_cast<int>(bias);
    else if (e > -127 && e < 128 && mant == 0) {
        // An exact power of two: its logarithm is the exponent, exactly.
        const double x = std::floor(0.5 * static_cast<double>(e) + 0.5 + bias);
        level = x < 0 ? -1 : (x > 64 ? 64 : static_cast<int>(x));
    } else {
        double x = std::floor(0.5 * std::log2(static_cast<double>(m)) + 0.5 + bias);
        level = x < 0 ? -1 : (x > 64 ? 64 : static_cast<int>(x));
    }
    if (level < 0) return 0;
    return level > levels ? levels : level;
}

int mip_level(int mip_adjust, const TexInfo& tex, f32 dudx, f32 dvdx, f32 dudy, f32 dvdy)
{
    const f32 W = static_cast<f32>(tex.w[0]), H = static_cast<f32>(tex.h[0]);
    const f32 mx = (dudx * W) * (dudx * W) + (dvdx * H) * (dvdx * H);
    const f32 my = (dudy * W) * (dudy * W) + (dvdy * H) * (dvdy * H);
    const f32 m = mx > my ? mx : my;
    if (!(m > 0)) return 0;
    return level_of(m, BIAS[mip_adjust & 15], tex.levels);
}

namespace {

// Bounds on a translucent triangle's pixel depths. The plane is linear, so over the triangle
// it lies between its values at the vertices; a pixel's depth differs from that only by the
// rounding of the plane's evaluation and steps and of the coverage test (a centre judged
// inside lies outside by no more than a rounding of the edge functions), each far below a
// millionth of the plane's magnitude for a triangle within +-4096 whose area is not tiny.
// The f32 bounds are rounded outward; f32 rounding keeps order.
void depth_bounds(Setup& s, const f32* px, const f32* py, double area)
{
    s.zbound = false;
    if (s.list != 2) return;
    const double* p = s.plane[0];
    // A plane without slope gives every pixel the same depth, its constant rounded to f32:
    // the pixel's value is the constant plus zero steps.
    if (p[1] == 0 && p[2] == 0) {
        const f32 z = static_cast<f32>(p[0]);
        if (!(z > 0) || !std::isfinite(z)) return;
        s.zlo = s.zhi = std::bit_cast<u32>(z);
        s.zbound = true;
        return;
    }
    double X = 0, Y = 0;
    for (int i = 0; i < 3; ++i) {
        if (!(std::fabs(px[i]) <= 4096) || !(std::fabs(py[i]) <= 4096)) return;
        X = std::max(X, std::fabs(static_cast<double>(px[i])));
        Y = std::max(Y, std::fabs(static_cast<double>(py[i])));
    }
    if (!(std::fabs(area) >= 1)) return;
    const double m = std::fabs(p[0]) + std::fabs(p[1]) * (X + 1) + std::fabs(p[2]) * (Y + 1);
    if (!std::isfinite(m)) return;
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int i = 0; i < 3; ++i) {
        // The planes give pixel (x, y) the value at its centre (x + 0.5, y + 0.5).
        const double v = p[0] + p[1] * (px[i] - 0.5) + p[2] * (py[i] - 0.5);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    lo -= 1e-6 * m;
    hi += 1e-6 * m;
    f32 l = static_cast<f32>(lo), h = static_cast<f32>(hi);
    if (l > lo) l = std::nextafter(l, -HUGE_VALF);
    if (h < hi) h = std::nextafter(h, HUGE_VALF);
    if (!(l > 0) || !std::isfinite(h)) return;
    s.zlo = std::bit_cast<u32>(l);
    s.zhi = std::bit_cast<u32>(h);
    s.zbound = true;
}

} // namespace

void setup_tri(Setup& s, int list, const RdTri& t, int index)
{
    s.xmin = s.xmax = s.ymin = s.ymax = 0;
    s.list = list;
    s.index = index;
    const RdFrame& f = *rd_frame;
    if (t.state >= f.state_count) return;
    const RdState& st = f.states[t.state];
    s.state = &st;
    s.state_index = t.state;
    s.info = &g_state_info[t.state];
    // Positions kept in locals and the other fields read from the source: reading the
    // record's fresh stores back would stall.
    const double inv = 1.0 / g_ctx.scale;
    f32 px[3], py[3];
    for (int i = 0; i < 3; ++i) {
        px[i] = t.v[i].x;
        py[i] = t.v[i].y;
        if (g_ctx.scale != 1) {
            px[i] = static_cast<f32>(px[i] * inv);
            py[i] = static_cast<f32>(py[i] * inv);
        }
        s.x[i] = px[i];
        s.y[i] = py[i];
    }
    const double x0 = px[0], y0 = py[0], x1 = px[1], y1 = py[1], x2 = px[2], y2 = py[2];
    const double area = (y2 - y0) * (x1 - x0) - (x2 - x0) * (y1 - y0);
    if (area == 0 || !std::isfinite(area)) return;
    if (st.cull != 0) {
        if (std::fabs(area) < 0.02) return;
        if (st.cull == 2 && area < 0) return;
        if (st.cull == 3 && area > 0) return;
    }
    s.sign = area > 0 ? 1.0 : -1.0;
    const double sg = s.sign;
    const double ex[3][4] = {{x1, y1, x2, y2}, {x2, y2, x0, y0}, {x0, y0, x1, y1}};
    for (int e = 0; e < 3; ++e) {
        const double dy = sg * (ex[e][1] - ex[e][3]), dx = sg * (ex[e][2] - ex[e][0]);
        s.eflag[e] = dy > 0 || (dy == 0 && dx > 0);
    }

    const RdVertex* v = t.v; // as the record's but for the positions
    const bool constant = st.flat || (v[0].base == v[1].base && v[1].base == v[2].base &&
                                      v[0].offset == v[1].offset && v[1].offset == v[2].offset);
    int depth_mode;
    if (list == 0) {
        depth_mode = st.depth_cmp & 7;
        s.depth_write = st.depth_write ? 1 : 0;
    } else {
        depth_mode = 6;
        s.depth_write = list == 1;
    }
    s.dmask = DEPTH_MASK[depth_mode];

    // Vertex weights and the planes of the eleven interpolated quantities.
    double gx[3], gy[3];
    gx[0] = (y1 - y2) / area;
    gy[0] = (x2 - x1) / area;
    gx[1] = (y2 - y0) / area;
    gy[1] = (x0 - x2) / area;
    gx[2] = (y0 - y1) / area;
    gy[2] = (x1 - x0) / area;
    const double cx = 0.5, cy = 0.5;
    const double l0 = ((y1 - y2) * (cx - x1) + (x2 - x1) * (cy - y1)) / area;
    const double l1 = ((y2 - y0) * (cx - x2) + (x0 - x2) * (cy - y2)) / area;
    const double l2 = ((y0 - y1) * (cx - x0) + (x1 - x0) * (cy - y0)) / area;
    const double lam[3] = {l0, l1, l2};
    // Only the quantities the triangle's drawing reads: 1/w, u and v when textured, the base
    // colour when it is interpolated, the offset colour when that is too.
    const bool textured = s.info->tex != nullptr;
    const int colours = constant ? 0 : (st.offset ? 8 : 4);
    // Each quantity at each vertex, times the vertex's 1/w.
    auto at_vertex = [&](int i, int k) -> f32 {
        const f32 w = v[i].w;
        if (k == 0) return w;
        if (k == 1) return v[i].u * w;
        if (k == 2) return v[i].v * w;
        const u32 c = k < 7 ? v[i].base : v[i].offset;
        return static_cast<f32>((c >> (24 - 8 * ((k - 3) & 3))) & 0xFF) * w;
    };
    for (int k = 0; k < 11; ++k) {
        if ((k == 1 || k == 2) && !textured) continue;
        if (k >= 3 && k - 3 >= colours) continue;
        const f32 q[3] = {at_vertex(0, k), at_vertex(1, k), at_vertex(2, k)};
        double c0 = 0, dx = 0, dy = 0;
        for (int i = 0; i < 3; ++i) {
            c0 += lam[i] * q[i];
            dx += gx[i] * q[i];
            dy += gy[i] * q[i];
        }
        s.plane[k][0] = c0;
        s.plane[k][1] = dx;
        s.plane[k][2] = dy;
    }
    s.dwdx = static_cast<f32>(s.plane[0][1]);
    s.dwdy = static_cast<f32>(s.plane[0][2]);
    s.dudx = s.dudy = s.dvdx = s.dvdy = 0;
    if (textured) {
        s.dudx = static_cast<f32>(s.plane[1][1]);
        s.dudy = static_cast<f32>(s.plane[1][2]);
        s.dvdx = static_cast<f32>(s.plane[2][1]);
        s.dvdy = static_cast<f32>(s.plane[2][2]);
    }

    const double bx0 = std::min({x0, x1, x2}), bx1 = std::max({x0, x1, x2});
    const double by0 = std::min({y0, y1, y2}), by1 = std::max({y0, y1, y2});
    const int xmin = clamp_floor(bx0, g_ctx.draw_w), xmax = clamp_ceil(bx1, g_ctx.draw_w);
    const int ymin = clamp_floor(by0, g_ctx.draw_h), ymax = clamp_ceil(by1, g_ctx.draw_h);

    // Per-triangle constants of the pixel pipeline.
    const TexInfo* tex = s.info->tex;
    s.level = 0;
    bool mip = false;
    if (tex && tex->levels > 0) {
        if (!g_ctx.fast) {
            s.level = -1;
            mip = true;
        } else {
            const double mx = (xmin + xmax) * 0.5, my = (ymin + ymax) * 0.5;
            const f32 z = static_cast<f32>(plane_at(s.plane[0], mx, my));
            if (z > 0) {
                const f32 w = 1.0f / z;
                const f32 u = static_cast<f32>(plane_at(s.plane[1], mx, my)) * w;
                const f32 vv = static_cast<f32>(plane_at(s.plane[2], mx, my)) * w;
                s.level = mip_level(st.mip_adjust, *tex, (s.dudx - u * s.dwdx) * w,
                                    (s.dvdx - vv * s.dwdx) * w, (s.dudy - u * s.dwdy) * w,
                                    (s.dvdy - vv * s.dwdy) * w);
            }
        }
    }
    s.ua_or = st.use_alpha ? 0 : 0xFF;
    s.ta_or = st.tex_alpha ? 0 : 0xFF000000u;
    // A flat or single-coloured triangle takes its colours from its third vertex.
    const u32 base = v[2].base;
    s.cbase = (base & 0x00FFFFFFu) | (((base >> 24) | s.ua_or) << 24);
    s.coffs = st.offset ? (v[2].offset & 0x00FFFFFFu) : 0;
    const bool fog = st.fog == 3 || (st.fog == 0 && g_ctx.fog_on && !g_ctx.nofog);
    s.fog_m3 = st.fog == 3 ? ~0u : 0;
    depth_bounds(s, px, py, area);
    const int texmode = tex ? ((st.filter && !g_ctx.fast) ? 2 : 1) : 0;
    const int col = constant ? 0 : (st.offset ? 2 : 1);
    const int out = list == 2 ? (g_ctx.nosort ? 3 : 2) : list;
    s.fn = pick_family<Narrow>(texmode, st.shading, mip, col, out, fog);
    if (g_ctx.wide) {
#ifdef ZELT_SPAN_EVEX
        const auto pick = g_ctx.evex ? pick_kern8_evex : pick_kern8;
#else
        const auto pick = pick_kern8;
#endif
        s.kern = pick(texmode, st.shading, mip, col, out, fog);
        // Translucent pixels of a band drawn in depth order blend at once.
        s.kern_now = list == 2 ? pick(texmode, st.shading, mip, col, 3, fog) : s.kern;
        s.gather = pick_gather8(s, texmode != 0, col);
    }

    s.xmin = xmin;
    s.xmax = xmax;
    s.ymin = ymin;
    s.ymax = ymax;
}

namespace {

// Four doubles, and four lane masks (all ones or zero).
typedef double D4 __attribute__((vector_size(32)));
typedef s64 M4 __attribute__((vector_size(32)));
typedef s64 M2 __attribute__((vector_size(16)));

// A covered run of one row: pixels [x0, x1), none when x0 >= x1.
struct Run {
    int x0, x1;
};

// A triangle's edges P1 -> P2, P2 -> P0, P0 -> P1 (a -> b), one a lane (the fourth repeats
// the third), worked out once for the rows of one band. The edge function of pixel centre
// (px, py) is sign * ((xb - xa)(py - ya) - (px - xa)(yb - ya)).
struct Edges {
    D4 xa, ya, dx, dy; // a, and b - a
    D4 dq;             // yb - ya, or 1 where that is 0 (the crossing is not used there)
    D4 hs;             // sign * (xb - xa): the side a horizontal edge keeps
    M4 right, left;    // sign * (yb - ya) > 0: bounds the row on the right; < 0 on the left
    M4 flat;           // sign * (yb - ya) = 0
    double xae[3];
    double sdy[3]; // sign * (yb - ya)
    double sign;
    double xmin, xmax;
};

template <bool AVX> __attribute__((always_inline)) inline unsigned lane_bits(const M4& m)
{
    const M2 lo = {m[0], m[1]}, hi = {m[2], m[3]};
    return static_cast<unsigned>(_mm_movemask_pd(reinterpret_cast<__m128d>(lo)) |
                                 (_mm_movemask_pd(reinterpret_cast<__m128d>(hi)) << 2));
}

// Four copies of v.
#define SPLAT(v)                                                                                   \
    D4                                                                                             \
    {                                                                                              \
        (v), (v), (v), (v)                                                                         \
    }

__attribute__((always_inline)) inline Edges make_edges(const Setup& s)
{
    Edges g;
    const double x0 = s.x[0], y0 = s.y[0], x1 = s.x[1], y1 = s.y[1], x2 = s.x[2], y2 = s.y[2];
    const double sg = s.sign;
    g.xa = D4{x1, x2, x0, x0};
    g.ya = D4{y1, y2, y0, y0};
    const D4 xb = {x2, x0, x1, x1}, yb = {y2, y0, y1, y1};
    g.dx = xb - g.xa;
    g.dy = yb - g.ya;
    const D4 sdy = sg * g.dy;
    const D4 zero = {0, 0, 0, 0}, one = {1, 1, 1, 1};
    g.right = sdy > zero;
    g.left = sdy < zero;
    g.flat = sdy == zero;
    g.dq = g.flat ? one : g.dy;
    g.hs = sg * g.dx;
    for (int e = 0; e < 3; ++e) {
        g.xae[e] = g.xa[e];
        g.sdy[e] = sdy[e];
    }
    g.sign = sg;
    g.xmin = s.xmin;
    g.xmax = s.xmax;
    return g;
}

// Coverage of pixels x … x + 3 of a row as four bits: every edge function at the pixel's
// centre is positive, or zero on an edge whose flag is set (bit i of FLAGS for edge i). sa
// holds the row's part of each edge function times the sign, sign * (xb - xa)(py - ya). The
// sign is taken into the terms rather than the difference: negation commutes exactly with
// rounding, so only a zero's sign can differ, which no compare sees.
template <bool AVX, int FLAGS>
__attribute__((always_inline)) inline unsigned inside(const Edges& g, const double* sa, int x)
{
    const double p = x + 0.5;
    const D4 px = {p, p + 1, p + 2, p + 3};
    const D4 zero = {0, 0, 0, 0};
    M4 ok = {-1, -1, -1, -1};
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        const D4 e = SPLAT(sa[i]) - (px - SPLAT(g.xae[i])) * SPLAT(g.sdy[i]);
        if ((FLAGS >> i) & 1)
            ok &= e >= zero;
        else
            ok &= e > zero;
    }
    return lane_bits<AVX>(ok);
}

// The search bounds of a row: each edge crossing the row's centre line at x narrows the
// span to x + 2 on the right or x - 2 on the left (a crossing that is not a number changes
// nothing); a horizontal edge with the row on its outer side empties it. Also gives the
// row's parts of the edge functions.
template <bool AVX>
__attribute__((always_inline)) inline bool edge_span(const Edges& g, int y, double* sa,
                                                     double& left, double& right)
{
    const double py = y + 0.5;
    const D4 yc = SPLAT(py);
    const D4 t = yc - g.ya;
    const D4 av = t * g.dx;
    const D4 sav = SPLAT(g.sign) * av;
    for (int i = 0; i < 3; ++i) sa[i] = sav[i];
    const D4 x = (g.xa + av / g.dq) - 0.5;
    const D4 inf = SPLAT(HUGE_VAL);
    const D4 zero = {0, 0, 0, 0};
    D4 r = g.right ? x + 2 : inf;
    D4 l = g.left ? x - 2 : -inf;
    const D4 hi = SPLAT(g.xmax), lo = SPLAT(g.xmin);
    r = r < hi ? r : hi;
    l = l > lo ? l : lo;
    right = std::min(std::min(r[0], r[1]), r[2]);
    left = std::max(std::max(l[0], l[1]), l[2]);
    const M4 away = g.flat & (g.hs * t < zero);
    return !(away[0] | away[1] | away[2]);
}

// A row's parts of the edge functions (as edge_span gives them), and false when a horizontal
// edge has the row on its outer side.
template <bool AVX>
__attribute__((always_inline)) inline bool edge_row(const Edges& g, int y, double* sa)
{
    const double py = y + 0.5;
    const D4 t = SPLAT(py) - g.ya;
    const D4 sav = SPLAT(g.sign) * (t * g.dx);
    for (int i = 0; i < 3; ++i) sa[i] = sav[i];
    const D4 zero = {0, 0, 0, 0};
    const M4 away = g.flat & (g.hs * t < zero);
    return !(away[0] | away[1] | away[2]);
}

// The covered pixels of rows [ya, yb) of a triangle, one run a row. The bounds only limit
// the search: the walk from each end stops at the first covered pixel, so a run is exactly
// the pixels from the first covered one to the last. A triangle at most eight columns wide
// is searched over all its columns, with no bounds worked out: every covered pixel lies
// inside both.
template <bool AVX, int FLAGS>
__attribute__((always_inline)) inline void cover_rows(const Setup& s, int ya, int yb, Run* out)
{
    const Edges g = make_edges(s);
    if (s.xmax - s.xmin <= 8) {
        const int first = s.xmin, n = s.xmax - s.xmin;
        for (int y = ya; y < yb; ++y) {
            Run& run = out[y - ya];
            run = {0, 0};
            double a[3];
            if (n <= 0 || !edge_row<AVX>(g, y, a)) continue;
            unsigned m = inside<AVX, FLAGS>(g, a, first);
            if (n > 4) m |= inside<AVX, FLAGS>(g, a, first + 4) << 4;
            m &= (1u << n) - 1;
            if (m) run = {first + std::countr_zero(m), first + 32 - std::countl_zero(m)};
        }
        return;
    }
    for (int y = ya; y < yb; ++y) {
        Run& run = out[y - ya];
        run = {0, 0};
        double a[3], left, right;
        if (!edge_span<AVX>(g, y, a, left, right) || !(left < right)) continue;
        int first = left <= s.xmin ? s.xmin : (left >= s.xmax ? s.xmax : static_cast<int>(left));
        int end = right >= s.xmax ? s.xmax
                                  : (right <= s.xmin ? s.xmin : static_cast<int>(std::ceil(right)));
        const int n = end - first;
        if (n <= 0) continue;
        if (n <= 8) {
            unsigned m = inside<AVX, FLAGS>(g, a, first);
            if (n > 4) m |= inside<AVX, FLAGS>(g, a, first + 4) << 4;
            m &= (1u << n) - 1;
            if (m) run = {first + std::countr_zero(m), first + 32 - std::countl_zero(m)};
            continue;
        }
        int x = first;
        unsigned m;
        for (;;) {
            m = inside<AVX, FLAGS>(g, a, x);
            if (end - x < 4) m &= (1u << (end - x)) - 1;
            if (m || x + 4 >= end) break;
            x += 4;
        }
        if (!m) continue;
        first = x + std::countr_zero(m);
        for (x = end - 4;; x -= 4) {
            m = inside<AVX, FLAGS>(g, a, x);
            if (x < first) m &= ~((1u << (first - x)) - 1);
            if (m) break;
        }
        run = {first, x + 32 - std::countl_zero(m)};
    }
}

template <int FLAGS>
__attribute__((target("avx2"))) void cover_rows_avx(const Setup& s, int ya, int yb, Run* out)
{
    cover_rows<true, FLAGS>(s, ya, yb, out);
}
template <int FLAGS> void cover_rows_sse(const Setup& s, int ya, int yb, Run* out)
{
    cover_rows<false, FLAGS>(s, ya, yb, out);
}
#undef SPLAT

using CoverFn = void (*)(const Setup&, int, int, Run*);
constexpr CoverFn COVER_AVX[8] = {cover_rows_avx<0>, cover_rows_avx<1>, cover_rows_avx<2>,
                                  cover_rows_avx<3>, cover_rows_avx<4>, cover_rows_avx<5>,
                                  cover_rows_avx<6>, cover_rows_avx<7>};
constexpr CoverFn COVER_SSE[8] = {cover_rows_sse<0>, cover_rows_sse<1>, cover_rows_sse<2>,
                                  cover_rows_sse<3>, cover_rows_sse<4>, cover_rows_sse<5>,
                                  cover_rows_sse<6>, cover_rows_sse<7>};

// The covered runs of rows [ya, yb) of a triangle (at most a band of them).
inline void row_span(const Setup& s, int ya, int yb, Run* out)
{
    const int flags = s.eflag[0] | s.eflag[1] << 1 | s.eflag[2] << 2;
    (g_ctx.wide ? COVER_AVX : COVER_SSE)[flags](s, ya, yb, out);
}

// An opaque triangle's row on depth alone: an opaque pixel's colour replaces what lies
// under it, so only the last triangle to pass at a pixel needs its colour worked out. The
// depth steps are the span routine's own, so both passes see the same depths.
void depth_row(Worker& wk, const Setup& s, int y, int x0, int x1)
{
    f32* zb = g_zbuf + y * SCREEN_W;
    s32* win = g_win + y * SCREEN_W;
    const double px = x0, py = y;
    double W = s.plane[0][0] + s.plane[0][1] * px + s.plane[0][2] * py;
    int passed = 0;
    if (g_ctx.wide) {
        passed = depth_row8(s, y, x0, x1, W);
    } else {
        const double dW = s.plane[0][1];
        const u32 dmask = s.dmask;
        const bool write = s.depth_write;
        const int index = s.index;
        for (int x = x0; x < x1; ++x) {
            const f32 z = static_cast<f32>(W);
            W += dW;
            const f32 zs = zb[x];
            const u32 outcome = (z < zs) | ((z == zs) << 1) | ((z > zs) << 2);
            if (!((dmask >> outcome) & 1)) continue;
            if (!(z > 0)) continue;
            win[x] = index;
            if (write) zb[x] = z;
            ++passed;
        }
    }
    if (g_ctx.stats) wk.st.n[RD_N_DEPTH] += static_cast<u64>(passed);
}

void background_row(int y, f32* zb, u32* cb)
{
    const RdVertex* bg = g_ctx.background;
    const int n = g_ctx.draw_w;
    const double x0 = bg[0].x, y0 = bg[0].y, x1 = bg[1].x, y1 = bg[1].y, x2 = bg[2].x, y2 = bg[2].y;
    const double area = (y2 - y0) * (x1 - x0) - (x2 - x0) * (y1 - y0);
    const double py = y + 0.5;
    for (int x = 0; x < n; ++x) {
        const double px = x + 0.5;
        double l[3] = {1, 0, 0};
        if (area != 0) {
            l[0] = ((y1 - y2) * (px - x1) + (x2 - x1) * (py - y1)) / area;
            l[1] = ((y2 - y0) * (px - x2) + (x0 - x2) * (py - y2)) / area;
            l[2] = ((y0 - y1) * (px - x0) + (x1 - x0) * (py - y0)) / area;
        }
        zb[x] = static_cast<f32>(l[0] * bg[0].w + l[1] * bg[1].w + l[2] * bg[2].w);
        u32 c = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            double ch = l[0] * ((bg[0].base >> sh) & 0xFF) + l[1] * ((bg[1].base >> sh) & 0xFF) +
                        l[2] * ((bg[2].base >> sh) & 0xFF) + 0.5;
            int iv = ch > 0 ? (ch < 255 ? static_cast<int>(ch) : 255) : 0;
            c |= static_cast<u32>(iv) << sh;
        }
        cb[x] = c;
    }
}

// A row's buffers before its band is drawn: the winning triangles only when opaque (the band
// holds opaque triangles, the only drawing that reads them), the fragment counts only when
// counts (the pixel-by-pixel path's translucent triangles; the eight-pixel path clears them
// itself, for the bands it sorts).
void clear_row(int y, bool opaque, bool counts)
{
    const RdVertex* bg = g_ctx.background;
    f32* zb = g_zbuf + y * SCREEN_W;
    u32* cb = g_cbuf + y * SCREEN_W;
    const int n = g_ctx.draw_w;
    if (counts) memset(g_fhead + y * SCREEN_W, 0, sizeof(s32) * static_cast<size_t>(n));
    if (opaque) memset(g_win + y * SCREEN_W, 0xFF, sizeof(s32) * static_cast<size_t>(n));
    if (bg[0].base == bg[1].base && bg[1].base == bg[2].base && bg[0].w == bg[1].w &&
        bg[1].w == bg[2].w && bg[0].w == bg[0].w) {
        // Four at a time: the two stores to different arrays keep the compiler from doing it.
        const __m128 z = _mm_set1_ps(bg[0].w);
        const __m128i c = _mm_set1_epi32(static_cast<int>(bg[0].base));
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            _mm_storeu_ps(zb + x, z);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(cb + x), c);
        }
        for (; x < n; ++x) {
            zb[x] = bg[0].w;
            cb[x] = bg[0].base;
        }
        return;
    }
    f32* cz = s_bg.z + y * SCREEN_W;
    u32* cc = s_bg.c + y * SCREEN_W;
    if (s_bg.row_gen[y] != s_bg.gen) {
        background_row(y, cz, cc);
        s_bg.row_gen[y] = s_bg.gen;
    }
    memcpy(zb, cz, sizeof(f32) * static_cast<size_t>(n));
    memcpy(cb, cc, sizeof(u32) * static_cast<size_t>(n));
}

void resolve_row(Worker& wk, int y)
{
    if (wk.nfrags == 0) return;
    s32* count = g_fhead + y * SCREEN_W;
    u32* cb = g_cbuf + y * SCREEN_W;
    FILE* log = static_cast<FILE*>(g_ctx.dbg_log);
    const int trace_x = (log && g_ctx.dbg_pix >= 0 && g_ctx.dbg_pix / SCREEN_W == y)
                            ? g_ctx.dbg_pix % SCREEN_W
                            : -1;
    if (resolve_fast(wk, y, trace_x)) return;
    const int w = g_ctx.draw_w;
    // The row's fragments grouped by pixel, each pixel's in submission order.
    int end[SCREEN_W];
    int acc = 0;
    for (int x = 0; x < w; ++x) {
        end[x] = acc;
        acc += count[x];
    }
    const Fragment* frags = wk.frags;
    Fragment* sorted = wk.sorted;
    s32 diff = 0;
    const s32 st0 = wk.nfrags ? frags[0].xs >> 10 : 0;
    for (int f = 0; f < wk.nfrags; ++f) {
        const int x = frags[f].xs & 0x3FF;
        if (count[x] == 0) continue; // resolved in order
        sorted[end[x]++] = frags[f];
        diff |= (frags[f].xs >> 10) ^ st0;
    }
    // Every fragment of the row blends by source alpha: a fragment of colour zero then
    // leaves the colour as it is, which pads short lists.
    const bool over = diff == 0 && g_state_info[st0].alpha_over;
    static constexpr Fragment CLEAR{0, 0, 0, 0};
    // Sort keys: the depth's bits (positive floats order as integers), the triangle, and the
    // fragment's place from the newest, which picks its colour. Four pixels are blended side
    // by side, so that their blend chains overlap.
    constexpr int GROUP = 4;
    u64 order[GROUP][MAX_FRAGS_PER_PIXEL];
    int gx[GROUP], gn[GROUP];
    const Fragment* gf[GROUP];
    int ng = 0;
    auto blend_group = [&]() {
        __m128i c[GROUP];
        int steps = 0;
        for (int p = 0; p < GROUP; ++p) {
            c[p] = p < ng ? lanes16(cb[gx[p]]) : _mm_setzero_si128();
            steps = std::max(steps, p < ng ? gn[p] : 0);
        }
        for (int p = ng; p < GROUP; ++p) gn[p] = 0;
        const bool untraced = trace_x < gx[0] || trace_x > gx[GROUP - 1];
        if (ng == GROUP && untraced && over) {
            for (int i = 0; i < steps; ++i)
#pragma GCC unroll 4
                for (int p = 0; p < GROUP; ++p) {
                    const Fragment& fg =
                        i < gn[p] ? gf[p][gn[p] - 1 - static_cast<int>(order[p][i] & 0xFF)] : CLEAR;
                    c[p] = blend16_over(lanes16(fg.color), c[p]);
                }
            for (int p = 0; p < GROUP; ++p) cb[gx[p]] = pack16(c[p]);
            ng = 0;
            return;
        }
        if (ng == GROUP && untraced) {
            // A full group without the traced pixel: shorter lists are padded with blends
            // that leave the colour as it is (zero and one), so the loop has no branches.
            for (int p = 0; p < GROUP; ++p)
                for (int i = gn[p]; i < steps; ++i) order[p][i] = static_cast<u64>(gn[p] - 1);
            for (int i = 0; i < steps; ++i)
#pragma GCC unroll 4
                for (int p = 0; p < GROUP; ++p) {
                    const u64 k = order[p][i];
                    const Fragment& fg = gf[p][gn[p] - 1 - static_cast<int>(k & 0xFF)];
                    const BlendVec* bv =
                        i < gn[p] ? s_blend_vec[static_cast<int>(fg.xs >> 10)] : s_keep_vec;
                    c[p] = blend16(lanes16(fg.color), c[p], bv[0], bv[1]);
                }
            for (int p = 0; p < GROUP; ++p) cb[gx[p]] = pack16(c[p]);
            ng = 0;
            return;
        }
        for (int i = 0; i < steps; ++i)
#pragma GCC unroll 4
            for (int p = 0; p < GROUP; ++p) {
                if (i >= gn[p]) continue;
                const u64 k = order[p][i];
                const int tri = static_cast<int>((k >> 8) & 0xFFFFFF);
                const Fragment& fg = gf[p][gn[p] - 1 - static_cast<int>(k & 0xFF)];
                const u32 col = fg.color;
                const int st = static_cast<int>(fg.xs >> 10);
                if (gx[p] == trace_x)
                    fprintf(log, "pixel: under %08X, z %g tri %d st %d colour %08X\n", pack16(c[p]),
                            std::bit_cast<f32>(static_cast<u32>(k >> 32)), tri, st, col);
                c[p] = blend16(lanes16(col), c[p], s_blend_vec[st][0], s_blend_vec[st][1]);
            }
        for (int p = 0; p < ng; ++p) cb[gx[p]] = pack16(c[p]);
        ng = 0;
    };
    for (int x = 0; x < w; ++x) {
        const int n = std::min<int>(count[x], MAX_FRAGS_PER_PIXEL);
        if (n == 0) continue;
        count[x] = 0;
        if (g_ctx.stats) {
            wk.st.n[RD_N_SORTED_PIX]++;
            wk.st.n[RD_N_SORTED_FRAGS] += static_cast<u64>(n);
            wk.st.n[RD_N_BLEND] += static_cast<u64>(n);
        }
        const Fragment* g = sorted + end[x] - n;
        u64* o = order[ng];
        // Farthest first, equal depths in triangle order: an insertion sort from the oldest,
        // which is short work for fragments submitted back to front.
        for (int i = 0; i < n; ++i) {
            const u64 k = (static_cast<u64>(std::bit_cast<u32>(g[i].z)) << 32) |
                          (static_cast<u64>(g[i].tri) << 8) | static_cast<u64>(n - 1 - i);
            int j = i;
            while (j > 0 && o[j - 1] > k) {
                o[j] = o[j - 1];
                --j;
            }
            o[j] = k;
        }
        gx[ng] = x;
        gn[ng] = n;
        gf[ng] = g;
        if (++ng == GROUP) blend_group();
    }
    if (ng) blend_group();
}

void output_row(int y)
{
    const u32* cb = g_cbuf + y * SCREEN_W;
    const int n = g_ctx.draw_w;
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    if (g_ctx.scale == 1) {
        u32* o = g_ctx.out + static_cast<size_t>(y) * g_ctx.out_pitch;
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cb + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + x), _mm_or_si128(c, opaque));
        }
        for (; x < n; ++x) o[x] = cb[x] | 0xFF000000u;
        return;
    }
    u32* o0 = g_ctx.out + static_cast<size_t>(2 * y) * g_ctx.out_pitch;
    u32* o1 = o0 + g_ctx.out_pitch;
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const __m128i c =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cb + x)), opaque);
        const __m128i lo = _mm_unpacklo_epi32(c, c), hi = _mm_unpackhi_epi32(c, c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o0 + 2 * x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o0 + 2 * x + 4), hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o1 + 2 * x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o1 + 2 * x + 4), hi);
    }
    for (; x < n; ++x) {
        const u32 c = cb[x] | 0xFF000000u;
        o0[2 * x] = o0[2 * x + 1] = o1[2 * x] = o1[2 * x + 1] = c;
    }
}

// Brings the first bytes of a set-up record towards the cache: the coverage and depth
// fields lie in its first 192 bytes (three lines), everything drawing reads in its first
// 424 (seven).
inline void prefetch_line(const char* p)
{
    // As an instruction of its own: the compiler drops some prefetch builtins.
    asm volatile("prefetcht0 %0" : : "m"(*p));
}
template <int LINES> inline void prefetch_setup(int index)
{
    const char* p = reinterpret_cast<const char*>(g_ctx.setups + index);
    prefetch_line(p);
    prefetch_line(p + 64);
    prefetch_line(p + 128);
    prefetch_line(p + 191);
    if constexpr (LINES > 3) {
        prefetch_line(p + 255);
        prefetch_line(p + 319);
        prefetch_line(p + 383);
        prefetch_line(p + 423);
    }
}

// Each worker's translucent runs of its current band: as found, and grouped by row.
struct TransRuns {
    std::vector<RowSpan> found, by_row;
};
TransRuns s_trans[MAX_WORKERS];

// The first band at or after band b that belongs to worker k.
// Each triangle's rows of runs (consecutive runs of one set-up record) through fn.
template <class Fn> void each_triangle(const std::vector<RowSpan>& runs, Fn&& fn)
{
    const int n = static_cast<int>(runs.size());
    for (int i = 0; i < n;) {
        int k = i + 1;
        while (k < n && runs[static_cast<size_t>(k)].setup == runs[static_cast<size_t>(i)].setup)
            ++k;
        const Setup& s = g_ctx.setups[runs[static_cast<size_t>(i)].setup];
        fn(s, runs.data() + i, k - i);
        i = k;
    }
}

// The most runs of the band's rows (from row y0 on) that cover one pixel.
int most_runs(const std::vector<RowSpan>& runs, int y0)
{
    s32 diff[BAND][SCREEN_W + 1] = {};
    for (const RowSpan& r : runs) {
        diff[r.y - y0][r.x0]++;
        diff[r.y - y0][r.x1]--;
    }
    int most = 0;
    for (const auto& row : diff) {
        int n = 0;
        for (int x = 0; x < SCREEN_W; ++x) {
            n += row[x];
            most = std::max(most, n);
        }
    }
    return most;
}

// Whether the band's translucent triangles it[0, n), drawn in order of depth, can give every
// pixel its fragments in blend order (ascending depth, equal depths in triangle order). Sorted
// by their least depth and then their index, they fall into groups: each triangle either lies
// wholly after every one of its group (its least depth above their greatest, or equal to it
// with a later index), and starts the next group, or joins the group. A pixel's fragments
// from two groups then come in blend order, and the order holds wherever no two triangles of
// one group share a pixel, which groups_apart checks on the band's runs. wk.titems holds the
// triangles in that order and wk.tgroup each one's group (0 for a triangle alone in its
// group, which needs no check); false when a triangle has no depth bounds.
bool depth_ordered(Worker& wk, const BinItem* it, int n)
{
    wk.tkeys.resize(static_cast<size_t>(n));
    DepthKey* k = wk.tkeys.data();
    for (int i = 0; i < n; ++i) {
        const Setup& s = g_ctx.setups[it[i].setup];
        if (!s.zbound) return false;
        k[i] = {static_cast<u64>(s.zlo) << 32 | static_cast<u32>(s.index), s.zhi, i};
    }
    std::sort(k, k + n, [](const DepthKey& a, const DepthKey& b) { return a.key < b.key; });
    wk.titems.resize(static_cast<size_t>(n));
    wk.tgroup.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) wk.titems[static_cast<size_t>(i)] = it[k[i].item];
    u32* group = wk.tgroup.data();
    wk.tshared = false;
    // The open group: its first triangle, its greatest depth bits and the latest index among
    // its triangles that reach them.
    int first = 0;
    u32 hi = k[0].hi, hi_index = static_cast<u32>(k[0].key);
    auto close = [&](int end) {
        u32 g = 0;
        if (end - first > 1) {
            if (++wk.next_stamp == 0) {
                memset(wk.stamp, 0, sizeof wk.stamp);
                wk.next_stamp = 1;
            }
            g = wk.next_stamp;
            wk.tshared = true;
        }
        for (int i = first; i < end; ++i) group[i] = g;
    };
    for (int i = 1; i < n; ++i) {
        const u32 lo = static_cast<u32>(k[i].key >> 32), index = static_cast<u32>(k[i].key);
        if (hi < lo || (hi == lo && hi_index < index)) {
            close(i);
            first = i;
            hi = k[i].hi;
            hi_index = index;
        } else if (k[i].hi > hi) {
            hi = k[i].hi;
            hi_index = index;
        } else if (k[i].hi == hi) {
            hi_index = std::max(hi_index, index);
        }
    }
    close(n);
    return true;
}

// Whether no two triangles of one depth group share a pixel of the band: the runs of the
// band's translucent triangles in depth order (wk.tspans, from wk.titems) marked pixel by
// pixel with their group's stamp.
bool groups_apart(Worker& wk, int y0)
{
    const BinItem* items = wk.titems.data();
    const u32* group = wk.tgroup.data();
    int t = 0;
    for (const RowSpan& r : wk.tspans) {
        while (items[t].setup != r.setup) ++t;
        const u32 g = group[t];
        if (!g) continue;
        u32* st = wk.stamp + (r.y - y0) * SCREEN_W;
        const __m128i gv = _mm_set1_epi32(static_cast<int>(g));
        int x = r.x0;
        for (; x + 4 <= r.x1; x += 4) {
            __m128i* p = reinterpret_cast<__m128i*>(st + x);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(p), gv))) return false;
            _mm_storeu_si128(p, gv);
        }
        for (; x < r.x1; ++x) {
            if (st[x] == g) return false;
            st[x] = g;
        }
    }
    return true;
}

// The rest of a band on the eight-pixel path, after the opaque depth pass (wk.spans holds its
// runs): each triangle's pixels gathered and shaded, triangle by triangle in submission order;
// the translucent pixels whose fragments come in blend order take their colours at once, the
// others are sorted when the band's triangles are done. Where the translucent triangles in
// order of depth give every pixel its blend order, they are drawn in that order instead, each
// pixel taking every colour at once.
template <class EachRun>
void band8(Worker& wk, int y0, int y1, const BinItem* items, int j1, int j2, int count,
           EachRun& each_run, StageClock& clk)
{
    wk.band_y0 = y0;
    each_triangle(wk.spans,
                  [&](const Setup& s, const RowSpan* r, int n) { s.gather(s, wk, r, n); });
    clk.lap(RD_ST_OPAQUE);
    wk.spans.clear();
    each_run.template operator()<7>(items, j1, j2, count,
                                    [&](const BinItem& it, const Setup&, int y, const Run& r) {
                                        wk.spans.push_back({it.setup, y, r.x0, r.x1});
                                    });
    each_triangle(wk.spans,
                  [&](const Setup& s, const RowSpan* r, int n) { s.gather(s, wk, r, n); });
    clk.lap(RD_ST_PUNCH);
    // The traced pixel logs each blend, which the sort does.
    const bool traced =
        g_ctx.dbg_log && g_ctx.dbg_pix >= y0 * SCREEN_W && g_ctx.dbg_pix < y1 * SCREEN_W;
    bool done = j2 == count;
    if (!done && !g_ctx.nosort && !traced && s_depth_order &&
        depth_ordered(wk, items + j2, count - j2)) {
        // Lists longer than MAX_FRAGS_PER_PIXEL blend only their newest fragments: a band with
        // a pixel under more runs than that goes to the sort.
        int rows[BAND] = {};
        wk.tspans.clear();
        const int nt = count - j2;
        // The rows' counts, kept for when the rows are covered again in submission order.
        const u64 nrows = wk.st.n[RD_N_ROWS + 2], ncovered = wk.st.n[RD_N_COVERED + 2];
        each_run.template operator()<7>(wk.titems.data(), 0, nt, nt,
                                        [&](const BinItem& it, const Setup&, int y, const Run& r) {
                                            wk.tspans.push_back({it.setup, y, r.x0, r.x1});
                                            rows[y - y0]++;
                                        });
        done = (*std::max_element(rows, rows + BAND) <= MAX_FRAGS_PER_PIXEL ||
                most_runs(wk.tspans, y0) <= MAX_FRAGS_PER_PIXEL) &&
               (!wk.tshared || groups_apart(wk, y0));
        if (done) {
            wk.now = true;
            each_triangle(wk.tspans,
                          [&](const Setup& s, const RowSpan* r, int n) { s.gather(s, wk, r, n); });
            wk.now = false;
            if (g_ctx.stats) wk.st.n[RD_N_ORDERED_BANDS]++;
        } else {
            wk.st.n[RD_N_ROWS + 2] = nrows;
            wk.st.n[RD_N_COVERED + 2] = ncovered;
        }
        clk.lap(RD_ST_TRANS);
    }
    if (!done) {
        wk.tspans.clear();
        each_run.template operator()<7>(items, j2, count, count,
                                        [&](const BinItem& it, const Setup&, int y, const Run& r) {
                                            wk.tspans.push_back({it.setup, y, r.x0, r.x1});
                                        });
        if (g_ctx.nosort) {
            each_triangle(wk.tspans,
                          [&](const Setup& s, const RowSpan* r, int n) { s.gather(s, wk, r, n); });
            clk.lap(RD_ST_TRANS);
        } else {
            const int rows = y1 - y0, w = g_ctx.draw_w;
            memset(wk.ord_last, 0, sizeof(u32) * static_cast<size_t>(rows * SCREEN_W));
            memset(g_fhead + y0 * SCREEN_W, 0, sizeof(s32) * static_cast<size_t>(rows * SCREEN_W));
            each_triangle(wk.tspans,
                          [&](const Setup& s, const RowSpan* r, int n) { order8(s, wk, r, n); });
            // Longer lists blend only their newest fragments, and the traced pixel logs each
            // blend: both go to the sort.
            const int trace = traced ? g_ctx.dbg_pix - y0 * SCREEN_W : -1;
            static int s_slow[MAX_WORKERS][BAND * SCREEN_W];
            int* slow = s_slow[wk.index];
            int nslow = 0;
            u64 in_pix = 0, in_frags = 0;
            const s32* cnt = g_fhead + y0 * SCREEN_W;
            for (int r = 0; r < rows; ++r)
                for (int x0 = 0; x0 < w; x0 += 8) {
                    // Most pixels hold no fragment: eight of them passed over at once.
                    const s32* c8 = cnt + r * SCREEN_W + x0;
                    if (x0 + 8 <= w &&
                        _mm_movemask_epi8(_mm_cmpeq_epi32(
                            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c8)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(c8 + 4))),
                            _mm_setzero_si128())) == 0xFFFF)
                        continue;
                    for (int x = x0; x < std::min(w, x0 + 8); ++x) {
                        const int p = r * SCREEN_W + x;
                        if (!cnt[p]) continue;
                        if (cnt[p] > MAX_FRAGS_PER_PIXEL || p == trace)
                            wk.ord_last[p] = 0xFFFFFFFFu;
                        if (wk.ord_last[p] == 0xFFFFFFFFu) {
                            slow[nslow++] = p;
                        } else {
                            ++in_pix;
                            in_frags += static_cast<u64>(cnt[p]);
                        }
                    }
                }
            if (g_ctx.stats) {
                wk.st.n[RD_N_INORDER_PIX] += in_pix;
                wk.st.n[RD_N_INORDER_FRAGS] += in_frags;
            }
            wk.nfrags = 0;
            each_triangle(wk.tspans,
                          [&](const Setup& s, const RowSpan* r, int n) { s.gather(s, wk, r, n); });
            clk.lap(RD_ST_TRANS);
            if (nslow) resolve_band8(wk, slow, nslow, trace);
            clk.lap(RD_ST_RESOLVE);
        }
    }
    for (int y = y0; y < y1; ++y) output_row(y);
    clk.lap(RD_ST_OUTPUT);
}

// Each band of the worker in turn: its triangles in submission order, then its resolve, so
// that the band's buffers and fragments stay in cache. A pixel sees the same triangles in
// the same order as when drawing triangle by triangle.
void raster(Worker& wk)
{
    constexpr int AHEAD = 8; // set-up records fetched ahead of their drawing
    const int n = g_ctx.nworkers, k = wk.index, h = g_ctx.draw_h;
    const int nbands = (h + BAND - 1) / BAND;
    wk.bc.state = -1;
    StageClock clk{wk.st};
    for (;;) {
        const int b = g_ctx.next_band.fetch_add(1, std::memory_order_relaxed);
        if (b >= nbands) break;
        // The band's items from each worker's bins, the set-up ranges in order.
        wk.band_items.clear();
        for (int i = 0; i < n; ++i) {
            const Worker& o = g_ctx.workers[i];
            wk.band_items.insert(wk.band_items.end(), o.bin_items.begin() + o.bin_start[b],
                                 o.bin_items.begin() + o.bin_start[b + 1]);
        }
        clk.lap(RD_ST_BIN);
        const int y0 = b * BAND, y1 = std::min(h, y0 + BAND);
        const BinItem* items = wk.band_items.data();
        const int count = static_cast<int>(wk.band_items.size());
        // The items are in list order: opaque ones, punch-through ones, translucent ones.
        int j1 = 0;
        while (j1 < count && items[j1].list == 0) ++j1;
        int j2 = j1;
        while (j2 < count && items[j2].list == 1) ++j2;
        wk.nfrags = 0;
        for (int y = y0; y < y1; ++y) clear_row(y, j1 > 0, j2 < count && !g_ctx.wide);
        clk.lap(RD_ST_CLEAR);
        // Opaque triangles: depth first, then the colour of each pixel's last one.
        // The covered runs of items [ja, jb) inside the band, item by item in submission
        // order: body(item, set-up, row, run). LINES: how much of the set-up to fetch ahead.
        auto each_run = [&]<int LINES>(const BinItem* its, int ja, int jb, int nits, auto&& body) {
            Run runs[BAND];
            for (int j = ja; j < jb; ++j) {
                if (j + AHEAD < nits) prefetch_setup<LINES>(its[j + AHEAD].setup);
                const Setup& s = g_ctx.setups[its[j].setup];
                const int ya = std::max<int>(its[j].ymin, y0);
                const int ye = std::min<int>(its[j].ymax, y1);
                row_span(s, ya, ye, runs);
                for (int y = ya; y < ye; ++y)
                    if (runs[y - ya].x0 < runs[y - ya].x1) {
                        if (g_ctx.stats) {
                            wk.st.n[RD_N_ROWS + s.list]++;
                            wk.st.n[RD_N_COVERED + s.list] +=
                                static_cast<u64>(runs[y - ya].x1 - runs[y - ya].x0);
                        }
                        body(its[j], s, y, runs[y - ya]);
                    }
            }
        };
        wk.spans.clear();
        each_run.template operator()<3>(
            items, 0, j1, count, [&](const BinItem& it, const Setup& s, int y, const Run& r) {
                depth_row(wk, s, y, r.x0, r.x1);
                wk.spans.push_back({it.setup, y, r.x0, r.x1});
            });
        clk.lap(RD_ST_DEPTH);
        if (g_ctx.wide) {
            band8(wk, y0, y1, items, j1, j2, count, each_run, clk);
            continue;
        }
        const RowSpan* spans = wk.spans.data();
        const int nspans = static_cast<int>(wk.spans.size());
        for (int i = 0; i < nspans; ++i) {
            const int a = i + AHEAD;
            if (a < nspans && spans[a].setup != spans[a - 1].setup)
                prefetch_setup<7>(spans[a].setup);
            const RowSpan& r = spans[i];
            const Setup& s = g_ctx.setups[r.setup];
            s.fn(s, wk, r.y, r.x0, r.x1);
        }
        clk.lap(RD_ST_OPAQUE);
        each_run.template operator()<7>(items, j1, j2, count,
                                        [&](const BinItem&, const Setup& s, int y, const Run& r) {
                                            s.fn(s, wk, y, r.x0, r.x1);
                                        });
        clk.lap(RD_ST_PUNCH);
        // Translucent triangles row by row, each row resolved at once: the row's fragments
        // stay in cache between their drawing and their sorting. The band's runs are found
        // triangle by triangle, then grouped by row in submission order.
        std::vector<RowSpan>& found = s_trans[k].found;
        std::vector<RowSpan>& by_row = s_trans[k].by_row;
        found.clear();
        int row_start[BAND + 1] = {};
        each_run.template operator()<3>(items, j2, count, count,
                                        [&](const BinItem& it, const Setup&, int y, const Run& r) {
                                            found.push_back({it.setup, y, r.x0, r.x1});
                                            row_start[y - y0 + 1]++;
                                        });
        for (int i = 0; i < BAND; ++i) row_start[i + 1] += row_start[i];
        by_row.resize(found.size());
        {
            int fill[BAND];
            for (int i = 0; i < BAND; ++i) fill[i] = row_start[i];
            for (const RowSpan& r : found) by_row[static_cast<size_t>(fill[r.y - y0]++)] = r;
        }
        for (int y = y0; y < y1; ++y) {
            wk.nfrags = 0;
            for (int i = row_start[y - y0]; i < row_start[y - y0 + 1]; ++i) {
                const RowSpan& r = by_row[static_cast<size_t>(i)];
                const Setup& s = g_ctx.setups[r.setup];
                s.fn(s, wk, r.y, r.x0, r.x1);
            }
            clk.lap(RD_ST_TRANS);
            if (!g_ctx.nosort) resolve_row(wk, y);
            clk.lap(RD_ST_RESOLVE);
            output_row(y);
            clk.lap(RD_ST_OUTPUT);
        }
    }
}

void setup_range(Worker& wk)
{
    StageClock clk{wk.st};
    const int n = g_ctx.nworkers, total = g_ctx.ntotal;
    const int per = (total + n - 1) / n;
    const int first = wk.index * per, last = std::min(total, first + per);
    const RdFrame& f = *rd_frame;
    int list = 0, base = 0;
    for (int g = first; g < last; ++g) {
        while (list < RD_LISTS - 1 && g - base >= f.lists[list].count)
            base += f.lists[list++].count;
        Setup& s = g_ctx.setups[g];
        setup_tri(s, list, f.lists[list].tris[g - base], g - base);
        const bool live = s.xmin < s.xmax && s.ymin < s.ymax;
        g_ctx.hot[g] = {static_cast<s16>(live ? s.ymin : 0), static_cast<s16>(live ? s.ymax : 0),
                        static_cast<s16>(list), 0};
        if (g_ctx.stats) wk.st.n[RD_N_LIVE] += live;
    }
    if (g_ctx.stats) wk.st.n[RD_N_TRIS] += static_cast<u64>(std::max(0, last - first));
    clk.lap(RD_ST_SETUP);
    // The range's triangles by band: counts, starts, then the items in order.
    const int nbands = (g_ctx.draw_h + BAND - 1) / BAND;
    const Hot* hot = g_ctx.hot;
    wk.bin_start.assign(static_cast<size_t>(nbands) + 1, 0);
    for (int i = first; i < last; ++i) {
        const Hot& t = hot[i];
        if (t.ymin >= t.ymax) continue;
        for (int b = t.ymin / BAND; b * BAND < t.ymax; ++b) wk.bin_start[b + 1]++;
    }
    for (int b = 0; b < nbands; ++b) wk.bin_start[b + 1] += wk.bin_start[b];
    wk.bin_items.resize(static_cast<size_t>(wk.bin_start[nbands]));
    wk.bin_fill.assign(wk.bin_start.begin(), wk.bin_start.end() - 1);
    for (int i = first; i < last; ++i) {
        const Hot& t = hot[i];
        if (t.ymin >= t.ymax) continue;
        for (int b = t.ymin / BAND; b * BAND < t.ymax; ++b)
            wk.bin_items[wk.bin_fill[b]++] = {i, t.ymin, t.ymax, t.list};
    }
    if (g_ctx.stats) wk.st.n[RD_N_ITEMS] += wk.bin_items.size();
    clk.lap(RD_ST_BIN);
}

} // namespace

void work(Worker& wk)
{
    if (g_ctx.phase == 0)
        setup_range(wk);
    else
        raster(wk);
}

} // namespace rdsoft
