/* The camera of the fight and of the 3-D screens. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
struct ScrWork {         /* 220 bytes */
    /*0x00*/ u8 program; /* 0 the fight camera, 1 a scripted path */
    /*0x01*/ u8 x_mode, y_mode;
    /*0x03*/ u8 freeze_x_mode, freeze_y_mode;
    /*0x05*/ u8 quake_no;
    /*0x06*/ u8 quake_restart;
    /*0x07*/ u8 phase;
    /*0x08*/ u8 path_no, path_step;
    /*0x0A*/ u8 move_flag[4]; /* eye move, target move, eye turn, target turn */
    /*0x0E*/ u8 first_frame;
    /*0x0F*/ u8 mode1_side;
    /*0x10*/ f32 eye[3], eye_old[3];
    /*0x28*/ f32 target[3], target_old[3];
    /*0x40*/ f32 view_angle; /* degrees */
    /*0x44*/ f32 rise;
    /*0x48*/ f32 shift;
    /*0x4C*/ s32 twist;
    /*0x50*/ f32 left, right, center_y, top, bottom;
    /*0x64*/ f32 limit_left, limit_right;
    /*0x6C*/ f32 height_limit, height_limit2;
    /*0x74*/ f32 eye_goal[3], target_goal[3];
    /*0x8C*/ f32 eye_angle[3], target_angle[3];
    /*0xA4*/ u8 rest[56]; /* the camera's running state */
};
static_assert(sizeof(ScrWork) == 220);

extern ScrWork scr_work;

void scr_work_init();
void scr_move();
/* The super-move freeze: the camera's freeze modes and the two step counters. */
void scr_hyper_stop_set(s32 x_mode, s32 y_mode, s32 count0, s32 count1);
void scr_matrix_set();
void scr_far_matrix_set();
void scr_matrix_set3();
void scr_2d_matrix_set();
} /* namespace GAME_NS */
