// The LZ format of the game's sprite tiles and an optional cache in front of the game's own
// unpacker (ZELT_LZ_CACHE: 1 cache, 2 verify against the game's result).
#pragma once
#include "graphics/nl_tex.h"

// Unpacks exactly size bytes of the LZ format from src (at most avail bytes are read) into
// dst. The number of packed bytes read goes to *used. 1 on success, 0 for a back reference
// before the start or packed data that ends early.
int nl_lz_decode(const u8* src, u32 avail, u8* dst, u32 size, u32* used);
// {1, 1}: dst holds the bytes; {2, 2}: the caller unpacks and calls nl_lz_check; {0, 0}: the
// caller unpacks by itself.
NlPair nl_lz_unpack(const void* packed, u32 size, void* dst);
void nl_lz_check(const void* dst);
// Overrides the mode read from the environment (tests); -1 goes back to the environment.
void nl_lz_set_mode(int mode);
struct NlLzCounts {
    u32 hits, misses, mismatches;
};
NlLzCounts nl_lz_counts();
void nl_lz_reset();
