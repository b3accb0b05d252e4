/* The relocation of a loaded table of 16-byte records (sprite sets and texture lists): the
   offsets their files hold become the addresses of the data where the file was read. */
#include "game/am_load.h"

#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
static u32 rd32(const u8* p)
{
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

static void wr32(u8* p, u32 v)
{
    memcpy(p, &v, 4);
}

void load_rec_reloc(u8* tbl, u32 size, const char* name)
{
    const u32 base = Cptr<u8>::narrow(tbl);
    u32 at = 0;
    for (; at + 16 <= size; at += 16) {
        const s32 w = (s32)rd32(tbl + at + 8);
        if (w <= 0) return;
        if ((u32)w >= size) {
            host_log("load: %s: record %u points outside the file", name, at / 16);
            break;
        }
        wr32(tbl + at + 8, base + (u32)w);
    }
    if (at + 16 > size) {
        /* An empty file was named by its read. */
        if (size) host_log("load: %s: its table of records has no end", name);
        /* With no whole record, the end goes at the start of the file's area. */
        if (at >= 16) at -= 16;
    }
    /* Cut the table here: the record becomes an end for both this walk and a descriptor
       list's (a type of -1). */
    wr32(tbl + at + 4, 0xFFFFFFFFu);
    wr32(tbl + at + 8, 0);
}
} /* namespace GAME_NS */
