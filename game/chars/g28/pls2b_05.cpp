/* Character 0x2B's throw overlay: on the thrower while it throws, shown on the frames of the
   throw that name one of its frames (the frame's action flag, 1 the first). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2b.h"

namespace GAME_NS {
namespace pl2b {
Work* pls2b_05_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 1, pls2b_05_main, OBJ_THROW, kind);
}

static void pls2b_05_move(Work* wk)
{
    const Work* o = wk->owner;
    wk->disp_on = 0;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->facing = o->facing;
    if (o->routine_no[1] != 1 || o->anim_set != PL2B_SET_THROW) {
        chr_obj_end(wk);
        return;
    }
    if (o->frame.flag == 0) return;
    wk->disp_on = 1;
    /* A frame past the overlay's last plays its first (logged once). */
    chr_char_set2(wk, PL2B_SET_EFFECT, PL2B_EF_THROW + (wk->param ? 1 : 0), o->frame.flag - 1u);
}

void pls2b_05_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->facing = wk->owner->facing;
        wk->prio_bucket = 12;
    }
    pls2b_05_move(wk);
}
} /* namespace pl2b */
} /* namespace GAME_NS */
