/* The blocks of the home build's character data: a fighter's character data file is cut into
   blocks by the offsets of its header; any other data is bounded by the RAM area it was read
   to (load_area_end: each build's own table of the areas its files are read to). */
#include "game/data_block.h"

#include "game/pl_dat.h"
#include "game/pl_main.h"

#include <cstring>

namespace GAME_NS {
static u32 rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

DataBlock data_block(u32 adrs)
{
    for (s32 i = 0; i < PL_MAX; i++) {
        const PlayerWork& p = pl_work[i];
        const u32 base = p.data_base.addr(), size = p.data_size;
        if (!base || size < PLDAT_HEADER || adrs < base || adrs - base >= size) continue;
        const u32 off = adrs - base;
        u32 start = 0, end = size;
        for (u32 b = 0; b < PLDAT_COUNT; b++) {
            const u32 o = rd32(p.data_base.get() + 4 * b);
            if (o < PLDAT_HEADER || o > size) continue;
            if (o <= off && o > start) start = o;
            if (o > off && o < end) end = o;
        }
        return {base + start, base + end, i};
    }
    if (adrs < 0x0C000000 || adrs >= MAIN_RAM_TOP) return {adrs, adrs, -1};
    return {adrs, load_area_end(adrs), -1};
}
} /* namespace GAME_NS */
