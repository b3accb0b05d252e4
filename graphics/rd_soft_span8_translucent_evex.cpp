// The eight-pixel shading routines of translucent pixels without mipmapping, built for processors
// with AVX-512VL.
#define SPAN8_EVEX
// The compiler's 512-bit intrinsics pass an undefined vector as the lanes an operation writes
// in full, and then warn that it may be used uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "graphics/rd_soft_span8.h"

namespace rdsoft {

KernFn pick_kern8_translucent_evex(int tex, int shading, int col, int out, bool fog)
{
    return pick_family<Wide<2, 3, false>>(tex, shading, false, col, out, fog);
}

} // namespace rdsoft
