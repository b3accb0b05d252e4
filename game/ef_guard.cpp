/* The effects of a blocked attack (the guard mark and the four push-back waves), the
   throw-escape burst, and the halo over character 0x18 during its entrance. */
#include "game/ef_dust.h"
#include "game/tex_load.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
/* Rows by the guarding player's facing. */
static const s32 guard_back_rot_tbl[2] = {38229, 60076};
// Speeds a frame for waves a and b: 5 units long, 30 degrees off the x axis, with x mirrored by
// facing and z the same for both.
static const f32 guard_back_spd_tbl[2][3] = {{-4.3299999f, 0.0f, 2.5f}, {4.3299999f, 0.0f, 2.5f}};
/* quirk: facing 1 is a half turn plus one unit from facing 0 */
static const s32 guard_rot_tbl[2] = {40960, 57345};
// Speeds of the chip, 0.5 units long at 45 degrees, again mirrored in x alone.
static const f32 guard_spd_tbl[2][3] = {{0.35350001f, 0.0f, -0.35350001f},
                                        {-0.35350001f, 0.0f, -0.35350001f}};

// The waves are freed after frame 12, so keys at 20 set a slope and are not reached: wave a ends
// at 1 - 12/20 = 0.4, not 0.
static const MotionKey guard_back_a_size_key[] = {{0, 1.0f}, {20, 0.0f}};
// By frame 12 the size is 2 + 6 x 4/12 = 4, half of the last key.
static const MotionKey guard_back_b_size_key[] = {{0, 0.0f}, {8, 2.0f}, {20, 8.0f}};
static const MotionKey guard_back_c_turn_key[] = {{0, 0.0f}, {20, 240.0f}};
static const MotionKey guard_back_d_turn_key[] = {{0, 0.0f}, {20, -240.0f}};
// Full until frame 8, then down 0.2 a frame; the last frame shown, 12, is at 0.2.
static const MotionKey guard_back_fade_key[] = {{0, 1.0f}, {8, 1.0f}, {13, 0.0f}};
static const MotionKey guard_flash_fade_key[] = {{0, 1.0f}, {6, 0.0f}};
static const MotionKey guard_ring_size_key[] = {{0, 1.0f}, {12, 2.5f}};
static const MotionKey guard_chip_size_key[] = {{0, 1.0f}, {20, 2.5f}};
// Shared by the ring and the chip: in over three frames, out over nine. Their last frame, 11, is
// at about 0.11.
static const MotionKey guard_ring_fade_key[] = {{0, 0.0f}, {3, 1.0f}, {12, 0.0f}};

// Indexed directly by timer in the throw-escape routines, so a table's length must cover the last
// frame given to life_over: 16 entries for 15, 15 entries for 14.
static const f32 nage_nuke_fade0_tbl[16] = {0.0f, 0.3f, 0.7f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                            1.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f};
static const f32 nage_nuke_fade1_tbl[15] = {0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                            1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.1f, 0.0f};
static const f32 nage_nuke_fade2_tbl[16] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                            1.0f, 1.0f, 0.7f, 0.5f, 0.4f, 0.2f, 0.0f, 0.0f};
static const f32 halo_scale[3] = {0.5f, 0.5f, 0.5f};

enum {
    GUARD_DISP = DF_TRANS | DF_ROT_Y | DF_FACE_Y | DF_FADE,                /* 0x505 */
    GUARD_DISP_S = GUARD_DISP | DF_SCALE,                                  /* 0x515 */
    GUARD_DISP_X = DF_TRANS | DF_ROT_X | DF_ROT_Y | DF_FACE_Y | DF_FADE,   /* 0x507 */
    NUKE_DISP = DF_TRANS | DF_SCALE | DF_TRNSL,                            /* 0x31 */
    HALO_RING_DISP = DF_TRANS | DF_ROT_Y | DF_ROT_Z | DF_SCALE | DF_TRNSL, /* 0x3D */
    HALO_GLOW_DISP = DF_TRANS | DF_ROT_Y | DF_ROT_Z | DF_SCALE | DF_FADE,  /* 0x41D */
};

static void fade_all(Work* wk, f32 v)
{
    wk->fade_col[0] = wk->fade_col[1] = wk->fade_col[2] = v;
}

static void scale_all(Work* wk, f32 v)
{
    wk->scale[0] = wk->scale[1] = wk->scale[2] = v;
}

/* True (the object freed) in the frame after the count passed last; the count steps after
   each frame's work. */
static bool life_over(Work* wk, s32 last)
{
    // Frames 0 to last are worked, which is last + 1 calls, and the next call frees the record. A
    // caller must return at once on true, because the record is back in the pool.
    if (wk->timer <= last) return false;
    work_free(wk);
    return true;
}

// Common start of the mark and wave parts: full size, full colour and the turn for the facing.
// Speed is left to the caller, since some parts stand still.
static Work* guard_part(const f32* pos, WorkFn* fn, u32 flags, s32 model, s32 rot_y)
{
    Work* wk = ef_work(7, fn, flags, efky_obj(model));
    if (!wk) return nullptr;
    for (s32 i = 0; i < 3; i++) wk->pos[i] = pos[i];
    scale_all(wk, 1.0f);
    fade_all(wk, 1.0f);
    wk->trnsl = 1.0f;
    wk->rot[1] = rot_y;
    return wk;
}

/* ---- the guard mark ------------------------------------------------------------------- */

static void guard_flash_main(Work* wk)
{
    if (life_over(wk, 5)) return;
    // routine_no[0] serves as the key cursor here, not as a step number. It must start at 0 and
    // belong to one table.
    fade_all(wk, get_motion(guard_flash_fade_key, &wk->routine_no[0], wk->timer));
    wk->timer++;
}

static void guard_ring_main(Work* wk)
{
    if (life_over(wk, 11)) return;
    wk->scale[0] = 1.0f;
    // Width stays at 1 while height and depth grow, from 1 to 2.375 at frame 11. Size and fade run
    // on different keys, so each has its own cursor byte.
    wk->scale[1] = wk->scale[2] = get_motion(guard_ring_size_key, &wk->routine_no[0], wk->timer);
    fade_all(wk, get_motion(guard_ring_fade_key, &wk->routine_no[1], wk->timer));
    wk->timer++;
}

static void guard_chip_main(Work* wk)
{
    if (life_over(wk, 11)) return;
    // The y speed is not applied; the chip slides along the ground plane while it grows to 1.825
    // at frame 11.
    wk->pos[0] += wk->spd[0];
    wk->pos[2] += wk->spd[2];
    scale_all(wk, get_motion(guard_chip_size_key, &wk->routine_no[0], wk->timer));
    fade_all(wk, get_motion(guard_ring_fade_key, &wk->routine_no[1], wk->timer));
    wk->timer++;
}

// Any nonzero dir counts as 1. The flash, ring and chip are made independently, and the last one
// obtained is returned, or null when all three were refused.
Work* guard_mark_ef_set(const f32* pos, s32 dir)
{
    const s32 d = dir ? 1 : 0;
    const s32 rot = guard_rot_tbl[d];
    Work* last = guard_part(pos, guard_flash_main, GUARD_DISP, 32, rot);
    if (Work* wk = guard_part(pos, guard_ring_main, GUARD_DISP_S, 33, rot)) last = wk;
    if (Work* wk = guard_part(pos, guard_chip_main, GUARD_DISP_S, 40, rot)) {
        for (s32 i = 0; i < 3; i++) wk->spd[i] = guard_spd_tbl[d][i];
        last = wk;
    }
    return last;
}

Work* guard_mark_ef_set2(const f32* pos, s32 dir)
{
    return guard_mark_ef_set(pos, dir);
}

/* ---- the push-back waves -------------------------------------------------------------- */

static void guard_back_move(Work* wk)
{
    // Over the 13 worked frames waves a and b travel about 56 units in x and 32.5 in z.
    wk->pos[0] += wk->spd[0];
    wk->pos[2] += wk->spd[2];
}

static void guard_back_a_main(Work* wk)
{
    if (life_over(wk, 12)) return;
    scale_all(wk, get_motion(guard_back_a_size_key, &wk->routine_no[0], wk->timer));
    guard_back_move(wk);
    fade_all(wk, get_motion(guard_back_fade_key, &wk->routine_no[1], wk->timer));
    wk->timer++;
}

static void guard_back_b_main(Work* wk)
{
    if (life_over(wk, 12)) return;
    // As with the guard ring, width is held at 1; this wave spreads in height and depth from 0
    // while it drifts.
    wk->scale[0] = 1.0f;
    wk->scale[1] = wk->scale[2] = get_motion(guard_back_b_size_key, &wk->routine_no[0], wk->timer);
    guard_back_move(wk);
    fade_all(wk, get_motion(guard_back_fade_key, &wk->routine_no[1], wk->timer));
    wk->timer++;
}

static void guard_back_c_main(Work* wk)
{
    if (life_over(wk, 12)) return;
    // Wave c turns in place about x, 12 degrees a frame, and is at 144 degrees on frame 12.
    wk->rot[0] = ef_deg_ang(get_motion(guard_back_c_turn_key, &wk->routine_no[0], wk->timer));
    fade_all(wk, get_motion(guard_back_fade_key, &wk->routine_no[1], wk->timer));
    wk->timer++;
}

static void guard_back_d_main(Work* wk)
{
    if (life_over(wk, 12)) return;
    // The opposite turn of wave c. ef_deg_ang wraps negative degrees into 16 bits: -12 becomes
    // 63352.
    wk->rot[0] = ef_deg_ang(get_motion(guard_back_d_turn_key, &wk->routine_no[0], wk->timer));
    fade_all(wk, get_motion(guard_back_fade_key, &wk->routine_no[1], wk->timer));
    wk->timer++;
}

// Builds four waves on one turn: a and b get a speed and drift, c and d get none and spin. A
// refused wave is skipped, and the last one made is returned.
Work* guard_wave_set(const f32* pos, s32 dir)
{
    const s32 d = dir ? 1 : 0;
    const s32 rot = guard_back_rot_tbl[d];
    Work* last = nullptr;
    if (Work* wk = guard_part(pos, guard_back_a_main, GUARD_DISP_S, 12, rot)) {
        for (s32 i = 0; i < 3; i++) wk->spd[i] = guard_back_spd_tbl[d][i];
        last = wk;
    }
    if (Work* wk = guard_part(pos, guard_back_b_main, GUARD_DISP_S, 13, rot)) {
        for (s32 i = 0; i < 3; i++) wk->spd[i] = guard_back_spd_tbl[d][i];
        last = wk;
    }
    if (Work* wk = guard_part(pos, guard_back_c_main, GUARD_DISP_X, 14, rot)) {
        wk->param = 2; /* the wave's letter: a 0 to d 3 */
        last = wk;
    }
    if (Work* wk = guard_part(pos, guard_back_d_main, GUARD_DISP_X, 15, rot)) {
        wk->param = 3;
        last = wk;
    }
    return last;
}

/* ---- the throw escape ----------------------------------------------------------------- */

static constexpr f32 NUKE_RISE = 137.14285f; /* 64 design units */

static void nage_nuke_flash_main(Work* wk)
{
    if (life_over(wk, 15)) return;
    wk->trnsl = nage_nuke_fade0_tbl[wk->timer];
    // Sixteen steps of 0.12 take the flash from 1.0 to 2.92 in width and height.
    wk->scale[0] += 0.12f;
    wk->scale[1] += 0.12f;
    wk->timer++;
}

static void nage_nuke_ring_main(Work* wk)
{
    if (life_over(wk, 15)) return;
    const s32 c = wk->timer;
    // Models 186 to 193 play over frames 0-7, and the last one is held while the fade finishes.
    wk->model = efky_obj(186 + (c < 7 ? c : 7));
    wk->trnsl = nage_nuke_fade2_tbl[c];
    wk->timer++;
}

static void nage_nuke_wave_main(Work* wk)
{
    if (life_over(wk, 14)) return;
    const s32 c = wk->timer;
    wk->trnsl = nage_nuke_fade1_tbl[c];
    // Nine steps narrow the wave from 1.0 to about 0.1 and stretch it from 1.0 to 3.25, after
    // which it keeps its shape and fades. The floor of 0.1 catches rounding in the repeated
    // subtraction.
    if (c <= 8) {
        wk->scale[0] -= 0.1f;
        wk->scale[1] += 0.25f;
        if (wk->scale[0] < 0.1f) wk->scale[0] = 0.1f;
    }
    wk->timer++;
}

// nage_nuke_wave_main with the axes swapped: it widens to 3.25 and flattens to 0.1.
static void nage_nuke_wave_x_main(Work* wk)
{
    if (life_over(wk, 14)) return;
    const s32 c = wk->timer;
    wk->trnsl = nage_nuke_fade1_tbl[c];
    if (c <= 8) {
        wk->scale[0] += 0.25f;
        wk->scale[1] -= 0.1f;
        if (wk->scale[1] < 0.1f) wk->scale[1] = 0.1f;
    }
    wk->timer++;
}

// scaled must match the flags: the ring has no scale flag, so its scale is left unset. The trnsl
// given here lasts until the routine's first call reads its fade table.
static Work* nuke_part(const f32* pos, WorkFn* fn, u32 flags, s32 model, bool scaled)
{
    Work* wk = ef_work(7, fn, flags, efky_obj(model));
    if (!wk) return nullptr;
    wk->pos[0] = pos[0];
    wk->pos[1] = pos[1] + NUKE_RISE;
    wk->pos[2] = pos[2];
    wk->trnsl = 1.0f;
    if (scaled) scale_all(wk, 1.0f);
    return wk;
}

Work* nage_nuke(const f32* pos)
{
    Work* last = nuke_part(pos, nage_nuke_flash_main, NUKE_DISP, 186, true);
    if (Work* wk = nuke_part(pos, nage_nuke_ring_main, DF_TRANS | DF_TRNSL, 186, false)) last = wk;
    if (Work* wk = nuke_part(pos, nage_nuke_wave_main, NUKE_DISP, 195, true)) last = wk;
    if (Work* wk = nuke_part(pos, nage_nuke_wave_x_main, NUKE_DISP, 196, true)) last = wk;
    return last;
}

/* ---- the halo ------------------------------------------------------------------------- */

static void halo_main(Work* wk)
{
    // The halo follows its parent by pointer, so a null parent ends it before anything is read
    // through it.
    Work* o = wk->parent;
    if (!o) {
        work_free(wk);
        return;
    }
    // Cut to a whole number: scale 1 shifts by 13, scale 0.5 by 6. The shift is mirrored by
    // facing.
    const f32 shift = (f32)(s32)(13.333333f * o->scale[0]);
    wk->pos[0] = o->facing ? o->pos[0] + shift : o->pos[0] - shift;
    wk->pos[1] = o->pos[1] + 222.85713f * o->scale[1];
    wk->pos[2] = o->pos[2];
    // While catch_cnt is nonzero the spin and the colour cycle stand still, but the halo keeps
    // following its parent.
    if (o->catch_cnt == 0) {
        const s32 n = ++wk->timer;
        // The glow's random start in timer2 shifts its turn, so the two glows do not spin in step.
        const s32 ph = wk->timer2 + n;
        wk->rot[1] = ef_deg_ang((f32)(ph * 2));
        wk->rot[2] = ef_deg_ang((f32)(ph * 3));
        if (wk->param) {
            // The colour cycle uses n without that shift, repeating every 360 counts. At n = 90
            // the first fade colour is 1.0 and the second 0.5; the third is left alone.
            const s32 a = ef_deg_ang((f32)(n % 360));
            wk->fade_col[0] = nlSin(a) * 0.5f + 0.5f;
            wk->fade_col[1] = nlCos(a) * 0.5f + 0.5f;
        }
    }
    // The halo ends once its parent leaves routine 0 or is no longer kind 0x18. The link is
    // cleared before the record goes back to the pool.
    if (o->routine_no[0] != 0 || o->kind != 0x18) {
        wk->parent = nullptr;
        work_free(wk);
    }
}

static Work* halo_part(Work* obj, u32 flags, s32 model, bool glow)
{
    // The models come from the current stage's table; where it lacks them the lookup gives null,
    // and the part runs without drawing.
    Work* wk = ef_work(5, halo_main, flags, stg_obj(model));
    if (!wk) return nullptr;
    wk->parent = obj;
    for (s32 i = 0; i < 3; i++) {
        wk->scale[i] = halo_scale[i];
        wk->pos[i] = obj->pos[i];
    }
    wk->trnsl = 1.0f;
    if (glow) {
        // param turns on the colour cycle in halo_main, which needs the fade flag that
        // HALO_GLOW_DISP carries and HALO_RING_DISP does not.
        wk->param = 1;
        wk->fade_col[0] = 1.0f;
        wk->timer2 = (s16)(nlRand() % 360);
    }
    return wk;
}

// One ring and two glows, each following obj by itself; the last part obtained is returned, or
// null when there is no object or no record.
Work* halo_ef_set(Work* obj)
{
    if (!obj) return nullptr;
    Work* last = halo_part(obj, HALO_RING_DISP, 90, false);
    if (Work* wk = halo_part(obj, HALO_GLOW_DISP, 88, true)) last = wk;
    if (Work* wk = halo_part(obj, HALO_GLOW_DISP, 89, true)) last = wk;
    return last;
}
} /* namespace GAME_NS */
