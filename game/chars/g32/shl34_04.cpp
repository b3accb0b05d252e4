/* Character 0x34's plasma field: held ahead of the fighter while its hyper fires, restarting
   its attack on the numbers its frames name, then playing out its end once the hyper moves
   on. Against an opponent well ahead of it the field's hits do not knock down. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl34.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl34 {
Work* shl34_04_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl34_04_main, OBJ_PLASMA, 0);
}

static void plasma_place(Work* wk)
{
    const Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    wk->facing = o->facing;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 211.66667f);
    wk->pos[1] = o->pos[1] + 240.0f;
}

static void shl34_04_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = 0x42;
    wk->hit_class[1] = 0x44;
    wk->sort_key = -1;
    chr_arm(wk, PL34_ATCK_PLASMA);
    pl_char_set(wk, PL34_SET_EFFECT, PL34_EF_PLASMA);
    plasma_place(wk);
}

static void shl34_04_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    PlayerWork* o = chr_owner(wk);
    plasma_place(wk);
    wk->struck = 0;
    if (!o || o->routine_no[1] != 0 || o->act != ACT_HYPER) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0 && o->routine_no[2] > 2) {
        wk->routine_no[1] = 1;
        wk->disp_on = 1;
        pl_char_set(wk, PL34_SET_EFFECT, PL34_EF_PLASMA_END);
    }
    const u8 moved = pl_char_move(wk);
    if (wk->routine_no[1] == 1 && (moved & 0x80)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->frame.flag) {
        chr_arm(wk, wk->frame.flag);
        wk->frame.flag = 0;
    }
    if (wk->routine_no[1] == 0) {
        const PlayerWork* t = o->opp;
        if (t && (t->pos[0] - wk->pos[0]) * (wk->facing ? 1.0f : -1.0f) > 80.0f)
            if (HitWork* h = hit_w(wk)) h->atck_flag = 0x10;
    }
    hit_work_set(wk);
}
static WorkFn* const shl34_04_jmp[] = {shl34_04_init, shl34_04_move};

void shl34_04_main(Work* wk)
{
    CHR_PICK(shl34_04_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl34 */
} /* namespace GAME_NS */
