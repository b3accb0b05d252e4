/* Character 0x2C's grav orbs: four at the fighter's shoulders that home on the opponent once
   all four are out. A human fighter steers them a step every 17 frames with the lever. The
   first that connects catches the opponent and carries it toward the fighter's side until the
   victim mashes free or the time runs out, then throws it. Each orb keeps its bit of the
   owner's grav_bits while it lives; with fewer than four out none ever homes, and they end at
   once. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g28/pl2c.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_guard.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl2c {
/* Start offsets from the fighter by orb (x toward -x for a fighter shown facing +x). */
const f32 shl2c_03_pos_tbl[ORBS][2] = {
    {53.333332f, 137.14285f},
    {-53.333332f, 137.14285f},
    {53.333332f, 205.71428f},
    {-53.333332f, 205.71428f},
};
/* The direction (32 steps, 0 up, 8 +x) the raw lever steers toward: bit 0 right, 1 left, 2
   down, 3 up; 0 for none or opposed pairs. */
const u8 shl2c_03_dir_tbl[16] = {0, 8, 24, 0, 16, 12, 20, 0, 0, 4, 28, 0, 0, 0, 0, 0};

enum { ORB_START = 1, ORB_FLY = 2, ORB_HOLD = 3, ORB_RELEASE = 4 };

struct OrbWords { /* 8 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ s16 grace; /* frames the screen check waits */
    /*0x06*/ u8 aim;    /* frames to the next aim of the carry */
    /*0x07*/ u8 pad;
};
static_assert(sizeof(OrbWords) == 8);

Work* shl2c_03_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (u8 i = 0; i < ORBS; i++) {
        Work* wk = chr_obj_set(p, nullptr, 1, 0, shl2c_03_main, OBJ_ORB, i);
        if (!wk) break;
        local(p)->grav_bits |= static_cast<u8>(1u << i);
        last = wk;
    }
    return last;
}

static PlayerWork* orb_target(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    return o ? o->opp.get() : nullptr;
}
/* The orbs home while the fighter is in play, all four live, none has caught and the
   opponent stands. */
static bool shl2c_03_ck(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || o->kind != wk->kind || o->routine_no[1] != 0) return false;
    const Local* l = local(o);
    const PlayerWork* t = o->opp;
    return l->grav_bits == 0x0F && l->grav_catch == 0 && t && t->vital > 0;
}
static void shl2c_03_end(Work* wk)
{
    if (u8* b = chr_owner_local(wk, LOCAL_GRAV_BITS))
        *b &= static_cast<u8>(~(1u << (wk->param & 3)));
    wk->routine_no[0] = 2;
    pl_char_set(wk, PL2C_SET_SPEC, PL2C_SP_ORB_END);
}

static void orb_init(Work* wk)
{
    chr_obj_init(wk);
    PlayerWork* o = chr_owner(wk);
    wk->sort_key = static_cast<s8>(0xF8);
    wk->struck = 0;
    chr_speeds_clr(wk);
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    chr_lw<OrbWords>(wk)->grace = 80;
    chr_arm(wk, o && o->posture == 2 ? PL2C_ATCK_ORB_AIR : PL2C_ATCK_GRAV);
    wk->hit_class[0] = wk->hit_class[1] = 0x40;
    if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x200;
    const f32* d = CHR_ROW(shl2c_03_pos_tbl, wk->param & 3);
    const Work* ow = wk->owner;
    wk->pos[0] = ow->pos[0] + (ow->facing ? -d[0] : d[0]);
    wk->pos[1] = ow->pos[1] + d[1];
    wk->pos[2] = ow->pos[2];
    pls2c_01_set(wk, 2);
    wk->routine_no[1] = ORB_START;
    pl_char_set(wk, PL2C_SET_SPEC, PL2C_SP_ORB);
}

static void orb_start(Work* wk)
{
    if (!shl2c_03_ck(wk)) {
        shl2c_03_end(wk);
        return;
    }
    if (!(pl_char_move(wk) & 0x80)) return;
    PlayerWork* o = chr_owner(wk);
    const PlayerWork* t = orb_target(wk);
    wk->timer = 32;
    wk->timer2 = 16;
    wk->dir = static_cast<u8>((caldir_pos_256(o->pos, t->pos) / 8) & 31);
    wk->param2 = chr_sw_lv(o) ? 1 : 0;
    wk->routine_no[1] = ORB_FLY;
    pl_char_set(wk, PL2C_SET_SPEC, PL2C_SP_ORB_FLY);
}
static s16 orb_speed(const Work* wk)
{
    return wk->param2 ? 900 : 400;
}

/* One step of 32 toward the lever's direction: down when the way round is 16 or more, else
   up (also when the orb already points there). */
static void orb_steer(Work* wk, const PlayerWork* o)
{
    if (o->cpu) return;
    const u32 lever = (o->sw_now >> 10) & 15;
    if (!lever) return;
    const u8 target = CHR_ROW(shl2c_03_dir_tbl, lever);
    const u32 way = (target - wk->dir) & 31;
    wk->dir = static_cast<u8>((wk->dir + (way >= 16 ? 31 : 1)) & 31);
}

static void orb_catch(Work* wk, PlayerWork* o, PlayerWork* t)
{
    local(o)->grav_catch = 0xFF;
    o->throw_attr = t->throw_attr = 0xC1;
    pl_ef_catch_set(wk, t);
    t->throw_kind = 6;
    t->posture = 2;
    wk->param2 = 2; /* the carry's speed */
    wk->timer = 64;
    wk->timer2 = 0;
    chr_lw<OrbWords>(wk)->aim = 0;
    wk->routine_no[1] = ORB_HOLD;
    hold_renda_set(t, 16);
}

static void orb_fly(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    PlayerWork* t = orb_target(wk);
    if (wk->hit_flag) {
        const HitWork* h = hit_w(wk);
        if (o && t && h && h->hit_wk.get() == t && t->vital > 0 && pl_sp_catch_ck(wk)) {
            orb_catch(wk, o, t);
            return;
        }
        shl2c_03_end(wk);
        return;
    }
    if (!shl2c_03_ck(wk) || --wk->timer < 0) {
        shl2c_03_end(wk);
        return;
    }
    if (--wk->timer2 < 0) {
        wk->timer2 = 16;
        orb_steer(wk, o);
    }
    if ((wk->timer & 3) == 0) hit_work_set(wk);
    dir_spd_move(wk, orb_speed(wk));
    pl_char_move(wk);
}

/* The carry's aim: 64 design units in front of and 80 above the first member of the
   fighter's side. */
static void orb_aim(Work* wk, const PlayerWork* o)
{
    const PlayerWork* lead = vs_sys_work.team[(o->side & 1) * 3];
    if (!lead) lead = o;
    const f32 to[2] = {lead->pos[0] + chr_fwd(lead, 64.0f * (5.0f / 3.0f)),
                       lead->pos[1] + 80.0f * (15.0f / 7.0f)};
    wk->dir = static_cast<u8>((caldir_pos_256(wk->pos, to) / 8) & 31);
}

static void orb_hold(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    PlayerWork* t = orb_target(wk);
    const bool held =
        o && t && t->catch_cur.get() == wk && t->vital > 0 && !(t->routine_no[1] == 3 && t->struck);
    if (!held) {
        if (o) o->throwing = 0;
        shl2c_03_end(wk);
        return;
    }
    o->throwing = 1;
    if (--wk->timer < 0 || t->mash <= 0) {
        wk->routine_no[1] = ORB_RELEASE;
        return;
    }
    if (hold_renda_ck(t)) t->mash = 0;
    OrbWords* w = chr_lw<OrbWords>(wk);
    if (w->aim == 0) {
        w->aim = 5;
        orb_aim(wk, o);
    }
    w->aim--;
    dir_spd_move(wk, 800);
    catch_pos_wk_set(wk, t);
    pl_char_move(wk);
}
static void orb_release(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    PlayerWork* t = orb_target(wk);
    if (o) {
        o->throwing = 0;
        if (t) chr_let_go(o, t, 1, PL2C_ATCK_ORB_RELEASE);
    }
    shl2c_03_end(wk);
}
static void (*const orb_jmp[])(Work*) = {orb_init, orb_start, orb_fly, orb_hold, orb_release};

static void orb_move(Work* wk)
{
    if (const Work* ow = wk->owner) wk->prio_bucket = ow->prio_bucket;
    CHR_PICK(orb_jmp, wk->routine_no[1], shl2c_03_end)(wk);
    if (wk->routine_no[0] != 1) return;
    OrbWords* w = chr_lw<OrbWords>(wk);
    if (w->grace > 0) {
        w->grace--;
        return;
    }
    if (!scr_in_x_ck(wk)) shl2c_03_end(wk);
}
/* The end's animation plays out, then the record is freed. */
static void orb_close(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void (*const shl2c_03_jmp[])(Work*) = {
    orb_init,  /* 0 */
    orb_move,  /* 1 */
    orb_close, /* 2 */
};

void shl2c_03_main(Work* wk)
{
    CHR_PICK(shl2c_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2c */
} /* namespace GAME_NS */
