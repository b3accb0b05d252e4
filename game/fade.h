/* Screen fades, flashes, brightness, the background colour, fog and light: the screen-wide
   visual state that screens and fights set and that is applied once a frame. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
struct FadeWork { /* 20 bytes */
    /*0x00*/ s32 active;
    /*0x04*/ s32 dir;   /* 1 to the colour, then held; 0 from the colour */
    /*0x08*/ u32 color; /* ARGB; the alpha byte is rewritten every frame */
    /*0x0C*/ s32 left;  /* frames left */
    /*0x10*/ s32 total;
};
static_assert(sizeof(FadeWork) == 20);

struct FlashWork {     /* 16 bytes */
    /*0x00*/ s32 flag; /* shown: 0 off, 1 on, 2 finish, 3 ending */
    /*0x04*/ s32 kind;
    /*0x08*/ s32 time; /* frames left; moves may hold or end a flash through it */
    /*0x0C*/ u32 color;
};
static_assert(sizeof(FlashWork) == 16);

struct BrightWork { /* 24 bytes */
    /*0x00*/ s32 w[3];
    /*0x0C*/ f32 r, g, b; /* 1.0 normal */
};
static_assert(sizeof(BrightWork) == 24);

struct BackWork {      /* 16 bytes */
    /*0x00*/ s32 mode; /* 0 one colour, 2 a vertical gradient */
    /*0x04*/ u32 c[3]; /* 0x00RRGGBB: bytes blue, green, red */
};
static_assert(sizeof(BackWork) == 16);

enum { FOG_TBL = 129 };

struct FogWork { /* 532 bytes */
    /*0x000*/ u8 on;
    /*0x004*/ s32 n; /* ramp length */
    /*0x008*/ u8 r, g, b;
    /*0x00C*/ f32 density;
    /*0x010*/ f32 tbl[FOG_TBL];
};
static_assert(sizeof(FogWork) == 532 && offsetof(FogWork, tbl) == 16);

struct LightWork { /* 16 bytes */
    /*0x00*/ f32 dir[3];
    /*0x0C*/ f32 amb;
};
static_assert(sizeof(LightWork) == 16);

extern FadeWork fade_work;
extern FlashWork flash_work;
extern BrightWork bright_work;
extern BackWork back_work;
extern FogWork fog_work;
extern LightWork light_work;
extern const f32 light_dir[3];
/* The screen's fade colour that objects with the screen-fade flag and the stage model are
   drawn with: (1, 1, 1) from fade_init. */
extern f32 scr_fade_col[3];

void fade_init();
void fade_set(u32 color, s32 frames, s32 dir);
void fade_move();
s32 fade_cnt();

void flash_white_set();
void flash_ko_set();
void flash_dark_long_set();
void flash_dark_set();
void flash_finish_set();
void flash_ending_set();
void flash_move();
s32 flash_flag_get();

void bright_init();
void bright_set(f32 f);
void bright_stop_set();

void back_color_set(u32 c);
void back_color_set2(u32 top, u32 bottom);
void back_color_disp();

void fog_init(s32 unused);
void fog_set();
void fog_disp();

void light_init();
void light_dir_set(const f32* v);
void light_amb_set(f32 a);
void light_dummy();
} /* namespace GAME_NS */
