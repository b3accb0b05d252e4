/* The sprite layer: the cells of fighters and effects unpacked each frame into two pages of
   tile textures (or once per fight into a sprite set per player slot) and drawn as sprites;
   and the palette store with its upload. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
struct ColWork {         /* 48 bytes */
    /*0x00*/ s32 pal_no; /* row of 16 colours in the library palette */
    /*0x04*/ s32 count;
    /*0x08*/ s32 flag; /* 1 upload, 2 upload at half brightness */
    /*0x0C*/ s32 unused;
    /*0x10*/ u16 col[16]; /* ARGB4444 */
};
static_assert(sizeof(ColWork) == 48);

enum {
    COL_WORK_MAX = 128,
    TILE_PAGE = 384,  /* textures of one tile page */
    TILE_PAGE_A = 16, /* first entry of page A; page B follows it */
    TILE_PAGE_B = 400,
    SPR_SET_TOP = 912, /* entry of slot 0's sprite set; each slot has 256 */
    SPR_SET_TEX = 256, /* textures of a sprite set at most */
    SPR_SET_FRAMES = 272,
    SPR_SET_CELLS = 2048,
};

/* The unpack area: tile pixels are unpacked here before the textures take them. */
constexpr u32 SPR_UNPACK_ADRS = 0x0CE60000;
constexpr u32 SPR_UNPACK_SIZE = 0x20000;
/* The s16 sprite frame count of each character, in the program's data. */
constexpr u32 SPR_FRAME_CNT_ADRS = 0x0C0EFD4A;

struct TileRec {      /* 4 bytes: one texture of a cell in a tile page */
    /*0x0*/ u8 size;  /* 8, 16 or 32 pixels; 0: no texture (the page was full) */
    /*0x1*/ u8 count; /* textures of the cell less 1 */
    /*0x2*/ u8 col;   /* column within the cell, in texture sizes */
    /*0x3*/ u8 row;   /* row, counted from the bottom from 1 */
};
static_assert(sizeof(TileRec) == 4);

struct SprSet {                                /* 7728 bytes: one player slot's sprite set */
    /*0x000*/ u16 frame_top[SPR_SET_FRAMES];   /* first cell of each frame */
    /*0x220*/ u8 cell_tex[SPR_SET_CELLS];      /* texture of each cell */
    /*0xA20*/ s32 pal[SPR_SET_TEX];            /* palette row of each texture */
    /*0xE20*/ NlTexDesc desc[SPR_SET_TEX + 1]; /* ended by an all -1 descriptor */
};
static_assert(sizeof(SprSet) == 3616 + 16 * 257);
static_assert(offsetof(SprSet, cell_tex) == 544 && offsetof(SprSet, pal) == 2592 &&
              offsetof(SprSet, desc) == 3616);

extern ColWork col_work[COL_WORK_MAX];
extern u8 sprite_keep_flag, tex_req_flag, tex_req_no;
extern u8 spr_layer_b[3]; /* 6, 0, 0 after the start-up */
extern s32 spr_frame_cnt, tile_load_top, tile_disp_top, tile_cnt;
extern TileRec tile_buff[2 * TILE_PAGE];
extern s32 spr_list_type;
extern u32 spr_attr;
extern s16 spr_set_tex_cnt[PL_MAX];
extern s32 spr_set_size[PL_MAX];

void sprite_init();
void col_set(const u16* colours, s32 first, s32 n);
void col_send();
/* Fills tile textures for the object's cell reference; tile_cnt, or -1 when the page is
   full. */
s32 sprite_tex_set(Work* wk);
/* Builds the sprite set of a player slot from the player's sprite data; the unpacked bytes.
   A set ends before the frame whose cells would pass 256 textures, 2048 cells or the
   unpack area. */
s32 sprite_set_load(PlayerWork* p, s32 slot);
void sprite_set_free(PlayerWork* p, s32 slot);
/* Draws the object's cells; the sprites drawn, or -1 when a texture lies past its page. */
s32 sprite_disp(Work* wk);
s32 sprite_put(Work* wk);
s32 sprite_set_put(Work* wk);
void tex_req_send();
} /* namespace GAME_NS */
