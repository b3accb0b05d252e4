/* Character 0x0E's bite chain: each bite strikes 160 further forward and, at its flagged
   frame (or its animation's end), makes the next; bites 0-6 strike while the budget in
   bite_hits lasts, each connected strike taking one. A bite that may not strike waits hidden
   20 frames and ends the chain (bite_state 1); one that cannot make the next sets bite_state
   -1. All end when the fighter leaves the bite hyper. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0e.h"
#include "game/chars/g0a/web.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/vs_sys.h"

namespace GAME_NS {
namespace pl0e {
enum { BITES = 7, ATCK_BITE = 62, WAIT_FRAMES = 20 };
enum { HIT, LAST, WAIT };

static void shl0e_02_init(Work* wk);
static void shl0e_02_move(Work* wk);
static void (*const shl0e_02_jmp[])(Work*) = {
    shl0e_02_init, /* 0 */
    shl0e_02_move, /* 1 */
    chr_obj_end,   /* 2 */
};

Work* shl0e_02_set(Work* src, s32 number, PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl0e_02_main, OBJ_SHL0E_02,
                           static_cast<u8>(number < 0 || number > 0xFF ? 0xFF : number));
    if (!wk) return nullptr;
    for (int i = 0; i < 3; i++) wk->pos[i] = src->pos[i];
    return wk;
}

void shl0e_02_main(Work* wk)
{
    if (!chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP)) return;
    CHR_PICK(shl0e_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static s8* bite(Work* wk, u32 at)
{
    return reinterpret_cast<s8*>(chr_owner_local(wk, at));
}

static void shl0e_02_init(Work* wk)
{
    const f32 pos[3] = {wk->pos[0], wk->pos[1], wk->pos[2]};
    chr_obj_init(wk);
    for (int i = 0; i < 3; i++) wk->pos[i] = pos[i];
    wk->hit_class[0] = wk->hit_class[1] = 0x46;
    wk->sort_key = static_cast<s8>(0xF8);
    wk->timer = 0;
    wk->pos[0] += wk->facing ? 160.0f : -160.0f;
    wk->box_front = wk->box_back = 32;
    const s8* left = bite(wk, offsetof(Local, bite_hits));
    if (scr_in_x_ck(wk) && wk->param < BITES && left && *left > 0) {
        chr_arm(wk, ATCK_BITE);
        hit_work_set(wk);
        pl_char_set(wk, 23, 18);
        return;
    }
    wk->routine_no[1] = WAIT;
    wk->disp_on = 0;
    wk->timer2 = WAIT_FRAMES;
}

/* A connected strike takes one from the budget, once an arming. */
static void count(Work* wk)
{
    if (!(wk->hit_flag & HIT_RES_HIT) || wk->timer) return;
    if (s8* left = bite(wk, offsetof(Local, bite_hits))) *left = static_cast<s8>(*left - 1);
    wk->timer = 1;
}

static void shl0e_02_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o->act == ACT_CHANGE || o->routine_no[1] != 0 || o->sp_no != SP_BITE) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = static_cast<s8>(0xF8);
    switch (wk->routine_no[1]) {
    case HIT: {
        if (vs_sys_work.freeze) break;
        count(wk);
        const u8 moved = pl_char_move(wk);
        if (chr_trigger_arm(wk, 0)) wk->timer = 0;
        /* the next bite on the flag, or at the animation's end */
        if (chr_wait_flag(wk, moved)) {
            wk->routine_no[1] = LAST;
            if (!shl0e_02_set(wk, wk->param + 1, chr_owner(wk)))
                if (s8* st = bite(wk, offsetof(Local, bite_state))) *st = -1;
        }
        break;
    }
    case LAST:
        if (vs_sys_work.freeze) break;
        count(wk);
        if (pl_char_move(wk) & 0x80) {
            chr_obj_end(wk);
            return;
        }
        break;
    default:
        if (--wk->timer2 > 0) return;
        chr_obj_end(wk);
        if (s8* st = bite(wk, offsetof(Local, bite_state))) *st = 1;
        return;
    }
    hit_work_set(wk);
}
} /* namespace pl0e */
} /* namespace GAME_NS */
