/* Boss form 0x18's giant fist and its shock mark: the fist follows the owner's punch frame by
   frame, strikes on the punch's impact frame with the owner's glow, and leaves a mark on the
   ground in front of it. The fist's variant is the owner's button strength, the mark's 2 +
   it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl18.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl18 {
/* By variant: the offset from its source (design units, x positive backward), bucket,
   animation, attack. */
struct FistRow {
    s16 x, y;
    u8 bucket, no, atck;
};
static const FistRow shl18_02_tbl[4] = {
    {40, 176, 7, PL18_SH_FIST, PL18_ATCK_T_KICK}, /* 0 the fist */
    {40, 176, 7, PL18_SH_FIST, PL18_ATCK_T_KICK}, /* 1 */
    {-136, 0, 10, PL18_SH_MARK, PL18_ATCK_MARK},  /* 2 the mark */
    {-136, 0, 10, PL18_SH_MARK, PL18_ATCK_MARK},  /* 3 */
};
/* The fist's place by the owner's frame marker: x (design units, positive backward), y, the
   turn. */
static const s16 shl18_02_pos_tbl[4][3] = {
    {52, 177, -30720},
    {53, 176, -30720},
    {10, 181, -27648},
    {-102, 114, -24064},
};

Work* shl18_02_set(PlayerWork* p, Work* src, u8 variant)
{
    return chr_obj_set(p, src, 1, 0, shl18_02_main, OBJ_FIST, variant);
}

enum { FIST_TRACK, FIST_HIT, FIST_OUT };

static void at_back(Work* wk, const Work* src, f32 x, f32 y)
{
    const f32 dx = x * 1.6666666f;
    wk->pos[0] = src->facing ? src->pos[0] - dx : src->pos[0] + dx;
    wk->pos[1] = src->pos[1] + y * 2.142857f;
    wk->pos[2] = src->pos[2];
}

static void shl18_02_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    const FistRow& r = CHR_ROW(shl18_02_tbl, wk->param);
    wk->prio_bucket = static_cast<s8>(r.bucket);
    const Work* src = wk->param >= 2 && wk->parent ? wk->parent.get() : o;
    at_back(wk, src, r.x, r.y);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, r.atck);
    pl_char_set(wk, PL18_SET_SHOT, r.no);
}

static void fist_hit(Work* wk, PlayerWork* o)
{
    if (chr_sig_or_end(&wk->frame.flag, pl_char_move(wk))) {
        wk->routine_no[1] = FIST_OUT;
        shl18_02_set(o, wk, static_cast<u8>(2 + chr_sw_lv(o)));
    }
    hit_work_set(wk);
}
static void shl18_02_fist(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case FIST_TRACK: {
        if (!o->frame.flag || o->act != ACT_SPECIAL || o->sp_no != SP_PUNCH) {
            chr_obj_end(wk);
            return;
        }
        wk->facing = o->facing;
        const s16* t = CHR_ROW(shl18_02_pos_tbl, o->frame.jump);
        at_back(wk, o, t[0], t[1]);
        wk->rot[2] = t[2];
        if (o->frame.flag != 2) return;
        wk->routine_no[1] = FIST_HIT;
        wk->prio_bucket = 11;
        pls18_00_set(o, EF_PUNCH);
        fist_hit(wk, o);
        return;
    }
    case FIST_HIT:
        fist_hit(wk, o);
        return;
    default:
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
}

static void shl18_02_mark(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        wk->pos[1] = o->floor_y;
        wk->scale[1] = 1.5f;
    }
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}

typedef void FistFn(Work* wk, PlayerWork* o);
static FistFn* const shl18_02_move_jmp[4] = {shl18_02_fist, shl18_02_fist, shl18_02_mark,
                                             shl18_02_mark};
static void fist_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}

static void shl18_02_move(Work* wk, PlayerWork* o)
{
    CHR_PICK_DATA(shl18_02_move_jmp, wk->param, fist_none)(wk, o);
}

void shl18_02_main(Work* wk)
{
    chr_obj_run(wk, shl18_02_init, shl18_02_move, OBJ_RUN_FIGHT);
}
} /* namespace pl18 */
} /* namespace GAME_NS */
