// The shading routine of the AVX-512VL build for sixteen pixels at a time: each pixel worked
// with the same operations in the same order as the eight-pixel routine (and so as the
// pixel-by-pixel one), from the same f32 values of its planes, on 512-bit vectors. Included by
// rd_soft_span8.h, inside its namespace, in the files that define SPAN8_EVEX, after the
// eight-pixel helpers.
#pragma once

// Shades a triangle's listed pixels in batches of sixteen and writes, blends or queues the
// results. kern16 drives everything: it recovers texture coordinates and colours from the planes
// by dividing by the depth value, picks a mip level, samples, combines texel with base colour,
// adds the offset colour, applies fog, then packs ARGB. The small helpers before it each do one
// such step on a vector and keep no state. The last batch may be partly filled, so a live mask
// from z_first goes through the steps that touch memory, and dead lanes get index and level zero
// before any texel is read.
WIDE_INLINE inline __m512i z_set(int v)
{
    return _mm512_set1_epi32(v);
}
WIDE_INLINE inline __m512i z_iota()
{
    return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}
// The lanes below n as a mask.
WIDE_INLINE inline __mmask16 z_first(int n)
{
    // The compare is signed, so n of zero or less gives an empty mask and n of 16 or more a full
    // one; z_first(5) is 0x1F. Window16::load depends on both ends.
    return _mm512_cmpgt_epi32_mask(z_set(n), z_iota());
}
// As w_to_coord: the floor of f clamped to +-2^24, 0 for a NaN.
WIDE_INLINE inline __m512i z_to_coord(__m512 f)
{
    // Within these bounds the later conversion to int cannot overflow, and f32 still holds every
    // whole number exactly.
    const __m512 lo = _mm512_set1_ps(-16777216.0f), hi = _mm512_set1_ps(16777216.0f);
    const __m512 c = _mm512_min_ps(_mm512_max_ps(f, lo), hi);
    // max_ps returns its second operand when the first is NaN, so a NaN has become -2^24 in c by
    // now; comparing f with itself is false just for NaN and turns those lanes into 0.
    const __m512 n = _mm512_maskz_mov_ps(_mm512_cmp_ps_mask(f, f, _CMP_ORD_Q), c);
    // Rounding down has to come before the truncating conversion: -0.25 must give texel -1, where
    // truncation alone would give 0.
    return _mm512_cvttps_epi32(_mm512_roundscale_ps(n, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
}
// Brings a texel coordinate q into 0..n-1. Wrap and mirror work by masking, so n must be a power
// of two; this also handles negative q, as -1 with n = 8 wraps to 7. The last case mirrors: q is
// reduced modulo 2n and the upper half is read backwards. With n = 8, q = 9 gives f = 9 and then
// 15 - 9 = 6, while q = 8 gives 7, so the edge texel repeats.
WIDE_INLINE inline __m512i z_address(__m512i q, __m512i n, int mode)
{
    const __m512i n1 = _mm512_sub_epi32(n, z_set(1));
    if (mode == A_WRAP) return _mm512_and_si512(q, n1);
    if (mode == A_CLAMP) return _mm512_min_epi32(_mm512_max_epi32(q, _mm512_setzero_si512()), n1);
    const __m512i n2 = _mm512_add_epi32(n, n1);
    const __m512i f = _mm512_and_si512(q, n2);
    return _mm512_mask_blend_epi32(_mm512_cmpgt_epi32_mask(n, f), _mm512_sub_epi32(n2, f), f);
}
// Row number times row width, the offset of the row's first texel. madd multiplies signed 16-bit
// halves and adds each pair; with both values non-negative and below 32768 the upper halves are
// zero and the sum is the full 32-bit product.
WIDE_INLINE inline __m512i z_row(__m512i r, __m512i w)
{
    return _mm512_madd_epi16(r, w);
}
// Byte sh / 8 of each lane.
WIDE_INLINE inline __m512i z_byte(__m512i t, int sh)
{
    // The shift has already cleared the upper bits here, so the mask is needed just for the lower
    // bytes.
    if (sh == 24) return _mm512_srli_epi32(t, 24);
    return _mm512_and_si512(_mm512_srli_epi32(t, static_cast<unsigned>(sh)), z_set(255));
}
WIDE_INLINE inline __m512i z_lane0(__m512i x)
{
    return _mm512_broadcastd_epi32(_mm512_castsi512_si128(x));
}
// Whether every lane of mk holds lane 0's value.
WIDE_INLINE inline bool z_uniform(__m512i x, __mmask16 mk)
{
    // Lanes outside mk are ignored, but lane 0 supplies the reference value and so must itself be
    // in mk. kern16's live mask always includes it, since a batch has at least one pixel.
    return (_mm512_mask_cmpneq_epi32_mask(mk, x, z_lane0(x))) == 0;
}
// Divides by 255, rounding down, for x below 65536. The multiply works on 16-bit halves: the low
// half gives the high word of x · 0x8081 and the shift by 7 completes a shift by 23, while the
// upper half is multiplied by zero. For 200 · 100 = 20000 the steps give 10039 and then 78. A
// larger x would silently lose its upper bits.
WIDE_INLINE inline __m512i z_div255(__m512i x)
{
    return _mm512_srli_epi32(_mm512_mulhi_epu16(x, z_set(0x8081)), 7);
}
WIDE_INLINE inline __m512i z_mul(__m512i a, __m512i b)
{
    return _mm512_mullo_epi16(a, b); // both below 256: the product fits the low half
}
// Undoes the division of an interpolated channel and rounds it to 0..255. The clamp comes before
// the conversion, so a huge value becomes 255 instead of the conversion's overflow result, and the
// operand order of max_ps turns a NaN into 0.
WIDE_INLINE inline __m512i z_channel(__m512 cw, __m512 w)
{
    __m512 f = _mm512_add_ps(_mm512_mul_ps(cw, w), _mm512_set1_ps(0.5f));
    f = _mm512_min_ps(_mm512_max_ps(f, _mm512_setzero_ps()), _mm512_set1_ps(255.0f));
    return _mm512_cvttps_epi32(f);
}
// As Window, for sixteen lanes: the row's texels from first on in one or two runs of sixteen.
struct Window16 {
    // b is loaded only for a window of two runs; at must be called with the same value of two as
    // load was.
    __m512i a, b;
    WIDE_INLINE void load(const u32* row, int first, int width, bool two)
    {
        const int* p = reinterpret_cast<const int*>(row + first);
        // Masked-out lanes are not read from memory, so a run that would pass the row's end stops
        // at width; those lanes are zero.
        a = _mm512_maskz_loadu_epi32(z_first(width - first), p);
        // When the row ends within the first run, the count here is zero or negative and the mask
        // is empty.
        if (two) b = _mm512_maskz_loadu_epi32(z_first(width - first - 16), p + 16);
    }
    // d is a column less the window's first one. One run uses the low four bits of d and two runs
    // use five, with bit 4 choosing b: d = 18 reads lane 2 of b. Dead lanes may hold any d,
    // because the index wraps inside the registers and no memory is read.
    WIDE_INLINE __m512i at(__m512i d, bool two) const
    {
        if (!two) return _mm512_permutexvar_epi32(d, a);
        return _mm512_permutex2var_epi32(a, d, b);
    }
};
// Sixteen texels (or table entries) read one by one and put together in registers.
template <class Texel> WIDE_INLINE inline __m512i z_put16(Texel texel)
{
    // texel is called for all sixteen lanes, dead ones included, so the caller must give dead
    // lanes an index that can be read. kern16 zeroes them for this reason.
    __m128i q[4];
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        __m128i v = _mm_cvtsi32_si128(texel(4 * k));
        v = _mm_insert_epi32(v, texel(4 * k + 1), 1);
        v = _mm_insert_epi32(v, texel(4 * k + 2), 2);
        q[k] = _mm_insert_epi32(v, texel(4 * k + 3), 3);
    }
    const __m256i lo = _mm256_set_m128i(q[1], q[0]), hi = _mm256_set_m128i(q[3], q[2]);
    return _mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1);
}
// As w_fetch, for sixteen lanes.
template <bool MIP>
WIDE_INLINE inline __m512i z_fetch(const TexInfo& t, const u8* base, const u32* copy, __m512i lv,
                                   __m512i idx)
{
    alignas(64) int li[16], ii[16];
    _mm512_store_si512(ii, idx);
    // Without MIP li stays unset, and no branch below reads it in that case.
    if constexpr (MIP) _mm512_store_si512(li, lv);
    // With MIP, copy serves just as a sign that every readable level has an ARGB copy; the texels
    // then come from each lane's own level.
    if (copy)
        return z_put16([&](int i) __attribute__((always_inline)) {
            const u32* lp = MIP ? t.argb[li[i]] : copy;
            return static_cast<int>(lp[ii[i]]);
        });
    const u32* lut = t.lut;
    // Two-byte texels are indexes into the lookup table. memcpy reads them without requiring
    // alignment.
    if (t.bpp == 2)
        return z_put16([&](int i) __attribute__((always_inline)) {
            const u8* p = (MIP ? t.level[li[i]] : base) + 2 * static_cast<size_t>(ii[i]);
            u16 raw;
            memcpy(&raw, p, 2);
            return static_cast<int>(lut[raw]);
        });
    // One-byte texels are offset by index_add and wrapped to 1024 table entries: a byte of 200
    // with an offset of 900 makes 1100, which reads entry 76.
    const u32 add = t.index_add;
    return z_put16([&](int i) __attribute__((always_inline)) {
        const u8* lp = MIP ? t.level[li[i]] : base;
        return static_cast<int>(lut[(lp[ii[i]] + add) & 0x3FF]);
    });
}
// As w_fetch_pair, for sixteen lanes.
template <bool MIP>
WIDE_INLINE inline void z_fetch_pair(const TexInfo& t, const u8* base, const u32* copy, __m512i lv,
                                     __m512i idx, __m512i& left, __m512i& right)
{
    alignas(64) int li[16], ii[16];
    _mm512_store_si512(ii, idx);
    if constexpr (MIP) _mm512_store_si512(li, lv);
    // Returns a lane's texel in the low 32 bits and its right neighbour in the high 32. The
    // neighbour is simply the next one in memory, so callers must first establish that the second
    // column is the first plus one. There must be an ARGB copy or two-byte texels, because the
    // path without a copy reads two 16-bit indexes at once.
    auto pair = [&](int i) __attribute__((always_inline))->long long
    {
        if (copy) {
            const u32* lp = (MIP ? t.argb[li[i]] : copy) + ii[i];
            long long v;
            memcpy(&v, lp, 8);
            return v;
        }
        const u8* p = (MIP ? t.level[li[i]] : base) + 2 * static_cast<size_t>(ii[i]);
        u32 raw;
        memcpy(&raw, p, 4);
        // Little-endian order puts the left texel's index in the low half of raw.
        return static_cast<long long>(t.lut[raw & 0xFFFF]) |
               (static_cast<long long>(t.lut[raw >> 16]) << 32);
    };
    // Lanes 0, 1, 4, 5, 8, 9, 12, 13 and 2, 3, 6, 7, 10, 11, 14, 15 of each, then split.
    const __m512i p0 =
        _mm512_set_epi64(pair(13), pair(12), pair(9), pair(8), pair(5), pair(4), pair(1), pair(0));
    const __m512i p1 = _mm512_set_epi64(pair(15), pair(14), pair(11), pair(10), pair(7), pair(6),
                                        pair(3), pair(2));
    const __m512 q0 = _mm512_castsi512_ps(p0), q1 = _mm512_castsi512_ps(p1);
    // shuffle_ps works inside each 128-bit block, taking two values from q0 and two from q1. Since
    // p0 holds pairs 0 and 1 and p1 pairs 2 and 3 in the first block, the left texels come out as
    // lanes 0 to 3 with no further permutation. 0x88 takes the even elements, 0xDD the odd ones.
    left = _mm512_castps_si512(_mm512_shuffle_ps(q0, q1, 0x88));
    right = _mm512_castps_si512(_mm512_shuffle_ps(q0, q1, 0xDD));
}
// As w_fog_factor, for sixteen lanes.
WIDE_INLINE inline __m512 z_fog_factor(__m512 z)
{
    const f32* tab = rd_fog.table;
    __m512 f = _mm512_mul_ps(_mm512_set1_ps(rd_fog.density), z);
    // The unordered compare is also true for a NaN, so such lanes take entry 0 along with those
    // below 1.
    const __mmask16 below = _mm512_cmp_ps_mask(f, _mm512_set1_ps(1.0f), _CMP_NGE_UQ);
    // Kept just below 256, so that the largest exponent is 7 and the index stays below 128.
    const __m512 top = _mm512_set1_ps(255.9999f);
    f = _mm512_mask_blend_ps(_mm512_cmp_ps_mask(f, top, _CMP_GT_OQ), f, top);
    const __m512i bits = _mm512_castps_si512(f);
    // The table has sixteen steps for each doubling of f, so the position is 16 · exponent + 16 ·
    // (mantissa - 1), read straight from the float's bits. For f = 3 the exponent is 1 and the
    // mantissa 1.5, which gives 16 + 8 = 24; f = 3.1 gives about 24.8, a blend of entries 24 and
    // 25.
    const __m512i e = _mm512_sub_epi32(_mm512_srli_epi32(bits, 23), z_set(127));
    const __m512 mant = _mm512_castsi512_ps(
        _mm512_or_si512(_mm512_and_si512(bits, z_set(0x7FFFFF)), z_set(0x3F800000)));
    const __m512 sixteen = _mm512_set1_ps(16.0f);
    const __m512 i = _mm512_add_ps(_mm512_mul_ps(sixteen, _mm512_cvtepi32_ps(e)),
                                   _mm512_mul_ps(sixteen, _mm512_sub_ps(mant, _mm512_set1_ps(1))));
    const __m512i k = _mm512_cvttps_epi32(i);
    // Every lane reads the table, including those below 1, whose k can be negative. The upper
    // limit of 126 leaves room for the ki + 1 read; lanes with k = 127 have their result replaced
    // by the last entry below.
    const __m512i kc = _mm512_min_epi32(_mm512_max_epi32(k, _mm512_setzero_si512()), z_set(126));
    alignas(64) int ki[16];
    _mm512_store_si512(ki, kc);
    alignas(64) f32 v0[16], v1[16];
    for (int j = 0; j < 16; ++j) {
        v0[j] = tab[ki[j]];
        v1[j] = tab[ki[j] + 1];
    }
    const __m512 t0 = _mm512_load_ps(v0), t1 = _mm512_load_ps(v1);
    const __m512 lerp = _mm512_add_ps(
        t0, _mm512_mul_ps(_mm512_sub_ps(i, _mm512_cvtepi32_ps(k)), _mm512_sub_ps(t1, t0)));
    const __mmask16 inner = _mm512_cmpgt_epi32_mask(z_set(127), k);
    const __m512 v = _mm512_mask_blend_ps(inner, _mm512_set1_ps(tab[127]), lerp);
    return _mm512_mask_blend_ps(below, v, _mm512_set1_ps(tab[0]));
}
// Moves a channel towards the fog colour by factor, rounding halves away from the starting value.
// The half takes the sign of the difference because the conversion truncates towards zero: from
// 100 to 200 by 0.255 is 25.5 + 0.5, giving 126. When both are equal, -0.5 truncates to 0 and
// nothing changes.
WIDE_INLINE inline __m512i z_fog_channel(__m512i k, __m512i fog, __m512 factor)
{
    const __m512 d = _mm512_cvtepi32_ps(_mm512_sub_epi32(fog, k));
    const __m512 half = _mm512_mask_blend_ps(_mm512_cmpgt_epi32_mask(fog, k), _mm512_set1_ps(-0.5f),
                                             _mm512_set1_ps(0.5f));
    return _mm512_add_epi32(k, _mm512_cvttps_epi32(_mm512_add_ps(_mm512_mul_ps(d, factor), half)));
}
// A blend factor as bit masks: the chosen inputs are masked, combined by OR and flipped by inv.
// With all three masks zero the factor is inv itself. This lets one sequence of operations serve
// every blend mode without branches.
struct ZBlend {
    __m512i other, as, ad, inv;
};
WIDE_INLINE inline ZBlend z_blend_sel(const BlendSel& b)
{
    return {z_set(static_cast<int>(b.m_other)), z_set(static_cast<int>(b.m_as)),
            z_set(static_cast<int>(b.m_ad)), z_set(static_cast<int>(b.inv))};
}
// As w_blend, for sixteen lanes.
WIDE_INLINE inline __m512i z_blend(__m512i s, __m512i d, const ZBlend& fs, const ZBlend& fd)
{
    const __m512i as = _mm512_srli_epi32(s, 24), ad = _mm512_srli_epi32(d, 24);
    __m512i out = _mm512_setzero_si512();
#pragma GCC unroll 4
    for (int sh = 0; sh < 32; sh += 8) {
        const __m512i sc = z_byte(s, sh), dc = z_byte(d, sh);
        // For the source's factor the other colour is the destination's channel, and for the
        // destination's factor it is the source's. The factors must stay below 256 for z_mul.
        __m512i f1 = _mm512_or_si512(_mm512_and_si512(dc, fs.other), _mm512_and_si512(as, fs.as));
        f1 = _mm512_xor_si512(_mm512_or_si512(f1, _mm512_and_si512(ad, fs.ad)), fs.inv);
        __m512i f2 = _mm512_or_si512(_mm512_and_si512(sc, fd.other), _mm512_and_si512(as, fd.as));
        f2 = _mm512_xor_si512(_mm512_or_si512(f2, _mm512_and_si512(ad, fd.ad)), fd.inv);
        // The two products can reach 130050 together, so this sum needs the 32-bit lanes, unlike
        // z_over, where the weights add up to 255.
        const __m512i v =
            _mm512_add_epi32(_mm512_add_epi32(z_mul(sc, f1), z_mul(dc, f2)), z_set(127));
        const __m512i v1 = _mm512_add_epi32(v, z_set(1));
        // Divides by 255 with shifts. For channels 200 and 100, both with factor 255, v is 76627,
        // the inner shift gives 300 and q is 300 as well; the minimum then saturates it to 255.
        __m512i q = _mm512_add_epi32(v1, _mm512_srli_epi32(v, 8));
        q = _mm512_srli_epi32(_mm512_add_epi32(v1, _mm512_srli_epi32(q, 8)), 8);
        q = _mm512_min_epi32(q, z_set(255));
        out = _mm512_or_si512(out, _mm512_slli_epi32(q, static_cast<unsigned>(sh)));
    }
    return out;
}
// As w_over, for sixteen lanes.
WIDE_INLINE inline __m512i z_over(__m512i s, __m512i d)
{
    const __m512i zero = _mm512_setzero_si512();
    // Copies each pixel's alpha into its four 16-bit lanes; an index of -1 writes a zero upper
    // byte. alo serves pixels 0 and 1 of each 128-bit block and ahi pixels 2 and 3, matching what
    // unpacklo and unpackhi select.
    const __m512i alo = _mm512_broadcast_i32x4(
        _mm_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1));
    const __m512i ahi = _mm512_broadcast_i32x4(
        _mm_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1));
    // XOR with 0xFF is 255 minus alpha. A source of 200 at alpha 128 over 100 sums to 25600 +
    // 12700 + 127 = 38427, which gives 150.
    auto half = [&](__m512i s16, __m512i d16, __m512i as) WIDE_INLINE {
        const __m512i ia = _mm512_xor_si512(as, _mm512_set1_epi16(0xFF));
        __m512i v = _mm512_add_epi16(_mm512_mullo_epi16(s16, as), _mm512_mullo_epi16(d16, ia));
        v = _mm512_add_epi16(v, _mm512_set1_epi16(127));
        return _mm512_srli_epi16(
            _mm512_mulhi_epu16(v, _mm512_set1_epi16(static_cast<short>(0x8081))), 7);
    };
    const __m512i lo = half(_mm512_unpacklo_epi8(s, zero), _mm512_unpacklo_epi8(d, zero),
                            _mm512_shuffle_epi8(s, alo));
    const __m512i hi = half(_mm512_unpackhi_epi8(s, zero), _mm512_unpackhi_epi8(d, zero),
                            _mm512_shuffle_epi8(s, ahi));
    // Packing works within 128-bit blocks just as the unpacking did, so the pixels return to their
    // original lanes.
    return _mm512_packus_epi16(lo, hi);
}
WIDE_INLINE inline __m256 z_lo8(__m512 v)
{
    return _mm512_castps512_ps256(v);
}
WIDE_INLINE inline __m256 z_hi8(__m512 v)
{
    return _mm512_extractf32x8_ps(v, 1);
}
WIDE_INLINE inline __m256i z_lo8(__m512i v)
{
    return _mm512_castsi512_si256(v);
}
WIDE_INLINE inline __m256i z_hi8(__m512i v)
{
    return _mm512_extracti64x4_epi64(v, 1);
}

// The colour of each lane of l[0, n) worked out and put where its list puts it, sixteen
// lanes at a time; kern8 with 512-bit vectors. Every lane has passed its depth test and has
// a positive depth.
template <int TEX, bool MIP, int COL, int OUT, bool FOG>
WIDE void kern16(const Setup& s, Worker& wk, const Lanes& L, int n)
{
    // The sampling kind: 0 for no texture, 1 for the nearest texel (TEX 1 to 4), 2 for a weighted
    // mean of four (above 4).
    constexpr int SAMP = TEX == 0 ? 0 : (TEX <= 4 ? 1 : 2);
    // How the texel meets the base colour: 0 takes the texel alone, 1 multiplies the colours and
    // keeps the texel's alpha, 2 mixes by the texel's alpha, 3 multiplies alpha too. TEX = 6
    // therefore means four texels with combination 1.
    constexpr int SH = (TEX - 1) & 3;
    constexpr int NC = COL == 0 ? 0 : (COL == 1 ? 4 : 8);
    // Stands in when TEX is 0, so that the size and level reads below work without looking at the
    // triangle's texture.
    static constexpr TexInfo NO_TEX{};
    const TexInfo& tx = TEX != 0 ? *s.info->tex : NO_TEX;
    const int levels = tx.levels;
    int mu = A_WRAP, mv = A_WRAP;
    if constexpr (TEX != 0) {
        const u8 uvm = s.state->uv_mode;
        mu = axis_mode(uvm & 2, uvm & 8);
        mv = axis_mode(uvm & 1, uvm & 4);
    }
    const int fixed_level = s.level < 0 ? 0 : s.level;
    const u8* fixed_base = TEX != 0 ? tx.level[fixed_level] : nullptr;
    // The levels' ARGB copies, when every level that can be read has one.
    const u32* copy = TEX != 0 ? tx.argb[fixed_level] : nullptr;
    if constexpr (MIP)
        for (int l = 0; l <= levels && copy; ++l) copy = tx.argb[l] ? copy : nullptr;
    const __m512i W0i = z_set(tx.w[0]), H0i = z_set(tx.h[0]);
    const __m512i fixed_w = z_set(tx.w[fixed_level]), fixed_h = z_set(tx.h[fixed_level]);
    const __m512i iota = z_iota();
    // These bits are ORed into the interpolated alpha, and ta_or into whole texels, so bits set
    // here are set in every pixel.
    const __m512i ua_or = z_set(static_cast<int>(s.ua_or));
    const __m512i ta_or = z_set(static_cast<int>(s.ta_or));
    const __m512i cba = z_set(static_cast<int>(s.cbase >> 24)),
                  cbr = z_set(static_cast<int>((s.cbase >> 16) & 0xFF)),
                  cbg = z_set(static_cast<int>((s.cbase >> 8) & 0xFF)),
                  cbb = z_set(static_cast<int>(s.cbase & 0xFF));
    const __m512i cor = z_set(static_cast<int>((s.coffs >> 16) & 0xFF)),
                  cog = z_set(static_cast<int>((s.coffs >> 8) & 0xFF)),
                  cob = z_set(static_cast<int>(s.coffs & 0xFF));
    const bool fog_m3 = s.fog_m3 != 0;
    const u32 fogc = rd_fog.color;
    const __m512i fr = z_set(static_cast<int>((fogc >> 16) & 0xFF)),
                  fg = z_set(static_cast<int>((fogc >> 8) & 0xFF)),
                  fb = z_set(static_cast<int>(fogc & 0xFF));
    const __m512 ldudx = _mm512_set1_ps(s.dudx), ldudy = _mm512_set1_ps(s.dudy);
    const __m512 ldvdx = _mm512_set1_ps(s.dvdx), ldvdy = _mm512_set1_ps(s.dvdy);
    const __m512 ldwdx = _mm512_set1_ps(s.dwdx), ldwdy = _mm512_set1_ps(s.dwdy);
    const f32 bias = BIAS[s.state->mip_adjust & 15];
    const ZBlend bs = z_blend_sel(s.info->src), bd = z_blend_sel(s.info->dst);
    [[maybe_unused]] const WBlend bs8 = w_blend_sel(s.info->src), bd8 = w_blend_sel(s.info->dst);
    [[maybe_unused]] const bool over = s.info->alpha_over;
    // Local copies that keep_later works on when OUT is 2; they are stored back into wk after the
    // loop, and an early return in between would lose that update.
    Fragment* frags = wk.frags;
    int nfrags = wk.nfrags, capfrags = wk.capfrags;
    const int L_index = s.index;
    // A fragment's state sits above its position inside the band, so one word carries both;
    // resolve_band8 splits it with the same BAND_POS_BITS.
    [[maybe_unused]] const s32 state_bits = s.state_index << BAND_POS_BITS;
    [[maybe_unused]] const int band_base = wk.band_y0 * SCREEN_W;
    int nwrite = 0, nblend = 0;

    for (int i = 0; i < n; i += 16) {
        const int m = std::min(16, n - i);
        const __mmask16 live = z_first(m);
        // This load and the ones below are not masked, so the lists must be readable up to the
        // next multiple of sixteen past n. Lanes from m on hold leftovers that must not reach a
        // buffer or a texture index.
        const __m512 z = _mm512_loadu_ps(L.q[0] + i);
        const __m512i lpos = _mm512_loadu_si512(L.pos + i);
        const int p0 = L.pos[i];
        // Sixteen pixels side by side on one row.
        const bool row16 =
            m == 16 && _mm512_cmpneq_epi32_mask(lpos, _mm512_add_epi32(z_set(p0), iota)) == 0;
        __m512 uw = _mm512_setzero_ps(), vw = _mm512_setzero_ps();
        if constexpr (TEX != 0) {
            uw = _mm512_loadu_ps(L.q[1] + i);
            vw = _mm512_loadu_ps(L.q[2] + i);
        }
        __m512 cf[NC ? NC : 1];
        for (int k = 0; k < NC; ++k) cf[k] = _mm512_loadu_ps(L.q[3 + k] + i);
        // The planes hold values already multiplied by z, so multiplying by this reciprocal
        // recovers them. The live lanes' positive depth keeps it from dividing by zero.
        const __m512 w = _mm512_div_ps(_mm512_set1_ps(1.0f), z);

        __m512i ba = cba, br = cbr, bg = cbg, bb = cbb, orr = cor, og = cog, ob = cob;
        if constexpr (COL != 0) {
            // Interpolated alpha is plane 0, then red, green and blue; the offset colour's
            // channels start at plane 5.
            ba = _mm512_or_si512(z_channel(cf[0], w), ua_or);
            br = z_channel(cf[1], w);
            bg = z_channel(cf[2], w);
            bb = z_channel(cf[3], w);
            if constexpr (COL == 2) {
                orr = z_channel(cf[5], w);
                og = z_channel(cf[6], w);
                ob = z_channel(cf[7], w);
            }
        }
        __m512i a, r, g, b;
        if constexpr (TEX == 0) {
            a = ba;
            r = br;
            g = bg;
            b = bb;
        } else {
            const __m512 u = _mm512_mul_ps(uw, w);
            const __m512 v = _mm512_mul_ps(vw, w);
            __m512i lv = z_set(fixed_level);
            __m512i wl = fixed_w, hl = fixed_h;
            if constexpr (MIP) {
                // The quotient rule: u is one plane over another, so its change per pixel is
                // (slope of uw - u · slope of the divisor) · w. Scaled by the size of level 0 this
                // becomes texels per pixel.
                const __m512 dudx = _mm512_mul_ps(_mm512_sub_ps(ldudx, _mm512_mul_ps(u, ldwdx)), w);
                const __m512 dudy = _mm512_mul_ps(_mm512_sub_ps(ldudy, _mm512_mul_ps(u, ldwdy)), w);
                const __m512 dvdx = _mm512_mul_ps(_mm512_sub_ps(ldvdx, _mm512_mul_ps(v, ldwdx)), w);
                const __m512 dvdy = _mm512_mul_ps(_mm512_sub_ps(ldvdy, _mm512_mul_ps(v, ldwdy)), w);
                const __m512 W0 = _mm512_cvtepi32_ps(W0i), H0 = _mm512_cvtepi32_ps(H0i);
                const __m512 ax = _mm512_mul_ps(dudx, W0), bx = _mm512_mul_ps(dvdx, H0);
                const __m512 ay = _mm512_mul_ps(dudy, W0), by = _mm512_mul_ps(dvdy, H0);
                const __m512 mx = _mm512_add_ps(_mm512_mul_ps(ax, ax), _mm512_mul_ps(bx, bx));
                const __m512 my = _mm512_add_ps(_mm512_mul_ps(ay, ay), _mm512_mul_ps(by, by));
                // The larger squared footprint of the two screen directions. Being a square, it
                // makes the level half its base-2 logarithm.
                const __m512 mm = _mm512_max_ps(mx, my);
                // A zero or NaN footprint fails this compare and ends up at level 0.
                const __mmask16 pos = _mm512_cmp_ps_mask(mm, _mm512_setzero_ps(), _CMP_GT_OQ);
                const __m512i bits = _mm512_castps_si512(mm);
                const __m512i mant = _mm512_and_si512(bits, z_set(0x7FFFFF));
                const __m512i e = _mm512_sub_epi32(_mm512_srli_epi32(bits, 23), z_set(127));
                // Leaves out exponent fields of all zeros and all ones, that is denormals,
                // infinities and NaN, for which the exponent bits are not the logarithm.
                __mmask16 fast = _mm512_cmpgt_epi32_mask(e, z_set(-127)) &
                                 _mm512_cmpgt_epi32_mask(z_set(128), e);
                // Away from powers of two the exponent decides; at one exactly it is the
                // logarithm, which gives the same level.
                fast &= (_mm512_cmpgt_epi32_mask(mant, z_set(1 << 11)) &
                         _mm512_cmpgt_epi32_mask(z_set(0x7FFFFF - (1 << 11)), mant)) |
                        _mm512_cmpeq_epi32_mask(mant, _mm512_setzero_si512());
                // Half the logarithm, rounded to nearest using the exponent alone: 16 has e = 4
                // and gives 2, 9 has e = 3 and also gives 2 (1.58 rounded), 6 has e = 2 and gives
                // 1. The arithmetic shift keeps this right for negative exponents.
                __m512i l = _mm512_add_epi32(_mm512_srai_epi32(_mm512_add_epi32(e, z_set(1)), 1),
                                             z_set(static_cast<int>(bias)));
                l = _mm512_min_epi32(_mm512_max_epi32(l, _mm512_setzero_si512()), z_set(levels));
                lv = _mm512_maskz_mov_epi32(pos, l);
                // Live lanes too close to a power of two, or outside the normal range, go through
                // the scalar level_of.
                const unsigned slow = static_cast<unsigned>(pos & live & ~fast);
                if (slow) {
                    alignas(64) int li[16];
                    alignas(64) f32 mi[16];
                    _mm512_store_si512(li, lv);
                    _mm512_store_ps(mi, mm);
                    for (int j = 0; j < 16; ++j)
                        if ((slow >> j) & 1) li[j] = level_of(mi[j], bias, levels);
                    lv = _mm512_load_si512(li);
                }
                // Dead lanes are set to level 0 because their level still indexes the level tables
                // in the fetches.
                lv = _mm512_maskz_mov_epi32(live, lv);
                // A level's size is max(1, size >> level).
                wl = _mm512_max_epi32(_mm512_srlv_epi32(W0i, lv), z_set(1));
                hl = _mm512_max_epi32(_mm512_srlv_epi32(H0i, lv), z_set(1));
            }
            const __m512 wlf = _mm512_cvtepi32_ps(wl), hlf = _mm512_cvtepi32_ps(hl);
            __m512i ta, tr, tg, tb;
            // Whether the live lanes read one level's ARGB copy, on one row (row offset rr)
            // and within 32 columns of the smallest of c (the window's first column, and
            // whether it takes two runs of sixteen).
            auto window = [&](__m512i rr, __m512i c, int reach, int& first, bool& two) WIDE_INLINE {
                if (!copy) return false;
                if constexpr (MIP)
                    if (!z_uniform(lv, live)) return false;
                // A single row offset lets the whole batch come from one or two loads; otherwise
                // the caller fetches texel by texel.
                if (!z_uniform(rr, live)) return false;
                first = _mm512_mask_reduce_min_epi32(live, c);
                // reach is 1 when the column to the right is read too. Columns 10 to 24 with reach
                // 1 span 15 and fit one run; 10 to 40 span 31, the most that two runs hold.
                const int spread = _mm512_mask_reduce_max_epi32(live, c) - first + reach;
                two = spread > 15;
                return spread <= 31;
            };
            if constexpr (SAMP == 1) {
                const __m512i c = z_address(z_to_coord(_mm512_mul_ps(u, wlf)), wl, mu);
                const __m512i rw = z_address(z_to_coord(_mm512_mul_ps(v, hlf)), hl, mv);
                const __m512i rowoff = z_row(rw, wl);
                int first;
                bool two;
                __m512i t;
                if (window(rowoff, c, 0, first, two)) {
                    // window has already found all live lanes on one level, so lane 0 speaks for
                    // them.
                    const int l0 = MIP ? _mm512_cvtsi512_si32(lv) : fixed_level;
                    Window16 win;
                    win.load(tx.argb[l0] + _mm512_cvtsi512_si32(rowoff), first, tx.w[l0], two);
                    t = _mm512_or_si512(win.at(_mm512_sub_epi32(c, z_set(first)), two), ta_or);
                } else {
                    const __m512i idx = _mm512_add_epi32(rowoff, c);
                    t = _mm512_or_si512(
                        z_fetch<MIP>(tx, fixed_base, copy, lv, _mm512_maskz_mov_epi32(live, idx)),
                        ta_or);
                }
                ta = _mm512_srli_epi32(t, 24);
                tr = z_byte(t, 16);
                tg = z_byte(t, 8);
                tb = z_byte(t, 0);
            } else {
                // Texel centres lie at half coordinates, so subtracting a half makes the floor the
                // left or upper neighbour and the remainder the weight of the next one.
                const __m512 half = _mm512_set1_ps(0.5f);
                const __m512 ss = _mm512_sub_ps(_mm512_mul_ps(u, wlf), half);
                const __m512 tt = _mm512_sub_ps(_mm512_mul_ps(v, hlf), half);
                const __m512i xi = z_to_coord(ss), yi = z_to_coord(tt);
                const __m512 fu = _mm512_sub_ps(ss, _mm512_cvtepi32_ps(xi));
                const __m512 fv = _mm512_sub_ps(tt, _mm512_cvtepi32_ps(yi));
                const __m512 one = _mm512_set1_ps(1.0f);
                const __m512 fu1 = _mm512_sub_ps(one, fu), fv1 = _mm512_sub_ps(one, fv);
                const __m512i c0 = z_address(xi, wl, mu);
                // The neighbour is addressed on its own instead of adding 1 to c0, because at an
                // edge it may wrap, clamp or mirror: with width 8 and wrapping, column 7 is
                // followed by column 0.
                const __m512i c1 = z_address(_mm512_add_epi32(xi, z_set(1)), wl, mu);
                const __m512i r0 = z_row(z_address(yi, hl, mv), wl);
                const __m512i r1 = z_row(z_address(_mm512_add_epi32(yi, z_set(1)), hl, mv), wl);
                auto tap = [&](__m512i rr, __m512i cc) WIDE_INLINE {
                    const __m512i ix = _mm512_maskz_mov_epi32(live, _mm512_add_epi32(rr, cc));
                    return _mm512_or_si512(z_fetch<MIP>(tx, fixed_base, copy, lv, ix), ta_or);
                };
                __m512i t00, t10, t01, t11;
                const bool pairs =
                    _mm512_mask_cmpneq_epi32_mask(live, c1, _mm512_add_epi32(c0, z_set(1))) == 0;
                int first;
                bool two;
                // r1 needs its own check, since equal first rows do not imply equal second ones.
                // Mirrored with height 8, rows 7 and 8 both read row 7, but their successors read
                // 7 and 6.
                if (pairs && window(r0, c0, 1, first, two) && z_uniform(r1, live)) {
                    // Both rows' texels read as runs of the rows.
                    const int l0 = MIP ? _mm512_cvtsi512_si32(lv) : fixed_level;
                    const u32* lp = tx.argb[l0];
                    const __m512i d0 = _mm512_sub_epi32(c0, z_set(first));
                    const __m512i d1 = _mm512_add_epi32(d0, z_set(1));
                    Window16 w0, w1;
                    w0.load(lp + _mm512_cvtsi512_si32(r0), first, tx.w[l0], two);
                    w1.load(lp + _mm512_cvtsi512_si32(r1), first, tx.w[l0], two);
                    t00 = _mm512_or_si512(w0.at(d0, two), ta_or);
                    t10 = _mm512_or_si512(w0.at(d1, two), ta_or);
                    t01 = _mm512_or_si512(w1.at(d0, two), ta_or);
                    t11 = _mm512_or_si512(w1.at(d1, two), ta_or);
                } else if (TEX != 0 && (copy || tx.bpp == 2) && pairs) {
                    // Both columns side by side in every lane.
                    z_fetch_pair<MIP>(tx, fixed_base, copy, lv,
                                      _mm512_maskz_mov_epi32(live, _mm512_add_epi32(r0, c0)), t00,
                                      t10);
                    z_fetch_pair<MIP>(tx, fixed_base, copy, lv,
                                      _mm512_maskz_mov_epi32(live, _mm512_add_epi32(r1, c0)), t01,
                                      t11);
                    t00 = _mm512_or_si512(t00, ta_or);
                    t10 = _mm512_or_si512(t10, ta_or);
                    t01 = _mm512_or_si512(t01, ta_or);
                    t11 = _mm512_or_si512(t11, ta_or);
                } else {
                    // Reached when a pair is split at an edge or one-byte texels have no copy;
                    // each of the four texels is then looked up separately.
                    t00 = tap(r0, c0);
                    t10 = tap(r0, c1);
                    t01 = tap(r1, c0);
                    t11 = tap(r1, c1);
                }
                __m512i ch[4];
#pragma GCC unroll 4
                for (int k = 0; k < 4; ++k) {
                    // Alpha first, then red, green and blue, the order in which ch is unpacked
                    // below.
                    const int sh = 24 - 8 * k;
                    const __m512 T00 = _mm512_cvtepi32_ps(z_byte(t00, sh));
                    const __m512 T10 = _mm512_cvtepi32_ps(z_byte(t10, sh));
                    const __m512 T01 = _mm512_cvtepi32_ps(z_byte(t01, sh));
                    const __m512 T11 = _mm512_cvtepi32_ps(z_byte(t11, sh));
                    // top is the row of yi + 1, weighted by fv, and bot the row of yi. Texels of
                    // 100 and 200 with fu = 0.25 give 125.
                    const __m512 top =
                        _mm512_add_ps(_mm512_mul_ps(T11, fu), _mm512_mul_ps(T01, fu1));
                    const __m512 bot =
                        _mm512_add_ps(_mm512_mul_ps(T10, fu), _mm512_mul_ps(T00, fu1));
                    const __m512 val =
                        _mm512_add_ps(_mm512_mul_ps(top, fv), _mm512_mul_ps(bot, fv1));
                    // The result is truncated, not rounded. The clamp also matters for coordinates
                    // beyond 2^24, where fu and fv are no longer fractions and the sum can leave
                    // the byte range.
                    ch[k] = _mm512_min_epi32(
                        _mm512_max_epi32(_mm512_cvttps_epi32(val), _mm512_setzero_si512()),
                        z_set(255));
                }
                ta = ch[0];
                tr = ch[1];
                tg = ch[2];
                tb = ch[3];
            }
            if constexpr (SH == 0) {
                a = ta;
                r = tr;
                g = tg;
                b = tb;
            } else if constexpr (SH == 2) {
                // The two weights add up to 255, so the sum is at most 65025 and fits z_div255.
                // The texel's alpha is used up as the weight, and the pixel keeps the base alpha.
                const __m512i ia = _mm512_sub_epi32(z_set(255), ta);
                r = z_div255(_mm512_add_epi32(z_mul(tr, ta), z_mul(br, ia)));
                g = z_div255(_mm512_add_epi32(z_mul(tg, ta), z_mul(bg, ia)));
                b = z_div255(_mm512_add_epi32(z_mul(tb, ta), z_mul(bb, ia)));
                a = ba;
            } else {
                r = z_div255(z_mul(tr, br));
                g = z_div255(z_mul(tg, bg));
                b = z_div255(z_mul(tb, bb));
                a = SH == 1 ? ta : z_div255(z_mul(ta, ba));
            }
        }
        // The offset is added after texturing, so the texture does not darken it, and before fog,
        // so fog covers it. Without the minimum a carry would spill into the next channel when the
        // colour is packed.
        r = _mm512_min_epi32(_mm512_add_epi32(r, orr), z_set(255));
        g = _mm512_min_epi32(_mm512_add_epi32(g, og), z_set(255));
        b = _mm512_min_epi32(_mm512_add_epi32(b, ob), z_set(255));
        if constexpr (FOG) {
            const __m512 f = z_fog_factor(z);
            // In this mode the fog colour replaces the shaded one and the rounded fog factor
            // becomes alpha, leaving the mixing to the blend.
            if (fog_m3) {
                r = fr;
                g = fg;
                b = fb;
                a = _mm512_cvttps_epi32(
                    _mm512_add_ps(_mm512_mul_ps(f, _mm512_set1_ps(255.0f)), _mm512_set1_ps(0.5f)));
            } else {
                r = z_fog_channel(r, fr, f);
                g = z_fog_channel(g, fg, f);
                b = z_fog_channel(b, fb, f);
            }
        }
        const __m512i color =
            _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi32(a, 24), _mm512_slli_epi32(r, 16)),
                            _mm512_or_si512(_mm512_slli_epi32(g, 8), b));

        // Stores the lanes set in mk. Off a contiguous row they go one at a time, and mk &= mk - 1
        // drops the lowest set bit after each.
        auto put = [&](u32* buf, __m512i val, unsigned mk) WIDE_INLINE {
            if (row16) {
                _mm512_mask_storeu_epi32(buf + p0, static_cast<__mmask16>(mk), val);
                return;
            }
            alignas(64) s32 at[16];
            alignas(64) u32 vv[16];
            _mm512_store_si512(at, lpos);
            _mm512_store_si512(vv, val);
            for (; mk; mk &= mk - 1) {
                const int k = std::countr_zero(mk);
                buf[at[k]] = vv[k];
            }
        };
        auto get = [&](const u32* buf, __mmask16 mk) WIDE_INLINE {
            // The whole row may be loaded whatever mk says, because put later writes back only the
            // lanes in its mask.
            if (row16) return _mm512_loadu_si512(buf + p0);
            return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), mk, lpos, buf, 4);
        };
        if constexpr (OUT == 0) {
            put(g_cbuf, color, live);
            nwrite += m;
        } else if constexpr (OUT == 1 || OUT == 3) {
            __mmask16 pass = live;
            // Alpha is the top byte, so the colour is negative as a signed int exactly when alpha
            // is 128 or more: 0x80 passes and 0x7F is dropped.
            if constexpr (OUT == 1) pass &= _mm512_cmplt_epi32_mask(color, _mm512_setzero_si512());
            if (pass) {
                const __m512i d = get(g_cbuf, pass);
                put(g_cbuf, over ? z_over(color, d) : z_blend(color, d, bs, bd), pass);
                // Depth is stored for the lanes that passed the alpha test and no others; OUT 3
                // blends every live lane and leaves depth alone.
                if constexpr (OUT == 1)
                    put(reinterpret_cast<u32*>(g_zbuf), _mm512_castps_si512(z), pass);
            }
            nwrite += std::popcount(static_cast<unsigned>(pass));
        } else {
            // Each half of eight as the eight-pixel routine does it: pixels whose fragments
            // come in blend order take the colour at once; the others keep it as a fragment.
            for (int hlf = 0; hlf < 2; ++hlf) {
                // A batch of 11 splits into halves of 8 and 3; with 8 or fewer the second half is
                // skipped.
                const int mh = std::min(8, m - 8 * hlf);
                if (mh <= 0) break;
                const __m256 zh = hlf ? z_hi8(z) : z_lo8(z);
                const __m256i ch = hlf ? z_hi8(color) : z_lo8(color);
                const __m256i ph = hlf ? z_hi8(lpos) : z_lo8(lpos);
                const __m256i lh =
                    _mm256_cmpgt_epi32(w_set(mh), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
                const int q0 = L.pos[i + 8 * hlf];
                const bool row8 =
                    row16 || (mh == 8 &&
                              _mm256_testc_si256(
                                  _mm256_cmpeq_epi32(
                                      ph, _mm256_add_epi32(w_set(q0), _mm256_setr_epi32(
                                                                          0, 1, 2, 3, 4, 5, 6, 7))),
                                  _mm256_set1_epi32(-1)));
                auto put8 = [&](u32* buf, __m256i val, unsigned mk) WIDE_INLINE {
                    // Unlike the sixteen-lane store this one is not masked, so it may be used only
                    // when all eight lanes are written.
                    if (row8 && mk == 0xFF) {
                        _mm256_storeu_si256(reinterpret_cast<__m256i*>(buf + q0), val);
                        return;
                    }
                    Eight<s32> at;
                    Eight<u32> vv;
                    _mm256_store_si256(reinterpret_cast<__m256i*>(at.v), ph);
                    _mm256_store_si256(reinterpret_cast<__m256i*>(vv.v), val);
                    for (; mk; mk &= mk - 1) {
                        const int k = std::countr_zero(mk);
                        buf[at.v[k]] = vv.v[k];
                    }
                };
                auto get8 = [&](const u32* buf, __m256i mk) WIDE_INLINE {
                    if (row8) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(buf + q0));
                    return _mm256_mask_i32gather_epi32(
                        _mm256_setzero_si256(), reinterpret_cast<const int*>(buf), ph, mk, 4);
                };
                const __m256i rel = _mm256_sub_epi32(ph, w_set(band_base));
                const __m256i order =
                    row8 ? _mm256_loadu_si256(
                               reinterpret_cast<const __m256i*>(wk.ord_last + (q0 - band_base)))
                         : _mm256_mask_i32gather_epi32(_mm256_setzero_si256(),
                                                       reinterpret_cast<const int*>(wk.ord_last),
                                                       rel, lh, 4);
                // An entry of -1 in ord_last marks a pixel whose fragments have to wait; live
                // lanes with any other value are blended right away.
                const __m256i now = _mm256_andnot_si256(_mm256_cmpeq_epi32(order, w_set(-1)), lh);
                const unsigned mnow =
                    static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(now)));
                if (mnow) {
                    const __m256i d = get8(g_cbuf, now);
                    put8(g_cbuf, over ? w_over(ch, d) : w_blend(ch, d, bs8, bd8), mnow);
                    nblend += std::popcount(mnow);
                }
                nwrite += mh;
                // The mask is the exact complement of mnow among the live lanes, so each pixel is
                // either blended or kept, never both. Positions are passed relative to the band,
                // as resolve_band8 expects.
                keep_later(wk, frags, nfrags, capfrags, ((1u << mh) - 1) & ~mnow, zh, ch, rel,
                           L_index, state_bits);
            }
        }
    }
    if constexpr (OUT == 2) {
        // Publishes the list's pointer, count and capacity together, so the worker's next call
        // continues where this one stopped.
        wk.frags = frags;
        wk.nfrags = nfrags;
        wk.capfrags = capfrags;
    }
    // For OUT 2 the written count includes kept fragments while the blend count holds just those
    // blended here; resolve_band8 adds the others when it sorts them. OUT 0 reports no blends.
    if (g_ctx.stats)
        count_span(wk, s.list, n, nwrite, SAMP, FOG, OUT == 2 ? nblend : nwrite * (OUT != 0));
}
