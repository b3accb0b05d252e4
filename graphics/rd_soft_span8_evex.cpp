// The eight-pixel shading routines of opaque and punch-through pixels, built for processors
// with AVX-512VL.
#define SPAN8_EVEX
// The compiler's 512-bit intrinsics pass an undefined vector as the lanes an operation writes
// in full, and then warn that it may be used uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "graphics/rd_soft_span8.h"

namespace rdsoft {

KernFn pick_kern8_evex(int tex, int shading, bool mip, int col, int out, bool fog)
{
    if (out >= 2) return pick_kern8_translucent_evex(tex, shading, mip, col, out, fog);
    return pick_family<Wide<0, 1>>(tex, shading, mip, col, out, fog);
}

} // namespace rdsoft
