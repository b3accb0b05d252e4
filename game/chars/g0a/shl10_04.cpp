/* Character 0x10's beacon: an unseen grab that flies from the hand (level for the light
   button, rising for the heavy one) and, when it strikes cleanly, holds the opponent inside
   four rings that close in and then pulse, while two robots jump onto it and ride it. The hold
   lasts 180 frames, 3 fewer for each frame the opponent mashes free; the rings end with the
   beacon, and the robots land and run off the screen. While it holds, the owner's claw count
   stays at 1, which sends the companion group to claw. The rings and robots follow the beacon
   by a link: once it has ended or its record is gone they end or fall. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g0a/pl10.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl10 {
enum { PH_INIT, PH_MOVE };
enum { ATCK_BEACON = 63, HOLD_TIME = 180 };
enum { RINGS = 4, BOTS = 2 };

/* By strength: the beacon's start (design units from the owner, a negative x forward) and its
   speed (screen units, a negative x forward). */
static const s16 shl10_04_ofs_tbl[2][2] = {{-72, 80}, {-40, 96}};
static const f32 shl10_04_spd_tbl[2][2] = {{-13.333333f, 0.0f}, {-10.0f, 12.857142f}};
/* By ring: its sort byte, its direction from the beacon (32 steps a turn), its animation of
   the effect set. */
struct RingRow { /* 4 bytes */
    /*0x0*/ s8 sort;
    /*0x1*/ u8 dir;
    /*0x2*/ u8 pad;
    /*0x3*/ u8 no;
};
static_assert(sizeof(RingRow) == 4);
static const RingRow shl10_04_ring_tbl[RINGS] = {
    {-1, 28, 0, 24}, {-1, 4, 0, 25}, {-1, 20, 0, 26}, {-1, 12, 0, 27}};

/* The words after the kit's: a ring's or a robot's link to its beacon, a robot's seat and its
   long-ride flag. */
struct BeaconWords { /* 20 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink beacon;
    /*0x0C*/ f32 seat;
    /*0x10*/ u8 long_ride;
    /*0x11*/ u8 pad[3];
};
static_assert(sizeof(BeaconWords) == 20 && offsetof(BeaconWords, beacon) == 4);
static BeaconWords* bw(Work* wk)
{
    return chr_lw<BeaconWords>(wk);
}

static void shl10_04_main(Work* wk);

Work* shl10_04_set(PlayerWork* p, s32 kind)
{
    if (kind != BC_BEACON) return nullptr;
    return chr_obj_set(p, nullptr, 1, 0, shl10_04_main, OBJ_SHL10_04, BC_BEACON);
}
/* A part of the beacon: a riding robot (kind 2), made at the list's head. */
Work* shl10_04_part_set(PlayerWork* p, Work* parent, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, parent, 1, 0, shl10_04_main, OBJ_SHL10_04, static_cast<u8>(kind));
    if (!wk) return nullptr;
    wk->param3 = static_cast<u8>(variant);
    chr_link_set(&bw(wk)->beacon, parent);
    return wk;
}

/* The owner's claw count (its local area's word at 64). */
static s32* claw_of(Work* wk)
{
    u8* b = chr_owner_local(wk, offsetof(Local, claw_cnt));
    return b ? reinterpret_cast<s32*>(b) : nullptr;
}
/* The beacon a part follows, or null once it has ended or its record is gone. */
static Work* beacon_of(Work* wk)
{
    Work* b = chr_link_get(&bw(wk)->beacon);
    return b && b->routine_no[0] < 2 && !chr_obj_ended(b) ? b : nullptr;
}

/* ---- the beacon ---------------------------------------------------------------------------- */

enum { CT_INIT, CT_FLY, CT_HIT, CT_HOLD };
enum { HD_RING_SET, HD_GROW, HD_WAIT };

static PlayerWork* target_of(Work* wk)
{
    const HitWork* h = hit_w(wk);
    return h ? chr_fighter(h->hit_wk) : nullptr;
}
/* On the target: its x, and half its height up. */
static void catch_pos(Work* wk, const PlayerWork* v)
{
    wk->pos[0] = v->pos[0];
    wk->pos[1] = v->pos[1] + (v->box_top / 2) * KY;
}
/* The hold's end: the beacon ends and the claw count comes down. */
static void release(Work* wk)
{
    chr_obj_end(wk);
    if (s32* c = claw_of(wk))
        if (*c > 0) --*c;
}

/* The rings are made right behind the beacon, so that they run after it in the same frame. */
static void ring_set(Work* wk, PlayerWork* o)
{
    for (s32 i = 0; i < RINGS; i++) {
        Work* r = chr_obj_set(o, wk, 1, 2, shl10_04_main, OBJ_SHL10_04, BC_RING);
        if (!r) continue;
        r->param3 = static_cast<u8>(i);
        chr_link_set(&bw(r)->beacon, wk);
    }
    pl_voice_req(o, 46);
}
static void hold_step(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[2]) {
    case HD_RING_SET:
        wk->routine_no[2] = HD_GROW;
        wk->disp_on = 1;
        wk->timer2 = 10;
        wk->scale[0] = wk->scale[1] = 0.1f;
        ring_set(wk, o);
        [[fallthrough]];
    case HD_GROW:
        wk->scale[0] += 0.1f;
        wk->scale[1] += 0.1f;
        if (--wk->timer2 > 0) return;
        wk->routine_no[2] = HD_WAIT;
        wk->scale[0] = wk->scale[1] = 1.0f;
        for (s32 v = 0; v < BOTS; v++) shl10_04_part_set(o, wk, BC_BOT, v);
        return;
    default:
        return;
    }
}

static void catch_init(Work* wk, const PlayerWork* o)
{
    wk->routine_no[1] = CT_FLY;
    wk->disp_on = 0;
    wk->prio_bucket = 8;
    wk->sort_key = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, ATCK_BEACON);
    if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x200;
    wk->box_front = wk->box_back = 32;
    const u8 lv = chr_sw_lv(wk);
    wk->pos[0] = o->pos[0] - chr_obj_fwd(wk, shl10_04_ofs_tbl[lv][0] * KX);
    wk->pos[1] = o->pos[1] + shl10_04_ofs_tbl[lv][1] * KY;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_obj_fwd(wk, -shl10_04_spd_tbl[lv][0]);
    wk->spd[1] = shl10_04_spd_tbl[lv][1];
    wk->acc[0] = wk->acc[1] = 0.0f;
    pl_char_set(wk, PL10_SET_SHOT, PL10_SH_BEACON);
}
static void catch_fly(Work* wk, const PlayerWork* o)
{
    if (o->routine_no[1] != 0 || wk->struck) {
        chr_obj_end(wk);
        return;
    }
    if (wk->hit_flag) {
        const PlayerWork* v = target_of(wk);
        if (!v || !pl_sp_catch_ck(wk)) {
            chr_obj_end(wk);
            return;
        }
        wk->routine_no[1] = CT_HIT;
        wk->routine_no[2] = HD_RING_SET;
        catch_pos(wk, v);
        return;
    }
    chr_motion(wk);
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}
/* The grab once the target's hit stop has run out. */
static void catch_hit(Work* wk, PlayerWork* o)
{
    hold_step(wk, o);
    PlayerWork* v = target_of(wk);
    if (!v) {
        chr_obj_end(wk);
        return;
    }
    if (v->catch_cnt) return;
    wk->routine_no[1] = CT_HOLD;
    pl_char_set(v, 14, 0);
    o->throw_attr = 0xC3;
    pl_ef_catch_set(wk, v);
    wk->catch_partner = o->catch_partner;
    wk->timer = HOLD_TIME;
    hold_renda_set(v, 1);
    v->throw_kind = 6;
    v->throw_attr = 0xC3;
    o->throwing = 1;
    o->caught_pose = 0xFF;
    if (v->posture == 2) chr_speeds_clr(v);
}
static void catch_hold(Work* wk, PlayerWork* o)
{
    PlayerWork* v = chr_victim(wk);
    if (!v || v->catch_cur.get() != wk || v->routine_no[1] != 2) {
        release(wk);
        return;
    }
    catch_pos(wk, v);
    hold_step(wk, o);
    if (hold_renda_move_ck(v)) wk->timer = static_cast<s16>(wk->timer - 3);
    if (--wk->timer < 0) {
        v->throw_kind = 0;
        v->atck_lock = 8;
        if (v->vital <= 0)
            v->throw_kind = 7;
        else if (v->posture == 2)
            pl_sjump_ret(v);
        else
            pl_stand_ret(v);
        release(wk);
        return;
    }
    if (s32* c = claw_of(wk)) *c = 1;
}
static void shl10_04_catch_main(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case CT_INIT:
        catch_init(wk, o);
        [[fallthrough]];
    case CT_FLY:
        catch_fly(wk, o);
        return;
    case CT_HIT:
        catch_hit(wk, o);
        return;
    default:
        catch_hold(wk, o);
        return;
    }
}

/* ---- the rings: from 3200 to 1200 about the beacon in 10 frames, then 1200 to 2400 and back
   every 6 frames ------------------------------------------------------------------------------ */

enum { RG_INIT, RG_SHRINK, RG_OUT, RG_IN };
static void ring_place(Work* wk, const Work* b, s32 step)
{
    wk->timer2 = static_cast<s16>(wk->timer2 + step);
    wk->pos[0] = b->pos[0];
    wk->pos[1] = b->pos[1];
    dir_move(wk, wk->timer2);
}
static void shl10_04_ring_main(Work* wk, PlayerWork*)
{
    const Work* b = beacon_of(wk);
    if (!b) {
        chr_obj_end(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case RG_INIT: {
        wk->routine_no[1] = RG_SHRINK;
        const RingRow& r = shl10_04_ring_tbl[wk->param3 & (RINGS - 1)];
        wk->timer = 10;
        wk->timer2 = 3200;
        wk->pos[0] = b->pos[0];
        wk->pos[1] = b->pos[1];
        wk->pos[2] = b->pos[2];
        wk->scale[0] = wk->scale[1] = 1.5f;
        wk->prio_bucket = 8;
        wk->sort_key = r.sort;
        wk->dir = wk->facing ? static_cast<u8>(-r.dir & 31) : r.dir;
        ef_char_set(wk, PL10_SET_EF, r.no);
        return;
    }
    case RG_SHRINK:
        wk->scale[0] -= 0.1f;
        wk->scale[1] -= 0.1f;
        ring_place(wk, b, -200);
        if (--wk->timer > 0) return;
        wk->routine_no[1] = RG_OUT;
        wk->scale[0] = wk->scale[1] = 0.5f;
        wk->timer = 6;
        return;
    case RG_OUT:
        ring_place(wk, b, 200);
        if (--wk->timer > 0) return;
        wk->routine_no[1] = RG_IN;
        wk->timer = 6;
        return;
    default:
        ring_place(wk, b, -200);
        if (--wk->timer > 0) return;
        wk->routine_no[1] = RG_OUT;
        wk->timer = 6;
        return;
    }
}

/* ---- the riding robots: a jump from beside the screen onto the beacon, the ride, the fall
   when it lets go, the landing and the run off the screen ------------------------------------ */

enum { BT_INIT, BT_JUMP, BT_RIDE, BT_FALL, BT_LAND, BT_RUN, BT_OUT };
enum { LONG_RIDE = 89 };

static f32 seat_ofs(const Work* wk)
{
    return wk->param3 == 0 ? 26.666666f : -26.666666f;
}
static void bot_off(Work* wk)
{
    wk->be_flag = 0;
    chr_obj_end(wk);
}
static void bot_run(Work* wk)
{
    pl_char_move(wk);
    chr_motion_x(wk);
    if (!scr_in_x_ck(wk)) bot_off(wk);
}
static void shl10_04_bot_main(Work* wk, PlayerWork* o)
{
    BeaconWords* w = bw(wk);
    const u8 v = wk->param3 ? 1 : 0;
    switch (wk->routine_no[1]) {
    case BT_INIT: {
        const Work* b = beacon_of(wk);
        if (!b) {
            bot_off(wk);
            return;
        }
        wk->routine_no[1] = BT_JUMP;
        wk->box_top = wk->box_bottom = 16;
        wk->box_front = wk->box_back = 24;
        wk->facing = 0;
        wk->prio_bucket = 8;
        wk->sort_key = -2;
        wk->pos[0] = v == 0 ? scr_work.right + 53.333332f : scr_work.left - 53.333332f;
        wk->pos[1] = scr_work.top - 137.14285f;
        wk->pos[2] = b->pos[2];
        w->seat = b->pos[0] + seat_ofs(wk);
        wk->spd[1] = 4.2857141f;
        wk->acc[1] = PL_GRAVITY;
        /* the jump's frames, counted as a falling piece's */
        const s32 n = pls10_01_frames(wk, b->pos[1] - 34.285713f);
        wk->spd[0] = (w->seat - wk->pos[0]) / static_cast<f32>(n);
        wk->acc[0] = 0.0f;
        wk->timer = static_cast<s16>(n);
        pl_char_set(wk, PL10_SET_SHOT, static_cast<u8>(PL10_SH_BOT + v));
        wk->be_flag = 1;
        pl_shadow_set(wk);
        if (v == 0) pl_voice_req(wk, 27);
        [[fallthrough]];
    }
    case BT_JUMP:
        if (!beacon_of(wk)) {
            bot_off(wk);
            return;
        }
        wk->spd[0] = (w->seat - wk->pos[0]) / static_cast<f32>(wk->timer > 0 ? wk->timer : 1);
        chr_motion(wk);
        if (--wk->timer > 0) return;
        wk->routine_no[1] = BT_RIDE;
        wk->timer = 0;
        w->long_ride = 0;
        pl_se_req(wk, 35);
        pl_char_set(wk, PL10_SET_SHOT, static_cast<u8>(PL10_SH_BOT + 2 + v));
        return;
    case BT_RIDE: {
        wk->timer++;
        pl_char_move(wk);
        const Work* b = beacon_of(wk);
        if (b) {
            wk->pos[0] = b->pos[0] + seat_ofs(wk);
            wk->pos[1] = b->pos[1] - 34.285713f;
            return;
        }
        wk->routine_no[1] = BT_FALL;
        wk->facing = v;
        w->long_ride = wk->timer > LONG_RIDE ? 1 : 0;
        wk->spd[0] = wk->acc[0] = wk->spd[1] = 0.0f;
        wk->acc[1] = PL_GRAVITY;
        pl_char_set(wk, PL10_SET_SHOT, static_cast<u8>(PL10_SH_BOT + 4 + w->long_ride));
        return;
    }
    case BT_FALL: {
        pl_char_move(wk);
        chr_motion_y(wk);
        const f32 ground = o->floor_y + (w->long_ride ? 25.714285f : 0.0f);
        if (wk->pos[1] > ground) return;
        wk->routine_no[1] = BT_LAND;
        wk->pos[1] = ground;
        pl_char_set(wk, PL10_SET_SHOT, static_cast<u8>(PL10_SH_BOT + 6 + w->long_ride));
        return;
    }
    case BT_LAND:
        if (!(pl_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = BT_RUN;
        wk->pos[1] = o->floor_y;
        if (w->long_ride && v == 0) pl_voice_req(wk, 26);
        wk->facing = wk->pos[0] < o->pos[0] ? 1 : 0;
        wk->spd[0] = wk->facing ? 6.6666665f : -6.6666665f;
        wk->acc[0] = wk->acc[1] = wk->spd[1] = 0.0f;
        pl_char_set(wk, PL10_SET_SHOT, static_cast<u8>(PL10_SH_BOT + 8 + w->long_ride));
        return;
    case BT_RUN:
        bot_run(wk);
        if (chr_obj_ended(wk) || !w->long_ride) return;
        if (wk->facing ? wk->pos[0] < o->pos[0] : wk->pos[0] > o->pos[0]) return;
        wk->routine_no[1] = BT_OUT;
        pl_se_req(wk, 42);
        pl_char_set(wk, PL10_SET_SHOT, PL10_SH_ROBOT_RUN);
        return;
    default:
        bot_run(wk);
        return;
    }
}

static void (*const shl10_04_kind_jmp[3])(Work*, PlayerWork*) = {
    shl10_04_catch_main, /* 0 */
    shl10_04_ring_main,  /* 1 */
    shl10_04_bot_main,   /* 2 */
};
static void kind_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}

static void shl10_04_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk);
    if (!o) return;
    if (wk->routine_no[0] == PH_INIT) chr_obj_init(wk);
    CHR_PICK(shl10_04_kind_jmp, wk->param, kind_none)(wk, o);
}
} /* namespace pl10 */
} /* namespace GAME_NS */
