/* Character 0x2B's drag slash: two halves over the owner while it dashes through its victim,
   the back half (part 0) striking once; its first contact makes the two screen crosses. Each
   half ends with the move's phase or its own animation. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2b.h"
#include "game/hit.h"
#include "game/pl_act.h"

namespace GAME_NS {
namespace pl2b {
Work* shl2b_02_set(PlayerWork* p, u8 part)
{
    return chr_obj_set(p, nullptr, 1, 1, shl2b_02_main, OBJ_DRAG, part);
}

static void order_set(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    wk->sort_key = static_cast<s8>(wk->owner->sort_key + (wk->param ? 4 : -4));
}

static void shl2b_02_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    order_set(wk);
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1] + 137.14285f;
    wk->pos[2] = wk->owner->pos[2];
    wk->param2 = 0;
    if (wk->param == 0) {
        chr_arm(wk, PL2B_ATCK_DRAG_SLASH);
        hit_work_set(wk);
    }
    pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_DRAG + (wk->param ? 1 : 0));
}

static void shl2b_02_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || o->routine_no[1] != 0 || o->act != ACT_HYPER) {
        chr_obj_end(wk);
        return;
    }
    order_set(wk);
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    if (wk->param2 != 0) return;
    if (wk->hit_flag) {
        pls2b_03_set(o, 0);
        pls2b_03_set(o, 1);
        wk->param2 = 1;
    } else if (wk->param == 0) {
        hit_work_set(wk);
    }
}
static WorkFn* const shl2b_02_jmp[] = {shl2b_02_init, shl2b_02_move};

void shl2b_02_main(Work* wk)
{
    CHR_PICK(shl2b_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2b */
} /* namespace GAME_NS */
