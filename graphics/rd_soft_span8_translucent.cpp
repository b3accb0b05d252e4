// The eight-pixel span routines of translucent rows.
#include "graphics/rd_soft_span8.h"

namespace rdsoft {

SpanFn pick_span8_translucent(int tex, int shading, bool mip, int col, int out, bool fog)
{
    return pick_family<Wide<2, 3>>(tex, shading, mip, col, out, fog);
}

} // namespace rdsoft
