/* The record of what was read or copied where, which both builds keep alike: the entries,
   the mark of an empty file, and a copy done at once. */
#include "game/am_load.h"

#include "game/lib_stub.h"
#include "game/system.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR LoadSize load_size_tbl[LOAD_SIZE_MAX];
static GAME_VAR s32 load_size_next;

bool load_empty(u32 adrs)
{
    for (const LoadSize& e : load_size_tbl)
        if (e.size == LOAD_EMPTY && e.adrs == adrs) return true;
    return false;
}

void load_size_put(u32 adrs, u32 size)
{
    /* A full table gives up the entry after the one last written, so the sizes of the
       files just read are kept (the ring never points at the newest entry). */
    s32 at = load_size_next;
    for (s32 i = 0; i < LOAD_SIZE_MAX; i++)
        if (load_size_tbl[i].size == 0) {
            at = i;
            break;
        }
    load_size_tbl[at] = LoadSize{adrs, size};
    load_size_next = (at + 1) % LOAD_SIZE_MAX;
}

void load_copy(u32 dst, u32 src, u32 size)
{
    GAME_ASSERT(src >= 0x0C000000 && (u64)src + size <= MAIN_RAM_TOP);
    GAME_ASSERT(dst >= 0x0C000000 && (u64)dst + size <= MAIN_RAM_TOP);
    const u32 known = load_size_get(src);
    memmove(CADDR(void, dst), CADDR(const void, src), size);
    load_size_set(dst, known < size ? known : size);
}
} /* namespace GAME_NS */
