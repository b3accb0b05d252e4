/* Character 0x11's zombies. The light zombie (kind 0) walks in from behind the screen's edge,
   grabs the opponent it touches (who mashes free), shakes when struck, is knocked down to lie
   as a trap, and leaves when its owner leaves the point or starts a hyper combo; its child
   (kind 1) is a second body on the opposing side so that the owner's own blows can strike it.
   The heavy zombie (kind 2) walks until it touches or is struck, falls and sinks; its two parts
   (kind 3) ride on it and fade once it has sunk. A child or part whose zombie is gone, or
   whose record was taken again, ends. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g0a/pl11.h"
#include "game/ef_com.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/pl_guard.h"
#include "game/scr.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl11 {
/* The zombie's own words after the kit's. */
struct ZombieWords { /* 28 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ f32 base_y;   /* the height it walks at */
    /*0x08*/ u8 hp;        /* hits it takes */
    /*0x09*/ u8 leave;     /* it leaves once down or let go */
    /*0x0A*/ u8 knock;     /* 1: knocked toward +x */
    /*0x0B*/ u8 leave_sig; /* the owner left the point or started a hyper combo */
    /*0x0C*/ f32 base_x;   /* the shake's centre */
    /*0x10*/ u16 moan;     /* frames to the next moan */
    /*0x12*/ u8 held_sig;  /* the owner was thrown: it no longer hits or is hit */
    /*0x13*/ u8 pad;
    /*0x14*/ ChrLink link; /* the zombie (child, part) or the child (zombie) */
};
static_assert(sizeof(ZombieWords) == 28 && offsetof(ZombieWords, link) == 20);
static ZombieWords* zw(Work* wk)
{
    return chr_lw<ZombieWords>(wk);
}
GAME_VAR static Cptr<Local> shl11_01_lw;

enum { PH_INIT, PH_MOVE };
enum { K_LIGHT = 0, K_CHILD = 1, K_HEAVY = 2, K_PART = 3 };
enum {
    ZA_SEEK,
    ZA_HELD,
    ZA_HELD_END,
    ZA_SHAKE,
    ZA_FALL,
    ZA_DOWN,
    ZA_DOWN_HELD,
    ZA_FADE,
    ZA_DOWN_FADE,
    ZA_OUT
};
enum { ZC_FLY, ZC_FALL, ZC_WAIT, ZC_FADE };
/* The light zombie's hit bookkeeping: a victim it holds is not struck by it; the heavy one's. */
enum : u16 { ZA_ATCK_FLAG = 0x200, ZC_ATCK_FLAG = 2 };

Work* shl11_01_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl11_01_main, OBJ_SHL11_01, kind);
}
static Work* sub_set(Work* z, u8 kind, u8 part)
{
    Work* wk = chr_obj_set(z->owner, z, 1, 2, shl11_01_main, OBJ_SHL11_01, kind);
    if (!wk) return nullptr;
    wk->param2 = part;
    chr_link_set(&zw(wk)->link, z);
    return wk;
}
static Work* shl11_01_child_set(Work* z)
{
    Work* c = sub_set(z, K_CHILD, 0);
    if (c) chr_link_set(&zw(z)->link, c);
    return c;
}
static Work* shl11_01_part_set(Work* z, u8 part)
{
    return sub_set(z, K_PART, part);
}

static f32 scr_x()
{
    return (scr_work.left + scr_work.right) * 0.5f;
}
static void arm(Work* wk, u8 atck, u16 flag)
{
    chr_arm(wk, atck);
    if (HitWork* h = hit_w(wk)) h->atck_flag = flag;
}
static Work* child(Work* z)
{
    return chr_link_get(&zw(z)->link);
}
static void end(Work* wk)
{
    chr_obj_end(wk);
}
static void walk(Work* wk)
{
    wk->spd[0] = chr_obj_fwd(wk, 2.5f);
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    pl_char_set(wk, PL11_SET_SHOT, PL11_SH_ZOMBIE_WALK);
}
static u32 by_knock(const Work* wk, u32 same, u32 other)
{
    return static_cast<u32>(wk->facing) == zw(const_cast<Work*>(wk))->knock ? same : other;
}
static void go(Work* wk)
{
    ZombieWords* z = zw(wk);
    wk->routine_no[1] = ZA_FALL;
    wk->routine_no[2] = 0;
    wk->spd[0] = z->knock ? 5.0f : -5.0f;
    wk->acc[0] = 0.0f;
    wk->spd[1] = 8.571428f;
    wk->acc[1] = -0.8035714f;
    wk->pos[1] = z->base_y;
    pl_char_set(wk, PL11_SET_SHOT, by_knock(wk, PL11_SH_ZOMBIE_GO_BACK, PL11_SH_ZOMBIE_GO));
}
static void back(Work* wk)
{
    wk->routine_no[1] = ZA_SHAKE;
    wk->timer2 = 32;
    zw(wk)->base_x = wk->pos[0];
    pl_char_set(wk, PL11_SET_SHOT, by_knock(wk, PL11_SH_ZOMBIE_SHAKE_BACK, PL11_SH_ZOMBIE_SHAKE));
}
static void leave_go(Work* wk, bool moan)
{
    zw(wk)->leave = 1;
    if (moan) pl_voice_req(wk, 48);
    go(wk);
}
static void hit_classes_off(Work* wk)
{
    wk->hit_class[0] = wk->hit_class[1] = 0;
    if (Work* c = child(wk)) c->hit_class[0] = c->hit_class[1] = 0;
}
static void fade_set(Work* wk, u8 phase)
{
    wk->routine_no[1] = phase;
    wk->trnsl = 1.0f;
}

/* The work that struck the zombie or its child, or null. */
static Work* striker(Work* wk)
{
    for (Work* w : {wk, child(wk)}) {
        if (!w || !w->struck) continue;
        w->struck = 0;
        const HitWork* h = hit_w(w);
        return h ? h->dm_wk.get() : nullptr;
    }
    return nullptr;
}
static void struck_react(Work* wk, Work* by)
{
    ZombieWords* z = zw(wk);
    catch_hitmark_wk(wk);
    pl_voice_req(wk, 44);
    if (!by) return;
    z->knock = by->facing ? 1 : 0;
    if (by->side == wk->side && by->kind == 0x11) {
        go(wk);
        return;
    }
    const bool zombie = by->list_no == 1 && by->obj_id == OBJ_SHL11_01;
    if (z->hp) z->hp--;
    if (zombie) z->hp = 0;
    if (z->hp == 0) {
        leave_go(wk, true);
        return;
    }
    back(wk);
}

/* ---- the hold ----------------------------------------------------------------------------- */
static PlayerWork* held(Work* wk)
{
    const HitWork* h = hit_w(wk);
    return h ? chr_fighter(h->hit_wk) : nullptr;
}
/* The pose by the zombie's frame byte 16, after it was placed against the victim. */
static void shl11_01_hold(Work* wk, PlayerWork* v)
{
    const u8 f = static_cast<u8>(wk->frame.hold[0]);
    if ((v->char_bit2 & 0x80) && f == 7) {
        pl_char_set(v, 16, 11);
        wk->pos[0] += chr_obj_fwd(wk, -33.3333321f);
        wk->pos[1] += 34.2857132f;
    } else if ((v->char_bit2 & 0x20) && f == 7) {
        v->rot[2] = 0;
        pl_char_set(v, 16, 18);
        wk->pos[0] += chr_obj_fwd(wk, 30.0f);
        wk->pos[1] += 55.714283f;
    }
}
static void grab(Work* wk, PlayerWork* v, u8 phase, u32 victim_no, bool seek)
{
    PlayerWork* o = chr_owner(wk);
    o->throw_attr = 0xC3;
    pl_ef_catch_set(wk, v);
    wk->prio_bucket = 0;
    v->throw_kind = 6;
    wk->timer2 = 128;
    hold_renda_set(v, 30);
    chr_speeds_clr(v);
    if (v->posture == 2) v->pos[1] = v->floor_y;
    if (seek) {
        if (v->char_bit & 0x04)
            v->pos[1] = o->floor_y + 128.571426f;
        else if (v->char_bit2 & 0x20)
            v->pos[1] = o->floor_y + 68.5714264f;
    }
    catch_em_pos_wk_set(wk, v);
    shl11_01_hold(wk, v);
    wk->routine_no[1] = phase;
    pl_char_set(wk, PL11_SET_THROW, victim_no);
}
/* One frame of the hold: true once the victim was let go (or the zombie ended). */
static bool hold(Work* wk)
{
    PlayerWork* v = chr_victim(wk);
    if (!v || v->catch_cur.get() != wk) {
        end(wk);
        return true;
    }
    v->throw_safe = 1;
    if (!(zw(wk)->leave_sig || v->routine_no[1] == 3 || --wk->timer2 <= 0)) {
        pl_char_move(wk);
        catch_em_pos_wk_set(wk, v);
        shl11_01_hold(wk, v);
        if (!hold_renda_ck(v)) return false;
    }
    wk->prio_bucket = 12;
    v->throw_kind = 0;
    if (v->routine_no[1] != 3) {
        v->atck_lock = 8;
        if (v->posture == 2)
            pl_jump_ck(v);
        else
            pl_stand_ret(v);
    }
    wk->catch_partner = nullptr;
    return true;
}
/* Its attack met a fighter: the grab when the engine allows it. */
static bool touch(Work* wk, u8 phase, u32 victim_no, bool seek)
{
    if (!(wk->hit_flag & HIT_RES_HIT)) return false;
    PlayerWork* v = held(wk);
    if (!pl_sp_catch_ck(wk) || !v) {
        if (seek)
            leave_go(wk, false);
        else
            fade_set(wk, ZA_DOWN_FADE);
        return true;
    }
    grab(wk, v, phase, victim_no, seek);
    return true;
}

/* ---- the light zombie ---------------------------------------------------------------------- */
static void zombie_place(Work* wk, PlayerWork* o)
{
    wk->pos[0] = o->facing ? scr_x() - 426.666656f : scr_x() + 426.666656f;
    zw(wk)->base_y = o->floor_y + 17.1428566f;
    wk->pos[1] = zw(wk)->base_y;
    wk->pos[2] = o->pos[2];
    wk->box_front = wk->box_back = 64;
}
static void light_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = 12;
    chr_guard_set(wk, LOC_ZOMBIE_OUT);
    arm(wk, PL11_ATCK_ZOMBIE, ZA_ATCK_FLAG);
    wk->hit_class[0] = 0x46;
    wk->hit_class[1] = 0x44;
    zombie_place(wk, o);
    wk->timer = 600;
    zw(wk)->hp = 1;
    zw(wk)->leave = 0;
    zw(wk)->moan = 180;
    shl11_01_child_set(wk);
    pl_voice_req(wk, 48);
    walk(wk);
}
static void moan(Work* wk)
{
    if (--zw(wk)->moan > 0) return;
    zw(wk)->moan = 180;
    pl_voice_req(wk, 49);
}
/* A bound after its pause (timer2 frames): the fall to the base line, there stopped (1). */
static s32 bound_down(Work* wk, const ZombieWords* z)
{
    if (wk->timer2 > 0) {
        wk->timer2--;
        return 0;
    }
    chr_motion(wk);
    if (wk->pos[1] > z->base_y) return 0;
    wk->pos[1] = z->base_y;
    chr_speeds_clr(wk);
    return 1;
}
/* A walk's frame that nothing broke: ended once off the screen, else its moan and its
   hit. */
static void walk_on(Work* wk)
{
    if (!scr_in_x_ck(wk)) {
        end(wk);
        return;
    }
    moan(wk);
    hit_work_set(wk);
}
static void light_move(Work* wk, PlayerWork* o)
{
    ZombieWords* z = zw(wk);
    z->leave_sig = (o->team_pos != 0 || (o->routine_no[1] == 0 && o->act == ACT_HYPER)) ? 1 : 0;
    if (o->routine_no[1] == 2) z->held_sig = 1;
    wk->timer--;
    switch (wk->routine_no[1]) {
    case ZA_SEEK: {
        pl_char_move(wk);
        chr_motion_x(wk);
        if (z->leave_sig) {
            z->knock = wk->facing ? 0 : 1;
            leave_go(wk, true);
            return;
        }
        if (wk->timer < 0) {
            leave_go(wk, true);
            return;
        }
        if (z->held_sig) hit_classes_off(wk);
        if (touch(wk, ZA_HELD, PL11_TH_ZOMBIE, true)) return;
        if (Work* by = striker(wk)) {
            struck_react(wk, by);
            return;
        }
        walk_on(wk);
        return;
    }
    case ZA_HELD:
        if (!hold(wk) || chr_obj_ended(wk)) return;
        z->knock = wk->facing ? 0 : 1;
        leave_go(wk, false);
        return;
    case ZA_HELD_END:
        if (!(pl_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = ZA_OUT;
        walk(wk);
        return;
    case ZA_SHAKE: {
        static const f32 dx[4] = {0.0f, -3.3333333f, 0.0f, 3.3333333f};
        pl_char_move(wk);
        wk->pos[0] = z->base_x + dx[wk->timer2 & 3];
        if (--wk->timer2 > 0) return;
        wk->pos[0] = z->base_x;
        if (z->leave) {
            wk->routine_no[1] = ZA_OUT;
        } else {
            wk->routine_no[1] = ZA_SEEK;
            arm(wk, PL11_ATCK_ZOMBIE, ZA_ATCK_FLAG);
            hit_work_set(wk);
        }
        walk(wk);
        return;
    }
    case ZA_FALL:
        if (wk->routine_no[2] == 0) {
            pl_char_move(wk);
            chr_motion(wk);
            if (wk->pos[1] > z->base_y) return;
            wk->routine_no[2] = 1;
            wk->pos[1] = z->base_y;
            wk->timer2 = 3;
            wk->spd[0] = z->knock ? 3.3333333f : -3.3333333f;
            wk->acc[0] = 0.0f;
            wk->spd[1] = 4.285714f;
            wk->acc[1] = -0.8035714f;
            pl_char_set(wk, PL11_SET_SHOT,
                        by_knock(wk, PL11_SH_ZOMBIE_BOUND_BACK, PL11_SH_ZOMBIE_BOUND));
            return;
        }
        if (!bound_down(wk, z)) return;
        if (z->leave) {
            fade_set(wk, ZA_DOWN_FADE);
            return;
        }
        wk->routine_no[1] = ZA_DOWN;
        wk->timer2 = 120;
        arm(wk, PL11_ATCK_ZOMBIE_DOWN, ZA_ATCK_FLAG);
        pl_char_set(wk, PL11_SET_SHOT, by_knock(wk, PL11_SH_ZOMBIE_DOWN_BACK, PL11_SH_ZOMBIE_DOWN));
        return;
    case ZA_DOWN:
        pl_char_move(wk);
        if (z->leave_sig) {
            fade_set(wk, ZA_DOWN_FADE);
            return;
        }
        if (z->held_sig) hit_classes_off(wk);
        if (--wk->timer2 <= 0) {
            fade_set(wk, ZA_DOWN_FADE);
            return;
        }
        if (touch(wk, ZA_DOWN_HELD, PL11_TH_ZOMBIE_DOWN, false)) return;
        hit_work_set(wk);
        return;
    case ZA_DOWN_HELD:
        if (!hold(wk) || chr_obj_ended(wk)) return;
        fade_set(wk, ZA_FADE);
        pl_char_set(wk, PL11_SET_SHOT, PL11_SH_ZOMBIE_FADE);
        return;
    case ZA_FADE:
    case ZA_DOWN_FADE:
        pl_char_move(wk);
        wk->trnsl -= 0.05f;
        if (wk->trnsl <= 0.0f) end(wk);
        return;
    default:
        if (z->leave_sig) {
            z->knock = wk->facing ? 0 : 1;
            leave_go(wk, false);
            return;
        }
        pl_char_move(wk);
        chr_motion_x(wk);
        if (!scr_in_x_ck(wk)) end(wk);
        return;
    }
}

/* ---- the heavy zombie --------------------------------------------------------------------- */
static void heavy_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = 12;
    wk->sort_key = static_cast<s8>(wk->side * 4 + 4);
    chr_guard_set(wk, LOC_ZOMBIE_OUT);
    shl11_01_lw->zombie_sunk = 0;
    arm(wk, PL11_ATCK_ZOMBIE_H, ZC_ATCK_FLAG);
    wk->hit_class[0] = 0x46;
    wk->hit_class[1] = 0x44;
    zombie_place(wk, o);
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->spd[0] = chr_obj_fwd(wk, 2.5f);
    shl11_01_part_set(wk, 0);
    shl11_01_part_set(wk, 1);
    wk->param3 = 0;
    wk->timer = 60;
    zw(wk)->moan = 180;
    pl_char_set(wk, PL11_SET_SHOT, PL11_SH_ZOMBIE_HEAVY);
    pl_voice_req(wk, 48);
}
/* The owner's palette flickers while the heavy zombie lives. */
static void heavy_color(Work* wk, PlayerWork* o)
{
    if (!wk->param3) {
        pl_color_trans(o, 2, 2, 1);
        if (--wk->timer > 0) return;
        wk->param3 = 1;
        wk->timer = 10;
        return;
    }
    if (wk->timer & 2)
        ef_color_set(o, 2, 2, 1);
    else
        pl_color_trans(o, 2, 2, 1);
    if (--wk->timer > 0) return;
    wk->param3 = 0;
    wk->timer = 60;
}
static void heavy_move(Work* wk, PlayerWork* o)
{
    ZombieWords* z = zw(wk);
    heavy_color(wk, o);
    switch (wk->routine_no[1]) {
    case ZC_FLY: {
        pl_char_move(wk);
        chr_motion(wk);
        const bool struck = wk->struck != 0;
        if ((wk->hit_flag & HIT_RES_HIT) || struck) {
            if (struck) {
                wk->struck = 0;
                catch_hitmark_wk(wk);
                pl_voice_req(wk, 44);
                pl_voice_req(wk, 48);
            }
            wk->routine_no[1] = ZC_FALL;
            wk->spd[0] = chr_obj_fwd(wk, -5.0f);
            wk->spd[1] = 8.571428f;
            wk->acc[1] = -0.8035714f;
            wk->pos[1] = z->base_y;
            pl_char_set(wk, PL11_SET_SHOT, PL11_SH_ZOMBIE_GO);
            return;
        }
        walk_on(wk);
        return;
    }
    case ZC_FALL:
        pl_char_move(wk);
        chr_motion(wk);
        if (wk->pos[1] > z->base_y) return;
        wk->routine_no[1] = ZC_WAIT;
        wk->pos[1] = z->base_y;
        wk->timer2 = 3;
        wk->spd[0] = chr_obj_fwd(wk, -3.3333333f);
        wk->spd[1] = 4.285714f;
        wk->acc[1] = -0.8035714f;
        pl_char_set(wk, PL11_SET_SHOT, PL11_SH_ZOMBIE_BOUND);
        return;
    case ZC_WAIT:
        if (!bound_down(wk, z)) return;
        wk->routine_no[1] = ZC_FADE;
        wk->trnsl = 1.0f;
        shl11_01_lw->zombie_sunk = 1;
        return;
    default:
        wk->trnsl -= 0.05f;
        if (wk->trnsl <= 0.0f) end(wk);
        return;
    }
}

/* ---- the child and the parts ---------------------------------------------------------------- */
static void child_init(Work* wk)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->struck = 0;
    Work* z = chr_link_get(&zw(wk)->link);
    wk->side = static_cast<u8>((z ? z->side : wk->side) ^ 1);
    wk->hit_class[0] = 0;
    wk->hit_class[1] = 0x44;
}
static void child_move(Work* wk)
{
    Work* z = chr_link_get(&zw(wk)->link);
    if (!z || chr_obj_ended(z) || z->routine_no[0] > PH_MOVE) {
        end(wk);
        return;
    }
    for (int i = 0; i < 3; i++) wk->pos[i] = z->pos[i];
    wk->frame = z->frame;
    wk->frame_ptr = z->frame_ptr;
    wk->hit_ptr = z->hit_ptr;
    wk->facing = z->facing;
    if (z->routine_no[1] == ZA_SEEK && z->routine_no[0] == PH_MOVE) hit_work_set(wk);
}

/* A part's place on its zombie by the zombie's frame byte 11 (the frames 0-8 of its walk and
   fall), part by part; a byte past the rows leaves it where it is. */
static const f32 shl11_01_d_tbl[9][2][2] = {
    {{-16.666666f, 124.28571f}, {-21.666666f, 188.57143f}},
    {{-16.666666f, 124.28571f}, {-21.666666f, 188.57143f}},
    {{-16.666666f, 124.28571f}, {-21.666666f, 188.57143f}},
    {{-33.333332f, 145.71428f}, {11.666666f, 173.57143f}},
    {{-35.0f, 122.14286f}, {-26.666666f, 175.71428f}},
    {{-20.0f, 75.0f}, {-68.333336f, 122.14286f}},
    {{-15.0f, 30.0f}, {-55.0f, 53.571426f}},
    {{-18.333334f, 30.0f}, {-61.666664f, 32.142857f}},
    {{-18.333334f, 15.0f}, {-60.0f, 27.857143f}},
};
static void part_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 12;
    Work* z = chr_link_get(&zw(wk)->link);
    const s8 base = z ? z->sort_key : 0;
    wk->sort_key = static_cast<s8>(base + (wk->param2 ? 1 : -1));
    ef_char_set(wk, PL11_SET_EF, PL11_EF_ZOMBIE_PART);
}
static void part_move(Work* wk)
{
    ef_char_move(wk);
    Work* z = chr_link_get(&zw(wk)->link);
    if (!z || chr_obj_ended(z) || !shl11_01_lw->zombie_out) {
        end(wk);
        return;
    }
    if (const auto* row = CHR_ROW_OR_NONE(shl11_01_d_tbl, z->frame.trigger)) {
        const f32* d = (*row)[wk->param2 & 1];
        wk->pos[0] = z->pos[0] + (wk->facing ? d[0] : -d[0]);
        wk->pos[1] = z->pos[1] + d[1];
        wk->pos[2] = z->pos[2];
    }
    if (wk->routine_no[1] == 0) {
        if (shl11_01_lw->zombie_sunk) fade_set(wk, 1);
        return;
    }
    wk->trnsl -= 0.05f;
    if (wk->trnsl <= 0.0f) end(wk);
}

void shl11_01_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    shl11_01_lw = local(o);
    const bool init = wk->routine_no[0] == PH_INIT;
    switch (wk->param) {
    case K_LIGHT:
        init ? light_init(wk, o) : light_move(wk, o);
        return;
    case K_CHILD:
        init ? child_init(wk) : child_move(wk);
        return;
    case K_HEAVY:
        init ? heavy_init(wk, o) : heavy_move(wk, o);
        return;
    case K_PART:
        init ? part_init(wk) : part_move(wk);
        return;
    default:
        chr_index_fault("shl11_01_jmp", wk->param, 4, true);
        end(wk);
        return;
    }
}
} /* namespace pl11 */
} /* namespace GAME_NS */
