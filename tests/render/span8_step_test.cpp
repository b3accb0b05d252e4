// The eight-pixel routines' plane groups: every value equals the serial adds bit for bit,
// across binades, zero, half-way steps, infinities and NaN. Also their texel coordinates.
#include "graphics/rd_soft_span8.h"
#include "graphics/rd_soft_span8_step.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace rdsoft;

namespace {

u64 bits(double v)
{
    return std::bit_cast<u64>(v);
}

// Steps a row of n values group by group; returns the number of values that differ from the
// serial adds, and counts the groups taken in parallel.
__attribute__((target("avx2"))) int row_mismatches(double v0, double d, int n, int& parallel,
                                                   WLearnt* learnt = nullptr)
{
    std::vector<double> ref(static_cast<size_t>(n));
    double v = v0;
    for (double& r : ref) {
        r = v;
        v = v + d;
    }
    WPlane p;
    wplane_start(p, v0, d, learnt);
    int bad = 0;
    for (int x = 0; x < n; x += 8) {
        if (x) {
            const __m256d hi = _mm256_add_pd(p.hi, p.e8);
            parallel += wplane_in(p, _mm256_blend_pd(p.lo, hi, 8));
            wplane_next(p);
        }
        alignas(32) double o[8];
        _mm256_store_pd(o, p.lo);
        _mm256_store_pd(o + 4, p.hi);
        for (int k = 0; k < 8 && x + k < n; ++k) bad += bits(o[k]) != bits(ref[x + k]);
    }
    return bad;
}

double ulp_of(double v)
{
    int e;
    std::frexp(v, &e);
    return std::ldexp(1.0, e - 53);
}

bool have_avx2()
{
    return __builtin_cpu_supports("avx2");
}

} // namespace

TEST(PlaneGroups, RowsAcrossBinadesAndZero)
{
    if (!have_avx2()) GTEST_SKIP() << "no AVX2";
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> start(-4, 4), slope(-0.05, 0.05);
    int bad = 0, parallel = 0, groups = 0;
    for (int row = 0; row < 4000; ++row) {
        double d = slope(rng);
        if (row % 5 == 0) d = std::ldexp(d, -static_cast<int>(rng() % 40));
        if (row % 11 == 0) d = 0;
        double v0 = start(rng);
        // Starts a few steps before a power of two, either direction.
        if (row % 7 == 0) v0 = std::ldexp(1.0, static_cast<int>(rng() % 8) - 4) - 3 * d;
        if (row % 13 == 0) v0 = -std::ldexp(1.0, static_cast<int>(rng() % 8) - 4) + 5 * d;
        bad += row_mismatches(v0, d, 640, parallel);
        groups += 79;
    }
    EXPECT_EQ(bad, 0);
    // Worth having only if most groups take the parallel form.
    EXPECT_GT(parallel, groups * 3 / 4);
}

TEST(PlaneGroups, HalfwaySpecialAndRandomSteps)
{
    if (!have_avx2()) GTEST_SKIP() << "no AVX2";
    std::mt19937_64 rng(8);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double specials[] = {0.0,
                               -0.0,
                               inf,
                               -inf,
                               nan,
                               1e300,
                               -1e300,
                               1e308,
                               0x1p-1074,
                               0x1p-1022,
                               std::numeric_limits<double>::max()};
    // Steps as multiples of the start's grid step: exact, half way, near half way, small.
    const double fracs[] = {0,   0.5, -0.5, 0.25,  0.75, 0.4999999, 0.5000001, 1,   1.5,
                            2.5, 3,   1e-9, -1e-9, -0.3, -0.4,      0.3,       0.4, -0.26};
    int bad = 0, parallel = 0;
    for (int i = 0; i < 30000; ++i) {
        const int e = (i & 7) == 0 ? static_cast<int>(rng() % 2098) - 1074
                                   : static_cast<int>(rng() % 60) - 30;
        double p = std::ldexp(1.0, e);
        if (rng() & 1) p = -p;
        double v0 = p + (static_cast<int>(rng() % 25) - 12) * ulp_of(p);
        if (rng() % 16 == 0) v0 = specials[rng() % std::size(specials)];
        const double uu = ulp_of(v0 == 0 || !std::isfinite(v0) ? 1.0 : v0);
        double d = ((static_cast<int>(rng() % 13) - 6) + fracs[rng() % std::size(fracs)]) * uu;
        if (rng() % 8 == 0) d = (rng() & 1 ? -0.5 : 0.5) * uu * (rng() & 1 ? 2 : 1);
        if (rng() % 32 == 0) d = specials[rng() % std::size(specials)];
        if (rng() % 32 == 0) d = std::bit_cast<double>(rng());
        if (rng() % 32 == 0) v0 = std::bit_cast<double>(rng());
        bad += row_mismatches(v0, d, 40, parallel);
    }
    // A step down landing on a power of two (the sum falls on the finer grid below it),
    // half-way steps with and without an increment, starts on a power of two.
    const double u = 0x1p-52;
    const double named[][2] = {{1 + 40 * u, -1.4 * u}, {1 + 40 * u, -1.26 * u},
                               {-1 - 40 * u, 1.4 * u}, {1 + 3 * u, -0.5 * u},
                               {1, 0.5 * u},           {1, -0.5 * u},
                               {1, -0.2 * u},          {1, 1.5 * u},
                               {2 - 90 * u, 1.2 * u},  {2 - 9 * u, 0.5 * u},
                               {1.5, 0x1p-1074},       {-0x1p-1000, 0x1p-1010}};
    for (const auto& c : named) bad += row_mismatches(c[0], c[1], 64, parallel);
    for (double a : specials)
        for (double b : specials) bad += row_mismatches(a, b, 24, parallel);
    EXPECT_EQ(bad, 0);
}

TEST(PlaneGroups, RowsFromNearZeroCrossingABinadeEveryFewGroups)
{
    if (!have_avx2()) GTEST_SKIP() << "no AVX2";
    // A texture coordinate across a quad: from a small multiple of the step the values double
    // every few groups, so that groups keep leaving their binade and learning the next one.
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> slope(1e-4, 0.05);
    int bad = 0, parallel = 0;
    for (int row = 0; row < 3000; ++row) {
        const double d = (row & 1 ? -1 : 1) * slope(rng);
        const double v0 = d * (static_cast<int>(rng() % 9) + (rng() % 4) * 0.25) +
                          (row % 3 == 0 ? std::ldexp(d, -static_cast<int>(rng() % 30)) : 0);
        bad += row_mismatches(v0, d, 128, parallel);
    }
    EXPECT_EQ(bad, 0);
}

TEST(PlaneGroups, RowsSharingTheirLearntBinadesEqualTheSerialAdds)
{
    if (!have_avx2()) GTEST_SKIP() << "no AVX2";
    // A triangle's rows keep the binades they learn for their step: rows of either sign with
    // the same exponents, from near zero and across powers of two, and a new step between
    // rows, which must not take the binades of the old one.
    std::mt19937_64 rng(10);
    std::uniform_real_distribution<double> slope(1e-4, 0.05), start(-3, 3);
    WLearnt learnt;
    double d = slope(rng);
    wlearnt_clear(learnt, d);
    int bad = 0, parallel = 0, groups = 0;
    for (int row = 0; row < 6000; ++row) {
        if (row % 40 == 0) d = (row & 64 ? -1 : 1) * slope(rng);
        if (row % 40 == 20) d = std::nextafter(d, 1.0); // a step one bit apart
        double v0 = start(rng);
        if (row % 3 == 0) v0 = d * static_cast<int>(rng() % 9);
        if (row % 5 == 0) v0 = -v0;
        bad += row_mismatches(v0, d, 96, parallel, &learnt);
        groups += 11;
    }
    EXPECT_EQ(bad, 0);
    EXPECT_GT(parallel, groups / 2);
}

namespace {

// The pixel-by-pixel routine's coordinate: the floor of the value clamped to +-2^24, 0 for a
// NaN.
int coord_ref(f32 f)
{
    if (f != f) return 0;
    if (f < -16777216.0f) f = -16777216.0f;
    if (f > 16777216.0f) f = 16777216.0f;
    return static_cast<int>(std::floor(f));
}

__attribute__((target("avx2"))) void coords8(const f32* in, int* out)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), w_to_coord(_mm256_loadu_ps(in)));
}

} // namespace

TEST(TexelCoordinates, FloorOfTheClampedValue)
{
    if (!have_avx2()) GTEST_SKIP() << "no AVX2";
    const f32 inf = std::numeric_limits<f32>::infinity();
    std::vector<f32> v = {
        0.f,          -0.f,          inf,        -inf,        std::nanf(""), -std::nanf(""),
        16777216.f,   -16777216.f,   16777215.f, -16777215.f, 16777218.f,    -16777218.f,
        2147483648.f, -2147483648.f, 3e38f,      -3e38f,      1e-45f,        -1e-45f,
        0.5f,         -0.5f,         1.5f,       -1.5f,       -0.99999994f,  0.99999994f,
        8388608.5f};
    std::mt19937 rng(5);
    for (int i = 0; i < 200000; ++i)
        v.push_back(i % 2 ? std::bit_cast<f32>(static_cast<u32>(rng()))
                          : static_cast<f32>(static_cast<int>(rng() % 4000) - 2000) / 16.f);
    while (v.size() % 8) v.push_back(0);
    int bad = 0;
    for (size_t i = 0; i < v.size(); i += 8) {
        int got[8];
        coords8(v.data() + i, got);
        for (int k = 0; k < 8; ++k) bad += got[k] != coord_ref(v[i + k]);
    }
    EXPECT_EQ(bad, 0);
}
