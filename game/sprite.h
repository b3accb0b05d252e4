/* The sprite layer (the cells of fighters and effects as tile textures) and the palette
   store. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
struct ColWork {         /* 48 bytes */
    /*0x00*/ s32 pal_no; /* row of 16 colours in the library palette */
    /*0x04*/ s32 count;
    /*0x08*/ s32 flag; /* 1 upload, 2 upload at half brightness */
    /*0x0C*/ s32 unused;
    /*0x10*/ u16 col[16]; /* ARGB4444 */
};
static_assert(sizeof(ColWork) == 48);

enum { COL_WORK_MAX = 128 };

extern ColWork col_work[COL_WORK_MAX];
extern u8 sprite_keep_flag, tex_req_flag, tex_req_no;
extern u8 spr_layer_b[3]; /* 6, 0, 0 after the start-up */

void sprite_init();
void col_set(const u16* colours, s32 first, s32 n);
void col_send();
s32 sprite_tex_set(Work* wk);
s32 sprite_disp(Work* wk);
void tex_req_send();
} /* namespace GAME_NS */
