/* The bounded reads of the game's data. A fighter's character data file is cut into blocks
   by the offsets of its header; any other data is bounded by the RAM area it was read to,
   from the fixed table of the areas the screens and the load queues read files to. */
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

struct LoadArea {
    u32 start, end;
};
/* The areas of main RAM that files are read to, by start. A read that starts in an area may
   fill it to its end; an area inside another (a face place in a data slot, a win picture
   in the texture area) bounds what starts in it. */
static const LoadArea load_area_tbl[] = {
    {0x0C420000, 0x0C570000},                           /* data slot 0 */
    {0x0C568000, 0x0C570000},                           /* its face picture */
    {0x0C570000, 0x0C6C0000},                           /* data slot 2 */
    {0x0C6B8000, 0x0C6C0000}, {0x0C6C0000, 0x0C810000}, /* data slot 4 */
    {0x0C7D8000, 0x0C7E0000}, /* face pictures while the select pictures are in slots 1-5 */
    {0x0C7E0000, 0x0C7E8000}, {0x0C7E8000, 0x0C7F0000},
    {0x0C7F0000, 0x0C7F8000}, {0x0C7F8000, 0x0C800000},
    {0x0C800000, 0x0C808000}, {0x0C808000, 0x0C810000},
    {0x0C810000, 0x0C960000},                           /* data slot 1 */
    {0x0C958000, 0x0C960000}, {0x0C960000, 0x0CAB0000}, /* data slot 3 */
    {0x0CAA8000, 0x0CAB0000}, {0x0CAB0000, 0x0CC00000}, /* data slot 5 */
    {0x0CBC8000, 0x0CBD0000}, /* face pictures while the select pictures are in slots 0-4 */
    {0x0CBD0000, 0x0CBD8000}, {0x0CBD8000, 0x0CBE0000},
    {0x0CBE0000, 0x0CBE8000}, {0x0CBE8000, 0x0CBF0000},
    {0x0CBF0000, 0x0CBF8000}, {0x0CBF8000, 0x0CC00000},
    {0x0CC00000, 0x0CE00000}, /* screen textures, voice packs, the queued screen files */
    {0x0CDD0000, 0x0CDE0000}, /* the three win pictures */
    {0x0CDE0000, 0x0CDF0000}, {0x0CDF0000, 0x0CE00000},
    {0x0CE00000, 0x0CE08000}, /* the files read at start-up: DM04TEX.BIN */
    {0x0CE08000, 0x0CE0A000}, /* DM04POL.BIN */
    {0x0CE0A000, 0x0CE1D000}, /* FONT.BIN */
    {0x0CE1D000, 0x0CE1E000}, /* DEBUG.BIN */
    {0x0CE1E000, 0x0CE2EA00}, /* VS4.BIN */
    {0x0CE2EA00, 0x0CE30000}, /* ERR_MES.BIN */
    {0x0CE30000, 0x0CE38000}, /* the players' sprite sets */
    {0x0CE38000, 0x0CE40000}, {0x0CE40000, 0x0CE48000},
    {0x0CE48000, 0x0CE50000}, {0x0CE50000, 0x0CE58000},
    {0x0CE58000, 0x0CE60000}, {0x0CE60000, 0x0CE80000}, /* unpacked pictures */
    {0x0CE80000, 0x0CED0000},                           /* screen models */
    {0x0CEA0000, 0x0CED0000},                           /* stage models */
    {0x0CED0000, 0x0CF00000},                           /* effect models */
};

static u32 rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

u32 load_area_end(u32 adrs)
{
    const LoadArea* in = nullptr;
    u32 next = MAIN_RAM_TOP;
    for (const LoadArea& a : load_area_tbl) {
        if (a.start <= adrs)
            in = &a;
        else if (a.start < next)
            next = a.start;
    }
    return in && adrs < in->end ? in->end : next;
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
