/* Character 0x03's silhouette pillars on list 1: up to five march out in front of their
   owner, 48 design units apart, each made after the last one's delay; each rises from the
   floor, stops when struck, and vanishes. The owner's local byte pillars counts those
   alive, and the hyper waits for it to come back to 0. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl03.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/shadow.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl03 {
/* A pillar's own words. */
struct PillarWords { /* 16 bytes over lw */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ f32 ref_x;      /* the place it stands from: the owner's, or the last pillar's */
    /*0x08*/ s16 ref_facing; /* the facing it marches toward */
    /*0x0A*/ s16 delay;      /* frames to the next pillar */
    /*0x0C*/ u8 stop;        /* struck: it rises no more */
    /*0x0D*/ u8 pad[3];
};
static_assert(sizeof(PillarWords) == 16);
static PillarWords* pw(Work* wk)
{
    return chr_lw<PillarWords>(wk);
}

enum { PILLARS = 5 };
/* By pillar: rise frames, spawn delay, y speed and acceleration (1/256 design units). */
static const s16 _shl03_02_tbl[PILLARS][4] = {
    {11, 8, 4096, -512},  {13, 9, 4608, -480},  {15, 10, 5120, -448},
    {17, 11, 5632, -416}, {19, 12, 6144, -384},
};

static Work* pillar_set(PlayerWork* o, f32 ref_x, s16 facing, u8 k, Work* after)
{
    Work* wk = chr_obj_set(o, after, 1, after ? 2 : 0, shl03_02_main, OBJ_BAT, k);
    if (!wk) return nullptr;
    pw(wk)->ref_x = ref_x;
    pw(wk)->ref_facing = facing;
    return wk;
}

/* The next pillar, one step beyond wk. */
static Work* shl03_02_next_set(Work* wk)
{
    return pillar_set(chr_owner(wk), wk->pos[0], wk->facing, (u8)(wk->param + 1), wk);
}

static void shl03_02_init(Work* wk)
{
    chr_obj_init(wk);
    wk->routine_no[1] = 0;
    PillarWords* w = pw(wk);
    const u8 k = wk->param < PILLARS ? wk->param : PILLARS - 1;
    w->stop = 0;
    wk->box_top = wk->box_bottom = 48;
    wk->box_front = 0;
    wk->box_back = 96;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, (u8)(PL03_ATCK_PILLAR + k));
    wk->pos[0] = w->ref_x + (w->ref_facing ? 80.0f : -80.0f);
    wk->pos[1] = chr_owner(wk)->floor_y;
    wk->spd[0] = wk->acc[0] = 0.0f;
    const s16* r = _shl03_02_tbl[k];
    wk->timer = r[0];
    w->delay = r[1];
    wk->spd[1] = r[2] * (PL_Y_UNIT / 256.0f);
    wk->acc[1] = r[3] * (PL_Y_UNIT / 256.0f);
    pl_char_set(wk, PL03_SET_HYPER, PL03_HY_PILLAR);
    pl_shadow_set(wk);
    wk->be_flag = 1;
}

static void shl03_02_start(Work* wk)
{
    if (wk->struck) pw(wk)->stop = 1;
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = 1;
    pl_se_req(wk, 22);
    pl_char_set(wk, PL03_SET_HYPER, PL03_HY_PILLAR_RISE);
}
static void shl03_02_rise(Work* wk)
{
    pl_char_move(wk);
    if (!pw(wk)->stop && !wk->struck && --wk->timer > 0) {
        chr_motion_y(wk);
        return;
    }
    wk->routine_no[1] = 2;
    pl_char_set(wk, PL03_SET_HYPER, PL03_HY_PILLAR_OFF);
}
/* Gone on the vanish's signal; the animation's end stands for one the data never gives. */
static void shl03_02_end(Work* wk);
static void shl03_02_vanish(Work* wk)
{
    if (chr_wait_flag(wk, pl_char_move(wk))) shl03_02_end(wk);
}
static void (*const shl03_02_move_jmp[])(Work*) = {shl03_02_start, shl03_02_rise, shl03_02_vanish};

static void shl03_02_move(Work* wk)
{
    wk->sort_key = -2;
    const PlayerWork* o = chr_owner(wk);
    if (o->routine_no[1] || o->act != ACT_HYPER) {
        shl03_02_end(wk);
        return;
    }
    PillarWords* w = pw(wk);
    if (wk->param < PILLARS - 1 && w->delay && --w->delay == 0)
        if (shl03_02_next_set(wk)) local(chr_owner(wk))->pillars++;
    CHR_PICK(shl03_02_move_jmp, wk->routine_no[1], shl03_02_vanish)(wk);
    if (wk->routine_no[0] == 1) hit_work_set(wk); /* not after its end */
}

/* The one exit: hidden, freed, and one pillar less for the owner. */
static void shl03_02_end(Work* wk)
{
    Local* l = local(chr_owner(wk));
    if (l->pillars) l->pillars--;
    chr_obj_end(wk);
}
static void (*const shl03_02_jmp[])(Work*) = {
    shl03_02_init, /* 0 */
    shl03_02_move, /* 1 */
    shl03_02_end,  /* 2 */
    chr_obj_free,  /* 3 */
};

void shl03_02_main(Work* wk)
{
    CHR_PICK(shl03_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

Work* shl03_02_set(PlayerWork* p)
{
    return pillar_set(p, p->pos[0], p->facing, 0, nullptr);
}
} /* namespace pl03 */
} /* namespace GAME_NS */
