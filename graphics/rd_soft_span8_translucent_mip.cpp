// The eight-pixel shading routines of translucent pixels with mipmapping.
#include "graphics/rd_soft_span8.h"

namespace rdsoft {

KernFn pick_kern8_translucent_mip(int tex, int shading, int col, int out, bool fog)
{
    return pick_family<Wide<2, 3, true>>(tex, shading, true, col, out, fog);
}

} // namespace rdsoft
