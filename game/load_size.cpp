/* The record of what was read or copied where, which both builds keep alike: the entries,
   the mark of an empty file, a copy done at once, and the names of the files read. */
#include "game/am_load.h"

#include "game/lib_stub.h"
#include "game/system.h"

#include <cstdio>
#include <cstring>

namespace GAME_NS {
GAME_VAR LoadSize load_size_tbl[LOAD_SIZE_MAX];
static GAME_VAR s32 load_size_next;

enum { LOAD_NAME_CHARS = 24 };
/* The name of the file whose size bytes were last read or copied to adrs. */
struct LoadName { /* 32 bytes */
    /*0x00*/ u32 adrs, size;
    /*0x08*/ char name[LOAD_NAME_CHARS];
};
static_assert(sizeof(LoadName) == 32);
static GAME_VAR LoadName load_name_tbl[LOAD_SIZE_MAX];
static GAME_VAR s32 load_name_next;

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
    /* A whole file moved keeps its name. */
    u32 start = 0;
    const char* from = load_name_of(src, &start);
    char name[LOAD_NAME_CHARS] = {};
    if (from && start == src) memcpy(name, from, sizeof name - 1);
    memmove(CADDR(void, dst), CADDR(const void, src), size);
    load_size_set(dst, known < size ? known : size);
    load_name_set(dst, known < size ? known : size, name[0] ? name : nullptr);
}

const char* load_name_of(u32 at, u32* start)
{
    for (const LoadName& e : load_name_tbl)
        if (e.size && at - e.adrs < e.size) {
            if (start) *start = e.adrs;
            return e.name;
        }
    return nullptr;
}

void load_name_set(u32 adrs, u32 size, const char* name)
{
    const u64 end = (u64)adrs + (size ? size : 1);
    for (LoadName& e : load_name_tbl)
        if (e.size && e.adrs < end && adrs < (u64)e.adrs + e.size) e = LoadName{};
    if (!name || !size || size == LOAD_EMPTY) return;
    s32 at = load_name_next;
    for (s32 i = 0; i < LOAD_SIZE_MAX; i++)
        if (load_name_tbl[i].size == 0) {
            at = i;
            break;
        }
    LoadName& e = load_name_tbl[at];
    e.adrs = adrs;
    e.size = size;
    snprintf(e.name, sizeof e.name, "%s", name);
    load_name_next = (at + 1) % LOAD_SIZE_MAX;
}
} /* namespace GAME_NS */
