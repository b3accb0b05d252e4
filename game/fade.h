/* Screen fades, flashes, brightness, the background colour, fog and light. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
struct FadeWork {        /* 32 bytes */
    /*0x00*/ u32 color;  /* the fade strip's colour word */
    /*0x04*/ f32 col[3]; /* the screen's fade colour */
    /*0x10*/ s16 time, count;
    /*0x14*/ u8 mode, on;
    /*0x16*/ u8 rest[10];
};
static_assert(sizeof(FadeWork) == 32);
struct BrightWork { /* 16 bytes */
    /*0x00*/ f32 now, goal;
    /*0x08*/ u8 stop, rest[7];
};
static_assert(sizeof(BrightWork) == 16);
struct FogWork { /* 32 bytes */
    /*0x00*/ f32 near_z, far_z;
    /*0x08*/ u32 color;
    /*0x0C*/ u8 on, rest[19];
};
static_assert(sizeof(FogWork) == 32);
struct FlashWork { /* 16 bytes */
    /*0x00*/ u8 flag, kind;
    /*0x02*/ s16 time;
    /*0x04*/ u32 color;
    /*0x08*/ u8 rest[8];
};
static_assert(sizeof(FlashWork) == 16);

extern FadeWork fade_work;
extern BrightWork bright_work;
extern FogWork fog_work;
extern FlashWork flash_work;

void fade_init();
void fade_move();
void bright_init();
void bright_set(f32 b);
void bright_stop_set();
void fog_init(s32 n);
void fog_set();
void fog_disp();
void back_color_set(u32 c);
void back_color_disp();
s32 flash_flag_get();
void light_dummy();
void light_init();
} /* namespace GAME_NS */
