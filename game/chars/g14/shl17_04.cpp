/* Character 0x17's shock wave at the end of its dash attack: it grows from 1 to 2 over 14
   frames, moving forward and fading out. When the dash connected it is made harmless, on the
   effect list; else it strikes (and goes on after its own connection). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/hit.h"

namespace GAME_NS {
namespace pl17 {
Work* shl17_04_set(PlayerWork* p)
{
    const bool shown_only = p->hit_flag != 0;
    Work* wk = chr_obj_set(p, nullptr, shown_only ? 3 : 1, 0,
                           shown_only ? shl17_04_show_main : shl17_04_main, OBJ_SHL17_04, 0);
    if (wk) wk->facing = p->facing;
    return wk;
}

static void wave_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 117.0f);
    wk->pos[1] = o->pos[1] + 129.0f;
    wk->pos[2] = o->pos[2];
    wk->timer = 14;
    pl_char_set(wk, PL17_SET_SHOT, PL17_SH_WAVE);
    wk->spd[0] = chr_obj_fwd(wk, 10.0f);
    wk->scale[0] = wk->scale[1] = 1.0f;
}
/* One frame: 0 once the wave is over. */
static bool wave_move(Work* wk, bool struck)
{
    wk->pos[0] += wk->spd[0];
    wk->scale[0] += 0.071428575f;
    wk->scale[1] += 0.071428575f;
    if (--wk->timer < 0 || struck) {
        wk->trnsl = 0.0f;
        chr_obj_end(wk);
        return false;
    }
    if (wk->timer <= 6) wk->trnsl -= 0.14285715f;
    pl_char_move(wk);
    return true;
}

void shl17_04_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        wave_init(wk);
        wk->prio_bucket = wk->owner->prio_bucket;
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        chr_arm(wk, PL17_ATCK_WAVE);
        return;
    }
    if (wave_move(wk, wk->struck != 0)) hit_work_set(wk);
}

void shl17_04_show_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        wave_init(wk);
        wk->prio_bucket = 0;
        return;
    }
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    wave_move(wk, false);
}
} /* namespace pl17 */
} /* namespace GAME_NS */
