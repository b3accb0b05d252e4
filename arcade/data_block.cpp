/* The blocks of the arcade build's character data: a player slot holds the character's data
   block (five offsets, then its blocks) and, behind it, the animation block unpacked from the
   resident block (nine offsets, then its blocks); each is cut into blocks by the offsets of
   its own header. Any other data is bounded by the RAM area it was read to. */
#include "game/data_block.h"

#include "game/am_load.h"
#include "game/cart.h"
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

/* The block of the cnt-offset header at base (size bytes) that holds off. */
static DataBlock block_of(u32 base, u32 size, u32 cnt, u32 off, s32 slot)
{
    u32 start = 0, end = size;
    for (u32 b = 0; b < cnt; b++) {
        const u32 o = rd32(CADDR(const u8, base + 4 * b));
        if (o < 4 * cnt || o > size) continue;
        if (o <= off && o > start) start = o;
        if (o > off && o < end) end = o;
    }
    return {base + start, base + end, slot};
}

DataBlock data_block(u32 adrs)
{
    for (s32 i = 0; i < PL_MAX; i++) {
        const PlayerWork& p = pl_work[i];
        const u32 base = p.data_base.addr(), size = p.data_size;
        if (!base) continue;
        if (size >= 4 * PLDAT_ANIM && adrs >= base && adrs - base < size)
            return block_of(base, size, PLDAT_ANIM, adrs - base, i);
        u32 anim_size = 0;
        for (s32 s = 0; s < PL_MAX; s++)
            if (pl_data_adrs_tbl[s] == base) anim_size = pl_anim_size[s];
        const u32 anim = base + PL_ANIM_OFS, cnt = PLDAT_COUNT - PLDAT_ANIM;
        if (anim_size >= 4 * cnt && adrs >= anim && adrs - anim < anim_size)
            return block_of(anim, anim_size, cnt, adrs - anim, i);
    }
    if (adrs < 0x0C000000 || adrs >= MAIN_RAM_TOP) return {adrs, adrs, -1};
    return {adrs, load_area_end(adrs), -1};
}
} /* namespace GAME_NS */
