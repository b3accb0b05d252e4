/* The camera record and the projection and view matrices of the fight, its far layer, the
   3-D screens and the 2-D layer. */
#include "game/scr.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR ScrWork scr_work;

static constexpr f32 EYE_Z = 812.3573f; /* 320 / tan 21.5 degrees */

void scr_work_init()
{
    ScrWork& s = scr_work;
    memset(&s, 0, sizeof s);
    s.eye[0] = 0.0f;
    s.eye[1] = 95.0f;
    s.eye[2] = EYE_Z;
    s.target[1] = 95.0f;
    memcpy(s.eye_old, s.eye, sizeof s.eye);
    memcpy(s.target_old, s.target, sizeof s.target);
    s.view_angle = 43.0f;
    s.shift = -0.41f;
    memcpy(s.eye_goal, s.eye, sizeof s.eye);
    memcpy(s.target_goal, s.target, sizeof s.target);
    s.limit_left = -1280.0f;
    s.limit_right = 1280.0f;
    s.height_limit = 1238.4f;
    s.height_limit2 = -46.6f;
}

void scr_move() {}

void scr_hyper_stop_set(s32 x_mode, s32 y_mode, s32, s32)
{
    scr_work.freeze_x_mode = (u8)x_mode;
    scr_work.freeze_y_mode = (u8)y_mode;
}

static void projection(f32 shift, int angle)
{
    nlMatrixMode(3);
    nlUnitMatrix();
    if (shift != 0.0f) nlShiftPerspective(0.0f, shift);
    nlPerspectiveX(angle, 1.3333334f, 0.1f, 12000.0f);
}

static void view(const f32* eye, const f32* target, int twist)
{
    nlMatrixMode(2);
    nlUnitMatrix();
    nlLookAt(eye, target, twist);
    nlMatrixMode(1);
}

static int view_angle()
{
    return (u16)(65536.0f * scr_work.view_angle / 360.0f + 0.5f);
}

void scr_matrix_set()
{
    projection(scr_work.shift, view_angle());
    view(scr_work.eye, scr_work.target, scr_work.twist);
}

void scr_far_matrix_set()
{
    f32 eye[3], target[3];
    for (int i = 0; i < 3; i++) {
        eye[i] = scr_work.eye[i] * 0.1f;
        target[i] = scr_work.target[i] * 0.1f;
    }
    projection(scr_work.shift, view_angle());
    view(eye, target, scr_work.twist);
}

void scr_matrix_set3()
{
    projection(0.0f, 7828);
    view(scr_work.eye, scr_work.target, 0);
}

void scr_2d_matrix_set()
{
    projection(0.0f, 0x4000);
    nlMatrixMode(2);
    nlUnitMatrix();
    nlMatrixMode(1);
}
} /* namespace GAME_NS */
