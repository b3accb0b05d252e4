/* Stage design 03 (stages 0x03 and 0x0C): the figure whose vertices morph between key
   shapes, rocking and bending props, the wheel of twelve lamps, four pendulums, the prop with
   two flaps, the carriage on its circular track, the lamp panel and the sign. */
#include "game/am_load.h"
#include "game/stage.h"
#include "game/system.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
enum {
    SET03_SEG_MAX = 34,
    SET03_SHAPES = 7,
};

/* ---- the morphing figure ------------------------------------------------------------- */

/* Frames a segment lasts, and the key shape each segment moves away from. */
static const s16 _set03_00_time_tbl[SET03_SEG_MAX] = {
    20, 23, 20, 30, 14, 27, 77, 116, 26, 35, 20, 21, 20, 28, 18, 26, 20,
    20, 26, 12, 10, 10, 10, 10, 10,  20, 20, 21, 25, 20, 20, 20, 20, 20,
};
static const u8 _set03_00_shape_tbl[SET03_SEG_MAX] = {
    0, 2, 5, 1, 4, 1, 4, 1, 2, 2, 2, 5, 2, 5, 2, 5, 3,
    6, 3, 6, 3, 6, 3, 6, 3, 6, 3, 6, 3, 1, 4, 1, 4, 1,
};

/* The morph block of the stage's file as the set-up checked it: a vertex count, a word not
   read, the vertex slots (float offsets of a vertex's x inside model 1), then seven shapes
   of three floats a vertex. */
struct Set03Morph { /* 12 bytes */
    /*0x0*/ Cptr<u8> block;
    /*0x4*/ Cptr<u8> model;
    /*0x8*/ s32 cnt; /* 0: nothing to morph */
};
static_assert(sizeof(Set03Morph) == 12);
static GAME_VAR Set03Morph set03_morph;

static u32 rd32(u64 a)
{
    u32 v;
    memcpy(&v, CADDR(const void, a), 4);
    return v;
}

/* The bytes of the model at m, from its head to its end word, all before end; 0 when its
   chain of groups leaves that span. */
static u64 model_size(u64 m, u64 end)
{
    u64 p = m + 24;
    for (;;) {
        if (p + 4 > end) return 0;
        if (rd32(p) == 0) return p + 4 - m;
        if (p + 80 > end) return 0;
        p += 80 + (u64)rd32(p + 76);
    }
}

/* The block, its count and its vertex slots come from the stage file: they are trusted only
   when the block lies in the file whole and every slot's three floats lie in model 1. */
static void set03_morph_check()
{
    set03_morph = {};
    const u64 blk = set03_morph_adrs();
    if (!blk) return;
    const ModelFile* file = obj_stg;
    void* model = stg_obj(1);
    const char* why = nullptr;
    const u64 base = file ? Cptr<const void>::narrow(file) : 0;
    const u64 end = file ? base + load_size_get((u32)base) : 0;
    u64 cnt = 0, msize = 0;
    if (!file || !model) {
        why = "model 1 is missing";
    } else if (blk < base || blk + 8 > end) {
        why = "the file ends before it";
    } else {
        cnt = rd32(blk);
        msize = model_size(Cptr<void>::narrow(model), end);
        if (cnt > 0x7FFFFFFF || blk + 8 + cnt * 4 + cnt * 12 * SET03_SHAPES > end)
            why = "its shapes run past the file";
        else if (msize == 0)
            why = "model 1 runs past the file";
    }
    for (u64 i = 0; !why && i < cnt; i++)
        if ((u64)rd32(blk + 8 + 4 * i) * 4 + 12 > msize) why = "a vertex slot lies outside model 1";
    if (why) {
        host_log("stage: the morph block at %08X is not used (%s); the figure keeps its shape",
                 (u32)blk, why);
        return;
    }
    set03_morph.block = CADDR(u8, blk);
    set03_morph.model = static_cast<u8*>(model);
    set03_morph.cnt = (s32)cnt;
}

/* Each listed vertex of model 1 between shapes a and b; bit 0 of x marks it changed. */
static void set03_00_morph(s32 a, s32 b, f32 w)
{
    const Set03Morph& m = set03_morph;
    if (!m.block || !set03_morph_adrs()) return;
    const u8* slot = m.block.get() + 8;
    const f32* shape = reinterpret_cast<const f32*>(slot + 4 * m.cnt);
    const f32* fa = shape + 3 * m.cnt * a;
    const f32* fb = shape + 3 * m.cnt * b;
    for (s32 i = 0; i < m.cnt; i++) {
        u32 s;
        memcpy(&s, slot + 4 * i, 4);
        f32 p[3];
        for (s32 c = 0; c < 3; c++) p[c] = fa[3 * i + c] + (fb[3 * i + c] - fa[3 * i + c]) * w;
        u32 x;
        memcpy(&x, &p[0], 4);
        x |= 1;
        memcpy(&p[0], &x, 4);
        memcpy(m.model.get() + 4 * (u64)s, p, 12);
    }
}

/* timer: frames into the segment; timer2: the segment. */
static void set03_00_main(Work* wk)
{
    s32 k = wk->timer2;
    if (++wk->timer >= _set03_00_time_tbl[k]) {
        wk->timer = 0;
        k = wk->timer2 = (s16)(k + 1 >= SET03_SEG_MAX ? 0 : k + 1);
    }
    const f32 w =
        nlSin(stg_deg_ang((f32)wk->timer / _set03_00_time_tbl[k] * 180.0f - 90.0f)) * 0.5f + 0.5f;
    const s32 a = _set03_00_shape_tbl[k];
    const s32 b = _set03_00_shape_tbl[k + 1 >= SET03_SEG_MAX ? 0 : k + 1];
    set03_00_morph(a, b, w);
}

Work* set03_00_set()
{
    set03_morph_check();
    Work* wk = stg_obj_make(set03_00_main, 1, 0x807);
    if (!wk) return nullptr;
    wk->pos[0] = -149.0f;
    wk->pos[1] = 647.0f;
    wk->pos[2] = -898.0f;
    wk->rot[1] = stg_deg_ang(5.0f);
    return wk;
}

/* ---- rocking props ------------------------------------------------------------------- */

static const f32 _set03_01_pos_tbl[2][3] = {{-446.0f, 53.0f, -528.0f}, {350.0f, 56.0f, -934.0f}};
static const f32 _set03_01_rot_tbl[2] = {-33.0f, -98.0f}; /* y, degrees */

/* lw[0]: the phase in degrees. */
static void set03_01_move(Work* wk)
{
    f32 a = 14.0f * nlSin(stg_deg_ang((f32)wk->lw[0]));
    if (wk->param == 0) a = -a;
    wk->rot[0] = stg_deg_ang(a);
    if (++wk->lw[0] >= 360) wk->lw[0] = 0;
}

static Work* set03_01_make(s32 i)
{
    Work* wk = stg_obj_make(set03_01_move, 3 + 2 * i, 0x807);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set03_01_pos_tbl[i], 12);
    wk->rot[1] = stg_deg_ang(_set03_01_rot_tbl[i]);
    wk->param = (u8)i;
    return wk;
}

Work* set03_01_set()
{
    Work* first = nullptr;
    for (s32 i = 0; i < 2; i++) {
        Work* wk = set03_01_make(i);
        if (!first) first = wk;
    }
    return first;
}

/* ---- the bending prop ---------------------------------------------------------------- */

static const f32 _set03_02_pos[3] = {-1124.31f, 352.0f, -387.96f};
static const f32 _set03_02_rot[3] = {0.0f, 45.0f, 180.0f};

/* lw[0]: the phase; lw[1]: the rest model. Vertices above y 10 sway. */
static void set03_02_main(Work* wk)
{
    wk->lw[0] += 4;
    if (wk->lw[0] >= 360) wk->lw[0] = 0;
    void* rest = CADDR(void, (u32)wk->lw[1]);
    if (!rest || !wk->model) return;
    stg_walk_begin(rest, wk->model);
    for (s32 i = 0; stg_walk_next() == 0; i++) {
        f32 p[3];
        obj_uv_pos_get(p);
        if (p[1] > 10.0f)
            p[0] += p[1] * p[1] * nlSin(stg_deg_ang((f32)(wk->lw[0] + 30 * i))) * 0.0002f;
        obj_uv_pos_put(p);
    }
}

Work* set03_02_set()
{
    Work* wk = stg_obj_make(set03_02_main, 7, 0x80D);
    if (!wk) return nullptr;
    wk->lw[1] = (s32)Cptr<void>::narrow(stg_obj(8));
    memcpy(wk->pos, _set03_02_pos, 12);
    for (s32 c = 0; c < 3; c++) wk->rot[c] = stg_deg_ang(_set03_02_rot[c]);
    return wk;
}

/* ---- the lamp wheel ------------------------------------------------------------------ */

static const f32 _set03_03_pos[3] = {3066.0f, 2727.0f, -6526.0f};
static const f32 _set03_03_col_tbl[12][3] = {
    {1.0f, 0.5f, 0.75f}, {1.0f, 0.9f, 0.6f}, {0.8f, 0.6f, 1.0f},  {1.0f, 0.6f, 0.6f},
    {1.0f, 0.85f, 0.6f}, {1.0f, 0.6f, 1.0f}, {1.0f, 0.5f, 0.85f}, {1.0f, 0.6f, 0.6f},
    {1.0f, 1.0f, 0.6f},  {1.0f, 0.9f, 0.6f}, {1.0f, 0.85f, 0.6f}, {1.0f, 0.6f, 0.6f},
};

static void set03_03_move(Work* wk)
{
    wk->rot[0] = (wk->rot[0] + 16) & 0xFFFF;
}

/* Each lamp turns back what the wheel turns, so it keeps its attitude. */
static void set03_03_ring_move(Work* wk)
{
    wk->rot[0] = (wk->rot[0] - 16) & 0xFFFF;
}

static Work* set03_03_ring_set(Work* hub, s32 i)
{
    Work* wk = stg_obj_make(set03_03_ring_move, 10, 0xC03);
    if (!wk) return nullptr;
    wk->parent = hub;
    wk->parent_matrix = &hub->matrix;
    wk->pos[1] = 2730.0f * nlCos(stg_deg_ang(30.0f * i));
    wk->pos[2] = 2730.0f * nlSin(stg_deg_ang(30.0f * i));
    const f32* c = _set03_03_col_tbl[i];
    if (stage_no == 0x0C) {
        wk->fade_col[0] = c[0] * 0.2f + 0.45f;
        wk->fade_col[1] = c[1] * 0.2f + 0.55f;
        wk->fade_col[2] = c[2] * 0.2f + 0.6f;
    } else {
        memcpy(wk->fade_col, c, 12);
    }
    wk->param = (u8)i;
    return wk;
}

Work* set03_03_set()
{
    Work* hub = stg_obj_make(set03_03_move, 9, 0x807);
    if (!hub) return nullptr;
    memcpy(hub->pos, _set03_03_pos, 12);
    hub->rot[1] = 39687;
    for (s32 i = 0; i < 12; i++) set03_03_ring_set(hub, i);
    return hub;
}

/* ---- the pendulums ------------------------------------------------------------------- */

static const f32 _set03_04_pos_tbl[4][3] = {
    {218.0f, 0.0f, -3500.0f},
    {-1915.0f, 0.0f, -2906.0f},
    {1890.0f, 0.0f, -3400.0f},
    {-400.0f, 0.0f, -3340.0f},
};

/* lw[0]: the swing counter 0-719; lw[1]: the colour counter 0-1079. */
static void set03_04_main(Work* wk)
{
    if (wk->lw[0] >= 720) wk->lw[0] = 0;
    if (wk->lw[1] >= 1080) wk->lw[1] = 0;
    const f32 ph = 0.5f * wk->lw[0] + 90.0f * wk->param;
    wk->rot[0] = stg_deg_ang(20.0f * nlSin(stg_deg_ang(ph)));
    wk->rot[2] = stg_deg_ang(60.0f * nlCos(stg_deg_ang(ph)));
    const f32 amp = stage_no == 0x03 ? 0.5f : 0.1f;
    const f32 k = (f32)wk->lw[1];
    wk->fade_col[0] = amp * nlSin(stg_deg_ang(k / 3.0f)) + 0.5f;
    wk->fade_col[1] = amp * nlSin(stg_deg_ang(k / 2.0f)) + 0.5f;
    wk->fade_col[2] = amp * nlSin(stg_deg_ang(k)) + 0.5f;
    wk->lw[0]++;
    wk->lw[1]++;
}

static Work* set03_04_make(s32 i)
{
    Work* wk = stg_obj_make(set03_04_main, 22 + i, 0xC0B);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set03_04_pos_tbl[i], 12);
    wk->param = (u8)i;
    wk->lw[1] = 270 * i;
    return wk;
}

Work* set03_04_set()
{
    Work* first = nullptr;
    for (s32 i = 0; i < 4; i++) {
        Work* wk = set03_04_make(i);
        if (!first) first = wk;
    }
    return first;
}

/* ---- the prop with two flaps --------------------------------------------------------- */

static const f32 _set03_05_pos[3] = {-1266.31f, 310.0f, -409.396f};
static const f32 _set03_05_part_pos_tbl[2][3] = {
    {-1321.31f, 180.0f, -338.396f},
    {-1205.31f, 180.0f, -436.396f},
};
/* Rows 0-1: the rest poses of flaps 0 and 1; rows 2-3: their swung-out y angles. */
static const f32 _set03_05_rot_tbl[4][3] = {
    {0.0f, 40.0f, 0.0f},
    {0.0f, 40.0f, 180.0f},
    {0.0f, -140.0f, 0.0f},
    {0.0f, -65.0f, 180.0f},
};
static const f32 _set03_05_ang_a_tbl[2] = {-9.0f, -5.25f}; /* degrees a frame, swinging out */
static const f32 _set03_05_ang_b_tbl[2] = {1.8f, 1.05f};   /* and back */

enum { SET03_05_CYCLE = 600 };

/* Body: routine byte 0 the last choice (0 flap 0, 1 flap 1, 2 both); lw[0] the colour
   counter; lw[1] the cycle counter. */
static void set03_05_move(Work* wk)
{
    const f32 k = (f32)wk->lw[0];
    wk->fade_col[0] = 0.5f * nlSin(stg_deg_ang(k / 3.0f)) + 0.5f;
    wk->fade_col[1] = 0.5f * nlSin(stg_deg_ang(k / 2.0f)) + 0.5f;
    wk->fade_col[2] = 0.5f * nlSin(stg_deg_ang(k)) + 0.5f;
    if (++wk->lw[0] > 1079) wk->lw[0] = 0;
    if (++wk->lw[1] >= SET03_05_CYCLE) {
        wk->lw[1] = 0;
        wk->routine_no[0] = (u8)(nlRand() % 3);
        wk->rot[1] = stg_deg_ang(wk->routine_no[0] == 0 ? 220.0f : 40.0f);
    }
}

/* Flap: routine byte 0 the phase; timer its frames; lw[0] the angle step a frame. */
static void set03_05_part_main(Work* wk)
{
    const Work* body = wk->parent;
    const s32 i = wk->param;
    switch (wk->routine_no[0]) {
    case 0:
        if (body->lw[1] == 0 && (body->routine_no[0] == 2 || body->routine_no[0] == i)) {
            wk->routine_no[0] = 1;
            wk->timer = 0;
        }
        break;
    case 1:
        wk->rot[1] = (wk->rot[1] + stg_deg_ang(_set03_05_ang_a_tbl[i])) & 0xFFFF;
        if (++wk->timer >= 20) {
            wk->rot[1] = stg_deg_ang(_set03_05_rot_tbl[2 + i][1]);
            wk->routine_no[0] = 2;
            wk->timer = 0;
        }
        break;
    case 2: {
        const f32 rest = _set03_05_rot_tbl[2 + i][1];
        const s32 t = wk->timer;
        if (t < 60) {
            wk->rot[1] =
                stg_deg_ang(rest + (60 - t) / 60.0f * nlSin(stg_deg_ang(36.0f * t)) * 10.0f);
            wk->timer++;
        } else {
            wk->rot[1] = stg_deg_ang(rest);
            wk->routine_no[0] = 3;
            wk->timer = 0;
        }
        break;
    }
    case 3:
        if (++wk->timer >= 60) {
            wk->routine_no[0] = 4;
            wk->timer = 0;
        }
        break;
    default:
        wk->rot[1] = (wk->rot[1] + stg_deg_ang(_set03_05_ang_b_tbl[i])) & 0xFFFF;
        if (++wk->timer >= 100) {
            wk->rot[1] = stg_deg_ang(_set03_05_rot_tbl[i][1]);
            wk->routine_no[0] = 0;
            wk->timer = 0;
        }
        break;
    }
}

static Work* set03_05_part_set(Work* body, s32 i)
{
    Work* wk = stg_obj_make(set03_05_part_main, 4 + 2 * i, 0x80D);
    if (!wk) return nullptr;
    wk->parent = body;
    wk->param = (u8)i;
    memcpy(wk->pos, _set03_05_part_pos_tbl[i], 12);
    wk->rot[1] = stg_deg_ang(_set03_05_rot_tbl[i][1]);
    wk->rot[2] = stg_deg_ang(_set03_05_rot_tbl[i][2]);
    return wk;
}

static Work* set03_05_make()
{
    Work* wk = stg_obj_make(set03_05_move, 26, 0xC07);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set03_05_pos, 12);
    wk->rot[0] = stg_deg_ang(90.0f);
    wk->rot[1] = stg_deg_ang(40.0f);
    for (s32 i = 0; i < 2; i++) set03_05_part_set(wk, i);
    return wk;
}

Work* set03_05_set()
{
    return set03_05_make();
}

/* ---- the carriage -------------------------------------------------------------------- */

static const f32 _set03_06_pos[3] = {2400.0f, 230.0f, -1000.0f};
static const f32 _set03_06_part_pos_tbl[2][3] = {{0.0f, -50.0f, 80.0f}, {0.0f, -50.0f, -80.0f}};

/* lw[0]: the place on the track in degrees; after the first run it repeats 180-299. */
static void set03_06_move(Work* wk)
{
    if (wk->lw[0] >= 300) wk->lw[0] = 180;
    const f32 t = (f32)wk->lw[0];
    wk->rot[1] = stg_deg_ang(t + 90.0f);
    wk->pos[0] = 2400.0f + 850.0f * nlSin(stg_deg_ang(t));
    wk->pos[2] = -1000.0f + 850.0f * nlCos(stg_deg_ang(t));
    wk->lw[0]++;
}

static void set03_06_spin(Work* wk)
{
    wk->rot[0] = (wk->rot[0] + 512) & 0xFFFF;
}

static Work* set03_06_part_set(Work* car, s32 i)
{
    Work* wk = stg_obj_make(set03_06_spin, 29, 0x803);
    if (!wk) return nullptr;
    wk->parent = car;
    wk->parent_matrix = &car->matrix;
    wk->param = (u8)i;
    memcpy(wk->pos, _set03_06_part_pos_tbl[i], 12);
    return wk;
}

Work* set03_06_set()
{
    Work* wk = stg_obj_make(set03_06_move, 28, 0x805);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set03_06_pos, 12);
    for (s32 i = 0; i < 2; i++) set03_06_part_set(wk, i);
    return wk;
}

/* ---- the lamp panel ------------------------------------------------------------------ */

static const f32 _set03_07_pos[3] = {-150.0f, 850.0f, -900.0f};
static const f32 _set03_07_rot[3] = {0.0f, 25.0f, 0.0f};
static const u8 _set03_07_row_tbl[20] = {7, 7, 0, 4, 2, 1, 4, 2, 1, 0,
                                         7, 7, 0, 7, 7, 0, 4, 6, 7, 0};
/* Lamp i of pattern p is lit by bit 2 - i of p. */
static const u8 _set03_07_on_tbl[8][3] = {
    {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1},
};

static void set03_07_main(Work*) {}

/* timer: frames of the pattern; timer2: the pattern's place in the sequence. */
static void set03_07_part_move(Work* wk)
{
    const s32 i = wk->param;
    const s32 p = _set03_07_row_tbl[wk->timer2];
    wk->model = stg_obj(_set03_07_on_tbl[p][i] ? 31 + i : 34 + i);
    if (++wk->timer > 9) {
        wk->timer = 0;
        wk->timer2 = (s16)(wk->timer2 >= 19 ? 0 : wk->timer2 + 1);
    }
}

static Work* set03_07_part_set(Work* panel, s32 i)
{
    Work* wk = stg_obj_make(set03_07_part_move, -1, 0x800);
    if (!wk) return nullptr;
    wk->parent = panel;
    wk->parent_matrix = &panel->matrix;
    wk->param = (u8)i;
    return wk;
}

Work* set03_07_set()
{
    Work* wk = stg_obj_make(set03_07_main, 30, 0x80F);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set03_07_pos, 12);
    for (s32 c = 0; c < 3; c++) wk->rot[c] = stg_deg_ang(_set03_07_rot[c]);
    for (s32 i = 0; i < 3; i++) set03_07_part_set(wk, i);
    return wk;
}

/* ---- the sign ------------------------------------------------------------------------ */

static const f32 _set03_09_pos[3] = {847.0f, 700.0f, -1695.0f};

static void set03_09_main(Work*) {}

Work* set03_09_set()
{
    Work* wk = stg_obj_make(set03_09_main, 11, 0x901);
    if (!wk) return nullptr;
    memcpy(wk->pos, _set03_09_pos, 12);
    return wk;
}
} /* namespace GAME_NS */
