/* The camera: the fight program that follows the two point fighters in its x and y modes,
   the scripted paths of the 3-D screens, the screen quakes, and the projection and view
   matrices of the fight, its far layer, the 3-D screens and the 2-D layer. */
#include "game/scr.h"

#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR ScrWork scr_work;
GAME_VAR Cptr<PlayerWork> scr_pl1w, scr_pl2w;

static constexpr f32 EYE_Y = 95.0f;
static constexpr f32 EYE_Z = 812.3573f; /* 320 / tan 21.5 degrees: 640 units across at z 0 */
static constexpr f32 HALF_W = 320.0f;
static constexpr f32 CENTER_OFS = 98.4f; /* the vertical shift of -0.41 times 240 */
static constexpr f32 Y_MAX = 900.0f;
static constexpr f32 RISE_FROM = 350.0f;
static constexpr u8 BOSS = 0x1A; /* the giant final form */

/* The smoothed eye and target, and the running state of a path and of a quake. */
GAME_VAR static f32 eye_now[3], target_now[3];
struct ScrRun {
    s32 cnt[4]; /* frames run by the eye move, target move, eye turn, target turn */
    f32 eye_delta[3], target_delta[3];
    f32 eye_turn[3], target_turn[3]; /* the accumulated angles, degrees */
    f32 eye_turn_delta[3], target_turn_delta[3];
    u8 quake_on;
    s32 quake_time;
    f32 quake_sign, quake_amp, quake_dec;
};
GAME_VAR static ScrRun scr_run;

static PlayerWork& p1()
{
    return *scr_pl1w;
}

static PlayerWork& p2()
{
    return *scr_pl2w;
}

/* ---- approach, limits and edges ---- */

static void scr_eye_x_set(s32 d)
{
    eye_now[0] += (scr_work.eye_goal[0] - eye_now[0]) / (f32)d;
    scr_work.eye[0] = eye_now[0];
}

static void scr_eye_yz_set(s32 d)
{
    for (int i = 1; i < 3; i++) {
        eye_now[i] += (scr_work.eye_goal[i] - eye_now[i]) / (f32)d;
        scr_work.eye[i] = eye_now[i];
    }
}

static void scr_target_x_set(s32 d)
{
    target_now[0] += (scr_work.target_goal[0] - target_now[0]) / (f32)d;
    scr_work.target[0] = target_now[0];
}

static void scr_target_yz_set(s32 d)
{
    for (int i = 1; i < 3; i++) {
        target_now[i] += (scr_work.target_goal[i] - target_now[i]) / (f32)d;
        scr_work.target[i] = target_now[i];
    }
}

static void scr_x_limit()
{
    ScrWork& s = scr_work;
    if (s.eye_goal[0] + HALF_W > s.limit_right) {
        s.eye_goal[0] = s.limit_right - HALF_W;
        s.target_goal[0] = s.eye_goal[0];
    }
    if (s.eye_goal[0] - HALF_W < s.limit_left) {
        s.eye_goal[0] = s.limit_left + HALF_W;
        s.target_goal[0] = s.eye_goal[0];
    }
}

static void scr_y_limit()
{
    ScrWork& s = scr_work;
    if (s.eye_goal[1] < EYE_Y) s.eye_goal[1] = EYE_Y;
    if (s.eye_goal[1] > Y_MAX) s.eye_goal[1] = Y_MAX;
    s.target_goal[1] = s.eye_goal[1];
}

static void scr_edge_set()
{
    ScrWork& s = scr_work;
    s.left = s.eye[0] - HALF_W;
    s.right = s.eye[0] + HALF_W;
    s.center_y = s.eye[1] + CENTER_OFS;
    s.top = s.center_y + 240.0f;
    s.bottom = s.center_y - 240.0f;
}

/* ---- x modes ---- */

/* A goal x on a fighter, clamped, approached by d. */
static void x_follow(f32 x, s32 d)
{
    scr_work.eye_goal[0] = x;
    scr_x_limit();
    scr_work.target_goal[0] = scr_work.eye_goal[0];
    scr_eye_x_set(d);
    scr_target_x_set(d);
}

static f32 toward(f32 from, f32 to, f32 by)
{
    return to < from ? from - by : from + by;
}

static void scr_x_normal(s32)
{
    const f32 x1 = p1().pos[0], x2 = p2().pos[0];
    f32 g = scr_work.eye_goal[0];
    const f32 gap = x1 - x2;
    if (gap > 400.0f || gap < -400.0f) {
        g = (x1 + x2) * 0.5f;
    } else {
        f32 e1 = (x1 < g ? g - x1 : x1 - g) - 200.0f;
        f32 e2 = (x2 < g ? g - x2 : x2 - g) - 200.0f;
        if (e1 < 0.0f) e1 = 0.0f;
        if (e2 < 0.0f) e2 = 0.0f;
        if (e2 > e1)
            g = toward(g, x2, e2);
        else if (e1 > 0.0f)
            g = toward(g, x1, e1);
    }
    x_follow(g, 8);
}

static void scr_x_stop(s32)
{
    scr_x_limit();
    scr_work.move_flag[0] = scr_work.move_flag[1] = 0;
}

static void scr_x_pl1(s32 d)
{
    x_follow(p1().pos[0], d);
}

static void scr_x_pl2(s32 d)
{
    x_follow(p2().pos[0], d);
}

/* The fight mode (routine byte 1): 0 normal, 1 throwing, 2 being thrown, 3 damage. */
static u8 fight_mode(const PlayerWork& p)
{
    return p.routine_no[1];
}

static PlayerWork& catch_pick()
{
    return fight_mode(p1()) == 1 || fight_mode(p2()) == 2 ? p1() : p2();
}

static PlayerWork& caught_pick()
{
    return fight_mode(p1()) == 2 ? p1() : p2();
}

static PlayerWork& dm_pick()
{
    return fight_mode(p1()) == 3 ? p1() : p2();
}

static PlayerWork& boss_pick()
{
    return p1().kind == BOSS ? p1() : p2();
}

static void scr_x_catch(s32)
{
    x_follow(catch_pick().pos[0], 16);
}

static void scr_x_caught(s32)
{
    x_follow(caught_pick().pos[0], 16);
}

static void scr_x_dm(s32)
{
    x_follow(dm_pick().pos[0], 16);
}

static void scr_x_vaskor(s32)
{
    x_follow(boss_pick().pos[0], 2);
}

static void scr_x_hold(s32)
{
    x_follow(scr_work.eye_goal[0], 8);
}

static void scr_x_reset(s32)
{
    ScrWork& s = scr_work;
    s.eye_goal[0] = s.target_goal[0] = eye_now[0] = target_now[0] = 0.0f;
    s.eye[0] = s.target[0] = 0.0f;
}

typedef void ScrModeFn(s32 d);
static ScrModeFn* const scr_x_tbl[SCR_MODE_MAX] = {
    scr_x_normal, /* 0 */
    scr_x_stop,   /* 1 */
    scr_x_stop,   /* 2 */
    scr_x_pl1,    /* 3 */
    scr_x_pl2,    /* 4 */
    scr_x_catch,  /* 5 */
    scr_x_caught, /* 6 */
    scr_x_normal, /* 7 */
    scr_x_dm,     /* 8 */
    scr_x_vaskor, /* 9 */
    scr_x_hold,   /* 10 */
    scr_x_reset,  /* 11 */
    scr_x_normal, /* 12 */
};

/* ---- y modes ---- */

/* The top of a fighter's box; the giant forms 0x18-0x1A count from their feet. */
static f32 pl_top(const PlayerWork& p)
{
    if (p.kind >= 0x18 && p.kind <= BOSS) return p.pos[1];
    return p.pos[1] + p.box_top * 15.0f / 7.0f;
}

/* The eye raised to keep a top in view, clamped, approached by d (the y-z approach also
   returns the eye's distance to normal). */
static void y_follow_top(f32 top, s32 d)
{
    ScrWork& s = scr_work;
    s.rise = top > RISE_FROM ? top - RISE_FROM : 0.0f;
    s.eye_goal[1] = EYE_Y + s.rise;
    scr_y_limit();
    scr_eye_yz_set(d);
    scr_target_yz_set(d);
}

static void y_follow(const PlayerWork& p)
{
    y_follow_top(pl_top(p), p.kind == BOSS ? 2 : 4);
}

static void scr_y_normal(s32)
{
    const f32 t1 = pl_top(p1()), t2 = pl_top(p2());
    y_follow_top(t1 > t2 ? t1 : t2, 4);
}

static void scr_y_stop(s32)
{
    scr_y_limit();
    scr_work.move_flag[0] = scr_work.move_flag[1] = 0;
}

static void scr_y_pl1(s32)
{
    y_follow(p1());
}

static void scr_y_pl2(s32)
{
    y_follow(p2());
}

static void scr_y_catch(s32)
{
    y_follow(catch_pick());
}

static void scr_y_caught(s32)
{
    y_follow(caught_pick());
}

static void scr_y_base(s32)
{
    y_follow_top(0.0f, 4);
}

static void scr_y_dm(s32)
{
    y_follow(dm_pick());
}

static void scr_y_vaskor(s32)
{
    y_follow(boss_pick());
}

static void scr_y_stop_pl(s32)
{
    y_follow(p1().stop_bits ? p1() : p2());
}

static void scr_y_reset(s32)
{
    ScrWork& s = scr_work;
    s.eye_goal[1] = s.target_goal[1] = eye_now[1] = target_now[1] = EYE_Y;
    s.eye[1] = s.target[1] = EYE_Y;
}

static void scr_y_low(s32)
{
    y_follow(p1().pos[1] >= p2().pos[1] ? p2() : p1());
}

static ScrModeFn* const scr_y_tbl[SCR_MODE_MAX] = {
    scr_y_normal,  /* 0 */
    scr_y_stop,    /* 1 */
    scr_y_stop,    /* 2 */
    scr_y_pl1,     /* 3 */
    scr_y_pl2,     /* 4 */
    scr_y_catch,   /* 5 */
    scr_y_caught,  /* 6 */
    scr_y_base,    /* 7 */
    scr_y_dm,      /* 8 */
    scr_y_vaskor,  /* 9 */
    scr_y_stop_pl, /* 10 */
    scr_y_reset,   /* 11 */
    scr_y_low,     /* 12 */
};

/* A stored mode past the tables is a caller's fault; release builds run the normal mode. */
static u8 mode_ix(u8 m)
{
    GAME_ASSERT(m < SCR_MODE_MAX);
    return m < SCR_MODE_MAX ? m : 0;
}

static void scr_mode_move()
{
    ScrWork& s = scr_work;
    PlayerWork &a = p1(), &b = p2();
    if (a.stop_bits || b.stop_bits) {
        scr_x_tbl[s.x_mode == 1 ? 1 : mode_ix(s.freeze_x_mode)](8);
        scr_y_tbl[mode_ix(s.freeze_y_mode)](8);
    } else if (a.snap || b.snap) {
        scr_x_stop(8);
        scr_y_normal(8);
    } else if (a.stage_end_flag || b.stage_end_flag) {
        if (a.catch_cnt == b.catch_cnt && a.catch_cnt != 0) {
            scr_x_normal(8);
            scr_y_normal(8);
        } else if (a.stage_end_flag) {
            scr_x_pl1(2);
            scr_y_pl1(8);
        } else {
            scr_x_pl2(2);
            scr_y_pl2(8);
        }
    } else {
        scr_x_tbl[mode_ix(s.x_mode)](8);
        scr_y_tbl[mode_ix(s.y_mode)](8);
    }
}

/* ---- exception modes ---- */

/* The mode the camera rests in: on the opponent while a side's point is the giant form. */
static u8 rest_mode()
{
    const PlayerWork* a = vs_sys_work.team[0];
    const PlayerWork* b = vs_sys_work.team[3];
    if (a && a->kind == BOSS) return 4;
    if (b && b->kind == BOSS) return 3;
    return 0;
}

void scr_excep_clr()
{
    scr_work.x_mode = scr_work.y_mode = rest_mode();
}

void scr_excep_x_clr()
{
    if (scr_work.x_mode != 2) scr_work.x_mode = rest_mode();
}

void scr_excep_y_clr()
{
    if (scr_work.y_mode != 2) scr_work.y_mode = rest_mode();
}

void scr_excep_set(PlayerWork* p, s32 x_mode, s32 y_mode)
{
    ScrWork& s = scr_work;
    GAME_ASSERT(x_mode >= 0 && x_mode <= SCR_MODE_KEEP);
    GAME_ASSERT(y_mode >= 0 && y_mode <= SCR_MODE_KEEP);
    /* Release builds keep a mode they were given out of range. */
    if (x_mode < 0 || x_mode > SCR_MODE_KEEP) x_mode = SCR_MODE_KEEP;
    if (y_mode < 0 || y_mode > SCR_MODE_KEEP) y_mode = SCR_MODE_KEEP;
    if (!p) {
        if (x_mode != SCR_MODE_KEEP) s.x_mode = (u8)x_mode;
        if (y_mode != SCR_MODE_KEEP) s.y_mode = (u8)y_mode;
        return;
    }
    if (p->team_pos != 0) return;
    if (x_mode == 0)
        scr_excep_x_clr();
    else if (x_mode != SCR_MODE_KEEP)
        s.x_mode = (u8)x_mode;
    if (y_mode == 0)
        scr_excep_y_clr();
    else if (y_mode != SCR_MODE_KEEP)
        s.y_mode = (u8)y_mode;
    if (x_mode == 1 || y_mode == 1) s.mode1_side = p->side;
}

/* Both fighters in one fight mode: over unless both stand in normal play with one of them
   still busy in an attack above the normal range. */
static s32 excep_common_ck()
{
    const PlayerWork &a = p1(), &b = p2();
    if (fight_mode(a) != 0) return 1;
    if (a.kind == BOSS) return b.act <= 20;
    if (b.kind == BOSS) return a.act <= 20;
    return (a.act <= 20 && b.act <= 20) || a.act == 32;
}

/* Mode 1 with mode 8 on the other axis ends as the common check says; otherwise it ends
   once the fighter who asked for it is in damage. */
static s32 excep_mode1_ck(u8 other)
{
    if (other == 8) return fight_mode(p1()) == fight_mode(p2()) ? excep_common_ck() : 0;
    const PlayerWork& m = scr_work.mode1_side ? p2() : p1();
    return fight_mode(m) == 3;
}

s32 scr_excep_ck()
{
    const ScrWork& s = scr_work;
    if (vs_sys_work.state <= 3) return 0;
    if (s.x_mode == 1) return excep_mode1_ck(s.y_mode);
    if (s.y_mode == 1) return excep_mode1_ck(s.x_mode);
    const u8 m1 = fight_mode(p1()), m2 = fight_mode(p2());
    if (m1 != m2 || m1 == 2) return 0;
    return excep_common_ck();
}

/* ---- quakes ---- */

static const f32 quake_amp_tbl[3] = {5.0f, 12.5f, 20.0f}; /* kinds 1-3 */

static void quake_start(s32 n)
{
    ScrRun& q = scr_run;
    q.quake_on = 1;
    q.quake_time = 20;
    q.quake_amp = quake_amp_tbl[n - 1];
    q.quake_sign = 1.0f;
    q.quake_dec = q.quake_amp / 20.0f;
}

typedef void QuakeFn(s32 n);
static QuakeFn* const quake_jmp[3] = {quake_start, quake_start, quake_start};

static void scr_quake(s32 n)
{
    ScrWork& s = scr_work;
    ScrRun& q = scr_run;
    if (n < 1 || n > 3) { /* a kind no table has: drop the request */
        s.quake_no = 0;
        q.quake_on = 0;
        return;
    }
    if (s.quake_restart) {
        s.quake_restart = 0;
        q.quake_on = 0;
    }
    if (!q.quake_on) quake_jmp[n - 1](n);
    /* quirk: the shake is added to the eye as it stands; a y mode that does not approach
       keeps the sum of the steps (half the start size) once the quake is over. */
    if (q.quake_time > 0) {
        q.quake_time--;
        s.eye[1] = s.eye[1] + q.quake_sign * q.quake_amp;
        s.target[1] = s.eye[1];
        q.quake_sign = -q.quake_sign;
        q.quake_amp -= q.quake_dec;
    }
    if (q.quake_time <= 0) {
        q.quake_on = 0;
        s.quake_no = 0;
    }
}

/* ---- the fight program ---- */

static void scr_normal_move()
{
    ScrWork& s = scr_work;
    memcpy(s.eye_old, s.eye, sizeof s.eye);
    memcpy(s.target_old, s.target, sizeof s.target);
    s.rise = 0.0f;
    s.eye_goal[2] = EYE_Z;
    if (!s.first_frame) {
        s.first_frame = 1;
        return;
    }
    if (scr_excep_ck()) scr_excep_clr();
    scr_mode_move();
    if (s.quake_no) scr_quake(s.quake_no);
    scr_edge_set();
}

static void scr_normal()
{
    if (scr_work.phase == 0) {
        scr_work_init();
        scr_work.phase = 1;
        return;
    }
    scr_normal_move();
}

/* ---- scripted paths ---- */

struct ScrPathPos { /* 24 bytes */
    f32 eye[3], target[3];
};
struct ScrPathTurn { /* 24 bytes: degrees */
    f32 eye[3], target[3];
};

/* Authored: the in-between steps of the attract dolly. The eye eases in from z 86.4 to
   27.2 (step 19) and back out to 81.2 (step 37) while x eases from 9 to 0; the last step
   rests there. */
static const ScrPathPos path0_pos[39] = {
    {{9.00f, 15.40f, 86.40f}, {0.0f, 18.6f, 0.0f}}, /* 0 */
    {{8.98f, 15.40f, 86.00f}, {0.0f, 18.6f, 0.0f}}, /* 1 */
    {{8.94f, 15.40f, 84.80f}, {0.0f, 18.6f, 0.0f}}, /* 2 */
    {{8.85f, 15.40f, 82.83f}, {0.0f, 18.6f, 0.0f}}, /* 3 */
    {{8.74f, 15.40f, 80.16f}, {0.0f, 18.6f, 0.0f}}, /* 4 */
    {{8.60f, 15.40f, 76.85f}, {0.0f, 18.6f, 0.0f}}, /* 5 */
    {{8.43f, 15.40f, 72.99f}, {0.0f, 18.6f, 0.0f}}, /* 6 */
    {{8.23f, 15.40f, 68.69f}, {0.0f, 18.6f, 0.0f}}, /* 7 */
    {{8.00f, 15.40f, 64.07f}, {0.0f, 18.6f, 0.0f}}, /* 8 */
    {{7.75f, 15.40f, 59.24f}, {0.0f, 18.6f, 0.0f}}, /* 9 */
    {{7.47f, 15.40f, 54.36f}, {0.0f, 18.6f, 0.0f}}, /* 10 */
    {{7.18f, 15.40f, 49.53f}, {0.0f, 18.6f, 0.0f}}, /* 11 */
    {{6.86f, 15.40f, 44.91f}, {0.0f, 18.6f, 0.0f}}, /* 12 */
    {{6.53f, 15.40f, 40.61f}, {0.0f, 18.6f, 0.0f}}, /* 13 */
    {{6.18f, 15.40f, 36.75f}, {0.0f, 18.6f, 0.0f}}, /* 14 */
    {{5.82f, 15.40f, 33.44f}, {0.0f, 18.6f, 0.0f}}, /* 15 */
    {{5.45f, 15.40f, 30.77f}, {0.0f, 18.6f, 0.0f}}, /* 16 */
    {{5.07f, 15.40f, 28.80f}, {0.0f, 18.6f, 0.0f}}, /* 17 */
    {{4.69f, 15.40f, 27.60f}, {0.0f, 18.6f, 0.0f}}, /* 18 */
    {{4.31f, 15.40f, 27.20f}, {0.0f, 18.6f, 0.0f}}, /* 19 */
    {{3.93f, 15.40f, 27.61f}, {0.0f, 18.6f, 0.0f}}, /* 20 */
    {{3.55f, 15.40f, 28.83f}, {0.0f, 18.6f, 0.0f}}, /* 21 */
    {{3.18f, 15.40f, 30.82f}, {0.0f, 18.6f, 0.0f}}, /* 22 */
    {{2.82f, 15.40f, 33.52f}, {0.0f, 18.6f, 0.0f}}, /* 23 */
    {{2.47f, 15.40f, 36.84f}, {0.0f, 18.6f, 0.0f}}, /* 24 */
    {{2.14f, 15.40f, 40.70f}, {0.0f, 18.6f, 0.0f}}, /* 25 */
    {{1.82f, 15.40f, 44.97f}, {0.0f, 18.6f, 0.0f}}, /* 26 */
    {{1.53f, 15.40f, 49.51f}, {0.0f, 18.6f, 0.0f}}, /* 27 */
    {{1.25f, 15.40f, 54.20f}, {0.0f, 18.6f, 0.0f}}, /* 28 */
    {{1.00f, 15.40f, 58.89f}, {0.0f, 18.6f, 0.0f}}, /* 29 */
    {{0.77f, 15.40f, 63.43f}, {0.0f, 18.6f, 0.0f}}, /* 30 */
    {{0.57f, 15.40f, 67.70f}, {0.0f, 18.6f, 0.0f}}, /* 31 */
    {{0.40f, 15.40f, 71.56f}, {0.0f, 18.6f, 0.0f}}, /* 32 */
    {{0.26f, 15.40f, 74.88f}, {0.0f, 18.6f, 0.0f}}, /* 33 */
    {{0.15f, 15.40f, 77.58f}, {0.0f, 18.6f, 0.0f}}, /* 34 */
    {{0.06f, 15.40f, 79.57f}, {0.0f, 18.6f, 0.0f}}, /* 35 */
    {{0.02f, 15.40f, 80.79f}, {0.0f, 18.6f, 0.0f}}, /* 36 */
    {{0.00f, 15.40f, 81.20f}, {0.0f, 18.6f, 0.0f}}, /* 37 */
    {{0.00f, 15.40f, 81.20f}, {0.0f, 18.6f, 0.0f}}, /* 38 */
};

/* The select entry's descent; step 0 holds the select's own start view, step 1 raises the
   target while the eye waits high above. */
static const ScrPathPos path1_pos[7] = {
    {{0.0f, 1080.0f, 0.1f}, {0.0f, 95.0f, 0.0f}},    /* 0 */
    {{0.0f, 1080.0f, 0.1f}, {0.0f, 190.0f, 0.0f}},   /* 1 */
    {{0.0f, 530.0f, 0.1f}, {0.0f, 190.0f, 0.0f}},    /* 2 */
    {{0.0f, 484.45f, 170.1f}, {0.0f, 190.0f, 0.0f}}, /* 3 */
    {{0.0f, 360.0f, 294.54f}, {0.0f, 190.0f, 0.0f}}, /* 4 */
    {{0.0f, 190.0f, 340.1f}, {0.0f, 190.0f, 0.0f}},  /* 5 */
    {{0.0f, 95.0f, 812.36f}, {0.0f, 190.0f, 0.0f}},  /* 6 */
};

static const ScrPathPos path2_pos[1] = {
    {{0.0f, 190.0f, 90.0f}, {0.0f, 190.0f, 0.0f}}, /* 0 */
};

/* Authored: the ranking's winding pull-back. The eye eases from (-7.1, -4.6, 9.4) to
   (-29.8, -26.8, 54.2), swinging up to 2 units to each side of the straight course; the
   target keeps one unit ahead of it in -z (the ranking's own view direction), so that the
   eye never stands on the point it looks at. */
static const ScrPathPos path3_pos[26] = {
    {{-7.10f, -4.60f, 9.40f}, {-7.10f, -4.60f, 8.40f}},       /* 0 */
    {{-6.84f, -5.04f, 9.58f}, {-6.84f, -5.04f, 8.58f}},       /* 1 */
    {{-6.78f, -5.64f, 10.10f}, {-6.78f, -5.64f, 9.10f}},      /* 2 */
    {{-6.94f, -6.36f, 10.97f}, {-6.94f, -6.36f, 9.97f}},      /* 3 */
    {{-7.32f, -7.18f, 12.17f}, {-7.32f, -7.18f, 11.17f}},     /* 4 */
    {{-7.94f, -8.08f, 13.68f}, {-7.94f, -8.08f, 12.68f}},     /* 5 */
    {{-8.78f, -9.04f, 15.47f}, {-8.78f, -9.04f, 14.47f}},     /* 6 */
    {{-9.84f, -10.03f, 17.52f}, {-9.84f, -10.03f, 16.52f}},   /* 7 */
    {{-11.10f, -11.05f, 19.80f}, {-11.10f, -11.05f, 18.80f}}, /* 8 */
    {{-12.54f, -12.08f, 22.26f}, {-12.54f, -12.08f, 21.26f}}, /* 9 */
    {{-14.12f, -13.11f, 24.88f}, {-14.12f, -13.11f, 23.88f}}, /* 10 */
    {{-15.81f, -14.15f, 27.60f}, {-15.81f, -14.15f, 26.60f}}, /* 11 */
    {{-17.56f, -15.18f, 30.39f}, {-17.56f, -15.18f, 29.39f}}, /* 12 */
    {{-19.34f, -16.22f, 33.21f}, {-19.34f, -16.22f, 32.21f}}, /* 13 */
    {{-21.09f, -17.25f, 36.00f}, {-21.09f, -17.25f, 35.00f}}, /* 14 */
    {{-22.78f, -18.29f, 38.72f}, {-22.78f, -18.29f, 37.72f}}, /* 15 */
    {{-24.36f, -19.32f, 41.34f}, {-24.36f, -19.32f, 40.34f}}, /* 16 */
    {{-25.80f, -20.35f, 43.80f}, {-25.80f, -20.35f, 42.80f}}, /* 17 */
    {{-27.06f, -21.37f, 46.08f}, {-27.06f, -21.37f, 45.08f}}, /* 18 */
    {{-28.12f, -22.36f, 48.13f}, {-28.12f, -22.36f, 47.13f}}, /* 19 */
    {{-28.96f, -23.32f, 49.92f}, {-28.96f, -23.32f, 48.92f}}, /* 20 */
    {{-29.58f, -24.22f, 51.43f}, {-29.58f, -24.22f, 50.43f}}, /* 21 */
    {{-29.96f, -25.04f, 52.63f}, {-29.96f, -25.04f, 51.63f}}, /* 22 */
    {{-30.12f, -25.76f, 53.50f}, {-30.12f, -25.76f, 52.50f}}, /* 23 */
    {{-30.06f, -26.36f, 54.02f}, {-30.06f, -26.36f, 53.02f}}, /* 24 */
    {{-29.80f, -26.80f, 54.20f}, {-29.80f, -26.80f, 53.20f}}, /* 25 */
};

/* Authored: the ranking's twist eases from -3.78 to -21.77 degrees with the pull-back. */
static const ScrPathTurn path3_turn[26] = {
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.78f}},  /* 0 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.85f}},  /* 1 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -4.06f}},  /* 2 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -4.41f}},  /* 3 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -4.89f}},  /* 4 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -5.50f}},  /* 5 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -6.22f}},  /* 6 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -7.04f}},  /* 7 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -7.96f}},  /* 8 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -8.95f}},  /* 9 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -10.00f}}, /* 10 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -11.09f}}, /* 11 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -12.21f}}, /* 12 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -13.34f}}, /* 13 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -14.46f}}, /* 14 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -15.55f}}, /* 15 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -16.60f}}, /* 16 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -17.59f}}, /* 17 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -18.51f}}, /* 18 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -19.33f}}, /* 19 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -20.05f}}, /* 20 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -20.66f}}, /* 21 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -21.14f}}, /* 22 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -21.49f}}, /* 23 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -21.70f}}, /* 24 */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -21.77f}}, /* 25 */
};

static const ScrPathPos path4_pos[1] = {
    {{0.0f, 95.0f, 812.36f}, {0.0f, 190.0f, 0.0f}}, /* 0 */
};

static const u16 path0_time[39] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,   5,
                                   5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1000};
static const u16 path1_time[7] = {100, 15, 30, 15, 12, 15, 18};
static const u16 path2_time[1] = {30};
static const u16 path3_time[26] = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
                                   6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
static const u16 path4_time[1] = {60};

static const u8 path_cnt_tbl[SCR_PATH_MAX] = {39, 7, 1, 26, 1};
static const u16* const path_time_tbl[SCR_PATH_MAX] = {path0_time, path1_time, path2_time,
                                                       path3_time, path4_time};
static const ScrPathPos* const path_pos_tbl[SCR_PATH_MAX] = {path0_pos, path1_pos, path2_pos,
                                                             path3_pos, path4_pos};
/* Null: the path does not turn. */
static const ScrPathTurn* const path_turn_tbl[SCR_PATH_MAX] = {nullptr, nullptr, nullptr,
                                                               path3_turn, nullptr};

static void path_turn_get(s32 path, s32 ix, f32* eye, f32* target)
{
    const ScrPathTurn* t = path_turn_tbl[path];
    for (int i = 0; i < 3; i++) {
        eye[i] = t ? t[ix].eye[i] : 0.0f;
        target[i] = t ? t[ix].target[i] : 0.0f;
    }
}

/* Moves now to goal over frames: the first frame takes the per-frame step, the last one
   lands exactly; the flag then reads 2. */
static void path_lerp(u8& flag, s32& cnt, f32* now, f32* delta, const f32* goal, s32 frames)
{
    if (flag == 2) return;
    if (flag == 0) {
        for (int i = 0; i < 3; i++) delta[i] = (goal[i] - now[i]) / (f32)frames;
        cnt = 0;
        flag = 1;
    }
    if (cnt < frames - 1) {
        for (int i = 0; i < 3; i++) now[i] += delta[i];
        cnt++;
    } else {
        for (int i = 0; i < 3; i++) now[i] = goal[i];
        flag = 2;
    }
}

static void scr_eye_move(s32 frames)
{
    ScrRun& r = scr_run;
    path_lerp(scr_work.move_flag[0], r.cnt[0], eye_now, r.eye_delta, scr_work.eye_goal, frames);
    memcpy(scr_work.eye, eye_now, sizeof eye_now);
}

static void scr_target_move(s32 frames)
{
    ScrRun& r = scr_run;
    path_lerp(scr_work.move_flag[1], r.cnt[1], target_now, r.target_delta, scr_work.target_goal,
              frames);
    memcpy(scr_work.target, target_now, sizeof target_now);
}

static s32 deg_angle(f32 deg)
{
    return (s32)(deg * 65536.0f / 360.0f);
}

/* v turned about the x axis (y-z plane), then y (x-z), then z (x-y), when asked. */
static void turn_vec(f32* v, const f32* deg, bool about_z)
{
    f32 s = nlSin(deg_angle(deg[0])), c = nlCos(deg_angle(deg[0]));
    f32 a = v[1] * c - v[2] * s, b = v[1] * s + v[2] * c;
    v[1] = a, v[2] = b;
    s = nlSin(deg_angle(deg[1])), c = nlCos(deg_angle(deg[1]));
    a = v[0] * c + v[2] * s, b = -v[0] * s + v[2] * c;
    v[0] = a, v[2] = b;
    if (!about_z) return;
    s = nlSin(deg_angle(deg[2])), c = nlCos(deg_angle(deg[2]));
    a = v[0] * c - v[1] * s, b = v[0] * s + v[1] * c;
    v[0] = a, v[1] = b;
}

static void scr_eye_turn(s32 frames)
{
    ScrWork& s = scr_work;
    ScrRun& r = scr_run;
    path_lerp(s.move_flag[2], r.cnt[2], r.eye_turn, r.eye_turn_delta, s.eye_angle, frames);
    f32 v[3] = {s.eye[0] - s.target[0], s.eye[1] - s.target[1], s.eye[2] - s.target[2]};
    turn_vec(v, r.eye_turn, true);
    for (int i = 0; i < 3; i++) s.eye[i] = s.target[i] + v[i];
}

static void scr_target_turn(s32 frames)
{
    ScrWork& s = scr_work;
    ScrRun& r = scr_run;
    path_lerp(s.move_flag[3], r.cnt[3], r.target_turn, r.target_turn_delta, s.target_angle, frames);
    f32 v[3] = {s.target[0] - s.eye[0], s.target[1] - s.eye[1], s.target[2] - s.eye[2]};
    turn_vec(v, r.target_turn, false);
    for (int i = 0; i < 3; i++) s.target[i] = s.eye[i] + v[i];
    s.twist = (u16)deg_angle(r.target_turn[2]);
}

static bool any_angle(const f32* a)
{
    return a[0] != 0.0f || a[1] != 0.0f || a[2] != 0.0f;
}

static void scr_demo_start(s32 path)
{
    ScrWork& s = scr_work;
    const ScrPathPos& p = path_pos_tbl[path][0];
    s.phase = 1;
    s.path_step = 1;
    memcpy(s.eye, p.eye, sizeof s.eye);
    memcpy(eye_now, p.eye, sizeof eye_now);
    memcpy(s.target, p.target, sizeof s.target);
    memcpy(target_now, p.target, sizeof target_now);
    path_turn_get(path, 0, s.eye_angle, s.target_angle);
    memcpy(scr_run.eye_turn, s.eye_angle, sizeof s.eye_angle);
    memcpy(scr_run.target_turn, s.target_angle, sizeof s.target_angle);
    memset(s.move_flag, 0, sizeof s.move_flag);
}

static void scr_demo_move(s32 path)
{
    ScrWork& s = scr_work;
    const s32 count = path_cnt_tbl[path];
    if (s.path_step < count) {
        if ((s.move_flag[0] | s.move_flag[1] | s.move_flag[2] | s.move_flag[3]) == 2) {
            memset(s.move_flag, 0, sizeof s.move_flag);
            s.path_step++;
        }
    }
    /* The end holds the last step's goals: its moves are done, so nothing changes. */
    s32 ix = s.path_step;
    if (ix >= count) {
        s.phase = 2;
        ix = count - 1;
    }
    const s32 frames = path_time_tbl[path][ix];
    const ScrPathPos& p = path_pos_tbl[path][ix];
    memcpy(s.eye_goal, p.eye, sizeof s.eye_goal);
    memcpy(s.target_goal, p.target, sizeof s.target_goal);
    path_turn_get(path, ix, s.eye_angle, s.target_angle);
    scr_eye_move(frames);
    scr_target_move(frames);
    if (any_angle(s.eye_angle)) scr_eye_turn(frames);
    if (any_angle(s.target_angle)) scr_target_turn(frames);
}

static void scr_demo()
{
    ScrWork& s = scr_work;
    GAME_ASSERT(s.path_no < SCR_PATH_MAX);
    if (s.path_no >= SCR_PATH_MAX) s.phase = 2; /* no such path: the camera holds */
    if (s.phase == 0) {
        scr_demo_start(s.path_no);
        return;
    }
    memcpy(s.eye_old, s.eye, sizeof s.eye);
    memcpy(s.target_old, s.target, sizeof s.target);
    if (s.phase == 1) scr_demo_move(s.path_no);
}

void scr_demo_set(s32 n)
{
    GAME_ASSERT(n >= 0 && n < SCR_PATH_MAX);
    if (n < 0 || n >= SCR_PATH_MAX) return; /* release builds: the camera goes on as it was */
    scr_work.phase = 1;
    scr_work.path_no = (u8)n;
    scr_work.path_step = 0;
    memset(scr_work.move_flag, 0, sizeof scr_work.move_flag);
}

/* ---- entry points ---- */

typedef void ScrProgFn();
static ScrProgFn* const scr_tbl[2] = {
    scr_normal, /* 0 */
    scr_demo,   /* 1 */
};

void scr_work_init()
{
    ScrWork& s = scr_work;
    memset(&s, 0, sizeof s);
    s.eye[1] = EYE_Y;
    s.eye[2] = EYE_Z;
    s.target[1] = EYE_Y;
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
    memset(&scr_run, 0, sizeof scr_run);
    memcpy(eye_now, s.eye, sizeof eye_now);
    memcpy(target_now, s.target, sizeof target_now);
    /* The edges are right before the first move: the fight camera stands still then. */
    scr_edge_set();
}

void scr_move()
{
    /* Before the teams are set up the members 0 of each side stand in. */
    scr_pl1w = vs_sys_work.team[0] ? vs_sys_work.team[0] : Cptr<PlayerWork>(&pl_work[0]);
    scr_pl2w = vs_sys_work.team[3] ? vs_sys_work.team[3] : Cptr<PlayerWork>(&pl_work[1]);
    GAME_ASSERT(scr_work.program < 2);
    if (scr_work.program < 2) scr_tbl[scr_work.program]();
}

void scr_quake_set(s32 no)
{
    scr_work.quake_no = (u8)no;
    scr_work.quake_restart = 1;
}

void scr_hyper_stop_set(s32 quake_no, s32 quake_restart, s32 freeze_x_mode, s32 freeze_y_mode)
{
    GAME_ASSERT(freeze_x_mode >= 0 && freeze_x_mode < SCR_MODE_MAX);
    GAME_ASSERT(freeze_y_mode >= 0 && freeze_y_mode < SCR_MODE_MAX);
    scr_work.quake_no = (u8)quake_no;
    scr_work.quake_restart = (u8)quake_restart;
    scr_work.freeze_x_mode = (u8)freeze_x_mode;
    scr_work.freeze_y_mode = (u8)freeze_y_mode;
}

/* ---- matrices ---- */

static void projection(bool shift, f32 amount, int angle)
{
    nlMatrixMode(3);
    nlUnitMatrix();
    if (shift) nlShiftPerspective(0.0f, amount);
    nlPerspectiveX(angle, 4.0f / 3.0f, 0.1f, 12000.0f);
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
    projection(true, scr_work.shift, view_angle());
    view(scr_work.eye, scr_work.target, scr_work.twist);
}

void scr_far_matrix_set()
{
    f32 eye[3], target[3];
    for (int i = 0; i < 3; i++) {
        eye[i] = scr_work.eye[i] * 0.1f;
        target[i] = scr_work.target[i] * 0.1f;
    }
    projection(true, scr_work.shift, view_angle());
    view(eye, target, scr_work.twist);
}

void scr_matrix_set3()
{
    projection(false, 0.0f, 7828); /* 43 degrees */
    view(scr_work.eye, scr_work.target, 0);
}

void scr_2d_matrix_set()
{
    projection(false, 0.0f, 0x4000); /* 90 degrees */
    nlMatrixMode(2);
    nlUnitMatrix();
    nlMatrixMode(1);
}
} /* namespace GAME_NS */
