// The eight-pixel shading routines of opaque and punch-through pixels with mipmapping, built for
// processors with AVX-512VL.
#define SPAN8_EVEX
// The compiler's 512-bit intrinsics pass an undefined vector as the lanes an operation writes
// in full, and then warn that it may be used uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "graphics/rd_soft_span8.h"

namespace rdsoft {

KernFn pick_kern8_mip_evex(int tex, int shading, int col, int out, bool fog)
{
    return pick_family<Wide<0, 1, true>>(tex, shading, true, col, out, fog);
}

} // namespace rdsoft
