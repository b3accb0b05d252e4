/* The attract sequence and its screens: the logo scene, the opening scene, the title, the
   rights notice, the press-start title; the card boot load and the play-point save; the
   play points and the play-time clock. */
#pragma once
#include "game/pl_main.h"
#include "game/work.h"

namespace GAME_NS {
/* attract */
void start_ck();
void coin_disp();
void credit_disp();
void attract_scr_set();
Work* sys_mode_ef0_set();
void attract_demo_load();
/* a new screen: the game half of the system record and the match record cleared; the step
   bytes cleared; the pool, camera, brightness, fog and fade reset; the light at an ambient;
   the title's fog */
void attract_per_screen_clr();
void attract_steps_clr();
void attract_screen_reset();
void attract_light(f32 amb);
void attract_fog_title();
/* The title's events at its counter c: the flying letters, the logo's parts, the flash, the
   sparkles, the fog's growth and the end. */
void attract_title_event(s16 c);
/* The attract's opening scene step. */
void attract_opening();
/* A frame of the attract: its step by the mode byte (a value past the steps is a fault of
   its caller), then the random numbers drawn on;
   and each build's steps: the start, the logo, the title's and the rights notice's set-up
   and frames, the demo fight, the coin screen and the three steps after a game's card
   work. The title and the rights notice run their set-up, then their frames. */
void attract_step();
void attract_init();
void attract_logo();
void title_init();
void title_move();
void copyright_init();
void copyright_move();
void attract_demo();
void attract_coin();
void attract_08();
void attract_09();
void attract_10();
/* What the steps set up alike: the attract's start (colours, textures, a new screen, the
   volume and the rankings' names), the logo scene's and the title's screens (the title's
   from screen n), the coin screen's objects and sound, and the sound reset when a start or
   coin stops the attract. */
void attract_start_set();
void logo_screen_set();
void title_screen_set(s32 n);
void coin_screen_set();
void attract_sound_reset();

struct CoinBlink {
    /*0x00*/ u8 shown;
    /*0x01*/ u8 count;
};
extern CoinBlink coin_blink;

/* point */
extern u32 tmr_count;
void d_point_get();
void v_point_get();
void secret_work_init();
s32 vms_boot_card_ck();
s32 vms_boot_state_ck(s32 current);
void vms_boot_load();
void vms_point_save();
/* The system file just loaded, made safe to use: every field out of its range takes its
   start value or its limit. */
void vms_load_check();

/* opening */
void attract_opening_main();

/* at_ef: the logo scene's and the title's objects */
Work* at01_ef_set_all();
Work* at01_ef0_set();
Work* at01_ef1_set(s32 piece);
Work* at03_ef0_set(s32 part);
Work* at03_ef1_set();
Work* at03_ef2_set(s32 letter);
Work* at03_ef3_set(s32 sparkle);
Work* at03_ef4_set();
Work* at03_ef4_glow0(Work* logo);
Work* at03_ef4_glow1(Work* logo);
Work* at03_ef5_set();
Work* at03_ef6_set();
Work* at03_ef7_set();
Work* at03_ef8_set();
/* degrees to the 65536-to-a-turn angle, kept to 16 bits */
s32 at_deg(f32 deg);
} /* namespace GAME_NS */
