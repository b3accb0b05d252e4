/* Stage design 02, the works yard: the articulated machine with its rope and load, the
   rising arm, the glowing signs, the swinging arms, the lift with its lamp and glows, the
   beacon, the turning and sliding machine parts and the flickering far light. */
#include <cstring>

#include "game/ef_com.h"
#include "game/obj_sub.h"
#include "game/stg02.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
Work* stg02_work_get(WorkFn* routine, s32 model, u32 disp, const f32* pos)
{
    Work* wk = stg_work_get(routine);
    if (!wk) return nullptr;
    stg_obj_init(wk, model, disp, pos);
    ef_scale_set(wk, 1.0f, 1.0f, 1.0f);
    ef_fade_set(wk, 1.0f);
    return wk;
}

/* A creator that makes several objects answers with the first it made. */
Work* stg02_first(Work* first, Work* wk)
{
    return first ? first : wk;
}

static void stg02_rot_set(Work* wk, f32 x, f32 y, f32 z)
{
    wk->rot[0] = stg_deg_ang(x);
    wk->rot[1] = stg_deg_ang(y);
    wk->rot[2] = stg_deg_ang(z);
}

/* ---- the machine: step programs of form A ----
   A program is n, then n - 1 step lengths, then n value numbers; programs follow one
   another. Each step lasts its length + 1 frames. */
#define P600(a, b, c, d, e, f, g) 7, 600, 600, 600, 600, 600, 600, a, b, c, d, e, f, g
#define P300(a, b, c, d, e, f, g) 7, 300, 300, 300, 300, 300, 300, a, b, c, d, e, f, g
#define P400_4(a, b, c, d, e) 5, 400, 400, 400, 400, a, b, c, d, e
#define P400_6(a, b, c, d, e, f, g) 7, 400, 400, 400, 400, 400, 400, a, b, c, d, e, f, g
static const u16 _set02_00_p1_key[] = {
    P600(2, 0, 0, 0, 0, 0, 2), P600(2, 0, 0, 0, 0, 0, 2), P300(2, 1, 1, 1, 1, 1, 2),
    P300(2, 1, 1, 1, 1, 1, 2), P400_4(2, 1, 1, 2, 2),     P400_6(2, 1, 1, 0, 1, 2, 2),
};
static const u16 _set02_00_p3_key[] = {
    P600(1, 1, 0, 0, 0, 1, 1), P600(1, 1, 0, 0, 0, 1, 1), P300(1, 1, 0, 0, 0, 1, 1),
    P300(1, 1, 0, 0, 0, 1, 1), P400_4(1, 1, 2, 2, 1),     P400_6(1, 1, 0, 0, 0, 1, 1),
};
static const u16 _set02_00_p6_key[] = {
    P600(1, 1, 0, 0, 0, 1, 1), P600(1, 1, 0, 0, 0, 1, 1), P300(1, 1, 0, 0, 0, 1, 1),
    P300(1, 1, 0, 0, 0, 1, 1), P400_4(1, 1, 2, 2, 1),     P400_6(1, 1, 0, 0, 0, 1, 1),
};
static const u16 _set02_00_p24_key[] = {
    P600(0, 0, 1, 2, 0, 0, 0), P600(0, 0, 1, 2, 0, 0, 0), P300(0, 0, 1, 2, 0, 0, 0),
    P300(0, 0, 1, 2, 0, 0, 0), P400_4(0, 0, 0, 0, 0),     P400_6(0, 0, 0, 0, 0, 0, 0),
};
/* The weights' gate: the value number itself, no value table. */
static const u16 _set02_00_key[] = {
    P600(0, 0, 1, 1, 0, 0, 0), P600(0, 0, 1, 1, 0, 0, 0), P300(0, 0, 1, 2, 0, 0, 0),
    P300(0, 0, 1, 2, 0, 0, 0), P400_4(0, 0, 0, 0, 0),     P400_6(0, 0, 0, 0, 0, 0, 0),
};
#undef P600
#undef P300
#undef P400_4
#undef P400_6
static const f32 _set02_00_p1_val[] = {-60.0f, -20.0f, 20.0f}; /* degrees */
static const f32 _set02_00_p3_val[] = {-50.0f, -19.0f, 0.0f};
/* The rope's two angles and the third value, 0, that program 4 names. */
static const f32 _set02_00_p6_val[] = {50.0f, 19.0f, 0.0f};
static const f32 _set02_00_p24_val[] = {0.0f, -1.0f, 1.0f}; /* degrees a frame */

enum { SET02_00_PROGS = 6 };

/* Where program p of a table starts. */
static const u16* stg02_prog(const u16* tbl, s32 p)
{
    for (s32 i = 0; i < p; i++) tbl += 2 * tbl[0];
    return tbl;
}

/* The value number of key k of a program. */
static s32 stg02_key_no(const u16* prog, s32 k)
{
    return prog[prog[0] + k];
}

/* How a form A part applies its steps. */
enum { PART_ANGLE, PART_SPEED, PART_GATE };
struct Set02Part {
    const u16* key;
    const f32* val; /* null for the gate */
    u8 kind;
    u8 axis; /* the driven rotation */
};
static const Set02Part set02_00_p1 = {_set02_00_p1_key, _set02_00_p1_val, PART_ANGLE, 1};
static const Set02Part set02_00_p2 = {_set02_00_p24_key, _set02_00_p24_val, PART_SPEED, 0};
static const Set02Part set02_00_p3 = {_set02_00_p3_key, _set02_00_p3_val, PART_ANGLE, 0};
static const Set02Part set02_00_p4 = {_set02_00_p24_key, _set02_00_p24_val, PART_SPEED, 0};
static const Set02Part set02_00_p6 = {_set02_00_p6_key, _set02_00_p6_val, PART_ANGLE, 0};
static const Set02Part set02_00_gate = {_set02_00_key, nullptr, PART_GATE, 0};

/* The fields of a form A part: routine bytes 0 program, 1 phase, 2 step; timer the step's
   frame; lw[0] the step's length; spd[0] start value, spd[1] end value, spd[2] the rate;
   lw[1] the value number of the step's start key; lw[2] the grip flag (drum, boom, rope,
   load); lw[3] the direction copied from the drum (boom, rope, load); lw[4] the rope's
   texture step k; timer2 the weights' phase in degrees. The link each part reads or writes
   is in owner; the load's base is in parent. */
enum { PA_INIT, PA_NEXT, PA_MOVE };

/* One frame of the part's stepper; true when its step ended this frame. */
static bool set02_00_step(Work* wk, const Set02Part& d)
{
    for (;;) {
        const u16* prog = stg02_prog(d.key, wk->routine_no[0]);
        const s32 n = prog[0];
        switch (wk->routine_no[1]) {
        case PA_INIT:
            if (d.kind == PART_ANGLE) wk->rot[d.axis] = stg_deg_ang(d.val[stg02_key_no(prog, 0)]);
            wk->routine_no[1] = PA_NEXT;
            continue;
        case PA_NEXT: {
            const s32 s = wk->routine_no[2];
            if (s < n - 1) {
                wk->lw[0] = prog[1 + s];
                wk->lw[1] = stg02_key_no(prog, s);
                if (d.val) {
                    wk->spd[0] = d.val[stg02_key_no(prog, s)];
                    wk->spd[1] = d.val[stg02_key_no(prog, s + 1)];
                    wk->spd[2] = (wk->spd[1] - wk->spd[0]) / (f32)wk->lw[0];
                }
                wk->routine_no[1] = PA_MOVE;
            } else {
                wk->routine_no[0] = (u8)((wk->routine_no[0] + 1) % SET02_00_PROGS);
                wk->routine_no[2] = 0;
                wk->routine_no[1] = PA_INIT;
            }
            continue;
        }
        default:
            break;
        }
        break;
    }
    const s32 a = wk->timer + 1;
    switch (d.kind) {
    case PART_ANGLE:
        wk->rot[d.axis] = (stg_deg_ang(wk->spd[0]) + stg_deg_ang((f32)a * wk->spd[2])) & 0xFFFF;
        break;
    case PART_SPEED:
        wk->rot[d.axis] = (wk->rot[d.axis] + stg_deg_ang(wk->spd[0])) & 0xFFFF;
        break;
    default:
        if (wk->lw[1] != 0 && ++wk->timer2 >= 360) wk->timer2 = 0;
        break;
    }
    if (a > wk->lw[0]) {
        wk->timer = 0;
        wk->routine_no[1] = PA_NEXT;
        wk->routine_no[2]++;
        return true;
    }
    wk->timer = (s16)a;
    return false;
}

static void set02_00_part1_move(Work* wk)
{
    set02_00_step(wk, set02_00_p1);
}

static void set02_00_part2_move(Work* wk)
{
    set02_00_step(wk, set02_00_p2);
}

static void set02_00_part3_move(Work* wk)
{
    set02_00_step(wk, set02_00_p3);
}

static void set02_00_part4_move(Work* wk)
{
    if (set02_00_step(wk, set02_00_p4) && wk->spd[0] == -1.0f) wk->lw[2] ^= 1;
    Work* boom = wk->owner;
    boom->lw[3] = wk->lw[1];
    boom->lw[2] = wk->lw[2];
}

static const f32 SWAY_X = 1.723f, BOB_Y = 1154.418f;

static void set02_00_sway_move(Work* wk)
{
    set02_00_step(wk, set02_00_gate);
    wk->pos[0] = SWAY_X + 10.0f * nlSin(stg_deg_ang((f32)wk->timer2));
}

static void set02_00_bob_move(Work* wk)
{
    set02_00_step(wk, set02_00_gate);
    wk->pos[1] = BOB_Y + 10.0f * nlSin(stg_deg_ang((f32)wk->timer2));
}

enum { ROPE_UV_STEPS = 50 };
static const f32 ROPE_UV_STEP = 0.02f;

static void set02_00_part6_move(Work* wk)
{
    set02_00_step(wk, set02_00_p6);
    const Work* boom = wk->owner;
    wk->lw[2] = boom->lw[2];
    wk->lw[3] = boom->lw[3];
    const f32 dv = (f32)wk->lw[4] * ROPE_UV_STEP;
    stg_uv_walk(stg_obj(7), wk->model, [dv](s32, f32*, f32* v) { *v = *v + dv; });
    if (boom->lw[3] == 1)
        wk->lw[4] = wk->lw[4] == ROPE_UV_STEPS - 1 ? 0 : wk->lw[4] + 1;
    else if (boom->lw[3] == 2)
        wk->lw[4] = wk->lw[4] == 0 ? ROPE_UV_STEPS - 1 : wk->lw[4] - 1;
}

/* The load hangs from the rope while the drum grips it; let go, it stays where it was in
   the world. lw[5..7] keep its local place while it is free. */
static void set02_00_part5_main(Work* wk)
{
    Work* rope = wk->owner;
    if (rope->lw[2]) {
        wk->lw[3] = rope->lw[3];
        if (wk->lw[3] == 1)
            wk->pos[1] -= 1.0f;
        else if (wk->lw[3] == 2)
            wk->pos[1] += 1.0f;
        if (!wk->parent_matrix) {
            wk->parent_matrix = &rope->matrix;
            for (s32 i = 0; i < 3; i++) memcpy(&wk->pos[i], &wk->lw[5 + i], 4);
            wk->rot[1] = 0;
        }
    } else if (wk->parent_matrix) {
        for (s32 i = 0; i < 3; i++) memcpy(&wk->lw[5 + i], &wk->pos[i], 4);
        for (s32 i = 0; i < 3; i++) wk->pos[i] = wk->matrix.m[3][i];
        wk->parent_matrix = nullptr;
        wk->rot[1] = wk->parent ? wk->parent->rot[1] : 0;
    }
}

/* ---- the rising arm: step programs of form B ----
   Each step lasts its length; a 301-frame wait follows each program. */
static const u16 _set02_rise_key[] = {
    6, 600, 300, 300, 300, 600, 0, 1, 1, 1, 1, 0, /* program 0 */
    4, 600, 300, 600, 0,   1,   1, 0,             /* program 1 */
    5, 600, 300, 300, 600, 0,   1, 1, 1, 0,       /* program 2 */
};
static const u16 _set02_spin_y_key[] = {
    6, 600, 300, 300, 300, 600, 0, 0, 1, 1, 1, 0, /* program 0 */
    4, 600, 300, 600, 1,   1,   0, 0,             /* program 1 */
    5, 600, 300, 300, 600, 1,   1, 2, 2, 2,       /* program 2 */
};
static const u16 _set02_spin_z_key[] = {
    8, 600, 300, 100, 200, 100, 200, 600, 0, 0, 0, 1, 1, 0, 0, 0, /* program 0 */
    4, 600, 300, 600, 0,   0,   1,   0,                           /* program 1 */
    5, 600, 300, 300, 600, 0,   0,   0,   1, 1,                   /* program 2 */
};
static const f32 _set02_rise_val[] = {-2000.0f, 606.555f};
static const f32 _set02_spin_y_val[] = {-120.0f, 0.0f, 100.0f}; /* degrees */
static const f32 _set02_spin_z_val[] = {10.0f, 38.0f};
static const f32 _set02_rise_tbl[2][3] = {{2382.97f, 0.0f, -5371.06f}, {1918.97f, 0.0f, -2657.06f}};
static const f32 _set02_spin_y_tbl[2][3] = {{0.663f, -0.846f, -0.309f}, {0.663f, -1.286f, -0.309f}};
static const f32 _set02_spin_z_tbl[2][3] = {{395.22f, 299.156f, -10.514f},
                                            {395.22f, 299.155f, -10.514f}};

enum { SET02_ARM_PROGS = 3, ARM_WAIT = 301 };
enum { PB_INIT, PB_MOVE, PB_TURN, PB_WAIT };

struct Set02Arm {
    const u16* key;
    const f32* val;
    const f32 (*row)[3];
    s8 axis; /* the turned angle, -1 the rise's height */
};
static const Set02Arm set02_rise = {_set02_rise_key, _set02_rise_val, _set02_rise_tbl, -1};
static const Set02Arm set02_spin_y = {_set02_spin_y_key, _set02_spin_y_val, _set02_spin_y_tbl, 1};
static const Set02Arm set02_spin_z = {_set02_spin_z_key, _set02_spin_z_val, _set02_spin_z_tbl, 2};

/* Routine bytes 0 program, 1 step from 1, 2 phase, 3 row; timer the step's frame or the
   wait; spd[0] start, spd[2] rate; lw[0] the step's length. */
static void set02_arm_step(Work* wk, const Set02Arm& d)
{
    const u16* prog = stg02_prog(d.key, wk->routine_no[0]);
    const s32 n = prog[0];
    switch (wk->routine_no[2]) {
    case PB_INIT: {
        const f32 v = d.val[stg02_key_no(prog, 0)];
        const f32* row = d.row[wk->routine_no[3] & 1];
        if (d.axis < 0) {
            wk->pos[0] = row[0];
            wk->pos[1] = v;
            wk->pos[2] = row[2];
        } else {
            wk->rot[d.axis] = stg_deg_ang(v);
            for (s32 i = 0; i < 3; i++) wk->pos[i] = row[i];
        }
        wk->routine_no[1] = 1;
        wk->routine_no[2] = PB_MOVE;
    }
        [[fallthrough]];
    case PB_MOVE: {
        const s32 s = wk->routine_no[1];
        if (s >= n) {
            wk->routine_no[1] = 0;
            wk->routine_no[2] = PB_WAIT;
            return;
        }
        wk->lw[0] = prog[s];
        wk->spd[0] = d.val[stg02_key_no(prog, s - 1)];
        wk->spd[1] = d.val[stg02_key_no(prog, s)];
        wk->spd[2] = (wk->spd[1] - wk->spd[0]) / (f32)wk->lw[0];
        wk->routine_no[2] = PB_TURN;
    }
        [[fallthrough]];
    case PB_TURN: {
        const s32 a = wk->timer + 1;
        if (d.axis < 0)
            wk->pos[1] += wk->spd[2];
        else
            wk->rot[d.axis] = (stg_deg_ang(wk->spd[0]) + stg_deg_ang((f32)a * wk->spd[2])) & 0xFFFF;
        if (a >= wk->lw[0]) {
            wk->timer = 0;
            wk->routine_no[1]++;
            wk->routine_no[2] = PB_MOVE;
        } else {
            wk->timer = (s16)a;
        }
        return;
    }
    default:
        if (++wk->timer >= ARM_WAIT) {
            wk->timer = 0;
            wk->routine_no[0] = (u8)((wk->routine_no[0] + 1) % SET02_ARM_PROGS);
            wk->routine_no[2] = PB_INIT;
            wk->routine_no[3] ^= 1;
            if (d.axis < 0 && wk->owner && wk->owner->lw[2]) wk->routine_no[3] = 0;
        }
        return;
    }
}

static void set02_rise_main(Work* wk)
{
    set02_arm_step(wk, set02_rise);
}

static void set02_spin_y_main(Work* wk)
{
    set02_arm_step(wk, set02_spin_y);
}

static void set02_spin_z_main(Work* wk)
{
    set02_arm_step(wk, set02_spin_z);
}

Work* set02_rise_set(Work* owner)
{
    Work* wk = stg02_work_get(set02_rise_main, 24, 0x801, _set02_rise_tbl[0]);
    if (wk) wk->owner = owner;
    return wk;
}

Work* set02_spin_y_set(Work* rise)
{
    Work* wk = stg02_work_get(set02_spin_y_main, 21, 0x805, _set02_spin_y_tbl[0]);
    if (wk && rise) wk->parent_matrix = &rise->matrix;
    return wk;
}

Work* set02_spin_z_set(Work* turn)
{
    Work* wk = stg02_work_get(set02_spin_z_main, 23, 0x809, _set02_spin_z_tbl[0]);
    if (wk && turn) wk->parent_matrix = &turn->matrix;
    return wk;
}

/* The rising arm: rise, turn and tip. A child whose parent is missing stands in world space. */
Work* set02_set(Work* owner)
{
    Work* rise = set02_rise_set(owner);
    Work* turn = set02_spin_y_set(rise);
    return stg02_first(stg02_first(rise, turn), set02_spin_z_set(turn));
}

/* ---- the machine's parts ---- */
static const f32 _set02_00_base_pos[3] = {0.0f, 193.767f, -970.999f};
static const f32 _set02_00_p2_pos[3] = {0.0f, -42.767f, 69.98f};
static const f32 _set02_00_p3_pos[3] = {-1.5f, 128.513f, -116.196f};
static const f32 _set02_00_p4_pos[3] = {127.394f, 1059.77f, -681.895f};
static const f32 _set02_00_sway_pos[3] = {SWAY_X, 331.168f, 221.627f};
static const f32 _set02_00_bob_pos[3] = {5.996f, BOB_Y, 10.158f};
static const f32 _set02_00_p6_pos[3] = {6.404f, 1094.6f, -789.669f};
static const f32 _set02_00_p5_pos[3] = {-6.616f, -1053.71f, 8.665f};

Work* stg02_child_get(Work* parent, WorkFn* fn, s32 model, u32 disp, const f32* pos)
{
    Work* wk = stg02_work_get(fn, model, disp, pos);
    if (wk && parent) wk->parent_matrix = &parent->matrix;
    return wk;
}

Work* set02_00_part1_set()
{
    Work* base = stg02_work_get(set02_00_part1_move, 1, 0x805, _set02_00_base_pos);
    if (base) base->rot[1] = stg_deg_ang(-38.04f);
    stg02_child_get(base, set02_00_part2_move, 2, 0x803, _set02_00_p2_pos);
    Work* boom = stg02_child_get(base, set02_00_part3_move, 3, 0x803, _set02_00_p3_pos);
    if (!boom) return base; /* the others hang from the boom */
    Work* drum = stg02_child_get(boom, set02_00_part4_move, 4, 0x803, _set02_00_p4_pos);
    if (drum) {
        drum->owner = boom;
        drum->lw[2] = 1; /* gripping */
        boom->lw[2] = 1;
    }
    set02_set(drum);
    if (Work* sw = stg02_child_get(boom, set02_00_sway_move, 25, 0x80F, _set02_00_sway_pos))
        stg02_rot_set(sw, 19.49f, -1.30f, -0.46f);
    if (Work* bob = stg02_child_get(boom, set02_00_bob_move, 26, 0x80F, _set02_00_bob_pos))
        stg02_rot_set(bob, 19.48f, 0.0f, 0.0f);
    Work* rope = stg02_child_get(boom, set02_00_part6_move, 6, 0x803, _set02_00_p6_pos);
    if (!rope) return base;
    rope->owner = boom;
    rope->lw[2] = boom->lw[2];
    rope->rot[0] = stg_deg_ang(-19.47f);
    Work* load = stg02_child_get(rope, set02_00_part5_main, 5, 0x80F, _set02_00_p5_pos);
    if (load) {
        load->owner = rope;
        load->parent = base;
        load->rot[0] = -19 & 0xFFFF;
    }
    return base;
}

Work* set02_00_set()
{
    return set02_00_part1_set();
}

/* ---- the glowing signs ---- */
static const f32 _set02_02_pos[5][3] = {
    {-443.0f, 131.6f, -348.0f}, {-858.999f, 175.6f, -495.999f}, {-937.543f, 507.191f, -495.999f},
    {440.0f, 195.6f, -428.0f},  {1212.807f, 291.176f, -209.0f},
};
static const f32 _set02_02_rot[5][3] = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, -65.8901f}, {0, 0, 0}, {0, 0, 20.0f},
};
/* The start delay of each sign in each cycle; 0 stays dark. Cycle 11 lights none. */
static const u16 _set02_02_wait_tbl[12][5] = {
    {20, 10, 40, 50, 30}, /* 0 */
    {10, 30, 20, 40, 50}, /* 1 */
    {50, 30, 20, 10, 40}, /* 2 */
    {40, 50, 10, 30, 20}, /* 3 */
    {10, 30, 0, 20, 0},   /* 4 */
    {20, 0, 10, 30, 0},   /* 5 */
    {30, 0, 20, 0, 10},   /* 6 */
    {10, 0, 20, 0, 30},   /* 7 */
    {30, 10, 0, 20, 0},   /* 8 */
    {0, 0, 10, 30, 20},   /* 9 */
    {0, 20, 30, 0, 10},   /* 10 */
    {0, 0, 0, 0, 0},      /* 11 */
};
enum { SIGN_CYCLES = 12, SIGN_CYCLE_LEN = 1300, SIGN_MODEL = 27 };
enum { SIGN_START, SIGN_WAIT, SIGN_SHOW, SIGN_HIDE };
enum { SIGN_BLINK, SIGN_GROW, SIGN_FLICKER };

/* A sign's fields: routine bytes 0 phase, 1 behaviour, 2 behaviour set up; timer the cycle
   timer; timer2 the delay; wb[0] the cycle; lw[0] frame j of the behaviour, lw[1] its
   passes. */
static bool set02_02_blink(Work* wk)
{
    if (!wk->routine_no[2]) {
        wk->routine_no[2] = 1;
        wk->trnsl = 1.0f;
        wk->scale[0] = 1.0f;
        wk->lw[0] = wk->lw[1] = 0;
    }
    const s32 j = wk->lw[0]++;
    if (j < 16) { /* two passes over models 27-34, fading to 0 */
        wk->model = stg_obj(SIGN_MODEL + (j & 7));
        wk->trnsl -= 0.0625f;
        return false;
    }
    if (j + 1 < 16 + 1 + 60) return false; /* one frame, then the pause */
    /* the pause's last frame: opaque again, the next round from the next frame */
    wk->lw[0] = 0;
    wk->trnsl = 1.0f;
    return ++wk->lw[1] >= 6;
}

static bool set02_02_grow(Work* wk)
{
    if (!wk->routine_no[2]) {
        wk->routine_no[2] = 1;
        wk->trnsl = 1.0f;
        wk->scale[0] = 0.8f;
        wk->lw[0] = 0;
    }
    const s32 j = wk->lw[0]++;
    wk->model = stg_obj(SIGN_MODEL + j / 8);
    wk->trnsl -= 0.0125f;
    wk->scale[0] += 0.0125f;
    if (wk->scale[0] > 1.0f) wk->scale[0] = 1.0f;
    if (j + 1 < 9 * 8) return false;
    wk->trnsl = 1.0f;
    return true;
}

static bool set02_02_flicker(Work* wk)
{
    if (!wk->routine_no[2]) {
        wk->routine_no[2] = 1;
        wk->trnsl = 1.0f;
        wk->scale[0] = 1.0f;
        wk->lw[0] = 0;
    }
    const s32 j = wk->lw[0]++;
    wk->model = stg_obj(SIGN_MODEL + (j & 7));
    wk->trnsl -= 0.00625f;
    return j + 1 >= 20 * 8;
}

static void set02_02_start(Work* wk)
{
    wk->disp_on = 0;
    wk->timer2 = (s16)_set02_02_wait_tbl[wk->wb[0] % SIGN_CYCLES][wk->param % 5];
    if (!wk->timer2) return;
    wk->routine_no[0] = SIGN_WAIT;
}

static void set02_02_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case SIGN_START:
        set02_02_start(wk);
        if (wk->routine_no[0] != SIGN_WAIT) break;
        [[fallthrough]];
    case SIGN_WAIT:
        if (--wk->timer2 > 0) break;
        wk->routine_no[0] = SIGN_SHOW;
        wk->routine_no[1] = (u8)((Rnd() & 0xFF) % 3);
        wk->routine_no[2] = 0;
        [[fallthrough]];
    case SIGN_SHOW: {
        wk->disp_on = 1;
        bool done;
        switch (wk->routine_no[1]) {
        case SIGN_BLINK:
            done = set02_02_blink(wk);
            break;
        case SIGN_GROW:
            done = set02_02_grow(wk);
            break;
        default:
            done = set02_02_flicker(wk);
            break;
        }
        if (done) wk->routine_no[0] = SIGN_HIDE;
        break;
    }
    default:
        wk->disp_on = 0;
        break;
    }
    if (++wk->timer > SIGN_CYCLE_LEN) {
        wk->wb[0] = (u8)((wk->wb[0] + 1) % SIGN_CYCLES);
        wk->timer = 0;
        wk->routine_no[0] = SIGN_START;
    }
}

Work* set02_02_parts(s32 i)
{
    Work* wk = stg02_work_get(set02_02_main, SIGN_MODEL, 0xC39, _set02_02_pos[i]);
    if (!wk) return nullptr;
    wk->param = (u8)i;
    stg02_rot_set(wk, _set02_02_rot[i][0], _set02_02_rot[i][1], _set02_02_rot[i][2]);
    wk->trnsl = 1.0f;
    wk->disp_on = 0;
    return wk;
}

Work* set02_02_set()
{
    Work* first = nullptr;
    for (s32 i = 0; i < 5; i++) first = stg02_first(first, set02_02_parts(i));
    return first;
}

/* ---- swinging and sliding between two rows ----
   wb[0] the pose number; spd the start, acc the step a frame; timer the frame m; lw[0]
   the duration N. What is swung: angles, or the position. */
struct Set02Swing {
    const f32 (*row)[3];
    s16 len;
    u8 pos; /* the rows are positions */
};

static void set02_swing_move(Work* wk, const Set02Swing& d)
{
    if (wk->routine_no[0] == 0) {
        const f32* s = d.row[wk->wb[0] & 1];
        wk->wb[0] ^= 1;
        const f32* e = d.row[wk->wb[0] & 1];
        for (s32 i = 0; i < 3; i++) {
            wk->spd[i] = s[i];
            wk->acc[i] = (e[i] - s[i]) / (f32)d.len;
        }
        wk->routine_no[0] = 1;
    }
    const s32 m = wk->timer + 1;
    if (m > d.len) {
        wk->timer = 0;
        wk->routine_no[0] = 0;
        return;
    }
    wk->timer = (s16)m;
    for (s32 i = 0; i < 3; i++) {
        if (d.pos)
            wk->pos[i] = wk->spd[i] + (f32)m * wk->acc[i];
        else
            wk->rot[i] = (stg_deg_ang(wk->spd[i]) + stg_deg_ang((f32)m * wk->acc[i])) & 0xFFFF;
    }
}

static const f32 _set02_04_pos_tbl[2][3] = {{-857.164f, -697.184f, -4949.01f},
                                            {-455.164f, -697.184f, -5492.01f}};
static const f32 _set02_04_rot_tbl[2][3] = {{0, 51, 0}, {-53, 51, 0}};
static const f32 _set02_04_sub_pos[3] = {12.823f, -22.467f, 1533.9f};
static const f32 _set02_04_sub_rot_tbl[2][3] = {{0, 0, 0}, {53, 0, 0}};
static const Set02Swing set02_04_arm = {_set02_04_rot_tbl, 100, 0};
static const Set02Swing set02_04_sub = {_set02_04_sub_rot_tbl, 100, 0};

static void set02_04_move(Work* wk)
{
    set02_swing_move(wk, set02_04_arm);
}

static void set02_04_sub_move(Work* wk)
{
    set02_swing_move(wk, set02_04_sub);
}

Work* set02_04_sub_set(Work* arm, s32 pose)
{
    Work* wk = stg02_child_get(arm, set02_04_sub_move, 40, 0x803, _set02_04_sub_pos);
    if (!wk) return nullptr;
    wk->wb[0] = (u8)pose;
    const f32* r = _set02_04_sub_rot_tbl[pose];
    stg02_rot_set(wk, r[0], r[1], r[2]);
    return wk;
}

Work* set02_04_make(s32 j)
{
    Work* wk = stg02_work_get(set02_04_move, 39, 0x807, _set02_04_pos_tbl[j]);
    if (wk) {
        wk->param = (u8)j;
        wk->wb[0] = (u8)j;
        const f32* r = _set02_04_rot_tbl[j];
        stg02_rot_set(wk, r[0], r[1], r[2]);
    }
    set02_04_sub_set(wk, j);
    return wk;
}

Work* set02_04_set()
{
    Work* first = set02_04_make(0);
    return stg02_first(first, set02_04_make(1));
}

/* ---- the lift, its lamp and glows, the beacon ---- */
static const f32 _set02_05_y_tbl[2] = {-1000.0f, 3000.0f};
static const f32 _set02_05_pos[3] = {-1250.57f, 577.0f, -2874.37f};
enum { LIFT_RUN = 600, LIFT_HOLD = 500, LIFT_REST = 200 };
enum { LIFT_INIT, LIFT_MOVE, LIFT_WAIT, LIFT_STOP };

/* routine bytes 0 phase, 1 the next run's direction, 2 the stop armed; timer the run or
   the rest, timer2 the hold; spd[1] speed; acc[1] the stop height. */
static void set02_05_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case LIFT_INIT: {
        const s32 d = wk->routine_no[1] & 1;
        wk->pos[1] = _set02_05_y_tbl[d];
        wk->routine_no[1] = (u8)(d ^ 1);
        wk->spd[1] = (_set02_05_y_tbl[d ^ 1] - wk->pos[1]) / (f32)LIFT_RUN;
        wk->timer = LIFT_RUN;
        wk->routine_no[2] = 1;
        wk->acc[1] = (f32)((Rnd() * 4) % 1001 + 500);
        wk->routine_no[0] = LIFT_MOVE;
    }
        [[fallthrough]];
    case LIFT_MOVE:
        wk->pos[1] += wk->spd[1];
        if (wk->routine_no[2] &&
            (wk->spd[1] > 0.0f ? wk->pos[1] >= wk->acc[1] : wk->pos[1] <= wk->acc[1])) {
            wk->timer2 = LIFT_HOLD;
            wk->routine_no[0] = LIFT_STOP;
        }
        if (--wk->timer <= 0) {
            wk->timer = LIFT_REST;
            wk->routine_no[0] = LIFT_WAIT;
        }
        break;
    case LIFT_WAIT:
        if (--wk->timer <= 0) wk->routine_no[0] = LIFT_INIT;
        break;
    default:
        if (--wk->timer2 <= 0) {
            wk->routine_no[2] = 0;
            wk->routine_no[0] = LIFT_MOVE;
        }
        break;
    }
}

static void set02_05_lamp_main(Work* wk)
{
    wk->disp_on = wk->owner->routine_no[1] != 0;
}

/* routine byte 0 phase (step, wait); timer t; lw[0] the ramp direction. */
static void set02_05_glow_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        wk->timer = (s16)((wk->timer + 1) % 20);
        if (wk->timer == 0) {
            ef_fade_set(wk, wk->lw[0] > 0 ? 1.0f : 0.0f);
            wk->lw[0] = -wk->lw[0];
            wk->routine_no[0] = 1;
        }
        const f32 d = (f32)wk->lw[0] / 20.0f;
        for (s32 i = 0; i < 3; i++) wk->fade_col[i] += d;
    } else {
        wk->timer = (s16)((wk->timer + 1) % 40);
        if (wk->timer == 0) wk->routine_no[0] = 0;
    }
}

static Work* set02_05_glow(Work* lift, s32 model)
{
    Work* wk = stg02_child_get(lift, set02_05_glow_main, model, 0xC00, nullptr);
    if (!wk) return nullptr;
    ef_fade_set(wk, 0.0f);
    wk->lw[0] = 1;
    return wk;
}

Work* set02_05_glow_set(Work* lift)
{
    return set02_05_glow(lift, 42);
}

Work* set02_05_glow2_set(Work* lift)
{
    return set02_05_glow(lift, 43);
}

Work* set02_05_lamp_set(Work* lift)
{
    Work* wk = stg02_child_get(lift, set02_05_lamp_main, 44, 0x800, nullptr);
    if (wk) {
        wk->owner = lift;
        wk->disp_on = 0;
    }
    return wk;
}

Work* set02_05_make()
{
    Work* wk = stg02_work_get(set02_05_main, 20, 0x801, _set02_05_pos);
    if (!wk) return nullptr; /* the lamp and glows ride on the lift */
    set02_05_lamp_set(wk);
    set02_05_glow_set(wk);
    set02_05_glow2_set(wk);
    return wk;
}

static const f32 _set02_05_pole_pos[3] = {-1536.0f, 1161.0f, -1843.99f};

/* routine byte 0 the ramp frame; timer2 the turn in degrees; lw[0] the ramp direction. */
static void set02_05_pole_main(Work* wk)
{
    wk->routine_no[0] = (u8)((wk->routine_no[0] + 1) % 40);
    if (wk->routine_no[0] != 0) {
        const f32 d = (f32)wk->lw[0] / 40.0f;
        for (s32 i = 0; i < 3; i++) wk->fade_col[i] += d;
    } else {
        ef_fade_set(wk, wk->lw[0] > 0 ? 1.0f : 0.0f);
        wk->lw[0] = -wk->lw[0];
    }
    wk->timer2 = (s16)((wk->timer2 + 3) % 360);
    wk->rot[1] = stg_deg_ang((f32)wk->timer2);
}

Work* set02_05_pole_make()
{
    Work* wk = stg02_work_get(set02_05_pole_main, 41, 0xC05, _set02_05_pole_pos);
    if (!wk) return nullptr;
    ef_fade_set(wk, 0.0f);
    wk->lw[0] = 1;
    return wk;
}

Work* set02_05_set()
{
    Work* first = set02_05_make();
    return stg02_first(first, set02_05_pole_make());
}

/* ---- the turning, swinging and sliding machine parts ---- */
static const f32 _set02_06_swing_a_tbl[2][3] = {{-17, 0, 0}, {17, 0, 0}};
static const f32 _set02_06_swing_a_arm_tbl[2][3] = {{17, 0, 0}, {-17, 0, 0}};
static const f32 _set02_06_slide_a_tbl[2][3] = {{-995, 100, -1031}, {-995, -190, -1031}};
static const f32 _set02_06_slide_a_arm_tbl[2][3] = {{-19.9389f, -20, 0}, {19.2514f, -20, 0}};
static const f32 _set02_06_swing_b_tbl[2][3] = {{77.9223f, -20, 0}, {20.3973f, -20, 0}};
static const f32 _set02_06_slide_b_tbl[2][3] = {{-849.8f, -50, -384.64f}, {-849.8f, 120, -384.64f}};
static const f32 _set02_06_slide_b_arm_tbl[2][3] = {{14, 63, 0}, {-28, 63, 0}};
static const Set02Swing set02_06_swing_a = {_set02_06_swing_a_tbl, 150, 0};
static const Set02Swing set02_06_swing_a_arm = {_set02_06_swing_a_arm_tbl, 150, 0};
static const Set02Swing set02_06_slide_a = {_set02_06_slide_a_tbl, 100, 1};
static const Set02Swing set02_06_slide_a_arm = {_set02_06_slide_a_arm_tbl, 100, 0};
static const Set02Swing set02_06_swing_b = {_set02_06_swing_b_tbl, 100, 0};
static const Set02Swing set02_06_slide_b = {_set02_06_slide_b_tbl, 60, 1};
static const Set02Swing set02_06_slide_b_arm = {_set02_06_slide_b_arm_tbl, 60, 0};

static void set02_06_swing_a_move(Work* wk)
{
    set02_swing_move(wk, set02_06_swing_a);
}
static void set02_06_swing_a_arm_move(Work* wk)
{
    set02_swing_move(wk, set02_06_swing_a_arm);
}
static void set02_06_slide_a_move(Work* wk)
{
    set02_swing_move(wk, set02_06_slide_a);
}
static void set02_06_slide_a_arm_move(Work* wk)
{
    set02_swing_move(wk, set02_06_slide_a_arm);
}
static void set02_06_swing_b_move(Work* wk)
{
    set02_swing_move(wk, set02_06_swing_b);
}
static void set02_06_slide_b_move(Work* wk)
{
    set02_swing_move(wk, set02_06_slide_b);
}
static void set02_06_slide_b_arm_move(Work* wk)
{
    set02_swing_move(wk, set02_06_slide_b_arm);
}

/* The turning parts: x angle = t x the step, t from 0 below its wrap; lw[0] the step in
   tenths of a degree, lw[1] the counter's advance, lw[2] its wrap. */
static void set02_06_spin_main(Work* wk)
{
    if (wk->routine_no[0] != 0) return;
    wk->rot[0] = stg_deg_ang((f32)wk->timer * ((f32)wk->lw[0] / 10.0f));
    wk->timer = (s16)((wk->timer + wk->lw[1]) % wk->lw[2]);
}

static Work* set02_06_spin(s32 model, const f32* pos, f32 yrot, s32 step10, s32 adv, s32 wrap)
{
    Work* wk = stg02_work_get(set02_06_spin_main, model, model == 8 ? 0x803 : 0x807, pos);
    if (!wk) return nullptr;
    wk->rot[1] = stg_deg_ang(yrot);
    wk->lw[0] = step10;
    wk->lw[1] = adv;
    wk->lw[2] = wrap;
    return wk;
}

static Work* set02_06_swing(Work* parent, WorkFn* fn, s32 model, u32 disp, const f32* pos, f32 rx,
                            f32 ry)
{
    Work* wk = stg02_child_get(parent, fn, model, disp, pos);
    if (wk) stg02_rot_set(wk, rx, ry, 0.0f);
    return wk;
}

Work* set02_06_set()
{
    static const f32 spin0_pos[3] = {-298.0f, 0.0f, -436.0f};
    static const f32 swing_a_pos[3] = {-560.999f, 127.231f, -743.256f};
    static const f32 swing_a_arm_pos[3] = {2.581f, 8.329f, 454.496f};
    static const f32 slide_a_arm_pos[3] = {-82.921f, 305.0f, 8.2f};
    static const f32 swing_b_pos[3] = {-1173.4f, 849.157f, -773.845f};
    static const f32 spin1_pos[3] = {-1243.41f, 158.793f, -364.339f};
    static const f32 spin2_pos[3] = {-1240.75f, 838.199f, -797.21f};
    static const f32 spin3_pos[3] = {-1302.61f, 838.199f, -822.564f};
    static const f32 spin4_pos[3] = {-1396.16f, 831.2f, -858.146f};
    static const f32 slide_b_arm_pos[3] = {-12.968f, 198.234f, -9.922f};

    /* the first object made is the creator's answer */
    Work* first = set02_06_spin(8, spin0_pos, 0.0f, 15, 1, 240);
    Work* sa = set02_06_swing(nullptr, set02_06_swing_a_move, 9, 0x803, swing_a_pos, 0, 0);
    if (sa) set02_06_swing(sa, set02_06_swing_a_arm_move, 10, 0x803, swing_a_arm_pos, 17.0f, 0.0f);
    first = stg02_first(first, sa);
    Work* la =
        set02_06_swing(nullptr, set02_06_slide_a_move, 13, 0x801, _set02_06_slide_a_tbl[0], 0, 0);
    if (la)
        set02_06_swing(la, set02_06_slide_a_arm_move, 14, 0x807, slide_a_arm_pos, -19.93f, -20.0f);
    first = stg02_first(first, la);
    first = stg02_first(first, set02_06_swing(nullptr, set02_06_swing_b_move, 15, 0x807,
                                              swing_b_pos, 77.92f, -20.0f));
    first = stg02_first(first, set02_06_spin(16, spin1_pos, 72.81f, 5, 1, 720));
    first = stg02_first(first, set02_06_spin(17, spin2_pos, -21.19f, 10, 3, 360));
    first = stg02_first(first, set02_06_spin(18, spin3_pos, -20.62f, 10, 2, 360));
    first = stg02_first(first, set02_06_spin(19, spin4_pos, -21.77f, 10, 1, 360));
    Work* lb =
        set02_06_swing(nullptr, set02_06_slide_b_move, 11, 0x801, _set02_06_slide_b_tbl[0], 0, 0);
    if (lb) set02_06_swing(lb, set02_06_slide_b_arm_move, 12, 0x807, slide_b_arm_pos, 14.0f, 63.0f);
    return stg02_first(first, lb);
}

/* ---- the far light ---- */
static const s32 _set02_07_obj_tbl[4] = {45, 46, 47, 48};
static const f32 _set02_07_pos[3] = {2040.0f, -560.0f, -12890.0f};

/* timer t; wb[0] the model frame. */
static void set02_07_main(Work* wk)
{
    const s32 t = wk->timer + 1;
    if (t > 9) {
        wk->timer = 0;
        wk->wb[0] = (u8)((wk->wb[0] + 1) & 3);
        wk->model = stg_obj(_set02_07_obj_tbl[wk->wb[0]]);
        wk->disp_on ^= 1;
    } else {
        wk->timer = (s16)t;
        if ((t & 1) == 0) wk->disp_on ^= 1;
    }
}

Work* set02_07_make()
{
    return stg02_work_get(set02_07_main, 45, 0x801, _set02_07_pos);
}

Work* set02_07_set()
{
    return set02_07_make();
}
} /* namespace GAME_NS */
