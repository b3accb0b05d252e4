/* The continue screen, with its dial turning to the seats' countdown, and the game-over
   screen with its fog. */
#include "game/am_load.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/obj_uv.h"
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"

#include <cmath>

namespace GAME_NS {

// Runs two timed screens as small state machines: cont_main and over_main each call the handler
// that Sys->sub_step selects, then run the object lists and hand over the drawing. The handlers
// set up objects, which keep their own phase in routine_no and timer. On the continue screen,
// cont_count copies a seat's countdown into wait_cnt3 and wait_cnt4, and the dial and its ring
// read them from there. The dial owns two trails and at most one current ring, tied to it by owner
// and lw[6]. A continue leads back to step 0; otherwise control passes to the game-over step and
// then to the end step.
enum {
    GAME_STEP_CONT = 3,
    GAME_STEP_OVER = 5,
    GAME_STEP_END = 6,
    CONT_NUMBER = 9,
    CONT_FRAMES = 120,
    RESTART_WAIT = 180,
    OVER_TIME = 330,
    OVER_FOG = 60,
    OVER_FOG_END = 30,
};

/* The dial's x angle in degrees for each number shown. */
static const f32 cont_ef1_x_tbl[10] = {-173.03f, -144.95f, -120.66f, -94.88f, -69.44f,
                                       -44.11f,  -18.90f,  6.99f,    31.74f,  56.83f};

/* The 14 letters of the game-over screen: {start; end} in tenths of units. */
static const f32 over_ef1_pos_tbl[14][6] = {
    {140.0f, -20.0000f, -30.0000f, 0.0f, -20.0000f, -30.0000f},
    {-140.0f, -17.1065f, -34.0777f, 0.0f, -17.1065f, -34.0777f},
    {140.0f, -14.2130f, -38.1553f, 0.0f, -14.2130f, -38.1553f},
    {-140.0f, -11.3195f, -42.2330f, 0.0f, -11.3195f, -42.2330f},
    {140.0f, -8.4260f, -46.3107f, 0.0f, -8.4260f, -46.3107f},
    {-140.0f, -5.5325f, -50.3883f, 0.0f, -5.5325f, -50.3883f},
    {140.0f, -2.6390f, -54.4660f, 0.0f, -2.6390f, -54.4660f},
    {-140.0f, 2.6390f, -54.4660f, 0.0f, 2.6390f, -54.4660f},
    {140.0f, 5.5325f, -50.3883f, 0.0f, 5.5325f, -50.3883f},
    {-140.0f, 8.4260f, -46.3107f, 0.0f, 8.4260f, -46.3107f},
    {140.0f, 11.3195f, -42.2330f, 0.0f, 11.3195f, -42.2330f},
    {-140.0f, 14.2130f, -38.1553f, 0.0f, 14.2130f, -38.1553f},
    {140.0f, 17.1065f, -34.0777f, 0.0f, 17.1065f, -34.0777f},
    {-140.0f, 20.0000f, -30.0000f, 0.0f, 20.0000f, -30.0000f},
};
static const f32 over_ef1_rot_tbl[2][3] = {{0.0f, 0.0f, 0.0f}, {109.28f, 0.0f, 0.0f}};
static const u8 over_ef1_obj_tbl[2] = {0, 2};

// Converts degrees to 65536 units a turn, the scale of rot; 109.28 gives 19893.8, and the added
// half makes it 19894.
static s32 deg16(f32 deg)
{
    return (s32)(deg * 65536.0f / 360.0f + 0.5f);
}

// Returns null when no work is free, so each set function checks before filling in its object.
static Work* obj_new(s32 model, u32 flags, WorkFn* fn)
{
    Work* wk = work_get(nullptr, 11, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->model = obj_model(obj_dm0b, model);
    wk->disp_flags = flags;
    for (f32& s : wk->scale) s = 1.0f;
    wk->trnsl = 1.0f;
    for (f32& c : wk->fade_col) c = 1.0f;
    wk->routine = fn;
    return wk;
}

static void pos_set(Work* wk, f32 x, f32 y, f32 z)
{
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = z;
}

/* The continue screen's objects end with it. */
static bool cont_gone(Work* wk)
{
    if (Sys->step == GAME_STEP_CONT) return false;
    work_free(wk);
    // True means wk has already been freed, so the caller must return without touching it.
    return true;
}

/* ---- the frame -------------------------------------------------------------------------- */

static void cont_ef0_in(Work* wk)
{
    const f32 t = (f32)++wk->timer / 30.0f;
    pos_set(wk, 2.86f - 2.43f * t, -3.75f + 3.88f * t, -1.24f - 1.74f * t);
    if (wk->timer < 30) return;
    // At t = 1 the slide already comes to these values; writing them outright removes any float
    // residue before the shake.
    pos_set(wk, 0.43f, 0.13f, -2.98f);
    wk->routine_no[0]++;
    wk->timer = 0;
}

static void cont_ef0_shake(Work* wk)
{
    // Alternates 0.05 above and below the resting height of 0.13 for 20 frames, then settles on
    // it.
    wk->pos[1] = wk->timer & 1 ? 0.08f : 0.18f;
    if (++wk->timer < 20) return;
    wk->pos[1] = 0.13f;
    wk->routine_no[0]++;
    wk->timer = 0;
}

static void cont_ef0_drift(Work* wk)
{
    // A 200-frame loop: the offset falls by 0.005 a frame from 1.0 to 0.005, then starts again at
    // 1.0.
    wk->timer = (s16)((wk->timer + 1) % 200);
    obj_uv_drift(obj_model(obj_dm0b, 7), wk->model, 1.0f - (f32)wk->timer * 0.005f, 0.0f);
}

static void (*const cont_ef0_jmp[])(Work*) = {cont_ef0_in, cont_ef0_shake, cont_ef0_drift};

static void cont_ef0_main(Work* wk)
{
    if (cont_gone(wk)) return;
    const u8 r = wk->routine_no[0];
    if (r < 3) cont_ef0_jmp[r](wk);
}

Work* cont_ef0_set()
{
    Work* wk = obj_new(6, 2063, cont_ef0_main);
    if (!wk) return nullptr;
    if (wk->model) obj_uv_clear(wk->model);
    pos_set(wk, 2.86f, -3.75f, -1.24f);
    return wk;
}

/* ---- the dial, its trails and its ring -------------------------------------------------- */

/* The dial's words: lw[0] the number it turns to, lw[1] the turn's frames, lw[2] the frame,
   lw[3] the angle it turns from, lw[4] and lw[5] its angle one and two frames ago, lw[6]
   its ring. */
enum { TURN_INIT = 0, TURN_MOVE = 1, TURN_WOBBLE = 2, TURN_REST = 3 };

static s32 shown_number()
{
    // Clamped to 0-9 because the result picks one of the ten angles in cont_ef1_x_tbl.
    const s32 n = Sys->wait_cnt3;
    return n < 0 ? 0 : n > 9 ? 9 : n;
}

static Work* ring_of(Work* dial)
{
    // lw[6] holds the ring's index in work_buff plus one, so a zeroed word means no ring and
    // yields null here.
    const s32 i = dial->lw[6] - 1;
    return i >= 0 && i < WORK_MAX ? &work_buff[i] : nullptr;
}

static void ring_main(Work* wk);
static void ring_drop(Work* dial)
{
    // The slot may have been freed and reused since the index was stored, so it is freed only if
    // it is still live, still owned by this dial and still running ring_main.
    if (Work* r = ring_of(dial))
        if (r->be_flag && r->owner == dial && r->routine == ring_main) {
            work_free(r);
            r->owner = nullptr;
        }
    dial->lw[6] = 0;
}

static void ring_main(Work* wk)
{
    if (cont_gone(wk)) return;
    const s32 n1 = wk->lw[0], n2 = wk->lw[1];
    // Two stages: scale goes from 0.6 to 1.3 while the colour halves, then to 1.8 while the colour
    // reaches zero. A stage of zero frames is skipped by these comparisons, so n1 or n2 is never a
    // zero divisor. Afterwards the faded ring stays allocated until the dial's next turn or the
    // screen's end.
    if (wk->timer < n1) {
        wk->scale[0] = wk->scale[1] = wk->scale[2] = wk->scale[0] + 0.7f / (f32)n1;
        for (f32& c : wk->fade_col) c -= 0.5f / (f32)n1;
    } else if (wk->timer < n1 + n2) {
        wk->scale[0] = wk->scale[1] = wk->scale[2] = wk->scale[0] + 0.5f / (f32)n2;
        for (f32& c : wk->fade_col) c -= 0.5f / (f32)n2;
    } else {
        return;
    }
    wk->timer++;
    // About 20 degrees a frame.
    wk->rot[2] += 3641;
}

static Work* cont_ef1_ring_set(Work* dial)
{
    Work* wk = obj_new(9, 3103, ring_main);
    if (!wk) return nullptr;
    wk->owner = dial;
    pos_set(wk, 0.373f, -0.109f, -1.28f);
    for (f32& s : wk->scale) s = 0.6f;
    // The ring's life is scaled to the frames left on the current number: 90 left gives stages of
    // 9 and 30 frames.
    const s32 f = Sys->wait_cnt4 > 0 ? Sys->wait_cnt4 : 0;
    wk->lw[0] = f / 10;
    wk->lw[1] = f / 3;
    dial->lw[6] = (s32)(wk - work_buff) + 1;
    return wk;
}

// Used for the first settling and for each change of number. A countdown step takes 25 frames, a
// jump to a higher number 10; the old ring goes first because lw[6] can track only one.
static void turn_start(Work* dial, s32 number, s32 down)
{
    ring_drop(dial);
    dial->lw[0] = number;
    dial->lw[1] = down ? 25 : 10;
    dial->lw[2] = 0;
    dial->lw[3] = dial->rot[0];
    dial->routine_no[1] = TURN_INIT;
}

static void cont_ef1_step_init(Work* wk)
{
    // Starting from the angle of the moment lets a change that arrives in mid-turn or mid-swing
    // carry on without a jump.
    wk->lw[3] = wk->rot[0];
    wk->lw[2] = 0;
    wk->routine_no[1] = TURN_MOVE;
}

static void cont_ef1_step_move(Work* wk)
{
    const s32 goal = deg16(cont_ef1_x_tbl[wk->lw[0] % 10]);
    if (wk->routine_no[1] == TURN_MOVE) {
        const s32 n = wk->lw[1] > 0 ? wk->lw[1] : 1;
        wk->lw[2]++;
        // Multiplying before dividing, in 64 bits, keeps the fraction and lands exactly on the
        // goal in the last frame. From 9 (10346) to 8 (5778) in 25 frames, the first frame gives
        // 10346 - 182 = 10164.
        wk->rot[0] = wk->lw[3] + (s32)((s64)(goal - wk->lw[3]) * wk->lw[2] / n);
        if (wk->lw[2] >= n) {
            wk->routine_no[1] = TURN_WOBBLE;
            wk->lw[2] = 0;
        }
        return;
    }
    /* The dial settles with a few shrinking swings. */
    const s32 k = ++wk->lw[2];
    if (k <= 10) {
        // The swings run +2, -1, +0.67 degrees and so on to -0.2 at k = 10; the eleventh frame
        // rests on the goal and makes the ring.
        const f32 d = (k & 1 ? 2.0f : -2.0f) / (f32)k;
        wk->rot[0] = goal + deg16(d);
        return;
    }
    wk->rot[0] = goal;
    wk->routine_no[1] = TURN_REST;
    cont_ef1_ring_set(wk);
}

static void cont_ef1_in(Work* wk)
{
    const f32 t = (f32)++wk->timer / 20.0f;
    pos_set(wk, 0.623f, 4.653f - 4.76f * t, -2.686f);
    if (wk->timer < 20) return;
    wk->routine_no[0]++;
    turn_start(wk, shown_number(), 1);
}

static void cont_ef1_count(Work* wk)
{
    const s32 n = shown_number();
    if (n != wk->lw[0]) {
        const s32 down = n < wk->lw[0];
        // Only a falling number makes this request; a rise, as when a seat with more time takes
        // over the display, turns the dial without it.
        if (down) na_req(63);
        turn_start(wk, n, down);
    }
    switch (wk->routine_no[1]) {
    case TURN_INIT:
        cont_ef1_step_init(wk);
        break;
    case TURN_MOVE:
    case TURN_WOBBLE:
        cont_ef1_step_move(wk);
        break;
    default:
        break;
    }
}

static void cont_ef1_main(Work* wk)
{
    if (cont_gone(wk)) return;
    // The history shifts before the dial moves, older entry first; the other order would make both
    // trails show the same angle.
    wk->lw[5] = wk->lw[4];
    wk->lw[4] = wk->rot[0];
    if (wk->routine_no[0] == 0)
        cont_ef1_in(wk);
    else
        cont_ef1_count(wk);
}

/* A trail repeats the dial's angle of a frame or two before, while the dial turns. */
static void trail_main(Work* wk)
{
    if (cont_gone(wk)) return;
    const Work* dial = wk->owner;
    // Checking the routine as well as be_flag catches a slot that now belongs to some other
    // object.
    if (!dial || !dial->be_flag || dial->routine != cont_ef1_main) {
        work_free(wk);
        return;
    }
    for (s32 i = 0; i < 3; i++) wk->pos[i] = dial->pos[i];
    wk->rot[0] = wk->param == 1 ? dial->lw[4] : dial->lw[5];
    wk->rot[1] = dial->rot[1];
    wk->rot[2] = dial->rot[2];
    // Hidden during the drop and at rest, when the trails would only coincide with the dial.
    wk->disp_on = dial->routine_no[0] != 0 && dial->routine_no[1] != TURN_REST;
}

static Work* cont_ef1_trail_set(Work* dial, s32 delay)
{
    Work* wk = obj_new(8, 2095, trail_main);
    if (!wk) return nullptr;
    wk->owner = dial;
    wk->param = (u8)delay;
    wk->trnsl = delay == 1 ? 0.8f : 0.6f;
    wk->disp_on = 0;
    return wk;
}

Work* cont_ef1_set()
{
    Work* wk = obj_new(8, 2063, cont_ef1_main);
    if (!wk) return nullptr;
    // This is deg16 of the table's angle for 9, so if 9 is still showing when the dial lands, its
    // first turn stays in place and only the swings are seen.
    wk->rot[0] = 10346;
    wk->rot[2] = 49153;
    wk->lw[0] = CONT_NUMBER;
    wk->lw[4] = wk->lw[5] = wk->rot[0];
    pos_set(wk, 0.623f, 4.653f, -2.686f);
    cont_ef1_trail_set(wk, 1);
    cont_ef1_trail_set(wk, 2);
    return wk;
}

/* ---- the continue screen ---------------------------------------------------------------- */

static void cont_start()
{
    light_init();
    bright_init();
    TexLoad(15);
    back_color_set2(0xFF000000, 0xFF000000);
    // A skip goes straight to cont_over on the next frame, before any object, music or countdown
    // is set up.
    if (cont_skip_ck()) {
        Sys->sub_step = 2;
        return;
    }
    Sys->sub_step = 1;
    Sys->game_on = 0;
    Sys->wait_cnt3 = CONT_NUMBER;
    Sys->wait_cnt4 = CONT_FRAMES;
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    cont_music();
    na_req(60);
    cont_ef0_set();
    cont_ef1_set();
    back_color_set(0xFFFFFFFF);
}

static void cont_end_na()
{
    // cont_count calls this every frame once the number is down to 0; the sub_step2 latch lets the
    // request through once.
    if (Sys->sub_step2) return;
    Sys->sub_step2 = 1;
    na_req(62);
}

static void cont_count()
{
    light_dummy();
    // Tested before the countdown, so a side that has continued wins even if the time ran out in
    // the same frame.
    if (Sys->sel_sides) {
        Sys->sub_step = 3;
        Sys->wait_cnt2 = RESTART_WAIT;
        fade_out_set(0, 20);
        na_req(65);
        // Holds back the drawing in cont_main for this frame and the next; cont_restart counts it
        // down.
        Sys->sub_step5 = 2;
        return;
    }
    const u8 counting = Sys->cont_sides;
    if (!counting) {
        Sys->sub_step = 2;
        Sys->wait_cnt3 = Sys->wait_cnt4 = 0;
        cont_end_na();
        return;
    }
    const EntryWork& e0 = pl_work[0].entry;
    const EntryWork& e1 = pl_work[1].entry;
    // With both seats counting, the one with more time left is shown, seat 1 on a tie: timers of 4
    // and 7 show 6, as the number displayed is one less than the timer.
    const EntryWork& e = counting == 3 ? (e1.timer >= e0.timer ? e1 : e0) : counting & 2 ? e1 : e0;
    Sys->wait_cnt3 = (s16)(e.timer - 1);
    Sys->wait_cnt4 = (s16)(e.timer2 - 1);
    if (Sys->wait_cnt3 <= 0) {
        Sys->wait_cnt3 = 0;
        cont_end_na();
    }
}

static void cont_over()
{
    Sys->step = GAME_STEP_OVER;
    Sys->sub_step = 0;
    Sys->game_on = 1;
    sound_all_off();
    se_all_off();
}

static void cont_restart()
{
    if (Sys->sub_step5) Sys->sub_step5--;
    // The fade and sounds get RESTART_WAIT frames before the works are cleared and the step
    // returns to 0.
    if (--Sys->wait_cnt2 > 0) return;
    Sys->step = 0;
    Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    Sys->game_on = 1;
    work_init();
    back_color_set(0xFF000000);
    sound_all_off();
    se_all_off();
    stream_stop();
}

static void (*const cont_jmp[])() = {cont_start, cont_count, cont_over, cont_restart};

void cont_main()
{
    const s8 s = Sys->sub_step;
    GAME_ASSERT(s >= 0 && s < 4);
    // The range is tested again beside the assertion, so a bad sub_step calls no handler even
    // where the assertion does not stop the program.
    if (s >= 0 && s < 4) cont_jmp[s]();
    work_list_move(5);
    work_list_move(11);
    if (!Sys->sub_step5) SysTransSet(disp_stage_front);
}

/* ---- the game-over screen --------------------------------------------------------------- */

static void over_ef0_main(Work* wk)
{
    if (wk->timer < 60) {
        wk->timer++;
        pos_set(wk, 2.5f, -0.1f, -(f32)wk->timer / 20.0f);
        return;
    }
    // Runs 0, 20 and so on to 340, then back to 0: an 18-frame loop.
    wk->timer2 = (s16)(wk->timer2 >= 340 ? 0 : wk->timer2 + 20);
    obj_ripple(obj_model(obj_dm0b, 5), wk->model, wk->timer2);
}

Work* over_ef0_set()
{
    Work* wk = obj_new(4, 2065, over_ef0_main);
    if (!wk) return nullptr;
    for (f32& s : wk->scale) s = 0.1f;
    pos_set(wk, 25.0f, -1.0f, 0.0f);
    return wk;
}

static void over_ef1_main(Work* wk)
{
    const f32* m = over_ef1_pos_tbl[wk->param % 14];
    if (wk->timer < 90) {
        wk->timer++;
        const f32 t = (f32)wk->timer / 90.0f;
        // The table is in tenths, hence the division. Row 0 slides from x = 14.0 to 0 and is at
        // 7.0 on frame 45; y and z have equal start and end values.
        for (s32 i = 0; i < 3; i++) wk->pos[i] = (m[i] + (m[3 + i] - m[i]) * t) / 10.0f;
        return;
    }
    // Even rows all use model 0 and odd rows model 2, so rows 0 and 1 drive the drift once for
    // each model.
    if (wk->param > 1) return;
    wk->timer2 = (s16)((wk->timer2 + 1) % 200);
    obj_uv_drift(obj_model(obj_dm0b, wk->dir + 1), wk->model, 0.0f,
                 1.0f - (f32)wk->timer2 * 0.005f);
}

Work* over_ef1_set(s32 row)
{
    GAME_ASSERT(row >= 0 && row < 14);
    if (row < 0 || row >= 14) return nullptr;
    const u8 model = over_ef1_obj_tbl[row & 1];
    Work* wk = obj_new(model, 2067, over_ef1_main);
    if (!wk) return nullptr;
    wk->param = (u8)row;
    wk->dir = model;
    for (f32& s : wk->scale) s = 0.1f;
    // The first seven letters stand unrotated; the other seven are tipped about x.
    const f32* r = over_ef1_rot_tbl[row < 7 ? 0 : 1];
    for (s32 i = 0; i < 3; i++) {
        wk->rot[i] = deg16(r[i]);
        wk->pos[i] = over_ef1_pos_tbl[row][i] / 10.0f;
    }
    if (row < 2 && wk->model) obj_uv_clear(wk->model);
    return wk;
}

static void over_init()
{
    Sys->sub_step = 1;
    Sys->game_on = 1;
    Sys->name_lock = 0;
    Sys->wait_cnt = OVER_TIME;
    Sys->wait_cnt4 = OVER_FOG;
    light_init();
    bright_init();
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    over_music();
    na_req(61);
    over_ef0_set();
    for (s32 row = 0; row < 14; row++) over_ef1_set(row);
    fog_init(0);
    fog_work.on = 1;
    fog_work.n = 42;
    fog_work.density = 9000.0f;
    fog_work.r = fog_work.g = fog_work.b = 0;
    fog_set();
}

static void over_wait()
{
    FogWork& f = fog_work;
    s16& n = Sys->wait_cnt4;
    if (n > 0) {
        n--;
        // The fade stops halfway through the count: n is forced to 0 so this block is not entered
        // again, and the fog takes its final values.
        if (n == OVER_FOG_END) {
            n = 0;
            f.n = 10;
            f.density = 6.0f;
            f.r = f.g = f.b = 0;
        } else {
            f.n = 32 * n / 60 + 10;
            // The excess over 6 halves each frame: n = 59 gives 8994 / 4 + 6 = 2254.5, and by n =
            // 31 it is practically 6, so the final density causes no visible step.
            f.density = std::ldexp(8994.0f, -(61 - n)) + 6.0f;
            /* quirk: the colour bytes wrap from black to light grey and darken again */
            f.r = (u8)(f.r - 4);
            f.g = (u8)(f.g - 4);
            f.b = (u8)(f.b - 4);
        }
    }
    light_dummy();
    fog_set();
    if (Sys->wait_cnt > 0) Sys->wait_cnt--;
    // While this holds, neither start nor the timeout can leave the screen, but wait_cnt has
    // already been counting, so the exit may follow at once when it ends.
    if (!Sys->entry_flag && Sys->players) return;
    if (((sw_work[0].now | sw_work[1].now) & SW_START) || Sys->wait_cnt <= 0) Sys->sub_step = 2;
}

static void over_exit()
{
    Sys->step = GAME_STEP_END;
    Sys->sub_step = 0;
    sound_all_off();
    se_all_off();
    stream_stop();
}

static void (*const over_jmp[])() = {over_init, over_wait, over_exit};

void over_main()
{
    const s8 s = Sys->sub_step;
    GAME_ASSERT(s >= 0 && s < 3);
    if (s >= 0 && s < 3) over_jmp[s]();
    work_list_move(5);
    work_list_move(11);
    SysTransSet(disp_stage_front);
}
} /* namespace GAME_NS */
