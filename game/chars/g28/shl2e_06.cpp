/* Character 0x2E's proton cannon fire: an emitter never drawn at the shoulder cannon's muzzle
   that makes a shell every third frame, alternating its two variants, until the owner's
   proton_stop; the shells speed up as they fly and burst on a hit or a strike. The emitter
   stands still while the match is stopped. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2e.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl2e {
enum { K_EMITTER = 0, K_SHELL = 1 };
enum { E_WAIT, E_FIRE };
enum { R_INIT, R_MOVE, R_BURST };

/* A shell's height about the muzzle, design units. */
static const s8 shl2e_06_y_tbl[16] = {20,  24, 16,  12,  4,   0,   8,   -4,
                                      -16, -8, -32, -24, -36, -40, -44, -48};

Work* shl2e_06_set(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl2e_06_main, OBJ_EMITTER, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant);
    return wk;
}
static Work* shl2e_06_part_set(Work* em, u8 variant)
{
    Work* wk = chr_obj_set(em->owner, em, 1, 1, em->routine.get(), em->obj_id, K_SHELL);
    if (wk) wk->param2 = variant;
    return wk;
}

/* The stop that holds the fighters still. */
static bool match_stopped(const PlayerWork* o)
{
    if (o->opp && o->opp->stop_bits) return true;
    const u8 stop = vs_sys_work.freeze;
    return stop && ((stop & (1u << ((o->side & 1) ^ 1))) || !o->freeze_move);
}

static void emitter(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[0] == R_INIT) {
        chr_obj_init(wk);
        wk->disp_on = 0;
        wk->sort_key = -2;
        wk->timer = 4;
    }
    if (o->anim_set != PL2E_SET_HYPER || o->routine_no[1] != 0) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->facing = o->facing;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 178.33333f);
    wk->pos[1] = o->pos[1] + 203.57143f;
    wk->pos[2] = o->pos[2];
    if (match_stopped(o)) return;
    if (wk->routine_no[1] == E_WAIT) {
        if (--wk->timer > 0) return;
        wk->routine_no[1] = E_FIRE;
        wk->param2 = 0;
        wk->timer = 0;
        return;
    }
    if (wk->timer == 0) {
        wk->timer = 2;
        shl2e_06_part_set(wk, wk->param2);
        wk->param2 = static_cast<u8>((wk->param2 + 1) & 1);
    } else {
        wk->timer--;
    }
    if (local(o)->proton_stop) chr_obj_end(wk);
}

static void shell(Work* wk)
{
    if (wk->routine_no[0] == R_BURST) {
        shl2e_shell_burst(wk);
        return;
    }
    if (wk->routine_no[0] == R_INIT) {
        const Work* em = wk->parent.get();
        chr_obj_init(wk);
        wk->sort_key = -2;
        wk->hit_class[0] = wk->hit_class[1] = 0x44;
        chr_arm(wk, static_cast<u8>(PL2E_ATCK_PROTON_SHELL + (wk->param2 & 1)));
        wk->box_front = wk->box_back = 26;
        wk->facing = em->facing;
        for (int i = 0; i < 3; i++) wk->pos[i] = em->pos[i];
        wk->pos[1] += shl2e_06_y_tbl[Rnd() & 15] * (15.0f / 7.0f);
        chr_speeds_clr(wk);
        wk->spd[0] = chr_obj_fwd(wk, 23.333332f);
        wk->acc[0] = chr_obj_fwd(wk, 0.20833333f);
        pl_char_set(wk, PL2E_SET_OBJ, PL2E_OB_SHELL);
    }
    shl2e_shell_fly(wk);
}

void shl2e_06_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->param == K_EMITTER)
        emitter(wk);
    else
        shell(wk);
}
} /* namespace pl2e */
} /* namespace GAME_NS */
