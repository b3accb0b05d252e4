/* The super-move backdrop: three objects made once a fight that show, hide and take their
   colour from the system's background mode, their textures sliding, with streaks and
   drifting particles in front. The mode's low four bits choose the look (1-3 a steady
   colour, 4 the cycling super-move colours); the high bits name the side that asked. */
#include "game/ef_hyper.h"

#include "game/ef_dust.h"
#include "game/obj_uv.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

#include <cstring>

namespace GAME_NS {
// Each backdrop object runs ef06_main, which reads the system's background mode on every call and
// so shows, hides and colours itself. Its param picks the rest: 0 does nothing more, 1 slides a
// texture and releases streaks, 2 slides more slowly and releases two kinds of particle. The
// backdrop counts its live streaks and particles in routine bytes; their setters raise the count
// and their last steps lower it, so a missed decrement would hold a slot for good. Backdrops and
// particles share the colour helpers through ColStep, though they store its state in different
// places.
static const f32 ef06_col0_tbl[4][3] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}};
static const f32 ef06_col1_tbl[4][3] = {{0.50980395f, 0.50980395f, 1},
                                        {0.70588237f, 1, 0.70588237f},
                                        {1, 0.50980395f, 0.50980395f},
                                        {1, 1, 1}};
static const f32 ef06_col2_tbl[4][3] = {{0.70588237f, 0.70588237f, 1},
                                        {0.86274511f, 1, 0.86274511f},
                                        {1, 0.70588237f, 0.70588237f},
                                        {1, 1, 1}};
/* The 4 x 4 picture grid, row by row. */
static const f32 ef06_uv_tbl[16][2] = {
    {0.0f, 0.0f},  {0.25f, 0.0f},  {0.5f, 0.0f},  {0.75f, 0.0f}, {0.0f, 0.25f}, {0.25f, 0.25f},
    {0.5f, 0.25f}, {0.75f, 0.25f}, {0.0f, 0.5f},  {0.25f, 0.5f}, {0.5f, 0.5f},  {0.75f, 0.5f},
    {0.0f, 0.75f}, {0.25f, 0.75f}, {0.5f, 0.75f}, {0.75f, 0.75f}};

enum {
    BG_DISP = DF_TRANS | DF_FADE | DF_SCR_FADE,             /* 0xC01 */
    STREAK_DISP = DF_TRANS | DF_TRNSL | DF_SCR_FADE,        /* 0x821 */
    PART_X_DISP = DF_TRANS | DF_FADE,                       /* 0x401 */
    PART_Y_DISP = DF_TRANS | DF_ROT_Y | DF_SCALE | DF_FADE, /* 0x415 */
    COL_TIME = 20,
    STREAK_MAX = 2,
    PART_MAX = 3,
    /* Words of the objects: lw[0] the colour timer; the backdrop's spawn delays. */
    LW_COL = 0,
    LW_DELAY_A = 1,
    LW_DELAY_B = 2,
    LW_LIFE = 3,
    /* Where the children keep their colour steps (three floats). */
    EXT_STEP = 0,
};

/* The colour cycle's state of an object: the steps, the timer, the cursor and the phase. */
struct ColStep {
    // Held by value while the other three members point into the object, so the caller must write
    // the steps back after use or the next glide runs on old ones.
    f32 step[3];
    s32* timer;
    u8* cursor;
    u8* phase;
};

static u8 look_of(u8 mode)
{
    // The side bits drop out here: mode 0x14 is look 4, and 0x10 is look 0, which counts as hidden
    // although the mode itself is non-zero.
    return mode & 15;
}

/* Mode 0 hides; mode 1 also hides for the length of a freeze. */
static bool bg_off(u8 mode)
{
    const u8 l = look_of(mode);
    return l == 0 || (l == 1 && vs_sys_work.freeze);
}

/* The steady colour of a look: 1 blue, 2 green, 3 red; looks past 3 wrap the same way. */
static const f32* steady_of(const f32 (*tbl)[3], u8 look)
{
    return tbl[game_mod(look + 2, 3)];
}

// Works from the colour the object has now, not from the last target, so rounding left by one
// glide is not carried into the next. Blue to green gives steps of (0, 0.05, -0.05).
static void aim(Work* wk, ColStep& c, const f32* target)
{
    for (s32 k = 0; k < 3; k++) c.step[k] = (target[k] - wk->fade_col[k]) / (f32)COL_TIME;
    *c.timer = COL_TIME;
}

static void glide(Work* wk, ColStep& c)
{
    if (*c.timer > 0) (*c.timer)--;
    for (s32 k = 0; k < 3; k++) wk->fade_col[k] += c.step[k];
}

// A new look is taken up only when the running glide ends, up to 20 calls later. Once the colour
// is on target the next aim gives steps of about zero, so it stands still while the timer keeps
// turning.
static void col_steady(Work* wk, ColStep& c, const f32 (*tbl)[3], u8 look)
{
    if (*c.timer == 0) aim(wk, c, steady_of(tbl, look));
    glide(wk, c);
}

/* The cycle: each colour is aimed at, glided to in 20 frames and held one frame. */
static void col_hyper(Work* wk, ColStep& c, const f32 (*tbl)[3])
{
    if (*c.phase == 1) {
        if (*c.timer > 0) {
            glide(wk, c);
            return;
        }
        *c.phase = 0;
        // The held frame: the colour is left alone. One colour takes 21 calls, with one glide on
        // the aiming call, 19 in this phase and then this hold.
        return;
    }
    *c.cursor = (u8)((*c.cursor + 1) % 3);
    // The cursor moves before it is used, so after col_reset, with the cursor at 0 and the colour
    // blue, the first target is row 1, green.
    aim(wk, c, tbl[*c.cursor]);
    *c.phase = 1;
    glide(wk, c);
}

static void col_reset(Work* wk)
{
    wk->fade_col[0] = 0.0f;
    wk->fade_col[1] = 0.0f;
    wk->fade_col[2] = 1.0f;
    wk->routine_no[3] = 0;
    wk->wb[0] = 0;
}

/* The backdrop keeps its steps in its scale (it draws unscaled). */
static ColStep bg_col_of(Work* wk)
{
    // This relies on BG_DISP having no DF_SCALE; with that flag the object would be drawn at the
    // size of its colour steps.
    return ColStep{{wk->scale[0], wk->scale[1], wk->scale[2]},
                   &wk->lw[LW_COL],
                   &wk->routine_no[3],
                   &wk->wb[0]};
}

static void bg_col_keep(Work* wk, const ColStep& c)
{
    for (s32 k = 0; k < 3; k++) wk->scale[k] = c.step[k];
}

void ef06_c_hyper(Work* wk)
{
    ColStep c = bg_col_of(wk);
    col_hyper(wk, c, ef06_col0_tbl);
    bg_col_keep(wk, c);
}

void ef06_c_back(Work* wk)
{
    ColStep c = bg_col_of(wk);
    col_steady(wk, c, ef06_col0_tbl, look_of(Sys->hyper_bg));
    bg_col_keep(wk, c);
}

/* The particles keep theirs in object words; their cycle runs on look 4 only. */
static void part_col_main(Work* wk, const f32 (*tbl)[3])
{
    const u8 l = look_of(Sys->hyper_bg);
    if (l == 0) return;
    ColStep c{{}, &wk->lw[LW_COL], &wk->routine_no[3], &wk->wb[0]};
    // The Y particles are drawn with DF_SCALE, so their steps cannot sit in scale as the
    // backdrop's do.
    std::memcpy(c.step, &wk->ext[EXT_STEP], sizeof c.step);
    if (l == 4)
        col_hyper(wk, c, tbl);
    else
        col_steady(wk, c, tbl, l);
    std::memcpy(&wk->ext[EXT_STEP], c.step, sizeof c.step);
}

// Gives a value strictly between -m and m. The low bit of the same r picks the sign, so with m =
// 240, r = 245 gives 5 and r = 244 gives -4.
static f32 signed_mod(s32 r, s32 m)
{
    const f32 v = (f32)game_mod(r, m);
    return (r & 1) ? v : -v;
}

static void ef06_main(Work* wk);

/* The child's backdrop while it still is one: the fight's end clears the backdrop's list
   before the particles' list, and a record freed there may be another object by now. */
static Work* bg_of(Work* wk)
{
    Work* bg = wk->owner;
    if (!bg || !bg->be_flag || bg->routine != ef06_main) return nullptr;
    return bg;
}

/* ---- the backdrop ----------------------------------------------------------------------- */

static void ef06_main(Work* wk)
{
    const u8 mode = Sys->hyper_bg;
    wk->disp_on = mode;
    if (bg_off(mode)) {
        wk->disp_on = 0;
        col_reset(wk);
        if (wk->param == 1) wk->lw[LW_DELAY_A] = 0;
        return;
    }
    ef06_c_main(wk);
    if (wk->param == 0) return;
    const bool a = wk->param == 1;
    const s32 period = a ? 40 : 160;
    if (++wk->timer2 >= period) wk->timer2 = 0;
    // Period and step belong together: 40 x 0.025 and 160 x 0.00625 both make 1, so the offset
    // wraps by exactly one whole UV unit.
    const f32 dv = a ? 1.0f - (f32)wk->timer2 * 0.025f : 1.0f - (f32)wk->timer2 * 0.0062500001f;
    obj_uv_drift(efky_obj(a ? 72 : 75), wk->model, 0.0f, dv);
    if (a) {
        // The count is tested first, so the delay stands still while both slots are taken. It is
        // reloaded before the set, so a failed creation is tried again 40 calls later, not on the
        // next call.
        if (wk->routine_no[1] < STREAK_MAX && --wk->lw[LW_DELAY_A] <= 0) {
            wk->lw[LW_DELAY_A] = 40;
            ef06_a_set(wk);
        }
        return;
    }
    if (wk->routine_no[1] < PART_MAX && --wk->lw[LW_DELAY_A] <= 0) {
        wk->lw[LW_DELAY_A] = 10;
        ef06_x_set(wk);
    }
    if (wk->routine_no[2] < PART_MAX && --wk->lw[LW_DELAY_B] <= 0) {
        wk->lw[LW_DELAY_B] = 50;
        ef06_y_set(wk);
    }
}

static Work* bg_make(u8 kind, s32 model)
{
    Work* wk = ef_work(6, ef06_main, BG_DISP, efky_obj(model));
    if (!wk) return nullptr;
    wk->param = kind;
    wk->pos[0] = scr_work.eye[0];
    return wk;
}

// Gives null as soon as a backdrop cannot be made, but those already made stay and keep running.
// The result of ef06_b_set is not looked at, so its failure does not stop the rest.
Work* hyper_bg_set()
{
    Work* a = bg_make(1, 71);
    if (!a) return nullptr;
    ef06_b_set(a);
    if (!bg_make(2, 74)) return nullptr;
    return bg_make(0, 73);
}

/* ---- streaks ---------------------------------------------------------------------------- */

static void ef06_b_main(Work* wk)
{
    if (Work* bg = wk->parent) wk->disp_on = bg->disp_on;
}

Work* ef06_b_set(Work* bg)
{
    Work* wk = ef_work(6, ef06_b_main, STREAK_DISP, efky_obj(157));
    if (!wk) return nullptr;
    wk->trnsl = 1.0f;
    wk->parent = bg;
    wk->parent_matrix = &bg->matrix;
    return wk;
}

// A full slide is 80 steps of 0.0125. The UVs go into model 165, which the streaks share, so each
// one sets them again from its own timer2.
static void ef06_a_disp(Work* wk)
{
    obj_uv_drift(efky_obj(166), efky_obj(165), 0.0f, 1.0f - (f32)wk->timer2 * 0.0125f);
}

// State 0 places the streak, 1 fades it in and out, 2 hides it, and the last gives its slot back
// and frees it. A dying streak therefore holds its slot until the freeing call.
static void ef06_a_main(Work* wk)
{
    Work* bg = bg_of(wk);
    switch (wk->routine_no[0]) {
    case 0:
        wk->pos[0] = signed_mod(nlRand(), 4000);
        wk->routine_no[0] = 1;
        return;
    case 1: {
        const s32 t = wk->lw[LW_LIFE]++;
        wk->disp_on = bg ? bg->disp_on : 0;
        // The middle branch pins trnsl to exactly 1, whatever the rise left, so that t = 40 to 59
        // takes off 20 x 0.05 and brings it to 0.
        if (t <= 20)
            wk->trnsl += 0.05f;
        else if (t < 40)
            wk->trnsl = 1.0f;
        else
            wk->trnsl -= 0.05f;
        if (++wk->timer2 >= 80) wk->timer2 = 0;
        if (!wk->disp_on || t >= 60) {
            wk->disp_func = nullptr;
            wk->routine_no[0] = 2;
        }
        return;
    }
    case 2:
        wk->disp_on = 0;
        wk->routine_no[0] = 3;
        return;
    default:
        // The test against 0 keeps the byte from wrapping to 255, which would stop new streaks.
        if (bg && bg->routine_no[1]) bg->routine_no[1]--;
        wk->owner = nullptr;
        work_free(wk);
        return;
    }
}

Work* ef06_a_set(Work* bg)
{
    Work* wk = ef_work(6, ef06_a_main, STREAK_DISP, efky_obj(165));
    if (!wk) return nullptr;
    wk->parent_matrix = &bg->matrix;
    wk->owner = bg;
    bg->routine_no[1]++;
    if (wk->model) obj_uv_clear(wk->model);
    wk->disp_func = ef06_a_disp;
    return wk;
}

/* ---- particles -------------------------------------------------------------------------- */

static void ef06_x_main(Work* wk)
{
    Work* bg = bg_of(wk);
    switch (wk->routine_no[0]) {
    case 0:
        wk->disp_on = 1;
        wk->spd[2] = -100.0f;
        wk->acc[2] = -10.0f;
        wk->routine_no[0] = 1;
        return;
    case 1: {
        const u8 mode = Sys->hyper_bg;
        wk->disp_on = mode;
        // Running the timer out sends a hidden particle down the same release path as an old one,
        // within this call.
        if (bg_off(mode)) wk->timer = 0;
        part_col_main(wk, ef06_col1_tbl);
        if (wk->timer > 0) {
            wk->timer--;
            // The speed changes before the move, so the first step is -110. The 30 steps cover
            // 3000 + 4650 = 7650, taking z from 900 to -6750.
            wk->spd[2] += wk->acc[2];
            wk->pos[2] += wk->spd[2];
            return;
        }
        if (bg && bg->routine_no[1]) bg->routine_no[1]--;
        wk->owner = nullptr;
        wk->routine_no[0] = 2;
        return;
    }
    case 2:
        wk->disp_on = 0;
        wk->routine_no[0] = 3;
        return;
    default:
        work_free(wk);
        return;
    }
}

Work* ef06_x_set(Work* bg)
{
    Work* wk = ef_work(8, ef06_x_main, PART_X_DISP, efky_obj(76));
    if (!wk) return nullptr;
    wk->parent_matrix = &bg->matrix;
    wk->owner = bg;
    bg->routine_no[1]++;
    wk->timer = 30;
    const s32 r1 = nlRand(), r2 = nlRand();
    wk->pos[0] = signed_mod(r1, 1500);
    wk->pos[1] = signed_mod(r2, 240) + scr_work.center_y;
    wk->pos[2] = 900.0f;
    return wk;
}

/* The picture cell of the step, from the model's copy source. */
static void ef06_y_disp(Work* wk)
{
    const bool second = wk->routine_no[1] != 0;
    const f32* d = ef06_uv_tbl[wk->timer & 15];
    obj_uv_drift(efky_obj(second ? 140 : 78), wk->model, d[0], -d[1]);
}

static void ef06_y_main(Work* wk)
{
    Work* bg = bg_of(wk);
    switch (wk->routine_no[0]) {
    case 0:
        wk->disp_on = 1;
        wk->spd[2] = -90.0f;
        wk->acc[2] = -10.0f;
        wk->disp_func = ef06_y_disp;
        wk->routine_no[0] = 1;
        return;
    case 1: {
        const u8 mode = Sys->hyper_bg;
        wk->disp_on = mode;
        if (bg_off(mode)) {
            wk->disp_on = 0;
            wk->timer2 = 0;
        }
        part_col_main(wk, ef06_col2_tbl);
        // Five calls a cell and 16 cells make 80 calls a sheet, so the life of 160 given by
        // ef06_y_set shows both sheets once.
        if (++wk->routine_no[2] >= 5) {
            wk->routine_no[2] = 0;
            wk->timer = (s16)((wk->timer + 1) & 15);
            if (wk->timer == 0) {
                wk->routine_no[1] ^= 1;
                // The model must change together with the source chosen in ef06_y_disp: 77 goes
                // with 78, and 79 with 140.
                wk->model = efky_obj(wk->routine_no[1] ? 79 : 77);
            }
        }
        if (wk->timer2 > 0) {
            wk->timer2--;
            wk->spd[2] += wk->acc[2];
            wk->pos[2] += wk->spd[2];
            // Eight calls, with timer2 from 7 down to 0, take 8 x 0.125 = 1 off each channel, on
            // top of what part_col_main adds.
            if (wk->timer2 < 8)
                for (f32& f : wk->fade_col) f -= 0.125f;
            return;
        }
        if (bg && bg->routine_no[2]) bg->routine_no[2]--;
        wk->owner = nullptr;
        wk->disp_func = nullptr;
        wk->routine_no[0] = 2;
        return;
    }
    case 2:
        wk->disp_on = 0;
        wk->routine_no[0] = 3;
        return;
    default:
        work_free(wk);
        return;
    }
}

Work* ef06_y_set(Work* bg)
{
    Work* wk = ef_work(8, ef06_y_main, PART_Y_DISP, efky_obj(77));
    if (!wk) return nullptr;
    ef_scale_set(wk, 4.0f, 4.0f, 1.0f);
    ef_fade_set(wk, 1.0f);
    wk->parent_matrix = &bg->matrix;
    wk->owner = bg;
    bg->routine_no[2]++;
    wk->timer2 = 160;
    wk->rot[1] = (nlRand() & 1) ? 0x8000 : 0;
    const s32 r1 = nlRand(), r2 = nlRand(), r3 = nlRand();
    // Keeps the middle clear: x lies 3000 to 8999 out on either side. r1 also picks the side, so
    // r1 = 4 gives 3004 and, being even, -3004.
    const f32 x = 3000.0f + (f32)game_mod(r1, 6000);
    wk->pos[0] = (r1 & 1) ? x : -x;
    wk->pos[1] = signed_mod(r2, 1000) + 1000.0f;
    wk->pos[2] = signed_mod(r3, 2400) - 1600.0f;
    return wk;
}
} /* namespace GAME_NS */
