/* Character 0x2F's rush after-image: the owner's look at its place and display order, gone as
   soon as the owner plays another animation. It never hits. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2f.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2f {
Work* shl2f_01_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 1, shl2f_01_main, OBJ_IMAGE, 0);
}

static void shl2f_01_init(Work* wk)
{
    chr_obj_init(wk);
    pl_char_set(wk, PL2F_SET_SPEC, PL2F_SP_IMAGE);
}
static void shl2f_01_move(Work* wk)
{
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    wk->prio_bucket = wk->owner->prio_bucket;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
}
typedef void ObjFn(Work* wk);
static ObjFn* const shl2f_01_jmp[] = {shl2f_01_init, shl2f_01_move, chr_obj_end, chr_obj_free};

void shl2f_01_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl2f_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
