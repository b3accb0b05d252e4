// The eight-pixel shading routines: the choice among their families, and the opaque and
// punch-through routines without mipmapping.
#include "graphics/rd_soft_span8.h"

namespace rdsoft {

KernFn pick_kern8(int tex, int shading, bool mip, int col, int out, bool fog)
{
    // Untextured triangles take the routines without mipmapping.
    const bool m = mip && tex != 0;
    if (out >= 2)
        return m ? pick_kern8_translucent_mip(tex, shading, col, out, fog)
                 : pick_kern8_translucent(tex, shading, col, out, fog);
    if (m) return pick_kern8_mip(tex, shading, col, out, fog);
    return pick_family<Wide<0, 1, false>>(tex, shading, false, col, out, fog);
}

} // namespace rdsoft
