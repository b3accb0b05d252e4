/* Character 0x0F's cage: it flies forward while its owner holds the cage's pose; a player it
   meets it holds 90 frames, striking again every 8, and lets go with a last blow; at its end
   it tells the owner's move. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0f.h"
#include "game/hit.h"
#include "game/obj_sub.h"

#include <cmath>

namespace GAME_NS {
namespace pl0f {
enum { PH_INIT, PH_MOVE, PH_END };
enum { CAGE_FLY, CAGE_HOLD };
enum { END_SET, END_WAIT };

Work* shl0f_00_set(PlayerWork* p, u8 kind, u8 arg)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl0f_00_main, OBJ_SHL0F_A, kind);
    if (!wk) return nullptr;
    wk->param2 = arg;
    return wk;
}

static void cage_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->sort_key = 1;
    wk->prio_bucket = 0;
    wk->pos[0] = o->pos[0] + chr_fwd(o, 186.66666f);
    wk->pos[1] = o->pos[1] + 171.42856f;
    wk->pos[2] = o->pos[2];
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 93;
    wk->spd[0] = chr_fwd(o, 13.333333f);
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    chr_arm(wk, PL0F_ATCK_CAGE);
    wk->hit_class[0] = 67;
    wk->hit_class[1] = 66;
    pl_char_set(wk, PL0F_SET_SHOT, PL0F_SH_CAGE);
}

static void cage_end(Work* wk)
{
    wk->routine_no[0] = PH_END;
    wk->routine_no[2] = END_SET;
}

static void cage_fly(Work* wk)
{
    chr_motion_x(wk);
    pl_char_move(wk);
    hit_work_set(wk);
    if (!wk->hit_flag) return;
    HitWork* h = hit_w(wk);
    const Work* hit = h ? h->hit_wk.get() : nullptr;
    chr_arm(wk, PL0F_ATCK_CAGE);
    if (!hit || hit->list_no != 0) return;
    wk->routine_no[1] = CAGE_HOLD;
    pl_char_set(wk, PL0F_SET_SHOT, PL0F_SH_CAGE_HOLD);
    wk->timer = 90;
}

/* The hold: a blow every 8 frames, the catch kept from the owner's side while the cage is the
   nearer; the last blow when the time is out. */
static void cage_hold(Work* wk, PlayerWork* o)
{
    pl_char_move(wk);
    wk->prio_bucket = wk->frame.flag ? 13 : 10;
    hit_work_set(wk);
    if ((wk->timer & 7) == 0) {
        chr_arm(wk, PL0F_ATCK_CAGE);
        PlayerWork* e = o->opp;
        const s32 near = static_cast<s32>(std::fabs(wk->pos[0] - o->pos[0]));
        if (e && near < static_cast<s32>(std::fabs(e->pos[0] - o->pos[0])))
            if (HitWork* h = hit_w(wk)) h->atck_flag |= 0x10;
    }
    if (wk->timer > 0) {
        wk->timer--;
        return;
    }
    chr_arm(wk, PL0F_ATCK_CAGE + 1);
    cage_end(wk);
}

void shl0f_00_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || wk->routine_no[0] > PH_END) {
        chr_obj_end(wk);
        return;
    }
    switch (wk->routine_no[0]) {
    case PH_INIT:
        cage_init(wk, o);
        return;
    case PH_MOVE:
        if (o->anim_set != PL0F_SET_HYPER || !scr_in_x_ck(wk)) {
            cage_end(wk);
            break;
        }
        if (wk->routine_no[1] == CAGE_FLY)
            cage_fly(wk);
        else
            cage_hold(wk, o);
        return;
    default:
        break;
    }
    if (wk->routine_no[2] == END_SET) {
        wk->routine_no[2] = END_WAIT;
        if (u8* b = chr_owner_local(wk, LOC_CAGE_DONE)) *b = 1;
        pl_char_set(wk, PL0F_SET_SHOT, PL0F_SH_CAGE_END);
        return;
    }
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl0f */
} /* namespace GAME_NS */
