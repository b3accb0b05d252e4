// A plane's values along a row kept eight at a time in vectors, each group equal bit for bit
// to the serial adds v, v + d, (v + d) + d, ... of the pixel-by-pixel routine.
//
// Inside the open binade (2^e, 2^(e+1)) of one sign every value is a multiple of the grid
// step u = 2^(e-52), and v + d rounds to v + D for the one multiple D of u nearest to d,
// unless d lies half way between two (then the rounding to even depends on v). So while a
// group and the next lie inside the binade, the next is the group plus 8 * D, exactly;
// checking the group's first value and the next group's last is enough, the values being
// monotone. Anywhere else (leaving the binade, zero, subnormal, infinite or not a number, a
// half-way step) the group is stepped one add at a time and the binade is learnt anew.
#pragma once
#include "platform/types.h"
#include <immintrin.h>

#include <bit>
#include <limits>

namespace rdsoft {

#define WSTEP_INLINE __attribute__((target("avx2"), always_inline))

// The binades a plane's rows have learnt for one step d, by their sign and exponent bits: the
// grid multiple D nearest to d and the binade's bounds depend on those alone (not on the
// value that learnt them), so the rows of a triangle, which cross the same binades, learn
// each once. Only binades shown to hold are kept.
struct WLearnt {
    static constexpr int N = 8;
    double d;
    u32 key[N]; // sign and exponent bits + 1, 0 for none
    double e8[N], a[N], b[N];
};

struct WPlane {
    __m256d lo, hi; // the group's values, pixels 0-3 and 4-7
    __m256d e8;     // eight steps inside the binade
    __m256d a, b;   // the binade as an open interval; not a number when none is known
    double d;
    bool fixed;      // a zero step from a value it leaves as it is (not -0 or a NaN)
    WLearnt* learnt; // null when each binade is learnt anew
};

// The binade of v and its step, when the parallel form is shown to hold there.
WSTEP_INLINE inline void wplane_learn(WPlane& p, double v)
{
    const u64 bv = std::bit_cast<u64>(v);
    const u32 key = static_cast<u32>(bv >> 52) + 1;
    WLearnt* m = p.learnt;
    if (m && m->key[key % WLearnt::N] == key) {
        const int k = static_cast<int>(key % WLearnt::N);
        p.e8 = _mm256_set1_pd(m->e8[k]);
        p.a = _mm256_set1_pd(m->a[k]);
        p.b = _mm256_set1_pd(m->b[k]);
        return;
    }
    const u64 e = (bv >> 52) & 0x7FF;
    double a = std::numeric_limits<double>::quiet_NaN(), b = a, D = 0;
    if (e >= 54 && e < 0x7FF) {
        const double v1 = v + p.d;
        if (std::bit_cast<u64>(v1) >> 52 == bv >> 52) {
            D = v1 - v;               // exact: both on the binade's grid
            const double r = p.d - D; // exact: within half a grid step of d
            const double half = std::bit_cast<double>((e - 53) << 52);
            if (r != half && r != -half) {
                const double lo = std::bit_cast<double>(e << 52);
                const double hi = std::bit_cast<double>((e + 1) << 52);
                a = bv >> 63 ? -hi : lo;
                b = bv >> 63 ? -lo : hi;
                if (m) {
                    const int k = static_cast<int>(key % WLearnt::N);
                    m->key[k] = key;
                    m->e8[k] = 8 * D;
                    m->a[k] = a;
                    m->b[k] = b;
                }
            }
        }
    }
    p.e8 = _mm256_set1_pd(8 * D);
    p.a = _mm256_set1_pd(a);
    p.b = _mm256_set1_pd(b);
}

// Whether every lane of x lies in the binade.
WSTEP_INLINE inline bool wplane_in(const WPlane& p, __m256d x)
{
    const __m256d in =
        _mm256_and_pd(_mm256_cmp_pd(x, p.a, _CMP_GT_OQ), _mm256_cmp_pd(x, p.b, _CMP_LT_OQ));
    return _mm256_movemask_pd(in) == 15;
}

// Eight serial steps from v (v itself first), then the binade of the last.
WSTEP_INLINE inline void wplane_serial(WPlane& p, double v)
{
    // Put together in registers: a vector read of eight fresh scalar stores waits for them.
    const double d = p.d;
    const double o1 = v + d, o2 = o1 + d, o3 = o2 + d, o4 = o3 + d, o5 = o4 + d, o6 = o5 + d;
    const double o7 = o6 + d;
    p.lo = _mm256_setr_pd(v, o1, o2, o3);
    p.hi = _mm256_setr_pd(o4, o5, o6, o7);
    wplane_learn(p, o7);
}

// A group from its first value v0 (with p.d set): inside v0's binade the group is v0 plus
// multiples of the grid step, else the serial adds.
WSTEP_INLINE inline void wplane_group(WPlane& p, double v0)
{
    wplane_learn(p, v0);
    const __m256d D = _mm256_mul_pd(p.e8, _mm256_set1_pd(0.125)); // exact
    const __m256d v = _mm256_set1_pd(v0);
    p.lo = _mm256_add_pd(v, _mm256_mul_pd(_mm256_setr_pd(0, 1, 2, 3), D));
    p.hi = _mm256_add_pd(v, _mm256_mul_pd(_mm256_setr_pd(4, 5, 6, 7), D));
    if (!wplane_in(p, _mm256_blend_pd(p.lo, p.hi, 8))) wplane_serial(p, v0);
}

// Empties a plane's learnt binades, for step d.
inline void wlearnt_clear(WLearnt& m, double d)
{
    m.d = d;
    for (u32& k : m.key) k = 0;
}

// The first group: values from v0 by d, with the binades learnt for d kept in learnt when
// given (emptied first when they were learnt for another step).
WSTEP_INLINE inline void wplane_start(WPlane& p, double v0, double d, WLearnt* learnt = nullptr)
{
    p.d = d;
    p.learnt = learnt;
    if (learnt && std::bit_cast<u64>(learnt->d) != std::bit_cast<u64>(d)) wlearnt_clear(*learnt, d);
    // v + 0 is v itself for every v but -0 (which becomes +0) and a NaN.
    p.fixed = d == 0 && v0 == v0 && std::bit_cast<u64>(v0) != 0x8000000000000000ull;
    if (p.fixed) {
        p.lo = p.hi = _mm256_set1_pd(v0);
        p.e8 = _mm256_setzero_pd();
        p.a = p.b = _mm256_set1_pd(std::numeric_limits<double>::quiet_NaN());
        return;
    }
    wplane_group(p, v0);
}

// The next group.
WSTEP_INLINE inline void wplane_next(WPlane& p)
{
    if (p.fixed) return;
    const __m256d lo = _mm256_add_pd(p.lo, p.e8), hi = _mm256_add_pd(p.hi, p.e8);
    if (wplane_in(p, _mm256_blend_pd(p.lo, hi, 8))) {
        p.lo = lo;
        p.hi = hi;
        return;
    }
    // Leaving the binade: the next group's first value by one add, the rest from its binade.
    const __m256d last = _mm256_permute4x64_pd(p.hi, 3);
    wplane_group(p, _mm256_cvtsd_f64(last) + p.d);
}

// The group's values as f32.
WSTEP_INLINE inline __m256 wplane_f32(const WPlane& p)
{
    return _mm256_set_m128(_mm256_cvtpd_ps(p.hi), _mm256_cvtpd_ps(p.lo));
}

#undef WSTEP_INLINE

} // namespace rdsoft
