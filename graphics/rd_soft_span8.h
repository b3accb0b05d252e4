// The software rasterizer's span routines for eight pixels at a time, built apart from the
// pixel-by-pixel ones and split by output kind over two files that compile in parallel.
// Only the functions marked for 256-bit vectors use them: the files are compiled with the
// project's ordinary flags, so that nothing shared is built for AVX2.
#pragma once
#include "graphics/rd_soft_raster.h"
#include "graphics/rd_soft_span8_step.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace rdsoft {

namespace {

// A triangle's row, eight pixels at a time on processors with 256-bit integer vectors. The
// planes give the values of the serial steps, eight at a time where that is shown exact;
// what follows works the eight pixels with the same operations in the same order as the
// pixel-by-pixel routine, so both draw the same bits. Texels and table entries are read one
// by one (vector gathers are slow on many processors); the bilinear cache is not needed here.
#define WIDE __attribute__((target("avx2")))
#define WIDE_INLINE __attribute__((target("avx2"), always_inline))

WIDE_INLINE inline __m256i w_set(int v)
{
    return _mm256_set1_epi32(v);
}
WIDE_INLINE inline __m256i w_to_coord(__m256 f)
{
    const __m256 lo = _mm256_set1_ps(-16777216.0f), hi = _mm256_set1_ps(16777216.0f);
    const __m256 gt = _mm256_cmp_ps(f, lo, _CMP_GT_OQ);
    const __m256 ord = _mm256_cmp_ps(f, f, _CMP_ORD_Q);
    f = _mm256_blendv_ps(_mm256_and_ps(lo, ord), f, gt);
    f = _mm256_blendv_ps(hi, f, _mm256_cmp_ps(f, hi, _CMP_LT_OQ));
    const __m256i i = _mm256_cvttps_epi32(f);
    const __m256 below = _mm256_cmp_ps(f, _mm256_cvtepi32_ps(i), _CMP_LT_OQ);
    return _mm256_add_epi32(i, _mm256_castps_si256(below));
}
// Address modes per axis (clamp, flip, wrap), the one the state asks for.
enum { A_WRAP, A_FLIP, A_CLAMP };
inline int axis_mode(bool clamp, bool flip)
{
    return clamp ? A_CLAMP : (flip ? A_FLIP : A_WRAP);
}
WIDE_INLINE inline __m256i w_address(__m256i q, __m256i n, int mode)
{
    const __m256i n1 = _mm256_sub_epi32(n, w_set(1));
    if (mode == A_WRAP) return _mm256_and_si256(q, n1);
    if (mode == A_CLAMP) return _mm256_min_epi32(_mm256_max_epi32(q, _mm256_setzero_si256()), n1);
    const __m256i n2 = _mm256_add_epi32(n, n1);
    const __m256i f = _mm256_and_si256(q, n2);
    return _mm256_blendv_epi8(_mm256_sub_epi32(n2, f), f, _mm256_cmpgt_epi32(n, f));
}
// Row times row length: both below 2^15, so one multiply-add of 16-bit halves.
WIDE_INLINE inline __m256i w_row(__m256i r, __m256i w)
{
    return _mm256_madd_epi16(r, w);
}
// For each mask of eight lanes, the indices of its set lanes packed to the front, four bits
// each.
constexpr auto COMPRESS = [] {
    std::array<u32, 256> t{};
    for (int m = 0; m < 256; ++m)
        for (int i = 0, j = 0; i < 8; ++i)
            if ((m >> i) & 1) t[m] |= static_cast<u32>(i) << (4 * j++);
    return t;
}();
WIDE_INLINE inline __m256i w_compress(int mask)
{
    const __m256i p = _mm256_srlv_epi32(_mm256_set1_epi32(static_cast<int>(COMPRESS[mask])),
                                        _mm256_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28));
    return _mm256_and_si256(p, w_set(15));
}
WIDE_INLINE inline __m256i w_byte(__m256i t, int sh)
{
    return _mm256_and_si256(_mm256_srli_epi32(t, sh), w_set(0xFF));
}
// x / 255 for x < 2^16 in 32-bit lanes.
WIDE_INLINE inline __m256i w_div255(__m256i x)
{
    return _mm256_srli_epi32(_mm256_mulhi_epu16(x, w_set(0x8081)), 7);
}
WIDE_INLINE inline __m256i w_mul(__m256i a, __m256i b)
{
    return _mm256_mullo_epi16(a, b); // both below 256: the product fits the low half
}
WIDE_INLINE inline __m256i w_clamp255(__m256i v)
{
    return _mm256_min_epi32(_mm256_max_epi32(v, _mm256_setzero_si256()), w_set(255));
}
WIDE_INLINE inline __m256i w_channel(__m256 cw, __m256 w)
{
    __m256 f = _mm256_add_ps(_mm256_mul_ps(cw, w), _mm256_set1_ps(0.5f));
    f = _mm256_min_ps(_mm256_max_ps(f, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
    return _mm256_cvttps_epi32(f);
}
// The texels at idx (the lanes' levels when MIP, else the fixed level's), as ARGB words:
// from the level's copies when they exist, else converted through the table. Element loads
// put together in registers.
template <bool MIP>
WIDE_INLINE inline __m256i w_fetch(const TexInfo& t, const u8* base, const u32* copy, __m256i lv,
                                   __m256i idx)
{
    alignas(32) int li[8], ii[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(ii), idx);
    if constexpr (MIP) _mm256_store_si256(reinterpret_cast<__m256i*>(li), lv);
    auto put = [&](auto texel) WIDE_INLINE {
        __m128i lo = _mm_cvtsi32_si128(texel(0));
        lo = _mm_insert_epi32(lo, texel(1), 1);
        lo = _mm_insert_epi32(lo, texel(2), 2);
        lo = _mm_insert_epi32(lo, texel(3), 3);
        __m128i hi = _mm_cvtsi32_si128(texel(4));
        hi = _mm_insert_epi32(hi, texel(5), 1);
        hi = _mm_insert_epi32(hi, texel(6), 2);
        hi = _mm_insert_epi32(hi, texel(7), 3);
        return _mm256_set_m128i(hi, lo);
    };
    if (copy)
        return put([&](int i) __attribute__((always_inline)) {
            const u32* lp = MIP ? t.argb[li[i]] : copy;
            return static_cast<int>(lp[ii[i]]);
        });
    const u32* lut = t.lut;
    if (t.bpp == 2)
        return put([&](int i) __attribute__((always_inline)) {
            const u8* p = (MIP ? t.level[li[i]] : base) + 2 * static_cast<size_t>(ii[i]);
            u16 raw;
            memcpy(&raw, p, 2);
            return static_cast<int>(lut[raw]);
        });
    const u32 add = t.index_add;
    return put([&](int i) __attribute__((always_inline)) {
        const u8* lp = MIP ? t.level[li[i]] : base;
        return static_cast<int>(lut[(lp[ii[i]] + add) & 0x3FF]);
    });
}
// The texels at idx and idx + 1 of each lane (the next column of the same row), one read
// for both.
template <bool MIP>
WIDE_INLINE inline void w_fetch_pair(const TexInfo& t, const u8* base, const u32* copy, __m256i lv,
                                     __m256i idx, __m256i& left, __m256i& right)
{
    alignas(32) int li[8], ii[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(ii), idx);
    if constexpr (MIP) _mm256_store_si256(reinterpret_cast<__m256i*>(li), lv);
    // Each lane's pair as one 64-bit word, left texel low.
    auto pair = [&](int i) __attribute__((always_inline))->long long
    {
        if (copy) {
            const u32* lp = (MIP ? t.argb[li[i]] : copy) + ii[i];
            long long v;
            memcpy(&v, lp, 8);
            return v;
        }
        const u8* p = (MIP ? t.level[li[i]] : base) + 2 * static_cast<size_t>(ii[i]);
        u32 raw;
        memcpy(&raw, p, 4);
        return static_cast<long long>(t.lut[raw & 0xFFFF]) |
               (static_cast<long long>(t.lut[raw >> 16]) << 32);
    };
    // Lanes 0, 1, 4, 5 and 2, 3, 6, 7 of each, then split into left and right.
    const __m256i p0 = _mm256_set_epi64x(pair(5), pair(4), pair(1), pair(0));
    const __m256i p1 = _mm256_set_epi64x(pair(7), pair(6), pair(3), pair(2));
    const __m256 q0 = _mm256_castsi256_ps(p0), q1 = _mm256_castsi256_ps(p1);
    left = _mm256_castps_si256(_mm256_shuffle_ps(q0, q1, 0x88));
    right = _mm256_castps_si256(_mm256_shuffle_ps(q0, q1, 0xDD));
}
WIDE_INLINE inline __m256 w_fog_factor(__m256 z)
{
    const f32* tab = rd_fog.table;
    __m256 f = _mm256_mul_ps(_mm256_set1_ps(rd_fog.density), z);
    const __m256 below = _mm256_cmp_ps(f, _mm256_set1_ps(1.0f), _CMP_NGE_UQ);
    const __m256 top = _mm256_set1_ps(255.9999f);
    f = _mm256_blendv_ps(f, top, _mm256_cmp_ps(f, top, _CMP_GT_OQ));
    const __m256i bits = _mm256_castps_si256(f);
    const __m256i e = _mm256_sub_epi32(_mm256_srli_epi32(bits, 23), w_set(127));
    const __m256 mant = _mm256_castsi256_ps(
        _mm256_or_si256(_mm256_and_si256(bits, w_set(0x7FFFFF)), w_set(0x3F800000)));
    const __m256 sixteen = _mm256_set1_ps(16.0f);
    const __m256 i = _mm256_add_ps(_mm256_mul_ps(sixteen, _mm256_cvtepi32_ps(e)),
                                   _mm256_mul_ps(sixteen, _mm256_sub_ps(mant, _mm256_set1_ps(1))));
    const __m256i k = _mm256_cvttps_epi32(i);
    const __m256i kc = _mm256_min_epi32(_mm256_max_epi32(k, _mm256_setzero_si256()), w_set(126));
    alignas(32) int ki[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(ki), kc);
    const __m256 t0 = _mm256_setr_ps(tab[ki[0]], tab[ki[1]], tab[ki[2]], tab[ki[3]], tab[ki[4]],
                                     tab[ki[5]], tab[ki[6]], tab[ki[7]]);
    const __m256 t1 =
        _mm256_setr_ps(tab[ki[0] + 1], tab[ki[1] + 1], tab[ki[2] + 1], tab[ki[3] + 1],
                       tab[ki[4] + 1], tab[ki[5] + 1], tab[ki[6] + 1], tab[ki[7] + 1]);
    const __m256 lerp = _mm256_add_ps(
        t0, _mm256_mul_ps(_mm256_sub_ps(i, _mm256_cvtepi32_ps(k)), _mm256_sub_ps(t1, t0)));
    const __m256 inner = _mm256_castsi256_ps(_mm256_cmpgt_epi32(w_set(127), k));
    const __m256 v = _mm256_blendv_ps(_mm256_set1_ps(tab[127]), lerp, inner);
    return _mm256_blendv_ps(v, _mm256_set1_ps(tab[0]), below);
}
WIDE_INLINE inline __m256i w_fog_channel(__m256i k, __m256i fog, __m256 factor)
{
    const __m256 d = _mm256_cvtepi32_ps(_mm256_sub_epi32(fog, k));
    const __m256 half = _mm256_blendv_ps(_mm256_set1_ps(-0.5f), _mm256_set1_ps(0.5f),
                                         _mm256_castsi256_ps(_mm256_cmpgt_epi32(fog, k)));
    return _mm256_add_epi32(k, _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(d, factor), half)));
}
struct WBlend {
    __m256i other, as, ad, inv;
};
WIDE_INLINE inline WBlend w_blend_sel(const BlendSel& b)
{
    return {w_set(static_cast<int>(b.m_other)), w_set(static_cast<int>(b.m_as)),
            w_set(static_cast<int>(b.m_ad)), w_set(static_cast<int>(b.inv))};
}
WIDE_INLINE inline __m256i w_blend(__m256i s, __m256i d, const WBlend& fs, const WBlend& fd)
{
    const __m256i as = _mm256_srli_epi32(s, 24), ad = _mm256_srli_epi32(d, 24);
    __m256i out = _mm256_setzero_si256();
#pragma GCC unroll 4
    for (int sh = 0; sh < 32; sh += 8) {
        const __m256i sc = w_byte(s, sh), dc = w_byte(d, sh);
        __m256i f1 = _mm256_or_si256(_mm256_and_si256(dc, fs.other), _mm256_and_si256(as, fs.as));
        f1 = _mm256_xor_si256(_mm256_or_si256(f1, _mm256_and_si256(ad, fs.ad)), fs.inv);
        __m256i f2 = _mm256_or_si256(_mm256_and_si256(sc, fd.other), _mm256_and_si256(as, fd.as));
        f2 = _mm256_xor_si256(_mm256_or_si256(f2, _mm256_and_si256(ad, fd.ad)), fd.inv);
        const __m256i v =
            _mm256_add_epi32(_mm256_add_epi32(w_mul(sc, f1), w_mul(dc, f2)), w_set(127));
        const __m256i v1 = _mm256_add_epi32(v, w_set(1));
        __m256i q = _mm256_add_epi32(v1, _mm256_srli_epi32(v, 8));
        q = _mm256_srli_epi32(_mm256_add_epi32(v1, _mm256_srli_epi32(q, 8)), 8);
        q = _mm256_min_epi32(q, w_set(255));
        out = _mm256_or_si256(out, _mm256_slli_epi32(q, sh));
    }
    return out;
}

template <int TEX, bool MIP, int COL, int OUT, bool FOG>
WIDE void span8(const Setup& s, Worker& wk, int y, int x0, int x1)
{
    // Short rows go pixel by pixel.
    if (x1 - x0 < 8) return s.fn_short(s, wk, y, x0, x1);
    constexpr int SAMP = TEX == 0 ? 0 : (TEX <= 4 ? 1 : 2);
    constexpr int SH = (TEX - 1) & 3;
    constexpr int NC = COL == 0 ? 0 : (COL == 1 ? 4 : 8);
    const int row = y * SCREEN_W;
    f32* zb = g_zbuf + row;
    u32* cb = g_cbuf + row;
    const s32* win = g_win + row;
    const double px = x0, py = y;
    auto start = [&](int q) { return s.plane[q][0] + s.plane[q][1] * px + s.plane[q][2] * py; };
    WPlane pW, pU, pV, pC[NC ? NC : 1];
    wplane_start(pW, start(0), s.plane[0][1]);
    if constexpr (TEX != 0) {
        wplane_start(pU, start(1), s.plane[1][1]);
        wplane_start(pV, start(2), s.plane[2][1]);
    }
    for (int k = 0; k < NC; ++k) wplane_start(pC[k], start(3 + k), s.plane[3 + k][1]);
    bool first = true;
    static constexpr TexInfo NO_TEX{};
    const TexInfo& tx = TEX != 0 ? *s.info->tex : NO_TEX;
    const int levels = tx.levels;
    int mu = A_WRAP, mv = A_WRAP;
    if constexpr (TEX != 0) {
        const u8 uvm = s.state->uv_mode;
        mu = axis_mode(uvm & 2, uvm & 8);
        mv = axis_mode(uvm & 1, uvm & 4);
    }
    const int fixed_level = s.level < 0 ? 0 : s.level;
    const u8* fixed_base = TEX != 0 ? tx.level[fixed_level] : nullptr;
    // The levels' ARGB copies, when every level that can be read has one.
    const u32* copy = TEX != 0 ? tx.argb[fixed_level] : nullptr;
    if constexpr (MIP)
        for (int l = 0; l <= levels && copy; ++l) copy = tx.argb[l] ? copy : nullptr;
    const __m256i W0i = w_set(tx.w[0]), H0i = w_set(tx.h[0]);
    const __m256i fixed_w = w_set(tx.w[fixed_level]), fixed_h = w_set(tx.h[fixed_level]);
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const u32 dm = s.dmask;
    const __m256 mU = _mm256_castsi256_ps(w_set(dm & 1 ? -1 : 0));
    const __m256 mL = _mm256_castsi256_ps(w_set(dm & 2 ? -1 : 0));
    const __m256 mE = _mm256_castsi256_ps(w_set(dm & 4 ? -1 : 0));
    const __m256 mG = _mm256_castsi256_ps(w_set(dm & 16 ? -1 : 0));
    const __m256i vindex = w_set(s.index);
    const __m256i ua_or = w_set(static_cast<int>(s.ua_or));
    const __m256i ta_or = w_set(static_cast<int>(s.ta_or));
    const __m256i cba = w_set(static_cast<int>(s.cbase >> 24)),
                  cbr = w_byte(w_set(static_cast<int>(s.cbase)), 16),
                  cbg = w_byte(w_set(static_cast<int>(s.cbase)), 8),
                  cbb = w_byte(w_set(static_cast<int>(s.cbase)), 0);
    const __m256i cor = w_byte(w_set(static_cast<int>(s.coffs)), 16),
                  cog = w_byte(w_set(static_cast<int>(s.coffs)), 8),
                  cob = w_byte(w_set(static_cast<int>(s.coffs)), 0);
    const bool fog_m3 = s.fog_m3 != 0;
    const u32 fogc = rd_fog.color;
    const __m256i fr = w_set(static_cast<int>((fogc >> 16) & 0xFF)),
                  fg = w_set(static_cast<int>((fogc >> 8) & 0xFF)),
                  fb = w_set(static_cast<int>(fogc & 0xFF));
    const __m256 ldudx = _mm256_set1_ps(s.dudx), ldudy = _mm256_set1_ps(s.dudy);
    const __m256 ldvdx = _mm256_set1_ps(s.dvdx), ldvdy = _mm256_set1_ps(s.dvdy);
    const __m256 ldwdx = _mm256_set1_ps(s.dwdx), ldwdy = _mm256_set1_ps(s.dwdy);
    const f32 bias = BIAS[s.state->mip_adjust & 15];
    const WBlend bs = w_blend_sel(s.info->src), bd = w_blend_sel(s.info->dst);
    Fragment* frags = wk.frags;
    int nfrags = wk.nfrags, capfrags = wk.capfrags;
    const int L_index = s.index;
    [[maybe_unused]] const s32 state_bits = s.state_index << 10;
    [[maybe_unused]] const __m256i vtri = w_set(L_index);
    [[maybe_unused]] s32* fh = g_fhead + row;

    for (int x = x0; x < x1; x += 8) {
        const int n = std::min(8, x1 - x);
        if (!first) {
            wplane_next(pW);
            if constexpr (TEX != 0) {
                wplane_next(pU);
                wplane_next(pV);
            }
            for (int k = 0; k < NC; ++k) wplane_next(pC[k]);
        }
        first = false;
        const __m256i valid = _mm256_cmpgt_epi32(w_set(n), iota);
        __m256i live;
        __m256 z;
        if constexpr (OUT == 0) {
            live = _mm256_and_si256(
                valid, _mm256_cmpeq_epi32(_mm256_maskload_epi32(win + x, valid), vindex));
            if (_mm256_testz_si256(live, live)) continue;
            z = wplane_f32(pW);
        } else {
            z = wplane_f32(pW);
            const __m256 zs = _mm256_maskload_ps(zb + x, valid);
            __m256 pass = _mm256_and_ps(_mm256_cmp_ps(z, zs, _CMP_LT_OQ), mL);
            pass = _mm256_or_ps(pass, _mm256_and_ps(_mm256_cmp_ps(z, zs, _CMP_EQ_OQ), mE));
            pass = _mm256_or_ps(pass, _mm256_and_ps(_mm256_cmp_ps(z, zs, _CMP_GT_OQ), mG));
            pass = _mm256_or_ps(pass, _mm256_and_ps(_mm256_cmp_ps(z, zs, _CMP_UNORD_Q), mU));
            live = _mm256_and_si256(valid, _mm256_castps_si256(pass));
        }
        live = _mm256_and_si256(
            live, _mm256_castps_si256(_mm256_cmp_ps(z, _mm256_setzero_ps(), _CMP_GT_OQ)));
        int mask = _mm256_movemask_ps(_mm256_castsi256_ps(live));
        if (!mask) continue;
        __m256 uw = _mm256_setzero_ps(), vw = _mm256_setzero_ps();
        if constexpr (TEX != 0) {
            uw = wplane_f32(pU);
            vw = wplane_f32(pV);
        }
        __m256 cf[NC ? NC : 1];
        for (int k = 0; k < NC; ++k) cf[k] = wplane_f32(pC[k]);
        const __m256 w = _mm256_div_ps(_mm256_set1_ps(1.0f), z);

        __m256i ba = cba, br = cbr, bg = cbg, bb = cbb, orr = cor, og = cog, ob = cob;
        if constexpr (COL != 0) {
            ba = _mm256_or_si256(w_channel(cf[0], w), ua_or);
            br = w_channel(cf[1], w);
            bg = w_channel(cf[2], w);
            bb = w_channel(cf[3], w);
            if constexpr (COL == 2) {
                orr = w_channel(cf[5], w);
                og = w_channel(cf[6], w);
                ob = w_channel(cf[7], w);
            }
        }
        __m256i a, r, g, b;
        if constexpr (TEX == 0) {
            a = ba;
            r = br;
            g = bg;
            b = bb;
        } else {
            const __m256 u = _mm256_mul_ps(uw, w);
            const __m256 v = _mm256_mul_ps(vw, w);
            __m256i lv = w_set(fixed_level);
            __m256i wl = fixed_w, hl = fixed_h;
            if constexpr (MIP) {
                const __m256 dudx = _mm256_mul_ps(_mm256_sub_ps(ldudx, _mm256_mul_ps(u, ldwdx)), w);
                const __m256 dudy = _mm256_mul_ps(_mm256_sub_ps(ldudy, _mm256_mul_ps(u, ldwdy)), w);
                const __m256 dvdx = _mm256_mul_ps(_mm256_sub_ps(ldvdx, _mm256_mul_ps(v, ldwdx)), w);
                const __m256 dvdy = _mm256_mul_ps(_mm256_sub_ps(ldvdy, _mm256_mul_ps(v, ldwdy)), w);
                const __m256 W0 = _mm256_cvtepi32_ps(W0i), H0 = _mm256_cvtepi32_ps(H0i);
                const __m256 ax = _mm256_mul_ps(dudx, W0), bx = _mm256_mul_ps(dvdx, H0);
                const __m256 ay = _mm256_mul_ps(dudy, W0), by = _mm256_mul_ps(dvdy, H0);
                const __m256 mx = _mm256_add_ps(_mm256_mul_ps(ax, ax), _mm256_mul_ps(bx, bx));
                const __m256 my = _mm256_add_ps(_mm256_mul_ps(ay, ay), _mm256_mul_ps(by, by));
                const __m256 m = _mm256_max_ps(mx, my);
                const __m256i pos =
                    _mm256_castps_si256(_mm256_cmp_ps(m, _mm256_setzero_ps(), _CMP_GT_OQ));
                const __m256i bits = _mm256_castps_si256(m);
                const __m256i mant = _mm256_and_si256(bits, w_set(0x7FFFFF));
                const __m256i e = _mm256_sub_epi32(_mm256_srli_epi32(bits, 23), w_set(127));
                __m256i fast = _mm256_and_si256(_mm256_cmpgt_epi32(e, w_set(-127)),
                                                _mm256_cmpgt_epi32(w_set(128), e));
                fast = _mm256_and_si256(fast, _mm256_cmpgt_epi32(mant, w_set(1 << 11)));
                fast =
                    _mm256_and_si256(fast, _mm256_cmpgt_epi32(w_set(0x7FFFFF - (1 << 11)), mant));
                __m256i l = _mm256_add_epi32(_mm256_srai_epi32(_mm256_add_epi32(e, w_set(1)), 1),
                                             w_set(static_cast<int>(bias)));
                l = _mm256_min_epi32(_mm256_max_epi32(l, _mm256_setzero_si256()), w_set(levels));
                lv = _mm256_and_si256(l, pos);
                const int slow = _mm256_movemask_ps(
                    _mm256_castsi256_ps(_mm256_andnot_si256(fast, _mm256_and_si256(pos, live))));
                if (slow) {
                    alignas(32) int li[8];
                    alignas(32) f32 mi[8];
                    _mm256_store_si256(reinterpret_cast<__m256i*>(li), lv);
                    _mm256_store_ps(mi, m);
                    for (int i = 0; i < 8; ++i)
                        if ((slow >> i) & 1) li[i] = level_of(mi[i], bias, levels);
                    lv = _mm256_load_si256(reinterpret_cast<const __m256i*>(li));
                }
                lv = _mm256_and_si256(lv, live);
                // A level's size is max(1, size >> level).
                wl = _mm256_max_epi32(_mm256_srlv_epi32(W0i, lv), w_set(1));
                hl = _mm256_max_epi32(_mm256_srlv_epi32(H0i, lv), w_set(1));
            }
            const __m256 wlf = _mm256_cvtepi32_ps(wl), hlf = _mm256_cvtepi32_ps(hl);
            __m256i ta, tr, tg, tb;
            if constexpr (SAMP == 1) {
                const __m256i c = w_address(w_to_coord(_mm256_mul_ps(u, wlf)), wl, mu);
                const __m256i rw = w_address(w_to_coord(_mm256_mul_ps(v, hlf)), hl, mv);
                const __m256i idx = _mm256_add_epi32(w_row(rw, wl), c);
                const __m256i t = _mm256_or_si256(
                    w_fetch<MIP>(tx, fixed_base, copy, lv, _mm256_and_si256(idx, live)), ta_or);
                ta = _mm256_srli_epi32(t, 24);
                tr = w_byte(t, 16);
                tg = w_byte(t, 8);
                tb = w_byte(t, 0);
            } else {
                const __m256 half = _mm256_set1_ps(0.5f);
                const __m256 ss = _mm256_sub_ps(_mm256_mul_ps(u, wlf), half);
                const __m256 tt = _mm256_sub_ps(_mm256_mul_ps(v, hlf), half);
                const __m256i xi = w_to_coord(ss), yi = w_to_coord(tt);
                const __m256 fu = _mm256_sub_ps(ss, _mm256_cvtepi32_ps(xi));
                const __m256 fv = _mm256_sub_ps(tt, _mm256_cvtepi32_ps(yi));
                const __m256 one = _mm256_set1_ps(1.0f);
                const __m256 fu1 = _mm256_sub_ps(one, fu), fv1 = _mm256_sub_ps(one, fv);
                const __m256i c0 = w_address(xi, wl, mu);
                const __m256i c1 = w_address(_mm256_add_epi32(xi, w_set(1)), wl, mu);
                const __m256i r0 = w_row(w_address(yi, hl, mv), wl);
                const __m256i r1 = w_row(w_address(_mm256_add_epi32(yi, w_set(1)), hl, mv), wl);
                auto tap = [&](__m256i rr, __m256i cc) WIDE_INLINE {
                    const __m256i i = _mm256_and_si256(_mm256_add_epi32(rr, cc), live);
                    return _mm256_or_si256(w_fetch<MIP>(tx, fixed_base, copy, lv, i), ta_or);
                };
                __m256i t00, t10, t01, t11;
                const __m256i next = _mm256_cmpeq_epi32(c1, _mm256_add_epi32(c0, w_set(1)));
                if (TEX != 0 && (copy || tx.bpp == 2) && _mm256_testc_si256(next, live)) {
                    // Both columns side by side in every lane.
                    w_fetch_pair<MIP>(tx, fixed_base, copy, lv,
                                      _mm256_and_si256(_mm256_add_epi32(r0, c0), live), t00, t10);
                    w_fetch_pair<MIP>(tx, fixed_base, copy, lv,
                                      _mm256_and_si256(_mm256_add_epi32(r1, c0), live), t01, t11);
                    t00 = _mm256_or_si256(t00, ta_or);
                    t10 = _mm256_or_si256(t10, ta_or);
                    t01 = _mm256_or_si256(t01, ta_or);
                    t11 = _mm256_or_si256(t11, ta_or);
                } else {
                    t00 = tap(r0, c0);
                    t10 = tap(r0, c1);
                    t01 = tap(r1, c0);
                    t11 = tap(r1, c1);
                }
                __m256i ch[4];
#pragma GCC unroll 4
                for (int k = 0; k < 4; ++k) {
                    const int sh = 24 - 8 * k;
                    const __m256 T00 = _mm256_cvtepi32_ps(w_byte(t00, sh));
                    const __m256 T10 = _mm256_cvtepi32_ps(w_byte(t10, sh));
                    const __m256 T01 = _mm256_cvtepi32_ps(w_byte(t01, sh));
                    const __m256 T11 = _mm256_cvtepi32_ps(w_byte(t11, sh));
                    const __m256 top =
                        _mm256_add_ps(_mm256_mul_ps(T11, fu), _mm256_mul_ps(T01, fu1));
                    const __m256 bot =
                        _mm256_add_ps(_mm256_mul_ps(T10, fu), _mm256_mul_ps(T00, fu1));
                    const __m256 val =
                        _mm256_add_ps(_mm256_mul_ps(top, fv), _mm256_mul_ps(bot, fv1));
                    ch[k] = w_clamp255(_mm256_cvttps_epi32(val));
                }
                ta = ch[0];
                tr = ch[1];
                tg = ch[2];
                tb = ch[3];
            }
            if constexpr (SH == 0) {
                a = ta;
                r = tr;
                g = tg;
                b = tb;
            } else if constexpr (SH == 2) {
                const __m256i ia = _mm256_sub_epi32(w_set(255), ta);
                r = w_div255(_mm256_add_epi32(w_mul(tr, ta), w_mul(br, ia)));
                g = w_div255(_mm256_add_epi32(w_mul(tg, ta), w_mul(bg, ia)));
                b = w_div255(_mm256_add_epi32(w_mul(tb, ta), w_mul(bb, ia)));
                a = ba;
            } else {
                r = w_div255(w_mul(tr, br));
                g = w_div255(w_mul(tg, bg));
                b = w_div255(w_mul(tb, bb));
                a = SH == 1 ? ta : w_div255(w_mul(ta, ba));
            }
        }
        r = _mm256_min_epi32(_mm256_add_epi32(r, orr), w_set(255));
        g = _mm256_min_epi32(_mm256_add_epi32(g, og), w_set(255));
        b = _mm256_min_epi32(_mm256_add_epi32(b, ob), w_set(255));
        if constexpr (FOG) {
            const __m256 f = w_fog_factor(z);
            if (fog_m3) {
                r = fr;
                g = fg;
                b = fb;
                a = _mm256_cvttps_epi32(
                    _mm256_add_ps(_mm256_mul_ps(f, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
            } else {
                r = w_fog_channel(r, fr, f);
                g = w_fog_channel(g, fg, f);
                b = w_fog_channel(b, fb, f);
            }
        }
        const __m256i color =
            _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(a, 24), _mm256_slli_epi32(r, 16)),
                            _mm256_or_si256(_mm256_slli_epi32(g, 8), b));

        if constexpr (OUT == 0) {
            _mm256_maskstore_epi32(reinterpret_cast<int*>(cb + x), live, color);
        } else if constexpr (OUT == 1 || OUT == 3) {
            if constexpr (OUT == 1)
                live = _mm256_and_si256(live, _mm256_cmpgt_epi32(_mm256_setzero_si256(), color));
            const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(cb + x), live);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(cb + x), live, w_blend(color, d, bs, bd));
            if constexpr (OUT == 1) _mm256_maskstore_ps(zb + x, live, z);
        } else {
            if (capfrags - nfrags < 8) {
                wk.nfrags = nfrags;
                if (grow_frags(wk)) {
                    frags = wk.frags;
                    capfrags = wk.capfrags;
                }
            }
            const __m256i xs = _mm256_or_si256(_mm256_add_epi32(iota, w_set(x)), w_set(state_bits));
            if (capfrags - nfrags >= 8) {
                // The live lanes packed to the front, then as four pairs of fragments.
                const __m256i perm = w_compress(mask);
                const __m256i zc = _mm256_permutevar8x32_epi32(_mm256_castps_si256(z), perm);
                const __m256i cc = _mm256_permutevar8x32_epi32(color, perm);
                const __m256i xc = _mm256_permutevar8x32_epi32(xs, perm);
                const __m256i zl = _mm256_unpacklo_epi32(zc, cc),
                              zh = _mm256_unpackhi_epi32(zc, cc);
                const __m256i tl = _mm256_unpacklo_epi32(vtri, xc),
                              th = _mm256_unpackhi_epi32(vtri, xc);
                const __m256i f04 = _mm256_unpacklo_epi64(zl, tl),
                              f15 = _mm256_unpackhi_epi64(zl, tl);
                const __m256i f26 = _mm256_unpacklo_epi64(zh, th),
                              f37 = _mm256_unpackhi_epi64(zh, th);
                __m256i* o = reinterpret_cast<__m256i*>(frags + nfrags);
                _mm256_storeu_si256(o, _mm256_permute2x128_si256(f04, f15, 0x20));
                _mm256_storeu_si256(o + 1, _mm256_permute2x128_si256(f26, f37, 0x20));
                _mm256_storeu_si256(o + 2, _mm256_permute2x128_si256(f04, f15, 0x31));
                _mm256_storeu_si256(o + 3, _mm256_permute2x128_si256(f26, f37, 0x31));
                nfrags += std::popcount(static_cast<unsigned>(mask));
                const __m256i h = _mm256_maskload_epi32(fh + x, live);
                _mm256_maskstore_epi32(fh + x, live, _mm256_sub_epi32(h, live));
            } else {
                // No room for all eight: one by one, each dropped that finds none.
                alignas(32) f32 zz[8];
                alignas(32) u32 cc[8];
                _mm256_store_ps(zz, z);
                _mm256_store_si256(reinterpret_cast<__m256i*>(cc), color);
                for (; mask; mask &= mask - 1) {
                    const int i = std::countr_zero(static_cast<unsigned>(mask));
                    if (nfrags == capfrags) {
                        wk.nfrags = nfrags;
                        if (!grow_frags(wk)) continue;
                        frags = wk.frags;
                        capfrags = wk.capfrags;
                    }
                    frags[nfrags++] = {zz[i], cc[i], L_index, (x + i) | state_bits};
                    fh[x + i]++;
                }
            }
        }
    }
    if constexpr (OUT == 2) {
        wk.frags = frags;
        wk.nfrags = nfrags;
        wk.capfrags = capfrags;
    }
}

// The routines of outputs LO..HI; the others are never picked from this family.
template <int LO, int HI> struct Wide {
    template <int TEX, bool MIP, int COL, int OUT, bool FOG>
    WIDE static void fn(const Setup& s, Worker& wk, int y, int x0, int x1)
    {
        if constexpr (OUT >= LO && OUT <= HI) span8<TEX, MIP, COL, OUT, FOG>(s, wk, y, x0, x1);
    }
};

} // namespace

// Translucent outputs (stored for sorting, blended at once).
SpanFn pick_span8_translucent(int tex, int shading, bool mip, int col, int out, bool fog);

} // namespace rdsoft
