/* Character 0x17's portal punches: a fist drawn at its owner (the fighter's heavy punches, or
   the grab beam) on the effect list, and its invisible hitting box on the shot list, which
   flies on for 30 frames and strikes once. A fist of the grab beam holds the beam by a link
   and goes when the beam has gone. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/hit.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl17 {
struct FistWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink maker;
};
static_assert(sizeof(FistWords) == 12);
static FistWords* fw(Work* wk)
{
    return chr_lw<FistWords>(wk);
}

/* By variant: the place (x forward, y), the fist's animation, the box's attack. */
struct FistRow {
    f32 x, y;
    u8 no, atck;
};
static const FistRow shl17_06_tbl[6] = {
    {208.0f, 180.0f, PL17_SH_FIST, PL17_ATCK_BOX_S},      /* 0 standing */
    {150.0f, 282.0f, PL17_SH_FIST_UP, PL17_ATCK_BOX_C},   /* 1 crouching: upward */
    {117.0f, 255.0f, PL17_SH_FIST, PL17_ATCK_BOX_J},      /* 2 in the air */
    {208.0f, 180.0f, PL17_SH_FIST, PL17_ATCK_SNAPBACK},   /* 3 */
    {208.0f, 208.0f, PL17_SH_FIST, PL17_ATCK_BEAM_FIST},  /* 4 the grab beam's */
    {208.0f, 208.0f, PL17_SH_FIST, PL17_ATCK_BEAM_FIST2}, /* 5 ... its second */
};
enum { FIST_UP_ROT = 0xE4FB, BOX_UP_DIR = 0x1B06 };

static Work* shl17_06_hit_set(Work* fist, Work* owner)
{
    Work* wk = chr_obj_set(owner, nullptr, 1, 1, shl17_06_hit_main, OBJ_SHL17_05, 0);
    if (!wk) return nullptr;
    wk->facing = fist->facing;
    wk->param3 = fist->param3;
    chr_link_set(&fw(wk)->maker, owner);
    return wk;
}

Work* shl17_06_set(Work* owner, u8 variant)
{
    Work* wk = chr_obj_set(owner, nullptr, 3, 0, shl17_06_main, OBJ_SHL17_05, 0);
    if (!wk) return nullptr;
    wk->facing = owner->facing;
    wk->param3 = variant;
    chr_link_set(&fw(wk)->maker, owner);
    shl17_06_hit_set(wk, owner);
    return wk;
}

/* At the owner by the variant; false (the record freed) for a variant past the table or an
   owner that has gone. */
static bool pos_set(Work* wk)
{
    const Work* o = chr_link_get(&fw(wk)->maker);
    if (!o || wk->param3 > 5) {
        wk->disp_on = 0;
        work_free(wk);
        return false;
    }
    const FistRow& r = shl17_06_tbl[wk->param3];
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, r.x);
    wk->pos[1] = o->pos[1] + r.y;
    wk->pos[2] = o->pos[2];
    if (wk->param3 == 1) wk->rot[2] = FIST_UP_ROT;
    return true;
}

void shl17_06_main(Work* wk)
{
    if (wk->routine_no[0] != 0) {
        if (!chr_obj_link_owner(wk, &fw(wk)->maker) || !pos_set(wk)) return;
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    if (!chr_link_get(&fw(wk)->maker)) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_init(wk);
    wk->prio_bucket = wk->owner->prio_bucket;
    wk->sort_key = static_cast<s8>(0xFF);
    if (!pos_set(wk)) return;
    pl_char_set(wk, PL17_SET_SHOT, shl17_06_tbl[wk->param3].no);
    if (wk->param3 >= 4) wk->trnsl = 0.4f;
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* The box: no look of its own, one strike, its 30 frames of flight whatever it meets. */
void shl17_06_hit_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        if (!chr_link_get(&fw(wk)->maker)) {
            chr_obj_end(wk);
            return;
        }
        chr_obj_init(wk);
        wk->disp_on = 0;
        if (!pos_set(wk)) return;
        pl_char_set(wk, PL17_SET_SHOT, PL17_SH_BOX);
        wk->disp_on = 0;
        wk->prio_bucket = wk->owner->prio_bucket;
        wk->sort_key = static_cast<s8>(0xFF);
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        chr_arm(wk, shl17_06_tbl[wk->param3].atck);
        wk->struck = 0;
        wk->routine_no[1] = 0;
        if (wk->param3 == 1) {
            wk->spd[0] = chr_obj_fwd(wk, 23.333334f * nlCos(BOX_UP_DIR));
            wk->spd[1] = 23.333334f * nlSin(BOX_UP_DIR);
        } else {
            wk->spd[0] = chr_obj_fwd(wk, 23.333334f);
        }
        wk->timer = 30;
    }
    if (wk->struck) wk->routine_no[1]++;
    if (wk->timer == 0) {
        chr_obj_end(wk);
        return;
    }
    wk->timer--;
    if (wk->routine_no[1] == 0) hit_work_set(wk);
    wk->pos[0] += wk->spd[0];
    wk->pos[1] += wk->spd[1];
}
} /* namespace pl17 */
} /* namespace GAME_NS */
