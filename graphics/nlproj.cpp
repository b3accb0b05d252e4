// Perspective matrices, the window's screen conversion and single-point projection.
#include "graphics/nlproj.h"

#include "graphics/nlmath.h"

#include <cmath>

// Turns a field of view and a window into the matrices and focus values used for projection. The
// window size should be set first, then an optional nlShiftPerspective, then a perspective call,
// which multiplies into xm and derives nl_cnv_proj_pers from it. For single points,
// nlMakeModelViewProjectMatrix combines model, view and projection into nl_projectMatrix, which
// nlProjectScreen and nlScreenPoint then read.
NlSystemWork NLSystemWork_ = {0.0f, 0.0f, 0.0f, 1.0f};
f32 nl_obj_clip[4];
f32 nl_windowSizeLeft, nl_windowSizeTop, nl_windowSizeWidth = 640.0f, nl_windowSizeHeight = 480.0f;
f32 nl_projectMatrixLeft, nl_projectMatrixTop, nl_projectMatrixWidth = 640.0f,
                                               nl_projectMatrixHeight = 480.0f;
f32 nl_focusX = 640.0f, nl_focusY = 640.0f, nl_focusX2 = 640.0f * 640.0f,
    nl_focusY2 = 640.0f * 480.0f, nl_focus = 640.0f;
f32 nl_sft_pers_x, nl_sft_pers_y;
NlMatrix nl_projConvMat = {
    {{320, 0, 0, 0}, {0, -240, 0, 0}, {0, 0, -0.5f, 0}, {320, 240, 0.5f, 1}}};
NlMatrix nl_projectMatrix;
NlMatrix nl_cnv_proj_pers;
NlMatrix nl_cnv_proj_pers2;

namespace {
void record_planes(f32 n, f32 f)
{
    NLSystemWork_.near_z = n;
    NLSystemWork_.far_z = f;
    NLSystemWork_.inv_near = 1.0f / n;
    nl_obj_clip[0] = 1.0f / n;
    nl_obj_clip[1] = n;
    nl_obj_clip[2] = -n;
    nl_obj_clip[3] = f;
}

void set_focus_products()
{
    nl_focusX2 = nl_focusX * nl_projectMatrixWidth;
    nl_focusY2 = nl_focusY * nl_projectMatrixHeight;
    nl_focus = nl_focusX2 > nl_focusY2 ? nl_focusX2 : nl_focusY2;
}

// Clip w is -z, and z / w runs from -1 at the near plane to 1 at the far plane. n must not be 0 or
// equal f, and xm must be multiplied before nl_set_cnv_proj_pers reads it.
void apply_perspective(f32 sx, f32 sy, f32 n, f32 f)
{
    NlMatrix p = {{{sx, 0, 0, 0},
                   {0, sy, 0, 0},
                   {0, 0, (n + f) / (n - f), -1},
                   {0, 0, 2.0f * n * f / (n - f), 0}}};
    nl_mat_mul(&xm, p, xm);
    record_planes(n, f);
    nl_set_cnv_proj_pers();
}

void transform4(const f32* in, const NlMatrix& m, f32* out)
{
    for (int j = 0; j < 4; ++j)
        out[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
}
} // namespace

void nl_proj_reset()
{
    NLSystemWork_ = NlSystemWork{0.0f, 0.0f, 0.0f, 1.0f};
    for (f32& v : nl_obj_clip) v = 0.0f;
    nl_windowSizeLeft = nl_windowSizeTop = 0.0f;
    nl_windowSizeWidth = 640.0f;
    nl_windowSizeHeight = 480.0f;
    nl_projectMatrixLeft = nl_projectMatrixTop = 0.0f;
    nl_projectMatrixWidth = 640.0f;
    nl_projectMatrixHeight = 480.0f;
    nl_focusX = nl_focusY = 640.0f;
    set_focus_products();
    // Comes after set_focus_products, which has just stored the larger product, 409600, here.
    nl_focus = 640.0f;
    nl_sft_pers_x = nl_sft_pers_y = 0.0f;
    nlMakeProjConvMat(&nl_projConvMat);
    nl_projectMatrix = NlMatrix{};
    nl_cnv_proj_pers = nl_cnv_proj_pers2 = NlMatrix{};
}

// A scale factor is good for one take; later takes get 1 until nlSetScaleFactor runs again.
f32 nl_take_scale_factor()
{
    f32 s = NLSystemWork_.scale_factor;
    NLSystemWork_.scale_factor = 1.0f;
    return s;
}

void nl_set_cnv_proj_pers()
{
    const f32* v = &nl_projConvMat.m[0][0];
    NlMatrix c;
    // Reorders the columns so a clip point gives (w, screen x * w, screen y * w, -w); depth is
    // dropped. A new window size reaches nl_cnv_proj_pers only when this runs again.
    for (int r = 0; r < 4; ++r) {
        c.m[r][0] = v[4 * r + 3];
        c.m[r][1] = v[4 * r];
        c.m[r][2] = v[4 * r + 1];
        c.m[r][3] = -v[4 * r + 3];
    }
    nl_mat_mul(&nl_cnv_proj_pers, xm, c);
    nl_cnv_proj_pers2 = nl_cnv_proj_pers;
}

extern "C" {
void nlPerspective(int fov, f32 aspect, f32 near_z, f32 far_z)
{
    // The angle is vertical here: fov 0x4000 halves to 0x2000, whose tangent is 1, so with aspect
    // 4/3 the scales are 0.75 across and 1 down.
    int f = static_cast<s16>(fov) / 2;
    f32 g = 1.0f / nlTan(f);
    f32 l = aspect / g;
    // A pending shift widens the angle used for the focus values only; the matrix scales ignore
    // it.
    if (nl_sft_pers_x != 0.0f) l = (1.0f + nl_sft_pers_x) * nlTan(nlArcTan(l));
    f32 c1 = nlCos(nlArcTan(l));
    int o = f;
    if (nl_sft_pers_y != 0.0f) o = nlArcTan((1.0f + nl_sft_pers_y) * nlTan(f));
    f32 c2 = nlCos(o);
    nl_sft_pers_x = nl_sft_pers_y = 0.0f;
    // In the same example l is 4/3 and c1 is 0.6, so nl_focusX is 0.625, or 400 once multiplied by
    // a width of 640.
    nl_focusX = 1.0f / c1 * (g / aspect) * 0.5f;
    nl_focusY = 1.0f / c2 * g * 0.5f;
    set_focus_products();
    apply_perspective(g / aspect, g, near_z, far_z);
}

// Here the angle is horizontal and aspect scales y instead: fov 0x4000 with aspect 4/3 gives 1
// across and 4/3 down.
void nlPerspectiveX(int fov, f32 aspect, f32 near_z, f32 far_z)
{
    int f = static_cast<s16>(fov) / 2;
    f32 m = 1.0f / nlTan(f);
    int h = f;
    if (nl_sft_pers_x != 0.0f) h = nlArcTan((1.0f + nl_sft_pers_x) * nlTan(f));
    f32 c1 = nlCos(h);
    f32 o = 1.0f / (m * aspect);
    if (nl_sft_pers_y != 0.0f) o = (1.0f + nl_sft_pers_y) * nlTan(nlArcTan(o));
    f32 c2 = nlCos(nlArcTan(o));
    nl_sft_pers_x = nl_sft_pers_y = 0.0f;
    nl_focusX = 1.0f / c1 * m * 0.5f;
    nl_focusY = 1.0f / c2 * m * aspect * 0.5f;
    set_focus_products();
    apply_perspective(m, m * aspect, near_z, far_z);
}

void nlShiftPerspective(f32 x, f32 y)
{
    nl_sft_pers_x = std::fabs(x);
    nl_sft_pers_y = std::fabs(y);
    // Done before the perspective call, this acts after the projection: if xm was the identity, x
    // = 0.5 moves the picture a quarter of the window width to the right.
    nlTranslate(x, y, 0.0f);
}

void nlSetWindowSize(f32 x, f32 y, f32 w, f32 h)
{
    nl_windowSizeLeft = nl_projectMatrixLeft = x;
    nl_windowSizeTop = nl_projectMatrixTop = y;
    nl_windowSizeWidth = nl_projectMatrixWidth = w;
    nl_windowSizeHeight = nl_projectMatrixHeight = h;
    set_focus_products();
    nlMakeProjConvMat(&nl_projConvMat);
}

// Flips y and reverses depth: z / w of -1 becomes 1 and 1 becomes 0.
NlMatrix* nlMakeProjConvMat(NlMatrix* m)
{
    f32 hw = nl_projectMatrixWidth / 2.0f, hh = nl_projectMatrixHeight / 2.0f;
    *m = NlMatrix{{{hw, 0, 0, 0},
                   {0, -hh, 0, 0},
                   {0, 0, -0.5f, 0},
                   {hw + nl_projectMatrixLeft, hh + nl_projectMatrixTop, 0.5f, 1}}};
    return m;
}

void nlMakeModelViewProjectMatrix()
{
    NlMatrix view = *nl_view_matrix(); // also makes the stacks valid before nlInitMatrix
    // In mode 3 the saved projection record may be stale, so the live one is read. xm is taken as
    // the model matrix, which calls for mode 1.
    NlMatrix proj = matrix_mode == 3 ? *nlMatrixStack[0].cur.get() : *nlMatrixStack[3].cur.get();
    NlMatrix t;
    nl_mat_mul(&t, xm, view);
    nl_mat_mul(&nl_projectMatrix, t, proj);
}

void nlProjectScreen(const f32* point, f32* out)
{
    f32 in[4] = {point[0], point[1], point[2], 1.0f}, c[4];
    transform4(in, nl_projectMatrix, c);
    // In a 640 by 480 window at 0,0, x / w and y / w of 0.5 land on 480,120.
    out[0] = (c[0] / c[3] + 1.0f) * nl_projectMatrixWidth / 2.0f + nl_projectMatrixLeft;
    out[1] = (1.0f - c[1] / c[3]) * nl_projectMatrixHeight / 2.0f + nl_projectMatrixTop;
}

// Gives the same position as nlProjectScreen, through nl_projConvMat. With a perspective
// projection iw is negative for a point behind the eye.
void nlScreenPoint(f32 x, f32 y, f32 z, f32* sx, f32* sy, f32* iw)
{
    f32 in[4] = {x, y, z, 1.0f}, c[4], s[4];
    transform4(in, nl_projectMatrix, c);
    transform4(c, nl_projConvMat, s);
    *sx = s[0] / s[3];
    *sy = s[1] / s[3];
    *iw = 1.0f / s[3];
}

void nlSetScaleFactor(f32 s)
{
    NLSystemWork_.scale_factor = s;
}
}
