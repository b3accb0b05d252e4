/* The home build's own bitmap font for free text: Shift-JIS strings rasterised glyph by glyph
   from two glyph files into a double-banked cache of 32x32 textures, drawn one sprite a
   character, and the text log of 10,000 lines that shares its work area. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
constexpr int FONT_SLOTS = 320;
constexpr int FONT_TEX = 272; /* slot s of bank b is texture 272 + 320 * b + s */
constexpr int FONT_COLS = 11;
constexpr u32 FONT_WORK_ADRS = 0x0C420000;
constexpr u32 FONT0_ADRS = 0x0C4C8000;
constexpr u32 FONT1_ADRS = 0x0C598000;
constexpr u32 FONT_ZERO_ADRS = 0x0C678000; /* the 2048 zero texels of a fresh glyph */
constexpr int LOG_LINES = 10000;
constexpr int LOG_TAG = 8, LOG_NAME = 17, LOG_TEXT = 43; /* each with its terminator */

/* slot flags */
constexpr u8 FONT_USED = 0x01, FONT_WAIT = 0x02, FONT_DONE = 0x04;

struct FontWork {                        /* 0xA7500 bytes at 0x0C420000 */
    /*0x00000*/ u16 stage[32 * 32];      /* the glyph being built */
    /*0x00800*/ u16 code[2][FONT_SLOTS]; /* 0: free */
    /*0x00D00*/ u8 flag[2][FONT_SLOTS];
    /*0x00F80*/ u8 font[2][FONT_SLOTS];
    /*0x01200*/ u8 col[2][FONT_SLOTS];
    /*0x01480*/ u8 spare[8];
    /*0x01488*/ s32 rows[2], bytes[2], stride[2];
    /*0x014A0*/ u32 adrs[2];
    /*0x014A8*/ s32 search[2];
    /*0x014B0*/ s32 bank;
    /*0x014B4*/ char log_tag[LOG_LINES][LOG_TAG];
    /*0x14D34*/ char log_name[LOG_LINES][LOG_NAME];
    /*0x3E544*/ char log_text[LOG_LINES][LOG_TEXT];
    /*0xA74F4*/ s32 log_w, log_v, log_o; /* write, view and oldest index */
};
static_assert(sizeof(FontWork) == 0xA7500);
static_assert(offsetof(FontWork, code) == 0x800 && offsetof(FontWork, flag) == 0xD00);
static_assert(offsetof(FontWork, font) == 0xF80 && offsetof(FontWork, col) == 0x1200);
static_assert(offsetof(FontWork, rows) == 0x1488 && offsetof(FontWork, adrs) == 0x14A0);
static_assert(offsetof(FontWork, bank) == 0x14B0 && offsetof(FontWork, log_tag) == 0x14B4);
static_assert(offsetof(FontWork, log_name) == 0x14D34);
static_assert(offsetof(FontWork, log_text) == 0x3E544);
static_assert(offsetof(FontWork, log_w) == 0xA74F4);
static_assert(sizeof(FontWork) - offsetof(FontWork, log_tag) == 680012);

extern FontWork* font_w;
extern const u16 font_col_tbl[FONT_COLS][4];
extern const char* str_now;
extern u16 log_scroll; /* non-zero while the user scrolls the log */

void font_init();
void font_exit();
void font_file_load(u32 adrs, s32 font);
s32 font_sjis_index(u16 code);
void font_char_make(s32 index, u16* stage, s32 font, s32 col);
s32 font_cache_find(u16 code, s32 font, s32 col);
s32 font_cache_get();
void font_trans();
s32 font_col_get(u32 argb);
u16 ascii_to_sjis(u8 c);
s32 sjis_1byte_ck(u8 c);
s32 str_put(f32 x, f32 y, f32 z, u32 col, const char* text);
s32 str_put2(f32 x, f32 y, f32 z, u32 col, const char* text);
void log_add(const char* tag, const char* name, const char* text);
void log_next();
void log_clear();
void log_disp();
} /* namespace GAME_NS */
