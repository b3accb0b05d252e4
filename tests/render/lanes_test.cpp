// The eight-pixel routines' colour arithmetic: the blend by source alpha against the reference
// sums of one pixel for every source channel, destination channel and alpha; the 16-bit lane
// routines against the 32-bit ones for every pair of channel values and at the clamps; the
// smallest and largest of eight texel columns.
#include "graphics/rd_soft_span8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

using namespace rdsoft;

namespace {

bool have_avx2()
{
    return __builtin_cpu_supports("avx2");
}

// Blend codes of the source alpha and of its inverse.
constexpr int SRC_ALPHA = 4, INV_SRC_ALPHA = 5;

// The number of (source alpha, source channel, destination channel) triples where w_over or
// w_blend with the source-alpha factors differs from the reference sum.
__attribute__((target("avx2"))) int over_mismatches()
{
    const BlendSel fs = blend_sel(SRC_ALPHA), fd = blend_sel(INV_SRC_ALPHA);
    const WBlend bs = w_blend_sel(fs), bd = w_blend_sel(fd);
    int bad = 0;
    for (u32 as = 0; as < 256; ++as)
        for (u32 sc = 0; sc < 256; ++sc)
            for (u32 dc = 0; dc < 256; dc += 8) {
                // Red and blue the channel, green its complement; the destination's alpha is
                // its channel too.
                const u32 s = as << 24 | sc << 16 | (255 - sc) << 8 | sc;
                alignas(32) u32 d[8], over[8], blend[8];
                for (u32 k = 0; k < 8; ++k) {
                    const u32 c = dc + k;
                    d[k] = c << 24 | c << 16 | (255 - c) << 8 | c;
                }
                const __m256i vs = _mm256_set1_epi32(static_cast<int>(s));
                const __m256i vd = _mm256_load_si256(reinterpret_cast<const __m256i*>(d));
                _mm256_store_si256(reinterpret_cast<__m256i*>(over), w_over(vs, vd));
                _mm256_store_si256(reinterpret_cast<__m256i*>(blend), w_blend(vs, vd, bs, bd));
                for (int k = 0; k < 8; ++k) {
                    const u32 want = blend_ref(s, d[k], fs, fd);
                    bad += (over[k] != want) + (blend[k] != want);
                }
            }
    return bad;
}

TEST(Lanes, OverEqualsSourceAlphaBlend)
{
    if (!have_avx2()) GTEST_SKIP() << "no AVX2";
    EXPECT_EQ(over_mismatches(), 0);
}

// Eight ARGB words whose four channels run through 0-255 each by its own bijection of c + k,
// so that every pair of values meets on every channel across a sweep of c and of another's.
__attribute__((target("avx2"))) __m256i sweep(u32 c, u32 salt)
{
    alignas(32) u32 w[8];
    for (u32 k = 0; k < 8; ++k) {
        const u32 v = (c + k) & 255;
        w[k] = v << 24 | (255 - v) << 16 | (v ^ salt) << 8 | ((v * 7 + salt) & 255);
    }
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(w));
}

// The 32-bit lanes' combination of texel t and base colour b by shading instruction SH, as
// the fogged routines still work it, packed as ARGB words.
template <int SH> __attribute__((target("avx2"))) __m256i shade32(__m256i t, __m256i b)
{
    const __m256i ta = _mm256_srli_epi32(t, 24), tr = w_byte(t, 16), tg = w_byte(t, 8),
                  tb = w_byte(t, 0);
    const __m256i ba = _mm256_srli_epi32(b, 24), br = w_byte(b, 16), bg = w_byte(b, 8),
                  bb = w_byte(b, 0);
    __m256i a = ta, r = tr, g = tg, c = tb;
    if constexpr (SH == 2) {
        const __m256i ia = _mm256_sub_epi32(w_set(255), ta);
        r = w_div255(_mm256_add_epi32(w_mul(tr, ta), w_mul(br, ia)));
        g = w_div255(_mm256_add_epi32(w_mul(tg, ta), w_mul(bg, ia)));
        c = w_div255(_mm256_add_epi32(w_mul(tb, ta), w_mul(bb, ia)));
        a = ba;
    } else if constexpr (SH != 0) {
        r = w_div255(w_mul(tr, br));
        g = w_div255(w_mul(tg, bg));
        c = w_div255(w_mul(tb, bb));
        a = SH == 1 ? ta : w_div255(w_mul(ta, ba));
    }
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(a, 24), _mm256_slli_epi32(r, 16)),
                           _mm256_or_si256(_mm256_slli_epi32(g, 8), c));
}

__attribute__((target("avx2"))) bool same(__m256i x, __m256i y)
{
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(x, y)) == -1;
}

// Mismatches of w16_shade<SH> (and of the offset add, and of the blend by source alpha from
// 16-bit channels) against the 32-bit lanes over every pair of texel and base values.
template <int SH> __attribute__((target("avx2"))) int shade_mismatches()
{
    int bad = 0;
    for (u32 tc = 0; tc < 256; ++tc)
        for (u32 bc = 0; bc < 256; bc += 8) {
            const __m256i t = sweep(tc, 0x5A), b = sweep(bc, 0xA5);
            const W16 c = w16_shade<SH>(w16_unpack(t), w16_unpack(b));
            const __m256i want = shade32<SH>(t, b);
            bad += !same(w16_pack(c), want);
            // The base as offset colour (its alpha dropped), then the blend over the texel.
            const __m256i o = _mm256_and_si256(b, w_set(0x00FFFFFF));
            const __m256i r = w_byte(want, 16), g = w_byte(want, 8), bl = w_byte(want, 0);
            const __m256i top = w_set(255);
            const __m256i off32 = _mm256_or_si256(
                _mm256_or_si256(_mm256_and_si256(want, w_set(static_cast<int>(0xFF000000u))),
                                _mm256_slli_epi32(
                                    _mm256_min_epi32(_mm256_add_epi32(r, w_byte(o, 16)), top), 16)),
                _mm256_or_si256(
                    _mm256_slli_epi32(_mm256_min_epi32(_mm256_add_epi32(g, w_byte(o, 8)), top), 8),
                    _mm256_min_epi32(_mm256_add_epi32(bl, w_byte(o, 0)), top)));
            const W16 off = w16_offset(c, w16_unpack(o));
            bad += !same(w16_pack(off), off32);
            bad += !same(w16_pack(w16_over(off, w16_unpack(t))), w_over(off32, t));
        }
    return bad;
}

TEST(Lanes, SixteenBitShadingEqualsThirtyTwoBit)
{
    if (!have_avx2()) GTEST_SKIP() << "no AVX2";
    EXPECT_EQ(shade_mismatches<0>(), 0);
    EXPECT_EQ(shade_mismatches<1>(), 0);
    EXPECT_EQ(shade_mismatches<2>(), 0);
    EXPECT_EQ(shade_mismatches<3>(), 0);
}

// The filtered channels' clamp: w16_of_clamped against w_clamp255 lane by lane, at the ends of
// 0-255, of 16 bits and of 32 bits (a NaN's conversion gives the most negative value).
__attribute__((target("avx2"))) int clamp_mismatches()
{
    const int edge[] = {INT32_MIN, -65536, -256, -1,    0,     1,     127,   128,   254,
                        255,       256,    257,  32767, 32768, 65535, 65536, 65791, INT32_MAX};
    constexpr int N = sizeof edge / sizeof edge[0];
    int bad = 0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            alignas(32) int v[4][8];
            for (int ch = 0; ch < 4; ++ch)
                for (int k = 0; k < 8; ++k) v[ch][k] = edge[(i + j * k + 5 * ch) % N];
            __m256i c[4];
            for (int ch = 0; ch < 4; ++ch)
                c[ch] = _mm256_load_si256(reinterpret_cast<const __m256i*>(v[ch]));
            const __m256i want = _mm256_or_si256(
                _mm256_or_si256(_mm256_slli_epi32(w_clamp255(c[0]), 24),
                                _mm256_slli_epi32(w_clamp255(c[1]), 16)),
                _mm256_or_si256(_mm256_slli_epi32(w_clamp255(c[2]), 8), w_clamp255(c[3])));
            bad += !same(w16_pack(w16_of_clamped(c[0], c[1], c[2], c[3])), want);
        }
    return bad;
}

TEST(Lanes, SixteenBitClampEqualsThirtyTwoBit)
{
    if (!have_avx2()) GTEST_SKIP() << "no AVX2";
    EXPECT_EQ(clamp_mismatches(), 0);
}

// w_range of eight texel columns, as a pair (smallest, largest).
__attribute__((target("avx2"))) std::pair<int, int> range_of(const std::array<int, 8>& c)
{
    const WRange r = w_range(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.data())));
    return {r.lo, r.hi};
}

TEST(Lanes, RangeIsTheSmallestAndLargestColumn)
{
    if (!have_avx2()) GTEST_SKIP() << "no AVX2";
    const std::array<int, 8> cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {1023, 1023, 1023, 1023, 1023, 1023, 1023, 1023},
        {0, 1, 2, 3, 4, 5, 6, 7},
        {1023, 1022, 1021, 1020, 1019, 1018, 1017, 1016},
        {500, 500, 500, 0, 500, 500, 500, 1023}, // the ends inside the halves
        {7, 9, 8, 300, 12, 11, 10, 13},          // the largest in the low half
        {40, 41, 42, 43, 44, 45, 46, 2},         // the smallest in the last lane
        {65535, 0, 1, 65534, 2, 3, 4, 5},        // the words' own ends
        {256, 255, 257, 511, 512, 513, 767, 768},
    };
    for (const auto& c : cases) {
        const std::pair<int, int> want = {*std::min_element(c.begin(), c.end()),
                                          *std::max_element(c.begin(), c.end())};
        EXPECT_EQ(range_of(c), want) << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << " "
                                     << c[4] << " " << c[5] << " " << c[6] << " " << c[7];
    }
}

} // namespace
