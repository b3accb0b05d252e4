/* Stage design 04 (stages 0x04 and 0x0D): the wheel, texture-flow surfaces, the vessel that
   comes in along its path and lists, the three-frame model, the drops that fall and splash
   on a heavy landing, and two travellers on looping paths. */
#include "game/stage.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
void set04_uv_walk(Work* wk, f32 dv)
{
    void* rest = CADDR(void, (u32)wk->lw[1]);
    if (!rest || !wk->model) return;
    stg_walk_begin(rest, wk->model);
    while (stg_walk_next() == 0) {
        f32 u, v;
        obj_uv_get(&u, &v);
        v += dv;
        obj_uv_put(&u, &v);
    }
}

/* A surface whose texture flows: the shown model's clamp bits go, the rest model is kept. */
static Work* set04_flow_make(WorkFn* fn, s32 shown, s32 rest, u32 flags)
{
    Work* wk = stg_obj_make(fn, shown, flags);
    if (!wk) return nullptr;
    if (wk->model) obj_uv_clear(wk->model);
    wk->lw[1] = (s32)Cptr<void>::narrow(stg_obj(rest));
    return wk;
}

/* ---- the wheel ----------------------------------------------------------------------- */

static const f32 _set04_00_pos_tbl[3] = {-920.0f, 80.0f, -620.0f};

static void set04_00_main(Work* wk)
{
    wk->rot[0] = stg_deg_ang((f32)wk->lw[0]);
    if (++wk->lw[0] >= 360) wk->lw[0] = 0;
}

Work* set04_00_set()
{
    Work* wk = stg_obj_make(set04_00_main, 1, 0x807);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set04_00_pos_tbl, 12);
    wk->rot[1] = 46422;
    return wk;
}

/* ---- the flowing surfaces ------------------------------------------------------------ */

/* Five times faster on stage 0x04 than on its variant. */
static void set04_01_main(Work* wk)
{
    if (wk->routine_no[0]) return;
    const bool own = stage_no == 0x04;
    if (++wk->timer >= (own ? 100 : 500)) wk->timer = 0;
    set04_uv_walk(wk, wk->timer * (own ? 0.01f : 0.002f));
}

Work* set04_01_set()
{
    return set04_flow_make(set04_01_main, 2, 3, 0x800);
}

Work* set04_06_set()
{
    return set04_flow_make(set04_06_main, 34, 35, 0x800);
}

/* ---- the vessel ---------------------------------------------------------------------- */

static const StgKey _set04_02_key_tbl[6] = {
    /* time; x, y, z; x, y, z angles in degrees */
    {0.0f, {2250.0f, 27.0f, -6000.0f}, {0.0f, 30.0f, 0.0f}},
    {200.0f, {1375.0f, 27.0f, -4230.0f}, {0.0f, 10.0f, 0.0f}},
    {400.0f, {500.0f, 27.0f, -2460.0f}, {0.0f, 0.0f, 0.0f}},
    {600.0f, {200.0f, 40.0f, -2150.0f}, {-5.0f, 0.0f, 0.0f}},
    {800.0f, {340.0f, -34.0f, -2150.0f}, {-5.0f, 0.0f, -11.5f}},
    {1000.0f, {400.0f, -49.0f, -2150.0f}, {0.0f, 0.0f, -20.0f}},
};
static const f32 _set04_02_sub_pos[3] = {-390.0f, 950.0f, 160.0f};

/* Runs segments 1 to 4, the last two tilting it; then it stands for good. Routine byte 1
   counts the segments from the end of the second, for its shearing part. */
static void set04_02_main(Work* wk)
{
    if (wk->routine_no[0]) return;
    if (stg_path_move(wk, _set04_02_key_tbl) != 1) return;
    const s32 k = wk->timer2;
    if (k + 1 > 5) {
        wk->routine_no[0]++;
        wk->routine_no[1]++;
    } else if (k + 1 == 4 || k + 1 == 5) {
        wk->routine_no[1]++;
    }
}

/* Waits for the vessel to list, then shears for 399 frames and keeps that shape. */
static void set04_02_sub_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0:
        if (wk->parent->routine_no[1]) wk->routine_no[0] = 1;
        break;
    case 1: {
        if (++wk->timer >= 400) {
            wk->routine_no[0] = 2;
            break;
        }
        void* rest = CADDR(void, (u32)wk->lw[1]);
        if (!rest || !wk->model) break;
        const f32 f = wk->timer / 400.0f;
        stg_walk_begin(rest, wk->model);
        while (stg_walk_next() == 0) {
            f32 p[3];
            obj_uv_pos_get(p);
            p[0] = p[0] - f * p[1] * 0.2f;
            obj_uv_pos_put(p);
        }
        break;
    }
    default:
        break;
    }
}

static Work* set04_02_sub_set(Work* ship)
{
    Work* wk = stg_obj_make(set04_02_sub_main, 32, 0x801);
    if (!wk) return nullptr;
    wk->lw[1] = (s32)Cptr<void>::narrow(stg_obj(33));
    wk->parent = ship;
    wk->parent_matrix = &ship->matrix;
    memcpy(wk->pos, _set04_02_sub_pos, 12);
    return wk;
}

Work* set04_02_set()
{
    Work* wk = stg_obj_make(set04_02_main, 4, 0x80F);
    if (!wk) return nullptr;
    wk->timer2 = 1;
    set04_02_sub_set(wk);
    return wk;
}

/* ---- the three-frame model ----------------------------------------------------------- */

static const u8 _set04_03_obj_tbl[15] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2};

static void set04_03_main(Work* wk)
{
    wk->model = stg_obj(5 + _set04_03_obj_tbl[wk->timer]);
    wk->timer = (s16)(wk->timer >= 14 ? 0 : wk->timer + 1);
}

Work* set04_03_set()
{
    return stg_obj_make(set04_03_main, -1, 0x800);
}

/* ---- drops and splashes -------------------------------------------------------------- */

static const f32 _set04_04_pos[3][2][3] = {
    /* start; floor (y) */
    {{-1420.0f, 2130.0f, -1380.0f}, {0.0f, -370.0f, 0.0f}},
    {{-1360.0f, 1920.0f, -1430.0f}, {0.0f, -150.0f, 0.0f}},
    {{-1500.0f, 1800.0f, -1420.0f}, {0.0f, -360.0f, 0.0f}},
};
static const f32 _set04_04_acc[3] = {-1.0f, -0.7f, -0.5f};
static const u8 _set04_04_obj[3] = {9, 16, 23};
static const u8 _set04_04_splash_0[22] = {10, 10, 10, 11, 11, 11, 12, 12, 12, 12, 12,
                                          12, 13, 13, 13, 13, 14, 14, 14, 15, 15, 15};
static const u8 _set04_04_splash_1[22] = {17, 17, 17, 18, 18, 18, 19, 19, 19, 19, 19,
                                          19, 20, 20, 20, 20, 21, 21, 21, 22, 22, 22};
static const u8 _set04_04_splash_2[22] = {24, 24, 24, 25, 25, 25, 26, 26, 26, 26, 26,
                                          26, 27, 27, 27, 27, 28, 28, 28, 29, 29, 29};
static const u8* const _set04_04_splash_tbl[3] = {_set04_04_splash_0, _set04_04_splash_1,
                                                  _set04_04_splash_2};
static const s16 _set04_04_splash_cnt[3] = {22, 22, 22};

static const f32 SET04_SPLASH_Y = -85.0f;

static void set04_04_splash_main(Work* wk)
{
    const s32 i = wk->param;
    wk->model = stg_obj(_set04_04_splash_tbl[i][wk->timer]);
    if (++wk->timer >= _set04_04_splash_cnt[i]) work_free(wk);
}

static Work* set04_04_splash_set(const Work* drop)
{
    Work* wk = stg_obj_make(set04_04_splash_main, -1, 0x801);
    if (!wk) return nullptr;
    memcpy(wk->pos, drop->pos, 12);
    wk->param = drop->param;
    return wk;
}

/* spd[1]: the fall speed. */
static void set04_04_drop_main(Work* wk)
{
    const s32 i = wk->param;
    wk->pos[1] += wk->spd[1];
    wk->spd[1] += _set04_04_acc[i];
    if (wk->routine_no[0] == 0 && wk->pos[1] <= SET04_SPLASH_Y) {
        set04_04_splash_set(wk);
        wk->routine_no[0] = 1;
    }
    if (wk->routine_no[0] == 1 && wk->pos[1] <= _set04_04_pos[i][1][1]) work_free(wk);
}

static Work* set04_04_drop_set(s32 i)
{
    Work* wk = stg_obj_make(set04_04_drop_main, _set04_04_obj[i], 0x801);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set04_04_pos[i][0], 12);
    wk->pos[0] += (f32)(nlRand() % 330);
    wk->param = (u8)i;
    return wk;
}

static void set04_04_main(Work*)
{
    if (!side_flag_get(0)) return;
    for (s32 i = 0; i < 3; i++) set04_04_drop_set(i);
}

Work* set04_04_set()
{
    Work* wk = stg_obj_make(set04_04_main, -1, 0x801);
    if (wk) wk->disp_on = 0;
    return wk;
}

/* ---- the travellers ------------------------------------------------------------------ */

static const StgKey _set04_05_key_tbl[4] = {
    {0.0f, {13000.0f, -103.0f, 5765.0f}, {}},
    {3000.0f, {5800.0f, -103.0f, 510.0f}, {}},
    {6000.0f, {-1400.0f, -103.0f, -4745.0f}, {}},
    {9000.0f, {-8600.0f, -103.0f, -10000.0f}, {}},
};
static const StgKey _set04_07_key_tbl[3] = {
    {0.0f, {12000.0f, 125.0f, -9240.0f}, {}},
    {6000.0f, {0.0f, 125.0f, -9240.0f}, {}},
    {12000.0f, {-12000.0f, 125.0f, -9240.0f}, {}},
};

/* Segments 1 and 2 repeat: 6000 frames a lap. */
static void set04_05_main(Work* wk)
{
    if (wk->routine_no[0]) return;
    if (stg_path_move(wk, _set04_05_key_tbl) == 1 && wk->timer2 + 1 > 3) wk->timer2 = 1;
}

static void set04_05_sub_main(Work* wk)
{
    if (++wk->timer > 99) wk->timer = 0;
    set04_uv_walk(wk, wk->timer * 0.01f);
}

Work* set04_05_set()
{
    Work* wk = stg_obj_make(set04_05_main, 8, 0x80F);
    if (!wk) return nullptr;
    wk->timer2 = 1;
    Work* sub = set04_flow_make(set04_05_sub_main, 30, 31, 0x800);
    if (!sub) return wk;
    sub->parent = wk;
    sub->parent_matrix = &wk->matrix;
    return wk;
}

/* Segment 1, a straight run from x 6000 to x -6000, over and over. */
static void set04_07_main(Work* wk)
{
    if (wk->routine_no[0]) return;
    if (stg_path_move(wk, _set04_07_key_tbl) == 1) wk->timer2 = 1;
}

Work* set04_07_set()
{
    Work* wk = stg_obj_make(set04_07_main, 36, 0x80F);
    if (wk) wk->timer2 = 1;
    return wk;
}
} /* namespace GAME_NS */
