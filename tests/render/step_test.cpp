// Plane stepping several pixels at once: every value equals the serial adds, bit for bit.
#include "graphics/rd_soft_step.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace rdsoft;

namespace {

struct Case {
    double v0, d;
};

u64 bits(double v)
{
    return std::bit_cast<u64>(v);
}

__attribute__((target("avx2"))) void wide_group(PlaneStep& s, double v0, double* out8, double* out4,
                                                double& next8, double& next4)
{
    __m256d lo, hi, q;
    PlaneStep s4 = s;
    next8 = step8_avx2(s, v0, lo, hi);
    _mm256_storeu_pd(out8, lo);
    _mm256_storeu_pd(out8 + 4, hi);
    next4 = step4_avx2(s4, v0, q);
    _mm256_storeu_pd(out4, q);
}

bool have_avx2()
{
    return __builtin_cpu_supports("avx2");
}

// Checks one start and step through every form, with a fresh and with a carried increment.
// Returns the number of mismatches.
int check(const Case& c, PlaneStep& carried)
{
    int bad = 0;
    double ref[9];
    const double ref_next = step_serial(c.v0, c.d, 8, ref);
    ref[8] = ref_next;
    for (int n = 1; n <= 8; ++n) {
        double out[8];
        PlaneStep s = plane_step(c.d);
        const double next = step_n(s, c.v0, n, out);
        for (int k = 0; k < n; ++k) bad += bits(out[k]) != bits(ref[k]);
        bad += bits(next) != bits(ref[n]);
    }
    double out[8];
    const double next = step_n(carried, c.v0, 8, out);
    for (int k = 0; k < 8; ++k) bad += bits(out[k]) != bits(ref[k]);
    bad += bits(next) != bits(ref_next);
    if (have_avx2()) {
        double o8[8], o4[4], n8, n4;
        PlaneStep s = carried;
        wide_group(s, c.v0, o8, o4, n8, n4);
        for (int k = 0; k < 8; ++k) bad += bits(o8[k]) != bits(ref[k]);
        for (int k = 0; k < 4; ++k) bad += bits(o4[k]) != bits(ref[k]);
        bad += bits(n8) != bits(ref_next);
        bad += bits(n4) != bits(ref[4]);
    }
    return bad;
}

// The grid step of v's binade.
double ulp_of(double v)
{
    int e;
    std::frexp(v, &e);
    return std::ldexp(1.0, e - 53);
}

} // namespace

TEST(PlaneStep, RandomBitPatterns)
{
    std::mt19937_64 rng(1);
    int bad = 0;
    PlaneStep carried = plane_step(0);
    for (int i = 0; i < 400000; ++i) {
        Case c{std::bit_cast<double>(rng()), std::bit_cast<double>(rng())};
        if (i % 64 == 0) carried = plane_step(c.d);
        c.d = carried.d;
        bad += check(c, carried);
    }
    EXPECT_EQ(bad, 0);
}

TEST(PlaneStep, AdversarialStartsAndSteps)
{
    std::mt19937_64 rng(2);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double specials[] = {
        0.0,   -0.0,   inf,       -inf,      nan,
        1e300, -1e300, 0x1p-1074, 0x1p-1022, std::numeric_limits<double>::max()};
    // Steps as multiples of the start's grid step: exact, halfway, near halfway, small.
    const double fracs[] = {0,   0.5, -0.5, 0.25,  0.75, 0.4999999, 0.5000001, 1,   1.5,
                            2.5, 3,   1e-9, -1e-9, -0.3, -0.4,      0.3,       0.4, -0.26};
    int bad = 0;
    std::uniform_int_distribution<int> expo(-1074, 1023);
    std::uniform_int_distribution<int> near(-12, 12);
    std::uniform_int_distribution<int> steps(-6, 6);
    for (int i = 0; i < 300000; ++i) {
        // A start a few grid steps off a power of two, either sign.
        int e = (i & 7) == 0 ? expo(rng) : int(rng() % 60) - 30;
        double p = std::ldexp(1.0, e);
        if (rng() & 1) p = -p;
        double u = ulp_of(p);
        double v0 = p + near(rng) * u;
        if (rng() % 16 == 0) v0 = specials[rng() % std::size(specials)];
        double uu = ulp_of(v0 == 0 || !std::isfinite(v0) ? 1.0 : v0);
        double d = (steps(rng) + fracs[rng() % std::size(fracs)]) * uu;
        if (rng() % 8 == 0) d = (rng() & 1 ? -0.5 : 0.5) * uu * (rng() & 1 ? 2 : 1);
        if (rng() % 32 == 0) d = specials[rng() % std::size(specials)];
        if (rng() % 32 == 0) d = std::bit_cast<double>(rng());
        PlaneStep s = plane_step(d);
        bad += check({v0, d}, s);
    }
    // Named edges: a step down landing on a power of two (the sum falls on the finer grid
    // below it), halfway steps with no increment, a start on a power of two.
    const double u = 0x1p-52;
    const Case named[] = {{1 + 8 * u, -1.4 * u}, {1 + 8 * u, -1.26 * u}, {-1 - 8 * u, 1.4 * u},
                          {1 + 3 * u, -0.5 * u}, {1, 0.5 * u},           {1, -0.5 * u},
                          {1, -0.2 * u},         {1, -0.3 * u},          {1, 0.3 * u},
                          {2 - u, 0.5 * u},      {2 - 9 * u, 1.2 * u},   {1.5, 0x1p-1074}};
    for (const Case& c : named) {
        PlaneStep s = plane_step(c.d);
        bad += check(c, s);
    }
    for (double a : specials)
        for (double b : specials) {
            PlaneStep s = plane_step(b);
            bad += check({a, b}, s);
        }
    EXPECT_EQ(bad, 0);
}

// Whole rows as a span routine steps them: groups of eight chained through their next start,
// crossing binades and zero, with the increment carried from group to group.
TEST(PlaneStep, ChainedRowsAcrossBinades)
{
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> start(-4, 4), slope(-0.05, 0.05);
    int bad = 0, fast = 0, groups = 0;
    for (int row = 0; row < 20000; ++row) {
        const double d = row % 5 == 0 ? std::ldexp(slope(rng), -int(rng() % 40)) : slope(rng);
        double v0 = start(rng);
        if (row % 7 == 0) v0 = std::ldexp(1.0, int(rng() % 8) - 4) - 3 * d;
        std::vector<double> ref(640);
        double v = v0;
        for (double& r : ref) {
            r = v;
            v = v + d;
        }
        PlaneStep s = plane_step(d);
        double cur = v0;
        for (int x = 0; x < 640; x += 8) {
            double out[8];
            PlaneStep t = s;
            if (bits(cur) >> 52 != t.top) step_learn(t, cur);
            fast += step_holds(t, cur, cur + 8 * t.inc);
            cur = step_n(s, cur, 8, out);
            for (int k = 0; k < 8; ++k) bad += bits(out[k]) != bits(ref[x + k]);
            ++groups;
        }
        if (have_avx2()) {
            PlaneStep w = plane_step(d);
            double cur8 = v0;
            for (int x = 0; x < 640; x += 8) {
                double o8[8], o4[4], n8, n4;
                wide_group(w, cur8, o8, o4, n8, n4);
                for (int k = 0; k < 8; ++k) bad += bits(o8[k]) != bits(ref[x + k]);
                for (int k = 0; k < 4; ++k) bad += bits(o4[k]) != bits(ref[x + k]);
                cur8 = n8;
            }
        }
    }
    EXPECT_EQ(bad, 0);
    // The stepping is worth having only if most groups take the parallel form.
    EXPECT_GT(fast, groups * 3 / 4);
}
