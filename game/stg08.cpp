/* Stage design 08, the collapsing stage: a controller that follows the stage event level
   (0 at the start, 1 and later 2 set between rounds), the covers, fittings and blocks that
   burst and fall at level 1, the sinking centrepiece and its lamps, the flow floors and the
   rippling surface, and the flames, sign, flickers, tint and blinkers around them. Also the
   place of the breakable blocks as a character's move sees it. And the small objects of
   these files that other stages borrow: the shooting streak and the flowing layer of stage
   0x09, the gliders of stage 0x0D, the splash and its rings of stage 0x0E and the drifters
   of stage 0x0F. */
#include "game/stage.h"

#include "game/ef_dust.h"
#include "game/fade.h"
#include "game/obj_sub.h"
#include "game/obj_uv.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
/* The rest model a shown model is rewritten from each frame, in the object's last word. */
static void rest_set(Work* wk, s32 model)
{
    wk->lw[7] = (s32)Cptr<void>::narrow(stg_obj(model));
}

static void* rest_get(const Work* wk)
{
    return Cptr<void>::from_addr((u32)wk->lw[7]).get();
}

/* Texture coordinates moved along v from the rest model. */
static void uv_shift_v(Work* wk, f32 dv)
{
    stg_uv_walk(rest_get(wk), wk->model, [dv](s32, f32*, f32* v) { *v += dv; });
}

enum {
    DISP_T = 0x801,    /* translate */
    DISP_TXZ = 0x80B,  /* translate, turn about x and z */
    DISP_TXY = 0x807,  /* translate, turn about x and y */
    DISP_LAMP = 0x821, /* translate, translucent */
    DISP_WAVE = 0xC01, /* translate, own fade colour */
    COVER_MAX = 6,
    PART_MAX = 8,
    BLOCK_MAX = 4,
    BURST_MAX = 6,
    BURST_ENTRIES = 10,
    BOSS_CHAR = 0x18, /* breaks single blocks through its local area */
};

/* ---- tables --------------------------------------------------------------------------- */

static const f32 _set08_00_chip_pos_tbl[2][3] = {{0.0f, 975.0f, -500.0f}, {0.0f, 975.0f, -1000.0f}};
static const f32 _set08_00_glow_pos_tbl[2][3] = {{0.0f, 0.0f, -800.0f},
                                                 {-16.155f, -195.496f, -1000.0f}};
static const f32 _set08_00_glow_rot_tbl[2][3] = {{0.0f, 0.0f, 0.0f}, /* degrees */
                                                 {1.2342f, -3.8024f, -7.6063f}};
static const f32 _set08_00_cover_pos_tbl[COVER_MAX][3] = {
    {-970.0f, 970.5f, -370.0f}, {970.0f, 970.5f, -370.0f},  {-780.25f, 820.5f, -170.0f},
    {780.25f, 820.5f, -170.0f}, {-270.5f, 670.5f, -190.5f}, {270.5f, 670.5f, -190.5f},
};
static const f32 _set08_00_part_pos_tbl[PART_MAX][3] = {
    {0.0f, 800.0f, -1200.0f},    {0.0f, 1200.0f, -1200.0f},   {-270.0f, 390.0f, -260.0f},
    {270.0f, 390.0f, -260.0f},   {-780.0f, 490.75f, -180.0f}, {780.0f, 490.75f, -180.0f},
    {-780.0f, 800.0f, -1100.0f}, {780.0f, 800.0f, -1100.0f},
};
/* first and second landing height */
static const f32 _set08_00_part_floor_tbl[PART_MAX][2] = {
    {270.0f, -200.0f}, {330.0f, -200.0f}, {280.0f, -200.0f}, {280.0f, -200.0f},
    {380.0f, -200.0f}, {380.0f, -200.0f}, {600.0f, -200.0f}, {600.0f, -200.0f},
};
static const s32 _set08_00_part_ang_tbl[PART_MAX] = {270, 180, 90, 180, 270, 0, 90, 180}; /* deg */
/* x and z turn, degrees a frame */
static const f32 _set08_00_part_turn_tbl[PART_MAX][2] = {
    {0.0f, 0.5f}, {0.5f, 0.0f}, {0.0f, -0.5f}, {-0.5f, 0.0f},
    {0.0f, 0.5f}, {0.5f, 0.0f}, {0.0f, -0.5f}, {-0.5f, 0.0f},
};
static const f32 _set08_00_part_spd_tbl[PART_MAX] = {1.0f, 1.0f, 1.0f, 1.0f,
                                                     1.0f, 1.0f, 1.0f, 1.0f};
static const f32 _set08_00_part_acc[3] = {0.0f, -0.2f, 0.0f};

/* The pieces: direction (whole degrees) and x and z turn of pieces 0-4. */
static const s32 _set08_00_ang_tbl[5] = {270, 0, 90, 180, 45};
static const f32 _set08_00_turn_tbl[5][2] = {
    {0.0f, 0.5f}, {0.5f, 0.0f}, {0.0f, -0.5f}, {-0.5f, 0.0f}, {0.0f, 0.0f}};
static const f32 _set08_00_spd = 3.0f;
static const f32 _set08_00_acc[3] = {0.0f, -0.5f, 0.0f};

/* What each burst throws: kind 0 four large pieces, kind 1 five small ones, any other kind
   nothing. The bursts go off 30 frames apart and a piece stays up for a hundred frames or
   more, so the pieces of three or four bursts are in the air at once, each raising six puffs
   of dust as it starts; the first burst goes with the covers. Every burst leaves rows
   unused, which keeps the pieces near a hundred and twenty. */
struct BurstEntry {
    s32 kind;
    f32 pos[3];
};
static const BurstEntry _set08_00_burst_tbl[BURST_MAX][BURST_ENTRIES] = {
    {
        /* 0: the back wall, left and right */
        {1, {580.75f, 880.0f, -2150.0f}},
        {0, {1420.5f, 500.15f, -410.5f}},
        {0, {1550.0f, 570.5f, -870.5f}},
        {1, {0.0f, 900.0f, -2170.0f}},
        {1, {-1000.0f, 1330.0f, -2300.0f}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
    },
    {
        /* 1: the left side */
        {0, {-1420.5f, 500.15f, -410.5f}},
        {0, {-1550.0f, 570.5f, -870.5f}},
        {1, {-580.75f, 880.0f, -2150.0f}},
        {1, {-1200.0f, 1100.0f, -1800.0f}},
        {1, {-300.0f, 1250.0f, -2250.0f}},
        {0, {-900.0f, 700.0f, -1500.0f}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
    },
    {
        /* 2: the right side */
        {1, {1000.0f, 1330.0f, -2300.0f}},
        {0, {1200.0f, 1100.0f, -1800.0f}},
        {1, {300.0f, 1250.0f, -2250.0f}},
        {0, {900.0f, 700.0f, -1500.0f}},
        {1, {1480.0f, 820.0f, -1200.0f}},
        {1, {650.0f, 1000.0f, -1950.0f}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
    },
    {
        /* 3: the arch over the centre */
        {0, {-400.0f, 1150.0f, -1300.0f}},
        {0, {400.0f, 1150.0f, -1300.0f}},
        {1, {0.0f, 1300.0f, -1250.0f}},
        {1, {-150.0f, 1050.0f, -1600.0f}},
        {1, {150.0f, 1050.0f, -1600.0f}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
    },
    {
        /* 4: the pillars near the front */
        {0, {-1100.0f, 950.0f, -600.0f}},
        {0, {1100.0f, 950.0f, -600.0f}},
        {1, {-1300.0f, 650.0f, -300.0f}},
        {1, {1300.0f, 650.0f, -300.0f}},
        {1, {-700.0f, 1000.0f, -900.0f}},
        {1, {700.0f, 1000.0f, -900.0f}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
    },
    {
        /* 5: the roof, last */
        {1, {-800.0f, 1300.0f, -1700.0f}},
        {1, {800.0f, 1300.0f, -1700.0f}},
        {0, {0.0f, 1320.0f, -2000.0f}},
        {1, {-1500.0f, 1200.0f, -2100.0f}},
        {1, {1500.0f, 1200.0f, -2100.0f}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
        {-1, {}},
    },
};

static const f32 _set08_00_scroll_pos_tbl[3][3] = {
    {-1600.0f, -19.0f, -1500.0f}, {1600.0f, -19.0f, -1500.0f}, {0.0f, -19.0f, -2000.0f}};
static const f32 _set08_00_block_pos_tbl[BLOCK_MAX][3] = {{780.0f, 0.0f, -200.0f},
                                                          {270.0f, 150.0f, -270.0f},
                                                          {-270.0f, 150.0f, -270.0f},
                                                          {-780.0f, 0.0f, -200.0f}};
static const f32 _set08_00_block_y_tbl[BLOCK_MAX] = {200.0f, 100.0f, 100.0f, 200.0f};
static const s32 _set08_00_block_obj_tbl[BLOCK_MAX] = {70, 71, 69, 68};
/* start and end of each lamp */
static const f32 _set08_00_lamp_pos_tbl[2][2][3] = {
    {{-780.0f, -19.0f, -200.0f}, {-760.0f, -19.0f, -350.0f}},
    {{-270.0f, -19.0f, -260.0f}, {-260.0f, -19.0f, -420.0f}},
};

/* ---- the common steps ----------------------------------------------------------------- */

static s32 level()
{
    return stage_work.level;
}

static void pos_copy(Work* wk, const f32* p)
{
    for (s32 k = 0; k < 3; k++) wk->pos[k] = p[k];
}

static void fade_set(Work* wk, f32 r, f32 g, f32 b)
{
    wk->fade_col[0] = r;
    wk->fade_col[1] = g;
    wk->fade_col[2] = b;
}

/* The turn of a step given in degrees. */
static void turn_add(Work* wk, const f32* xz)
{
    wk->rot[0] = (wk->rot[0] + stg_deg_ang(xz[0])) & 0xFFFF;
    wk->rot[2] = (wk->rot[2] + stg_deg_ang(xz[1])) & 0xFFFF;
}

/* ---- pieces --------------------------------------------------------------------------- */

/* A piece thrown out by a burst or a cover: it flies off in its direction, raises dust,
   bounces three times on the floor (higher in the middle of the stage) and goes. */
static void set08_00_piece_main(Work* wk)
{
    const s32 i = wk->param;
    switch (wk->routine_no[0]) {
    case 0: {
        const s32 a = stg_deg_ang((f32)_set08_00_ang_tbl[i]);
        wk->spd[0] = _set08_00_spd * nlSin(a);
        wk->spd[1] = 0.0f;
        wk->spd[2] = _set08_00_spd * nlCos(a);
        for (s32 k = 0; k < 3; k++) wk->acc[k] = _set08_00_acc[k];
        wk->routine_no[0] = 1;
        break;
    }
    case 1:
        land_ef_set(wk->pos, 1);
        wk->routine_no[0] = 2;
        break;
    case 2: {
        move_pos_spd(wk);
        turn_add(wk, _set08_00_turn_tbl[i]);
        const f32 floor = wk->pos[0] > -250.0f && wk->pos[0] < 250.0f ? 300.0f : 0.0f;
        if (wk->pos[1] > floor) break;
        wk->pos[1] = floor;
        wk->spd[1] *= -0.3f;
        if (++wk->timer2 < 3) break;
        wk->timer = 15;
        wk->routine_no[0] = 3;
        break;
    }
    default: /* resting */
        if (--wk->timer <= 0) work_free(wk);
        break;
    }
}

static Work* piece_set(s32 model, const f32* pos, s32 index)
{
    Work* wk = stg_obj_make(set08_00_piece_main, model, DISP_TXZ);
    if (!wk) return nullptr;
    pos_copy(wk, pos);
    wk->param = (u8)index;
    return wk;
}

static Work* set08_00_piece_a_set(const f32* pos, s32 index)
{
    return piece_set(1 + index, pos, index);
}

static Work* set08_00_piece_b_set(const f32* pos, s32 index)
{
    return piece_set(42 + index, pos, index);
}

static void large_pieces(const f32* pos)
{
    for (s32 i = 0; i < 4; i++) set08_00_piece_a_set(pos, i);
}

static void small_pieces(const f32* pos)
{
    for (s32 i = 0; i < 5; i++) set08_00_piece_b_set(pos, i);
}

/* ---- chips ---------------------------------------------------------------------------- */

static void set08_00_chip_main(Work* wk)
{
    if (wk->routine_no[0]) {
        work_free(wk);
        return;
    }
    wk->pos[1] += wk->spd[1];
    wk->spd[1] -= 1.0f;
    if (!(wk->pos[1] > 0.0f)) wk->routine_no[0] = 1;
}

static Work* set08_00_chip_set(const f32* pos, s32 r)
{
    const s32 model = 28 + 3 * r + nlRand() % 3;
    Work* wk = stg_obj_make(set08_00_chip_main, model, DISP_TXY);
    if (!wk) return nullptr;
    pos_copy(wk, pos);
    wk->spd[1] = 0.0f;
    return wk;
}

/* ---- lamps ---------------------------------------------------------------------------- */

static void set08_00_lamp_main(Work* wk)
{
    const f32(*row)[3] = _set08_00_lamp_pos_tbl[wk->param];
    switch (wk->routine_no[0]) {
    case 0: /* comes up */
        wk->trnsl += 0.01f;
        for (s32 k = 0; k < 3; k++) wk->pos[k] += (row[1][k] - row[0][k]) * 0.01f;
        if (++wk->timer < 100) break;
        pos_copy(wk, row[1]);
        wk->trnsl = 1.0f;
        wk->routine_no[0] = 1;
        break;
    case 1:
        if (level() != 2) break;
        wk->timer = 0;
        wk->routine_no[0] = 2;
        break;
    default: /* fades out */
        wk->trnsl -= 0.01f;
        if (++wk->timer >= 100) work_free(wk);
        break;
    }
}

static Work* set08_00_lamp_set(s32 index)
{
    Work* wk = stg_obj_make(set08_00_lamp_main, 86 + index, DISP_LAMP);
    if (!wk) return nullptr;
    wk->param = (u8)index;
    pos_copy(wk, _set08_00_lamp_pos_tbl[index][0]);
    wk->trnsl = 0.0f;
    return wk;
}

/* ---- the glowing centrepiece ---------------------------------------------------------- */

enum { GLOW_WAIT = 241, GLOW_TIME = 240 };

/* Row 0 to row 1 at e, x shaken by 5 to one side or the other each frame. */
static void glow_place(Work* wk, f32 e, s32 t)
{
    const f32(*p)[3] = _set08_00_glow_pos_tbl;
    const f32(*r)[3] = _set08_00_glow_rot_tbl;
    for (s32 k = 0; k < 3; k++) {
        wk->pos[k] = p[0][k] + (p[1][k] - p[0][k]) * e;
        wk->rot[k] = stg_deg_ang(r[0][k] + (r[1][k] - r[0][k]) * e);
    }
    wk->pos[0] += t & 1 ? 5.0f : -5.0f;
}

static void set08_00_glow_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0:
        if (level() != 1) break;
        wk->timer = 0;
        wk->routine_no[0] = 1;
        break;
    case 1:
        if (++wk->timer < GLOW_WAIT) break;
        wk->timer = 0;
        wk->disp_flags |= DF_FADE;
        fade_set(wk, 1.0f, 1.0f, 1.0f);
        set08_00_lamp_set(0);
        set08_00_lamp_set(1);
        pl18_se_req(31);
        wk->routine_no[0] = 2;
        break;
    case 2: { /* sinks and turns green */
        const s32 t = wk->timer;
        const f32 e = (f32)t / (f32)GLOW_TIME;
        glow_place(wk, e, t);
        fade_set(wk, 1.0f - 0.5f * e, 1.0f, 1.0f - 0.5f * e);
        if (++wk->timer < GLOW_TIME) break;
        wk->fade_col[0] = wk->fade_col[2] = 0.5f;
        wk->routine_no[0] = 3;
        break;
    }
    case 3:
        if (level() < 2) break;
        wk->timer = 0;
        pl18_se_req(31);
        wk->routine_no[0] = 4;
        break;
    case 4: { /* sinks further and turns red */
        const s32 t = wk->timer;
        const f32 e = (f32)t / (f32)GLOW_TIME;
        wk->pos[1] -= 2.0f;
        fade_set(wk, 0.5f * e + 0.5f, 1.0f - e, 0.5f - 0.5f * e);
        wk->pos[0] = _set08_00_glow_pos_tbl[1][0] + (t & 1 ? 5.0f : -5.0f);
        if (++wk->timer <= GLOW_TIME) break;
        fade_set(wk, 1.0f, 0.0f, 0.0f);
        wk->routine_no[0] = 5;
        break;
    }
    default:
        break;
    }
}

static Work* set08_00_glow_set()
{
    Work* wk = stg_obj_make(set08_00_glow_main, 5, DISP_TXZ);
    if (!wk) return nullptr;
    pos_copy(wk, _set08_00_glow_pos_tbl[0]);
    for (s32 k = 0; k < 3; k++) wk->rot[k] = stg_deg_ang(_set08_00_glow_rot_tbl[0][k]);
    return wk;
}

/* ---- covers, parts, blocks, bursts ---------------------------------------------------- */

static void set08_00_cover_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0:
        pos_copy(wk, _set08_00_cover_pos_tbl[wk->param]);
        wk->routine_no[0] = 1;
        break;
    case 1:
        if (level() != 1) break;
        large_pieces(wk->pos);
        wk->routine_no[0] = 2;
        break;
    default:
        work_free(wk);
        break;
    }
}

static void set08_00_part_main(Work* wk)
{
    const s32 i = wk->param;
    switch (wk->routine_no[0]) {
    case 0:
        pos_copy(wk, _set08_00_part_pos_tbl[i]);
        wk->routine_no[0] = 1;
        break;
    case 1: {
        if (level() != 1) break;
        const s32 a = stg_deg_ang((f32)_set08_00_part_ang_tbl[i]);
        wk->spd[0] = _set08_00_part_spd_tbl[i] * nlSin(a);
        wk->spd[1] = 0.0f;
        wk->spd[2] = _set08_00_part_spd_tbl[i] * nlCos(a);
        for (s32 k = 0; k < 3; k++) wk->acc[k] = _set08_00_part_acc[k];
        wk->routine_no[0] = 2;
        break;
    }
    case 2:
        move_pos_spd(wk);
        turn_add(wk, _set08_00_part_turn_tbl[i]);
        if (wk->pos[1] > _set08_00_part_floor_tbl[i][wk->timer2]) break;
        wk->spd[1] *= -0.3f;
        if (++wk->timer2 < 2) break;
        wk->timer = 15;
        wk->routine_no[0] = 3;
        break;
    default: /* resting */
        if (--wk->timer <= 0) work_free(wk);
        break;
    }
}

/* Set while the boss holds the block in its local area: it breaks it itself. */
static bool block_broken_by_boss(s32 index)
{
    for (s32 n = 0; n < 2; n++) {
        const PlayerWork& p = pl_work[n];
        if (p.kind == BOSS_CHAR && (p.tlocal[1] >> index & 1)) return true;
    }
    return false;
}

static void set08_00_block_main(Work* wk)
{
    const s32 i = wk->param;
    switch (wk->routine_no[0]) {
    case 0:
        if (level() == 1) {
            wk->timer = 0;
            wk->routine_no[0] = 1;
            return;
        }
        if (!block_broken_by_boss(i)) return;
        break;
    case 1:
        if (++wk->timer < 40) return;
        break;
    default:
        break;
    }
    const f32 at[3] = {wk->pos[0], _set08_00_block_y_tbl[i], wk->pos[2]};
    land_ef_set(at, 0);
    work_free(wk);
}

static void set08_00_burst_main(Work* wk)
{
    const s32 i = wk->param;
    switch (wk->routine_no[0]) {
    case 0:
        wk->routine_no[0] = 1;
        break;
    case 1:
        if (level() != 1) break;
        wk->timer = 0;
        wk->routine_no[0] = 2;
        break;
    default:
        if (++wk->timer <= 30 * i) break;
        for (const BurstEntry& e : _set08_00_burst_tbl[i]) {
            if (e.kind == 0)
                large_pieces(e.pos);
            else if (e.kind == 1)
                small_pieces(e.pos);
        }
        work_free(wk);
        break;
    }
}

static Work* indexed_set(WorkFn* fn, u32 flags, s32 model, s32 index)
{
    Work* wk = stg_obj_make(fn, model, flags);
    if (wk) wk->param = (u8)index;
    return wk;
}

/* ---- flow floors and the rippling surface --------------------------------------------- */

static void set08_00_scroll_main(Work* wk)
{
    uv_shift_v(wk, wk->timer * 0.01f);
    if (++wk->timer >= 100) wk->timer = 0;
}

static Work* set08_00_scroll_set(s32 index)
{
    Work* wk = stg_obj_make(set08_00_scroll_main, 72 + 2 * index, DISP_T);
    if (!wk) return nullptr;
    if (wk->model) obj_uv_clear(wk->model); /* the flow wraps */
    rest_set(wk, 73 + 2 * index);
    pos_copy(wk, _set08_00_scroll_pos_tbl[index]);
    return wk;
}

static void set08_wave_main(Work* wk)
{
    wk->disp_on = !(Sys->hyper_bg || vs_sys_work.freeze || flash_flag_get() == 2);
    f32* c = wk->fade_col;
    switch (wk->routine_no[0]) {
    case 0: /* comes up green */
        c[1] += 0.0029166667f;
        if (c[1] < 0.7f) break;
        c[1] = 0.7f;
        wk->routine_no[0] = 1;
        break;
    case 1:
        if (level() == 2) wk->routine_no[0] = 2;
        break;
    case 2: /* reddens */
        c[0] += 0.004166667f;
        c[1] -= 0.0029166667f;
        if (c[0] < 1.0f) break;
        c[0] = 1.0f;
        c[1] = 0.0f;
        wk->routine_no[0] = 3;
        break;
    default:
        break;
    }
    /* Vertices above the floor line ripple with their x; the texture flows along u. */
    s32& phase = wk->lw[1];
    if (phase >= 360) phase = 0;
    phase += 10;
    const f32 du = wk->timer * 0.005f;
    stg_walk_begin(rest_get(wk), wk->model);
    while (stg_walk_next() == 0) {
        f32 p[3], u, v;
        obj_uv_pos_get(p);
        if (p[1] > 0.0f) p[1] += nlSin(stg_deg_ang((f32)phase + 10.0f * p[0]));
        obj_uv_pos_put(p);
        obj_uv_get(&u, &v);
        u += du;
        obj_uv_put(&u, &v);
    }
    if (++wk->timer >= 200) wk->timer = 0;
}

static Work* s_set08_set()
{
    Work* wk = ef_work_get(8, set08_wave_main);
    if (!wk) return nullptr;
    stg_obj_init(wk, 47, DISP_WAVE, nullptr);
    if (wk->model) obj_uv_clear(wk->model);
    rest_set(wk, 48);
    const f32 at[3] = {0.0f, 20.0f, 100.0f};
    pos_copy(wk, at);
    fade_set(wk, 0.0f, 0.0f, 0.0f);
    return wk;
}

/* ---- the controller ------------------------------------------------------------------- */

enum { CHIP_END = 180, RUMBLE_END = 360 };

static void set08_00_rumble(Work* wk, bool late)
{
    const s32 t = wk->timer;
    if (t % 12 == 0) {
        const s32 r = nlRand() % 2;
        f32 at[3];
        at[0] = _set08_00_chip_pos_tbl[r][0] + (f32)(nlRand() % 2000 - 1000);
        at[1] = _set08_00_chip_pos_tbl[r][1];
        at[2] = _set08_00_chip_pos_tbl[r][2] + (f32)(nlRand() % 500 - 250);
        set08_00_chip_set(at, r);
    }
    if ((t + 7) % (late ? 20 : 10) == 0 && (nlRand() & 1)) pl_se_req(wk, 48);
    if (t % (late ? 200 : 100) == 0) pl_se_req(wk, 49);
    wk->timer = (s16)(t + 1);
    if (t == CHIP_END - 1) wk->routine_no[0] = 3;
    if (t == RUMBLE_END - 1) wk->routine_no[0] = 4;
}

static void set08_00_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0:
        set08_00_glow_set();
        for (s32 i = 0; i < COVER_MAX; i++) indexed_set(set08_00_cover_main, DISP_T, 34 + i, i);
        for (s32 i = 0; i < PART_MAX; i++) indexed_set(set08_00_part_main, DISP_T, 50 + i, i);
        for (s32 i = 0; i < BLOCK_MAX; i++) {
            Work* b = indexed_set(set08_00_block_main, DISP_T, _set08_00_block_obj_tbl[i], i);
            if (b) pos_copy(b, _set08_00_block_pos_tbl[i]);
        }
        for (s32 i = 0; i < BURST_MAX; i++) indexed_set(set08_00_burst_main, DISP_T, 58 + i, i);
        wk->routine_no[0] = 1;
        break;
    case 1:
        if (level() != 1) break;
        wk->timer = 0;
        wk->routine_no[0] = 2;
        s_set08_set();
        for (s32 i = 0; i < 3; i++) set08_00_scroll_set(i);
        pl18_se_req(31);
        break;
    case 2:
    case 3:
        set08_00_rumble(wk, wk->routine_no[0] == 3);
        break;
    case 4:
        if (level() != 2) break;
        wk->routine_no[0] = 5;
        pl18_se_req(31);
        na_req(68);
        break;
    default:
        break;
    }
}

Work* set08_00_set()
{
    Work* wk = stg_obj_make(set08_00_main, -1, 0);
    if (wk) wk->disp_on = 0;
    return wk;
}

void set08_00_cross_get(f32* x, f32* height, s32 index)
{
    if (index < 0 || index >= BLOCK_MAX) {
        /* Only the four blocks have a place: anything else is nowhere on the floor line. */
        *x = scr_work.eye[0];
        *height = 0.0f;
        return;
    }
    const f32* b = _set08_00_block_pos_tbl[index];
    const f32 ex = scr_work.eye[0], ez = scr_work.eye[2];
    *x = ex - (ex - b[0]) * ez / (ez - b[2]);
    *height = _set08_00_block_y_tbl[index];
}

/* ---- flames and their flares ---------------------------------------------------------- */

static const f32 _set08_01_pos_tbl[4][3] = {{-780.0f, 350.0f, -200.0f},
                                            {-270.0f, 260.0f, -270.0f},
                                            {270.0f, 260.0f, -270.0f},
                                            {780.0f, 350.0f, -200.0f}};
static const f32 _set08_01_sub_pos_tbl[4][3] = {{-780.0f, 340.0f, -210.0f},
                                                {-270.0f, 260.0f, -280.0f},
                                                {270.0f, 260.0f, -280.0f},
                                                {780.0f, 340.0f, -210.0f}};
static const u8 _set08_01_sub_obj_tbl[13] = {0, 1, 2, 3, 2, 1, 3, 2, 1, 3, 2, 1, 0}; /* + 64 */
static const f32 FADE_STEP = 0.033333335f;                                           /* 1/30 */

enum { DISP_FLAME = 0x989, DISP_FLARE = 0x981, FLARE_CYCLE = 26, FLARE_BRIGHT = 30 };

static void set08_01_sub_main(Work* wk)
{
    wk->model = stg_obj(64 + _set08_01_sub_obj_tbl[wk->timer / 2]);
    if (++wk->timer >= FLARE_CYCLE) wk->timer = 0;
    const s32 life = ++wk->timer2;
    if (life == FLARE_BRIGHT) {
        wk->disp_flags |= DF_FADE;
        fade_set(wk, 1.0f, 1.0f, 1.0f);
    } else if (life > FLARE_BRIGHT) {
        for (f32& c : wk->fade_col) c -= FADE_STEP;
        if (life >= 2 * FLARE_BRIGHT) work_free(wk);
    }
}

static Work* set08_01_sub_make(s32 a)
{
    Work* wk = stg_obj_make(set08_01_sub_main, 64, DISP_FLARE);
    if (!wk) return nullptr;
    pos_copy(wk, _set08_01_sub_pos_tbl[a]);
    wk->param = (u8)a;
    return wk;
}

static void set08_01_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        if ((wk->timer2++ & 1) == 0) {
            wk->model = stg_obj(6 + nlRand() % 4);
            wk->rot[2] = stg_deg_ang((f32)(nlRand() % 90));
        }
        if (side_flag_get(0)) set08_01_sub_make(wk->param);
    }
    switch (wk->routine_no[1]) {
    case 0:
        if (level() <= 0) break;
        wk->disp_flags |= DF_FADE;
        fade_set(wk, 1.0f, 1.0f, 1.0f);
        wk->timer = 0;
        wk->routine_no[1] = 1;
        break;
    default: /* goes out */
        for (f32& c : wk->fade_col) c -= FADE_STEP;
        if (++wk->timer >= 30) work_free(wk);
        break;
    }
}

static Work* set08_01_make(s32 a)
{
    Work* wk = indexed_set(set08_01_main, DISP_FLAME, 6 + a, a);
    if (wk) pos_copy(wk, _set08_01_pos_tbl[a]);
    return wk;
}

Work* set08_01_set()
{
    Work* first = nullptr;
    for (s32 a = 0; a < 4; a++) {
        Work* wk = set08_01_make(a);
        if (!first) first = wk;
    }
    return first;
}

/* ---- the distant sign ----------------------------------------------------------------- */

static const f32 _set08_02_pos[3] = {0.0f, 2000.0f, -7000.0f};
static const s32 _set08_02_dur = 300;

/* Routine byte 0: 0 waits hidden for level 1, 1 lights, turns and flows from the next
   frame on. */
static void set08_02_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        if (level() != 1) return;
        wk->disp_on = 1;
        fade_set(wk, 0.0f, 0.0f, 0.0f);
        wk->routine_no[0] = 1;
        return;
    }
    f32* c = wk->fade_col;
    switch (wk->routine_no[1]) {
    case 0: /* lights up green */
        c[1] += 0.0020833334f;
        if (c[1] < 1.0f) break;
        fade_set(wk, 0.0f, 1.0f, 0.0f);
        wk->routine_no[1] = 1;
        break;
    case 1:
        if (level() != 2) break;
        wk->timer2 = 0;
        wk->routine_no[1] = 2;
        break;
    case 2: /* turns red */
        c[0] += 1.0f / _set08_02_dur;
        c[1] -= 1.0f / _set08_02_dur;
        c[2] += 0.2f / _set08_02_dur;
        if (++wk->timer2 < _set08_02_dur) break;
        fade_set(wk, 1.0f, 0.2f, 0.2f);
        wk->routine_no[1] = 3;
        break;
    default:
        break;
    }
    uv_shift_v(wk, wk->timer * 0.001f);
    if (++wk->timer >= 1000) wk->timer = 0;
    wk->rot[2] = (wk->rot[2] + 55) & 0xFFFF;
}

Work* set08_02_set()
{
    Work* wk = stg_obj_make(set08_02_main, 10, 0xD09);
    if (!wk) return nullptr;
    if (wk->model) obj_uv_clear(wk->model);
    rest_set(wk, 11);
    wk->disp_on = 0;
    pos_copy(wk, _set08_02_pos);
    return wk;
}

/* ---- flickers ------------------------------------------------------------------------- */

static const f32 _set08_03_pos_tbl[2][3] = {{-780.0f, 300.0f, -1100.0f},
                                            {780.0f, 300.0f, -1100.0f}};

/* A flicker steps through models 12 on, one every three frames, for a random period of
   24 to 50 frames, its colour pulsing with the system's angle phase. */
static void set08_03_main(Work* wk)
{
    if (wk->routine_no[0]) return;
    s32& period = wk->lw[0];
    if (++wk->timer >= period) {
        period = nlRand() % 27 + 24;
        wk->timer = 0;
    }
    wk->model = stg_obj(12 + wk->timer / 3);
    const s32 t = (s32)Sys->wave_cnt;
    if (wk->model)
        obj_argb_set(wk->model, 1.0f, 0.25f * nlSin(t) + 0.75f, 0.25f * nlSin(2 * t) + 0.75f,
                     0.25f * nlSin(4 * t) + 0.75f);
    if (level() == 1) work_free(wk);
}

static Work* set08_03_make(s32 a)
{
    Work* wk = indexed_set(set08_03_main, 0x901, 12 + a, a);
    if (wk) pos_copy(wk, _set08_03_pos_tbl[a]);
    return wk;
}

Work* set08_03_set()
{
    Work* first = set08_03_make(0);
    Work* second = set08_03_make(1);
    return first ? first : second;
}

/* ---- the tint of the stage model ------------------------------------------------------ */

static const s32 _set08_04_dur = 300;

static void set08_04_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0:
        if (level() <= 1) break;
        wk->timer = 0;
        wk->routine_no[0] = 1;
        [[fallthrough]];
    case 1:
        wk->fade_col[0] += 1.0f / _set08_04_dur;
        wk->fade_col[1] -= 1.0f / _set08_04_dur;
        if (++wk->timer < _set08_04_dur) break;
        fade_set(wk, 1.0f, 0.0f, 0.0f);
        wk->routine_no[0] = 2;
        break;
    default:
        break;
    }
}

Work* set08_04_set()
{
    Work* wk = stg_obj_make(set08_04_main, 0, DISP_WAVE);
    if (wk) fade_set(wk, 0.0f, 1.0f, 0.0f);
    return wk;
}

/* ---- blinkers ------------------------------------------------------------------------- */

static const f32 _set08_05_pos_tbl[2][3] = {{-220.0f, 350.0f, -1050.0f},
                                            {220.0f, 350.0f, -1050.0f}};

/* quirk: nothing ever shows a blinker: the wait hides it every frame and the blink never
   shows it, so the two run their timing unseen until level 1 ends them. Kept: the stage
   is drawn as it always was. */
static void set08_05_main(Work* wk)
{
    if (level() > 0) {
        work_free(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        wk->model = stg_obj(78 + 4 * wk->param + wk->timer / 2);
        if (++wk->timer < 8) return;
        wk->timer = 0;
        wk->timer2 = (s16)(nlRand() % 30 + 30);
        wk->routine_no[0] = 1;
        return;
    }
    wk->disp_on = 0;
    if (--wk->timer2 <= 0) wk->routine_no[0] = 0;
}

static Work* set08_05_make(s32 a)
{
    Work* wk = indexed_set(set08_05_main, 0x901, -1, a);
    if (!wk) return nullptr;
    wk->disp_on = 0;
    pos_copy(wk, _set08_05_pos_tbl[a]);
    return wk;
}

Work* set08_05_set()
{
    Work* first = set08_05_make(0);
    Work* second = set08_05_make(1);
    return first ? first : second;
}
/* ---- the extras: the objects of these files that other stages borrow ---------------- */

static const f32 _set08_06_pos[3] = {5320.0f, 14000.0f, -30000.0f};
static const f32 _set08_06_step[2] = {145.0f, 84.0f};
static const f32 _set08_06_fade_step = 0.02f;
static const f32 _set08_08_pos_tbl[2][3] = {{319.0f, 25.7f, -943.0f}, {-1668.1f, 13.36f, -600.7f}};
static const f32 _set08_08_spd_tbl[2] = {4224.24f, 2868.1f}; /* distance per 6000 frames */
static const f32 _set08_09_scale[3] = {10.0f, 10.0f, 10.0f};
static const s32 _set08_0a_obj_tbl[10] = {21, 21, 22, 23, 24, 21, 21, 22, 23, 24};
static const f32 _set08_0a_scale_tbl[10] = {0.5f,  1.0f, 1.0f, 1.0f, 1.0f,
                                            0.25f, 0.5f, 0.5f, 0.5f, 0.5f};
static const f32 _set08_0a_pos_tbl[6][3] = {
    {350.0f, -60.0f, -800.0f},   {50.0f, -60.0f, -1300.0f},   {500.0f, -60.0f, -1500.0f},
    {-900.0f, -60.0f, -2300.0f}, {-880.0f, -60.0f, -1000.0f}, {-900.0f, -60.0f, 1100.0f},
};
static const s32 _set08_0b_dur_tbl[2] = {400, 600};
static const f32 _set08_0b_pos_tbl[2][3] = {{-165.3f, 836.0f, -903.0f}, {-194.0f, 343.5f, -870.0f}};
static const f32 _set08_0b_rise_tbl[2] = {-1354.9f, -2250.9f};

enum {
    STREAK_WAIT = 60,
    STREAK_RUN = 50,
    GLIDE_TIME = 6000,
    SPLASH_EVERY = 5,
    SPLASH_STEPS = 10,
};

/* ---- the shooting streak -------------------------------------------------------------- */

static void set08_06_wait(Work* wk)
{
    if (++wk->timer < STREAK_WAIT) return;
    wk->disp_on = 1;
    wk->pos[0] = _set08_06_pos[0] + (f32)(nlRand() % 50000 - 10000);
    wk->pos[1] = _set08_06_pos[1];
    wk->pos[2] = _set08_06_pos[2];
    ef_fade_set(wk, 1.0f);
    wk->routine_no[0] = 1;
}

static void set08_06_move(Work* wk)
{
    wk->pos[0] -= _set08_06_step[0];
    wk->pos[1] -= _set08_06_step[1];
    if (wk->routine_no[1] == 0) {
        /* quirk: the timer goes on from the wait's 60, past the run's 50 at once, so the
           streak fades from its first frame; this byte is never cleared, so every later
           streak does too. */
        if (++wk->timer < STREAK_RUN) return;
        wk->routine_no[1] = 1;
        wk->timer = 0;
        return;
    }
    const f32 f = wk->fade_col[0] - _set08_06_fade_step;
    ef_fade_set(wk, f);
    if (f > 0.0f) return;
    wk->disp_on = 0;
    wk->timer = 0; /* the next streak waits its 60 frames from here */
    wk->routine_no[0] = 0;
}

static void set08_06_main(Work* wk)
{
    if (wk->routine_no[0] == 0)
        set08_06_wait(wk);
    else
        set08_06_move(wk);
}

Work* set08_06_set()
{
    Work* wk = stg_obj_make(set08_06_main, 15, DISP_WAVE);
    if (wk) wk->disp_on = 0;
    return wk;
}

/* ---- the flowing layer ---------------------------------------------------------------- */

static void set08_07_main(Work* wk)
{
    uv_shift_v(wk, wk->timer * 0.001f);
    if (++wk->timer >= 1000) wk->timer = 0;
}

Work* set08_07_set()
{
    Work* wk = stg_obj_make(set08_07_main, 19, 0x800);
    if (!wk) return nullptr;
    if (wk->model) obj_uv_clear(wk->model);
    rest_set(wk, 20);
    return wk;
}

/* ---- gliders -------------------------------------------------------------------------- */

static void set08_08_main(Work* wk)
{
    const s32 a = wk->param;
    if (wk->timer >= GLIDE_TIME - 1) {
        pos_copy(wk, _set08_08_pos_tbl[a]);
        wk->timer = 0;
        return;
    }
    wk->pos[0] = _set08_08_pos_tbl[a][0] + wk->timer * _set08_08_spd_tbl[a] / (f32)GLIDE_TIME;
    wk->timer++;
}

static Work* set08_08_make(s32 a)
{
    Work* wk = stg_obj_make(set08_08_main, 37 + a, DISP_T);
    if (!wk) return nullptr;
    wk->param = (u8)a;
    pos_copy(wk, _set08_08_pos_tbl[a]);
    return wk;
}

Work* set08_08_set()
{
    Work* first = set08_08_make(0);
    Work* second = set08_08_make(1);
    return first ? first : second;
}

/* ---- the splash and its rings --------------------------------------------------------- */

static void set08_09_main(Work* wk)
{
    wk->scale[0] += 1.0f;
    wk->scale[2] += 1.0f;
    const f32 f = wk->fade_col[0] - 0.05f;
    ef_fade_set(wk, f);
    if (f <= 0.0f) work_free(wk);
}

static Work* set08_09_make(const f32* pos)
{
    Work* wk = stg_obj_make(set08_09_main, 5, 0xC11);
    if (!wk) return nullptr;
    pos_copy(wk, pos);
    ef_scale_set(wk, _set08_09_scale[0], _set08_09_scale[1], _set08_09_scale[2]);
    ef_fade_set(wk, 1.0f);
    return wk;
}

static void set08_0a_main(Work* wk)
{
    if (++wk->timer2 < SPLASH_EVERY) return;
    wk->timer2 = 0;
    s32 n = wk->timer + 1;
    if (n >= SPLASH_STEPS) {
        n = 0;
        pos_copy(wk, _set08_0a_pos_tbl[nlRand() % 6]);
        set08_09_make(wk->pos);
    } else if (n == 5) {
        wk->pos[0] += 50.0f * nlSin(stg_deg_ang((f32)(nlRand() % 360)));
        wk->pos[2] += 50.0f * nlCos(stg_deg_ang((f32)(nlRand() % 360)));
    }
    wk->timer = (s16)n;
    wk->model = stg_obj(_set08_0a_obj_tbl[n]);
    const f32 s = _set08_0a_scale_tbl[n];
    ef_scale_set(wk, s, s, s);
}

Work* set08_0a_set()
{
    Work* wk = stg_obj_make(set08_0a_main, 21, 0x811);
    if (!wk) return nullptr;
    pos_copy(wk, _set08_0a_pos_tbl[0]);
    ef_scale_set(wk, 0.5f, 0.5f, 0.5f);
    return wk;
}

/* ---- drifters ------------------------------------------------------------------------- */

/* Each sinks by its rise over its duration, swaying 100 units to each side, and starts
   again at the top. */
static void set08_0b_main(Work* wk)
{
    const s32 a = wk->param;
    const s32 k = wk->timer;
    const f32 dur = (f32)_set08_0b_dur_tbl[a];
    wk->pos[0] = _set08_0b_pos_tbl[a][0] + 100.0f * nlSin(stg_deg_ang(k * 360.0f / dur));
    wk->pos[1] = _set08_0b_pos_tbl[a][1] + k * _set08_0b_rise_tbl[a] / dur;
    wk->timer = (s16)(k + 1 >= _set08_0b_dur_tbl[a] ? 0 : k + 1);
}

static Work* set08_0b_make(s32 a)
{
    Work* wk = stg_obj_make(set08_0b_main, 23 + a, DISP_T);
    if (!wk) return nullptr;
    wk->param = (u8)a;
    pos_copy(wk, _set08_0b_pos_tbl[a]);
    return wk;
}

Work* set08_0b_set()
{
    Work* first = set08_0b_make(0);
    Work* second = set08_0b_make(1);
    return first ? first : second;
}
} /* namespace GAME_NS */
