/* The background objects of stage design 00 (stages 0x00 and 0x09): a craft that flies
   once across the sky with its two turning rotors, four turning props, a flash that lights
   up now and then, a streak that glides along one of six lines, and a cloth that waves. */
#include "game/stage.h"

#include "game/system.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
/* The craft's flight: time; x, y, z; x, y, z angles in degrees. */
static const StgKey _set00_00_key_tbl[9] = {
    {0.0f, {7000.0f, -8000.0f, -7000.0f}, {0.0f, -220.0f, 0.0f}},
    {500.0f, {7000.0f, 3000.0f, -7000.0f}, {0.0f, -120.0f, 0.0f}},
    {1000.0f, {0.0f, 3500.0f, -9000.0f}, {0.0f, -90.0f, 0.0f}},
    {1500.0f, {-3000.0f, 2500.0f, -8000.0f}, {0.0f, -20.0f, 0.0f}},
    {2000.0f, {-3000.0f, 4000.0f, 200.0f}, {0.0f, 30.0f, 0.0f}},
    {2500.0f, {4000.0f, 4000.0f, 100.0f}, {0.0f, 120.0f, 0.0f}},
    {3200.0f, {7000.0f, 5000.0f, -10000.0f}, {0.0f, 240.0f, 0.0f}},
    {4000.0f, {-5000.0f, 10000.0f, -25000.0f}, {0.0f, 200.0f, 0.0f}},
    {6000.0f, {-30000.0f, 60000.0f, -95000.0f}, {0.0f, 210.0f, 0.0f}},
};
/* The rotors' places on the craft. */
static const f32 _set00_00_pos_tbl[2][3] = {
    {1600.0f, -70.0f, -1110.0f},
    {-1600.0f, -70.0f, -1110.0f},
};
/* The props: rows 0-3 on stage 0x00, 4-7 on the other stages. */
static const f32 _set00_01_pos_tbl[8][3] = {
    {-780.5f, 980.0f, -2200.0f},  {1690.0f, 980.0f, -1580.5f},   {580.0f, 1800.0f, -7620.0f},
    {3020.0f, 1800.0f, -7000.0f}, {-1007.0f, 1020.0f, -2235.0f}, {1596.0f, 1020.0f, -1820.0f},
    {-88.0f, 1800.0f, -7742.0f},  {2400.0f, 1800.0f, -7335.0f},
};
/* Where the flash may light up, and its y and z angles (in angle units). */
static const f32 _set00_02_pos_tbl[9][3] = {
    {-200.0f, 5000.0f, -15000.0f},  {-1500.0f, 1000.0f, -14000.0f}, {1500.0f, 3500.0f, -17000.0f},
    {-3000.0f, 2500.0f, -12000.0f}, {2700.0f, 2000.0f, -15000.0f},  {3000.0f, 3000.0f, -16000.0f},
    {4000.0f, 3500.0f, -10000.0f},  {-5000.0f, 4000.0f, -15000.0f}, {6000.0f, 4000.0f, -15000.0f},
};
static const s16 _set00_02_rot_tbl[9][2] = {
    {0, 180}, {0, 0}, {0, 0}, {0, 180}, {0, 0}, {0, -20}, {0, 0}, {0, 30}, {180, -30},
};
/* The streak's six lines: start, end. */
static const f32 _set00_03_line_tbl[6][2][3] = {
    {{-1000.0f, 500.0f, 200.0f}, {-200.0f, 500.0f, -3000.0f}},
    {{900.0f, 600.0f, 200.0f}, {1700.0f, 600.0f, -3000.0f}},
    {{1000.0f, 700.0f, 200.0f}, {1800.0f, 700.0f, -3000.0f}},
    {{-1000.0f, 600.0f, 200.0f}, {-200.0f, 600.0f, -3000.0f}},
    {{-550.0f, 750.0f, 200.0f}, {350.0f, 750.0f, -3000.0f}},
    {{1000.0f, 550.0f, 200.0f}, {1800.0f, 550.0f, -3000.0f}},
};
/* The cloth: on stage 0x00, on the other stages. */
static const f32 _set00_04_pos[2][3] = {
    {-300.0f, 1450.0f, -4110.0f},
    {-690.0f, 1500.0f, -4180.0f},
};

static u32 stg_t()
{
    return Sys->play_frames;
}

/* ---- the craft and its rotors ---- */

static void set00_00_obj_main(Work* wk)
{
    const Work* m = wk->parent;
    if (m->routine_no[0] == 1) {
        work_free(wk);
        return;
    }
    wk->disp_on = m->disp_on;
    wk->rot[2] = (wk->rot[2] + (wk->param == 0 ? -256 : 256)) & 0xFFFF;
}

static Work* set00_00_obj_set(Work* m, s32 i)
{
    Work* wk = stg_work_get(set00_00_obj_main);
    if (!wk) return nullptr;
    stg_obj_init(wk, 7 + i, 0x809, _set00_00_pos_tbl[i]);
    wk->param = (u8)i;
    wk->parent = m;
    wk->parent_matrix = &m->matrix;
    wk->disp_on = m->disp_on;
    return wk;
}

static void set00_00_main(Work* wk)
{
    if (wk->routine_no[0] != 0) {
        work_free(wk);
        return;
    }
    if (stg_path_move(wk, _set00_00_key_tbl) == 1 && wk->timer2 == 8) wk->routine_no[0] = 1;
}

Work* set00_00_set()
{
    Work* wk = stg_work_get(set00_00_main);
    if (!wk) return nullptr;
    stg_obj_init(wk, 1, 0x80F, nullptr);
    wk->timer2 = 1;
    wk->timer = 0;
    for (s32 i = 0; i < 2; i++) set00_00_obj_set(wk, i);
    return wk;
}

/* ---- the turning props ---- */

static void set00_01_main(Work* wk)
{
    wk->rot[1] = (wk->rot[1] + (stage_no_get() == 0x00 ? 512 : 256)) & 0xFFFF;
}

static Work* set00_01_obj_set(s32 i)
{
    Work* wk = stg_work_get(set00_01_main);
    if (!wk) return nullptr;
    const s32 row = stage_no_get() == 0x00 ? i : i + 4;
    stg_obj_init(wk, i < 2 ? 2 : 13, 0x805, _set00_01_pos_tbl[row]);
    wk->param = (u8)i;
    return wk;
}

Work* set00_01_set()
{
    Work* first = nullptr;
    for (s32 i = 0; i < 4; i++) {
        Work* wk = set00_01_obj_set(i);
        if (!first) first = wk;
    }
    return first;
}

/* ---- the flash ---- */

/* The flash and the streak keep still in these windows of the fight. */
static bool set00_02_quiet(u32 t)
{
    return (t >= 501 && t <= 999) || t > 3500;
}

static void set00_02_wait(Work* wk)
{
    if (wk->timer < 120) wk->timer++;
    if (wk->timer < 120 || set00_02_quiet(stg_t())) return;
    wk->routine_no[0] = 1;
    wk->routine_no[1] = 0;
    wk->timer = 0;
    wk->model = stg_obj(3 + nlRand() % 4);
    const s32 r = nlRand() % 9;
    for (int i = 0; i < 3; i++) wk->pos[i] = _set00_02_pos_tbl[r][i];
    wk->rot[1] = _set00_02_rot_tbl[r][0];
    wk->rot[2] = _set00_02_rot_tbl[r][1];
    ef_fade_set(wk, 1.0f);
}

static void set00_02_show(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        wk->timer++;
        wk->disp_on = wk->timer & 1;
        if (wk->timer > 4) {
            wk->routine_no[1] = 1;
            wk->timer = 0;
            wk->disp_on = 1;
            ef_fade_set(wk, 1.0f);
        }
        return;
    }
    for (f32& c : wk->fade_col) c -= 0.06666667f;
    wk->timer++;
    if (wk->timer > 14) {
        /* quirk: the timer is not reset, so the next wait lasts 105 frames */
        wk->routine_no[0] = 0;
        wk->disp_on = 0;
    }
}

static WorkFn* const set00_02_jmp[] = {set00_02_wait, set00_02_show};

static void set00_02_main(Work* wk)
{
    set00_02_jmp[wk->routine_no[0] & 1](wk);
}

Work* set00_02_set()
{
    Work* wk = stg_work_get(set00_02_main);
    if (!wk) return nullptr;
    stg_obj_init(wk, 3, 0xC0D, nullptr);
    wk->model = nullptr; /* chosen at each flash */
    wk->disp_on = 0;
    return wk;
}

/* ---- the streak ---- */

static void set00_03_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        wk->disp_on = 0;
        if (wk->timer < 60) wk->timer++;
        const u32 t = stg_t();
        if (wk->timer < 60 || (t >= 501 && t <= 999) || (t >= 3501 && t <= 4499)) return;
        wk->routine_no[0] = 1;
        wk->param = (u8)(nlRand() % 6);
        wk->timer = 0;
        wk->disp_on = 1;
        wk->model = stg_obj(9 + nlRand() % 2);
        for (int i = 0; i < 3; i++) wk->pos[i] = _set00_03_line_tbl[wk->param][0][i];
        /* quirk: a z angle is drawn though the streak has no z turn */
        wk->rot[2] = nlRand() & 0x3FFF;
        return;
    }
    const f32(*l)[3] = _set00_03_line_tbl[wk->param % 6];
    for (int i = 0; i < 3; i++) wk->pos[i] += (l[1][i] - l[0][i]) / 120.0f;
    wk->trnsl = nlSin(stg_deg_ang((f32)wk->timer * 1.5f));
    wk->timer++;
    if (wk->timer >= 120) {
        wk->routine_no[0] = 0;
        wk->timer = 0;
    }
}

Work* set00_03_set()
{
    Work* wk = stg_work_get(set00_03_main);
    if (!wk) return nullptr;
    stg_obj_init(wk, 9, 0xB21, nullptr);
    wk->model = nullptr; /* chosen at each glide */
    wk->disp_on = 0;
    return wk;
}

/* ---- the cloth ---- */

static void set00_04_main(Work* wk)
{
    s32& phase = wk->lw[0];
    phase += 4;
    if (phase >= 360) phase = 0;
    stg_bend_walk(stg_obj(12), wk->model, [phase](s32 i, f32* p) {
        if (p[2] < -10.0f)
            p[0] += p[2] * p[2] * nlSin(stg_deg_ang((f32)(phase + 30 * i))) * 0.0002f;
    });
}

Work* set00_04_set()
{
    Work* wk = stg_work_get(set00_04_main);
    if (!wk) return nullptr;
    stg_obj_init(wk, 11, 0x801, _set00_04_pos[stage_no_get() == 0x00 ? 0 : 1]);
    return wk;
}
} /* namespace GAME_NS */
