// The eight-pixel shading routines: the choice among their families, and the opaque and
// punch-through routines without mipmapping.
#include "graphics/rd_soft_span8.h"

namespace rdsoft {

KernFn pick_kern8(int tex, int shading, bool mip, int col, int out, bool fog)
{
    return pick_among(tex, shading, mip, col, out, fog, pick_kern8_mip, pick_kern8_translucent,
                      pick_kern8_translucent_mip);
}

} // namespace rdsoft
