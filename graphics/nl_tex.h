// The texture cache: 4096 entries of textures decoded from the console's formats into
// linear texels the renderers read directly, and the game's palette.
#pragma once
#include "platform/types.h"
constexpr int NL_TEX_ENTRIES = 4096;
constexpr int NL_TEX_MAX_LEVELS = 10;

struct NlTexDesc { // 16 bytes, in the game's data
    /*0x00*/ u16 width;
    /*0x02*/ u16 height;
    /*0x04*/ u32 type;   // bits 8-15 the kind, bits 0-7 the 16-bit colour format; -1 ends a list
    /*0x08*/ u32 source; // texel data in main RAM
    /*0x0C*/ u32 unused;
};
static_assert(sizeof(NlTexDesc) == 16);

struct NlTexEntry {
    s32 width, height;
    s32 format;   // 0 ARGB1555, 1 RGB565, 2 ARGB4444, 5 4-bit palette, 6 8-bit palette
    void* texels; // level 0 first, then each smaller level
    u32 serial;   // changes whenever the texels change
    s32 levels;   // mip levels below level 0
    void* level[NL_TEX_MAX_LEVELS]; // levels 1..10 inside the buffer
    u32 type;                       // the descriptor's type word
    s32 loaded;
    s32 palette;  // for palette textures
    u32 capacity; // buffer size in bytes
};

// Two words returned together, as the console library's calls give them.
struct NlPair {
    s32 first, second;
};

extern NlTexEntry nl_tex[NL_TEX_ENTRIES];
extern int nl_tex_offset;
extern int nl_palette_direct;
extern u16 pal_work[1024];
extern int pal_mode;

// Once per presented frame: frees retired buffers that are due.
void nl_tex_frame();
// At board stop: frees every buffer and clears every entry.
void nl_tex_free_all();
// Loads or refreshes entry 0..4095 from a descriptor; first is 1 when the entry holds the
// descriptor's texels afterwards, 0 when the load failed. second is the entry number.
NlPair nl_tex_load(int entry, const NlTexDesc* desc);
void nl_tex_free(int entry);
// Re-decodes a loaded entry from a new source of the same shape (animated textures).
void nl_tex_reload(int entry, u32 source);
// The 64-bit change-detection hash of len bytes at addr.
u64 nl_hash64(const void* addr, u32 len);
// Bytes of source data a descriptor's texels occupy (what is hashed); 0 for kinds not drawn.
u32 nl_tex_source_size(int kind, int w, int h);
// Decodes one level into dst (w*h texels of 2 bytes, or 1 for the palette kinds); reads
// only inside [src, src + avail). 1 when decoded.
int nl_tex_unpack_level(int kind, int w, int h, const u8* src, u32 avail, void* dst);
// Everything back to the start state (restart).
void nl_tex_reset();

extern "C" {
int nlCommonTextureReloadA(int number, u32 source);
void nlInitCommonTexture();
int nlSetCommonTextureOffset(int offset);
void nlFreeCommonTextureAll();
void nlInitPalette();
void nlSetPaletteMode(int mode);
void nlPaletteDirectMode(int flag);
void nlSetPaletteData(int first, const u16* colours, int count);
void nlFreePaletteAll();
void nlLoadCorePaletteData();
}
