// The eight-pixel routines' colour arithmetic against the reference sums of one pixel: the
// blend by source alpha for every source channel, destination channel and alpha.
#include "graphics/rd_soft_span8.h"

#include <gtest/gtest.h>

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

} // namespace
