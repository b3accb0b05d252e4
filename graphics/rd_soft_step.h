// Plane values stepped along a row, v[k + 1] = v[k] + d one double add at a time, computed
// for several pixels at once with exactly the serial results.
//
// Inside one binade [2^e, 2^(e+1)) (by magnitude, one sign, normal numbers) every value is a
// multiple of u = 2^(e-52), so v + d rounds to v + D with the one constant D = d rounded to a
// multiple of u, as long as d is not halfway between two multiples (then the rounding depends
// on v's last bit) and the sum stays in the binade. Then v[k] = v[0] + k*D, exactly. A sum
// below 2^e rounds on the finer grid there, so a step towards zero must not land on 2^e.
// Wherever these conditions are not shown for a group, it is stepped serially.
#pragma once
#include "host/platform/types.h"

#include <bit>
#include <immintrin.h>

namespace rdsoft {

// One plane's step and the increment D, valid for the binade (sign and exponent bits, bits
// 52-63 of the value) in `top`; STEP_NONE when none is known.
struct PlaneStep {
    double d;
    double inc;
    u64 top;
    u64 toward; // all ones when inc moves the value towards zero
};

constexpr u64 STEP_NONE = 1ull << 12;
constexpr u64 STEP_MANT = (1ull << 52) - 1;

inline PlaneStep plane_step(double d)
{
    return {d, 0.0, STEP_NONE, 0};
}

// The increment for v0's binade, into s; false when it cannot be shown.
inline bool step_learn(PlaneStep& s, double v0)
{
    const u64 b0 = std::bit_cast<u64>(v0);
    const u64 top = b0 >> 52;
    const u64 exp = top & 0x7FF;
    s.top = STEP_NONE;
    if (exp == 0 || exp == 0x7FF) return false; // zero, subnormal, infinite, not a number
    const double v1 = v0 + s.d;
    if (std::bit_cast<u64>(v1) >> 52 != top) return false;
    const double inc = v1 - v0;                                  // exact: both on the binade's grid
    const double r = s.d - inc;                                  // exact: at most half a grid step
    const double u = std::bit_cast<double>(exp << 52) * 0x1p-52; // exact, at worst subnormal
    const double ar = r < 0 ? -r : r;
    if (ar + ar == u) return false; // halfway: the rounding depends on the value
    s.inc = inc;
    s.top = top;
    s.toward = (inc != 0 && ((std::bit_cast<u64>(inc) ^ b0) >> 63)) ? ~0ull : 0;
    return true;
}

// Whether v0 + n*inc is shown to equal n serial steps from v0 (n >= 1); last is that value.
// Checking the end alone is enough: the exact values v0 + k*inc are monotone in k, so when
// both ends lie in the binade all between do, and a step towards zero reaches 2^e only at
// the end.
inline bool step_holds(const PlaneStep& s, double v0, double last)
{
    const u64 b = std::bit_cast<u64>(last);
    if (std::bit_cast<u64>(v0) >> 52 != s.top) return false;
    if (b >> 52 != s.top) return false;
    return (b & STEP_MANT) != 0 || !s.toward;
}

// The serial form: out[0 .. n) = v0, v0 + d, ...; returns the value after the last.
inline double step_serial(double v0, double d, int n, double* out)
{
    double v = v0;
    for (int k = 0; k < n; ++k) {
        out[k] = v;
        v = v + d;
    }
    return v;
}

// n <= 8 values from v0 into out, returns the next start; equal to step_serial bit for bit.
inline double step_n(PlaneStep& s, double v0, int n, double* out)
{
    if (std::bit_cast<u64>(v0) >> 52 != s.top) step_learn(s, v0);
    const double last = v0 + n * s.inc;
    if (n <= 0 || !step_holds(s, v0, last)) return step_serial(v0, s.d, n, out);
    for (int k = 0; k < n; ++k) out[k] = v0 + k * s.inc;
    return last;
}

#define STEP_WIDE __attribute__((target("avx2"), always_inline))

// Four values from v0 in one vector (processors with AVX2), returns the next start.
STEP_WIDE inline double step4_avx2(PlaneStep& s, double v0, __m256d& v)
{
    if (std::bit_cast<u64>(v0) >> 52 != s.top) step_learn(s, v0);
    const double last = v0 + 4 * s.inc;
    if (step_holds(s, v0, last)) {
        const __m256d k = _mm256_set_pd(3, 2, 1, 0);
        v = _mm256_add_pd(_mm256_set1_pd(v0), _mm256_mul_pd(k, _mm256_set1_pd(s.inc)));
        return last;
    }
    alignas(32) double out[4];
    const double next = step_serial(v0, s.d, 4, out);
    v = _mm256_load_pd(out);
    return next;
}

// Eight values from v0 in two vectors (lanes 0-3 in lo, 4-7 in hi), returns the next start.
STEP_WIDE inline double step8_avx2(PlaneStep& s, double v0, __m256d& lo, __m256d& hi)
{
    if (std::bit_cast<u64>(v0) >> 52 != s.top) step_learn(s, v0);
    const double last = v0 + 8 * s.inc;
    if (step_holds(s, v0, last)) {
        const __m256d inc = _mm256_set1_pd(s.inc);
        const __m256d b = _mm256_set1_pd(v0);
        lo = _mm256_add_pd(b, _mm256_mul_pd(_mm256_set_pd(3, 2, 1, 0), inc));
        hi = _mm256_add_pd(b, _mm256_mul_pd(_mm256_set_pd(7, 6, 5, 4), inc));
        return last;
    }
    alignas(32) double out[8];
    const double next = step_serial(v0, s.d, 8, out);
    lo = _mm256_load_pd(out);
    hi = _mm256_load_pd(out + 4);
    return next;
}

} // namespace rdsoft
