/* Character 0x37's dynamite sparks: ten fanned out from the fighter at once, each slowing
   down in steps; one that strikes or is struck flickers out without hitting again. They live
   while the fighter plays its specials' set. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl37.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl37 {
struct SparkWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u8 interval; /* frames to the next slow-down */
    /*0x5*/ u8 spd_no;   /* the speed's row */
    /*0x6*/ u8 pad[2];
};
static_assert(sizeof(SparkWords) == 8);

/* Design-unit offsets from the fighter (x for a fighter facing left), the direction (32
   steps a turn) and the animation of set 23. */
struct SparkRow {
    s16 x, y;
    u8 dir, no;
};
static const SparkRow shl37_00_spark_tbl[10] = {
    {-37, 23, 23, 15}, {-27, 44, 24, 17}, {-2, 45, 26, 19}, {-31, 82, 28, 11}, {-17, 88, 30, 13},
    {-4, 59, 0, 20},   {11, 84, 2, 14},   {34, 84, 4, 12},  {13, 41, 6, 18},   {25, 26, 8, 16},
};
/* The slow-down's first interval and the first speed's row. */
static const u8 shl37_00_cnt_tbl[10][2] = {{2, 4}, {2, 5}, {2, 6}, {2, 4}, {2, 4},
                                           {2, 6}, {1, 5}, {1, 3}, {1, 4}, {1, 2}};
static const s16 shl37_00_spd_tbl[12] = {100,  300,  500,  700,  900,  1100,
                                         1300, 1500, 1700, 1900, 2100, 2300};

Work* shl37_00_set(PlayerWork* p, s32 kind, s32 index)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl37_00_main, OBJ_SPARK, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(index);
    return wk;
}

/* The speed of the row along the spark's direction, without the step dir_spd_move takes. */
static void spark_speed(Work* wk, const SparkWords* s)
{
    dir_spd_move(wk, CHR_ROW(shl37_00_spd_tbl, s->spd_no));
    wk->pos[0] -= wk->spd[0];
    wk->pos[1] -= wk->spd[1];
}

static void spark_move(Work* wk)
{
    SparkWords* s = chr_lw<SparkWords>(wk);
    pl_char_move(wk);
    if (wk->routine_no[1] == 1) {
        wk->disp_on ^= 1;
        if (--wk->timer <= 0) chr_obj_end(wk);
        return;
    }
    wk->pos[0] += wk->spd[0];
    wk->pos[1] += wk->spd[1];
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    if (s->interval <= 1) {
        s->interval = 2;
        if (s->spd_no) s->spd_no--;
        spark_speed(wk, s);
    } else {
        s->interval--;
    }
    if (wk->struck || wk->hit_flag) {
        wk->routine_no[1] = 1;
        wk->timer = 16;
        return;
    }
    hit_work_set(wk);
}

static void spark_init(Work* wk)
{
    SparkWords* s = chr_lw<SparkWords>(wk);
    const Work* o = wk->owner;
    const u8 i = wk->param2 < 10 ? wk->param2 : 0;
    const SparkRow& r = shl37_00_spark_tbl[i];
    chr_obj_init(wk);
    wk->facing = o->facing;
    wk->sort_key = -1;
    chr_arm(wk, static_cast<u8>(PL37_ATCK_SPARK + i));
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->pos[0] = o->pos[0] + (o->facing ? -r.x : r.x) * (5.0f / 3.0f);
    wk->pos[1] = o->pos[1] + r.y * (15.0f / 7.0f);
    wk->pos[2] = o->pos[2];
    wk->dir = static_cast<u8>(o->facing ? (32 - r.dir) & 31 : r.dir);
    s->interval = shl37_00_cnt_tbl[i][0];
    s->spd_no = shl37_00_cnt_tbl[i][1];
    wk->acc[0] = wk->acc[1] = 0.0f;
    spark_speed(wk, s);
    pl_char_set(wk, PL37_SET_EFFECT, r.no);
    wk->timer = 20;
    spark_move(wk);
}

void shl37_00_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->owner->anim_set != PL37_SET_SPEC) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0)
        spark_init(wk);
    else
        spark_move(wk);
}
} /* namespace pl37 */
} /* namespace GAME_NS */
