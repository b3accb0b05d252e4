/* Character 0x36's bubble, the sphere's catching shot: it flies forward leaving a trail of
   sparks; striking an opponent that may be grabbed it traps it, swaying over it for 90 frames
   (60 off the point), 3 frames less for each escape press; anything else pops it. While it
   lives the fighter's glow_time is kept at 4. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl36.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_guard.h"

namespace GAME_NS {
namespace pl36 {
/* The bubble's own words: word P the trail's step, word Q the victim. */
struct BubbleWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 step;     /* word P */
    /*0x8*/ ChrLink held; /* word Q */
};
static_assert(sizeof(BubbleWords) == 16);
static BubbleWords* bw(Work* wk)
{
    return chr_lw<BubbleWords>(wk);
}
enum { B_FLY, B_CATCH, B_HOLD };

/* The flight's speed by strength, for facing -x. */
static const f32 shl36_03_spd[3] = {-8.333333f, -11.666667f, -15.0f};
static const s16 shl36_03_ofs[2] = {0, 64};
static const s16 shl36_03_sway[4] = {-1, 0, 1, 0};
static const u8 sw_rows[3] = {0, 1, 2};

void shl36_03_set(PlayerWork* p)
{
    chr_obj_set(p, p, 1, 0, shl36_03_main, OBJ_AURA, 0);
}

static PlayerWork* held(Work* wk)
{
    return chr_fighter(chr_link_get(&bw(wk)->held));
}
static void glow_keep(Work* wk)
{
    if (s32* g = local_word(wk->owner, LOCAL_GLOW_TIME)) *g = 4;
}
static void over(Work* wk, const PlayerWork* v, s16 sway)
{
    wk->pos[0] = v->pos[0];
    wk->pos[1] = v->pos[1] + (shl36_03_ofs[1] + sway) * (15.0f / 7.0f);
}
static void pop(Work* wk, s32 kind)
{
    pls36_02_set(wk, kind);
    chr_obj_end(wk);
}

static void shl36_03_init(Work* wk)
{
    PlayerWork* p = chr_obj_take(wk);
    if (!p) return;
    wk->prio_bucket = 8;
    wk->param2 = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL36_ATCK_SPHERE);
    if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x0200;
    glow_keep(wk);
    bw(wk)->step = 0;
    chr_link_set(&bw(wk)->held, nullptr);
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    wk->pos[0] = p->pos[0] + (p->facing ? 120.0f : -120.0f);
    wk->pos[1] = p->pos[1] + 137.14285f;
    wk->pos[2] = p->pos[2];
    const f32 s = shl36_03_spd[CHR_ROW(sw_rows, p->sw_lv)];
    chr_speeds_clr(wk);
    wk->spd[0] = p->facing ? -s : s;
    pl_char_set(wk, PL36_SET_SHOT, PL36_SH_BUBBLE);
}

static void bubble_fly(Work* wk, PlayerWork* p)
{
    if (p->routine_no[1] == 0 && !wk->struck) {
        if (!wk->hit_flag) {
            pl_char_move(wk);
            move_pos_spd(wk);
            wk->param2 = static_cast<u8>(wk->param2 + 64);
            if (wk->param2 == 0) pls36_02_set(wk, 0);
            if (!scr_in_ck(wk)) {
                chr_obj_end(wk);
                return;
            }
            hit_work_set(wk);
            return;
        }
        HitWork* h = hit_w(wk);
        PlayerWork* v = h ? chr_fighter(h->hit_wk) : nullptr;
        if (v && pl_sp_catch_ck(wk)) {
            wk->routine_no[1] = B_CATCH;
            wk->prio_bucket = 8;
            chr_link_set(&bw(wk)->held, v);
            over(wk, v, 0);
            pl_char_set(wk, PL36_SET_SHOT, PL36_SH_BUBBLE_HOLD);
            return;
        }
    }
    pop(wk, 1);
}

static void bubble_catch(Work* wk, PlayerWork* p)
{
    pl_char_move(wk);
    PlayerWork* v = held(wk);
    if (!v) {
        pop(wk, 0);
        return;
    }
    if (v->catch_cnt) return;
    wk->routine_no[1] = B_HOLD;
    pl_char_set(v, PL36_SET_HELD, 0);
    pl_ef_catch_set(wk, v);
    wk->timer = p->team_pos ? 60 : 90;
    hold_renda_set(v, 1);
    v->throw_kind = 6;
    p->throw_attr = v->throw_attr = 0xC2;
    p->throwing = 1;
    p->caught_pose = 0xFF;
    if (v->posture == 2) {
        v->spd[0] *= 0.25f;
        v->acc[0] *= 0.25f;
        v->spd[1] *= 0.25f;
        v->acc[1] = -0.8035714f;
    }
}

/* The victim let go: in the air, or standing, as its vitality allows. */
static void let_go(PlayerWork* v)
{
    v->throw_kind = 0;
    v->atck_lock = 8;
    if (v->vital <= 0) return;
    if (v->posture == 2)
        pl_sjump_ret(v);
    else
        pl_stand_ret(v);
}
static void bubble_hold(Work* wk, PlayerWork* p)
{
    PlayerWork* v = held(wk);
    if (!v) {
        p->throwing = 0;
        pop(wk, 2);
        return;
    }
    pl_char_move(wk);
    over(wk, v, shl36_03_sway[wk->timer2 & 3]);
    wk->timer2++;
    const bool struck = v->struck && v->routine_no[1] == 3;
    if (!struck && v->catch_cur.get() == wk) {
        if (hold_renda_move_ck(v)) wk->timer = static_cast<s16>(wk->timer - 3);
        if (--wk->timer >= 0) return;
        let_go(v);
    }
    /* The owner holds no one any more. */
    p->throwing = 0;
    pop(wk, 2);
}

static void shl36_03_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p) {
        chr_obj_end(wk);
        return;
    }
    glow_keep(wk);
    switch (wk->routine_no[1]) {
    case B_FLY:
        bubble_fly(wk, p);
        return;
    case B_CATCH:
        bubble_catch(wk, p);
        return;
    default:
        bubble_hold(wk, p);
        return;
    }
}

void shl36_03_main(Work* wk)
{
    static WorkFn* const shl36_03_jmp[] = {shl36_03_init, shl36_03_move, chr_obj_end, chr_obj_free};
    CHR_PICK(shl36_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl36 */
} /* namespace GAME_NS */
