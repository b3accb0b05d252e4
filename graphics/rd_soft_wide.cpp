// The eight-pixel path's gathering of a triangle's pixels in a band: the rows' plane values
// stepped exactly as the pixel-by-pixel routine steps them, each pixel's depth test, and the
// passing pixels packed eight to a group for the shading routine, so that no lane of it is
// spent on a pixel that shows nothing. Also the translucent order pass, which finds the
// pixels whose fragments already come in blend order.
#include "graphics/rd_soft_raster.h"
#include "graphics/rd_soft_span8_step.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>

#define WIDE __attribute__((target("avx2")))
#define WIDE_INLINE __attribute__((target("avx2"), always_inline))

namespace rdsoft {

namespace {

// For each mask of eight lanes, the indices of its set lanes packed to the front.
constexpr auto PACK = [] {
    struct T {
        u32 v[256];
    } t{};
    for (int m = 0; m < 256; ++m)
        for (int i = 0, j = 0; i < 8; ++i)
            if ((m >> i) & 1) t.v[m] |= static_cast<u32>(i) << (4 * j++);
    return t;
}();
WIDE_INLINE inline __m256i pack_perm(unsigned mask)
{
    const __m256i p = _mm256_srlv_epi32(_mm256_set1_epi32(static_cast<int>(PACK.v[mask])),
                                        _mm256_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28));
    return _mm256_and_si256(p, _mm256_set1_epi32(15));
}

WIDE_INLINE inline __m256 f32_of(__m256d lo, __m256d hi)
{
    return _mm256_set_m128(_mm256_cvtpd_ps(hi), _mm256_cvtpd_ps(lo));
}

// Which lanes pass: opaque pixels whose last passing triangle is this one (the depth pass
// found it), others by the greater-or-equal compare of the punch-through and translucent
// lists; either way only a positive depth.
template <bool WIN>
WIDE_INLINE inline unsigned pass_row(const Setup& s, int at, __m256i valid, __m256 z)
{
    __m256i live;
    if constexpr (WIN) {
        const __m256i w = _mm256_maskload_epi32(g_win + at, valid);
        live = _mm256_and_si256(valid, _mm256_cmpeq_epi32(w, _mm256_set1_epi32(s.index)));
    } else {
        const __m256 zs = _mm256_maskload_ps(g_zbuf + at, valid);
        live = _mm256_and_si256(valid, _mm256_castps_si256(_mm256_cmp_ps(z, zs, _CMP_GE_OQ)));
    }
    live = _mm256_and_si256(live,
                            _mm256_castps_si256(_mm256_cmp_ps(z, _mm256_setzero_ps(), _CMP_GT_OQ)));
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(live)));
}
// The words of buf at each lane's place, read one by one (vector gathers are slow on many
// processors). A lane outside valid reads the first valid lane's pixel instead, which lies in
// the band being drawn (its own place may lie in another worker's band); its mask drops it.
WIDE_INLINE inline __m256i read_lanes(const s32* buf, __m256i pos, __m256i valid)
{
    const unsigned m = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(valid)));
    if (!m) return _mm256_setzero_si256();
    alignas(32) s32 at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), pos);
    const s32 first = at[std::countr_zero(m)];
    for (int i = 0; i < 8; ++i) at[i] = (m >> i) & 1 ? at[i] : first;
    __m128i lo = _mm_cvtsi32_si128(buf[at[0]]);
    lo = _mm_insert_epi32(lo, buf[at[1]], 1);
    lo = _mm_insert_epi32(lo, buf[at[2]], 2);
    lo = _mm_insert_epi32(lo, buf[at[3]], 3);
    __m128i hi = _mm_cvtsi32_si128(buf[at[4]]);
    hi = _mm_insert_epi32(hi, buf[at[5]], 1);
    hi = _mm_insert_epi32(hi, buf[at[6]], 2);
    hi = _mm_insert_epi32(hi, buf[at[7]], 3);
    return _mm256_set_m128i(hi, lo);
}
template <bool WIN>
WIDE_INLINE inline unsigned pass_lanes(const Setup& s, __m256i pos, __m256i valid, __m256 z)
{
    __m256i live;
    if constexpr (WIN) {
        const __m256i w = read_lanes(g_win, pos, valid);
        live = _mm256_and_si256(valid, _mm256_cmpeq_epi32(w, _mm256_set1_epi32(s.index)));
    } else {
        const __m256 zs =
            _mm256_castsi256_ps(read_lanes(reinterpret_cast<const s32*>(g_zbuf), pos, valid));
        live = _mm256_and_si256(valid, _mm256_castps_si256(_mm256_cmp_ps(z, zs, _CMP_GE_OQ)));
    }
    live = _mm256_and_si256(live,
                            _mm256_castps_si256(_mm256_cmp_ps(z, _mm256_setzero_ps(), _CMP_GT_OQ)));
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(live)));
}

// The planes a triangle's shading reads: 1/w, then u and v when textured, then NC colour
// planes; slot k of the lanes holds plane k.
template <bool UV, int NC> struct Planes {
    static constexpr int N = 1 + (UV ? 2 : 0) + NC;
    static constexpr int at(int j) { return j == 0 ? 0 : (UV ? j : j + 2); }
};

// The passing lanes of a group appended to the packed lanes, shaded when they are nearly
// full.
template <class P>
WIDE_INLINE inline void put_packed(const Setup& s, Worker& wk, KernFn kern, const __m256* v,
                                   __m256i pos, unsigned mask)
{
    Lanes& L = wk.part;
    // The count read once: the vector stores below may alias it, which would read it anew
    // for each.
    const int n = L.n;
    const __m256i perm = pack_perm(mask);
#pragma GCC unroll 16
    for (int j = 0; j < P::N; ++j)
        _mm256_storeu_ps(L.q[P::at(j)] + n, _mm256_permutevar8x32_ps(v[j], perm));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(L.pos + n),
                        _mm256_permutevar8x32_epi32(pos, perm));
    L.n = n + std::popcount(mask);
    if (L.n > Lanes::CAP - 8) {
        kern(s, wk, L, L.n);
        L.n = 0;
    }
}
// A whole group of eight pixels of one row, kept whole so that its shading reads and writes
// the row eight at a time.
template <class P>
WIDE_INLINE inline void put_whole(const Setup& s, Worker& wk, KernFn kern, const __m256* v, int at)
{
    Lanes& L = wk.full;
    const int n = L.n; // read once, as in put_packed
#pragma GCC unroll 16
    for (int j = 0; j < P::N; ++j) _mm256_store_ps(L.q[P::at(j)] + n, v[j]);
    _mm256_store_si256(
        reinterpret_cast<__m256i*>(L.pos + n),
        _mm256_add_epi32(_mm256_set1_epi32(at), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    L.n = n + 8;
    if (L.n == Lanes::CAP) {
        kern(s, wk, L, L.n);
        L.n = 0;
    }
}

// The packed lanes put after the whole groups, so that one shading call takes both in the
// order the two calls took them; the whole groups stay whole (F.n is a multiple of eight).
// Kept out of the gathering, whose registers it would crowd.
template <class P> __attribute__((target("avx2"), noinline)) void join_lanes(Lanes& F, Lanes& Q)
{
    for (int i = 0; i < Q.n; i += 8) {
#pragma GCC unroll 16
        for (int j = 0; j < P::N; ++j)
            _mm256_store_ps(F.q[P::at(j)] + F.n + i, _mm256_load_ps(Q.q[P::at(j)] + i));
        _mm256_store_si256(reinterpret_cast<__m256i*>(F.pos + F.n + i),
                           _mm256_load_si256(reinterpret_cast<const __m256i*>(Q.pos + i)));
    }
    F.n += Q.n;
    Q.n = 0;
}

// The translucent order pass for a group: each passing pixel counts the fragment, and keeps
// its depth bits while the depths do not fall (fragments then come in blend order: each new
// one has a later triangle), all ones once they have.
WIDE_INLINE inline void order_row(Worker& wk, int at, int rel, __m256 z, unsigned mask)
{
    const __m256i m = _mm256_cmpgt_epi32(
        _mm256_and_si256(_mm256_srlv_epi32(_mm256_set1_epi32(static_cast<int>(mask)),
                                           _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)),
                         _mm256_set1_epi32(1)),
        _mm256_setzero_si256());
    int* last = reinterpret_cast<int*>(wk.ord_last + rel);
    int* cnt = g_fhead + at;
    const __m256i sign = _mm256_set1_epi32(static_cast<int>(0x80000000u));
    const __m256i zb = _mm256_castps_si256(z);
    const bool in_row = at % SCREEN_W + 8 <= SCREEN_W;
    const __m256i lz = in_row ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(last))
                              : _mm256_maskload_epi32(last, m);
    const __m256i later =
        _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_xor_si256(zb, sign), _mm256_xor_si256(lz, sign)),
                        _mm256_cmpeq_epi32(zb, lz));
    const __m256i nl = _mm256_blendv_epi8(_mm256_set1_epi32(-1), zb, later);
    if (in_row) {
        // All eight inside the row (masked stores are slow on some processors): the lanes
        // outside the mask are written back as they were.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(last), _mm256_blendv_epi8(lz, nl, m));
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cnt));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cnt), _mm256_sub_epi32(c, m));
        return;
    }
    _mm256_maskstore_epi32(last, m, nl);
    _mm256_maskstore_epi32(cnt, m, _mm256_sub_epi32(_mm256_maskload_epi32(cnt, m), m));
}
// A translucent run whose depth bounds lie at or above every depth already at its pixels (and
// above the depth buffer there): every pixel takes a fragment in blend order, without its
// depth being stepped. The pixels keep the upper bound, which orders later fragments no
// later than their exact depths would. False, with nothing changed, when that is not shown.
WIDE_INLINE inline bool run_in_order(const Setup& s, Worker& wk, const RowSpan& run)
{
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i sign = _mm256_set1_epi32(static_cast<int>(0x80000000u));
    const __m256 lo = _mm256_set1_ps(std::bit_cast<f32>(s.zlo));
    const __m256i lo_key = _mm256_set1_epi32(static_cast<int>(s.zlo ^ 0x80000000u));
    const int row = run.y * SCREEN_W, rel = row - wk.band_y0 * SCREEN_W;
    __m256i bad = _mm256_setzero_si256();
    for (int x = run.x0; x < run.x1; x += 8) {
        const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(run.x1 - x), iota);
        const __m256 zs = _mm256_maskload_ps(g_zbuf + row + x, valid);
        const __m256i last =
            _mm256_maskload_epi32(reinterpret_cast<const int*>(wk.ord_last + rel + x), valid);
        const __m256i pass = _mm256_castps_si256(_mm256_cmp_ps(lo, zs, _CMP_GE_OQ));
        const __m256i later = _mm256_cmpgt_epi32(_mm256_xor_si256(last, sign), lo_key);
        bad = _mm256_or_si256(
            bad, _mm256_and_si256(valid, _mm256_andnot_si256(pass, _mm256_set1_epi32(-1))));
        bad = _mm256_or_si256(bad, _mm256_and_si256(valid, later));
    }
    if (!_mm256_testz_si256(bad, bad)) return false;
    const __m256i hi = _mm256_set1_epi32(static_cast<int>(s.zhi));
    for (int x = run.x0; x < run.x1; x += 8) {
        const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(run.x1 - x), iota);
        int* last = reinterpret_cast<int*>(wk.ord_last + rel + x);
        int* cnt = g_fhead + row + x;
        if (x + 8 <= SCREEN_W) {
            const __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(last));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(last), _mm256_blendv_epi8(l, hi, valid));
            const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cnt));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(cnt), _mm256_sub_epi32(c, valid));
        } else {
            _mm256_maskstore_epi32(last, valid, hi);
            _mm256_maskstore_epi32(cnt, valid,
                                   _mm256_sub_epi32(_mm256_maskload_epi32(cnt, valid), valid));
        }
    }
    return true;
}

inline void order_px(Worker& wk, int at, int rel, u32 zbits)
{
    u32& last = wk.ord_last[rel];
    last = zbits >= last ? zbits : 0xFFFFFFFFu; // all ones stays: depth bits are below it
    g_fhead[at]++;
}

// Rows at least this long step their planes in groups of eight; shorter ones add their steps
// one by one.
constexpr int LONG = 32;

// Four planes' values at eight pixels (one pixel a vector) as four vectors of eight, one a
// plane.
WIDE_INLINE inline void transpose8x4(const __m256d* c, __m256* out)
{
    __m128 x[8];
#pragma GCC unroll 16
    for (int k = 0; k < 8; ++k) x[k] = _mm256_cvtpd_ps(c[k]);
    const __m256 a0 = _mm256_set_m128(x[4], x[0]), a1 = _mm256_set_m128(x[5], x[1]);
    const __m256 a2 = _mm256_set_m128(x[6], x[2]), a3 = _mm256_set_m128(x[7], x[3]);
    const __m256 t0 = _mm256_unpacklo_ps(a0, a1), t1 = _mm256_unpackhi_ps(a0, a1);
    const __m256 t2 = _mm256_unpacklo_ps(a2, a3), t3 = _mm256_unpackhi_ps(a2, a3);
    out[0] = _mm256_shuffle_ps(t0, t2, 0x44);
    out[1] = _mm256_shuffle_ps(t0, t2, 0xEE);
    out[2] = _mm256_shuffle_ps(t1, t3, 0x44);
    out[3] = _mm256_shuffle_ps(t1, t3, 0xEE);
}

// Rows of fewer than LONG pixels, K of them side by side: each row's planes four to a vector,
// each pixel's values the previous pixel's plus the steps, one add at a time as the
// pixel-by-pixel routine adds them. The rows' adds are independent, so that K rows take
// about the time of one.
template <class P, bool WIN, bool ORDER, int K>
WIDE_INLINE inline void serial_rows(const Setup& s, Worker& wk, KernFn kern,
                                    const RowSpan* const* runs)
{
    constexpr int N = ORDER ? 1 : P::N;
    constexpr int NV = (N + 3) / 4;
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Coefficient c of planes 4v .. 4v + 3 (0 past the last), put together in registers.
    auto coef = [&](int v, int c) WIDE_INLINE {
        auto at = [&](int j) WIDE_INLINE { return j < N ? s.plane[P::at(j)][c] : 0.0; };
        return _mm256_setr_pd(at(4 * v), at(4 * v + 1), at(4 * v + 2), at(4 * v + 3));
    };
    __m256d V[K][NV], D[NV];
    int groups = 0;
#pragma GCC unroll 16
    for (int v = 0; v < NV; ++v) {
        const __m256d c0 = coef(v, 0), c1 = coef(v, 1), c2 = coef(v, 2);
        D[v] = c1;
#pragma GCC unroll 4
        for (int r = 0; r < K; ++r) {
            const double px = runs[r]->x0, py = runs[r]->y;
            V[r][v] = _mm256_add_pd(_mm256_add_pd(c0, _mm256_mul_pd(c1, _mm256_set1_pd(px))),
                                    _mm256_mul_pd(c2, _mm256_set1_pd(py)));
        }
    }
#pragma GCC unroll 4
    for (int r = 0; r < K; ++r) groups = std::max(groups, (runs[r]->x1 - runs[r]->x0 + 7) / 8);
    for (int g = 0; g < groups; ++g) {
#pragma GCC unroll 4
        for (int r = 0; r < K; ++r) {
            const RowSpan& run = *runs[r];
            const int x = run.x0 + 8 * g;
            if (K > 1 && x >= run.x1) continue;
            const int row = run.y * SCREEN_W;
            __m256 f[4 * NV];
#pragma GCC unroll 16
            for (int v = 0; v < NV; ++v) {
                __m256d c[8];
#pragma GCC unroll 16
                for (int k = 0; k < 8; ++k) {
                    c[k] = V[r][v];
                    V[r][v] = _mm256_add_pd(V[r][v], D[v]);
                }
                transpose8x4(c, f + 4 * v);
            }
            const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(run.x1 - x), iota);
            const unsigned mask = pass_row<WIN>(s, row + x, valid, f[0]);
            if (!mask) continue;
            if constexpr (ORDER) {
                order_row(wk, row + x, row + x - wk.band_y0 * SCREEN_W, f[0], mask);
            } else {
                __m256 v[P::N];
#pragma GCC unroll 16
                for (int j = 0; j < P::N; ++j) v[j] = f[j];
                if (mask == 0xFF)
                    put_whole<P>(s, wk, kern, v, row + x);
                else
                    put_packed<P>(s, wk, kern, v,
                                  _mm256_add_epi32(_mm256_set1_epi32(row + x), iota), mask);
            }
        }
    }
}

// The rows of one triangle in a band: ORDER the translucent order pass (1/w alone), else the
// pixels gathered for shading. Rows of eight pixels or more are stepped along the row, eight
// pixels a group (the plane groups equal the serial adds); the shorter rows side by side, one
// row a lane, each lane adding its row's steps one by one.
template <bool UV, int NC, bool WIN, bool ORDER>
WIDE void gather8(const Setup& s, Worker& wk, const RowSpan* runs, int nruns)
{
    using P = Planes<UV, NC>;
    constexpr int N = ORDER ? 1 : P::N;
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const int band_base = wk.band_y0 * SCREEN_W;
    const KernFn kern = wk.now ? s.kern_now : s.kern;
    alignas(32) s32 sx[8] = {}, sy[8] = {}, sn[8] = {};
    int nshort = 0;
    const RowSpan* waiting = nullptr; // a row for serial_rows without its pair yet
    WLearnt learnt[N];                // each plane's binades, emptied at the first long row
    bool learning = false;
    for (int r = 0; r < nruns; ++r) {
        const RowSpan& run = runs[r];
        const int len = run.x1 - run.x0;
        if constexpr (ORDER)
            if (s.zbound && run_in_order(s, wk, run)) continue;
        if (len < 8) {
            sx[nshort] = run.x0;
            sy[nshort] = run.y;
            sn[nshort++] = len;
            continue;
        }
        const int row = run.y * SCREEN_W;
        if constexpr (WIN) {
            // Rows where no pixel kept this triangle's colour are skipped whole.
            bool any = false;
            const __m256i idx = _mm256_set1_epi32(s.index);
            for (int x = run.x0; x < run.x1 && !any; x += 8) {
                const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(run.x1 - x), iota);
                const __m256i w = _mm256_maskload_epi32(g_win + row + x, valid);
                any = !_mm256_testz_si256(_mm256_cmpeq_epi32(w, idx), valid);
            }
            if (!any) continue;
        }
        if (len < LONG) {
            // Taken two at a time: a triangle's pixels may be gathered in any order.
            if (!waiting) {
                waiting = &run;
                continue;
            }
            const RowSpan* pair[2] = {waiting, &run};
            serial_rows<P, WIN, ORDER, 2>(s, wk, kern, pair);
            waiting = nullptr;
            continue;
        }
        const double px = run.x0, py = run.y;
        if (!learning) {
#pragma GCC unroll 16
            for (int j = 0; j < N; ++j) wlearnt_clear(learnt[j], s.plane[P::at(j)][1]);
            learning = true;
        }
        WPlane pl[N];
#pragma GCC unroll 16
        for (int j = 0; j < N; ++j) {
            const double* q = s.plane[P::at(j)];
            wplane_start(pl[j], q[0] + q[1] * px + q[2] * py, q[1], &learnt[j]);
        }
        for (int x = run.x0; x < run.x1; x += 8) {
            if (x != run.x0)
#pragma GCC unroll 16
                for (int j = 0; j < N; ++j) wplane_next(pl[j]);
            const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(run.x1 - x), iota);
            __m256 v[N];
            v[0] = wplane_f32(pl[0]);
            const unsigned mask = pass_row<WIN>(s, row + x, valid, v[0]);
            if (!mask) continue;
            if constexpr (ORDER) {
                order_row(wk, row + x, row + x - band_base, v[0], mask);
            } else {
#pragma GCC unroll 16
                for (int j = 1; j < N; ++j) v[j] = wplane_f32(pl[j]);
                if (mask == 0xFF)
                    put_whole<P>(s, wk, kern, v, row + x);
                else
                    put_packed<P>(s, wk, kern, v,
                                  _mm256_add_epi32(_mm256_set1_epi32(row + x), iota), mask);
            }
        }
    }
    if (waiting) serial_rows<P, WIN, ORDER, 1>(s, wk, kern, &waiting);
    if (nshort) {
        const __m256i X = _mm256_load_si256(reinterpret_cast<const __m256i*>(sx));
        const __m256i Y = _mm256_load_si256(reinterpret_cast<const __m256i*>(sy));
        const __m256i len = _mm256_load_si256(reinterpret_cast<const __m256i*>(sn));
        const __m256d xlo = _mm256_cvtepi32_pd(_mm256_castsi256_si128(X));
        const __m256d xhi = _mm256_cvtepi32_pd(_mm256_extracti128_si256(X, 1));
        const __m256d ylo = _mm256_cvtepi32_pd(_mm256_castsi256_si128(Y));
        const __m256d yhi = _mm256_cvtepi32_pd(_mm256_extracti128_si256(Y, 1));
        __m256d lo[N], hi[N], d[N];
#pragma GCC unroll 16
        for (int j = 0; j < N; ++j) {
            const double* q = s.plane[P::at(j)];
            const __m256d q0 = _mm256_set1_pd(q[0]), q1 = _mm256_set1_pd(q[1]),
                          q2 = _mm256_set1_pd(q[2]);
            lo[j] =
                _mm256_add_pd(_mm256_add_pd(q0, _mm256_mul_pd(q1, xlo)), _mm256_mul_pd(q2, ylo));
            hi[j] =
                _mm256_add_pd(_mm256_add_pd(q0, _mm256_mul_pd(q1, xhi)), _mm256_mul_pd(q2, yhi));
            d[j] = q1;
        }
        const __m256i base =
            _mm256_add_epi32(_mm256_mullo_epi32(Y, _mm256_set1_epi32(SCREEN_W)), X);
        int most = 0;
        for (int r = 0; r < nshort; ++r) most = std::max(most, sn[r]);
        for (int k = 0; k < most; ++k) {
            const __m256i valid = _mm256_cmpgt_epi32(len, _mm256_set1_epi32(k));
            const __m256i pos = _mm256_add_epi32(base, _mm256_set1_epi32(k));
            __m256 v[N];
            v[0] = f32_of(lo[0], hi[0]);
            const unsigned mask = pass_lanes<WIN>(s, pos, valid, v[0]);
            if (mask) {
                if constexpr (ORDER) {
                    alignas(32) s32 at[8];
                    alignas(32) u32 zz[8];
                    _mm256_store_si256(reinterpret_cast<__m256i*>(at), pos);
                    _mm256_store_ps(reinterpret_cast<f32*>(zz), v[0]);
                    for (unsigned mk = mask; mk; mk &= mk - 1) {
                        const int i = std::countr_zero(mk);
                        order_px(wk, at[i], at[i] - band_base, zz[i]);
                    }
                } else {
#pragma GCC unroll 16
                    for (int j = 1; j < N; ++j) v[j] = f32_of(lo[j], hi[j]);
                    put_packed<P>(s, wk, kern, v, pos, mask);
                }
            }
#pragma GCC unroll 16
            for (int j = 0; j < N; ++j) {
                lo[j] = _mm256_add_pd(lo[j], d[j]);
                hi[j] = _mm256_add_pd(hi[j], d[j]);
            }
        }
    }
    if constexpr (!ORDER) {
        Lanes &F = wk.full, &Q = wk.part;
        if (F.n && Q.n && F.n + Q.n <= Lanes::CAP) join_lanes<P>(F, Q);
        if (F.n) kern(s, wk, F, F.n);
        if (Q.n) kern(s, wk, Q, Q.n);
        F.n = Q.n = 0;
    }
}

template <bool UV, bool WIN> GatherFn pick_nc(int col)
{
    switch (col) {
    case 0:
        return gather8<UV, 0, WIN, false>;
    case 1:
        return gather8<UV, 4, WIN, false>;
    default:
        return gather8<UV, 8, WIN, false>;
    }
}

} // namespace

GatherFn pick_gather8(const Setup& s, bool tex, int col)
{
    const bool win = s.list == 0;
    if (tex) return win ? pick_nc<true, true>(col) : pick_nc<true, false>(col);
    return win ? pick_nc<false, true>(col) : pick_nc<false, false>(col);
}

void order8(const Setup& s, Worker& wk, const RowSpan* runs, int n)
{
    gather8<false, 0, false, true>(s, wk, runs, n);
}

} // namespace rdsoft
