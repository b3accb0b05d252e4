/* Character 0x26's shots: the arcing shot (variant 0), the field (1: its head, then two sparks
   that circle with it) and the explosion (2). The shot and the field's head keep the owner's
   local bytes 0 and 1 set while they live (guard bytes, released on every way out); the
   explosion sets byte 13 at its one exit, which lets the owner's hyper end. An owner that
   became another character frees them at once, its new local area untouched. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl26.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/sound.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl26 {
enum { V_SHOT = 0, V_FIELD = 1, V_EXPLOSION = 2 };

/* The object's own words after the kit's. */
struct ShotWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s8 rehit; /* frames until the next re-arm after a contact */
    /*0x5*/ s8 turn;  /* frames until the next turn of the circle */
    /*0x6*/ u8 pad[2];
    /*0x8*/ ChrLink head; /* a spark's head */
};
static_assert(sizeof(ShotWords) == 16 && offsetof(ShotWords, head) == 0x8);
static ShotWords* sw(Work* wk)
{
    return chr_lw<ShotWords>(wk);
}

Work* shl26_00_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl26_00_main, OBJ_SHOT, variant);
}

Work* shl26_00_field_set(Work* owner, u8 part)
{
    /* The sparks belong to the head's owner and follow the head. */
    Work* o = part ? owner->owner.get() : owner;
    if (!o) return nullptr;
    Work* wk = chr_obj_set(o, part ? owner : nullptr, 1, 0, shl26_00_main, OBJ_SHOT, V_FIELD);
    if (!wk) return nullptr;
    wk->param2 = part;
    if (part) chr_link_set(&sw(wk)->head, owner);
    return wk;
}

/* The owner's position plus an offset, x as it is (not mirrored). */
static void at_owner(Work* wk, f32 dx, f32 dy)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + dx;
    wk->pos[1] = o->pos[1] + dy;
    wk->pos[2] = o->pos[2];
}
static void arm_flag(Work* wk, u8 atck, u16 flag)
{
    chr_arm(wk, atck);
    if (HitWork* h = hit_w(wk)) h->atck_flag = flag;
}

/* ---- the shot ------------------------------------------------------------------------------ */
struct ShotSpd {
    f32 x, ax, y, ay;
};
static const ShotSpd shl26_00_spd[2] = {
    {0.41666666f, 0.625f, 12.857142f, -0.66964287f}, /* light: an arc */
    {0.41666666f, 0.625f, -10.714286f, 0.8035714f},  /* heavy: a dip */
};
static void shot_init(Work* wk)
{
    chr_obj_init(wk);
    chr_guard_set(wk, LOCAL_SHOT_ON);
    wk->timer = 16;
    at_owner(wk, 26.666666f, 154.2857f);
    wk->prio_bucket = 0;
    const u8 lv = chr_sw_lv(wk);
    chr_arm(wk, lv ? PL26_ATCK_SHOT_H : PL26_ATCK_SHOT);
    const ShotSpd& s = shl26_00_spd[lv];
    const f32 mx = wk->owner->facing ? 1.0f : -1.0f;
    wk->spd[0] = mx * s.x;
    wk->acc[0] = mx * s.ax;
    wk->spd[1] = s.y;
    wk->acc[1] = s.ay;
    wk->spd[2] = wk->acc[2] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 64;
    pl_char_set(wk, PL26_SET_OBJ, PL26_OB_SHOT);
}
static void shot_vanish(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
/* Not freed off screen before its 16th frame; a contact, or a shot striking it, ends it. */
static void shot_move(Work* wk)
{
    wk->prio_bucket = 0;
    if (wk->timer > 0) wk->timer--;
    if (wk->timer == 0 && !scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1]) {
        shot_vanish(wk);
        return;
    }
    if (wk->hit_flag || wk->struck) {
        wk->routine_no[1] = 1;
        chr_guard_release(wk);
        pl_char_set(wk, PL26_SET_OBJ, PL26_OB_SHOT_END);
        shot_vanish(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    hit_work_set(wk);
}

/* ---- the field ------------------------------------------------------------------------------- */
/* One step around the circle: a turn every four frames (of 32 a circle), one design unit a
   frame along the direction (0 up, 8 along +x). */
static void circle(Work* wk)
{
    ShotWords* w = sw(wk);
    if (--w->turn < 0) {
        w->turn = 3;
        wk->dir = static_cast<u8>((wk->dir + 1) & 31);
    }
    const int a = ((40 - wk->dir) * 2048) & 0xFFFF;
    wk->spd[0] = nlCos(a) * 1.6666666f;
    wk->pos[0] += wk->spd[0];
    wk->pos[1] += nlSin(a) * 2.142857f;
}
enum { F_WAIT, F_FLY, F_SWIRL };
static void field_stop(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->routine_no[1] = 0;
    chr_guard_release(wk);
    pl_char_set(wk, PL26_SET_OBJ, PL26_OB_FIELD_END);
}
static void head_init(Work* wk)
{
    chr_obj_init(wk);
    chr_guard_set(wk, LOCAL_FIELD_ON);
    const PlayerWork* o = chr_owner(wk);
    const bool air = o && o->posture == 2;
    const f32 mx = wk->owner->facing ? 1.0f : -1.0f;
    at_owner(wk, mx * (air ? 113.33333f : 120.0f), air ? 231.42856f : 180.0f);
    chr_speeds_clr(wk);
    wk->spd[0] = mx * 3.3333333f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->atck_no = 0;
    wk->timer = 20;
    sw(wk)->rehit = 6;
    pl_char_set(wk, PL26_SET_OBJ, PL26_OB_FIELD);
}
static void head_wait(Work* wk)
{
    pl_char_move(wk);
    if (--wk->timer == 0) {
        wk->routine_no[1] = F_FLY;
        wk->timer = chr_sw_lv(wk) ? 80 : 20;
        chr_arm(wk, PL26_ATCK_FIELD);
    }
    hit_work_set(wk);
}
/* The owner thrown, throwing or struck (its routine byte 1) stops the head. */
static bool owner_busy(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o && o->routine_no[1] != 0;
}
static void head_fly(Work* wk)
{
    if (owner_busy(wk)) field_stop(wk);
    pl_char_move(wk);
    chr_motion(wk);
    if (wk->routine_no[0] == 1 && --wk->timer == 0) {
        wk->routine_no[1] = F_SWIRL;
        pl_se_req(wk, 32);
        shl26_00_field_set(wk, 1);
        shl26_00_field_set(wk, 2);
        wk->timer = 50;
        wk->dir = 0;
        sw(wk)->turn = 2;
        wk->timer2 = 2;
        pl_char_set(wk, PL26_SET_OBJ, PL26_OB_SPARK);
    }
    hit_work_set(wk);
}
/* Re-armed on the seventh frame after each contact; in the frame its count runs out it stops
   but still re-arms and registers once more. */
static void head_swirl(Work* wk)
{
    ShotWords* w = sw(wk);
    if (owner_busy(wk)) field_stop(wk);
    circle(wk);
    pl_char_move(wk);
    if (--wk->timer == 0) field_stop(wk);
    if (wk->hit_flag && --w->rehit < 0) {
        if (--wk->timer2 < 0) field_stop(wk);
        w->rehit = 6;
        chr_arm(wk, PL26_ATCK_FIELD_RE);
    }
    hit_work_set(wk);
}
static void spark_init(Work* wk)
{
    chr_obj_init(wk);
    Work* h = chr_link_get(&sw(wk)->head);
    if (!h) {
        chr_obj_end(wk);
        return;
    }
    wk->pal_ofs = h->pal_ofs;
    wk->pos[0] = h->pos[0];
    wk->pos[1] = h->pos[1];
    wk->pos[2] = h->pos[2];
    wk->prio_bucket = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->dir = wk->param2 == 1 ? 10 : 20;
    wk->timer = 50;
    wk->timer2 = 2;
    sw(wk)->turn = 2;
    sw(wk)->rehit = 6;
    chr_arm(wk, PL26_ATCK_FIELD);
    pl_char_set(wk, PL26_SET_OBJ, PL26_OB_SPARK);
}
/* A spark that stops on its time or its count takes no part in that frame's hits. */
static void spark_move(Work* wk)
{
    ShotWords* w = sw(wk);
    Work* h = chr_link_get(&w->head);
    if (h) wk->pal_ofs = h->pal_ofs;
    const bool stop = !h || h->routine_no[0] != 1;
    if (stop) field_stop(wk);
    circle(wk);
    pl_char_move(wk);
    if (stop) {
        hit_work_set(wk);
        return;
    }
    if (--wk->timer == 0) {
        field_stop(wk);
        return;
    }
    if (wk->hit_flag && --w->rehit < 0) {
        if (--wk->timer2 < 0) {
            field_stop(wk);
            return;
        }
        w->rehit = 6;
        chr_arm(wk, PL26_ATCK_FIELD_RE);
    }
    hit_work_set(wk);
}
static void field_init(Work* wk)
{
    if (wk->param2 == 0)
        head_init(wk);
    else
        spark_init(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const shl26_00_field_head_move_jmp[] = {head_wait, head_fly, head_swirl};
static void field_move(Work* wk)
{
    wk->prio_bucket = 0;
    if (wk->param2 == 0)
        CHR_PICK(shl26_00_field_head_move_jmp, wk->routine_no[1], field_stop)(wk);
    else
        spark_move(wk);
}
static void field_end(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* ---- the explosion -----------------------------------------------------------------------------
 */
enum { X_FLY, X_HIT, X_VANISH };
/* The one exit: the owner's hyper may finish. */
static void exp_exit(Work* wk)
{
    if (u8* b = chr_owner_local(wk, LOCAL_EXP_END)) *b = 1;
    chr_obj_end(wk);
}
static void exp_init(Work* wk)
{
    chr_obj_init(wk);
    at_owner(wk, 26.666666f, 154.2857f);
    wk->prio_bucket = 0;
    wk->sort_key = static_cast<s8>(wk->sort_key + 1);
    wk->hit_class[0] = 0x43;
    wk->hit_class[1] = 0x42;
    wk->box_front = wk->box_back = 56;
    wk->scale[0] = wk->scale[1] = 1.25f;
    chr_speeds_clr(wk);
    wk->spd[0] = chr_obj_fwd(wk, 13.333333f);
    arm_flag(wk, PL26_ATCK_EXPLOSION, 0x10);
    pl_char_set(wk, PL26_SET_OBJ, PL26_OB_EXPLOSION);
}
static void exp_fly(Work* wk)
{
    chr_motion(wk);
    pl_char_move(wk);
    if (wk->hit_flag) {
        /* The work it struck, read before the arming clears it. */
        HitWork* h = hit_w(wk);
        const Work* t = h ? h->hit_wk.get() : nullptr;
        arm_flag(wk, PL26_ATCK_EXPLOSION + 1, 0x10);
        if (!t || t->list_no != 0) return;
        wk->routine_no[1] = X_HIT;
        pl_char_set(wk, PL26_SET_OBJ, PL26_OB_EXPLOSION_HIT);
        wk->timer = 14;
        wk->timer2 = 0;
    }
    hit_work_set(wk);
}
/* Thirteen more hits 8 frames apart: 71 and 72 by turns, then 73. */
static void exp_hit(Work* wk)
{
    pl_char_move(wk);
    if (++wk->timer2 >= 8) {
        wk->timer2 = 0;
        const s16 t = --wk->timer;
        if (t <= 0) {
            wk->routine_no[1] = X_VANISH;
            wk->rot[2] = 0;
            pl_char_set(wk, PL26_SET_OBJ, PL26_OB_EXPLOSION_END);
        } else if (t == 1) {
            arm_flag(wk, PL26_ATCK_EXPLOSION + 2, 0);
        } else if (t & 1) {
            arm_flag(wk, PL26_ATCK_EXPLOSION, 0x10);
        } else {
            arm_flag(wk, PL26_ATCK_EXPLOSION + 1, 0);
        }
    }
    hit_work_set(wk);
}
static void exp_vanish(Work* wk)
{
    if (pl_char_move(wk) & 0x80) exp_exit(wk);
}
static ObjFn* const shl26_00_explosion_move_jmp[] = {exp_fly, exp_hit, exp_vanish};
static void exp_move(Work* wk)
{
    if (wk->owner->anim_set != PL26_SET_HYPER || !scr_in_x_ck(wk)) {
        exp_exit(wk);
        return;
    }
    CHR_PICK(shl26_00_explosion_move_jmp, wk->routine_no[1], exp_exit)(wk);
}

/* ---- the file's tables
 * ---------------------------------------------------------------------------- */
static ObjFn* const shl26_00_shot_jmp[] = {shot_init, shot_move, chr_obj_end, chr_obj_free};
static ObjFn* const shl26_00_field_jmp[] = {field_init, field_move, field_end, chr_obj_free};
static ObjFn* const shl26_00_explosion_jmp[] = {exp_init, exp_move, exp_exit, chr_obj_free};

void shl26_00_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    switch (wk->param) {
    case V_FIELD:
        CHR_PICK(shl26_00_field_jmp, wk->routine_no[0], chr_obj_end)(wk);
        break;
    case V_EXPLOSION:
        CHR_PICK(shl26_00_explosion_jmp, wk->routine_no[0], exp_exit)(wk);
        break;
    default:
        CHR_PICK(shl26_00_shot_jmp, wk->routine_no[0], chr_obj_end)(wk);
        break;
    }
}
} /* namespace pl26 */
} /* namespace GAME_NS */
