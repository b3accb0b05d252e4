// The math library against its single-precision algorithm, libm and the fixed results the
// game relies on.
#include "graphics/nlmath.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {
// The sine algorithm written out plainly: half angle, continued fraction of tan, double-angle.
f32 ref_sin(u32 a)
{
    // Each step goes through a volatile float, so it is rounded to single precision and stored
    // before the next one. Without that the compiler could keep extra precision or fuse a multiply
    // with an add, and the bit-for-bit comparison with nlSin would fail.
    volatile f32 x = static_cast<f32>(a) * 6.2831855f;
    x = x * (1.0f / 65536.0f);
    x = x * 0.5f;
    // k is the number of quarter turns nearest to the half angle. For a = 0x4000 the half angle is
    // pi/4, q is 0.5 + 0.5 = 1, so k = 1 and x becomes -pi/4.
    volatile f32 q = x / 1.5707964f + 0.5f;
    int k = static_cast<int>(q);
    volatile f32 kp = static_cast<f32>(k) * 1.5707964f;
    x = x - kp;
    volatile f32 x2 = x * x;
    volatile f32 d = 11.0f;
    // Works the continued fraction tan x = x / (1 - x2 / (3 - x2 / (5 - ...))) from the inside
    // out: d starts at 11 and ends as the outermost denominator, the one with n = 1.
    for (int n = 9; n >= 1; n -= 2) {
        volatile f32 t = x2 / d;
        d = static_cast<f32>(n) - t;
    }
    volatile f32 t = x / d;
    volatile f32 tt = t * t;
    // sin 2x = 2t / (1 + t * t) with t = tan x, which undoes the halving above.
    volatile f32 num = 2.0f * t;
    volatile f32 s = num / (tt + 1.0f);
    // A quarter turn taken off the half angle is half a turn of the full angle, which flips the
    // sine's sign. For 0x4000, t is -1 and s is -1, and the odd k turns it into +1.
    return (k & 1) ? -s : s;
}

bool same_bits(f32 a, f32 b)
{
    // The second test lets +0 and -0 match, which differ in their sign bit.
    return memcmp(&a, &b, 4) == 0 || (a == 0 && b == 0);
}
} // namespace

TEST(NlMath, RandFollowsTheLinearCongruence)
{
    nlRandomSeed(1);
    EXPECT_EQ(nlRand(), 16838);
    EXPECT_EQ(nlRand(), 5758);
    // Seeding again restarts the sequence, so nlRandom scales the same first value, 16838, to
    // about 0.514.
    nlRandomSeed(1);
    EXPECT_FLOAT_EQ(nlRandom(), 16838.0f / 32768.0f);
}

TEST(NlMath, SinAndCosOverEveryAngle)
{
    // ASSERT stops at the first wrong angle; EXPECT could print tens of thousands of failures.
    for (u32 a = 0; a < 65536; ++a) {
        f32 s = nlSin(static_cast<int>(a));
        ASSERT_TRUE(same_bits(s, ref_sin(a))) << "angle " << a;
        // The bit comparison ties nlSin to the reference; this one, in double precision, checks
        // that the shared algorithm really gives a sine.
        ASSERT_NEAR(s, std::sin(a * 2.0 * M_PI / 65536.0), 2e-6) << "angle " << a;
        ASSERT_NEAR(nlCos(static_cast<int>(a)), std::cos(a * 2.0 * M_PI / 65536.0), 2e-6)
            << "angle " << a;
    }
    EXPECT_EQ(nlSin(0x4000), 1.0f);
    EXPECT_NEAR(nlSin(0x8000), 0.0f, 1e-7);
    EXPECT_EQ(nlSin(0xC000), -1.0f);
    EXPECT_EQ(nlCos(0), 1.0f);
    EXPECT_EQ(nlSin(0x14000), nlSin(0x4000)); // only the low 16 bits count
}

TEST(NlMath, TanPolesAndValues)
{
    // Both poles give the positive maximum: neither an infinity nor a sign tells them apart.
    EXPECT_EQ(nlTan(0x4000), FLT_MAX);
    EXPECT_EQ(nlTan(0xC000), FLT_MAX);
    for (int a = 0; a < 65536; a += 97) {
        // The mask folds the two half turns together, so one test leaves out the steep stretch
        // around both 0x4000 and 0xC000.
        if ((a & 0x7FFF) > 0x3F00 && (a & 0x7FFF) < 0x4100) continue;
        double t = std::tan(a * 2.0 * M_PI / 65536.0);
        // The tolerance grows with the tangent: 1e-5 near zero, about 1e-3 where the tangent is
        // 100.
        EXPECT_NEAR(nlTan(a), t, 1e-5 * (1 + std::fabs(t))) << a;
    }
}

TEST(NlMath, ArcTangents)
{
    // Angles count 65536 to the turn, so (-1, -1), at 225 degrees, is 0.625 * 65536 = 0xA000. The
    // zero vector gives 0.
    struct Case {
        f32 y, x;
        int angle;
    } cases[] = {{1, 0, 0x4000}, {0, -1, 0x8000}, {-1, 0, 0xC000}, {0, 0, 0},
                 {0, 1, 0},      {1, 1, 0x2000},  {-1, -1, 0xA000}};
    for (const Case& c : cases) EXPECT_EQ(nlArcTan2(c.y, c.x), c.angle) << c.y << "," << c.x;
    for (int i = -200; i <= 200; ++i) {
        // Runs from almost a full turn backwards to almost a full turn forwards, on a radius of 3
        // so that the vectors are not of unit length.
        f32 y = std::sin(i * 0.0314f) * 3, x = std::cos(i * 0.0314f) * 3;
        double want = std::atan2(y, x) * 65536.0 / (2 * M_PI);
        // atan2 returns -pi to pi, while the library counts from 0 up, so negative angles move up
        // by a turn.
        if (want < 0) want += 65536;
        int got = nlArcTan2(y, x);
        double diff = std::fabs(got - want);
        // The distance is taken the shorter way round: 65535 against 0.5 is 1.5 steps apart, not
        // 65534.5.
        EXPECT_LE(std::fmin(diff, 65536 - diff), 2.0) << i;
    }
    // The one-argument form against the standard arc tangent, over small, large and huge
    // slopes of both signs, within the 2 steps of the two-argument form.
    for (f32 x : {0.0f, 1e-30f, 0.001f, 0.5f, 0.999f, 1.0f, 1.001f, 2.0f, 57.3f, 1e4f, 1e30f,
                  FLT_MAX, -0.25f, -1.0f, -3.0f, -1e20f, -FLT_MAX}) {
        double want = std::atan2(static_cast<double>(x), 1.0) * 65536.0 / (2 * M_PI);
        if (want < 0) want += 65536;
        const double diff = std::fabs(nlArcTan(x) - want);
        EXPECT_LE(std::fmin(diff, 65536 - diff), 2.0) << x;
    }
    EXPECT_EQ(nlArcTan(INFINITY), 0x4000);
    EXPECT_EQ(nlArcTan(-INFINITY), 0xC000);
    // Not a number has no angle: the library's conversion makes it 0, no trap.
    EXPECT_EQ(nlArcTan(NAN), 0);
}

TEST(NlMath, Atan256AimsInTheDirectionOfTheVector)
{
    // Zero lies along the second argument and the angle grows towards the first, 64 steps to the
    // quarter turn.
    EXPECT_EQ(nlAtan256(0, 1), 0);
    EXPECT_EQ(nlAtan256(1, 0), 64);
    EXPECT_EQ(nlAtan256(0, -1), 128);
    EXPECT_EQ(nlAtan256(-1, 0), 192);
    EXPECT_EQ(nlAtan256(1, 1), 32);
    EXPECT_EQ(nlAtan256(-0.001f, 1), 0); // rounds to the nearest step, wrapping at 256
}

TEST(NlMath, FloorPowExpLog)
{
    EXPECT_EQ(nlFloor(-2.5f), -3.0f);
    EXPECT_EQ(nlFloor(-2.0f), -2.0f);
    EXPECT_EQ(nlFloor(2.7f), 2.0f);
    // Far beyond the range of an int, so the value has to come back without a round trip through
    // one.
    EXPECT_EQ(nlFloor(1e30f), 1e30f);
    EXPECT_EQ(nlPow(2, 10), 1024.0f);
    EXPECT_EQ(nlPow(2, -2), 0.25f);
    // A negative base with a fractional exponent gives 0, not a NaN, and below zero to the power
    // -1 gives 1, not infinity.
    EXPECT_EQ(nlPow(-8, 1.0f / 3), 0.0f);
    EXPECT_EQ(nlPow(0, 2), 0.0f);
    EXPECT_EQ(nlPow(0, -1), 1.0f);
    EXPECT_NEAR(nlPow(2, 0.5f), std::sqrt(2.0f), 1e-6);
    EXPECT_EQ(nlLog(0), 0.0f);
    EXPECT_EQ(nlLog(-1), 0.0f);
    for (f32 x : {1e-30f, 0.01f, 0.5f, 1.0f, 3.0f, 1000.0f, 1e30f})
        EXPECT_NEAR(nlLog(x), std::log(x), 1e-5 * (1 + std::fabs(std::log(x)))) << x;
    // The error allowed is relative to the result, since exp(80) is about 5.5e34 and no fixed
    // tolerance would suit both ends.
    for (f32 x : {-20.0f, -1.0f, 0.0f, 0.5f, 1.0f, 10.0f, 80.0f})
        EXPECT_NEAR(nlExp(x), std::exp(x), 1e-7 * (1 + std::fabs(x)) * std::exp(x)) << x;
    EXPECT_EQ(nlLdexpf(1.5f, 3), 12.0f);
    EXPECT_EQ(nlLdexpf(1.0f, 300), INFINITY);
    EXPECT_EQ(nlLdexpf(-1.0f, 300), -INFINITY);
    // 2 to the power -149 is the smallest denormal, which must not be flushed to zero.
    EXPECT_EQ(nlLdexpf(1.0f, -149), std::ldexp(1.0f, -149));
}

TEST(NlMath, HugeAndNonFiniteInputsEnd)
{
    // Half of infinity is infinity, so a reduction that merely repeats halving would not end here.
    EXPECT_EQ(nlLog(INFINITY), INFINITY);
    EXPECT_EQ(nlLog(NAN), 0.0f);
    // The largest float takes the most halvings: still within the library's accuracy.
    EXPECT_NEAR(nlLog(FLT_MAX), std::log(FLT_MAX), 1e-5 * (1 + std::log(FLT_MAX)));
    EXPECT_NEAR(nlLog(FLT_TRUE_MIN), std::log(FLT_TRUE_MIN),
                1e-5 * (1 + std::fabs(std::log(FLT_TRUE_MIN))));
    EXPECT_EQ(nlExp(INFINITY), INFINITY);
    EXPECT_EQ(nlExp(-INFINITY), 0.0f);
    EXPECT_EQ(nlExp(1e30f), INFINITY);
    EXPECT_TRUE(std::isnan(nlExp(NAN)));
    EXPECT_EQ(nlPow(2, INFINITY), INFINITY);
    EXPECT_EQ(nlPow(2, -INFINITY), 0.0f);
    EXPECT_EQ(nlPow(1, 1e30f), 1.0f);
    EXPECT_EQ(nlPow(2, 1e30f), INFINITY);
    EXPECT_TRUE(std::isnan(nlPow(NAN, 2)));
    EXPECT_EQ(nlFloor(INFINITY), INFINITY);
    // A NaN and a value too large for an int both give 0; a plain C++ cast of either is undefined.
    EXPECT_EQ(nl_trunc(NAN), 0);
    EXPECT_EQ(nl_trunc(1e20f), 0);
}
