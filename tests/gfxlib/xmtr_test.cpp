// Matrix stacks and transforms against a single-precision reference computed here.
#include "graphics/nl_xmtr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {
// Plain 4x4 matrix, row first, that can be filled by memcpy from an NlMatrix: both hold 64 bytes
// of f32.
struct Ref {
    f32 m[4][4];
};

// Returns a times b. Each sum is built from k = 0 to 3 in a fixed order, because float addition is
// not associative and another order could change the last bit, which expect_bits would report.
Ref ref_mul(const Ref& a, const Ref& b)
{
    Ref r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            f32 s = a.m[i][0] * b.m[0][j];
            s = s + a.m[i][1] * b.m[1][j];
            s = s + a.m[i][2] * b.m[2][j];
            s = s + a.m[i][3] * b.m[3][j];
            r.m[i][j] = s;
        }
    return r;
}

// Compares with ==, without tolerance: 0 and -0 count as equal, a NaN fails.
void expect_bits(const NlMatrix& got, const Ref& want)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(got.m[i][j], want.m[i][j]) << i << "," << j;
}

// Fills all 16 elements, the last column included, with values from -3 to 3, so products are not
// limited to affine matrices. Different k give different matrices.
NlMatrix sample(f32 k)
{
    NlMatrix m;
    for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = std::sin(k + i * 0.7f) * 3.0f;
    return m;
}

alignas(32) NlMatrix s_buffer[66];

class NlXmtr : public ::testing::Test {
  protected:
    // The buffer is handed over 4 bytes past a 32-byte boundary, so the library has to align it
    // itself. The two matrices beyond the 64 slots leave room for that shift.
    void SetUp() override { nlInitMatrix(reinterpret_cast<u8*>(s_buffer) + 4, 64); }
};
} // namespace

TEST_F(NlXmtr, BuildCallsMatchTheReferenceProducts)
{
    NlMatrix base = sample(1);
    Ref cur;
    memcpy(&cur, &base, 64);
    nlLoadMatrix(&base);
    nlTranslate(1.5f, -2.25f, 3.0f);
    // The new transform goes on the left: points are row vectors, so it acts on them before what
    // cur already holds. The translation sits in row 3.
    cur = ref_mul(Ref{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1.5f, -2.25f, 3.0f, 1}}}, cur);
    expect_bits(xm, cur);
    nlScale(2, 0.5f, -1);
    cur = ref_mul(Ref{{{2, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}}}, cur);
    expect_bits(xm, cur);
    // A full turn is 65536 units: 0x1234 is 4660 * 360 / 65536, about 25.6 degrees, 0x8000 is 180
    // and 0xFFFF just short of 360.
    for (int a : {0x1234, 0x8000, 0xFFFF}) {
        f32 s = static_cast<f32>(std::sin(a * 2.0 * M_PI / 65536)),
            c = static_cast<f32>(std::cos(a * 2.0 * M_PI / 65536));
        nlRotateAX(a);
        cur = ref_mul(Ref{{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}}, cur);
        expect_bits(xm, cur);
        nlRotateAY(a);
        cur = ref_mul(Ref{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}}, cur);
        expect_bits(xm, cur);
        nlRotateAZ(a);
        cur = ref_mul(Ref{{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, cur);
        expect_bits(xm, cur);
    }
    NlMatrix other = sample(7);
    Ref o;
    memcpy(&o, &other, 64);
    nlMultiMatrix(&other);
    cur = ref_mul(o, cur);
    expect_bits(xm, cur);
    f32 p[3] = {0.5f, -1.5f, 2.0f}, out[4];
    nlCalcPoint4(p, out);
    for (int j = 0; j < 4; ++j) {
        f32 s = p[0] * cur.m[0][j];
        s = s + p[1] * cur.m[1][j];
        s = s + p[2] * cur.m[2][j];
        // A point has an implied w of 1, so row 3 is added unscaled, and last to keep the rounding
        // order. nlCalcVector below leaves this row out.
        s = s + cur.m[3][j];
        EXPECT_EQ(out[j], s);
    }
    nlCalcVector(p, out);
    EXPECT_EQ(out[0], p[0] * cur.m[0][0] + p[1] * cur.m[1][0] + p[2] * cur.m[2][0]);
}

TEST_F(NlXmtr, RotateZQuarterTurnOnIdentity)
{
    // Nothing is loaded first, so this relies on SetUp leaving the identity in xm. 0x4000 is 90
    // degrees.
    nlRotateAZ(0x4000);
    Ref want{{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(xm.m[i][j], want.m[i][j], 1e-7);
}

TEST_F(NlXmtr, PushAndPopRestoreExactly)
{
    NlMatrix a = sample(2);
    nlLoadMatrix(&a);
    EXPECT_EQ(nlPushMatrix(nullptr), 1);
    nlRotateAX(1000);
    nlTranslate(5, 6, 7);
    EXPECT_EQ(nlPopMatrix(0), 1); // 0 counts as 1
    EXPECT_EQ(memcmp(&xm, &a, 64), 0);
    EXPECT_EQ(nlPopMatrix(5), 0); // beyond the bottom: floors at slot 0
    EXPECT_EQ(nlMatrixStack[0].index, 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(nlMatrixStack[0].first.get()) % 32, 0u);
}

TEST_F(NlXmtr, FullStackKeepsTheLastSlot)
{
    for (int i = 0; i < 63; ++i) {
        NlMatrix m = sample(static_cast<f32>(i));
        nlLoadMatrix(&m);
        ASSERT_EQ(nlPushMatrix(nullptr), 1) << i;
    }
    NlMatrix last = sample(100);
    nlLoadMatrix(&last);
    // The push reports failure yet still saves the matrix: the pop below must bring back last, not
    // sample(62) from the 63rd push.
    EXPECT_EQ(nlPushMatrix(nullptr), 0); // the 64th push
    nlUnitMatrix();
    EXPECT_EQ(nlPopMatrix(1), 1);
    EXPECT_EQ(memcmp(&xm, &last, 64), 0);
}

TEST_F(NlXmtr, ModesKeepTheirOwnMatrices)
{
    NlMatrix a = sample(3), b = sample(4);
    nlLoadMatrix(&a);
    nlMatrixMode(2);
    EXPECT_EQ(xm.m[0][0], 1.0f);
    nlLoadMatrix(&b);
    nlMatrixMode(1);
    EXPECT_EQ(memcmp(&xm, &a, 64), 0);
    EXPECT_EQ(memcmp(nl_view_matrix(), &b, 64), 0);
    nlPushMatrix(&b);
    nlMultiPushedMatrix();
    Ref ra, rb;
    memcpy(&ra, &a, 64);
    memcpy(&rb, &b, 64);
    // The order matters: a stands on the left, and b times a would give other elements.
    expect_bits(xm, ref_mul(ra, rb));
}

TEST_F(NlXmtr, LookAtAndUnitVector)
{
    f32 eye[3] = {0, 10, 0}, target[3] = {0, 0, 0};
    // The view direction has no horizontal part here, so it cannot determine a right axis by
    // itself. That axis is read from column 0.
    nlLookAt(eye, target, 0);
    EXPECT_EQ(xm.m[0][0], 1.0f); // straight above: the right axis is +x
    EXPECT_EQ(xm.m[1][0], 0.0f);
    EXPECT_EQ(xm.m[2][0], 0.0f);
    nlUnitMatrix();
    f32 e2[3] = {3, 4, 12}, t2[3] = {1, 0, 2};
    nlLookAt(e2, t2, 0);
    f32 p[3], out[3];
    memcpy(p, e2, sizeof p);
    nlCalcPoint(p, out); // the eye maps to the origin
    for (f32 v : out) EXPECT_NEAR(v, 0.0f, 1e-5);
    memcpy(p, t2, sizeof p);
    nlCalcPoint(p, out); // the target lies straight ahead on -z
    EXPECT_NEAR(out[0], 0.0f, 1e-5);
    EXPECT_NEAR(out[1], 0.0f, 1e-5);
    EXPECT_LT(out[2], 0.0f);
    f32 z[3] = {0, 0, 0};
    // A zero vector returns length 0 and stays zero, where a plain division would give NaN.
    EXPECT_EQ(nlUnitVector(z), 0.0f);
    EXPECT_EQ(z[0], 0.0f);
    f32 v[3] = {3, 0, 4};
    // Returns the length before scaling, sqrt(9 + 16) = 5, and scales in place: 3 / 5 = 0.6.
    EXPECT_EQ(nlUnitVector(v), 5.0f);
    EXPECT_EQ(v[0], 0.6f);
}

TEST_F(NlXmtr, VectorUnitLayout)
{
    f32 v[16];
    // Each element holds its index plus 1, so an expected value names its source: 8 is v[7], 5 is
    // v[4], 6 is v[5], and -8 is v[7] negated.
    for (int i = 0; i < 16; ++i) v[i] = static_cast<f32>(i + 1);
    nl_host_load_matrix_ftrv(v);
    EXPECT_EQ(xm.m[1][0], 8.0f);
    EXPECT_EQ(xm.m[1][1], 5.0f);
    EXPECT_EQ(xm.m[1][2], 6.0f);
    EXPECT_EQ(xm.m[1][3], -8.0f);
}
