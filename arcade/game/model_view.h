/* The arcade build's debug model viewer: a menu of the model sets, each placed from data the
   cartridge loader already put in RAM, and drawn over three axes and a grid. Only the debug
   flags lead here. */
#pragma once
#include "game/tex_load.h"

namespace GAME_NS {
enum {
    MODEL_NAMES = 23,
    MODEL_SEL_ROWS = 18, /* names a column */
    MV_MODE_SELECT = 1,
    MV_MODE_VIEW = 2,
    DM0A_DATA = 0x0D720000,
    DM0A_PIC = 0x0D721000,
    DM0A_PIC_END = 0x0D7A9000, /* where screen 15's models begin */
};

struct ModelView {   /* 8 bytes */
    /*0x0*/ u8 mode; /* MV_MODE_SELECT, MV_MODE_VIEW */
    /*0x1*/ u8 step;
    /*0x2*/ u8 col, row; /* the menu's cursor */
    /*0x4*/ s16 model;   /* the model shown of the set */
    /*0x6*/ u8 type;     /* the set's model_load type */
    /*0x7*/ u8 pad;
};
static_assert(sizeof(ModelView) == 8);

extern ModelView model_view_w;
extern const char* const model_name[MODEL_NAMES];
extern const u8 model_type_tbl[MODEL_NAMES];

void model_view();
void model_sel();
/* Places the model set of type (1-15) from data already in RAM; types 3, 7 and the unknown
   do nothing. data is screen 14's packed pictures for type 14 (avail bytes of them). */
void model_load(const void* data, u32 avail, s32 type);
void model_file_select();
void model_file_ranking();
/* Screen 14's pictures unpacked behind its data, no further than screen 15's models; the
   bytes written. */
u32 model_file14(const void* data, u32 avail);
void model_file_st_demo();
void model_file_staff();
void model_put(s32 tex_ofs, Cptr<ModelFile>* list, u32 adrs);
void model_axis_disp();
/* The cursor steps of the debug screens: a value moved by the pad's left and right (or up
   and down) newly pressed or repeating, wrapping within 0 to max - 1. */
s32 sel_lr(s32 value, s32 max);
s32 sel_ud(s32 value, s32 max);
/* Player 1's newly pressed word. */
u16 pad_get();
} /* namespace GAME_NS */
