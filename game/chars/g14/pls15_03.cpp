/* Character 0x15's overlay layer: one object per fighter from round start, drawn at the
   fighter while its frame names an overlay frame (a negative attack byte, frame byte 11:
   frame byte - 0x80 of its effect animation); 0x92 is drawn in front of the fighter. It lives
   as long as its record, so a member set up again keeps the one it has. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl15.h"

namespace GAME_NS {
namespace pl15 {
enum { LY_WAIT, LY_SHOW };
static void layer_wait(Work* wk, const Work* o)
{
    const u8 b = o->frame.trigger;
    if (!(b & 0x80)) return;
    wk->routine_no[1] = LY_SHOW;
    wk->disp_on = 1;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    wk->param2 = b;
    if (b == 0x92) {
        wk->prio_bucket = 7;
        wk->sort_key = static_cast<s8>((o->sort_key + 8) & 0x7F);
    } else {
        wk->prio_bucket = 0;
    }
    chr_ef_char_set2(wk, PL15_SET_EFFECT, PL15_EF_LAYER, b - 0x80u);
    wk->facing = o->facing;
}

void pls15_03_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const Work* o = wk->owner;
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->disp_on = 0;
    }
    /* quirk: the bucket goes back to 0 every frame, so 0x92 is drawn in front of the fighter
       only on the first frame it names; kept as the layer has always drawn it. */
    wk->prio_bucket = 0;
    if (wk->routine_no[1] == LY_WAIT) {
        layer_wait(wk, o);
        return;
    }
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    wk->facing = o->facing;
    if (o->frame.trigger == wk->param2) return;
    wk->routine_no[1] = LY_WAIT;
    wk->disp_on = 0;
    wk->param2 = 0;
    layer_wait(wk, o); /* a new overlay frame starts at once */
}
} /* namespace pl15 */

Work* pls15_03_set(PlayerWork* p)
{
    if (chr_obj_find(3, pl15::pls15_03_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pl15::pls15_03_main, pl15::PLS15_03, 0);
}
} /* namespace GAME_NS */
