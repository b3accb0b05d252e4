/* Character 0x14's spinning shots: the volley of three that its thrower lets go, from one
   point: kind 0 starts high and curls down, kind 1 lower and curls up, kind 2 drops a little
   and flies level. Each counts itself in its owner's live shienbu count, which refuses a new
   volley, until it is freed; a shot that hits or is struck falls off the screen. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl14.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_damage.h"

namespace GAME_NS {
namespace pl14 {
/* By kind x 2 + strength: the speed y the shot starts with and its animation. */
struct ShotRow { /* 10 bytes */
    /*0x0*/ s16 unused;
    /*0x2*/ s16 spd_y;
    /*0x4*/ u8 pad[4];
    /*0x8*/ u8 anim, pad2;
};
static_assert(sizeof(ShotRow) == 10);
static const ShotRow shl14_00_tbl[6] = {
    {-5, 0, {}, PL14_SP_SHOT, 0},      {-5, 0, {}, PL14_SP_SHOT, 0},
    {-5, 6, {}, PL14_SP_SHOT + 1, 0},  {-5, 6, {}, PL14_SP_SHOT + 1, 0},
    {-5, -6, {}, PL14_SP_SHOT + 2, 0}, {-5, -6, {}, PL14_SP_SHOT + 2, 0},
};

Work* shl14_00_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl14_00_main, OBJ_SHL14_00, kind);
    if (!wk) return nullptr;
    wk->sw_lv = p->sw_lv;
    chr_count_set(wk, LOC_SHIENBU_CNT);
    return wk;
}

enum { SH_WAIT, SH_WAIT2, SH_SHOT };
enum { SP_START, SP_SPIN, SP_FLY };
static f32 speed(Work* wk)
{
    return chr_obj_fwd(wk, chr_sw_lv(wk) ? 6.6666665f : 5.0f);
}

static void shl14_00_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = 32;
    wk->box_front = wk->box_back = 36;
    wk->prio_bucket = 0;
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    o->param2 = 1;
    wk->rot[2] = 0;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 120.0f);
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_obj_fwd(wk, 5.0f);
    wk->acc[0] = 0.0f;
    const ShotRow& r = CHR_ROW(shl14_00_tbl, wk->param * 2u + chr_sw_lv(wk));
    wk->spd[1] = r.spd_y;
    wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, PL14_ATCK_SHIENBU);
    chr_arm(o, PL14_ATCK_SHIENBU);
    wk->disp_on = 0;
    pl_char_set(wk, PL14_SET_SPEC, r.anim);
    wk->routine_no[1] = SH_SHOT;
    wk->routine_no[2] = SP_START;
}

/* The turn: after the second timer's count, 0x800 a frame, kind 0 one way and 1, 2 the
   other. */
static void shl14_00_rot(Work* wk)
{
    if (--wk->timer2 > 0) return;
    wk->timer2 = 1;
    wk->rot[2] += wk->param == 0 ? 0x800 : -0x800;
}
static void shl14_00_start(Work* wk)
{
    wk->disp_on = 1;
    wk->spd[0] = speed(wk);
    switch (wk->param) {
    case 0:
        wk->timer = 12;
        wk->timer2 = 5;
        wk->rot[2] = 0xE000;
        wk->pos[1] += 120.0f;
        wk->spd[1] = 2.142857f;
        break;
    case 1:
        wk->timer = 12;
        wk->timer2 = 7;
        wk->rot[2] = 0x1000;
        wk->pos[1] += 51.42857f;
        wk->spd[1] = -2.142857f;
        break;
    default:
        wk->timer = 0;
        wk->timer2 = -3;
        wk->rot[2] = 0x2000;
        wk->pos[1] += 85.71428f;
        break;
    }
    chr_motion(wk);
    wk->routine_no[2] = SP_SPIN;
}
static void shl14_00_spin(Work* wk)
{
    chr_motion(wk);
    shl14_00_rot(wk);
    if (wk->timer-- > 0) return;
    wk->routine_no[2] = SP_FLY;
    wk->spd[0] = speed(wk);
    switch (wk->param) {
    case 0:
        wk->rot[2] = 0x2000;
        wk->spd[1] = -2.6785712f;
        break;
    case 1:
        wk->rot[2] = 0xE000;
        wk->spd[1] = 2.6785712f;
        break;
    default:
        wk->rot[2] = 0;
        wk->spd[1] = 0.0f;
        break;
    }
}
static void shl14_00_fly(Work* wk)
{
    chr_motion(wk);
}
static WorkFn* const shl14_00_shot_jmp[3] = {shl14_00_start, shl14_00_spin, shl14_00_fly};

/* A hit or a blow: it drops out of the fight, falling, until it leaves the screen. */
static void shl14_00_hit(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->spd[1] = 0.0f;
    wk->acc[1] = -1.0714285f;
    wk->rot[2] = 0;
    wk->spd[0] = chr_obj_fwd(wk, 1.6666666f);
    wk->timer = 0;
    pl_char_set(wk, PL14_SET_SPEC, PL14_SP_SHOT_HIT);
    if (chr_owner_local(wk, 0)) chr_owner(wk)->param2 = 0;
}
static void shl14_00_shot(Work* wk)
{
    CHR_PICK(shl14_00_shot_jmp, wk->routine_no[2], shl14_00_fly)(wk);
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->hit_flag) {
        shl14_00_hit(wk);
        return;
    }
    if (wk->struck) {
        wk->struck = 0;
        shl14_00_hit(wk);
        catch_hitmark_wk(wk);
        return;
    }
    wk->prio_bucket = 11;
    pl_char_move(wk);
    hit_work_set(wk);
}
static void shl14_00_wait(Work*) {}
static WorkFn* const shl14_00_move_jmp[3] = {shl14_00_wait, shl14_00_wait, shl14_00_shot};
static void shl14_00_move(Work* wk)
{
    wk->prio_bucket = 11;
    CHR_PICK(shl14_00_move_jmp, wk->routine_no[1], shl14_00_wait)(wk);
}
static void shl14_00_end(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (!scr_in_ck(wk)) chr_obj_end(wk);
}
static void shl14_00_free(Work* wk)
{
    chr_obj_end(wk);
}
static WorkFn* const shl14_00_jmp[4] = {shl14_00_init, shl14_00_move, shl14_00_end, shl14_00_free};

void shl14_00_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl14_00_jmp, wk->routine_no[0], shl14_00_free)(wk);
}
} /* namespace pl14 */
} /* namespace GAME_NS */
