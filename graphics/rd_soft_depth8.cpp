// The opaque depth pass eight pixels at a time, on processors with 256-bit vectors.
#include "graphics/rd_soft_raster.h"
#include "graphics/rd_soft_span8_step.h"

#include <immintrin.h>

#include <bit>

namespace rdsoft {

namespace {

struct DepthMasks {
    __m256 u, l, e, g;
};

// The lanes that pass the depth compare and have a positive depth.
__attribute__((target("avx2"), always_inline)) inline __m256 depth_pass(__m256 z, __m256 zs,
                                                                        const DepthMasks& m)
{
    const __m256 p =
        _mm256_or_ps(_mm256_or_ps(_mm256_and_ps(_mm256_cmp_ps(z, zs, _CMP_LT_OQ), m.l),
                                  _mm256_and_ps(_mm256_cmp_ps(z, zs, _CMP_EQ_OQ), m.e)),
                     _mm256_or_ps(_mm256_and_ps(_mm256_cmp_ps(z, zs, _CMP_GT_OQ), m.g),
                                  _mm256_and_ps(_mm256_cmp_ps(z, zs, _CMP_UNORD_Q), m.u)));
    return _mm256_and_ps(p, _mm256_cmp_ps(z, _mm256_setzero_ps(), _CMP_GT_OQ));
}

} // namespace

// The same compares on the same depths as the pixel-by-pixel pass: 1/w stepped exactly as
// the serial adds, rounded to f32, tested against the stored depth by the mode's outcome
// mask, and only pixels with a positive depth taken.
__attribute__((target("avx2"))) int depth_row8(const Setup& s, int y, int x0, int x1, double W)
{
    f32* zb = g_zbuf + y * SCREEN_W;
    s32* win = g_win + y * SCREEN_W;
    WPlane st;
    wplane_start(st, W, s.plane[0][1]);
    const u32 dm = s.dmask;
    const DepthMasks m{_mm256_castsi256_ps(_mm256_set1_epi32(dm & 1 ? -1 : 0)),
                       _mm256_castsi256_ps(_mm256_set1_epi32(dm & 2 ? -1 : 0)),
                       _mm256_castsi256_ps(_mm256_set1_epi32(dm & 4 ? -1 : 0)),
                       _mm256_castsi256_ps(_mm256_set1_epi32(dm & 16 ? -1 : 0))};
    const __m256i vindex = _mm256_set1_epi32(s.index);
    const bool write = s.depth_write;
    int passed = 0;
    int x = x0;
    for (; x + 8 <= x1; x += 8, wplane_next(st)) {
        const __m256 z = wplane_f32(st);
        const __m256 zs = _mm256_loadu_ps(zb + x);
        const __m256 p = depth_pass(z, zs, m);
        const int bits = _mm256_movemask_ps(p);
        passed += std::popcount(static_cast<unsigned>(bits));
        if (bits == 0) continue;
        if (bits == 0xFF) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(win + x), vindex);
            if (write) _mm256_storeu_ps(zb + x, z);
            continue;
        }
        const __m256i wold = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(win + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(win + x),
                            _mm256_blendv_epi8(wold, vindex, _mm256_castps_si256(p)));
        if (write) _mm256_storeu_ps(zb + x, _mm256_blendv_ps(zs, z, p));
    }
    if (x < x1) {
        const __m256 z = wplane_f32(st);
        const __m256i in = _mm256_cmpgt_epi32(_mm256_set1_epi32(x1 - x),
                                              _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        if (x + 8 <= SCREEN_W) {
            // The row's last pixels with the rest of the eight inside the screen row, which is
            // the band's: those are written back as they were (masked stores are slow on some
            // processors).
            const __m256 zs = _mm256_loadu_ps(zb + x);
            const __m256 p = _mm256_and_ps(depth_pass(z, zs, m), _mm256_castsi256_ps(in));
            const int bits = _mm256_movemask_ps(p);
            passed += std::popcount(static_cast<unsigned>(bits));
            if (bits == 0) return passed;
            const __m256i wold = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(win + x));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(win + x),
                                _mm256_blendv_epi8(wold, vindex, _mm256_castps_si256(p)));
            if (write) _mm256_storeu_ps(zb + x, _mm256_blendv_ps(zs, z, p));
            return passed;
        }
        // At the screen row's end, under a lane mask: nothing past the row's end is touched.
        const __m256 zs = _mm256_maskload_ps(zb + x, in);
        const __m256 p = _mm256_and_ps(depth_pass(z, zs, m), _mm256_castsi256_ps(in));
        const int bits = _mm256_movemask_ps(p);
        passed += std::popcount(static_cast<unsigned>(bits));
        if (bits == 0) return passed;
        _mm256_maskstore_epi32(win + x, _mm256_castps_si256(p), vindex);
        if (write) _mm256_maskstore_ps(zb + x, _mm256_castps_si256(p), z);
    }
    return passed;
}

} // namespace rdsoft
