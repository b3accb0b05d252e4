/* Character 0x2F's throw flash (kind 0: at the owner's place, to its animation's end) and the
   thunder aura (kind 1: on the owner until it plays another animation). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2f.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2f {
Work* pls2f_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 1, pls2f_00_main, OBJ_EF_FLASH, kind);
}

static void pls2f_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->sort_key = -1;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    wk->pos[2] = wk->owner->pos[2];
    pl_char_set(wk, PL2F_SET_SPEC, wk->param ? PL2F_SP_AURA : PL2F_SP_FLASH);
}
static void pls2f_00_move(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    if (wk->param == 0) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    chr_obj_follow(wk);
    pl_char_move(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const pls2f_00_jmp[] = {pls2f_00_init, pls2f_00_move, chr_obj_end, chr_obj_free};

void pls2f_00_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls2f_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
