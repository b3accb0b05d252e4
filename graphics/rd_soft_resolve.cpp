// The translucent resolve of a row whose pixels' fragments already arrive in blend order
// (ascending depth, then triangle, from the oldest), as fragments drawn back to front do:
// they are blended in submission order straight onto the row, with no grouping or sorting.
#include "graphics/rd_soft_raster.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#define WIDE __attribute__((target("avx2")))
#define WIDE_INLINE __attribute__((target("avx2"), always_inline))

namespace rdsoft {
namespace {

bool s_fast_off;

// The blend by source alpha in 16-bit lanes B, G, R, A: S·As + D·(255 - As) + 127 is at most
// 65152, and x / 255 = (x · 0x8081) >> 23 for every 16-bit x, so no lane needs 32 bits.
inline __m128i over16(__m128i s16, __m128i d16)
{
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    const __m128i ia = _mm_xor_si128(a, _mm_set1_epi16(0xFF));
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, ia));
    v = _mm_add_epi16(v, _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

inline u32 over_px(u32 s, u32 d)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i s16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(s)), zero);
    const __m128i d16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
    const __m128i q = over16(s16, d16);
    return static_cast<u32>(_mm_cvtsi128_si32(_mm_packus_epi16(q, q)));
}

// The row's state while its fragments are blended: each pixel's newest depth bits and
// triangle so far, which the next fragment of the pixel must follow in the blend order.
struct RowOrder {
    u32* cb;
    u32* last_z;
    s32* last_tri;
    int state = -1; // the last fragment's state and whether it blends by source alpha
    bool over = false;
};

// A pixel whose fragments are out of order (or that the sorting resolve takes for another
// reason) keeps these: no fragment follows them, so it stays marked.
constexpr u32 LAST_Z_OUT = 0xFFFFFFFFu;
constexpr s32 LAST_TRI_OUT = 0x7FFFFFFF;

// One fragment; its pixel is marked when it comes before the pixel's previous one.
inline void one(RowOrder& r, const Fragment& g)
{
    const int x = g.xs & 0x3FF;
    const u32 z = std::bit_cast<u32>(g.z);
    const bool later = z > r.last_z[x] || (z == r.last_z[x] && g.tri > r.last_tri[x]);
    r.last_z[x] = later ? z : LAST_Z_OUT;
    r.last_tri[x] = later ? g.tri : LAST_TRI_OUT;
    const int st = g.xs >> 10;
    if (st != r.state) {
        r.state = st;
        r.over = g_state_info[st].alpha_over;
    }
    r.cb[x] = r.over ? over_px(g.color, r.cb[x]) : blend_state(g.color, r.cb[x], st);
}

void in_order_plain(RowOrder& r, const Fragment* f, int n)
{
    for (int i = 0; i < n; ++i) one(r, f[i]);
}

// Fragments g[0] and g[4] in one vector.
WIDE_INLINE inline __m256i pair8(const Fragment* g)
{
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + 4));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// over16 on four pixels, with the source alpha already in each pixel's lanes.
WIDE_INLINE inline __m256i over8(__m256i s16, __m256i d16, __m256i as)
{
    const __m256i ia = _mm256_xor_si256(as, _mm256_set1_epi16(0xFF));
    __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(s16, as), _mm256_mullo_epi16(d16, ia));
    v = _mm256_add_epi16(v, _mm256_set1_epi16(127));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(static_cast<short>(0x8081))),
                             7);
}

// Eight fragments at a time: a run of fragments of one state on consecutive columns (a
// triangle's span) is checked and blended as one vector; anything else goes one by one.
WIDE void in_order_wide(RowOrder& r, const Fragment* f, int n)
{
    const __m256i step = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i sign = _mm256_set1_epi32(static_cast<int>(0x80000000u));
    // Source alpha into the 16-bit lanes of the low and the high pixel pairs of each half.
    const __m256i alo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3,
                                         -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i ahi =
        _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11,
                         -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    while (i + 8 <= n) {
        const Fragment* g = f + i;
        const int xs0 = g[0].xs;
        const int st = xs0 >> 10;
        if (st != r.state) {
            r.state = st;
            r.over = g_state_info[st].alpha_over;
        }
        const int x0 = xs0 & 0x3FF;
        if (!r.over || x0 + 8 > SCREEN_W) {
            one(r, g[0]);
            ++i;
            continue;
        }
        // Fragments 0 and 4, 1 and 5, ... to one field per vector, in order.
        const __m256i a = pair8(g), b = pair8(g + 1), c = pair8(g + 2), d = pair8(g + 3);
        const __m256i ab0 = _mm256_unpacklo_epi32(a, b), ab1 = _mm256_unpackhi_epi32(a, b);
        const __m256i cd0 = _mm256_unpacklo_epi32(c, d), cd1 = _mm256_unpackhi_epi32(c, d);
        const __m256i z = _mm256_unpacklo_epi64(ab0, cd0);
        const __m256i col = _mm256_unpackhi_epi64(ab0, cd0);
        const __m256i tri = _mm256_unpacklo_epi64(ab1, cd1);
        const __m256i xs = _mm256_unpackhi_epi64(ab1, cd1);
        // The lanes that continue fragment 0's run: the next columns, the same state.
        const __m256i run = _mm256_cmpeq_epi32(xs, _mm256_add_epi32(_mm256_set1_epi32(xs0), step));
        const u32 m = static_cast<u32>(_mm256_movemask_ps(_mm256_castsi256_ps(run)));
        const int len = std::countr_one(m);
        const __m256i take = _mm256_cmpgt_epi32(_mm256_set1_epi32(len), step);

        u32* lzp = r.last_z + x0;
        s32* ltp = r.last_tri + x0;
        const __m256i lz = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lzp));
        const __m256i lt = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ltp));
        const __m256i later = _mm256_or_si256(
            _mm256_cmpgt_epi32(_mm256_xor_si256(z, sign), _mm256_xor_si256(lz, sign)),
            _mm256_and_si256(_mm256_cmpeq_epi32(z, lz), _mm256_cmpgt_epi32(tri, lt)));
        const __m256i nz = _mm256_blendv_epi8(_mm256_set1_epi32(-1), z, later);
        const __m256i nt = _mm256_blendv_epi8(_mm256_set1_epi32(LAST_TRI_OUT), tri, later);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lzp), _mm256_blendv_epi8(lz, nz, take));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ltp), _mm256_blendv_epi8(lt, nt, take));

        u32* cp = r.cb + x0;
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cp));
        const __m256i lo = over8(_mm256_unpacklo_epi8(col, zero), _mm256_unpacklo_epi8(dst, zero),
                                 _mm256_shuffle_epi8(col, alo));
        const __m256i hi = over8(_mm256_unpackhi_epi8(col, zero), _mm256_unpackhi_epi8(dst, zero),
                                 _mm256_shuffle_epi8(col, ahi));
        const __m256i out = _mm256_blendv_epi8(dst, _mm256_packus_epi16(lo, hi), take);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cp), out);
        i += len;
    }
    for (; i < n; ++i) one(r, f[i]);
}

// The remaining pixels' sort keys: the depth's bits (positive floats order as integers) and
// the fragment's place in the row. A row's triangles come in ascending order and each gives
// a pixel one fragment, so for one pixel the place orders as the triangle does.
using KeyWord = u64 __attribute__((may_alias));

inline void sort_keys(KeyWord* k, int n)
{
    for (int i = 1; i < n; ++i) {
        const u64 v = k[i];
        int j = i;
        while (j > 0 && k[j - 1] > v) {
            k[j] = k[j - 1];
            --j;
        }
        k[j] = v;
    }
}

constexpr int GROUP = 8;
// Lists up to this long are put in order by rank, longer ones by insertion.
constexpr int MAX_RANKED = 32;

// A group's colours step by step, one column a pixel, padded with colour zero (which leaves
// the destination as it is under the blend by source alpha).
struct GroupCols {
    alignas(32) u32 c[MAX_FRAGS_PER_PIXEL][GROUP];
};

void blend_group_plain(const GroupCols& g, int steps, u32* out)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + 4));
    __m128i c0 = _mm_unpacklo_epi8(d0, zero), c1 = _mm_unpackhi_epi8(d0, zero);
    __m128i c2 = _mm_unpacklo_epi8(d1, zero), c3 = _mm_unpackhi_epi8(d1, zero);
    for (int i = 0; i < steps; ++i) {
        const __m128i s0 = _mm_load_si128(reinterpret_cast<const __m128i*>(g.c[i]));
        const __m128i s1 = _mm_load_si128(reinterpret_cast<const __m128i*>(g.c[i] + 4));
        c0 = over16(_mm_unpacklo_epi8(s0, zero), c0);
        c1 = over16(_mm_unpackhi_epi8(s0, zero), c1);
        c2 = over16(_mm_unpacklo_epi8(s1, zero), c2);
        c3 = over16(_mm_unpackhi_epi8(s1, zero), c3);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(c0, c1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_packus_epi16(c2, c3));
}

WIDE void blend_group_wide(const GroupCols& g, int steps, u32* out)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3,
                                         -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i ahi =
        _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11,
                         -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
    __m256i lo = _mm256_unpacklo_epi8(d, zero), hi = _mm256_unpackhi_epi8(d, zero);
    for (int i = 0; i < steps; ++i) {
        const __m256i s = _mm256_load_si256(reinterpret_cast<const __m256i*>(g.c[i]));
        lo = over8(_mm256_unpacklo_epi8(s, zero), lo, _mm256_shuffle_epi8(s, alo));
        hi = over8(_mm256_unpackhi_epi8(s, zero), hi, _mm256_shuffle_epi8(s, ahi));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(lo, hi));
}

// A short list's colours put in blend order by rank: a key's place is the number of the
// list's keys below it (keys are distinct: the fragment's place is in them). Keys are
// compared signed with the top bit flipped.
WIDE void rank_cols(const Fragment* fr, const KeyWord* k, int n, GroupCols& cols, int p)
{
    alignas(32) s64 kl[MAX_RANKED + 4];
    for (int i = 0; i < n; ++i) kl[i] = static_cast<s64>(k[i] ^ (1ull << 63));
    for (int i = n; i < ((n + 3) & ~3); ++i) kl[i] = INT64_MAX;
    const int n4 = (n + 3) & ~3;
    for (int i = 0; i < n; ++i) {
        const __m256i ki = _mm256_set1_epi64x(kl[i]);
        __m256i acc = _mm256_setzero_si256();
        for (int j = 0; j < n4; j += 4)
            acc = _mm256_sub_epi64(
                acc, _mm256_cmpgt_epi64(
                         ki, _mm256_load_si256(reinterpret_cast<const __m256i*>(kl + j))));
        __m128i h = _mm_add_epi64(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
        h = _mm_add_epi64(h, _mm_unpackhi_epi64(h, h));
        const int rank = _mm_cvtsi128_si32(h);
        cols.c[rank][p] = fr[static_cast<u32>(k[i])].color;
    }
}

// The same ranks eight keys a compare, on processors with AVX-512.
__attribute__((target("avx2,avx512f,avx512vl,avx512bw,avx512dq"))) void
rank_cols_evex(const Fragment* fr, const KeyWord* k, int n, GroupCols& cols, int p)
{
    alignas(64) u64 kl[MAX_RANKED + 8];
    const int n8 = (n + 7) & ~7;
    for (int i = 0; i < n; ++i) kl[i] = k[i];
    for (int i = n; i < n8; ++i) kl[i] = UINT64_MAX;
    for (int i = 0; i < n; ++i) {
        const __m512i ki = _mm512_set1_epi64(static_cast<long long>(kl[i]));
        int rank = 0;
        for (int j = 0; j < n8; j += 8)
            rank += std::popcount(
                static_cast<unsigned>(_mm512_cmplt_epu64_mask(_mm512_load_si512(kl + j), ki)));
        cols.c[rank][p] = fr[static_cast<u32>(k[i])].color;
    }
}

// A short list's colours put in blend order: up to three keys (most lists the sort sees hold
// two or three) by compare and exchange, longer ones by rank.
inline void order_cols(const Fragment* fr, const KeyWord* k, int n, GroupCols& cols, int p)
{
    if (n > 3) {
        (g_ctx.evex ? rank_cols_evex : rank_cols)(fr, k, n, cols, p);
        return;
    }
    u64 a = k[0], b = n > 1 ? k[1] : UINT64_MAX, c = n > 2 ? k[2] : UINT64_MAX;
    auto exchange = [](u64& x, u64& y) {
        const u64 lo = std::min(x, y);
        y = std::max(x, y);
        x = lo;
    };
    exchange(a, b);
    exchange(b, c);
    exchange(a, b);
    cols.c[0][p] = fr[static_cast<u32>(a)].color;
    if (n > 1) cols.c[1][p] = fr[static_cast<u32>(b)].color;
    if (n > 2) cols.c[2][p] = fr[static_cast<u32>(c)].color;
}

// The pixels the in-order pass left (count not 0), each sorted and blended; false, with
// nothing changed, when the row's triangles do not come in ascending order.
bool sort_rest(Worker& wk, s32* count, u32* cb, const int* rest, int nrest, int trace_x)
{
    const Fragment* fr = wk.frags;
    KeyWord* keys = reinterpret_cast<KeyWord*>(wk.sorted);
    int fill[SCREEN_W];
    int acc = 0;
    for (int j = 0; j < nrest; ++j) {
        fill[rest[j]] = acc;
        acc += count[rest[j]];
    }
    s32 prev = -1;
    bool rising = true;
    int state = -1;
    bool over = false, all_over = true;
    // The count and the fragment's fields read before the key's store, which may alias them.
    const int nfrags = wk.nfrags;
    for (int f = 0; f < nfrags; ++f) {
        const s32 tri = fr[f].tri, xs = fr[f].xs;
        const u32 z = std::bit_cast<u32>(fr[f].z);
        rising &= tri >= prev;
        prev = tri;
        const int x = xs & 0x3FF;
        if (count[x] == 0) continue;
        const int st = xs >> 10;
        if (st != state) {
            state = st;
            over = g_state_info[st].alpha_over;
        }
        all_over &= over;
        keys[fill[x]++] = static_cast<u64>(z) << 32 | static_cast<u32>(f);
    }
    if (!rising) return false;
    FILE* log = static_cast<FILE*>(g_ctx.dbg_log);
    static GroupCols cols_store[MAX_WORKERS];
    GroupCols& cols = cols_store[wk.index];
    const bool wide = g_ctx.wide;
    for (int j0 = 0; j0 < nrest; j0 += GROUP) {
        const int np = nrest - j0 < GROUP ? nrest - j0 : GROUP;
        alignas(32) u32 out[GROUP] = {};
        int len[GROUP] = {};
        bool plain = all_over; // every fragment blends by source alpha and none is traced
        int steps = 0;
        for (int p = 0; p < np; ++p) {
            const int x = rest[j0 + p];
            len[p] = count[x] < MAX_FRAGS_PER_PIXEL ? count[x] : MAX_FRAGS_PER_PIXEL;
            out[p] = cb[x];
            plain = plain && x != trace_x;
            steps = len[p] > steps ? len[p] : steps;
        }
        if (plain) {
            for (int p = 0; p < GROUP; ++p) {
                const int n = len[p];
                if (n) {
                    const int x = rest[j0 + p];
                    KeyWord* k = keys + fill[x] - n;
                    if (wide && n <= MAX_RANKED) {
                        order_cols(fr, k, n, cols, p);
                    } else {
                        sort_keys(k, n);
                        for (int i = 0; i < n; ++i) cols.c[i][p] = fr[static_cast<u32>(k[i])].color;
                    }
                }
                for (int i = n; i < steps; ++i) cols.c[i][p] = 0;
            }
            if (wide)
                blend_group_wide(cols, steps, out);
            else
                blend_group_plain(cols, steps, out);
        } else {
            for (int p = 0; p < np; ++p) {
                const int x = rest[j0 + p];
                const int n = len[p];
                KeyWord* k = keys + fill[x] - n;
                sort_keys(k, n);
                u32 c = out[p];
                for (int i = 0; i < n; ++i) {
                    const Fragment& g = fr[static_cast<u32>(k[i])];
                    const int st = g.xs >> 10;
                    if (x == trace_x)
                        fprintf(log, "pixel: under %08X, z %g tri %d st %d colour %08X\n", c, g.z,
                                g.tri, st, g.color);
                    c = g_state_info[st].alpha_over ? over_px(g.color, c)
                                                    : blend_state(g.color, c, st);
                }
                out[p] = c;
            }
        }
        for (int p = 0; p < np; ++p) {
            cb[rest[j0 + p]] = out[p];
            count[rest[j0 + p]] = 0;
        }
    }
    return true;
}

} // namespace

void resolve_band8(Worker& wk, const int* rel, int nrel, int trace)
{
    const int base = wk.band_y0 * SCREEN_W;
    s32* count = g_fhead + base;
    u32* cb = g_cbuf + base;
    const Fragment* fr = wk.frags;
    KeyWord* keys = reinterpret_cast<KeyWord*>(wk.sorted);
    s32* fill = wk.ord_fill;
    int acc = 0;
    for (int j = 0; j < nrel; ++j) {
        fill[rel[j]] = acc;
        acc += count[rel[j]];
    }
    constexpr u32 POS = (1u << BAND_POS_BITS) - 1;
    bool all_over = true;
    int state = -1;
    // The count and the fragment's fields read before the key's store, which may alias them.
    const int nfrags = wk.nfrags;
    for (int f = 0; f < nfrags; ++f) {
        const u32 xs = static_cast<u32>(fr[f].xs), z = std::bit_cast<u32>(fr[f].z);
        const int st = static_cast<int>(xs >> BAND_POS_BITS);
        if (st != state) {
            state = st;
            all_over &= g_state_info[st].alpha_over;
        }
        keys[fill[xs & POS]++] = static_cast<u64>(z) << 32 | static_cast<u32>(f);
    }
    FILE* log = static_cast<FILE*>(g_ctx.dbg_log);
    static GroupCols cols_store[MAX_WORKERS];
    GroupCols& cols = cols_store[wk.index];
    u64 sorted = 0;
    for (int j0 = 0; j0 < nrel; j0 += GROUP) {
        const int np = nrel - j0 < GROUP ? nrel - j0 : GROUP;
        alignas(32) u32 out[GROUP] = {};
        int len[GROUP] = {};
        bool plain = all_over;
        int steps = 0;
        for (int p = 0; p < np; ++p) {
            const int x = rel[j0 + p];
            len[p] = count[x] < MAX_FRAGS_PER_PIXEL ? count[x] : MAX_FRAGS_PER_PIXEL;
            out[p] = cb[x];
            plain = plain && x != trace;
            steps = len[p] > steps ? len[p] : steps;
            sorted += static_cast<u64>(len[p]);
        }
        if (plain) {
            for (int p = 0; p < GROUP; ++p) {
                const int n = len[p];
                if (n) {
                    KeyWord* k = keys + fill[rel[j0 + p]] - n;
                    if (n <= MAX_RANKED) {
                        order_cols(fr, k, n, cols, p);
                    } else {
                        sort_keys(k, n);
                        for (int i = 0; i < n; ++i) cols.c[i][p] = fr[static_cast<u32>(k[i])].color;
                    }
                }
                for (int i = n; i < steps; ++i) cols.c[i][p] = 0;
            }
            blend_group_wide(cols, steps, out);
        } else {
            for (int p = 0; p < np; ++p) {
                const int x = rel[j0 + p];
                const int n = len[p];
                KeyWord* k = keys + fill[x] - n;
                sort_keys(k, n);
                u32 c = out[p];
                for (int i = 0; i < n; ++i) {
                    const Fragment& g = fr[static_cast<u32>(k[i])];
                    const int st = g.xs >> BAND_POS_BITS;
                    if (x == trace)
                        fprintf(log, "pixel: under %08X, z %g tri %d st %d colour %08X\n", c, g.z,
                                g.tri, st, g.color);
                    c = g_state_info[st].alpha_over ? over_px(g.color, c)
                                                    : blend_state(g.color, c, st);
                }
                out[p] = c;
            }
        }
        for (int p = 0; p < np; ++p) cb[rel[j0 + p]] = out[p];
    }
    if (g_ctx.stats) {
        wk.st.n[RD_N_SORTED_PIX] += static_cast<u64>(nrel);
        wk.st.n[RD_N_SORTED_FRAGS] += sorted;
        wk.st.n[RD_N_BLEND] += sorted;
    }
}

void set_resolve_fast(bool on)
{
    s_fast_off = !on;
}

bool resolve_fast(Worker& wk, int y, int trace_x)
{
    if (s_fast_off) return false;
    s32* count = g_fhead + y * SCREEN_W;
    u32* cb = g_cbuf + y * SCREEN_W;
    const int w = g_ctx.draw_w;
    u32 kept[SCREEN_W];
    memcpy(kept, cb, sizeof(u32) * static_cast<size_t>(w));
    alignas(32) u32 last_z[SCREEN_W + 8];
    alignas(32) s32 last_tri[SCREEN_W + 8];
    memset(last_z, 0, sizeof last_z);
    memset(last_tri, 0xFF, sizeof last_tri);
    // Longer lists blend only their newest fragments, and the traced pixel logs each blend:
    // both are left to the sort.
    for (int x = 0; x < w; ++x)
        if (count[x] > MAX_FRAGS_PER_PIXEL || x == trace_x) {
            last_z[x] = LAST_Z_OUT;
            last_tri[x] = LAST_TRI_OUT;
        }
    RowOrder r{cb, last_z, last_tri};
    if (g_ctx.wide)
        in_order_wide(r, wk.frags, wk.nfrags);
    else
        in_order_plain(r, wk.frags, wk.nfrags);
    int rest[SCREEN_W];
    int nrest = 0;
    u64 in_pix = 0, in_frags = 0, out_frags = 0;
    for (int x = 0; x < w; ++x) {
        if (last_tri[x] == LAST_TRI_OUT) {
            cb[x] = kept[x];
            if (count[x]) {
                rest[nrest++] = x;
                out_frags += static_cast<u64>(std::min(count[x], MAX_FRAGS_PER_PIXEL));
            }
        } else {
            in_pix += count[x] != 0;
            in_frags += static_cast<u64>(count[x]);
            count[x] = 0;
        }
    }
    if (nrest != 0 && !sort_rest(wk, count, cb, rest, nrest, trace_x)) return false;
    if (g_ctx.stats) {
        u64* n = wk.st.n;
        n[RD_N_INORDER_PIX] += in_pix;
        n[RD_N_INORDER_FRAGS] += in_frags;
        n[RD_N_SORTED_PIX] += static_cast<u64>(nrest);
        n[RD_N_SORTED_FRAGS] += out_frags;
        n[RD_N_BLEND] += in_frags + out_frags;
    }
    return true;
}

} // namespace rdsoft
