/* Character 0x17's chain beam: fifteen pieces on one cubic curve from the owner's hand, which
   eases toward random targets drawn every four frames; the lever held up or down raises or
   lowers its crests, the beam level lifts them. The even pieces strike one at a time: a
   connection of any piece silences the whole chain for eight frames (the owner's word 36).
   The chain lives as long as its owner's pose. The curve itself is shared with the hyper
   chain (shl17_03.cpp). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_com.h"
#include "game/scr.h"
#include "game/sound.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl17 {
static ChainWords* cw(Work* wk)
{
    return chr_lw<ChainWords>(wk);
}
static ChainCurve* cc(Work* wk)
{
    return chr_ext<ChainCurve>(wk);
}
static Local* own(Work* wk)
{
    return reinterpret_cast<Local*>(chr_owner_local(wk, 0));
}

/* ---- the curve, shared with the hyper chain ------------------------------------------------- */

Work* shl17_chain_set(PlayerWork* p, u8 n, WorkFn* fn, u16 id)
{
    Work* prev = nullptr;
    for (u8 i = 0; i < n; i++) {
        Work* wk = chr_obj_set(p, prev, 1, prev ? 2 : 0, fn, id, 0);
        if (!wk) return nullptr;
        wk->param3 = i;
        wk->facing = p->facing;
        chr_link_set(&cw(wk)->parent, prev);
        prev = wk;
    }
    return prev;
}

f32 shl17_chain_place(Work* wk, const ChainRow* r)
{
    const Work* o = wk->owner;
    const PlayerWork* p = chr_owner(wk);
    const f32* at = (p && p->posture == 2) ? r->air : r->ground;
    wk->spd[2] = o->pos[0] + chr_obj_fwd(wk, at[0]);
    wk->acc[2] = o->pos[1] + at[1];
    const f32 x = wk->spd[2] + chr_obj_fwd(wk, wk->param3 * r->spacing);
    wk->pos[0] = x;
    return x;
}

bool shl17_chain_shown(const Work* wk, const ChainRow* r, f32 x)
{
    if (!wk->facing) return !(x < scr_work.limit_left - r->margin);
    return !(x > scr_work.limit_right + r->margin);
}

/* A crest's height: the draw's share of 50 over the level's base, up while the lever is held
   up, down while it is held down, else by the draw's bit 0. */
static f32 crest(u8 d, f32 base, u16 lever)
{
    const f32 h = static_cast<f32>(d % 50) + base;
    if (lever & C_U) return h;
    if (lever & C_D) return -h;
    return (d & 1) ? h : -h;
}
static void retarget(Work* wk, const ChainRow* r)
{
    const PlayerWork* p = chr_owner(wk);
    const Local* l = own(wk);
    const f32 base = CHR_ROW(r->lv_y, l ? static_cast<u32>(l->beam_lv) : 0u);
    const u16 lever = p ? p->sw_now : 0;
    f32 t[4];
    t[0] = chr_obj_fwd(wk, 150.0f + static_cast<f32>(Rnd() % 200));
    t[2] = chr_obj_fwd(wk, 450.0f + static_cast<f32>(Rnd() % 200));
    t[1] = crest(Rnd(), base, lever);
    t[3] = crest(Rnd(), base, lever);
    f32* now[4] = {&wk->spd[0], &wk->spd[1], &wk->acc[0], &wk->acc[1]};
    if (wk->routine_no[3] == 0) {
        wk->routine_no[3] = 1;
        for (int i = 0; i < 4; i++) *now[i] = t[i];
    }
    ChainCurve* c = cc(wk);
    for (int i = 0; i < 4; i++) c->inc[i] = (t[i] - *now[i]) * 0.25f;
    wk->timer2 = 0;
}
static s32 slope_angle(const Work* wk, f32 slope)
{
    const s32 a = nlArcTan(slope);
    return wk->facing ? -a : a;
}

void shl17_curve(Work* wk, Work* parent, const ChainRow* r)
{
    ChainCurve* c = cc(wk);
    if (!parent) {
        if (wk->timer2 % 4 == 0) retarget(wk, r);
        wk->spd[0] += c->inc[0];
        wk->spd[1] += c->inc[1];
        wk->acc[0] += c->inc[2];
        wk->acc[1] += c->inc[3];
        /* The cubic through the origin whose turning points lie at L1 (height H1) and L2. */
        const f32 l1 = wk->spd[0], h1 = wk->spd[1], l2 = wk->acc[0];
        const f32 d = l1 * l1 * l1 - 1.5f * l1 * l1 * (l1 + l2) + 3.0f * l1 * l1 * l2;
        c->p = d != 0.0f ? h1 / d : 0.0f;
        c->q = -1.5f * c->p * (l1 + l2);
        c->r = 3.0f * c->p * l1 * l2;
        wk->timer2++;
        wk->rot[2] = slope_angle(wk, c->r);
        wk->pos[0] = wk->spd[2];
        wk->pos[1] = wk->acc[2];
        return;
    }
    const ChainCurve* pc = cc(parent);
    *c = *pc;
    for (int i = 0; i < 3; i++) {
        wk->spd[i] = parent->spd[i];
        wk->acc[i] = parent->acc[i];
    }
    const f32 step = r->spacing * nlCos(parent->rot[2]);
    const f32 u = (parent->pos[0] - wk->spd[2]) + (wk->facing ? step : -step);
    wk->pos[0] = wk->spd[2] + u;
    wk->pos[1] = wk->acc[2] + ((c->p * u + c->q) * u + c->r) * u;
    wk->rot[2] = slope_angle(wk, (3.0f * c->p * u + 2.0f * c->q) * u + c->r);
}

/* ---- the chain beam ---------------------------------------------------------------------------
 */

static const u8 shl17_00_num[2] = {15, 15};
static const ChainRow shl17_00_row = {
    40.0f, {0.0f, 50.0f, 100.0f, 150.0f}, {130.0f, 136.0f}, {143.0f, 187.0f}, 146.66666f};

Work* shl17_00_set(PlayerWork* p)
{
    return shl17_chain_set(p, CHR_ROW(shl17_00_num, chr_sw_lv(p)), shl17_00_main, OBJ_SHL17_00);
}

/* The attack of a piece: by the strength, and bit 1 of its index. */
static u8 chain_atck(const Work* wk)
{
    const bool b1 = (wk->param3 & 2) != 0;
    if (wk->sw_lv == 1) return b1 ? PL17_ATCK_CHAIN_H2 : PL17_ATCK_VIPER_H;
    return b1 ? PL17_ATCK_CHAIN_L2 : PL17_ATCK_VIPER_L;
}
/* Arming: the even pieces strike; none while the cool-down runs. */
static void hit_set(Work* wk, bool cool)
{
    const u8 cls = (!cool && !(wk->param3 & 1)) ? 0x42 : 0;
    wk->hit_class[0] = wk->hit_class[1] = cls;
    chr_arm(wk, chain_atck(wk));
}
static void hit_next(Work* wk)
{
    Local* l = own(wk);
    if (l && wk->hit_flag) l->beam_hit = 8;
    if (l && wk->param3 == 0 && !wk->hit_flag && l->beam_hit) l->beam_hit--;
    hit_set(wk, l && l->beam_hit != 0);
}

static void chain_end(Work* wk)
{
    pl_voice_req(wk, 43);
    chr_obj_end(wk);
}

static void shl17_00_init(Work* wk)
{
    chr_obj_init(wk);
    const u8 i = wk->param3;
    const u8 n = CHR_ROW(shl17_00_num, chr_sw_lv(wk));
    if (i == 0) {
        wk->prio_bucket = 11;
    } else {
        wk->prio_bucket = 0;
        wk->sort_key = static_cast<s8>(i);
    }
    wk->acc[0] = wk->acc[1] = 0.0f;
    shl17_chain_place(wk, &shl17_00_row);
    wk->pos[1] = wk->acc[2];
    if (Local* l = own(wk)) l->beam_hit = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0;
    chr_arm(wk, chain_atck(wk));
    cw(wk)->delay = 2;
    if (i == 0) {
        pl_voice_req(wk, 32);
        pl_char_set(wk, PL17_SET_SHOT, PL17_SH_CHAIN_HEAD);
    } else {
        pl_char_set(wk, PL17_SET_SHOT, i + 1 == n ? PL17_SH_CHAIN_TAIL : PL17_SH_CHAIN);
    }
}

/* The chain beam's arming: once after its delay, then again by the hit it gave. */
static void chain_arm(Work* wk)
{
    ChainWords* w = cw(wk);
    if (w->delay) {
        w->delay--;
    } else if (!w->armed) {
        w->armed = 1;
        hit_set(wk, false);
    } else {
        hit_next(wk);
    }
}
/* Every odd piece is only a link; the others strike while shown. */
static void chain_hit(Work* wk, bool shown)
{
    if (!(wk->param3 & 1) && shown && !wk->hit_flag) hit_work_set(wk);
}

void shl17_chain_move(Work* wk, const ChainRow* r, WorkFn* arm, void (*hit)(Work*, bool))
{
    ChainWords* w = cw(wk);
    Work* parent = nullptr;
    if (wk->param3 != 0 && !(parent = chr_link_get(&w->parent))) {
        chain_end(wk);
        return;
    }
    const Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    if (arm) arm(wk);
    const f32 x = shl17_chain_place(wk, r);
    if (o->kind != wk->kind) {
        chr_owner_ck(wk, OWNER_CHAR);
        return;
    }
    if (o->anim_no != w->kit.no) {
        chain_end(wk);
        return;
    }
    const bool shown = shl17_chain_shown(wk, r, x);
    hit(wk, shown);
    wk->disp_on = shown ? 1 : 0;
    shl17_curve(wk, parent, r);
    pl_char_move(wk);
}

void shl17_00_main(Work* wk)
{
    if (wk->routine_no[0] == 0)
        shl17_00_init(wk);
    else
        shl17_chain_move(wk, &shl17_00_row, chain_arm, chain_hit);
}
} /* namespace pl17 */
} /* namespace GAME_NS */
