// Translucent triangle strips the game gives in screen space (or through the current
// matrix), untextured or textured.
#pragma once
#include "graphics/nl_tex.h"

struct NlStripVertex { // 16 bytes, the untextured vertex
    f32 x, y, z;
    u32 colour; // ARGB
};
static_assert(sizeof(NlStripVertex) == 16);

struct NlStripTexVertex { // 28 bytes
    f32 x, y, z, u, v;
    u32 base, offset; // ARGB; the offset colour is not drawn
};
static_assert(sizeof(NlStripTexVertex) == 28);

extern int disp_coord;
void nl_strip_reset();

extern "C" {
void nlDispStripInit();
void nlDispStripCoordMode(int flag);
int nlDispStripLoadTexture(int entry, const NlTexDesc* desc);
void nlDispStripTrnsl(int n, const NlStripVertex* v);
void nlDispStripTexTrnsl(int n, const NlStripTexVertex* v, int entry);
}
