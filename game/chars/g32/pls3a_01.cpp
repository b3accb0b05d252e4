/* Character 0x3A's ground copy of the charging fighter. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl3a.h"
#include "game/effect.h"
#include "game/pl_act.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl3a {
/* The ground copy of the charging fighter: it shows the charge's frames while the fighter
   stays hidden, and sets the fighter's height from them. A hit fighter leaves a burst. */
Work* pls3a_01_set(PlayerWork* p, s32)
{
    return chr_obj_set(p, nullptr, 3, 1, pls3a_01_main, OBJ_FIRE, 0);
}
static void pls3a_01_move(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    if (o->routine_no[1] != 0) {
        const f32 at[3] = {wk->pos[0], o->floor_y + 102.85714f, wk->pos[2]};
        burst_set(wk, at, 1, 8);
        chr_obj_end(wk);
        return;
    }
    if (o->act != ACT_SPECIAL || o->sp_no != SP_BULL) return chr_obj_end(wk);
    wk->disp_on = 1;
    wk->frame = o->frame;
    wk->frame_ptr = o->frame_ptr;
    wk->anim_set = o->anim_set;
    wk->anim_no = o->anim_no;
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0];
    wk->facing = o->facing;
    wk->pos[1] = o->floor_y;
    o->pos[1] = o->floor_y + o->frame.trigger * 2.142857f;
}
static void pls3a_01_init(Work* wk)
{
    chr_obj_init(wk);
    pls3a_01_move(wk);
}
static WorkFn* const pls3a_01_jmp[] = {pls3a_01_init, pls3a_01_move};

void pls3a_01_main(Work* wk)
{
    CHR_PICK(pls3a_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl3a */
} /* namespace GAME_NS */
