/* Character 0x36's pillars, the reality hyper's shot: two pillars rise on either side of a
   point ahead of the fighter, throwing up debris, then rush together onto it, striking anew
   every eighth frame, and burst there. The pillar between the fighter and the point has
   variant 0. They stop as soon as the fighter leaves its hyper. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl36.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

#include <cmath>

namespace GAME_NS {
namespace pl36 {
/* The pillar's own words: word P the aim point's x as a whole number. */
struct PillarWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 aim; /* word P */
};
static_assert(sizeof(PillarWords) == 8);
static PillarWords* lw(Work* wk)
{
    return chr_lw<PillarWords>(wk);
}
enum { P_START, P_WAIT, P_RUSH, P_RUSH_NEAR, P_RUSH_END, P_STOP };

/* The closing burst's offsets, design units. */
static const s16 shl36_01_burst[8][2] = {{4, 272}, {-2, 224}, {0, 192}, {-4, 160},
                                         {0, 144}, {-8, 112}, {2, 96},  {0, 64}};

void shl36_01_set(PlayerWork* p)
{
    const f32 aim = p->pos[0] + (p->facing ? 373.33331f : -373.33331f);
    for (u8 k = 0; k < 2; k++) {
        Work* wk = chr_obj_set(p, p, 1, 0, shl36_01_main, OBJ_PORTAL, k);
        if (!wk) continue;
        wk->param2 = static_cast<u8>(k ^ (p->facing & 0xFF));
        lw(wk)->aim = static_cast<s32>(aim);
    }
}

/* Its own side of the aim point: +x for kind 0, -x for kind 1. */
static f32 side(const Work* wk)
{
    return wk->param == 0 ? 1.0f : -1.0f;
}
static void debris(Work* wk, f32 x, f32 y, s32 code)
{
    pls36_00_set(wk, f32_bits(x), f32_bits(y), code);
}
/* A fresh hit every eighth frame: counter B steps an eighth of its range. */
static void rehit_step(Work* wk)
{
    const u16 b = static_cast<u16>(static_cast<u16>(wk->timer2) + 0x2000);
    wk->timer2 = static_cast<s16>(b);
    if (b == 0) chr_arm(wk, wk->atck_no);
}

static void shl36_01_init(Work* wk)
{
    PlayerWork* p = chr_obj_take(wk);
    if (!p) return;
    wk->prio_bucket = 0;
    wk->facing = wk->param;
    wk->dir = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, static_cast<u8>(PL36_ATCK_PILLAR + (wk->param2 & 1)));
    chr_speeds_clr(wk);
    wk->pos[0] = static_cast<f32>(lw(wk)->aim) + side(wk) * 213.33333f;
    wk->pos[1] = p->floor_y;
    wk->pos[2] = p->pos[2];
    pl_char_set(wk, PL36_SET_OBJ, PL36_OB_PILLAR);
}

static void stop_set(Work* wk, s16 time)
{
    wk->routine_no[1] = P_STOP;
    wk->timer = time;
}
static void pillar_start(Work* wk)
{
    debris(wk, wk->pos[0] + static_cast<f32>((Rnd() & 0x3E) - 32) * (5.0f / 3.0f), wk->pos[1],
           0x100);
    if (pl_char_move(wk) & 0x80) {
        wk->routine_no[1] = P_WAIT;
        wk->timer = 20;
        const f32 toward = -side(wk);
        wk->spd[0] = toward * 7.5f;
        wk->acc[0] = toward * 0.20833333f;
    }
    if (chr_sig(wk)) {
        chr_arm(wk, wk->atck_no);
    }
    hit_work_set(wk);
}
static void pillar_wait(Work* wk)
{
    if (--wk->timer < 0) {
        wk->routine_no[1] = P_RUSH;
        wk->timer2 = static_cast<s16>(0xC000);
        chr_arm(wk, static_cast<u8>(PL36_ATCK_PILLAR_RUSH + (wk->param2 & 1)));
    }
    hit_work_set(wk);
}
static void pillar_rush(Work* wk)
{
    static const f32 reach[3] = {80.0f, 40.0f, 13.333333f};
    pl_char_move(wk);
    move_pos_spd(wk);
    rehit_step(wk);
    hit_work_set(wk);
    const u8 r = wk->routine_no[1];
    const f32 aim = static_cast<f32>(lw(wk)->aim);
    if (std::fabs(wk->pos[0] - aim) > reach[r - P_RUSH]) return;
    if (r == P_RUSH) {
        wk->routine_no[1] = P_RUSH_NEAR;
        pl_char_set(wk, PL36_SET_OBJ, PL36_OB_PILLAR_RUSH);
    } else if (r == P_RUSH_NEAR) {
        wk->routine_no[1] = P_RUSH_END;
        pl_char_set(wk, PL36_SET_OBJ, PL36_OB_PILLAR_NEAR);
    } else {
        stop_set(wk, 30);
        wk->pos[0] = aim + side(wk) * 13.333333f;
        chr_speeds_clr(wk);
        pl_se_req(wk, 49);
    }
}
static void pillar_stop(Work* wk)
{
    pl_char_move(wk);
    rehit_step(wk);
    if (--wk->timer >= 0) {
        hit_work_set(wk);
        return;
    }
    if (wk->param == 0) pl_voice_req(wk, 35);
    for (const auto& b : shl36_01_burst)
        debris(wk, wk->pos[0] + b[0] * (5.0f / 3.0f), wk->pos[1] + b[1] * (15.0f / 7.0f), 1);
    chr_arm(wk, PL36_ATCK_REALITY);
    hit_work_set(wk);
    chr_obj_end(wk);
}

static void shl36_01_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] > P_START && wk->routine_no[1] != P_STOP &&
        (p->act != ACT_HYPER || p->routine_no[1] != 0))
        stop_set(wk, 1);
    switch (wk->routine_no[1]) {
    case P_START:
        pillar_start(wk);
        return;
    case P_WAIT:
        pillar_wait(wk);
        return;
    case P_RUSH:
    case P_RUSH_NEAR:
    case P_RUSH_END:
        pillar_rush(wk);
        return;
    default:
        pillar_stop(wk);
        return;
    }
}

void shl36_01_main(Work* wk)
{
    static WorkFn* const shl36_01_jmp[] = {shl36_01_init, shl36_01_move, chr_obj_end, chr_obj_free};
    CHR_PICK(shl36_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl36 */
} /* namespace GAME_NS */
