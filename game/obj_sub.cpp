/* The game's own random numbers, screen positions and on-screen checks, movement along a
   direction and the per-frame integration of an object's position and speed. */
#include "game/obj_sub.h"
#include "game/lib_stub.h"

#include "game/scr.h"
#include "game/system.h"

namespace GAME_NS {

// Supplies a repeatable number sequence, tells whether an object is still near the screen, and
// steps its position. The scr_ checks project the position with get_2d_pos, then widen the screen
// by the object's scaled box and a fixed margin. dir_spd_move and dir_move derive a step from the
// object's direction, while move_pos_spd works from the stored speed and acceleration.
GAME_VAR u8 rnd_hi, rnd_lo;
GAME_VAR s32 sort_mode;

static constexpr f32 SCALE_X = 1.6666666f, SCALE_Y = 2.142857f;

void rnd_init()
{
    rnd_hi = 0x01;
    rnd_lo = 0xC3;
}

u8 Rnd()
{
    // From the seed 0x01C3, 451 * 3 >> 8 is 5, so the first number is 0xC3 + 5 = 0xC8 and the high
    // byte becomes 5. A state of zero would stay zero.
    const u32 t = ((rnd_hi * 256u + rnd_lo) * 3u) >> 8;
    rnd_lo = (u8)(rnd_lo + t);
    rnd_hi = (u8)t;
    return rnd_lo;
}

void SortModeSet(s32 mode)
{
    sort_mode = mode;
    nlSysSetAutoSortMode(mode);
}

void get_2d_pos(const f32* pos, f32* out)
{
    scr_matrix_set();
    if (Sys->game_mode != 5) {
        f32 iw = 0;
        nlMakeModelViewProjectMatrix();
        nlScreenPoint(pos[0], pos[1], pos[2], &out[0], &out[1], &iw);
        return;
    }
    f32 v[3], p[4];
    nlMatrixMode(2);
    nlCalcPoint(pos, v);
    nlMatrixMode(3);
    nlCalcPoint4(v, p);
    nlMatrixMode(1);
    out[0] = (p[0] / p[3] + 1.0f) * 0.5f * 640.0f;
    out[1] = 480.0f - (p[1] / p[3] + 1.0f) * 0.5f * 480.0f;
}

/* A float truncated to an integer as the console's conversion does, saturated where the
   value has no integer (an object far off screen, a degenerate camera). */
static s32 trunc_sat(f32 v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return 0x7FFFFFFF;
    if (v <= -2147483648.0f) return (s32)0x80000000;
    return (s32)v;
}

/* Both sides compared as unsigned 16-bit values: a negative left side is off screen. */
static bool in_range(f32 at, f32 span)
{
    return (u16)trunc_sat(at) <= (u16)trunc_sat(span);
}

s32 scr_in_x_ck(Work* wk)
{
    f32 s[2];
    get_2d_pos(wk->pos, s);
    const f32 f = wk->box_front * wk->scale[0] * SCALE_X;
    const f32 b = wk->box_back * wk->scale[0] * SCALE_X;
    // The extent reaching right of the position; the other one enters through f + b. With an empty
    // box, s[0] passes from about -107 to 746.
    const f32 r = wk->facing ? f : b;
    return in_range(s[0] + r + 106.666664f, f + b + 213.33333f + 640.0f);
}

s32 scr_in_y_ck(Work* wk)
{
    f32 s[2];
    get_2d_pos(wk->pos, s);
    const f32 u = wk->box_top * wk->scale[1] * SCALE_Y;
    const f32 d = wk->box_bottom * wk->scale[1] * SCALE_Y;
    return in_range(d + 34.285713f + s[1], u + d + 68.571426f + 480.0f);
}

s32 scr_in_ck(Work* wk)
{
    return scr_in_x_ck(wk) && scr_in_y_ck(wk);
}

s32 scr_top_ck(Work* wk)
{
    f32 s[2];
    get_2d_pos(wk->pos, s);
    const f32 d = wk->box_bottom * wk->scale[1] * SCALE_Y;
    return d + 34.285713f + s[1] < 0.0f ? 0 : 1;
}

s32 scr_bottom_ck(Work* wk)
{
    f32 s[2];
    get_2d_pos(wk->pos, s);
    const f32 u = wk->box_top * wk->scale[1] * SCALE_Y;
    return s[1] - (u + 34.285713f) > 480.0f ? 0 : 1;
}

s32 ground_ck(Work* wk)
{
    const f32 d = wk->box_bottom * wk->scale[1] * SCALE_Y;
    return wk->pos[1] + d - 34.285713f <= scr_work.height_limit;
}

s32 caldir_pos_256(const f32* from, const f32* to)
{
    return 64 - nlAtan256(to[1] - from[1], to[0] - from[0]);
}

static s32 dir_angle(const Work* wk)
{
    // Thirty-two directions fill the 16-bit circle and the cast wraps the rest: dir 0 gives 81920,
    // which becomes 16384.
    return (s16)((40 - wk->dir) * 2048);
}

void dir_spd_move(Work* wk, s16 speed)
{
    const s32 a = dir_angle(wk);
    const f32 v = speed;
    // The speed is rebuilt on each call, so acc is a fixed offset here and does not build up as in
    // spd_add.
    wk->spd[0] = nlCos(a) * v * 256.0f * 1000.0f / 100000.0f / 256.0f * SCALE_X + wk->acc[0];
    wk->spd[1] = nlSin(a) * v * 256.0f * 1000.0f / 125000.0f / 256.0f * SCALE_Y + wk->acc[1];
    wk->pos[0] += wk->spd[0];
    wk->pos[1] += wk->spd[1];
}

void dir_move(Work* wk, s16 distance)
{
    const s32 a = dir_angle(wk);
    const f32 v = distance;
    wk->pos[0] += nlCos(a) * v * 0.01f * SCALE_X;
    wk->pos[1] += nlSin(a) * v * 0.008f * SCALE_Y;
}

void pos_add(Work* wk)
{
    for (int i = 0; i < 3; i++) wk->pos[i] += wk->spd[i];
}

void spd_add(Work* wk)
{
    for (int i = 0; i < 3; i++) wk->spd[i] += wk->acc[i];
}

void move_pos_spd(Work* wk)
{
    // The position takes the old speed first: speed 2 with acceleration 1 moves 2, then 3.
    pos_add(wk);
    spd_add(wk);
}
} /* namespace GAME_NS */
