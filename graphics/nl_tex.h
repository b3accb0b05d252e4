// The texture cache: 4096 entries of textures decoded from the console's formats into
// linear texels the renderers read directly, and the game's palette.
#pragma once
#include "host/platform/types.h"

constexpr int NL_TEX_ENTRIES = 4096;
constexpr int NL_TEX_MAX_LEVELS = 10;

struct NlTexDesc {            // 16 bytes, in the game's data
    /*0x00*/ u16 width;
    /*0x02*/ u16 height;
    /*0x04*/ u32 type;        // bits 8-15 the kind, bits 0-7 the 16-bit colour format; -1 ends a list
    /*0x08*/ u32 source;      // texel data in main RAM
    /*0x0C*/ u32 unused;
};
static_assert(sizeof(NlTexDesc) == 16);

struct NlTexEntry {
    s32 width, height;
    s32 format;               // 0 ARGB1555, 1 RGB565, 2 ARGB4444, 5 4-bit palette, 6 8-bit palette
    void* texels;             // level 0 first, then each smaller level
    u32 serial;               // changes whenever the texels change
    s32 levels;               // mip levels below level 0
    void* level[NL_TEX_MAX_LEVELS];  // levels 1..10 inside the buffer
    u32 type;                 // the descriptor's type word
    s32 loaded;
    s32 palette;              // for palette textures
    u32 capacity;             // buffer size in bytes
};

extern NlTexEntry nl_tex[NL_TEX_ENTRIES];

// Once per presented frame: frees retired buffers that are due.
void nl_tex_frame();
// At board stop: frees every buffer and clears every entry.
void nl_tex_free_all();
