/* Stage design 05 (stages 0x05 and 0x0E): the rippling water, drops that leave widening
   rings, four pulsing flow layers, the flash of a heavy landing, two fliers on closed point
   lists and the sparkle that jumps between fixed spots. */
#include "game/obj_sub.h"
#include "game/stage.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
// Builds small independent works, pairing a setup function with a per-frame routine that keeps its
// state in the work's own fields. Surfaces that change shape or texture hold two models: the rest
// model's address sits in lw[1], and the shown model is rewritten from it every frame, so offsets
// come from a counter and do not pile up. A falling drop hands its position to a ring at the
// surface and then starts again, while the ring frees itself. Setups that make several works
// return the first one that could be made.
static void* set05_rest(const Work* wk)
{
    return CADDR(void, (u32)wk->lw[1]);
}

// The clamp bits must go because the callers push v on by up to nearly a whole repeat. A missing
// model is tolerated here, since the frame routines check both models before they walk them.
static Work* set05_flow_make(WorkFn* fn, s32 shown, s32 rest, u32 flags)
{
    Work* wk = stg_obj_make(fn, shown, flags);
    if (!wk) return nullptr;
    if (wk->model) obj_uv_clear(wk->model);
    wk->lw[1] = (s32)Cptr<void>::narrow(stg_obj(rest));
    return wk;
}

/* ---- the water ----------------------------------------------------------------------- */

/* lw[0]: the ripple phase; timer: the flow counter. Every vertex takes the ripple's height. */
static void set05_00_main(Work* wk)
{
    if (wk->routine_no[0]) return;
    if (++wk->lw[0] >= 360) wk->lw[0] = 0;
    // 2000 counts of 0.0005 make one whole texture repeat, so the step from 1999 back to 0 shows
    // no jump. Change both numbers together.
    if (++wk->timer >= 2000) wk->timer = 0;
    void* rest = set05_rest(wk);
    if (!rest || !wk->model) return;
    stg_walk_begin(rest, wk->model);
    for (s32 i = 0; stg_walk_next() == 0; i++) {
        f32 p[3], u, v;
        obj_uv_pos_get(p);
        // The height replaces the rest height instead of adding to it. Neighbouring vertices in
        // walk order are 30 degrees apart, so twelve make a full wave, between -63.6 and -43.6;
        // the trough is the height at which drops end.
        p[1] = 10.0f * nlSin(stg_deg_ang((f32)(wk->lw[0] + 30 * i))) - 53.6f;
        obj_uv_pos_put(p);
        obj_uv_get(&u, &v);
        v += wk->timer * 0.0005f;
        obj_uv_put(&u, &v);
    }
}

Work* set05_00_set()
{
    return set05_flow_make(set05_00_main, 1, 2, 0x801);
}

/* ---- drops and rings ----------------------------------------------------------------- */

static const f32 _set05_01_pos[3] = {0.0f, 975.0f, -2240.0f};
static const f32 _set05_01_spd[3] = {0.0f, 0.0f, 0.0f};
static const f32 _set05_01_acc[3] = {0.0f, -1.0f, 0.0f};
static const f32 SET05_SURFACE_Y = -63.6f;

static void set05_02_main(Work* wk)
{
    // The first call just sets the life. The 120 calls after it each add 0.1 to x and z, so the
    // ring widens from 1 to about 13 while its height scale stays 1.
    if (wk->routine_no[0] == 0) {
        wk->routine_no[0] = 1;
        wk->timer2 = 120; /* its life */
        return;
    }
    wk->scale[0] += 0.1f;
    wk->scale[2] += 0.1f;
    if (++wk->timer >= wk->timer2) work_free(wk);
}

Work* set05_02_set(const f32* pos)
{
    Work* wk = stg_obj_make(set05_02_main, 5, 0x811);
    if (!wk) return nullptr;
    memcpy(wk->pos, pos, 12);
    ef_scale_set(wk, 1.0f, 1.0f, 1.0f);
    return wk;
}

/* Routine byte 0: 0 a new drop begins, 1 it falls until the surface. */
static void set05_01_main(Work* wk)
{
    // Speed has to be reset along with the position, or the new drop would start with the speed of
    // the last fall. It begins between y 975 and 1174, with x from -1000 to 999.
    if (wk->routine_no[0] == 0) {
        wk->routine_no[0] = 1;
        wk->model = stg_obj(3 + nlRand() % 2);
        wk->pos[0] = _set05_01_pos[0] + (f32)(nlRand() % 2000 - 1000);
        wk->pos[1] = _set05_01_pos[1] + (f32)(nlRand() % 200);
        wk->pos[2] = _set05_01_pos[2] + (f32)(nlRand() % 2000 - 1000);
        memcpy(wk->spd, _set05_01_spd, 12);
        memcpy(wk->acc, _set05_01_acc, 12);
        return;
    }
    if (wk->pos[1] <= SET05_SURFACE_Y) {
        // Put back on the surface before the ring copies the position, as a fast drop can pass
        // well below it in one step. The move that still follows does no harm: the next call sets
        // a new position.
        wk->pos[1] = SET05_SURFACE_Y;
        set05_02_set(wk->pos);
        wk->routine_no[0] = 0;
    }
    move_pos_spd(wk);
}

Work* set05_01_set()
{
    return stg_obj_make(set05_01_main, 3, 0x801);
}

/* ---- the flow layers ----------------------------------------------------------------- */

/* A pulse of 100 frames; the four layers a quarter period apart. */
static void set05_03_main(Work* wk)
{
    // The wrap at 1000 fits both uses of the timer: 1000 times 0.001 is one texture repeat, and
    // 1000 times 3.6 degrees is ten whole pulses.
    if (++wk->timer > 999) wk->timer = 0;
    void* rest = set05_rest(wk);
    if (rest && wk->model) {
        stg_walk_begin(rest, wk->model);
        while (stg_walk_next() == 0) {
            f32 u, v;
            obj_uv_get(&u, &v);
            v += wk->timer * 0.001f;
            obj_uv_put(&u, &v);
        }
    }
    // Swings between 0 and 0.5, so a layer is at most half strength.
    ef_fade_set(wk, 0.25f * nlSin(stg_deg_ang(wk->timer * 3.6f)) + 0.25f);
}

static Work* set05_03_make(s32 i)
{
    Work* wk = set05_flow_make(set05_03_main, 9 + 2 * i, 10 + 2 * i, 0xC01);
    if (!wk) return nullptr;
    ef_fade_set(wk, 0.0f);
    wk->param = (u8)i;
    // Start timers of 180, 120, 60 and 0 put the layers at 288, 72, 216 and 0 degrees of the
    // pulse.
    wk->timer = (s16)(180 - 60 * i);
    return wk;
}

Work* set05_03_set()
{
    Work* first = nullptr;
    for (s32 i = 0; i < 4; i++) {
        Work* wk = set05_03_make(i);
        if (!first) first = wk;
    }
    return first;
}

/* ---- the landing flash --------------------------------------------------------------- */

/* Rises from 0 to 1 and back over 180 frames; between flashes it keeps its last value. */
static void set05_04_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        // The flag is read in the waiting state alone, so a landing during a flash does not
        // restart it.
        if (side_flag_get(0)) {
            wk->routine_no[0] = 1;
            wk->timer = -90;
        }
        return;
    }
    // At -90 the sine gives 0, at 90 it gives 1, and the last step, 268, is close to 0 again.
    ef_fade_set(wk, 0.5f * nlSin(stg_deg_ang((f32)wk->timer)) + 0.5f);
    wk->timer += 2;
    if (wk->timer > 269) {
        wk->routine_no[0] = 0;
        wk->timer = -90;
    }
}

Work* set05_04_set()
{
    Work* wk = stg_obj_make(set05_04_main, 17, 0xC01);
    if (wk) ef_fade_set(wk, 0.0f);
    return wk;
}

/* ---- the fliers ---------------------------------------------------------------------- */

/* Two closed lists: the second half of each retraces the first. */
static const f32 _set05_05_path_0[21][3] = {
    {200.0f, 1500.0f, -2000.0f}, {-12.0f, 103.0f, -1530.0f},  {530.0f, 820.0f, -1230.0f},
    {720.0f, 660.0f, -1080.0f},  {360.0f, 570.0f, -690.0f},   {-140.0f, 440.0f, -380.0f},
    {20.0f, 360.0f, -250.0f},    {-480.0f, 550.0f, -60.0f},   {-560.0f, 700.0f, -190.0f},
    {-800.0f, 700.0f, -820.0f},  {-980.0f, 900.0f, -1000.0f}, {-800.0f, 700.0f, -820.0f},
    {-560.0f, 700.0f, -190.0f},  {-480.0f, 550.0f, -60.0f},   {20.0f, 360.0f, -250.0f},
    {-140.0f, 440.0f, -380.0f},  {360.0f, 570.0f, -690.0f},   {720.0f, 660.0f, -1080.0f},
    {530.0f, 820.0f, -1230.0f},  {-12.0f, 103.0f, -1530.0f},  {200.0f, 1500.0f, -2000.0f},
};
static const f32 _set05_05_path_1[21][3] = {
    {1200.0f, 500.0f, -1000.0f}, {800.0f, 400.0f, -700.0f}, {700.0f, 500.0f, -500.0f},
    {800.0f, 450.0f, -300.0f},   {500.0f, 400.0f, -200.0f}, {0.0f, 300.0f, -200.0f},
    {-200.0f, 500.0f, -200.0f},  {100.0f, 500.0f, -200.0f}, {300.0f, 400.0f, -100.0f},
    {600.0f, 500.0f, -50.0f},    {1200.0f, 500.0f, 300.0f}, {600.0f, 500.0f, -50.0f},
    {300.0f, 400.0f, -100.0f},   {100.0f, 500.0f, -200.0f}, {-200.0f, 500.0f, -200.0f},
    {0.0f, 300.0f, -200.0f},     {500.0f, 400.0f, -200.0f}, {800.0f, 450.0f, -300.0f},
    {700.0f, 500.0f, -500.0f},   {800.0f, 400.0f, -700.0f}, {1200.0f, 500.0f, -1000.0f},
};
static const f32 (*const _set05_05_path_tbl[2])[3] = {_set05_05_path_0, _set05_05_path_1};
static const s32 _set05_05_cnt_tbl[2] = {21, 21};
static const u8 _set05_05_obj_tbl[18] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};

constexpr s32 SET05_05_SEG = 50;

/* timer: frames into the segment; timer2: the middle point k. */
static void set05_05_main(Work* wk)
{
    const s32 i = wk->param;
    // Both fliers read the shared game frame, so they beat in step.
    wk->model = stg_obj(18 + _set05_05_obj_tbl[Sys->game_frame % 18]);
    const f32 t = (f32)wk->timer / SET05_05_SEG;
    f32 w[3];
    spline_weight(&w[0], &w[1], &w[2], t);
    const f32(*pt)[3] = _set05_05_path_tbl[i];
    const s32 k = wk->timer2;
    for (s32 c = 0; c < 3; c++)
        wk->pos[c] = w[0] * pt[k - 1][c] + w[1] * pt[k][c] + w[2] * pt[k + 1][c];
    if (++wk->timer >= SET05_05_SEG) {
        wk->timer = 0;
        // k runs from 1 to 19, which keeps k - 1 and k + 1 inside the 21 points. A lap is 19
        // segments of 50 frames, 950 in all.
        wk->timer2 = (s16)(k + 2 < _set05_05_cnt_tbl[i] ? k + 1 : 1);
    }
}

static Work* set05_05_make(s32 i)
{
    Work* wk = stg_obj_make(set05_05_main, 18, 0x801);
    if (!wk) return nullptr;
    wk->param = (u8)i;
    // Zero would make the first frame read the point before the list.
    wk->timer2 = 1;
    return wk;
}

Work* set05_05_set()
{
    Work* first = nullptr;
    for (s32 i = 0; i < 2; i++) {
        Work* wk = set05_05_make(i);
        if (!first) first = wk;
    }
    return first;
}

/* ---- the sparkle --------------------------------------------------------------------- */

static const u8 _set05_06_obj_tbl[8] = {0, 0, 1, 1, 2, 2, 3, 3};
static const f32 _set05_06_pos_tbl[8][3] = {
    {-1000.0f, -12.0f, -280.0f}, {0.0f, -12.0f, -400.0f},   {-1000.0f, 7.0f, -180.0f},
    {-1000.0f, -5.5f, 100.0f},   {-200.0f, -10.0f, 100.0f}, {600.0f, -4.0f, 130.0f},
    {100.0f, 320.0f, -2000.0f},  {-50.0f, 50.0f, -1700.0f},
};

static void set05_06_main(Work* wk)
{
    wk->model = stg_obj(21 + _set05_06_obj_tbl[wk->timer]);
    if (++wk->timer > 7) {
        // The mask fits the table's eight spots exactly. The same spot may come up twice running.
        memcpy(wk->pos, _set05_06_pos_tbl[nlRand() & 7], 12);
        wk->timer = 0;
    }
}

Work* set05_06_set()
{
    return stg_obj_make(set05_06_main, -1, 0x801);
}
} /* namespace GAME_NS */
