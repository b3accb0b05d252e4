/* The camera of the fight and of the 3-D screens: an eye and a target that follow the two
   point fighters or play a scripted path, the screen quakes, and the matrices of the
   display passes. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
enum {
    SCR_MODE_MAX = 13,  /* x and y modes 0-12 */
    SCR_MODE_KEEP = 13, /* scr_excep_set: leave that mode as it is */
    SCR_PATH_MAX = 5,
};

struct ScrWork {         /* 164 bytes */
    /*0x00*/ u8 program; /* 0 the fight camera, 1 a scripted path */
    /*0x01*/ u8 x_mode, y_mode;
    /*0x03*/ u8 freeze_x_mode, freeze_y_mode; /* the modes of a super-move freeze */
    /*0x05*/ u8 quake_no;                     /* 0 none, 1-3 the kind */
    /*0x06*/ u8 quake_restart;                /* set with a new kind: start it over */
    /*0x07*/ u8 phase;                        /* 0 init, 1 run, 2 a path has ended */
    /*0x08*/ u8 path_no, path_step;
    /*0x0A*/ u8
        move_flag[4]; /* eye move, target move, eye turn, target turn: 0, 1 running, 2 done */
    /*0x0E*/ u8 first_frame; /* the fight camera stands still on its first frame */
    /*0x0F*/ u8 mode1_side;  /* the side that asked for mode 1 */
    /*0x10*/ f32 eye[3], eye_old[3];
    /*0x28*/ f32 target[3], target_old[3];
    /*0x40*/ f32 view_angle; /* degrees */
    /*0x44*/ f32 rise;       /* how far the eye is raised for a high fighter */
    /*0x48*/ f32 shift;      /* vertical perspective shift */
    /*0x4C*/ s32 twist;      /* 16-bit angle about the line of sight */
    /*0x50*/ f32 left, right, center_y, top, bottom; /* the screen's edges at z 0 */
    /*0x64*/ f32 limit_left, limit_right;            /* the stage's ends */
    /*0x6C*/ f32 height_limit, height_limit2;        /* the fighters' ceiling; unused */
    /*0x74*/ f32 eye_goal[3], target_goal[3];
    /*0x8C*/ f32 eye_angle[3], target_angle[3]; /* a path step's turn angles, degrees */
};
static_assert(sizeof(ScrWork) == 164);
static_assert(offsetof(ScrWork, eye) == 0x10 && offsetof(ScrWork, eye_goal) == 0x74);

extern ScrWork scr_work;
/* The two point fighters, copied from the team table at each camera move. */
extern Cptr<PlayerWork> scr_pl1w, scr_pl2w;

void scr_work_init();
void scr_move();
/* A move's camera modes: null sets both; otherwise only the point member is heard, mode
   13 keeps that mode and mode 0 returns it to the rest mode. */
void scr_excep_set(PlayerWork* p, s32 x_mode, s32 y_mode);
void scr_excep_clr();
void scr_excep_x_clr();
void scr_excep_y_clr();
s32 scr_excep_ck();
/* A screen quake of kind no (1-3), started over even while one of that kind runs. */
void scr_quake_set(s32 no);
/* Starts path n from wherever the camera stands. */
void scr_demo_set(s32 n);
/* The super-move freeze: the quake kind and restart bytes, then the freeze x and y modes. */
void scr_hyper_stop_set(s32 quake_no, s32 quake_restart, s32 freeze_x_mode, s32 freeze_y_mode);
void scr_matrix_set();
void scr_far_matrix_set();
void scr_matrix_set3();
void scr_2d_matrix_set();
} /* namespace GAME_NS */
