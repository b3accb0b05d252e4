/* The screens and steps that the tasks hand the frame to: attract, select, the match,
   continue and game over, the staff credits, the entry, pause and training menus, the
   ranking, the points and the HUD. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
struct PauseWork {     /* the pause state; the pause menus lay out the rest */
    /*0x00*/ u8 state; /* bits 0-1 paused by side 0 / side 1, bit 2 a pad-out pause */
    /*0x01*/ u8 sides; /* in training: bit per side, the pad vibrates */
};

extern PauseWork pause_work;

void task_attract();      /* attract */
void SelectMainMove_yu(); /* select */
void game_main();         /* game */
void cont_main();         /* cont */
void over_main();         /* cont */
void staff_main();        /* staff */
void entry_main();        /* entry */
void pause_init();        /* pause */
void pl_sw_copy();        /* pause */
void training_init();     /* pause */
void net_rule_set();      /* pause */
void cpu_level_init();    /* em_level */
void rank_data_init();    /* ranking */
void d_point_add(s32 n);  /* point */
void play_time_ck();      /* point */
void bg_move();           /* hud */
void ef12_disp(Work* wk); /* ef12 */
} /* namespace GAME_NS */
