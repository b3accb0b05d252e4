/* The lookup both builds' read places share: the area a read starts in bounds it; a read
   that starts between areas may fill up to the next one. */
#include "game/data_block.h"

namespace GAME_NS {
u32 load_area_in(const LoadArea* tbl, u32 count, u32 adrs)
{
    const LoadArea* in = nullptr;
    u32 next = MAIN_RAM_TOP;
    for (u32 i = 0; i < count; i++) {
        const LoadArea& a = tbl[i];
        if (a.start <= adrs)
            in = &a;
        else if (a.start < next)
            next = a.start;
    }
    return in && adrs < in->end ? in->end : next;
}
} /* namespace GAME_NS */
