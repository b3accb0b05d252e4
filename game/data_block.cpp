/* The bounded reads of the game's data. A fighter's character data file is cut into blocks
   by the offsets of its header; any other data is bounded by the RAM area it was read to
   (load_area_end: each build's own table of the areas its files are read to). */
#include "game/data_block.h"

#include "game/pl_dat.h"
#include "game/pl_main.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
enum { FAULT_MAX = 32 };

/* The faults logged since the last reset: message and block. */
struct DataFault {
    const char* what;
    u32 block;
};
static GAME_VAR DataFault fault_buf[FAULT_MAX];
static GAME_VAR s32 fault_cnt;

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

void data_fault(const char* what, u32 block)
{
    for (s32 i = 0; i < fault_cnt; i++)
        if (fault_buf[i].what == what && fault_buf[i].block == block) return;
    if (fault_cnt >= FAULT_MAX) return;
    fault_buf[fault_cnt++] = {what, block};
    const DataBlock b = data_block(block);
    if (b.slot >= 0)
        host_log("%s (character data of slot %d, offset %u)", what, b.slot,
                 block - pl_work[b.slot].data_base.addr());
    else
        host_log("%s (data at %08X)", what, block);
}

void data_fault_reset()
{
    fault_cnt = 0;
}
} /* namespace GAME_NS */
