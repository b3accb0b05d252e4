/* Boss form 0x19's bubble: it rises out of the ground at the screen's middle or 112 units to
   a side, then floats and bounces about the screen with a wobble; touching the opponent it
   swallows it and holds it up to 180 frames, 3 frames less for each mash the held player
   makes. Struck, or once another bubble of the owner holds the opponent, it bursts. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl19.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_guard.h"
#include "game/scr.h"

namespace GAME_NS {
namespace pl19 {
/* The bubble's own words. */
struct BubbleWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink held; /* the player it holds */
};
static_assert(sizeof(BubbleWords) == 12);
static BubbleWords* bw(Work* wk)
{
    return chr_lw<BubbleWords>(wk);
}

/* By kind: the start's x from the screen's middle (design units, for display facing 0). */
static const s16 shl19_00_x_tbl[3] = {0, -112, 112};
/* By kind: the flight's speeds, x (for display facing 0) and y. */
static const f32 shl19_00_spd_tbl[3][2] = {
    {-5.0f, 6.428571f}, {5.0f, 6.428571f}, {-5.0f, 6.428571f}};
/* The wobble's factors. */
static const f32 shl19_00_scale_tbl[30] = {0.8f,  0.83f, 0.86f, 0.89f, 0.92f, 0.95f, 0.98f, 1.01f,
                                           1.04f, 1.07f, 1.1f,  1.13f, 1.16f, 1.13f, 1.1f,  1.07f,
                                           1.04f, 1.01f, 0.98f, 0.95f, 0.92f, 0.89f, 0.92f, 0.95f,
                                           0.98f, 1.01f, 1.04f, 1.07f, 1.04f, 1.01f};

Work* shl19_00_set(PlayerWork* p, u8 value, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl19_00_main, OBJ_BUBBLE, value);
    if (wk) wk->param3 = kind;
    return wk;
}

enum { BB_RISE, BB_FLY, BB_CATCH, BB_HOLD, BB_OUT };

static PlayerWork* held(Work* wk)
{
    return chr_fighter(chr_link_get(&bw(wk)->held));
}
/* Onto the victim: its x, and its y plus half its lower box. */
static void shl19_00_em_pos_set(Work* wk, const PlayerWork* v)
{
    wk->pos[0] = v->pos[0];
    wk->pos[1] = v->pos[1] + v->box_bottom * 0.5f * 2.142857f;
}
static void burst(Work* wk)
{
    wk->routine_no[1] = BB_OUT;
    wk->routine_no[2] = 0;
}
/* The wobble of each axis: a counter 1-30 runs the factors, then the base again. */
static void shl19_00_scale_move(Work* wk)
{
    u8* n[2] = {&wk->param, &wk->param2};
    const f32 base[2] = {wk->spd[2], wk->acc[2]};
    for (int i = 0; i < 2; i++) {
        if (!*n[i]) continue;
        wk->scale[i] = base[i] * shl19_00_scale_tbl[(*n[i] - 1) % 30];
        if (++*n[i] > 30) {
            *n[i] = 0;
            wk->scale[i] = base[i];
        }
    }
}
/* The bounce off the screen's sides, top and a floor line above the ground. */
static void shl19_00_wall_ck(Work* wk, const PlayerWork* o)
{
    if ((wk->spd[0] > 0.0f && wk->pos[0] > scr_work.right - 80.0f) ||
        (wk->spd[0] < 0.0f && wk->pos[0] < scr_work.left + 80.0f)) {
        wk->spd[0] = -wk->spd[0];
        wk->param = 1;
    }
    if ((wk->spd[1] < 0.0f && wk->pos[1] < o->floor_y + 102.85714f) ||
        (wk->spd[1] > 0.0f && wk->pos[1] > scr_work.top - 102.85714f)) {
        wk->spd[1] = -wk->spd[1];
        wk->param2 = 1;
    }
}

static void shl19_00_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->facing = 0;
    wk->prio_bucket = 10;
    wk->sort_key = 0;
    wk->param = wk->param2 = 0;
    wk->spd[2] = wk->scale[0];
    wk->acc[2] = wk->scale[1];
    const f32 x = CHR_ROW(shl19_00_x_tbl, wk->param3) * 1.6666666f;
    wk->pos[0] = scr_work.eye[0] + (o->facing ? -x : x);
    wk->pos[1] = o->floor_y;
    wk->pos[2] = o->pos[2];
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, PL19_ATCK_BUBBLE);
    if (HitWork* h = hit_w(wk)) h->atck_flag = 0x0200;
    pl_char_set(wk, PL19_SET_SHOT, PL19_SH_BUBBLE);
}

static void shl19_00_start(Work* wk, PlayerWork* o)
{
    if (!(pl_char_move(wk) & 0x80)) {
        hit_work_set(wk);
        return;
    }
    wk->routine_no[1] = BB_FLY;
    wk->timer = 180;
    wk->pos[0] += 25.0f;
    wk->pos[1] += 246.42856f;
    const u8 k = wk->param3 < 3 ? wk->param3 : 0;
    if (k == 0)
        wk->spd[0] = o->opp && wk->pos[0] < o->opp->pos[0] ? 5.0f : -5.0f;
    else
        wk->spd[0] = o->facing ? -shl19_00_spd_tbl[k][0] : shl19_00_spd_tbl[k][0];
    wk->spd[1] = shl19_00_spd_tbl[k][1];
    wk->acc[1] = -0.26785713f;
    pl_char_set(wk, PL19_SET_SHOT, PL19_SH_BUBBLE_FLY);
    hit_work_set(wk);
}

static void shl19_00_fly(Work* wk, PlayerWork* o)
{
    if (o->routine_no[1] != 0 || wk->struck || local(o)->bubble_hold != 0) {
        burst(wk);
        return;
    }
    if (wk->hit_flag) {
        if (!pl_sp_catch_ck(wk) || !o->opp) {
            burst(wk);
            return;
        }
        wk->routine_no[1] = BB_CATCH;
        local(o)->bubble_hold++;
        shl19_00_em_pos_set(wk, o->opp);
        return;
    }
    chr_motion(wk);
    if (--wk->timer <= 0) {
        burst(wk);
        return;
    }
    shl19_00_wall_ck(wk, o);
    shl19_00_scale_move(wk);
    pl_char_move(wk);
    hit_work_set(wk);
}

static void shl19_00_catch(Work* wk, PlayerWork* o)
{
    PlayerWork* v = o->opp;
    if (!v) {
        burst(wk);
        return;
    }
    if (v->catch_cnt) return;
    wk->routine_no[1] = BB_HOLD;
    wk->scale[0] = wk->spd[2];
    wk->scale[1] = wk->acc[2];
    pl_char_set(v, PL19_SET_CAUGHT, 0);
    pl_ef_catch_set(wk, v);
    chr_link_set(&bw(wk)->held, v);
    wk->timer = 180;
    hold_renda_set(v, 1);
    v->throw_kind = 6;
    o->throw_attr = v->throw_attr = 0xC0;
    o->throwing = 1;
    v->caught_pose = 255;
    if (v->posture == 2) chr_speeds_clr(v);
}

/* The held player let go: standing, or falling when airborne; with no vitality left, in its
   knocked-out reaction. */
static void let_go(PlayerWork* v)
{
    v->throw_kind = 0;
    v->atck_lock = 8;
    if (v->vital <= 0) {
        v->throw_kind = 7;
        return;
    }
    if (v->posture == 2)
        pl_sjump_ret(v);
    else
        pl_stand_ret(v);
}
static void shl19_00_hold(Work* wk, PlayerWork*)
{
    PlayerWork* v = held(wk);
    if (!v || v->catch_cur.get() != wk) {
        burst(wk);
        return;
    }
    if (v->routine_no[1] != 2) {
        burst(wk);
        return;
    }
    shl19_00_em_pos_set(wk, v);
    if (hold_renda_move_ck(v)) wk->timer = static_cast<s16>(wk->timer - 3);
    if (--wk->timer >= 0) return;
    let_go(v);
    chr_obj_end(wk);
}

static void shl19_00_out(Work* wk, PlayerWork*)
{
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        wk->prio_bucket = 10;
        wk->sort_key = 0;
        wk->scale[0] = 1.2f * wk->spd[2];
        wk->scale[1] = 1.2f * wk->acc[2];
        wk->spr.alpha = 0.5f;
        pl_char_set(wk, PL19_SET_SHOT, PL19_SH_BURST);
    }
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

typedef void BubbleFn(Work* wk, PlayerWork* o);
static BubbleFn* const shl19_00_move_jmp[5] = {shl19_00_start, shl19_00_fly, shl19_00_catch,
                                               shl19_00_hold, shl19_00_out};

static void shl19_00_move(Work* wk, PlayerWork* o)
{
    CHR_PICK(shl19_00_move_jmp, wk->routine_no[1], shl19_00_out)(wk, o);
}

void shl19_00_main(Work* wk)
{
    chr_obj_run(wk, shl19_00_init, shl19_00_move, OBJ_RUN_FIGHT);
}
} /* namespace pl19 */
} /* namespace GAME_NS */
