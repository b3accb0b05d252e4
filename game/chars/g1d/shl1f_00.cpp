/* Character 0x1F's kick objects and the cheer's spark on list 1. The three heavy kicks each
   throw an object: the standing kick's drops, waits for its flag, hops twice and slides; the
   low kick's waits, then flies in an arc to the floor; the jump kick's rides with its owner,
   thrown out on its flag. Each strikes once, then plays its end. The spark sits at its owner's
   hand and strikes every 5 frames for its lifetime, frozen while its hit stop runs; its end
   tells the owner's cheer it has finished. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1f.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl1f {
/* By variant, forward for display facing 1: the start's offset, then speed x, acceleration
   x, speed y, acceleration y (variant 2: its offset from the owner and that offset's rates). */
struct KickRow {
    f32 ofs[2];
    f32 spd_x, acc_x, spd_y, acc_y;
};
static const KickRow shl1f_00_tbl[3] = {
    {{0.0f, 68.57143f}, 0.0f, 0.0f, -4.285714f, -2.142857f},
    {{85.0f, 79.28571f}, 5.0f, -0.05208333f, 3.214286f, -0.5357143f},
    {{26.66667f, 83.57143f}, 26.66667f, 3.333333f, 83.57143f, -2.142857f},
};
/* The attack by variant: the kick's that throws it. */
static const u8 shl1f_00_atck_no[3] = {PL1F_ATCK_STAND_HK, PL1F_ATCK_CROUCH_BACK_HK,
                                       PL1F_ATCK_JUMP_HK};
/* The spark's place on its owner by variant, forward for display facing 1. */
static const f32 shl1f_00_pos_ofs[2][2] = {{75.0f, 188.5714f}, {100.0f, 107.1429f}};

static f32 owner_floor(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o ? o->floor_y : wk->owner->pos[1];
}
/* Leaves blinking once its owner's normal attack is over. */
static void blink_if_done(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o || o->act != ACT_NML_ATCK) wk->dir = 1;
}
/* The spent phase: its end's animation. */
static void spent(Work* wk)
{
    wk->routine_no[1] = 1;
    pl_char_set(wk, PL1F_SET_SHOT, PL1F_SH_SPENT);
}

/* ---- variant 0: drops, waits, hops twice, slides ----------------------------------------------
 */

static void v0_fall(Work* wk)
{
    blink_if_done(wk);
    chr_motion_y(wk);
    const f32 floor = owner_floor(wk);
    if (wk->pos[1] >= floor) return;
    wk->pos[1] = floor;
    wk->routine_no[2]++;
}
static void v0_wait(Work* wk)
{
    if (!chr_wait_flag(wk, pl_char_move(wk))) return;
    wk->spd[0] = chr_obj_fwd(wk, 5.0f);
    wk->acc[0] = chr_obj_fwd(wk, -0.052083332f);
    wk->spd[1] = 3.2142856f;
    wk->acc[1] = -0.53571427f;
    wk->routine_no[2]++;
}
static void v0_jump(Work* wk)
{
    chr_motion(wk);
    const f32 floor = owner_floor(wk);
    if (wk->pos[1] < floor) {
        wk->pos[1] = floor;
        wk->spd[1] = 3.2142856f;
        wk->acc[1] = -0.53571427f;
        wk->routine_no[2]++;
    }
    pl_char_move(wk);
}
static void v0_bound(Work* wk)
{
    chr_motion(wk);
    const f32 floor = owner_floor(wk);
    if (wk->pos[1] < floor) {
        wk->pos[1] = floor;
        wk->routine_no[2]++;
    }
    pl_char_move(wk);
}
static void v0_slide(Work* wk)
{
    chr_motion_x(wk);
    if (chr_wait_flag(wk, pl_char_move(wk))) wk->routine_no[2]++;
}
static void v_spent(Work* wk)
{
    if (pl_char_move(wk) & 0x80) spent(wk);
}
static WorkFn* const shl1f_00_move_00_jmp[] = {
    v0_fall,  /* 0 */
    v0_wait,  /* 1 */
    v0_jump,  /* 2 */
    v0_bound, /* 3 */
    v0_slide, /* 4 */
    v_spent,  /* 5 */
};

/* ---- variant 1: waits while its flag is set, then an arc to the floor -------------------------
 */

static void v1_wait(Work* wk)
{
    const u8 moved = pl_char_move(wk);
    if (wk->frame.flag & 0x80) blink_if_done(wk);
    if (!chr_flag_held(wk, moved)) wk->routine_no[2]++;
}
static void v1_fly(Work* wk)
{
    if (!wk->frame.flag) pl_char_move(wk);
    chr_motion(wk);
    const f32 floor = owner_floor(wk);
    if (wk->pos[1] >= floor) return;
    wk->pos[1] = floor;
    if (PlayerWork* o = chr_owner(wk)) pl_voice_req(o, 32);
    wk->routine_no[2]++;
}
static WorkFn* const shl1f_00_move_01_jmp[] = {
    v1_wait, /* 0 */
    v1_fly,  /* 1 */
    v_spent, /* 2 */
};

/* ---- variant 2: with its owner, thrown out faster on its flag ---------------------------------
 */

static void v2_follow(Work* wk)
{
    const Work* o = wk->owner;
    wk->spd[0] += wk->acc[0];
    wk->spd[1] += wk->acc[1];
    wk->pos[0] = o->pos[0] + wk->spd[0];
    wk->pos[1] = o->pos[1] + wk->spd[1];
}
static void v2_ride(Work* wk)
{
    blink_if_done(wk);
    if (chr_sig(wk)) {
        wk->routine_no[2] = 1;
        wk->acc[0] *= 4.0f;
        wk->acc[1] *= 4.0f;
    }
    v2_follow(wk);
    pl_char_move(wk);
}
static void v2_thrown(Work* wk)
{
    if (pl_char_move(wk) & 0x80) {
        spent(wk);
        return;
    }
    v2_follow(wk);
}
static WorkFn* const shl1f_00_move_02_jmp[] = {
    v2_ride,   /* 0 */
    v2_thrown, /* 1 */
};

/* ---- the phases ------------------------------------------------------------------------------ */

static void shl1f_00_move(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    if (wk->routine_no[1]) {
        if (pl_char_move(wk) & 0x80) wk->routine_no[0] = 2;
        return;
    }
    if (wk->hit_flag) {
        spent(wk);
        return;
    }
    if (wk->struck) {
        wk->routine_no[0] = 2;
        wk->disp_on = 0;
        return;
    }
    switch (wk->param) {
    case 0:
        CHR_PICK(shl1f_00_move_00_jmp, wk->routine_no[2], v_spent)(wk);
        break;
    case 1:
        CHR_PICK(shl1f_00_move_01_jmp, wk->routine_no[2], v_spent)(wk);
        break;
    default:
        CHR_PICK(shl1f_00_move_02_jmp, wk->routine_no[2], v2_thrown)(wk);
        break;
    }
    if (wk->routine_no[1] || wk->routine_no[0] != 1) return;
    if (wk->dir) {
        /* Blinking out: one frame more, not to be struck. */
        wk->disp_on = wk->dir & 1;
        if (--wk->dir == 0) wk->routine_no[0] = 2;
        return;
    }
    hit_work_set(wk);
}
static void shl1f_00_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->pal_rows = o->pal_rows;
    wk->sort_key = -8;
    wk->dir = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    const KickRow& r = CHR_ROW(shl1f_00_tbl, wk->param);
    if (wk->param == 2) {
        wk->spd[0] = chr_obj_fwd(o, r.ofs[0]);
        wk->acc[0] = chr_obj_fwd(o, r.acc_x);
        wk->spd[1] = r.ofs[1];
        wk->acc[1] = r.acc_y;
        wk->pos[0] = o->pos[0] + wk->spd[0];
        wk->pos[1] = o->pos[1] + wk->spd[1];
    } else {
        wk->pos[0] = o->pos[0] + chr_obj_fwd(o, r.ofs[0]);
        wk->pos[1] = o->pos[1] + r.ofs[1];
        wk->spd[0] = chr_obj_fwd(o, r.spd_x);
        wk->acc[0] = chr_obj_fwd(o, r.acc_x);
        wk->spd[1] = r.spd_y;
        wk->acc[1] = r.acc_y;
    }
    chr_arm(wk, CHR_ROW(shl1f_00_atck_no, wk->param));
    pl_char_set(wk, PL1F_SET_SHOT, PL1F_SH_KICK + (wk->param < 3 ? wk->param : 0));
    shl1f_00_move(wk);
}
static void shl1f_00_end(Work* wk)
{
    wk->routine_no[0] = 3;
    wk->disp_on = 0;
}
static void shl1f_00_free(Work* wk)
{
    wk->disp_on = 0;
    work_free(wk);
}
static WorkFn* const shl1f_00_jmp[] = {
    shl1f_00_init, /* 0 */
    shl1f_00_move, /* 1 */
    shl1f_00_end,  /* 2 */
    shl1f_00_free, /* 3 */
};

void shl1f_00_main(Work* wk)
{
    CHR_PICK(shl1f_00_jmp, wk->routine_no[0], shl1f_00_free)(wk);
}

Work* shl1f_00_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl1f_00_main, OBJ_KICK, variant);
}

/* ---- the spark ------------------------------------------------------------------------------- */

/* The spark's attack by its variant (0 the punch cheer, 1 the kick cheer) and strength. */
static u8 spark_atck(Work* wk)
{
    return static_cast<u8>((wk->param ? PL1F_ATCK_CHEER_K : PL1F_ATCK_CHEER) + chr_sw_lv(wk));
}
static void spark_end_set(Work* wk)
{
    wk->routine_no[0] = 2;
    pl_char_set(wk, PL1F_SET_SHOT, PL1F_SH_SPARK_END + (wk->param ? 1 : 0));
}
/* The first frame: a partner's swapped-in cheer strikes once with its own attack; else a
   hit every 5 frames for 25 or 30 frames by strength. timer counts to the next hit, timer2
   the lifetime. */
static void spark_init(Work* wk)
{
    chr_obj_init(wk);
    PlayerWork* o = chr_owner(wk);
    wk->pal_rows = wk->owner->pal_rows;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    if (o && o->team_move == 8) {
        chr_arm(wk, PL1F_ATCK_CHEER_TEAM);
        wk->timer = wk->timer2 = 15;
    } else {
        chr_arm(wk, spark_atck(wk));
        wk->timer = 4;
        wk->timer2 = chr_sw_lv(wk) ? 30 : 25;
    }
    pl_char_set(wk, PL1F_SET_SHOT, PL1F_SH_SPARK + (wk->param ? 1 : 0));
    if (o) pl_se_req(o, 75);
}
static void spark_active(Work* wk)
{
    if (wk->struck) {
        spark_end_set(wk);
        return;
    }
    if (wk->catch_cnt) {
        wk->catch_cnt--;
        return;
    }
    if (--wk->timer < 0) {
        wk->timer = 4;
        chr_arm(wk, spark_atck(wk));
    }
    pl_char_move(wk);
    if (--wk->timer2 < 0) {
        wk->timer2 = 0;
        spark_end_set(wk);
        return;
    }
    hit_work_set(wk);
}
static void spark_spent(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[0] = 3;
    wk->disp_on = 0;
    if (s32* done = owner_word(wk, LOC_SPARK)) *done = 1;
}

void shl1f_00_spark_main(Work* wk)
{
    if (wk->routine_no[0] >= 3) {
        shl1f_00_free(wk);
        return;
    }
    if (wk->routine_no[0] == 0) spark_init(wk);
    const Work* o = wk->owner;
    const f32* ofs = shl1f_00_pos_ofs[wk->param ? 1 : 0];
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, ofs[0]);
    wk->pos[1] = o->pos[1] + ofs[1];
    if (o->anim_no != chr_lw<ChrObjWords>(wk)->no) {
        shl1f_00_free(wk);
        return;
    }
    if (wk->routine_no[0] == 1)
        spark_active(wk);
    else
        spark_spent(wk);
}

Work* shl1f_00_spark_set(PlayerWork* p, u8 variant, u8 sub)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl1f_00_spark_main, OBJ_KICK, variant);
    if (wk) wk->param2 = sub;
    return wk;
}
} /* namespace pl1f */
} /* namespace GAME_NS */
