// The console math library. The game's positions, speeds and random choices are built from
// these results, so each function keeps its own single-precision algorithm and constants.
#include "graphics/nlmath.h"

#include <cfloat>
#include <cmath>
#include <cstring>

u32 nl_random_next = 1;

namespace {
constexpr f32 TWO_PI = 6.2831855f;
constexpr f32 HALF_PI = 1.5707964f;
constexpr f32 LN2 = 0.6931472f;

// x / (1 - x^2/(3 - x^2/(5 - ... x^2/m))), from the innermost term outwards: tan x.
f32 tan_fraction(f32 x, int m)
{
    f32 x2 = x * x;
    f32 d = static_cast<f32>(m);
    for (int n = m - 2; n >= 1; n -= 2) d = static_cast<f32>(n) - x2 / d;
    return x / d;
}

u32 bits_of(f32 f)
{
    u32 u;
    memcpy(&u, &f, 4);
    return u;
}

f32 from_bits(u32 u)
{
    f32 f;
    memcpy(&f, &u, 4);
    return f;
}
} // namespace

int nl_trunc(f32 v)
{
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
    return static_cast<int>(v);
}

void nl_math_reset()
{
    nl_random_next = 1;
}

extern "C" {
int nlRand()
{
    nl_random_next = nl_random_next * 1103515245u + 12345u;
    return static_cast<int>((nl_random_next >> 16) & 0x7FFF);
}

f32 nlRandom()
{
    return static_cast<f32>(nlRand()) / 32768.0f;
}
void nlRandomSeed(u32 seed)
{
    nl_random_next = seed;
}

f32 nlSin(int a)
{
    f32 x = static_cast<f32>(a & 0xFFFF) * TWO_PI * (1.0f / 65536.0f) * 0.5f;
    int k = nl_trunc(x / HALF_PI + 0.5f);
    x = x - static_cast<f32>(k) * HALF_PI;
    f32 t = tan_fraction(x, 11);
    f32 s = 2.0f * t / (t * t + 1.0f);
    return (k & 1) ? -s : s;
}

f32 nlCos(int a)
{
    int u = a & 0xFFFF;
    int b = u <= 0x8000 ? u : -u;
    return nlSin((0x4000 - b) & 0xFFFF);
}

f32 nlTan(int a)
{
    if ((a & 0x7FFF) == 0x4000) return FLT_MAX;
    f32 x = static_cast<f32>(a & 0xFFFF) * TWO_PI * (1.0f / 65536.0f);
    int k = nl_trunc(x / HALF_PI + 0.5f);
    x = x - static_cast<f32>(k) * HALF_PI;
    f32 t = tan_fraction(x, 13);
    if ((k & 1) == 0) return t;
    return t != 0.0f ? -1.0f / t : FLT_MAX;
}

int nlArcTan(f32 x)
{
    f32 a = std::fabs(x) <= 1.0f ? x : 1.0f / x;
    f32 a2 = a * a;
    f32 b = 0.0f;
    for (int n = 13; n >= 1; --n)
        b = static_cast<f32>(n * n) * a2 / (static_cast<f32>(2 * n + 1) + b);
    int u = nl_trunc((a / (1.0f + b) + TWO_PI) * 65536.0f / TWO_PI + 0.5f);
    int r = x > 1.0f ? 0x4000 - u : x < -1.0f ? -u - 0x4000 : u;
    return r & 0xFFFF;
}

int nlArcTan2(f32 y, f32 x)
{
    if (y <= x) {
        if (x >= -y) return x != 0.0f ? nlArcTan(y / x) : 0;
        return y == 0.0f ? 0xC000 : (-0x4000 - nlArcTan(x / y)) & 0xFFFF;
    }
    if (x < -y) return x != 0.0f ? (nlArcTan(y / x) + 0x8000) & 0xFFFF : 0x8000;
    return y == 0.0f ? 0x4000 : (0x4000 - nlArcTan(x / y)) & 0xFFFF;
}

// The 16-bit angle of nlArcTan2 rounded to the nearest of 256 steps, so 0x4000 (+y) is 64;
// the game aims its shots by it.
int nlAtan256(f32 y, f32 x)
{
    return ((nlArcTan2(y, x) + 0x80) >> 8) & 0xFF;
}

f32 nlLdexpf(f32 x, int n)
{
    if (x == 0.0f) return 0.0f;
    u32 u = bits_of(x);
    u32 sign = u & 0x80000000u;
    int biased = static_cast<int>((u >> 23) & 0xFF);
    if (biased == 0xFF) return x; // infinity and NaN stay as they are
    // Clamp before adding so a huge n cannot overflow.
    if (n > 1000) n = 1000;
    if (n < -1000) n = -1000;
    int e = n + biased;
    if (e <= 0) {
        u32 mant = (u & 0x7FFFFF) | (biased ? 0x800000u : 0u);
        int sh = 1 - e;
        mant = sh >= 32 ? 0 : mant >> sh;
        return from_bits(sign | mant);
    }
    if (e > 254) return from_bits(sign | 0x7F800000u);
    return from_bits((u & 0x807FFFFFu) | (static_cast<u32>(e) << 23));
}

f32 nlExp(f32 x)
{
    if (std::isnan(x)) return x;
    if (x > 200.0f) return INFINITY;
    if (x < -200.0f) return 0.0f;
    f32 q = x / LN2;
    int k = nl_trunc(x < 0.0f ? q - 0.5f : q + 0.5f);
    f32 r = x - static_cast<f32>(k) * LN2;
    f32 r2 = r * r;
    f32 b = r2 / (r2 / (r2 / 14.0f + 10.0f) + 6.0f);
    return nlLdexpf((2.0f + r + b) / (2.0f - r + b), k);
}

f32 nlLog(f32 x)
{
    if (!(x > 0.0f)) return 0.0f; // also NaN
    if (std::isinf(x)) return INFINITY;
    f32 s = 0.0f;
    // At most 278 halvings or doublings reach [1, 2) from any finite float.
    while (x >= 2.0f) {
        x *= 0.5f;
        s += LN2;
    }
    while (x < 1.0f) {
        x *= 2.0f;
        s -= LN2;
    }
    f32 b = (x - 1.0f) / (x + 1.0f);
    f32 b2 = b * b;
    f32 p = b;
    for (int i = 0; i < 200; ++i) {
        f32 next = s + 2.0f * p / static_cast<f32>(2 * i + 1);
        if (next == s) break;
        s = next;
        p *= b2;
    }
    return s;
}

f32 nlPow(f32 a, f32 b)
{
    if (a == 0.0f) return b > 0.0f ? 0.0f : 1.0f;
    if (std::isnan(a) || std::isnan(b)) return NAN;
    if (!std::isfinite(b) || std::floor(b) != b) {
        if (a < 0.0f) return 0.0f;
        return nlExp(nlLog(a) * b);
    }
    // Integral b: repeated squaring over |b|; e halves each step, so even the largest
    // integral float ends within 128 steps.
    f32 base = b < 0.0f ? 1.0f / a : a;
    f32 e = std::fabs(b);
    f32 r = 1.0f;
    while (e >= 1.0f) {
        f32 half = std::floor(e * 0.5f);
        if (e - half * 2.0f != 0.0f) r *= base;
        base *= base;
        e = half;
    }
    return r;
}

f32 nlFloor(f32 x)
{
    if (!(std::fabs(x) < 8388608.0f)) return x;
    if (x >= 0.0f) return static_cast<f32>(static_cast<int>(x));
    f32 t = static_cast<f32>(static_cast<int>(-x));
    if (t != -x) return -t - 1.0f;
    return x;
}
}
