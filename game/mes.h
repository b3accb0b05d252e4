/* Messages and fonts: the queued texts drawn from the font texture, the picture messages,
   the side mark of the attract demo and the versus record panel of character select. */
#pragma once
#include "game/disp.h"

namespace GAME_NS {
struct MesFont {        /* 16 bytes */
    /*0x00*/ u8 col[4]; /* mes_col_tbl index of each corner: top-left, top-right, bottom-left,
                           bottom-right */
    /*0x04*/ f32 size;  /* character size in pixels */
    /*0x08*/ f32 step;  /* grid step in pixels */
    /*0x0C*/ f32 width; /* width factor */
};
static_assert(sizeof(MesFont) == 16);

struct SprChr {             /* 20 bytes: one part of a picture message */
    /*0x00*/ u8 u, v, w, h; /* texels of the 256 x 256 message texture */
    /*0x04*/ f32 x, y;      /* the part's top-left corner on the screen */
    /*0x0C*/ f32 scale;     /* percent */
    /*0x10*/ s32 mirror;
};
static_assert(sizeof(SprChr) == 20);

enum { MES_FONT_MAX = 57, MES_COL_MAX = 53, SPR_MES_MAX = 17, SPR_CHR_MAX = 72 };

extern const MesFont mes_font_tbl[MES_FONT_MAX];
extern const u32 mes_col_tbl[MES_COL_MAX];
extern const SprChr spr_chr_tbl[SPR_CHR_MAX];
extern NlSpriteRec mes_spr;

/* mes_put: at the build's screen offset */
void mes_font_disp(const StrEntry* e);
void spr_mes_put(s32 base, s32 n);
/* The text and the picture message moved by (dx, dy). */
void mes_font_draw(const StrEntry* e, f32 dx, f32 dy);
void spr_mes_draw(s32 base, s32 n, f32 dx, f32 dy);
void spr_mark_disp();
void vs_record_disp();
void mes_puts(const StrEntry* e);
void pts_get_disp(s32 side, s32 points);
} /* namespace GAME_NS */
