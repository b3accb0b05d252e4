/* The screens and steps that the tasks hand the frame to: attract, select, the match,
   continue and game over, the staff credits, the entry, pause and training menus, the
   ranking, the points and the HUD. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
struct PauseWork {          /* 28 bytes: the pause state */
    /*0x00*/ u8 state;      /* bits 0-1 paused by side 0 / side 1, bit 2 a pad-out pause */
    /*0x01*/ u8 sides;      /* sides allowed to pause (in training the human sides) */
    /*0x02*/ u8 dim;        /* idle dimming, 0-96, added to the dark strip's alpha */
    /*0x03*/ u8 connect[2]; /* the side's port had a pad */
    /*0x05*/ u8 req[2];     /* 0 none, 1 pad out, 2 pause */
    /*0x07*/ u8 pb;
    /*0x08*/ s16 idle;  /* frames until the screen dims */
    /*0x0A*/ s16 open;  /* frames until the window has opened */
    /*0x0C*/ u8 opened; /* the window has opened */
    /*0x0D*/ u8 page;   /* 0 pause menu, 1 quit, 2 training pause menu */
    /*0x0E*/ u8 cursor;
    /*0x0F*/ u8 mes_no;             /* the highlighted text */
    /*0x10*/ f32 win_x, win_y;      /* the window's half sizes */
    /*0x18*/ u8 sub_busy;           /* a sub-menu ran this frame */
    /*0x19*/ u8 cfg_on, cfg_opened; /* the button configuration */
    /*0x1B*/ u8 freeze;             /* the match's freeze byte, kept while the menu is up */
};
static_assert(sizeof(PauseWork) == 28);

extern PauseWork pause_work;

void task_attract();      /* attract */
void SelectMainMove_yu(); /* select */
void game_main();         /* game */
void cont_main();         /* cont */
void over_main();         /* cont */
void staff_main();        /* staff */
void entry_main();        /* entry */
void pause_init();        /* pause */
void pause_ck();          /* pause */
void pause_main();        /* pause */
void pl_sw_copy();        /* pl_sw */
void training_init();     /* pause */
void net_rule_set();      /* pause */
void cpu_level_init();    /* em_level */
void rank_data_init();    /* ranking */
void d_point_add(s32 n);  /* point */
void play_time_ck();      /* play_time */
void bg_move();           /* hud */
void ef12_disp(Work* wk); /* ef12 */
} /* namespace GAME_NS */
