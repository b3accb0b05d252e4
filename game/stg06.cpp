/* Stage design 06 (stages 0x06 and 0x0F): turning and rocking machine parts, the flier that
   crosses the sky once, the clock whose hands show the console clock, and the wall at the
   right end that breaks into nine pieces when the decisive blow drives a fighter into it. */
#include "game/ef_dust.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/stage.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
/* ---- machine parts ------------------------------------------------------------------- */

static const f32 _set06_00_a_pos_tbl[2][3] = {{-296.0f, 75.0f, -3157.0f},
                                              {-465.0f, -90.0f, -2745.0f}};
// 55160 of 65536 is about 303 degrees; the 6554 used for the rockers is about 36.
static const s32 _set06_00_a_rot_tbl[2] = {55160, 55160}; /* y, 16-bit angles */
static const f32 _set06_00_b_pos_tbl[2][3] = {{1260.0f, 1100.0f, -4110.0f},
                                              {2650.0f, 1100.0f, -5070.0f}};
static const s32 _set06_00_b_rot_tbl[2] = {6554, 6554};
static const f32 _set06_00_d_pos[3] = {-354.0f, -120.0f, -2450.0f};
static const f32 _set06_00_d_rot[3] = {-90.0f, 126.0f, 0.0f};

/* lw[0]: the counter; wheel 1 turns at half the speed of wheel 0. */
static void set06_00_a_main(Work* wk)
{
    if (wk->routine_no[0]) return;
    // At 1438 the wheels stand at 719 and 359.5 degrees, so the return to 0 closes two turns of
    // wheel 0 and one of wheel 1.
    if (++wk->lw[0] > 1438) wk->lw[0] = 0;
    wk->rot[0] = stg_deg_ang(wk->lw[0] * (wk->param ? 0.25f : 0.5f));
}

static void set06_00_b_main(Work* wk)
{
    wk->lw[0] += 2;
    if (wk->lw[0] > 358) wk->lw[0] = 0;
    // Rocks 45 degrees either way, one full swing in 180 frames.
    wk->rot[0] = stg_deg_ang(45.0f * nlSin(stg_deg_ang((f32)wk->lw[0])));
}

static void set06_00_b_arm_main(Work* wk)
{
    wk->lw[0] += 3;
    if (wk->lw[0] > 357) wk->lw[0] = 0;
    // This angle is relative to the rocker, whose matrix is the arm's parent. A swing takes 120
    // frames against the rocker's 180, so the pair repeats its joint movement every 360 frames.
    wk->rot[0] = stg_deg_ang(20.0f * nlSin(stg_deg_ang((f32)wk->lw[0])));
}

static void set06_00_d_main(Work* wk)
{
    if (++wk->lw[0] >= 360) wk->lw[0] = 0;
    // Swings between -135 and -45 degrees. It overwrites the x angle given at setup, which is the
    // middle of the swing; y and z keep their setup values.
    wk->rot[0] = stg_deg_ang(45.0f * nlSin(stg_deg_ang((f32)wk->lw[0])) - 90.0f);
}

static Work* set06_00_a_make(s32 i)
{
    Work* wk = stg_obj_make(set06_00_a_main, 1 + i, 0x807);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set06_00_a_pos_tbl[i], 12);
    wk->rot[1] = _set06_00_a_rot_tbl[i];
    wk->param = (u8)i;
    return wk;
}

static Work* set06_00_b_arm_set(Work* rocker)
{
    Work* wk = stg_obj_make(set06_00_b_arm_main, 7, 0x803);
    if (!wk) return nullptr;
    wk->parent = rocker;
    wk->parent_matrix = &rocker->matrix;
    return wk;
}

static Work* set06_00_b_make(s32 i)
{
    Work* wk = stg_obj_make(set06_00_b_main, 3, 0x807);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set06_00_b_pos_tbl[i], 12);
    wk->rot[1] = _set06_00_b_rot_tbl[i];
    wk->param = (u8)i;
    // The second rocker starts at 180, half a swing on, so the two lean opposite ways.
    wk->lw[0] = 180 * i;
    set06_00_b_arm_set(wk);
    return wk;
}

static Work* set06_00_d_set()
{
    Work* wk = stg_obj_make(set06_00_d_main, 6, 0x80F);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set06_00_d_pos, 12);
    for (s32 c = 0; c < 3; c++) wk->rot[c] = stg_deg_ang(_set06_00_d_rot[c]);
    return wk;
}

Work* set06_00_set()
{
    for (s32 i = 0; i < 2; i++) set06_00_a_make(i);
    for (s32 i = 0; i < 2; i++) set06_00_b_make(i);
    // The caller gets the last part alone; the wheels and rockers run on without being handed
    // back, and a null here says nothing about them.
    return set06_00_d_set();
}

/* ---- the flier ----------------------------------------------------------------------- */

static const f32 _set06_01_pos[3] = {-3848.0f, 3061.0f, -8948.0f};
static const MotionKey _set06_01_x_key[2] = {{0, -6000.0f}, {6000, 2675.0f}};
static const MotionKey _set06_01_y_key[2] = {{0, 3000.0f}, {6000, 3000.0f}};
static const MotionKey _set06_01_z_key[2] = {{0, -12200.0f}, {6000, 4826.0f}};

enum { SET06_01_LIFE = 6000 };

/* Crosses once, routine bytes 0-2 the cursors of its three tables, then frees itself. */
static void set06_01_main(Work* wk)
{
    // Positions are set for timer values 0 to 5999, and the call that finds 6000 frees the work.
    if (wk->timer > SET06_01_LIFE - 1) {
        work_free(wk);
        return;
    }
    // Each axis needs its own cursor, because the lookup is given the cursor's address and the
    // three tables are separate. These lines also replace the position copied at setup.
    wk->pos[0] = get_motion(_set06_01_x_key, &wk->routine_no[0], wk->timer);
    wk->pos[1] = get_motion(_set06_01_y_key, &wk->routine_no[1], wk->timer);
    wk->pos[2] = get_motion(_set06_01_z_key, &wk->routine_no[2], wk->timer);
    wk->timer++;
}

/* Drawn from the flier's matrix: it goes in the same frame as the flier. */
static void set06_01_rider_main(Work* wk)
{
    // The rider keeps its own count instead of looking at its parent. Both must use the same life,
    // as the rider's parent matrix lies inside the flier's work and would outlive it otherwise.
    if (wk->timer > SET06_01_LIFE - 1) {
        work_free(wk);
        return;
    }
    wk->timer++;
}

static Work* set06_01_rider_set(Work* flier)
{
    Work* wk = stg_obj_make(set06_01_rider_main, 11, 0x2800);
    if (!wk) return nullptr;
    wk->parent = flier;
    wk->parent_matrix = &flier->matrix;
    return wk;
}

Work* set06_01_set()
{
    Work* wk = stg_obj_make(set06_01_main, 5, 0x805);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set06_01_pos, 12);
    wk->rot[1] = stg_deg_ang(117.0f);
    set06_01_rider_set(wk);
    return wk;
}

/* ---- the clock ----------------------------------------------------------------------- */

static const f32 _set06_02_pos_tbl[2][3] = {{578.0f, 657.0f, -2640.0f}, {559.0f, 657.0f, -2670.0f}};
static const f32 _set06_02_rot_tbl[2] = {122.8f, 122.8f}; /* y, degrees */

/* Hand 0 the minutes, hand 1 the hours: a degree every two minutes. */
static void set06_02_main(Work* wk)
{
    s32 hour, minute;
    set06_02_time(&hour, &minute);
    // At 15:20 the minute hand stands at 120 degrees and the hour hand at (3 * 60 + 20) / 2 = 100.
    // Integer division drops the half degree of an odd minute.
    const s32 deg = wk->param == 0 ? minute * 6 : ((hour % 12) * 60 + minute) / 2;
    wk->rot[0] = stg_deg_ang((f32)deg);
}

static Work* set06_02_make(s32 i)
{
    Work* wk = stg_obj_make(set06_02_main, 9 + i, 0x807);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set06_02_pos_tbl[i], 12);
    wk->rot[1] = stg_deg_ang(_set06_02_rot_tbl[i]);
    wk->param = (u8)i;
    return wk;
}

Work* set06_02_set()
{
    Work* first = nullptr;
    for (s32 i = 0; i < 2; i++) {
        Work* wk = set06_02_make(i);
        if (!first) first = wk;
    }
    return first;
}

/* ---- the breakable wall -------------------------------------------------------------- */

static const f32 _set06_03_pos[3] = {1313.0f, 1197.0f, -730.0f};
static const f32 _set06_04_pos[3] = {1524.0f, 785.0f, -951.0f};
// Start places of pieces 0 to 3; the other five start at the wall's own position. Check for a < 4
// before indexing this table or the angle table below.
static const f32 _set06_04_from[4][3] = {
    {1299.0f, 1066.0f, -950.0f},
    {1305.0f, 1012.0f, -892.0f},
    {1332.0f, 955.0f, -839.0f},
    {1363.0f, 898.0f, -789.0f},
};
static const f32 _set06_04_rot_from[4][3] = {
    {0.0f, -82.1f, 0.0f},
    {0.0f, -51.7f, 0.0f},
    {0.0f, -45.0f, 0.0f},
    {0.0f, -45.0f, 0.0f},
};
static const f32 _set06_04_to[9][3] = {
    {945.0f, 36.0f, -960.0f},   {846.0f, 22.0f, -794.0f},   {1084.0f, 36.0f, -730.0f},
    {1152.0f, 22.0f, -561.0f},  {964.0f, -125.0f, -667.0f}, {1524.0f, 318.0f, -951.0f},
    {1524.0f, 395.0f, -931.0f}, {0.0f, 0.0f, 0.0f},         {1405.0f, 498.0f, -897.0f},
};
static const f32 _set06_04_rot_to[9][3] = {
    {181.16f, -82.1f, 0.0f},    {0.0f, -51.7f, 0.0f},     {188.04f, -45.0f, 0.0f},
    {99.78f, -44.17f, -16.23f}, {-38.9f, -69.0f, -54.9f}, {0.0f, -45.0f, 0.0f},
    {11.45f, -45.0f, 0.0f},     {0.0f, 0.0f, 0.0f},       {123.1f, -45.0f, 0.0f},
};
static const f32 _set06_04_land_pos[2][3] = {{1191.0f, 26.0f, -338.0f}, {782.0f, 36.0f, -650.0f}};

constexpr s32 SET06_WALL_MARGIN = 50;
constexpr s32 SET06_PIECE_TIME = 50;
constexpr s32 SET06_PIECE_WOBBLE = 32;
constexpr s32 SET06_PIECE_Y0 = 57345; /* -45 degrees */

/* The banner bends while the wall stands and goes with it. */
static void set06_03_main(Work* wk)
{
    // The wall's routine byte doubles as its broken flag. The banner is hidden, not freed.
    if (wk->parent->routine_no[0]) {
        wk->disp_on = 0;
        return;
    }
    wk->lw[0] += 4;
    if (wk->lw[0] >= 360) wk->lw[0] = 0;
    void* rest = CADDR(void, (u32)wk->lw[1]);
    if (!rest || !wk->model) return;
    stg_walk_begin(rest, wk->model);
    for (s32 i = 0; stg_walk_next() == 0; i++) {
        f32 p[3];
        obj_uv_pos_get(p);
        // The bend grows with the square of the distance below the top: at y -100 it reaches 2
        // units, at -200 it reaches 8. Vertices from -10 up keep their rest place, so the upper
        // edge looks fixed.
        if (p[1] < -10.0f)
            p[0] += p[1] * p[1] * nlSin(stg_deg_ang((f32)(wk->lw[0] + 30 * i))) * 0.0002f;
        obj_uv_pos_put(p);
    }
}

static Work* set06_03_set(Work* wall)
{
    Work* wk = stg_obj_make(set06_03_main, 21, 0x801);
    if (!wk) return nullptr;
    wk->parent = wall;
    wk->lw[1] = (s32)Cptr<void>::narrow(stg_obj(22));
    memcpy(wk->pos, _set06_03_pos, 12);
    return wk;
}

/* The piece's start and end angles as 16-bit angles. */
static void set06_04_piece_ang(s32 a, s32* from, s32* to)
{
    for (s32 c = 0; c < 3; c++) {
        // Pieces 4 to 8 have no start angles in the table and begin at 0, -45, 0 degrees.
        from[c] = a < 4 ? stg_deg_ang(_set06_04_rot_from[a][c]) : c == 1 ? SET06_PIECE_Y0 : 0;
        to[c] = stg_deg_ang(_set06_04_rot_to[a][c]);
    }
}

/* Pieces: routine byte 0 the phase; timer its frames; timer2 the start delay; lw[0..2] the
   turn a frame (16-bit angles). */
static void set06_04_piece_init(Work* wk)
{
    wk->timer = SET06_PIECE_TIME;
    // One piece speaks for the whole break, so the sounds are not requested nine times. This comes
    // before the start delay, at the moment the wall gives way.
    if (wk->param == 8) {
        pl_se_req(wk, 48);
        pl_se_req(wk, 73);
    }
    wk->routine_no[0]++;
}

static void set06_04_piece_move(Work* wk)
{
    // The delay is 6 frames a piece, so piece 0 leaves at once and piece 8 after 48 frames.
    if (wk->timer2 > 0) {
        wk->timer2--;
        return;
    }
    const s32 a = wk->param;
    move_pos_spd(wk);
    // The mask keeps the sum in 16 bits whichever way the piece turns.
    for (s32 c = 0; c < 3; c++) wk->rot[c] = (wk->rot[c] + wk->lw[c]) & 0xFFFF;
    wk->timer--;
    if (a == 8 && wk->timer == 20) pl_se_req(wk, 73);
    if (wk->timer > 0) return;
    s32 from[3], to[3];
    set06_04_piece_ang(a, from, to);
    // After 50 steps the piece is set exactly on its end place and angles, which removes the
    // rounding gathered on the way. Its speed is left alone, because pieces 0 to 3 bounce with it.
    memcpy(wk->pos, _set06_04_to[a], 12);
    for (s32 c = 0; c < 3; c++) wk->rot[c] = to[c];
    wk->timer = SET06_PIECE_WOBBLE;
    wk->routine_no[0]++;
    if (a >= 6) {
        // Pieces 6, 7 and 8 pass 1, 2 and 3.
        scr_quake_set(a - 5);
    }
    if (a >= 7) land_big_ef_set(_set06_04_land_pos[a - 7], 1);
    if (a == 8) pl_se_req(wk, 49);
}

/* A damped bounce on the end height. */
static void set06_04_piece_fall(Work* wk)
{
    move_pos_spd(wk);
    const f32 floor = _set06_04_to[wk->param][1];
    if (wk->pos[1] < floor) {
        wk->pos[1] = floor;
        // Piece 0 arrives at about 41 units a frame downward and leaves the floor at about 5
        // upward. Each contact also takes a fifth off the sideways speed, so the slide dies out.
        wk->spd[1] *= -0.12f;
        wk->spd[0] *= 0.8f;
        wk->spd[2] *= 0.8f;
    }
}

static void set06_04_piece_wobble(Work* wk)
{
    if (wk->param < 4) {
        set06_04_piece_fall(wk);
    } else if (wk->timer & 1) {
        // The timer starts at an even 32, so the shake goes out and back sixteen times and ends
        // where it began. An odd count would leave the piece 2 and 4 units off.
        wk->pos[0] -= 2.0f;
        wk->pos[1] -= 4.0f;
    } else {
        wk->pos[0] += 2.0f;
        wk->pos[1] += 4.0f;
    }
    if (--wk->timer > 0) return;
    wk->timer = 30;
    wk->routine_no[0]++;
}

static void set06_04_piece_wait(Work*) {}

static void set06_04_piece_hide(Work* wk)
{
    wk->disp_on = 0;
    wk->routine_no[0]++;
}

static void set06_04_piece_free(Work* wk)
{
    work_free(wk);
}

/* quirk: the wait phase never moves on, so the hide and free phases after it are never
   reached and the pieces lie there for the rest of the fight. */
static WorkFn* const _set06_04_piece_jmp[] = {
    set06_04_piece_init,   /* 0 */
    set06_04_piece_move,   /* 1 */
    set06_04_piece_wobble, /* 2 */
    set06_04_piece_wait,   /* 3 */
    set06_04_piece_hide,   /* 4 */
    set06_04_piece_free,   /* 5 */
};

static void set06_04_piece_main(Work* wk)
{
    // The routine byte is used as an index without a range check; the phases step it by one at a
    // time.
    _set06_04_piece_jmp[wk->routine_no[0]](wk);
}

static Work* set06_04_piece_set(Work* wall, s32 a)
{
    Work* wk = stg_obj_make(set06_04_piece_main, 12 + a, 0x80F);
    if (!wk) return nullptr;
    wk->parent = wall;
    wk->param = (u8)a;
    wk->timer2 = (s16)(6 * a);
    // Must agree with the start angles chosen in set06_04_piece_ang, which splits the pieces at
    // the same number.
    const f32* start = a < 4 ? _set06_04_from[a] : _set06_04_pos;
    memcpy(wk->pos, start, 12);
    s32 from[3], to[3];
    set06_04_piece_ang(a, from, to);
    for (s32 c = 0; c < 3; c++) {
        wk->rot[c] = from[c];
        // The difference is taken in degrees, so its sign and full size survive: piece 2 turns
        // 188.04 degrees forward about x, about 3.76 a frame.
        const f32 d = a < 4 ? _set06_04_rot_to[a][c] - _set06_04_rot_from[a][c]
                            : _set06_04_rot_to[a][c] - (c == 1 ? -45.0f : 0.0f);
        wk->lw[c] = stg_deg_ang(d / SET06_PIECE_TIME);
    }
    const f32* end = _set06_04_to[a];
    wk->spd[0] = (end[0] - start[0]) / SET06_PIECE_TIME;
    wk->spd[1] = 0.0f;
    wk->spd[2] = (end[2] - start[2]) / SET06_PIECE_TIME;
    // A fall from rest covers half the acceleration times the time squared, hence twice the height
    // over 2500, which is 50 * 50. Piece 0 drops 1030 units and gets -0.824. If SET06_PIECE_TIME
    // changes, 2500 must change with it.
    wk->acc[1] = (end[1] - start[1]) * 2.0f / 2500.0f;
    return wk;
}

/* Only the blow that decides the match breaks the wall: a side's fourth knock-out count,
   the wall flag, and the driven fighter within reach of the right stage limit. */
static void set06_04_check(Work* wk)
{
    const VsSysWork& vs = vs_sys_work;
    if (vs.ko_cnt[0] != 3 && vs.ko_cnt[1] != 3) return;
    if (!side_flag_get(1)) return;
    const PlayerWork* p = vs.team[0];
    // The first entry is used if its stage-end flag is set; otherwise entry 3 is taken, without a
    // test of its own flag.
    if (!p || !p->stage_end_flag) p = vs.team[3];
    if (!p) return;
    const f32 lim = scr_work.limit_right;
    // Both ends count as within reach: with a limit of 600 the fighter must be from 550 to 650.
    if (p->pos[0] < lim - SET06_WALL_MARGIN || p->pos[0] > lim + SET06_WALL_MARGIN) return;
    // This one byte moves the wall to its idle routine, so the pieces are made just once, and
    // tells the banner to vanish.
    wk->routine_no[0] = 1;
    wk->timer = 100;
    wk->model = stg_obj(8);
    for (s32 a = 0; a < 9; a++) set06_04_piece_set(wk, a);
}

static void set06_04_idle(Work*) {}

static WorkFn* const _set06_04_jmp[] = {
    set06_04_check, /* 0 */
    set06_04_idle,  /* 1: broken, for good */
};

static void set06_04_main(Work* wk)
{
    _set06_04_jmp[wk->routine_no[0]](wk);
}

Work* set06_04_set()
{
    Work* wk = stg_obj_make(set06_04_main, 4, 0x805);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set06_04_pos, 12);
    // About 285 degrees.
    wk->rot[1] = 51884;
    // The banner is optional: if it can't be made, the wall still stands and breaks as usual.
    set06_03_set(wk);
    return wk;
}
} /* namespace GAME_NS */
