/* Character 0x2F's element 3 start: an effect over the owner's head that rises with a sound at
   its start, gone at its animation's end or as soon as the owner is struck. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2f.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl2f {
Work* pls2f_01_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 4, 1, pls2f_01_main, OBJ_EF_FIRE, 0);
}

static void pls2f_01_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->sort_key = -1;
    wk->pos[0] = o->pos[0] + (o->facing ? -23.333332f : 23.333332f);
    wk->pos[1] = o->pos[1] + 330.0f;
    wk->pos[2] = o->pos[2];
    ef_char_set(wk, PL2F_SET_EF, PL2F_EF_FIRE);
    pl_se_req(wk, 75);
}
static void pls2f_01_move(Work* wk)
{
    if (wk->owner->struck || (ef_char_move(wk) & 0x80)) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[1] += 1.0714285f;
}
typedef void ObjFn(Work* wk);
static ObjFn* const pls2f_01_jmp[] = {pls2f_01_init, pls2f_01_move, chr_obj_end, chr_obj_free};

void pls2f_01_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls2f_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
