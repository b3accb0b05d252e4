// The current matrix and the three matrix stacks (model, view, projection) of the console
// graphics library, with the calls that build and apply matrices.
#pragma once
#include "platform/cptr.h"
#include "platform/types.h"
struct NlMatrix { // 64 bytes; points are row vectors, row 3 the translation
    f32 m[4][4];
};
static_assert(sizeof(NlMatrix) == 64);

struct NlMatrixStackRec { // 12 bytes
    /*0x00*/ s16 index;
    /*0x02*/ s16 last; // depth - 1
    /*0x04*/ Cptr<NlMatrix> first;
    /*0x08*/ Cptr<NlMatrix> cur;
};
static_assert(sizeof(NlMatrixStackRec) == 12);

// The active record, then the saved record of modes 1, 2 and 3.
extern NlMatrixStackRec nlMatrixStack[4];
extern NlMatrix xm;
extern int matrix_mode;

// The product a x b (a applied to a point first) into out; out may alias either.
void nl_mat_mul(NlMatrix* out, const NlMatrix& a, const NlMatrix& b);
// Back to the start state (restart).
void nl_xmtr_reset();

extern "C" {
void nlInitMatrix(void* buffer, u16 depth);
void nlMatrixMode(int mode);
int nlPushMatrix(const NlMatrix* m);
int nlPopMatrix(int n);
void nlLoadMatrix(const NlMatrix* m);
void nlLoadMatrix8(const NlMatrix* m);
void nlGetMatrix(NlMatrix* m);
void nlGetMatrix8(NlMatrix* m);
void nlMultiMatrix(const NlMatrix* m);
void nlMultiMatrix8(const NlMatrix* m);
void nlMultiPushedMatrix();
void nlUnitMatrix();
void nlTranslate(f32 x, f32 y, f32 z);
void nlTranslateV(const f32* v);
void nlScale(f32 x, f32 y, f32 z);
void nlScaleV(const f32* v);
void nlRotateAX(int a);
void nlRotateAY(int a);
void nlRotateAZ(int a);
void nlCalcPoint(const f32* src, f32* dst);
f32* nlCalcPoint4(const f32* src, f32* dst);
f32* nlCalcVector(const f32* src, f32* dst);
f32 nlUnitVector(f32* v);
void nlLookAt(const f32* eye, const f32* target, int twist);
NlMatrix* nl_xmtrx();
NlMatrix* nl_view_matrix();
void nl_host_load_matrix_ftrv(const f32* v);
}
