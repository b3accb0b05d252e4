/* Character 0x1F's hunting attackers on list 1: four flyers made in pairs on the hunting
   hyper's flags, each crossing the screen at its height and speed until it connects or
   leaves; an opposing attack that strikes one does not stop it. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1f.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl1f {
/* By variant, forward for display facing 1: the start's offset from the owner, the speed. */
struct HunterRow {
    f32 ofs[2];
    f32 spd;
    u8 atck, anim;
};
static const HunterRow shl1f_02_tbl[4] = {
    {{213.33333f, 252.85713f}, 26.666666f, PL1F_ATCK_HUNT_A, PL1F_SH_HUNTING},
    {{256.66666f, 242.14285f}, 26.666666f, PL1F_ATCK_HUNT_B, PL1F_SH_HUNTING + 1},
    {{93.33333f, 132.85713f}, 53.333332f, PL1F_ATCK_HUNTING, PL1F_SH_HUNTING_LOW},
    {{93.33333f, 132.85713f}, 53.333332f, PL1F_ATCK_HUNT_C, PL1F_SH_HUNTING_LOW},
};

static void shl1f_02_move(Work* wk)
{
    if (chr_slow_hold()) return;
    wk->prio_bucket = wk->owner->prio_bucket;
    if (!scr_in_x_ck(wk) || wk->hit_flag) {
        wk->routine_no[0] = 2;
        return;
    }
    wk->pos[0] += wk->spd[0];
    pl_char_move(wk);
    hit_work_set(wk);
}
static void shl1f_02_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->pal_rows = o->pal_rows;
    wk->sort_key = -8;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    const HunterRow& r = CHR_ROW(shl1f_02_tbl, wk->param);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, r.ofs[0]);
    wk->pos[1] = o->pos[1] + r.ofs[1];
    wk->spd[0] = chr_obj_fwd(o, r.spd);
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    chr_arm(wk, r.atck);
    pl_char_set(wk, PL1F_SET_SHOT, r.anim);
    shl1f_02_move(wk);
}
static void shl1f_02_end(Work* wk)
{
    wk->routine_no[0] = 3;
    wk->disp_on = 0;
}
static void shl1f_02_free(Work* wk)
{
    wk->disp_on = 0;
    work_free(wk);
}
static WorkFn* const shl1f_02_jmp[] = {
    shl1f_02_init, /* 0 */
    shl1f_02_move, /* 1 */
    shl1f_02_end,  /* 2 */
    shl1f_02_free, /* 3 */
};

void shl1f_02_main(Work* wk)
{
    CHR_PICK(shl1f_02_jmp, wk->routine_no[0], shl1f_02_free)(wk);
}

Work* shl1f_02_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl1f_02_main, OBJ_HUNTER, variant);
}
} /* namespace pl1f */
} /* namespace GAME_NS */
