/* The animation-script player and the game's two LZ decoders. */
#include "game/pl_char.h"

#include <cstring>

namespace GAME_NS {
/* The graphics library's cache answers first: 1 means dst already holds the bytes, 2 that it
   wants to compare its result with ours. The cache reads the packed data no further than the
   end of main RAM. */
u32 lz_unpack(const void* src, u32 length, void* dst, u32 avail)
{
    int r = nl_lz_unpack(src, length, dst).first;
    if (r == 1) return length;
    u32 n = lz_unpack_game(src, length, dst, avail);
    if (r == 2 && n == length) nl_lz_check(dst);
    return n;
}

u32 lz_unpack_game(const void* src, u32 length, void* dst, u32 avail)
{
    if (!src || !dst) return 0;
    u32 used = 0;
    if (!nl_lz_decode(static_cast<const u8*>(src), avail, static_cast<u8*>(dst), length, &used))
        return 0;
    return length;
}

/* The next packed word into *w; 0 when the packed data has none left. */
static int lz16_get(const u8* in, u32* ip, u32 words, u16* w)
{
    if (*ip >= words) return 0;
    memcpy(w, in + 2 * *ip, 2);
    (*ip)++;
    return 1;
}

/* Word LZ: a flag word before every 16 items, its bits from 0x8000 down. Flag 0: a literal
   word. Flag 1: a word v; v >= 2048 is a short item of v >> 11 words from v & 0x7FF behind;
   v < 2048 is followed by a count word n and copies n words from v behind. A distance of 0
   writes that many zero words; 0, 0 ends the data. Copies run forward word by word, so they
   may overlap what they write. */
u32 lz_unpack16(const void* src, void* dst, u32 dst_size, u32 avail)
{
    if (!src || !dst) return 0;
    const u8* in = static_cast<const u8*>(src);
    u8* out = static_cast<u8*>(dst);
    const u32 in_words = avail / 2, out_words = dst_size / 2;
    u32 ip = 0, op = 0;
    u16 flags = 0;
    int items = 0;
    for (;;) {
        if (items == 0) {
            if (!lz16_get(in, &ip, in_words, &flags)) return 0;
            items = 16;
        }
        u16 bit = flags & 0x8000;
        flags = (u16)(flags << 1);
        items--;
        u16 v;
        if (!lz16_get(in, &ip, in_words, &v)) return 0;
        if (!bit) {
            if (op >= out_words) return 0;
            memcpy(out + 2 * op++, &v, 2);
            continue;
        }
        u32 dist, n;
        if (v >= 2048) {
            n = v >> 11;
            dist = v & 0x7FF;
        } else {
            u16 count;
            if (!lz16_get(in, &ip, in_words, &count)) return 0;
            if (v == 0 && count == 0) return 2 * op;
            n = count;
            dist = v;
        }
        if (n > out_words - op || dist > op) return 0;
        if (dist == 0) {
            memset(out + 2 * op, 0, 2 * n);
        } else {
            for (u32 k = 0; k < n; k++) memcpy(out + 2 * (op + k), out + 2 * (op + k - dist), 2);
        }
        op += n;
    }
}
} /* namespace GAME_NS */
