/* Character 0x29's shots (list 1): the quake's crack under the fighter and its pillars, which
   rise one after another in front of it, each striking as it plays; the last one sounds when
   4 frames of its wait are left. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl29.h"
#include "game/hit.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl29 {
/* By 8 x strength + index: the frames before the pillar rises. */
const u8 shl29_00_time_tbl[16] = {0, 16, 32, 0, 0, 0, 0, 0, 0, 10, 20, 30, 40, 0, 0, 0};
/* By 5 x strength + index: the distance from the fighter, in design units, for a fighter of
   display facing 0 (negated for facing 1), in front of it. */
const s16 shl29_00_x_tbl[10] = {-128, -160, -192, 0, 0, -128, -176, -224, -272, -320};

/* The pillar's own words. */
struct PillarWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u8 last; /* the row's last index: it sounds */
    /*0x5*/ u8 pad[3];
};
static_assert(sizeof(PillarWords) == 8);

Work* shl29_00_set(PlayerWork* p, u8 kind, u8 index)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl29_00_main, OBJ_ID, kind);
    if (!wk) return nullptr;
    wk->param2 = index;
    for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    return wk;
}

static void crack(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        pl_char_set(wk, PL29_SET_EFFECT, PL29_EF_CRACK);
        wk->sort_key = -8;
    }
    wk->prio_bucket = wk->owner->prio_bucket;
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

static void pillar_init(Work* wk)
{
    chr_obj_init(wk);
    PillarWords* w = chr_lw<PillarWords>(wk);
    const u8 s = chr_sw_lv(wk);
    const u8 i = wk->param2;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->sort_key = -8;
    w->last = s ? 4 : 2;
    wk->timer = CHR_ROW(shl29_00_time_tbl, 8u * s + i);
    wk->timer2 = static_cast<s16>(wk->timer - 4);
    const f32 dx = CHR_ROW(shl29_00_x_tbl, 5u * s + i) * (5.0f / 3.0f);
    wk->pos[0] += wk->facing == 1 ? -dx : dx;
    chr_arm(wk, static_cast<u8>(PL29_ATCK_PILLAR + 2 * s));
    pl_char_set(wk, PL29_SET_HYPER, PL29_HY_PILLAR);
    wk->disp_on = 0;
}
static void pillar(Work* wk)
{
    if (wk->routine_no[0] == 0) pillar_init(wk);
    wk->prio_bucket = wk->owner->prio_bucket;
    if (wk->timer2 > 0 && --wk->timer2 == 0) {
        wk->timer2 = -1;
        if (wk->param2 == chr_lw<PillarWords>(wk)->last) pl_se_req(wk, 0x3B);
    }
    if (wk->timer > 0) {
        wk->timer--;
        return;
    }
    wk->disp_on = 1;
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}

void shl29_00_main(Work* wk)
{
    if (wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->param == SH_CRACK)
        crack(wk);
    else
        pillar(wk);
}
} /* namespace pl29 */
} /* namespace GAME_NS */
