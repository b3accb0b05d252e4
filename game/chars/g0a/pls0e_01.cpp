/* Character 0x0E's rush web: links along the ground from the fighter. Link 0 runs out for 8
   frames and makes the tip's attack box, holds until the tip has ended (rush_state 1), then
   runs back for 8 frames and sets rush_state -1; the others stand evenly between the fighter
   and link 0, each after the link made before it. All leave with the rush. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/pl0e_dat.h"
#include "game/work.h"

#include <cstddef>

namespace GAME_NS {
namespace pl0e {
struct RushWords { /* 12 bytes */
    /*0x0*/ u8 kit[4];
    /*0x4*/ ChrLink prev; /* the link made before this one */
};
static_assert(sizeof(RushWords) == 12);
enum { RUSH_OUT, RUSH_HOLD, RUSH_BACK, RUSH_FOLLOW };
enum { RUSH_TIME = 8 };

/* The web's growth a frame by strength. */
static const f32 pls0e_01_spd_tbl[2] = {-16.666666f, -53.333332f};

static void rush_init(Work* wk);
static void rush_move(Work* wk);
static void (*const pls0e_01_jmp[])(Work*) = {rush_init, rush_move, chr_obj_end};

s32 pls0e_01_set(PlayerWork* p)
{
    const s32 n = 4 * chr_sw_lv(p) + 1;
    if (n >= work_rest_cnt) return 0;
    Work* prev = nullptr;
    for (s32 i = 0; i < n; i++) {
        Work* wk = chr_obj_set(p, nullptr, 3, 1, pls0e_01_main, OBJ_PLS0E_01, static_cast<u8>(i));
        if (!wk) break;
        wk->param2 = static_cast<u8>(n);
        chr_link_set(&chr_lw<RushWords>(wk)->prev, prev);
        prev = wk;
    }
    return 1;
}

void pls0e_01_main(Work* wk)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP)) return;
    CHR_PICK(pls0e_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static s8* rush_state(Work* wk)
{
    return reinterpret_cast<s8*>(chr_owner_local(wk, offsetof(Local, rush_state)));
}
static void set_state(Work* wk, s8 v)
{
    if (s8* b = rush_state(wk)) *b = v;
}

static void rush_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* o = chr_owner(wk);
    wk->prio_bucket = 12;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    chr_speeds_clr(wk);
    if (wk->param == 0) {
        const f32 g = pls0e_01_spd_tbl[chr_sw_lv(wk->owner)];
        wk->spd[0] = wk->acc[0] = o->face ? -g : g;
        wk->timer = RUSH_TIME;
    } else {
        wk->routine_no[1] = RUSH_FOLLOW;
    }
    pl_char_set(wk, PL0E_SET_OBJ, PL0E_OB_WEB);
}

/* Link 0's offset (speed x) and growth (acceleration x); its spacing (speed y) the offset
   shared among the links. */
static void spacing(Work* wk)
{
    wk->spd[1] = wk->spd[0] / static_cast<f32>(wk->param2 ? wk->param2 : 1);
}

static void rush_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o->routine_no[1] != 0 || o->act != ACT_SPECIAL || o->sp_no != SP_RUSH) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = 12;
    if (chr_slow_hold()) return;
    const s8* st = rush_state(wk);
    const s8 state = st ? *st : -1;
    switch (wk->routine_no[1]) {
    case RUSH_OUT:
        wk->pos[0] = o->pos[0] + wk->spd[0];
        wk->spd[0] += wk->acc[0];
        wk->pos[1] = o->pos[1];
        if (--wk->timer <= 0) {
            wk->routine_no[1] = RUSH_HOLD;
            /* a tip the pool refused counts as ended */
            if (!shl0e_00_set(wk, chr_owner(wk))) set_state(wk, 1);
        }
        spacing(wk);
        return;
    case RUSH_HOLD:
        wk->pos[0] = o->pos[0] + wk->spd[0];
        if (state != 0) {
            wk->routine_no[1] = RUSH_BACK;
            wk->acc[0] = -wk->acc[0];
            wk->timer = RUSH_TIME;
        }
        spacing(wk);
        return;
    case RUSH_BACK:
        wk->pos[0] = o->pos[0] + wk->spd[0];
        wk->spd[0] += wk->acc[0];
        if (--wk->timer <= 0) {
            chr_obj_end(wk);
            set_state(wk, -1);
            return;
        }
        spacing(wk);
        return;
    default: {
        const Work* prev = chr_link_get(&chr_lw<RushWords>(wk)->prev);
        if (state < 0 || !prev) {
            chr_obj_end(wk);
            return;
        }
        wk->spd[1] = prev->spd[1];
        wk->pos[0] = prev->pos[0] - wk->spd[1];
        wk->pos[1] = o->pos[1];
        return;
    }
    }
}
} /* namespace pl0e */
} /* namespace GAME_NS */
