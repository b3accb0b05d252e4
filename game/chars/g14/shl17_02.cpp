/* Character 0x17's rising blade: thrown from the rise, it flies up along a slope of 3 and
   strikes on each flagged frame of its animation while its hits last (seven heavy, four
   light); it ends after 100 frames, when an attack strikes it or at the screen's top. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/hit.h"
#include "game/scr.h"
#include "game/sound.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl17 {
struct BladeWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 hits; /* hit frames left */
};
static_assert(sizeof(BladeWords) == 8);

Work* shl17_02_set(PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl17_02_main, OBJ_SHL17_02, 0);
    if (!wk) return nullptr;
    wk->facing = p->facing;
    wk->routine_no[3] = chr_sw_lv(p);
    return wk;
}

static void shl17_02_move(Work* wk, BladeWords* w)
{
    chr_motion(wk);
    if (wk->owner->kind != wk->kind) {
        chr_owner_ck(wk, OWNER_CHAR);
        return;
    }
    if (--wk->timer < 0 || wk->struck || wk->pos[1] >= scr_work.top) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    if (wk->frame.flag && w->hits > 0) {
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        chr_arm(wk, wk->routine_no[3] ? PL17_ATCK_BLADE_SHOT_H : PL17_ATCK_BLADE_SHOT_L);
        w->hits--;
    }
    hit_work_set(wk);
}

void shl17_02_main(Work* wk)
{
    BladeWords* w = chr_lw<BladeWords>(wk);
    if (wk->routine_no[0] != 0) {
        shl17_02_move(wk, w);
        return;
    }
    chr_obj_init(wk);
    pl_char_set(wk, PL17_SET_SHOT, PL17_SH_BLADE);
    wk->prio_bucket = 0;
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 26.0f);
    wk->pos[1] = o->pos[1] + 90.0f;
    wk->pos[2] = o->pos[2];
    const s32 a = nlArcTan(3.0f);
    wk->spd[0] = chr_obj_fwd(wk, 20.0f * nlCos(a));
    wk->spd[1] = 20.0f * nlSin(a);
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->timer = 100;
    w->hits = wk->routine_no[3] ? 7 : 4;
    wk->hit_class[0] = wk->hit_class[1] = 0;
    pl_voice_req(wk, 33);
    shl17_02_move(wk, w);
}
} /* namespace pl17 */
} /* namespace GAME_NS */
