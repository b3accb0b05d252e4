/* The damage-status objects of list 10: the four element statuses (a palette, a sound and
   sparks on a fighter hit by an element attack), the distance holder, the edge pinners and
   the move marker of some special and super moves, the grab pusher of a draining throw, the
   palette cycler and the knock-out text; with the element sparks and the single spark. The
   status objects have no model. */
#include "game/chars/chars.h"
#include "game/disp.h"
#include "game/ef_dust.h"
#include "game/fade.h"
#include "game/obj_sub.h"
#include "game/obj_uv.h"
#include "game/pl_act.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
enum {
    ST_LIST = 10,
    ST_INIT = 0,
    ST_MOVE,
    ST_IDLE,
    ST_END,
    ST_LIFE = 150,
    SPARK_DISP = DF_TRANS | DF_ROT_Y | DF_TRNSL,                /* 0x25 */
    ONE_SPARK_DISP = DF_TRANS | DF_ROT_Y | DF_SCALE | DF_TRNSL, /* 0x35 */
};

/* The element sparks' hold times and translucencies, by variant x 8 + picture step, and the
   4 x 4 picture grid the steps walk (the same for the three families). */
static const u16 dm_ef_time_tbl[16] = {10, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
static const f32 dm_ef_fade_tbl[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
static const f32 dm_ef_uv_tbl[16][2] = {
    {0.0f, 0.0f},  {0.25f, 0.0f},  {0.5f, 0.0f},  {0.75f, 0.0f}, {0.0f, 0.25f}, {0.25f, 0.25f},
    {0.5f, 0.25f}, {0.75f, 0.25f}, {0.0f, 0.5f},  {0.25f, 0.5f}, {0.5f, 0.5f},  {0.75f, 0.5f},
    {0.0f, 0.75f}, {0.25f, 0.75f}, {0.5f, 0.75f}, {0.75f, 0.75f}};

static PlayerWork* owner_pl(Work* wk)
{
    return static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
}

/* The fighter record a work is, or null (a thrown work may be an effect's grab). */
static PlayerWork* as_player(Work* wk)
{
    for (PlayerWork& p : pl_work)
        if (wk == &p) return &p;
    return nullptr;
}

static Work* st_work(PlayerWork* p, WorkFn* fn, u16 id, bool head)
{
    if (!p) return nullptr;
    Work* wk = work_get(nullptr, ST_LIST, head ? 0 : 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->routine = fn;
    wk->owner = p;
    wk->obj_id = id;
    wk->side = p->side;
    wk->pl_slot = p->slot;
    return wk;
}

/* ---- element sparks --------------------------------------------------------------------- */

struct SparkFamily {
    u16 model[2], src[2];
    u8 face_turn; /* the facing that turns the spark half round */
    u8 first_step;
};
static const SparkFamily spark_family[3] = {
    {{99, 101}, {103, 102}, 0, 0},
    {{25, 29}, {26, 30}, 1, 2},
    {{104, 106}, {105, 107}, 0, 2},
};
enum { SPARK_WAIT, SPARK_SHOW, SPARK_MOVE, SPARK_HIDE, SPARK_END };
/* The spark's words: lw[0] family, lw[1] delay, lw[2] follow flag, lw[3] the next show takes
   the next step; param variant, timer the picture step, spd the offset from the fighter. */

static void spark_uv(void* dst, void* src, s32 step)
{
    if (!dst || !src) return;
    const f32* d = dm_ef_uv_tbl[step & 15];
    obj_uv_begin(src, dst);
    while (obj_uv_next() == 0) {
        f32 u, v;
        obj_uv_get(&u, &v);
        u += d[0];
        v -= d[1];
        obj_uv_put(&u, &v);
    }
}

static void dm_ef_disp(Work* wk)
{
    const SparkFamily& f = spark_family[wk->lw[0] % 3];
    spark_uv(wk->model, efky_obj(f.src[wk->param & 1]), wk->timer);
}

static void spark_follow(Work* wk, const Work* p)
{
    wk->pos[0] = p->pos[0] + wk->spd[0];
    wk->pos[1] = p->pos[1] + wk->spd[1];
    wk->pos[2] = p->pos[2];
}

static void dm_ef_main(Work* wk)
{
    PlayerWork* p = owner_pl(wk);
    switch (wk->routine_no[0]) {
    case SPARK_WAIT:
        /* staggered only on a fighter whose element is the first */
        if (p && p->elem_now == 1 && wk->lw[1]-- != 0) return;
        wk->routine_no[0] = SPARK_SHOW;
        obj_func_set(wk, dm_ef_disp);
        return;
    case SPARK_SHOW: {
        /* a picture runs out in the frame its hold reaches 0 and the next starts after it */
        if (wk->lw[3]) wk->timer++;
        const s32 k = (wk->param & 1) * 8 + wk->timer;
        wk->disp_on = 1;
        wk->timer2 = (s16)dm_ef_time_tbl[k & 15];
        wk->trnsl = dm_ef_fade_tbl[k & 15];
        if (wk->lw[2] && p) spark_follow(wk, p);
        wk->routine_no[0] = SPARK_MOVE;
        [[fallthrough]];
    }
    case SPARK_MOVE:
        if (wk->lw[2]) {
            wk->lw[2] = 0;
            if (p) spark_follow(wk, p);
        }
        if (--wk->timer2 > 0) return;
        wk->lw[3] = wk->timer < 7;
        wk->routine_no[0] = wk->timer < 7 ? SPARK_SHOW : SPARK_HIDE;
        return;
    case SPARK_HIDE:
        obj_func_set(wk, nullptr);
        wk->disp_on = 0;
        wk->routine_no[0] = SPARK_END;
        return;
    default:
        work_free(wk);
        return;
    }
}

/* Up to five sparks scattered over the fighter's box, a picture sequence each. */
static Work* dm_ef_spark_set(PlayerWork* p, s32 fam)
{
    if (!p) return nullptr;
    const SparkFamily& f = spark_family[fam];
    const s32 w = (s32)((f32)p->box_front * p->scale[0] * 1.6666666f);
    const s32 h = (s32)((f32)p->box_top * p->scale[1] * 2.142857f);
    Work* last = nullptr;
    for (s32 i = 0; i < 5; i++) {
        const s32 v = Rnd() % 2;
        Work* wk = ef_work(7, dm_ef_main, SPARK_DISP, efky_obj(f.model[v]));
        if (!wk) break;
        wk->disp_on = 0;
        wk->param = (u8)v;
        wk->param3 = (u8)i;
        ef_scale_set(wk, 1.0f, 1.0f, 0.0f);
        wk->owner = p;
        wk->lw[0] = fam;
        wk->lw[1] = 8 * i;
        wk->lw[2] = 1;
        wk->timer = f.first_step;
        wk->rot[1] = p->facing == f.face_turn ? 0x8000 : 0;
        const u32 r1 = (u32)nlRand();
        const u32 r2 = (u32)nlRand();
        const s32 dx = w > 0 ? (s32)(r1 % (u32)w) : 0;
        wk->spd[0] = (f32)(r1 & 1 ? dx : -dx);
        wk->spd[1] = (f32)(h > 0 ? (s32)(r2 % (u32)h) : 0);
        spark_follow(wk, p);
        last = wk;
    }
    return last;
}

Work* dm_ef1_set(PlayerWork* p)
{
    return dm_ef_spark_set(p, 0);
}

Work* dm_ef2_set(PlayerWork* p)
{
    return dm_ef_spark_set(p, 1);
}

Work* dm_ef3_set(PlayerWork* p)
{
    return dm_ef_spark_set(p, 2);
}

/* ---- the single spark ------------------------------------------------------------------- */

enum { ONE_INIT, ONE_MOVE, ONE_HIDE, ONE_END };

static void one_spark_disp(Work* wk)
{
    spark_uv(wk->model, efky_obj(spark_family[1].src[wk->param & 1]), wk->timer);
}

static void one_spark_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case ONE_INIT: {
        if (wk->lw[3]) wk->timer++;
        const s32 k = (wk->param & 1) * 8 + wk->timer;
        wk->disp_on = 1;
        wk->timer2 = (s16)dm_ef_time_tbl[k & 15];
        wk->trnsl = dm_ef_fade_tbl[k & 15];
        wk->routine_no[0] = ONE_MOVE;
        [[fallthrough]];
    }
    case ONE_MOVE:
        if (--wk->timer2 > 0) return;
        wk->lw[3] = wk->timer < 7;
        wk->routine_no[0] = wk->timer < 7 ? ONE_INIT : ONE_HIDE;
        return;
    case ONE_HIDE:
        obj_func_set(wk, nullptr);
        wk->disp_on = 0;
        wk->routine_no[0] = ONE_END;
        return;
    default:
        work_free(wk);
        return;
    }
}

Work* one_spark_set(const f32* pos, s32 flip)
{
    const s32 v = Rnd() % 2;
    Work* wk = ef_work(5, one_spark_main, ONE_SPARK_DISP, efky_obj(spark_family[1].model[v]));
    if (!wk) return nullptr;
    wk->disp_on = 0;
    wk->param = (u8)v;
    ef_scale_set(wk, 10.0f, 10.0f, 0.0f);
    wk->rot[1] = (u8)flip == 0 ? 0x8000 : 0;
    for (s32 k = 0; k < 3; k++) wk->pos[k] = pos[k];
    wk->timer = 2;
    obj_func_set(wk, one_spark_disp);
    return wk;
}

/* ---- element statuses ------------------------------------------------------------------- */

struct ElemStatus {
    u16 id;
    u8 kind; /* the element byte it belongs to */
    u8 se;
    u8 palette;
    u8 always_sparks; /* sparks even on an inactive fighter */
    u8 below_zero;    /* the life runs out below 0 (else at 0) */
    void (*sparks)(PlayerWork*);
};
static void ef1_sparks(PlayerWork* p)
{
    dm_ef1_set(p);
}
static void ef2_sparks(PlayerWork* p)
{
    dm_ef2_set(p);
}
static void ef3_sparks(PlayerWork* p)
{
    dm_ef3_set(p);
}
static const ElemStatus elem_status_tbl[4] = {
    {0x200, 1, 80, 7, 1, 1, ef1_sparks},
    {0x300, 2, 75, 3, 0, 0, ef2_sparks},
    {0x400, 3, 9, 4, 0, 0, thunder_spark_set},
    {0x700, 4, 75, 5, 0, 0, ef3_sparks},
};
/* The status's words: param the table row, timer (or timer2 for the first) the life, lw[0]
   the first status's flicker count. */

static void elem_end(Work* wk, PlayerWork* p, const ElemStatus& s)
{
    if (p) {
        if (p->elem_now == s.kind && p->elem_rep > 0) p->elem_rep--;
        pl_color_set(p, 1);
    }
    wk->owner = nullptr;
    work_free(wk);
}

static void elem_main(Work* wk)
{
    const ElemStatus& s = elem_status_tbl[wk->param & 3];
    PlayerWork* p = owner_pl(wk);
    switch (wk->routine_no[0]) {
    case ST_INIT:
        wk->kind = p->kind;
        for (s32 k = 0; k < 3; k++) wk->pos[k] = p->pos[k];
        wk->prio_bucket = p->prio_bucket;
        pl_se_req(wk, s.se);
        if (s.always_sparks || p->be_flag) s.sparks(p);
        if (s.below_zero) {
            wk->timer2 = ST_LIFE;
            wk->lw[0] = 0;
        } else {
            wk->timer = ST_LIFE;
        }
        wk->routine_no[0] = ST_MOVE;
        [[fallthrough]];
    case ST_MOVE: {
        if (!p->be_flag || (p->elem_now != 0 && p->elem_now != s.kind) || p->kind != wk->kind) {
            elem_end(wk, p, s);
            return;
        }
        bool out;
        if (s.below_zero) {
            out = --wk->timer2 < 0;
            if (--wk->lw[0] < 0) wk->lw[0] = 5 + (Rnd() & 3);
        } else {
            out = --wk->timer <= 0;
        }
        if (out || (p->routine_no[1] != 2 && p->routine_no[1] != 3)) {
            elem_end(wk, p, s);
            return;
        }
        pl_color_set(p, s.palette);
        return;
    }
    case ST_IDLE:
        return;
    default:
        elem_end(wk, p, s);
        return;
    }
}

static Work* elem_set(PlayerWork* p, s32 row)
{
    Work* wk = st_work(p, elem_main, elem_status_tbl[row].id, true);
    if (!wk) return nullptr;
    wk->param = (u8)row;
    p->elem_rep++;
    return wk;
}

Work* dm00_02_set(PlayerWork* p)
{
    return elem_set(p, 0);
}

Work* dm00_03_set(PlayerWork* p)
{
    return elem_set(p, 1);
}

Work* dm00_04_set(PlayerWork* p)
{
    return elem_set(p, 2);
}

Work* dm00_07_set(PlayerWork* p)
{
    return elem_set(p, 3);
}

/* ---- holders, pinners and the move marker ----------------------------------------------- */

static void st_free(Work* wk)
{
    wk->owner = nullptr;
    work_free(wk);
}

/* Holds the fighter 285 units from the camera's eye, on the wall behind it. */
static void dm00_00_main(Work* wk)
{
    PlayerWork* p = owner_pl(wk);
    if (p->kind != wk->kind || p->act != ACT_SPECIAL || p->anim_set != 20 || !p->tlocal[10]) {
        st_free(wk);
        return;
    }
    p->pos[0] = p->face ? scr_work.eye[0] - 285.0f : scr_work.eye[0] + 285.0f;
}

Work* dm00_00_set(PlayerWork* p)
{
    Work* wk = st_work(p, dm00_00_main, 0x500, true);
    if (wk) wk->kind = p->kind;
    return wk;
}

/* Keeps the fighter 40 units inside the screen edge it faces while its drill plays. */
static void dm00_01_main(Work* wk)
{
    PlayerWork* p = owner_pl(wk);
    if (p->sp_no != 1 || p->act != ACT_SPECIAL || p->anim_set != 21) {
        st_free(wk);
        return;
    }
    if (p->anim_no == 20) p->pos[0] = p->face ? scr_work.right - 40.0f : scr_work.left + 40.0f;
}

Work* dm00_01_set(PlayerWork* p)
{
    return st_work(p, dm00_01_main, 1, false);
}

/* Pins the bouncing fighter to the screen edge its animation shows. */
static void dm00_05_main(Work* wk)
{
    PlayerWork* p = owner_pl(wk);
    if (p->routine_no[1] != 0 || p->sp_no != 4 || p->act != ACT_HYPER || p->anim_set != 22) {
        st_free(wk);
        return;
    }
    switch (p->anim_no) {
    case 4:
    case 5:
        p->pos[1] = scr_work.bottom > p->floor_y ? scr_work.bottom : p->floor_y;
        break;
    case 6:
    case 7:
        p->pos[1] = scr_work.top - 257.14285f; /* 120 design units */
        break;
    case 8:
    case 9:
        p->pos[0] = scr_work.left + 40.0f;
        break;
    case 10:
    case 11:
        p->pos[0] = scr_work.right - 40.0f;
        break;
    default:
        break;
    }
}

Work* dm00_05_set(PlayerWork* p)
{
    return st_work(p, dm00_05_main, 5, false);
}

/* Found by its id while the move lasts. */
static void dm00_09_main(Work* wk)
{
    PlayerWork* p = owner_pl(wk);
    if (p->routine_no[1] != 0 || p->sp_no != 1 || p->act != ACT_SPECIAL || p->anim_set != 21)
        st_free(wk);
}

Work* dm00_09_set(PlayerWork* p)
{
    return st_work(p, dm00_09_main, 9, false);
}

/* ---- grab pusher ------------------------------------------------------------------------ */

enum { PUSH_INIT, PUSH_MOVE, PUSH_END, PUSH_FREE };
/* The pusher's words: param the kind, parent the other work pushed along (may be null). */

static void dm00_06_main(Work* wk)
{
    PlayerWork* p = owner_pl(wk);
    switch (wk->routine_no[0]) {
    case PUSH_INIT:
        if (wk->param) return; /* other kinds wait for their own code */
        wk->timer = wk->timer2 = 0;
        wk->routine_no[0] = PUSH_MOVE;
        [[fallthrough]];
    case PUSH_MOVE: {
        if (wk->param) return;
        if (p->routine_no[1] != 0 || p->act != ACT_SPECIAL ||
            (p->routine_no[2] != 9 && p->routine_no[2] != 10)) {
            wk->routine_no[0] = PUSH_END;
            return;
        }
        const s32 n = ++wk->timer;
        Work* t = p->catch_cur;
        const f32 dx = p->face == 1 ? -3.3333333f : 3.3333333f; /* 2 design units */
        if (n & 1) {
            if (t) t->pos[0] += dx;
            if (Work* o = wk->parent) o->pos[0] += dx;
        }
        if ((n & 3) == 1 && t)
            if (PlayerWork* tp = as_player(t)) pl_color_set(tp, 5);
        return;
    }
    case PUSH_END:
        if (Work* t = p->catch_cur)
            if (PlayerWork* tp = as_player(t)) pl_color_set(tp, 1);
        wk->routine_no[0] = PUSH_FREE;
        return;
    default:
        wk->parent = nullptr;
        st_free(wk);
        return;
    }
}

Work* dm00_06_set(PlayerWork* p, Work* other, s32 kind)
{
    Work* wk = st_work(p, dm00_06_main, 0x600, true);
    if (!wk) return nullptr;
    wk->param = (u8)kind;
    wk->parent = other;
    return wk;
}

/* ---- palette cycler --------------------------------------------------------------------- */

/* Character 0x36's glow: its own code counts the glow's time down; the cycle walks palettes
   16-21, one a frame, while it lasts. */
static void dm00_0a_main(Work* wk)
{
    PlayerWork* p = owner_pl(wk);
    const s32 c = pl36_glow_step(p);
    if (c < 0) {
        st_free(wk);
        return;
    }
    ef_color_set(p, 4, 16 + c, 1);
}

Work* dm00_0a_set(PlayerWork* p)
{
    Work* wk = st_work(p, dm00_0a_main, 10, true);
    if (wk) wk->kind = p->kind;
    return wk;
}

/* ---- knock-out text --------------------------------------------------------------------- */

enum { KO_INIT, KO_MOVE, KO_STOP, KO_FREE, KO_TIME = 60 };

static void dm08_00_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case KO_INIT:
        if (flash_work.time != 0) return;
        if (vs_sys_work.winner < 0) {
            wk->routine_no[0] = KO_STOP;
            return;
        }
        wk->timer = KO_TIME;
        wk->routine_no[0] = KO_MOVE;
        return;
    case KO_MOVE:
        STrPrint(35, 25, 7, "K.O");
        if (--wk->timer <= 0) wk->routine_no[0] = KO_STOP;
        return;
    case KO_STOP:
        wk->routine_no[0] = KO_FREE;
        return;
    default:
        work_free(wk);
        return;
    }
}

Work* dm08_00_set(s32 kind, s32 value)
{
    Work* wk = work_get2(nullptr, ST_LIST, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->routine = dm08_00_main;
    wk->obj_id = 0x800;
    wk->param = (u8)kind;
    wk->lw[0] = value;
    return wk;
}
} /* namespace GAME_NS */
