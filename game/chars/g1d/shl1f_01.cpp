/* Character 0x1F's missiles on list 1: the missile's (variants 0-1 by strength), the happy
   missile's (2-3) and the rising missile's (4-5), with a trail and a puff on each flagged
   frame. A missile lives at most 96 frames; it is spent by a contact, being struck, landing
   or its owner's hyper, and leaves at the screen's edge. While one flies its owner's missile
   word is set; every way out clears it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g1d/pl1f.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl1f {
/* The start's offset by variant / 2 and the speed by variant, forward for display facing 1. */
static const f32 shl1f_01_start[3][2] = {
    {50.0f, 143.5714f},     /* the missile */
    {83.33333f, 47.14286f}, /* the happy missile */
    {53.33333f, 154.2857f}, /* the rising missile */
};
static const f32 shl1f_01_spd[6][2] = {
    {5.0f, 0.0f},      {8.333333f, 0.0f},  {5.0f, 0.0f},
    {8.333333f, 0.0f}, {7.5f, -8.571428f}, {12.5f, -8.571428f},
};

static void missile_word_clr(Work* wk)
{
    if (s32* w = owner_word(wk, LOC_MISSILE)) *w = 0;
}
static void spent(Work* wk)
{
    missile_word_clr(wk);
    wk->routine_no[1] = 1;
    pl_char_set(wk, PL1F_SET_SHOT, PL1F_SH_SPENT);
}

static void shl1f_01_move(Work* wk)
{
    const Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    if (wk->routine_no[1]) {
        if (pl_char_move(wk) & 0x80) wk->routine_no[0] = 2;
        return;
    }
    if (!scr_in_x_ck(wk)) {
        wk->routine_no[0] = 2;
        missile_word_clr(wk);
        return;
    }
    if (wk->hit_flag || --wk->timer <= 0 || wk->struck || o->anim_set == PL1F_SET_HYPER) {
        spent(wk);
        return;
    }
    const PlayerWork* p = chr_owner(wk);
    if (p && chr_obj_land(wk, p->floor_y, OBJ_LAND_BELOW)) {
        spent(wk);
        return;
    }
    chr_motion(wk);
    if (chr_sig(wk)) pls1f_00_set2(wk, PLS00_PUFF, static_cast<u8>(wk->param / 2));
    pl_char_move(wk);
    hit_work_set(wk);
}
static void shl1f_01_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->pal_rows = o->pal_rows;
    wk->sort_key = -8;
    wk->timer = 96;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    const f32* at = CHR_ROW(shl1f_01_start, wk->param / 2u);
    const f32* v = CHR_ROW(shl1f_01_spd, wk->param);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, at[0]);
    wk->pos[1] = o->pos[1] + at[1];
    wk->spd[0] = chr_obj_fwd(o, v[0]);
    wk->spd[1] = v[1];
    wk->acc[0] = wk->acc[1] = 0.0f;
    chr_arm(wk, static_cast<u8>(PL1F_ATCK_MISSILE + chr_sw_lv(wk)));
    pl_char_set(wk, PL1F_SET_SHOT, PL1F_SH_MISSILE + (wk->param < 6 ? wk->param : 0));
    pls1f_00_set2(wk, PLS00_TRAIL, 0);
    shl1f_01_move(wk);
}
static void shl1f_01_end(Work* wk)
{
    wk->routine_no[0] = 3;
    wk->disp_on = 0;
}
static void shl1f_01_free(Work* wk)
{
    wk->disp_on = 0;
    work_free(wk);
}
static WorkFn* const shl1f_01_jmp[] = {
    shl1f_01_init, /* 0 */
    shl1f_01_move, /* 1 */
    shl1f_01_end,  /* 2 */
    shl1f_01_free, /* 3 */
};

void shl1f_01_main(Work* wk)
{
    CHR_PICK(shl1f_01_jmp, wk->routine_no[0], shl1f_01_free)(wk);
}

Work* shl1f_01_set(PlayerWork* p, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl1f_01_main, OBJ_MISSILE, variant);
    if (wk) local(p)->missile = 1;
    return wk;
}
} /* namespace pl1f */
} /* namespace GAME_NS */
