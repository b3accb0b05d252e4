/* Character 0x0F's shield orbs: each circles its owner, in front and behind in turn, until
   the owner releases the ring; then after a wait by its index it flies off forward. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0f.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl0f {
enum { PH_INIT, PH_MOVE };
enum { ORB_CIRCLE, ORB_WAIT, ORB_FLY };

/* The start's x offset by the shield's index & 3. */
const s16 shl0f_05_ofs[4] = {80, 64, 48, 32};

/* An orb's words: its starting speed. */
struct OrbWords {
    ChrObjWords kit;
    f32 spd0;
};

Work* shl0f_05_set(PlayerWork* p, u8 kind, u8 arg)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl0f_05_main, OBJ_SHL0F_B, kind);
    if (!wk) return nullptr;
    wk->param2 = arg;
    return wk;
}

static void orb_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -1;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    chr_arm(wk, PL0F_ATCK_SHIELD);
    wk->hit_class[0] = wk->hit_class[1] = 68;
    const f32 dx = static_cast<f32>(static_cast<s32>(shl0f_05_ofs[wk->param2 & 3] * 1.6666666f));
    wk->pos[0] = o->face ? o->pos[0] - dx : o->pos[0] + dx;
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_fwd(o, 53.333332f);
    wk->acc[0] = chr_fwd(o, -6.6666665f);
    wk->spd[1] = 5.3571424f;
    wk->acc[1] = 0.0f;
    chr_char_set2(wk, PL0F_SET_SHOT, PL0F_SH_ORB, Rnd() & 15);
    chr_lw<OrbWords>(wk)->spd0 = wk->spd[0];
}

/* The turn at the ring's edge: the start speed back the other way, the braking too, and the
   orb passes between front and back. */
static void orb_turn(Work* wk)
{
    if ((wk->spd[0] > 0.0f) != (wk->acc[0] > 0.0f) || wk->spd[0] == 0.0f) return;
    OrbWords* w = chr_lw<OrbWords>(wk);
    w->spd0 = -w->spd0;
    wk->spd[0] = w->spd0;
    wk->acc[0] = -wk->acc[0];
    wk->prio_bucket = wk->prio_bucket == 7 ? 0 : 7;
}

static void orb_move(Work* wk, PlayerWork* o)
{
    const ChrObjWords* k = chr_lw<ChrObjWords>(wk);
    if (wk->routine_no[1] != ORB_FLY) {
        chr_motion(wk);
        orb_turn(wk);
        if (o->anim_set != k->set || wk->struck) {
            chr_obj_end(wk);
            return;
        }
        hit_work_set(wk);
    }
    switch (wk->routine_no[1]) {
    case ORB_CIRCLE: {
        const u8* rel = chr_owner_local(wk, LOC_SHIELD_RELEASE);
        if (!rel || !*rel) return;
        wk->spd[1] = wk->acc[1] = 0.0f;
        wk->timer = static_cast<s16>(2 * wk->param2 + 30);
        wk->routine_no[1] = ORB_WAIT;
        return;
    }
    case ORB_WAIT:
        if (--wk->timer > 0) return;
        chr_arm(wk, PL0F_ATCK_SHIELD);
        chr_speeds_clr(wk);
        wk->dir = static_cast<u8>((Rnd() & 3) + (o->face ? 6 : 23));
        wk->routine_no[1] = ORB_FLY;
        return;
    default:
        wk->prio_bucket = o->prio_bucket;
        if (wk->struck || wk->hit_flag || !scr_in_ck(wk)) {
            chr_obj_end(wk);
            return;
        }
        dir_spd_move(wk, 800);
        pl_char_move(wk);
        hit_work_set(wk);
        return;
    }
}

void shl0f_05_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || wk->routine_no[0] > PH_MOVE) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == PH_INIT) {
        orb_init(wk, o);
        return;
    }
    if (wk->routine_no[1] != ORB_FLY) pl_char_move(wk);
    orb_move(wk, o);
}
} /* namespace pl0f */
} /* namespace GAME_NS */
