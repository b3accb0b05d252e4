// The eight-pixel shading routines built for processors with AVX-512VL: the choice among
// their families, and the opaque and punch-through routines without mipmapping.
#define SPAN8_EVEX
// The compiler's 512-bit intrinsics pass an undefined vector as the lanes an operation writes
// in full, and then warn that it may be used uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "graphics/rd_soft_span8.h"

namespace rdsoft {

KernFn pick_kern8_evex(int tex, int shading, bool mip, int col, int out, bool fog)
{
    return pick_among(tex, shading, mip, col, out, fog, pick_kern8_mip_evex,
                      pick_kern8_translucent_evex, pick_kern8_translucent_mip_evex);
}

} // namespace rdsoft
