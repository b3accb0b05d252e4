// The eight-pixel shading routines of translucent pixels, built for processors with
// AVX-512VL.
#define SPAN8_EVEX
#include "graphics/rd_soft_span8.h"

namespace rdsoft {

KernFn pick_kern8_translucent_evex(int tex, int shading, bool mip, int col, int out, bool fog)
{
    return pick_family<Wide<2, 3>>(tex, shading, mip, col, out, fog);
}

} // namespace rdsoft
