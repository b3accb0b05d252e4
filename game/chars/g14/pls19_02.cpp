/* Boss form 0x19's aura: a companion made at the member's set-up that shows the form's own
   frame over it, faint, for as long as the form is in the fight. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl19.h"
#include "game/pl_char.h"

#include <cstring>

namespace GAME_NS {
namespace pl19 {
static void pls19_02_init(Work* wk, PlayerWork*)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->prio_bucket = 7;
    wk->spr.alpha = 0.7f;
    ef_char_set(wk, PL19_SET_EFFECT, PL19_EF_AURA);
}
static void pls19_02_move(Work* wk, PlayerWork* o)
{
    if (o->routine_no[0] > 1) {
        wk->routine_no[0] = 2;
        wk->disp_on = 0;
        return;
    }
    std::memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
                reinterpret_cast<const u8*>(o) + SPRITE_BLOCK_FIRST, SPRITE_BLOCK_SIZE);
    wk->spr.alpha = 0.7f;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
}

void pls19_02_main(Work* wk)
{
    chr_obj_run(wk, pls19_02_init, pls19_02_move, OBJ_RUN_WAIT);
}
} /* namespace pl19 */

/* One at every set-up of the member, but none while its own lives (the demo's start sets the
   members up twice). */
Work* pls19_02_set(PlayerWork* p)
{
    if (chr_obj_find(3, pl19::pls19_02_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pl19::pls19_02_main, pl19::OBJ_AURA, 0);
}
} /* namespace GAME_NS */
