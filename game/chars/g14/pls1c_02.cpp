/* Character 0x1C's charge glow: one a player from its set-up to its knock-out. It watches the
   buster's hold (command state 0: its phase and the frames it counts down from 88): shown
   after 24 frames held, it turns into the charge at 88 and measures the charge level, 2 and
   one more for each further 120 frames held, at most 50. Its init makes the companion. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl1c.h"
#include "game/pl_char.h"
#include "game/sound.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
struct GlowWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ColWords col;
    /*0xC*/ s16 cnt; /* frames to the next charge level */
    /*0xE*/ u8 pad[2];
};
static_assert(sizeof(GlowWords) == 16 && offsetof(GlowWords, col) == 4);
static GlowWords* gw(Work* wk)
{
    return chr_lw<GlowWords>(wk);
}

/* Heights over the owner by its posture, design units. */
static const s16 pls1c_02_y_tbl[4] = {42, 28, 62, 16};
/* (frames, row, set, rows, step): the hold's glow rises and falls; the charge's runs three
   times through its sets, faster each time, and repeats the fastest. */
static const ColRec pls1c_02_hold_col[14] = {
    {4, 0, 2, 1, 1}, {4, 0, 3, 1, 1}, {4, 0, 4, 1, 1}, {4, 0, 5, 1, 1},   {4, 0, 6, 1, 1},
    {4, 0, 7, 1, 1}, {4, 0, 8, 1, 1}, {4, 0, 9, 1, 1}, {4, 0, 8, 1, 1},   {4, 0, 7, 1, 1},
    {4, 0, 6, 1, 1}, {4, 0, 5, 1, 1}, {4, 0, 4, 1, 1}, {4, 0, 3, 1, -13},
};
static const ColRec pls1c_02_charge_col[42] = {
    {4, 0, 38, 1, 1}, {4, 0, 39, 1, 1},   {4, 0, 40, 1, 1}, {4, 0, 41, 1, 1}, {4, 0, 42, 1, 1},
    {4, 0, 43, 1, 1}, {4, 0, 44, 1, 1},   {4, 0, 45, 1, 1}, {4, 0, 44, 1, 1}, {4, 0, 43, 1, 1},
    {4, 0, 42, 1, 1}, {4, 0, 41, 1, 1},   {4, 0, 40, 1, 1}, {4, 0, 39, 1, 1}, {4, 0, 38, 1, 1},
    {3, 0, 39, 1, 1}, {3, 0, 40, 1, 1},   {3, 0, 41, 1, 1}, {3, 0, 42, 1, 1}, {3, 0, 43, 1, 1},
    {3, 0, 44, 1, 1}, {3, 0, 45, 1, 1},   {3, 0, 44, 1, 1}, {3, 0, 43, 1, 1}, {3, 0, 42, 1, 1},
    {3, 0, 41, 1, 1}, {3, 0, 40, 1, 1},   {3, 0, 39, 1, 1}, {2, 0, 38, 1, 1}, {2, 0, 39, 1, 1},
    {2, 0, 40, 1, 1}, {2, 0, 41, 1, 1},   {2, 0, 42, 1, 1}, {2, 0, 43, 1, 1}, {2, 0, 44, 1, 1},
    {2, 0, 45, 1, 1}, {2, 0, 44, 1, 1},   {2, 0, 43, 1, 1}, {2, 0, 42, 1, 1}, {2, 0, 41, 1, 1},
    {2, 0, 40, 1, 1}, {2, 0, 39, 1, -13},
};

enum { G_WAIT, G_HOLD, G_CHARGE };
enum { CHARGE_STEP = 120, CHARGE_MAX = 50 };

static void pls1c_02_off(Work* wk, PlayerWork* o)
{
    wk->routine_no[1] = G_WAIT;
    wk->disp_on = 0;
    local(o)->glow = 0;
    pl_color_set(o, 1);
}
static void follow(Work* wk, PlayerWork* o)
{
    wk->disp_on = o->disp_on;
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0] + (o->facing ? 11.666666f : -11.666666f);
    wk->pos[1] = o->pos[1] + CHR_ROW(pls1c_02_y_tbl, o->posture) * KY;
    wk->pos[2] = o->pos[2];
    color_move(o, col_run(&gw(wk)->col));
    ef_char_move(wk);
}

static void pls1c_02_move(Work* wk, PlayerWork* o)
{
    if (o->vital <= 0) {
        pls1c_02_off(wk, o);
        chr_obj_end(wk);
        return;
    }
    const ComState& st = o->com_st[0];
    GlowWords* g = gw(wk);
    switch (wk->routine_no[1]) {
    case G_WAIT:
        if (!st.phase || st.timer > 64) return;
        wk->routine_no[1] = G_HOLD;
        local(o)->glow = 1;
        color_start(o, col_run(&g->col), pls1c_02_hold_col);
        ef_char_set(wk, PL1C_SET_EF, PL1C_EF_GLOW);
        [[fallthrough]];
    case G_HOLD:
        if (!st.phase) {
            pls1c_02_off(wk, o);
            return;
        }
        if (st.timer) {
            follow(wk, o);
            return;
        }
        wk->routine_no[1] = G_CHARGE;
        color_start(o, col_run(&g->col), pls1c_02_charge_col);
        ef_char_set(wk, PL1C_SET_EF, PL1C_EF_CHARGE);
        local(o)->charge = 2;
        g->cnt = CHARGE_STEP;
        pl_voice_req(o, 39);
        [[fallthrough]];
    default:
        if (!st.phase) {
            pls1c_02_off(wk, o);
            return;
        }
        if (--g->cnt <= 0) {
            g->cnt = CHARGE_STEP;
            Local* l = local(o);
            if (l->charge < CHARGE_MAX) l->charge++;
        }
        follow(wk, o);
        return;
    }
}

void pls1c_02_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk);
    if (!o) return;
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->disp_on = 0;
        wk->sort_key = static_cast<s8>(0xFF);
        Local* l = local(o);
        l->item = ITEM_TORNADO;
        l->signal = 1;
        pls1c_03_set(o);
    }
    pls1c_02_move(wk, o);
}
} /* namespace pl1c */

/* The engine's set-up of a member makes it; none while the member's lives (the demo's start
   sets its members up twice). */
Work* pls1c_02_set(PlayerWork* p)
{
    if (chr_obj_find(3, pl1c::pls1c_02_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pl1c::pls1c_02_main, pl1c::OBJ_PLS1C_02, 0);
}
} /* namespace GAME_NS */
