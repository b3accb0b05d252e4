// The current matrix and the model, view and projection stacks. Every product keeps the
// console library's order of single-precision operations, so results match bit for bit.
#include "graphics/nl_xmtr.h"

#include <cmath>
#include <cstring>

// Build calls work on one matrix, xm, multiplying on its left, so the latest call acts on a point
// first. A stack slot receives xm on a push, a mode switch or nlGetMatrix with null. Record 0 is a
// live copy of the record for matrix_mode; pushes and pops move only record 0, so that mode's
// saved record is stale until nlMatrixMode copies it back.
NlMatrixStackRec nlMatrixStack[4];
NlMatrix xm;
int matrix_mode = 1;

namespace {
constexpr int SIDE_DEPTH = 8;
alignas(32) NlMatrix s_view_stack[SIDE_DEPTH];
alignas(32) NlMatrix s_proj_stack[SIDE_DEPTH];
// Mode 1 until the game hands its own buffer over.
alignas(32) NlMatrix s_boot_stack[SIDE_DEPTH];

const NlMatrix IDENTITY = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// The stacks are usable before the game's first nlInitMatrix.
NlMatrixStackRec& active()
{
    // This reset also sets xm to the identity and the mode to 1.
    if (!nlMatrixStack[0].cur) nl_xmtr_reset();
    return nlMatrixStack[0];
}

void side_init(NlMatrixStackRec& r, NlMatrix* slots)
{
    r.index = 0;
    r.last = SIDE_DEPTH - 1;
    r.first = slots;
    r.cur = slots;
    slots[0] = IDENTITY;
}

// Sine and cosine of a 16-bit angle, computed in double and rounded to single precision.
void angle_sc(int a, f32* s, f32* c)
{
    double t = static_cast<double>(a & 0xFFFF) * (2.0 * M_PI / 65536.0);
    *s = static_cast<f32>(std::sin(t));
    *c = static_cast<f32>(std::cos(t));
}

// Multiplies xm on the left by a rotation. At a = 0x4000, rounding aside, row p becomes the old
// row q and row q the old row p negated.
void rotate_rows(int p, int q, int a)
{
    f32 s, c;
    angle_sc(a, &s, &c);
    for (int j = 0; j < 4; ++j) {
        f32 rp = xm.m[p][j], rq = xm.m[q][j];
        xm.m[p][j] = c * rp + s * rq;
        xm.m[q][j] = -s * rp + c * rq;
    }
}
} // namespace

void nl_mat_mul(NlMatrix* out, const NlMatrix& a, const NlMatrix& b)
{
    // Built in a local because callers pass xm both as out and as an operand.
    NlMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    *out = r;
}

void nl_xmtr_reset()
{
    matrix_mode = 1;
    nlInitMatrix(s_boot_stack, SIDE_DEPTH);
}

extern "C" {
void nlInitMatrix(void* buffer, u16 depth)
{
    if (buffer == nullptr) buffer = s_boot_stack;
    // Rounds up to a 32-byte boundary, 0x1004 to 0x1020, so an unaligned buffer needs up to 31
    // bytes beyond its depth * 64.
    auto addr = (reinterpret_cast<uintptr_t>(buffer) + 31) & ~uintptr_t{31};
    auto* first = reinterpret_cast<NlMatrix*>(addr);
    NlMatrixStackRec& r = nlMatrixStack[1];
    r.index = 0;
    r.last = static_cast<s16>(depth > 0 ? depth - 1 : 0);
    r.first = first;
    r.cur = first;
    *first = IDENTITY;
    side_init(nlMatrixStack[2], s_view_stack);
    side_init(nlMatrixStack[3], s_proj_stack);
    nlMatrixStack[0] = nlMatrixStack[1];
    matrix_mode = 1;
    xm = IDENTITY;
}

void nlMatrixMode(int mode)
{
    if (mode < 1 || mode > 3) return;
    *active().cur.get() = xm;
    // Record 0 must go back to the old mode before the new record overwrites it, or that stack's
    // position would be lost.
    nlMatrixStack[matrix_mode] = active();
    active() = nlMatrixStack[mode];
    matrix_mode = mode;
    xm = *active().cur.get();
}

int nlPushMatrix(const NlMatrix* m)
{
    NlMatrixStackRec& r = active();
    *r.cur.get() = xm;
    // With depth 8, the eighth push in a row finds index 7 equal to last: it returns 0, raises
    // index to 8 and leaves cur on slot 7, so the matching pop still restores what that push
    // saved.
    bool room = r.index < r.last;
    if (r.index < 0x7FFF) r.index++;
    if (room) r.cur = r.cur.get() + 1;
    if (m) xm = *m;
    return room ? 1 : 0;
}

int nlPopMatrix(int n)
{
    if (n <= 0) n = 1;
    NlMatrixStackRec& r = active();
    int old = r.index;
    int idx = old - n < 0 ? 0 : old - n;
    r.index = static_cast<s16>(idx);
    // If idx is still last or more, cur already stands on the last slot. Popping more than was
    // pushed reloads slot 0 and returns 0.
    if (idx < r.last) r.cur = r.first.get() + idx;
    xm = *r.cur.get();
    return old >= n ? 1 : 0;
}

void nlLoadMatrix(const NlMatrix* m)
{
    xm = *m;
}
void nlLoadMatrix8(const NlMatrix* m)
{
    xm = *m;
}
// With null, xm goes to the current slot, where nl_view_matrix can see it without a mode switch.
void nlGetMatrix(NlMatrix* m)
{
    *(m ? m : active().cur.get()) = xm;
}
void nlGetMatrix8(NlMatrix* m)
{
    nlGetMatrix(m);
}
void nlMultiMatrix(const NlMatrix* m)
{
    nl_mat_mul(&xm, *m, xm);
}
void nlMultiMatrix8(const NlMatrix* m)
{
    nl_mat_mul(&xm, *m, xm);
}

void nlMultiPushedMatrix()
{
    NlMatrixStackRec& r = active();
    if (r.cur.get() == r.first.get()) return; // nothing pushed yet
    nl_mat_mul(&xm, *(r.cur.get() - 1), xm);
}

void nlUnitMatrix()
{
    xm = IDENTITY;
}

// Moves along xm's own axes: after a uniform scale by 3, x = 2 adds 6 to the translation.
void nlTranslate(f32 x, f32 y, f32 z)
{
    for (int j = 0; j < 4; ++j)
        xm.m[3][j] = x * xm.m[0][j] + y * xm.m[1][j] + z * xm.m[2][j] + xm.m[3][j];
}

void nlTranslateV(const f32* v)
{
    nlTranslate(v[0], v[1], v[2]);
}

void nlScale(f32 x, f32 y, f32 z)
{
    for (int j = 0; j < 4; ++j) {
        xm.m[0][j] *= x;
        xm.m[1][j] *= y;
        xm.m[2][j] *= z;
    }
}

void nlScaleV(const f32* v)
{
    nlScale(v[0], v[1], v[2]);
}
void nlRotateAX(int a)
{
    rotate_rows(1, 2, a);
}
void nlRotateAY(int a)
{
    rotate_rows(2, 0, a);
}
void nlRotateAZ(int a)
{
    rotate_rows(0, 1, a);
}

void nlCalcPoint(const f32* src, f32* dst)
{
    // Read first, so src and dst may be the same array.
    f32 x = src[0], y = src[1], z = src[2];
    for (int j = 0; j < 3; ++j)
        dst[j] = x * xm.m[0][j] + y * xm.m[1][j] + z * xm.m[2][j] + xm.m[3][j];
}

f32* nlCalcPoint4(const f32* src, f32* dst)
{
    f32 x = src[0], y = src[1], z = src[2];
    for (int j = 0; j < 4; ++j)
        dst[j] = x * xm.m[0][j] + y * xm.m[1][j] + z * xm.m[2][j] + xm.m[3][j];
    return dst;
}

f32* nlCalcVector(const f32* src, f32* dst)
{
    f32 x = src[0], y = src[1], z = src[2];
    for (int j = 0; j < 3; ++j) dst[j] = x * xm.m[0][j] + y * xm.m[1][j] + z * xm.m[2][j];
    return dst;
}

// Returns the length before scaling; a zero vector stays as it is and gives 0.
f32 nlUnitVector(f32* v)
{
    f32 len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len != 0.0f) {
        v[0] /= len;
        v[1] /= len;
        v[2] /= len;
    }
    return len;
}

void nlLookAt(const f32* eye, const f32* target, int twist)
{
    // Points from target back to eye, so the view looks down -z: eye (0,0,5) and a target at the
    // origin give d = (0,0,1) and put the target at z = -5.
    f32 d[3] = {eye[0] - target[0], eye[1] - target[1], eye[2] - target[2]};
    nlUnitVector(d);
    f32 h = std::sqrt(d[0] * d[0] + d[2] * d[2]);
    f32 r[3], u[3];
    if (h != 0.0f) {
        r[0] = d[2] / h, r[1] = 0.0f, r[2] = -d[0] / h;
        u[0] = -d[0] * d[1] / h, u[1] = h, u[2] = -d[2] * d[1] / h;
    } else {
        // Straight up or down leaves no horizontal part to divide by, so the right axis is fixed
        // at +x.
        r[0] = 1.0f, r[1] = 0.0f, r[2] = 0.0f;
        u[0] = 0.0f, u[1] = 0.0f, u[2] = -d[1];
    }
    NlMatrix l;
    for (int i = 0; i < 3; ++i) {
        l.m[i][0] = r[i];
        l.m[i][1] = u[i];
        l.m[i][2] = d[i];
        l.m[i][3] = 0.0f;
    }
    l.m[3][0] = -(eye[0] * r[0] + eye[1] * r[1] + eye[2] * r[2]);
    l.m[3][1] = -(eye[0] * u[0] + eye[1] * u[1] + eye[2] * u[2]);
    l.m[3][2] = -(eye[0] * d[0] + eye[1] * d[1] + eye[2] * d[2]);
    l.m[3][3] = 1.0f;
    if ((twist & 0xFFFF) != 0) {
        f32 s, c;
        angle_sc(twist, &s, &c);
        NlMatrix t = {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        nl_mat_mul(&l, l, t);
    }
    nl_mat_mul(&xm, l, xm);
}

NlMatrix* nl_xmtrx()
{
    return &xm;
}

NlMatrix* nl_view_matrix()
{
    NlMatrixStackRec& a = active();
    // In mode 2 the saved record misses pushes and pops, so the live one is used. Either way the
    // slot lacks changes made to xm since it was last stored.
    return matrix_mode == 2 ? a.cur.get() : nlMatrixStack[2].cur.get();
}

void nl_host_load_matrix_ftrv(const f32* v)
{
    for (int r = 0; r < 4; ++r) {
        xm.m[r][0] = v[4 * r + 3];
        xm.m[r][1] = v[4 * r];
        xm.m[r][2] = v[4 * r + 1];
        xm.m[r][3] = -v[4 * r + 3];
    }
}
}
