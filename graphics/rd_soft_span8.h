// The software rasterizer's shading routines for eight pixels at a time, built apart from the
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

// The pixels a triangle's rows gathered (Lanes), eight at a time on processors with 256-bit
// integer vectors: each pixel is worked with the same operations in the same order as the
// pixel-by-pixel routine, from the same f32 values of its planes, so both draw the same bits.
// Texels and table entries are read one by one (vector gathers are slow on many processors);
// the bilinear cache is not needed here.
// The files that define SPAN8_EVEX build the same routines again for processors with
// AVX-512VL: the same operations on the same lanes, with twice the vector registers to hold
// them (fewer spills) and the shorter masked forms.
#ifdef SPAN8_EVEX
#define WIDE_TARGET "avx2,avx512f,avx512vl,avx512bw,avx512dq"
#else
#define WIDE_TARGET "avx2"
#endif
#define WIDE __attribute__((target(WIDE_TARGET)))
#define WIDE_INLINE __attribute__((target(WIDE_TARGET), always_inline))

WIDE_INLINE inline __m256i w_set(int v)
{
    return _mm256_set1_epi32(v);
}
// The floor of f clamped to +-2^24 (where every float is exact), 0 for a NaN: the maximum
// gives its second operand for a NaN, which the ordered mask then clears.
WIDE_INLINE inline __m256i w_to_coord(__m256 f)
{
    const __m256 lo = _mm256_set1_ps(-16777216.0f), hi = _mm256_set1_ps(16777216.0f);
    const __m256 c = _mm256_min_ps(_mm256_max_ps(f, lo), hi);
    const __m256 n = _mm256_and_ps(c, _mm256_cmp_ps(f, f, _CMP_ORD_Q));
    return _mm256_cvttps_epi32(_mm256_round_ps(n, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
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
// Byte sh / 8 of each lane, as a shuffle (sh is a constant where it is called).
WIDE_INLINE inline __m256i w_byte(__m256i t, int sh)
{
    if (sh == 24) return _mm256_srli_epi32(t, 24);
    const char b = static_cast<char>(sh / 8);
    return _mm256_shuffle_epi8(t, _mm256_setr_epi8(b, -1, -1, -1, b + 4, -1, -1, -1, b + 8, -1, -1,
                                                   -1, b + 12, -1, -1, -1, b, -1, -1, -1, b + 4, -1,
                                                   -1, -1, b + 8, -1, -1, -1, b + 12, -1, -1, -1));
}
// The smallest and the largest lane of lanes that lie in [0, 65535] (texel columns: a level
// is at most 1024 wide): the lanes as eight 16-bit words, whose smallest one instruction
// finds, and whose largest is the smallest of their complements.
struct WRange {
    int lo, hi;
};
WIDE_INLINE inline WRange w_range(__m256i x)
{
    const __m128i w = _mm_packus_epi32(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
    const int lo = _mm_extract_epi16(_mm_minpos_epu16(w), 0);
    const int nhi = _mm_extract_epi16(_mm_minpos_epu16(_mm_xor_si128(w, _mm_set1_epi32(-1))), 0);
    return {lo, 0xFFFF - nhi};
}
WIDE_INLINE inline __m256i w_lane0(__m256i x)
{
    return _mm256_permutevar8x32_epi32(x, _mm256_setzero_si256());
}
// Texels of one row of a level's ARGB copy read as whole runs of eight: the row's texels
// from first on (first + 16 at most reaching past its end, where nothing is read), and the
// texel at each lane's column first + d, d below 16.
struct Window {
    __m256i a, b;
    WIDE_INLINE void load(const u32* row, int first, int width, bool two)
    {
        const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const int* p = reinterpret_cast<const int*>(row + first);
        a = _mm256_maskload_epi32(p, _mm256_cmpgt_epi32(_mm256_set1_epi32(width - first), iota));
        if (two)
            b = _mm256_maskload_epi32(
                p + 8, _mm256_cmpgt_epi32(_mm256_set1_epi32(width - first - 8), iota));
    }
    WIDE_INLINE __m256i at(__m256i d, bool two) const
    {
        const __m256i lo = _mm256_permutevar8x32_epi32(a, d);
        if (!two) return lo;
        return _mm256_blendv_epi8(lo, _mm256_permutevar8x32_epi32(b, d),
                                  _mm256_cmpgt_epi32(d, _mm256_set1_epi32(7)));
    }
};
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
    // Each lane's entries k and k + 1 (k at most 126) as one 64-bit read, k low; lanes 0, 1,
    // 4, 5 and 2, 3, 6, 7 of each, then split.
    auto pair = [&](int i) __attribute__((always_inline))->long long
    {
        long long v;
        memcpy(&v, tab + ki[i], 8);
        return v;
    };
    const __m256 q0 = _mm256_castsi256_ps(_mm256_set_epi64x(pair(5), pair(4), pair(1), pair(0)));
    const __m256 q1 = _mm256_castsi256_ps(_mm256_set_epi64x(pair(7), pair(6), pair(3), pair(2)));
    const __m256 t0 = _mm256_shuffle_ps(q0, q1, 0x88), t1 = _mm256_shuffle_ps(q0, q1, 0xDD);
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

// The blend by source alpha (source As, destination 255 - As): the same sums as w_blend with
// those factors, in 16-bit lanes.
WIDE_INLINE inline __m256i w_over(__m256i s, __m256i d)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3,
                                         -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i ahi =
        _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11,
                         -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    auto half = [&](__m256i s16, __m256i d16, __m256i as) WIDE_INLINE {
        const __m256i ia = _mm256_xor_si256(as, _mm256_set1_epi16(0xFF));
        __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(s16, as), _mm256_mullo_epi16(d16, ia));
        v = _mm256_add_epi16(v, _mm256_set1_epi16(127));
        return _mm256_srli_epi16(
            _mm256_mulhi_epu16(v, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
    };
    const __m256i lo = half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                            _mm256_shuffle_epi8(s, alo));
    const __m256i hi = half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                            _mm256_shuffle_epi8(s, ahi));
    return _mm256_packus_epi16(lo, hi);
}

// Eight pixels' channels in 16-bit lanes, two vectors: blue and green (words 0-3 blue, 4-7
// green of pixels 0-3 in the low half, of pixels 4-7 in the high half), red and alpha alike.
// Each channel is at most 255, so a product of two is at most 65025 and the sums below stay
// under 2^16: the same integers as the 32-bit lanes, twice as many to an instruction.
struct W16 {
    __m256i bg, ra;
};
// Channels from 32-bit lanes of 0-255 (the pack saturates below 0 and above 65535).
WIDE_INLINE inline W16 w16_of(__m256i a, __m256i r, __m256i g, __m256i b)
{
    return {_mm256_packus_epi32(b, g), _mm256_packus_epi32(r, a)};
}
// Channels from any 32-bit lanes, each clamped to 0-255 as w_clamp255 does.
WIDE_INLINE inline W16 w16_of_clamped(__m256i a, __m256i r, __m256i g, __m256i b)
{
    const __m256i top = _mm256_set1_epi16(255);
    const W16 c = w16_of(a, r, g, b);
    return {_mm256_min_epu16(c.bg, top), _mm256_min_epu16(c.ra, top)};
}
// The bytes of four ARGB words of a half in channel order (B0-3 G0-3 R0-3 A0-3) and back:
// the same shuffle, a 4 x 4 transpose.
WIDE_INLINE inline __m256i w16_transpose(__m256i x)
{
    return _mm256_shuffle_epi8(x, _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11,
                                                   15, 0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7,
                                                   11, 15));
}
WIDE_INLINE inline W16 w16_unpack(__m256i argb)
{
    const __m256i t = w16_transpose(argb), zero = _mm256_setzero_si256();
    return {_mm256_unpacklo_epi8(t, zero), _mm256_unpackhi_epi8(t, zero)};
}
WIDE_INLINE inline __m256i w16_pack(W16 c)
{
    return w16_transpose(_mm256_packus_epi16(c.bg, c.ra));
}
// x / 255 for x < 2^16, as w_div255.
WIDE_INLINE inline __m256i w16_div255(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))),
                             7);
}
// Each pixel's alpha in all four words of its half.
WIDE_INLINE inline __m256i w16_alpha(W16 c)
{
    return _mm256_unpackhi_epi64(c.ra, c.ra);
}
// The texture's channels combined with the base colour's by the shading instruction SH:
// 0 the texel, 1 modulate (the texel's alpha kept), 2 decal by the texel's alpha (the base
// alpha kept), 3 modulate with alpha. Sums at most 255 * 255.
template <int SH> WIDE_INLINE inline W16 w16_shade(W16 t, W16 b)
{
    if constexpr (SH == 0) return t;
    if constexpr (SH == 2) {
        const __m256i ta = w16_alpha(t), ia = _mm256_xor_si256(ta, _mm256_set1_epi16(0xFF));
        auto mix = [&](__m256i tc, __m256i bc) WIDE_INLINE {
            return w16_div255(
                _mm256_add_epi16(_mm256_mullo_epi16(tc, ta), _mm256_mullo_epi16(bc, ia)));
        };
        return {mix(t.bg, b.bg), _mm256_blend_epi16(mix(t.ra, b.ra), b.ra, 0xF0)};
    }
    // The texel's alpha kept: times 255, over 255.
    const __m256i ba = SH == 1 ? _mm256_blend_epi16(b.ra, _mm256_set1_epi16(255), 0xF0) : b.ra;
    return {w16_div255(_mm256_mullo_epi16(t.bg, b.bg)), w16_div255(_mm256_mullo_epi16(t.ra, ba))};
}
// The offset colour added to red, green and blue (o's alpha is zero), at most 255.
WIDE_INLINE inline W16 w16_offset(W16 c, W16 o)
{
    const __m256i top = _mm256_set1_epi16(255);
    return {_mm256_min_epu16(_mm256_add_epi16(c.bg, o.bg), top),
            _mm256_min_epu16(_mm256_add_epi16(c.ra, o.ra), top)};
}
// As w_over: s * As + d * (255 - As) + 127 is at most 255 * 255 + 127 = 65152.
WIDE_INLINE inline W16 w16_over(W16 s, W16 d)
{
    const __m256i as = w16_alpha(s), ia = _mm256_xor_si256(as, _mm256_set1_epi16(0xFF));
    auto mix = [&](__m256i sc, __m256i dc) WIDE_INLINE {
        const __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(sc, as), _mm256_mullo_epi16(dc, ia));
        return w16_div255(_mm256_add_epi16(v, _mm256_set1_epi16(127)));
    };
    return {mix(s.bg, d.bg), mix(s.ra, d.ra)};
}

#ifdef SPAN8_EVEX
// Two channels of eight lanes in one 512-bit vector. (The zero-masked forms: the plain ones
// start from an undefined vector, which the compiler warns of.)
constexpr __mmask16 ALL16 = 0xFFFF;
WIDE_INLINE inline __m512 z_twice(__m256 x)
{
    return _mm512_maskz_broadcast_f32x8(ALL16, x);
}
// Byte sh / 8 of each lane of t for lanes 0-7 of sh, another for lanes 8-15, as floats.
WIDE_INLINE inline __m512 z_bytes(__m256i t, __m512i sh)
{
    const __m512i w = _mm512_maskz_broadcast_i64x4(0xFF, t);
    return _mm512_maskz_cvtepi32_ps(
        ALL16, _mm512_and_si512(_mm512_maskz_srlv_epi32(ALL16, w, sh), _mm512_set1_epi32(255)));
}
#endif

// Up to eight lanes' values to memory and back, for the stores and reads that go pixel by
// pixel.
template <class T> struct alignas(32) Eight {
    T v[8];
};

// The lanes of mlater kept as fragments for the sort (depth z, colour, position rel in the
// band, triangle tri): packed to the front and stored as four pairs of fragments when eight
// fit, else one by one, the store growing as it fills (lanes it cannot hold are dropped).
WIDE_INLINE inline void keep_later(Worker& wk, Fragment*& frags, int& nfrags, int& capfrags,
                                   unsigned mlater, __m256 z, __m256i color, __m256i rel, int tri,
                                   s32 state_bits)
{
    const __m256i vtri = w_set(tri);
    if (mlater && capfrags - nfrags < 8) {
        wk.nfrags = nfrags;
        if (grow_frags(wk)) {
            frags = wk.frags;
            capfrags = wk.capfrags;
        }
    }
    if (mlater && capfrags - nfrags >= 8) {
        // The later lanes packed to the front, then as four pairs of fragments.
        const __m256i perm = w_compress(static_cast<int>(mlater));
        const __m256i xs = _mm256_or_si256(rel, w_set(state_bits));
        const __m256i zc = _mm256_permutevar8x32_epi32(_mm256_castps_si256(z), perm);
        const __m256i cc = _mm256_permutevar8x32_epi32(color, perm);
        const __m256i xc = _mm256_permutevar8x32_epi32(xs, perm);
        const __m256i zl = _mm256_unpacklo_epi32(zc, cc), zh = _mm256_unpackhi_epi32(zc, cc);
        const __m256i tl = _mm256_unpacklo_epi32(vtri, xc), th = _mm256_unpackhi_epi32(vtri, xc);
        const __m256i f04 = _mm256_unpacklo_epi64(zl, tl), f15 = _mm256_unpackhi_epi64(zl, tl);
        const __m256i f26 = _mm256_unpacklo_epi64(zh, th), f37 = _mm256_unpackhi_epi64(zh, th);
        __m256i* o = reinterpret_cast<__m256i*>(frags + nfrags);
        _mm256_storeu_si256(o, _mm256_permute2x128_si256(f04, f15, 0x20));
        _mm256_storeu_si256(o + 1, _mm256_permute2x128_si256(f26, f37, 0x20));
        _mm256_storeu_si256(o + 2, _mm256_permute2x128_si256(f04, f15, 0x31));
        _mm256_storeu_si256(o + 3, _mm256_permute2x128_si256(f26, f37, 0x31));
        nfrags += std::popcount(mlater);
        return;
    }
    if (mlater) {
        Eight<f32> zz;
        Eight<u32> cc;
        Eight<s32> rr;
        _mm256_store_ps(zz.v, z);
        _mm256_store_si256(reinterpret_cast<__m256i*>(cc.v), color);
        _mm256_store_si256(reinterpret_cast<__m256i*>(rr.v), rel);
        for (; mlater; mlater &= mlater - 1) {
            const int k = std::countr_zero(mlater);
            if (nfrags == capfrags) {
                wk.nfrags = nfrags;
                if (!grow_frags(wk)) continue;
                frags = wk.frags;
                capfrags = wk.capfrags;
            }
            frags[nfrags++] = {zz.v[k], cc.v[k], tri, rr.v[k] | state_bits};
        }
    }
}

// The colour of each lane of l[0, n) worked out and put where its list puts it. Every lane
// has passed its depth test and has a positive depth.
template <int TEX, bool MIP, int COL, int OUT, bool FOG>
WIDE void kern8(const Setup& s, Worker& wk, const Lanes& L, int n)
{
    constexpr int SAMP = TEX == 0 ? 0 : (TEX <= 4 ? 1 : 2);
    constexpr int SH = (TEX - 1) & 3;
    constexpr int NC = COL == 0 ? 0 : (COL == 1 ? 4 : 8);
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
    // A constant offset of zero leaves every channel as it is (each is at most 255 here).
    const bool offset = s.coffs != 0;
    const u32 fogc = rd_fog.color;
    const __m256i fr = w_set(static_cast<int>((fogc >> 16) & 0xFF)),
                  fg = w_set(static_cast<int>((fogc >> 8) & 0xFF)),
                  fb = w_set(static_cast<int>(fogc & 0xFF));
    const __m256 ldudx = _mm256_set1_ps(s.dudx), ldudy = _mm256_set1_ps(s.dudy);
    const __m256 ldvdx = _mm256_set1_ps(s.dvdx), ldvdy = _mm256_set1_ps(s.dvdy);
    const __m256 ldwdx = _mm256_set1_ps(s.dwdx), ldwdy = _mm256_set1_ps(s.dwdy);
    const f32 bias = BIAS[s.state->mip_adjust & 15];
    const WBlend bs = w_blend_sel(s.info->src), bd = w_blend_sel(s.info->dst);
    [[maybe_unused]] const bool over = s.info->alpha_over;
    Fragment* frags = wk.frags;
    int nfrags = wk.nfrags, capfrags = wk.capfrags;
    const int L_index = s.index;
    [[maybe_unused]] const s32 state_bits = s.state_index << BAND_POS_BITS;
    [[maybe_unused]] const int band_base = wk.band_y0 * SCREEN_W;
    int nwrite = 0, nblend = 0;

    for (int i = 0; i < n; i += 8) {
        const int m = std::min(8, n - i);
        const __m256i live = _mm256_cmpgt_epi32(w_set(m), iota);
        const __m256 z = _mm256_load_ps(L.q[0] + i);
        const __m256i lpos = _mm256_load_si256(reinterpret_cast<const __m256i*>(L.pos + i));
        const int p0 = L.pos[i];
        // Eight pixels side by side on one row.
        const bool row8 = m == 8 && _mm256_testc_si256(
                                        _mm256_cmpeq_epi32(lpos, _mm256_add_epi32(w_set(p0), iota)),
                                        _mm256_set1_epi32(-1));
        __m256 uw = _mm256_setzero_ps(), vw = _mm256_setzero_ps();
        if constexpr (TEX != 0) {
            uw = _mm256_load_ps(L.q[1] + i);
            vw = _mm256_load_ps(L.q[2] + i);
        }
        __m256 cf[NC ? NC : 1];
        for (int k = 0; k < NC; ++k) cf[k] = _mm256_load_ps(L.q[3 + k] + i);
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
        // The texture's channels: one ARGB word a lane when point sampled, else the filtered
        // channels (unclamped when !FOG: their 16-bit pack clamps them).
        [[maybe_unused]] __m256i targb, ta, tr, tg, tb;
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
                // Away from powers of two the exponent decides; at one exactly it is the
                // logarithm, which gives the same level.
                const __m256i away =
                    _mm256_and_si256(_mm256_cmpgt_epi32(mant, w_set(1 << 11)),
                                     _mm256_cmpgt_epi32(w_set(0x7FFFFF - (1 << 11)), mant));
                __m256i fast = _mm256_and_si256(_mm256_cmpgt_epi32(e, w_set(-127)),
                                                _mm256_cmpgt_epi32(w_set(128), e));
                fast = _mm256_and_si256(
                    fast, _mm256_or_si256(away, _mm256_cmpeq_epi32(mant, _mm256_setzero_si256())));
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
            // Whether the live lanes read one level's ARGB copy, on one row (row offset r) and
            // within sixteen columns of the smallest of c (the window's first column, and
            // whether it takes two runs of eight).
            auto window = [&](__m256i r, __m256i c, int reach, int& first, bool& two) WIDE_INLINE {
                if (!copy) return false;
                if constexpr (MIP)
                    if (!_mm256_testc_si256(_mm256_cmpeq_epi32(lv, w_lane0(lv)), live))
                        return false;
                if (!_mm256_testc_si256(_mm256_cmpeq_epi32(r, w_lane0(r)), live)) return false;
                const __m256i cl = _mm256_blendv_epi8(w_lane0(c), c, live);
                const WRange span = w_range(cl);
                first = span.lo;
                const int spread = span.hi - first + reach;
                two = spread > 7;
                return spread <= 15;
            };
            // As window over rows r0 and r1 for the lanes of next (those whose second column
            // follows the first) when the others are live too: their set as a mask, 0 when
            // not shown or when no lane is in next.
            auto wrap_lanes = [&](__m256i next, __m256i r0, __m256i r1, __m256i c, int& first,
                                  bool& two) WIDE_INLINE -> unsigned {
                if (!copy) return 0;
                const __m256i sel = _mm256_and_si256(next, live);
                const unsigned gm =
                    static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(sel)));
                if (!gm) return 0;
                if constexpr (MIP)
                    if (!_mm256_testc_si256(_mm256_cmpeq_epi32(lv, w_lane0(lv)), live)) return 0;
                if (!_mm256_testc_si256(_mm256_cmpeq_epi32(r0, w_lane0(r0)), live) ||
                    !_mm256_testc_si256(_mm256_cmpeq_epi32(r1, w_lane0(r1)), live))
                    return 0;
                const __m256i fill = _mm256_permutevar8x32_epi32(c, w_set(std::countr_zero(gm)));
                const __m256i cl = _mm256_blendv_epi8(fill, c, sel);
                const WRange span = w_range(cl);
                first = span.lo;
                const int spread = span.hi - first + 1;
                two = spread > 7;
                return spread <= 15 ? gm : 0;
            };
            if constexpr (SAMP == 1) {
                const __m256i c = w_address(w_to_coord(_mm256_mul_ps(u, wlf)), wl, mu);
                const __m256i rw = w_address(w_to_coord(_mm256_mul_ps(v, hlf)), hl, mv);
                const __m256i rowoff = w_row(rw, wl);
                int first;
                bool two;
                __m256i t;
                if (window(rowoff, c, 0, first, two)) {
                    const int l0 = MIP ? _mm256_cvtsi256_si32(lv) : fixed_level;
                    Window win;
                    win.load(tx.argb[l0] + _mm256_cvtsi256_si32(rowoff), first, tx.w[l0], two);
                    t = _mm256_or_si256(win.at(_mm256_sub_epi32(c, w_set(first)), two), ta_or);
                } else {
                    const __m256i idx = _mm256_add_epi32(rowoff, c);
                    t = _mm256_or_si256(
                        w_fetch<MIP>(tx, fixed_base, copy, lv, _mm256_and_si256(idx, live)), ta_or);
                }
                targb = t;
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
                const bool pairs = _mm256_testc_si256(next, live);
                int first;
                bool two;
                if (pairs && window(r0, c0, 1, first, two) &&
                    _mm256_testc_si256(_mm256_cmpeq_epi32(r1, w_lane0(r1)), live)) {
                    // Both rows' texels read as runs of the rows.
                    const int l0 = MIP ? _mm256_cvtsi256_si32(lv) : fixed_level;
                    const u32* lp = tx.argb[l0];
                    const __m256i d0 = _mm256_sub_epi32(c0, w_set(first));
                    const __m256i d1 = _mm256_add_epi32(d0, w_set(1));
                    Window w0, w1;
                    w0.load(lp + _mm256_cvtsi256_si32(r0), first, tx.w[l0], two);
                    w1.load(lp + _mm256_cvtsi256_si32(r1), first, tx.w[l0], two);
                    t00 = _mm256_or_si256(w0.at(d0, two), ta_or);
                    t10 = _mm256_or_si256(w0.at(d1, two), ta_or);
                    t01 = _mm256_or_si256(w1.at(d0, two), ta_or);
                    t11 = _mm256_or_si256(w1.at(d1, two), ta_or);
                } else if (const unsigned gm = wrap_lanes(next, r0, r1, c0, first, two)) {
                    // Columns apart where the address wraps or clamps: the lanes whose second
                    // column follows their first read both rows as runs, the others (a few at
                    // a row's ends) their four texels one by one.
                    const int l0 = MIP ? _mm256_cvtsi256_si32(lv) : fixed_level;
                    const u32* lp = tx.argb[l0];
                    const __m256i d0 = _mm256_sub_epi32(c0, w_set(first));
                    const __m256i d1 = _mm256_add_epi32(d0, w_set(1));
                    const u32* row0 = lp + _mm256_cvtsi256_si32(r0);
                    const u32* row1 = lp + _mm256_cvtsi256_si32(r1);
                    Window w0, w1;
                    w0.load(row0, first, tx.w[l0], two);
                    w1.load(row1, first, tx.w[l0], two);
                    t00 = w0.at(d0, two);
                    t10 = w0.at(d1, two);
                    t01 = w1.at(d0, two);
                    t11 = w1.at(d1, two);
                    Eight<s32> col0, col1;
                    _mm256_store_si256(reinterpret_cast<__m256i*>(col0.v), c0);
                    _mm256_store_si256(reinterpret_cast<__m256i*>(col1.v), c1);
                    for (unsigned bm = ((1u << m) - 1) & ~gm; bm; bm &= bm - 1) {
                        const int k = std::countr_zero(bm);
                        const __m256i at = _mm256_cmpeq_epi32(iota, w_set(k));
                        auto patch = [&](__m256i& t, u32 v) WIDE_INLINE {
                            t = _mm256_blendv_epi8(t, w_set(static_cast<int>(v)), at);
                        };
                        patch(t00, row0[col0.v[k]]);
                        patch(t10, row0[col1.v[k]]);
                        patch(t01, row1[col0.v[k]]);
                        patch(t11, row1[col1.v[k]]);
                    }
                    t00 = _mm256_or_si256(t00, ta_or);
                    t10 = _mm256_or_si256(t10, ta_or);
                    t01 = _mm256_or_si256(t01, ta_or);
                    t11 = _mm256_or_si256(t11, ta_or);
                } else if (TEX != 0 && (copy || tx.bpp == 2) && pairs) {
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
#ifdef SPAN8_EVEX
                // Two channels side by side in each 512-bit vector (A beside R, G beside B):
                // lane for lane the same products and sums as one channel at a time.
                const __m512 fu2 = z_twice(fu), fu12 = z_twice(fu1), fv2 = z_twice(fv),
                             fv12 = z_twice(fv1);
#pragma GCC unroll 2
                for (int k = 0; k < 2; ++k) {
                    const int hi = 24 - 16 * k, lo = hi - 8;
                    const __m512i sh = _mm512_setr_epi32(hi, hi, hi, hi, hi, hi, hi, hi, lo, lo, lo,
                                                         lo, lo, lo, lo, lo);
                    const __m512 T00 = z_bytes(t00, sh), T10 = z_bytes(t10, sh);
                    const __m512 T01 = z_bytes(t01, sh), T11 = z_bytes(t11, sh);
                    const __m512 top =
                        _mm512_add_ps(_mm512_mul_ps(T11, fu2), _mm512_mul_ps(T01, fu12));
                    const __m512 bot =
                        _mm512_add_ps(_mm512_mul_ps(T10, fu2), _mm512_mul_ps(T00, fu12));
                    const __m512 val =
                        _mm512_add_ps(_mm512_mul_ps(top, fv2), _mm512_mul_ps(bot, fv12));
                    const __m512i c = _mm512_maskz_min_epi32(
                        ALL16,
                        _mm512_maskz_max_epi32(ALL16, _mm512_maskz_cvttps_epi32(ALL16, val),
                                               _mm512_setzero_si512()),
                        _mm512_set1_epi32(255));
                    ch[2 * k] = _mm512_maskz_extracti64x4_epi64(0xFF, c, 0);
                    ch[2 * k + 1] = _mm512_maskz_extracti64x4_epi64(0xFF, c, 1);
                }
#else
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
                    ch[k] = FOG ? w_clamp255(_mm256_cvttps_epi32(val)) : _mm256_cvttps_epi32(val);
                }
#endif
                ta = ch[0];
                tr = ch[1];
                tg = ch[2];
                tb = ch[3];
            }
            // The fogged routines combine the channels in 32-bit lanes, the others below.
            if constexpr (FOG) {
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
        }
        __m256i color;
        [[maybe_unused]] W16 c16;
        if constexpr (!FOG) {
            if constexpr (TEX == 0)
                c16 = w16_of(ba, br, bg, bb);
            else
                c16 = w16_shade<SH>(SAMP == 1 ? w16_unpack(targb) : w16_of_clamped(ta, tr, tg, tb),
                                    w16_of(ba, br, bg, bb));
            if (COL == 2 || offset)
                c16 = w16_offset(c16, w16_of(_mm256_setzero_si256(), orr, og, ob));
            color = w16_pack(c16);
        } else {
            if (COL == 2 || offset) {
                r = _mm256_min_epi32(_mm256_add_epi32(r, orr), w_set(255));
                g = _mm256_min_epi32(_mm256_add_epi32(g, og), w_set(255));
                b = _mm256_min_epi32(_mm256_add_epi32(b, ob), w_set(255));
            }
            if constexpr (FOG) {
                const __m256 f = w_fog_factor(z);
                if (fog_m3) {
                    r = fr;
                    g = fg;
                    b = fb;
                    a = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(f, _mm256_set1_ps(255.0f)),
                                                          _mm256_set1_ps(0.5f)));
                } else {
                    r = w_fog_channel(r, fr, f);
                    g = w_fog_channel(g, fg, f);
                    b = w_fog_channel(b, fb, f);
                }
            }
            color =
                _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(a, 24), _mm256_slli_epi32(r, 16)),
                                _mm256_or_si256(_mm256_slli_epi32(g, 8), b));
        }
        // The source-alpha blend straight from the 16-bit channels when they are at hand.
        auto over_d = [&](__m256i d) WIDE_INLINE {
            if constexpr (FOG)
                return w_over(color, d);
            else
                return w16_pack(w16_over(c16, w16_unpack(d)));
        };

        const unsigned lmask = (1u << m) - 1;
        auto put = [&](u32* buf, __m256i v, unsigned mk) WIDE_INLINE {
            if (row8 && mk == 0xFF) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(buf + p0), v);
                return;
            }
            Eight<s32> at;
            Eight<u32> val;
            _mm256_store_si256(reinterpret_cast<__m256i*>(at.v), lpos);
            _mm256_store_si256(reinterpret_cast<__m256i*>(val.v), v);
            for (; mk; mk &= mk - 1) {
                const int k = std::countr_zero(mk);
                buf[at.v[k]] = val.v[k];
            }
        };
        auto get = [&](const u32* buf, __m256i mk) WIDE_INLINE {
            if (row8) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(buf + p0));
            return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(),
                                               reinterpret_cast<const int*>(buf), lpos, mk, 4);
        };
        if constexpr (OUT == 0) {
            put(g_cbuf, color, lmask);
            nwrite += m;
        } else if constexpr (OUT == 1 || OUT == 3) {
            __m256i pass = live;
            if constexpr (OUT == 1)
                pass = _mm256_and_si256(pass, _mm256_cmpgt_epi32(_mm256_setzero_si256(), color));
            const unsigned mk =
                static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(pass)));
            if (mk) {
                const __m256i d = get(g_cbuf, pass);
                put(g_cbuf, over ? over_d(d) : w_blend(color, d, bs, bd), mk);
                if constexpr (OUT == 1)
                    put(reinterpret_cast<u32*>(g_zbuf), _mm256_castps_si256(z), mk);
            }
            nwrite += std::popcount(mk);
        } else {
            // Pixels whose fragments come in blend order take the colour at once; the others
            // keep it as a fragment for the sort.
            const __m256i rel = _mm256_sub_epi32(lpos, w_set(band_base));
            const __m256i order =
                row8 ? _mm256_loadu_si256(
                           reinterpret_cast<const __m256i*>(wk.ord_last + (p0 - band_base)))
                     : _mm256_mask_i32gather_epi32(_mm256_setzero_si256(),
                                                   reinterpret_cast<const int*>(wk.ord_last), rel,
                                                   live, 4);
            const __m256i now = _mm256_andnot_si256(_mm256_cmpeq_epi32(order, w_set(-1)), live);
            const unsigned mnow =
                static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(now)));
            if (mnow) {
                const __m256i d = get(g_cbuf, now);
                put(g_cbuf, over ? over_d(d) : w_blend(color, d, bs, bd), mnow);
                nblend += std::popcount(mnow);
            }
            nwrite += m;
            keep_later(wk, frags, nfrags, capfrags, lmask & ~mnow, z, color, rel, L_index,
                       state_bits);
        }
    }
    if constexpr (OUT == 2) {
        wk.frags = frags;
        wk.nfrags = nfrags;
        wk.capfrags = capfrags;
    }
    if (g_ctx.stats)
        count_span(wk, s.list, n, nwrite, SAMP, FOG, OUT == 2 ? nblend : nwrite * (OUT != 0));
}

#ifdef SPAN8_EVEX
#include "graphics/rd_soft_span16.h"
#endif

// The routines of outputs LO..HI, with mipmapping or without (M); the others are never
// picked from this family. The AVX-512VL build shades sixteen lanes at a time.
template <int LO, int HI, bool M> struct Wide {
    using Fn = KernFn;
    template <int TEX, bool MIP, int COL, int OUT, bool FOG>
    WIDE static void fn(const Setup& s, Worker& wk, const Lanes& l, int n)
    {
#ifdef SPAN8_EVEX
        if constexpr (OUT >= LO && OUT <= HI && MIP == M)
            kern16<TEX, MIP, COL, OUT, FOG>(s, wk, l, n);
#else
        if constexpr (OUT >= LO && OUT <= HI && MIP == M)
            kern8<TEX, MIP, COL, OUT, FOG>(s, wk, l, n);
#endif
    }
};

// A build's choice among its families: the opaque and punch-through routines without
// mipmapping from the calling file's own (Wide<0, 1, false>), the rest from the other files
// of that build (declared below).
using FamilyFn = KernFn (*)(int tex, int shading, int col, int out, bool fog);
inline KernFn pick_among(int tex, int shading, bool mip, int col, int out, bool fog,
                         FamilyFn opaque_mip, FamilyFn translucent, FamilyFn translucent_mip)
{
    // Untextured triangles take the routines without mipmapping.
    const bool m = mip && tex != 0;
    if (out >= 2) return (m ? translucent_mip : translucent)(tex, shading, col, out, fog);
    if (m) return opaque_mip(tex, shading, col, out, fog);
    return pick_family<Wide<0, 1, false>>(tex, shading, false, col, out, fog);
}

} // namespace

// The families apart, each in a file of its own so that they build side by side: opaque and
// punch-through outputs with mipmapping, and translucent ones (stored for sorting, blended at
// once) without and with it; of each build. pick_kern8 and pick_kern8_evex choose among them
// and hold the opaque and punch-through routines without mipmapping.
KernFn pick_kern8_mip(int tex, int shading, int col, int out, bool fog);
KernFn pick_kern8_translucent(int tex, int shading, int col, int out, bool fog);
KernFn pick_kern8_translucent_mip(int tex, int shading, int col, int out, bool fog);
KernFn pick_kern8_mip_evex(int tex, int shading, int col, int out, bool fog);
KernFn pick_kern8_translucent_evex(int tex, int shading, int col, int out, bool fog);
KernFn pick_kern8_translucent_mip_evex(int tex, int shading, int col, int out, bool fog);

} // namespace rdsoft
