/* Character 0x16's throw effects: the ground throw's (kind 0) and the air throw's (kind 1),
   each showing the frame of its animation that the thrower's frame names (frame byte 11, one
   more than the frame), on the thrower, until that byte is 0 or negative or the throw's
   animation ends. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl16.h"

namespace GAME_NS {
namespace pl16 {
Work* pls16_03_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls16_03_main, OBJ_PLS16_03, kind);
}

static void pls16_03_move(Work* wk, u8 no)
{
    if (chr_owner_ck(wk, OWNER_SET)) return;
    const Work* o = wk->owner;
    const s8 f = static_cast<s8>(o->frame.trigger);
    if (f <= 0) {
        chr_obj_end(wk);
        return;
    }
    chr_ef_char_set2(wk, PL16_SET_EFFECT, no, static_cast<u32>(f - 1));
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
}
static void pls16_03_nml_p_move(Work* wk)
{
    pls16_03_move(wk, PL16_EF_THROW);
}
static void pls16_03_jump_p_move(Work* wk)
{
    pls16_03_move(wk, PL16_EF_THROW + 1);
}
static WorkFn* const pls16_03_move_jmp[] = {pls16_03_nml_p_move, pls16_03_jump_p_move};

static void pls16_03_run(Work* wk)
{
    CHR_PICK_DATA(pls16_03_move_jmp, wk->param, chr_obj_end)(wk);
}
static void pls16_03_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    pl16_anim_keep(wk);
}
static WorkFn* const pls16_03_jmp[] = {
    pls16_03_init, /* 0 */
    pls16_03_run,  /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls16_03_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls16_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
