// Sprites: lists of sprite textures loaded into the texture cache, and one textured
// rectangle (scaled, rotated, anchored, with alpha and colours) drawn as a quad.
#pragma once
#include "graphics/nl_tex.h"

struct NlSpriteRec {      // 64 bytes, filled by the game
    /*0x00*/ s32 texture; // absolute cache entry
    /*0x04*/ f32 x, y, z; // anchor in imaginary-screen units; 1/w = 1/z (0 when z = 0)
    /*0x10*/ f32 scale_x, scale_y;
    /*0x18*/ f32 ua, va, ub, vb;
    /*0x28*/ u16 rotation;
    /*0x2A*/ u16 pad;
    /*0x2C*/ f32 alpha; // 0..1, negative for none
    /*0x30*/ s32 mode;  // 0 opaque
    /*0x34*/ u32 flags;
    /*0x38*/ u32 colour; // ARGB, with flag 0x20000
    /*0x3C*/ u32 offset; // ARGB, with flag 0x20000
};
static_assert(sizeof(NlSpriteRec) == 64);

void nl_sprite_reset();

extern "C" {
void nlInitSprite(void* work, int size, int count);
void nlSpriteSetImaginaryScreenSize(f32 w, f32 h);
int nlSpriteLoadTexture(const NlTexDesc* list, const s32* palettes);
NlPair nlSpriteLoadTextureOnce(const NlTexDesc* list, const s32* palettes, int i);
int nlSpriteFreeTexture(const NlTexDesc* list);
// Frees the one entry i + offset that nlSpriteLoadTextureOnce loaded list[i] to.
int nlSpriteFreeTextureOnce(const NlTexDesc* list, int i);
int nlSpriteChangePalette(int entry, int palette);
int nlSprPut(const NlSpriteRec* rec);
}
