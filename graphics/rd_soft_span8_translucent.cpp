// The eight-pixel shading routines of translucent pixels without mipmapping.
#include "graphics/rd_soft_span8.h"

namespace rdsoft {

KernFn pick_kern8_translucent(int tex, int shading, int col, int out, bool fog)
{
    return pick_family<Wide<2, 3, false>>(tex, shading, false, col, out, fog);
}

} // namespace rdsoft
