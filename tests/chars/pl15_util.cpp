/*
 * Finds a frame record in a work's animation data through two levels of offset tables, copying
 * each 32-bit offset out byte by byte.
 */
#include "tests/chars/pl15_util.h"

#include <cstring>

namespace home {
namespace pl15_test {
namespace {
u32 rd32(const u8* b)
{
    u32 v;
    memcpy(&v, b, 4);
    return v;
}
} // namespace

const u8* frame_addr(const Work* w, u32 set, u32 no, u32 k, bool ef)
{
    const u8* a = w->anim_data.get();
    const u32 tbl = rd32(a + w->anim_base + 4 * set);
    return a + rd32(a + tbl + 4 * no) + (ef ? 8u : 20u) * k;
}
} // namespace pl15_test
} // namespace home
