// Perspective and screen projection: the perspective matrices, the window and its
// conversion to screen pixels, point projection, and what object drawing takes from here.
#pragma once
#include "graphics/nl_xmtr.h"

struct NlSystemWork {
    f32 near_z;
    f32 far_z;
    f32 inv_near;
    f32 scale_factor;
};

extern NlSystemWork NLSystemWork_;
// What object drawing reads: 1/near, near, -near, far.
extern f32 nl_obj_clip[4];

extern f32 nl_windowSizeLeft, nl_windowSizeTop, nl_windowSizeWidth, nl_windowSizeHeight;
extern f32 nl_projectMatrixLeft, nl_projectMatrixTop, nl_projectMatrixWidth, nl_projectMatrixHeight;
extern f32 nl_focusX, nl_focusY, nl_focusX2, nl_focusY2, nl_focus;
extern f32 nl_sft_pers_x, nl_sft_pers_y;
extern NlMatrix nl_projConvMat;
extern NlMatrix nl_projectMatrix;
// The projection combined with the screen conversion in the vector-unit layout: a point
// gives w, screen x * w, screen y * w and -w.
extern NlMatrix nl_cnv_proj_pers;
extern NlMatrix nl_cnv_proj_pers2;

void nl_proj_reset();
// The scale factor for the next object, then 1.0 again.
f32 nl_take_scale_factor();
void nl_set_cnv_proj_pers();

extern "C" {
void nlPerspective(int fov, f32 aspect, f32 near_z, f32 far_z);
void nlPerspectiveX(int fov, f32 aspect, f32 near_z, f32 far_z);
void nlShiftPerspective(f32 x, f32 y);
void nlSetWindowSize(f32 x, f32 y, f32 w, f32 h);
NlMatrix* nlMakeProjConvMat(NlMatrix* m);
void nlMakeModelViewProjectMatrix();
void nlProjectScreen(const f32* point, f32* out);
void nlScreenPoint(f32 x, f32 y, f32 z, f32* sx, f32* sy, f32* iw);
void nlSetScaleFactor(f32 s);
}
