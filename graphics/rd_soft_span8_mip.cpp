// The eight-pixel shading routines of opaque and punch-through pixels with mipmapping.
#include "graphics/rd_soft_span8.h"

namespace rdsoft {

KernFn pick_kern8_mip(int tex, int shading, int col, int out, bool fog)
{
    return pick_family<Wide<0, 1, true>>(tex, shading, true, col, out, fog);
}

} // namespace rdsoft
