/* Character 0x23's shots, on list 3 by kind (param): the gadou's short wave, which lives a few
   frames and connects once, and ends at once when its owner's move is cut short; the
   shinkuu's wave, which deals up to eight hits with a pause after each and bursts at the
   second opposing strike; and the thrown sign, which bounces away after a hit, blinks out
   where it lands, and ends when it leaves the screen. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl23.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl23 {
/* The shot's own words: the kit's, then the shinkuu shot's counts. */
struct ShotWords {          /* 8 bytes */
    /*0x0*/ ChrObjWords k;  /* the owner's animation when the shot was made */
    /*0x4*/ u8 struck_left; /* opposing strikes it may take */
    /*0x5*/ u8 hits_left;   /* hits it may deal */
    /*0x6*/ u8 pad[2];
};
static_assert(sizeof(ShotWords) == 8 && offsetof(ShotWords, struck_left) == 4);

enum { SHINKUU_STRUCK = 2, SHINKUU_HITS = 8, SHINKUU_PAUSE = 4, SHINKUU_FRAMES = 60 };

/* The thrown sign's motion by strength: speed x, acceleration x, speed y, acceleration y; x
   for a sign shown facing left (forward -x), negated facing right. */
struct SignSpd {
    f32 spd_x, acc_x, spd_y, acc_y;
};
static const SignSpd shl23_00_spd_tbl[2] = {
    {-6.666667f, 0.1041667f, -2.142857f, -0.1339286f}, /* light */
    {-13.33333f, 0.1041667f, -8.571428f, 0.6696428f},  /* heavy */
};

Work* shl23_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, shl23_00_main, OBJ_ID, kind);
}

/* The common init: the owner's look and state, no motion; routine byte 0 to the move. */
static void shot_init(Work* wk)
{
    chr_obj_init(wk);
    chr_speeds_clr(wk);
    wk->routine_no[1] = 1;
}
/* The shot's place: the owner's, moved forward and up. */
static void shot_at(Work* wk, f32 fwd, f32 up)
{
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, fwd);
    wk->pos[1] = o->pos[1] + up;
}
static void shot_arm(Work* wk, u8 atck, u8 cls)
{
    wk->hit_class[0] = wk->hit_class[1] = cls;
    chr_arm(wk, atck);
}
/* The burst phase with its animation. */
static void shot_burst_set(Work* wk, u8 no)
{
    wk->routine_no[1] = 2;
    pl_char_set(wk, PL23_SET_EFFECT, no);
}
static void shot_burst(Work* wk)
{
    wk->prio_bucket = 0;
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->disp_on = 0;
    wk->routine_no[0] = 2;
}

/* ---- the gadou's shot: 4 frames light, 16 heavy -------------------------------------------- */
static void gadou_init(Work* wk)
{
    shot_init(wk);
    const u8 lv = chr_sw_lv(wk); /* the owner's, as copied */
    wk->prio_bucket = 0;
    shot_at(wk, 163.33333f, 139.2857f);
    wk->spd[0] = chr_obj_fwd(wk, 0.8333333f);
    wk->timer = lv ? 16 : 4;
    shot_arm(wk, static_cast<u8>(PL23_ATCK_GADOU + lv), 0x42);
    pl_char_set(wk, PL23_SET_EFFECT, PL23_EF_SHOT);
}
static void gadou_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_NO)) return; /* the gadou was cut short: gone at once */
    wk->prio_bucket = 0;
    if (wk->hit_flag || wk->struck) {
        wk->owner->catch_cnt = wk->catch_cnt;
        shot_burst_set(wk, PL23_EF_SHOT_BURST);
        return;
    }
    if (--wk->timer < 0) {
        shot_burst_set(wk, PL23_EF_SHOT_SPENT);
        return;
    }
    chr_motion_x(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}
static WorkFn* const shl23_00_gadou_jmp[] = {gadou_init, gadou_move, shot_burst};

/* ---- the shinkuu's shot --------------------------------------------------------------------- */
static void shinkuu_init(Work* wk)
{
    shot_init(wk);
    wk->prio_bucket = 0;
    shot_at(wk, 123.33333f, 139.2857f);
    wk->spd[0] = chr_obj_fwd(wk, 2.5f);
    wk->timer = SHINKUU_FRAMES;
    shot_arm(wk, PL23_ATCK_SHINKUU, 0x42);
    ShotWords* w = chr_lw<ShotWords>(wk);
    w->struck_left = SHINKUU_STRUCK;
    w->hits_left = SHINKUU_HITS;
    pl_char_set(wk, PL23_SET_EFFECT, PL23_EF_SHOT);
}
static void shinkuu_move(Work* wk)
{
    wk->prio_bucket = 0;
    if (wk->catch_cnt) {
        wk->catch_cnt--;
        return;
    }
    chr_motion_x(wk);
    ShotWords* w = chr_lw<ShotWords>(wk);
    if (wk->hit_flag) {
        wk->catch_cnt = SHINKUU_PAUSE;
        if (--w->hits_left == 0) {
            shot_burst_set(wk, PL23_EF_SHOT_SPENT);
            return;
        }
        chr_arm(wk, PL23_ATCK_SHINKUU);
    }
    if (wk->struck) {
        wk->struck = 0;
        if (--w->struck_left == 0) {
            shot_burst_set(wk, PL23_EF_SHOT_SPENT);
            return;
        }
    }
    if (--wk->timer <= 0) {
        shot_burst_set(wk, PL23_EF_SHOT_SPENT);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}
static WorkFn* const shl23_00_shinkuu_jmp[] = {shinkuu_init, shinkuu_move, shot_burst};

/* ---- the thrown sign -------------------------------------------------------------------------
   Routine byte 1: 0 init, 1 flight (routine byte 2: 0 flying, 1 bouncing away after a hit),
   2 the blink where it landed. */
enum { SIGN_BLINK_FRAMES = 30 };
static void sign_init(Work* wk)
{
    shot_init(wk); /* in the owner's display bucket */
    const u8 lv = chr_sw_lv(wk);
    shot_at(wk, 136.66666f, 154.2857f);
    wk->pos[2] = wk->owner->pos[2];
    const SignSpd& s = shl23_00_spd_tbl[lv];
    const f32 m = wk->facing ? -1.0f : 1.0f;
    wk->spd[0] = m * s.spd_x;
    wk->acc[0] = m * s.acc_x;
    wk->spd[1] = s.spd_y;
    wk->acc[1] = s.acc_y;
    shot_arm(wk, static_cast<u8>(PL23_ATCK_SIGN_SHOT + 2 * lv), 0x44);
    pl_char_set(wk, PL23_SET_EFFECT, PL23_EF_SIGN + 2 * lv);
    wk->box_top = wk->box_bottom = 48;
    wk->box_front = wk->box_back = 64;
}
/* Shown and animated on the frames whose count is odd, hidden on the others. */
static void sign_flicker(Work* wk)
{
    wk->disp_on = wk->timer & 1;
    if (wk->disp_on) pl_char_move(wk);
}
static void sign_fly(Work* wk)
{
    if (!wk->hit_flag && !wk->struck) {
        chr_motion(wk);
        if (!scr_in_x_ck(wk)) {
            wk->routine_no[0] = 2;
            return;
        }
        const PlayerWork* o = chr_owner(wk);
        if (!o || !(wk->pos[1] < o->floor_y)) {
            pl_char_move(wk);
            hit_work_set(wk);
            return;
        }
        wk->routine_no[1]++; /* landed: the blink */
    }
    wk->routine_no[2]++;
    wk->timer = SIGN_BLINK_FRAMES;
    wk->spd[1] = 8.571428f;
    wk->acc[1] = -0.53571427f;
}
static void sign_bound(Work* wk)
{
    chr_motion_y(wk);
    if (--wk->timer <= 0) {
        wk->disp_on = 0;
        wk->routine_no[0] = 2;
        return;
    }
    sign_flicker(wk);
}
static WorkFn* const shl23_00_sign_move_jmp[] = {sign_fly, sign_bound};
static void sign_move(Work* wk)
{
    wk->prio_bucket = 0;
    CHR_PICK(shl23_00_sign_move_jmp, wk->routine_no[2], chr_obj_end)(wk);
}
static void sign_blink(Work* wk)
{
    wk->prio_bucket = 0;
    if (--wk->timer <= 0) {
        wk->disp_on = 0;
        wk->routine_no[0] = 2;
        return;
    }
    if (wk->timer > SIGN_BLINK_FRAMES - 1) {
        pl_char_move(wk);
        return;
    }
    sign_flicker(wk);
}
static WorkFn* const shl23_00_sign_jmp[] = {sign_init, sign_move, sign_blink};

/* ---- dispatch ---------------------------------------------------------------------------------
   Routine byte 0: 0 the start (the kind's init runs at once and moves it on), 1 the kind's
   phases, 2 end, 3 free. */
static void shot_kind(Work* wk)
{
    switch (wk->param) {
    case SHOT_GADOU:
        CHR_PICK(shl23_00_gadou_jmp, wk->routine_no[1], chr_obj_end)(wk);
        return;
    case SHOT_SHINKUU:
        CHR_PICK(shl23_00_shinkuu_jmp, wk->routine_no[1], chr_obj_end)(wk);
        return;
    case SHOT_SIGN:
        CHR_PICK(shl23_00_sign_jmp, wk->routine_no[1], chr_obj_end)(wk);
        return;
    default:
        chr_index_fault("shl23_00_kind_jmp", wk->param, 3, true);
        chr_obj_end(wk);
        return;
    }
}
static WorkFn* const shl23_00_jmp[] = {
    shot_kind,    /* 0 start */
    shot_kind,    /* 1 */
    chr_obj_end,  /* 2 */
    chr_obj_free, /* 3 */
};

void shl23_00_main(Work* wk)
{
    CHR_PICK(shl23_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl23 */
} /* namespace GAME_NS */
