// Perspective, window conversion and point projection.
#include "graphics/nl_sys.h"
#include "graphics/nlmath.h"
#include "graphics/nlproj.h"

#include <gtest/gtest.h>

namespace {
alignas(32) NlMatrix s_buffer[16];

class NlProj : public ::testing::Test {
  protected:
    void SetUp() override
    {
        nl_proj_reset();
        nlInitMatrix(s_buffer, 8);
        nlInitLibrary();
    }
};
} // namespace

TEST_F(NlProj, PerspectiveMatrixAndFocus)
{
    nlPerspective(7464, 4.0f / 3, 0.3f, 12000);
    // 7464 of 65536 is about 41 degrees for the full vertical angle. Its half goes into the
    // tangent, giving g of about 2.67, and the horizontal term is that divided by the aspect
    // ratio.
    f32 g = 1.0f / nlTan(7464 / 2);
    EXPECT_EQ(xm.m[0][0], g / (4.0f / 3));
    EXPECT_EQ(xm.m[1][1], g);
    EXPECT_EQ(xm.m[2][3], -1.0f);
    EXPECT_EQ(xm.m[2][2], (0.3f + 12000) / (0.3f - 12000));
    EXPECT_EQ(NLSystemWork_.near_z, 0.3f);
    EXPECT_EQ(nl_obj_clip[2], -0.3f);
    EXPECT_EQ(nl_focusX2, nl_focusX * 640);
    EXPECT_EQ(nl_focus, std::max(nl_focusX2, nl_focusY2));
    // The combined matrix gives w, x * w and y * w: a point ahead at depth 10 on the axis
    // lands at the screen centre with w = 10.
    f32 w = -10 * nl_cnv_proj_pers.m[2][0] + nl_cnv_proj_pers.m[3][0];
    // With x and y zero, just the depth row and the translation row contribute. Column 0 yields w
    // and column 1 yields x * w, hence the division below.
    f32 xw = -10 * nl_cnv_proj_pers.m[2][1] + nl_cnv_proj_pers.m[3][1];
    EXPECT_NEAR(w, 10.0f, 1e-4);
    EXPECT_NEAR(xw / w, 320.0f, 1e-3);
}

TEST_F(NlProj, ProjectScreenUsesTheWindow)
{
    nlSetWindowSize(8, 4, 640, 480);
    EXPECT_EQ(nl_focusX2, nl_focusX * 640);
    nlMatrixMode(3);
    nlPerspective(7464, 4.0f / 3, 0.3f, 12000);
    nlMatrixMode(1);
    nlMakeModelViewProjectMatrix();
    f32 p[3] = {0, 0, -50}, out[2];
    nlProjectScreen(p, out);
    // The window's origin is added to its half size: 8 + 320 = 328 and 4 + 240 = 244.
    EXPECT_FLOAT_EQ(out[0], 328.0f);
    EXPECT_FLOAT_EQ(out[1], 244.0f);
    f32 sx, sy, iw;
    nlScreenPoint(0, 0, -50, &sx, &sy, &iw);
    EXPECT_FLOAT_EQ(sx, 328.0f);
    EXPECT_FLOAT_EQ(sy, 244.0f);
    EXPECT_NEAR(iw, 1.0f / 50, 1e-6);
}

TEST_F(NlProj, ShiftAppliesToTheNextPerspectiveOnly)
{
    nlPerspective(7464, 4.0f / 3, 0.3f, 12000);
    f32 plain = nl_focusX;
    nlUnitMatrix();
    nlShiftPerspective(0.25f, -0.5f);
    // The vertical shift is stored with its sign turned, while the horizontal one keeps its sign
    // and also enters the current matrix.
    EXPECT_EQ(nl_sft_pers_y, 0.5f);
    EXPECT_EQ(xm.m[3][0], 0.25f);
    // Clears the shift from the matrix but not the stored one, which the next perspective picks up
    // and sets back to zero.
    nlUnitMatrix();
    nlPerspective(7464, 4.0f / 3, 0.3f, 12000);
    EXPECT_NE(nl_focusX, plain);
    EXPECT_EQ(nl_sft_pers_x, 0.0f);
    nlUnitMatrix();
    nlPerspective(7464, 4.0f / 3, 0.3f, 12000);
    EXPECT_EQ(nl_focusX, plain);
    nlUnitMatrix();
    nlPerspectiveX(9000, 4.0f / 3, 1, 100);
    // Here the angle fixes the horizontal term and the vertical one follows by the aspect ratio,
    // the reverse of nlPerspective.
    EXPECT_EQ(xm.m[1][1], xm.m[0][0] * (4.0f / 3));
}

TEST_F(NlProj, ScaleFactorIsTakenOnce)
{
    nlSetScaleFactor(2.5f);
    EXPECT_EQ(nl_take_scale_factor(), 2.5f);
    // The first call hands the factor over and puts 1 back, so one setting serves one taker.
    EXPECT_EQ(nl_take_scale_factor(), 1.0f);
}
