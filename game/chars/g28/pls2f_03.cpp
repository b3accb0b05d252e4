/* Character 0x2F's element 1 start: an effect over the owner's head that blinks every frame
   with a sound every 9 frames, gone at its animation's end or as soon as the owner is struck. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2f.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl2f {
Work* pls2f_03_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 4, 1, pls2f_03_main, OBJ_EF_THUNDER, 0);
}

static void pls2f_03_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    wk->sort_key = -1;
    wk->pos[0] = o->pos[0] + (o->facing ? -25.0f : 25.0f);
    wk->pos[1] = o->pos[1] + 347.14285f;
    wk->pos[2] = o->pos[2];
    wk->timer = 0;
    ef_char_set(wk, PL2F_SET_EF, PL2F_EF_THUNDER);
}
static void pls2f_03_move(Work* wk)
{
    if (wk->owner->struck || (ef_char_move(wk) & 0x80)) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on ^= 1;
    if (wk->timer-- <= 0) {
        wk->timer = 8;
        pl_se_req(wk, 79);
    }
}
typedef void ObjFn(Work* wk);
static ObjFn* const pls2f_03_jmp[] = {pls2f_03_init, pls2f_03_move, chr_obj_end, chr_obj_free};

void pls2f_03_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls2f_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
