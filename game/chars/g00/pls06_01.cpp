/* Character 0x06's effects on list 3: in this build the heavy punches' muzzle flash
   (kind 0 standing, 1 crouching), played once where the fist fires. The other kinds end
   unseen at once. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl06.h"

namespace GAME_NS {
namespace pl06 {
enum { EF_MUZZLE = 2 };

static void pls06_01_init(Work* wk);
static void pls06_01_move(Work* wk);
static void (*const pls06_01_jmp[])(Work*) = {
    pls06_01_init, /* 0 */
    pls06_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* pls06_01_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls06_01_main, 0x0601, kind);
}

void pls06_01_main(Work* wk)
{
    CHR_PICK(pls06_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls06_01_init(Work* wk)
{
    chr_obj_init(wk);
    if (wk->param > 1) {
        chr_obj_end(wk);
        return;
    }
    const PlayerWork* p = static_cast<const PlayerWork*>(wk->owner.get());
    wk->pos[0] = p->pos[0] + chr_fwd(p, 39 * PL_X_UNIT);
    wk->pos[1] = p->pos[1] + (wk->param == 0 ? 89 : 63) * PL_Y_UNIT;
    wk->pos[2] = p->pos[2];
    wk->sort_key = -1;
    ef_char_set(wk, PL06_SET_EFFECT, EF_MUZZLE);
    pls06_01_move(wk);
}

static void pls06_01_move(Work* wk)
{
    if (ef_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = 1;
}
} /* namespace pl06 */
} /* namespace GAME_NS */
