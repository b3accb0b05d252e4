/* Character 0x14's ridden shot: a ball of one of three sizes that grows as it flies, passes
   through objects, swallows a fighter it may grab, bounces twice with a squash and a stretch
   and is ridden: each step of the rider counts its timer down and strikes the one held
   inside; at the ride's end it hides, and on the rider's flag it is thrown off, rolling,
   letting the fighter out in the air. It lives only while its owner's ride hyper does. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g14/pl14.h"
#include "game/ef_dust.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_damage.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl14 {
struct PowWords { /* over lw */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ f32 floor_y;
    /*0x08*/ u8 holds; /* a fighter is held hidden inside */
};
static PowWords* words(Work* wk)
{
    return chr_lw<PowWords>(wk);
}

Work* shl14_02_set(PlayerWork* p, u8 size)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl14_02_main, OBJ_SHL14_02, size);
    if (!wk) return nullptr;
    words(wk)->floor_y = p->floor_y;
    return wk;
}

enum { PW_SHOT, PW_BOUND, PW_HOLD, PW_WAIT, PW_THROW };

static PlayerWork* victim(Work* wk)
{
    return chr_victim(chr_owner(wk));
}
/* Dust at offsets from the shot, four times the size. */
static void dusts(Work* wk, u32 n)
{
    static const u8 dx[3] = {0, 16, 240};
    for (u32 i = 0; i < n; i++) dust_set(wk, dx[i], 144, 4.0f, 4.0f);
}
/* The shot gone: a fighter still held inside is shown again. */
static void pow_end(Work* wk)
{
    if (words(wk)->holds) {
        words(wk)->holds = 0;
        if (PlayerWork* v = victim(wk)) v->disp_on = 1;
    }
    wk->be_flag = 0;
    chr_obj_end(wk);
}

static void shl14_02_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    wk->timer = 10;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 80;
    wk->prio_bucket = 7;
    if (!chr_obj_same_anim(wk)) {
        pow_end(wk);
        return;
    }
    if (wk->param <= 14) {
        wk->routine_no[1] = wk->param; /* no creator passes a size this small */
        return;
    }
    wk->scale[0] = wk->scale[1] = 0.04f;
    wk->facing = 0;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 20.0f);
    wk->pos[1] = o->pos[1] + 137.14285f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_obj_fwd(o, 5.0f);
    wk->acc[0] = wk->spd[1] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL14_ATCK_POW);
    pl_char_set(wk, PL14_SET_HYPER, PL14_HY_POW_SHOT);
    pl_voice_req(wk, 25);
}

/* ---- the flight ---------------------------------------------------------------------------- */

static void grow(Work* wk, f32 d, f32 cap)
{
    wk->scale[0] += d;
    wk->scale[1] += d;
    if (wk->scale[0] > cap) wk->scale[0] = cap;
    if (wk->scale[1] > cap) wk->scale[1] = cap;
}
static void bound_set(Work* wk, PlayerWork* o)
{
    wk->routine_no[1] = PW_BOUND;
    wk->routine_no[2] = 0;
    wk->scale[0] = wk->scale[1] = 1.0f;
    pl_char_set(wk, PL14_SET_HYPER, wk->param);
    wk->facing = o->facing;
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = 6.428571f;
    wk->acc[1] = -0.46875f;
    ef_color_set(wk, 2, 2, 2);
    dusts(wk, 2);
    /* At least 160 inside the edge the owner faces. */
    if (o->facing && wk->pos[0] > scr_work.right - 160.0f) wk->pos[0] = scr_work.right - 160.0f;
    if (!o->facing && wk->pos[0] < scr_work.left + 160.0f) wk->pos[0] = scr_work.left + 160.0f;
}
/* The grab: the fighter hidden inside, the shot where it stood, the owner its thrower. */
static void shl14_02_catch(Work* wk, PlayerWork* o, PlayerWork* v)
{
    v->disp_on = 0;
    v->frame.shadow = 0xFF;
    words(wk)->holds = 1;
    wk->pos[0] = v->pos[0];
    wk->pos[1] = v->pos[1];
    o->throw_attr = 0xC3;
    pl_ef_catch_set(wk, v);
    bound_set(wk, o);
    pl_voice_req(o, 10);
    scr_excep_set(o, 1, 7);
    if (pl_shadow_set(wk)) wk->be_flag = 1;
}
static void shl14_02_grow(Work* wk, PlayerWork*)
{
    if (count_down(&wk->timer)) wk->routine_no[2] = 1;
    grow(wk, 0.008f, 100.0f);
    chr_motion(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}
static void shl14_02_fly(Work* wk, PlayerWork* o)
{
    if (!scr_in_x_ck(wk)) {
        pow_end(wk);
        return;
    }
    if (wk->hit_flag) {
        HitWork* h = hit_w(wk);
        Work* t = h ? h->hit_wk.get() : nullptr;
        if (!t || t->list_no != 0) {
            chr_arm(wk, PL14_ATCK_POW); /* through objects that are not fighters */
            return;
        }
        PlayerWork* v = chr_fighter(t);
        if (v && pl_sp_catch_ck(wk)) {
            shl14_02_catch(wk, o, v);
            return;
        }
    }
    grow(wk, 0.022f, 1.0f);
    chr_motion(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}
typedef void PowFn(Work* wk, PlayerWork* o);
static PowFn* const shl14_02_shot_jmp[2] = {shl14_02_grow, shl14_02_fly};
static void shl14_02_shot(Work* wk, PlayerWork* o)
{
    CHR_PICK(shl14_02_shot_jmp, wk->routine_no[2], shl14_02_fly)(wk, o);
}

/* ---- the bounces --------------------------------------------------------------------------- */

enum { BD_FALL, BD_SQUASH, BD_STRETCH, BD_FALL2, BD_SQUASH2, BD_STRETCH2 };
static void bound_fall(Work* wk)
{
    chr_motion(wk);
    if (wk->pos[1] > words(wk)->floor_y) return;
    wk->routine_no[2]++;
    wk->timer = 5;
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = 3.2142856f;
    wk->acc[1] = -0.234375f;
}
static bool squash(Work* wk, f32 dx, f32 dy)
{
    wk->scale[0] += dx;
    wk->scale[1] -= dy;
    return count_down(&wk->timer);
}
static void shl14_02_bound(Work* wk, PlayerWork* o)
{
    o->throwing = 1;
    switch (wk->routine_no[2]) {
    case BD_FALL:
    case BD_FALL2:
        bound_fall(wk);
        return;
    case BD_SQUASH:
    case BD_SQUASH2: {
        const bool first = wk->routine_no[2] == BD_SQUASH;
        if (!squash(wk, first ? 0.012f : 0.008f, first ? 0.018f : 0.012f)) return;
        wk->routine_no[2]++;
        wk->timer = 5;
        return;
    }
    case BD_STRETCH:
        if (!squash(wk, 0.016f, 0.024f)) return;
        wk->routine_no[2]++;
        wk->scale[0] = wk->scale[1] = 1.0f;
        return;
    default:
        if (!squash(wk, 0.008f, 0.012f)) return;
        wk->timer = wk->timer2 = 3;
        wk->routine_no[1] = PW_HOLD;
        wk->routine_no[2] = 0;
        wk->scale[0] = wk->scale[1] = 1.0f;
        return;
    }
}

/* ---- the ride ------------------------------------------------------------------------------
   The rider counts the timer down; each step strikes the one inside once, the last one also
   ends the ride: hidden, until the rider's flag throws it off. */
static void ride_hit(Work* wk, PlayerWork* o)
{
    if (PlayerWork* v = victim(wk)) chr_catch_blow(o, v, PL14_ATCK_RIDE, CATCH_BLOW_LINK_KEPT);
}
static void shl14_02_hold(Work* wk, PlayerWork* o)
{
    o->throwing = 1;
    if (wk->timer == wk->timer2) return;
    if (wk->timer > 0) {
        wk->timer2 = wk->timer;
        pl_char_set(wk, PL14_SET_HYPER, static_cast<u32>(wk->param + wk->timer));
        ride_hit(wk, o);
        return;
    }
    wk->routine_no[1] = PW_WAIT;
    wk->disp_on = 0;
    ride_hit(wk, o);
    dusts(wk, 2);
    wk->be_flag = 0;
}
static void shl14_02_wait(Work* wk, PlayerWork* o)
{
    o->throwing = 1;
    if (!o->frame.flag) return;
    wk->routine_no[1] = PW_THROW;
    wk->routine_no[2] = 0;
}
enum { TW_SET, TW_FALL, TW_RISE };
static void shl14_02_throw(Work* wk, PlayerWork* o)
{
    o->throwing = 1;
    switch (wk->routine_no[2]) {
    case TW_SET:
        wk->routine_no[2]++;
        wk->disp_on = 1;
        wk->spd[0] = chr_obj_fwd(o, -3.3333333f);
        wk->acc[0] = chr_obj_fwd(o, 0.013020833f);
        wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 33.333332f);
        wk->pos[1] = o->pos[1] + 77.14285f;
        wk->spd[1] = 10.714285f;
        wk->acc[1] = -0.46875f;
        pl_char_set(wk, PL14_SET_HYPER, PL14_HY_POW_THROW);
        return;
    case TW_FALL:
        wk->rot[2] += 0x1200;
        chr_motion(wk);
        if (wk->pos[1] > words(wk)->floor_y) return;
        wk->routine_no[2]++;
        wk->spd[0] = chr_obj_fwd(o, -3.3333333f);
        wk->spd[1] = 5.3571424f;
        wk->acc[1] = -0.234375f;
        return;
    default: {
        wk->rot[2] += 0x1200;
        chr_motion(wk);
        if (wk->spd[1] >= 0.0f) return;
        /* The fighter out of it, in the air, hit by the owner. */
        if (PlayerWork* v = victim(wk)) {
            v->disp_on = 1;
            v->throw_kind = 16;
            v->atck_no = PL14_ATCK_RIDE_THROW;
            v->pos[0] = wk->pos[0];
            v->pos[1] = wk->pos[1];
            v->posture = 2;
            chr_hit_by(v, o);
        }
        words(wk)->holds = 0;
        dusts(wk, 3);
        pl_color_set(o, 0);
        pow_end(wk);
        return;
    }
    }
}
static PowFn* const shl14_02_move_jmp[5] = {shl14_02_shot, shl14_02_bound, shl14_02_hold,
                                            shl14_02_wait, shl14_02_throw};

static void shl14_02_move(Work* wk)
{
    CHR_PICK(shl14_02_move_jmp, wk->routine_no[1], shl14_02_shot)(wk, chr_owner(wk));
}
static void shl14_02_end(Work* wk)
{
    pow_end(wk);
}
static WorkFn* const shl14_02_jmp[4] = {shl14_02_init, shl14_02_move, shl14_02_end, shl14_02_end};

/* The master check: the shot ends once its owner is no longer in the ride hyper. */
void shl14_02_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[0] < 2 && (o->act != ACT_HYPER || o->sp_no != SP_POW)) {
        pow_end(wk);
        return;
    }
    CHR_PICK(shl14_02_jmp, wk->routine_no[0], shl14_02_end)(wk);
}
} /* namespace pl14 */
} /* namespace GAME_NS */
