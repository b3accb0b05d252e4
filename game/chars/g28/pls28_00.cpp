/* Character 0x28's stuck card (list 3): a card on a fighter struck by the card spark damage,
   drawn in the attacker's look at a random spot on the body while the damage lasts. A
   fighter carries at most seven; each lowers the count as it leaves, and only the last three
   to leave burst. A card whose fighter was struck by another character is freed at once. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl28.h"
#include "game/effect.h"
#include "game/obj_sub.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
enum { STUCK_MAX = 7 };

Work* pls28_00_set(PlayerWork* p, u8 n)
{
    if (!p || p->elem_rep >= STUCK_MAX) return nullptr;
    Work* wk = chr_obj_set(p, nullptr, 3, 1, pl28::pls28_00_main, pl28::OBJ_CARD, n);
    if (!wk) return nullptr;
    p->elem_rep++;
    return wk;
}

namespace pl28 {
static void stuck_leave(PlayerWork* o)
{
    if (o->elem_rep) o->elem_rep--;
}
static void stuck_move(Work* wk)
{
    PlayerWork* o = static_cast<PlayerWork*>(wk->owner.get());
    wk->prio_bucket = o->prio_bucket;
    pl_char_move(wk);
    if (o->routine_no[1] == 3 && o->dm_kind == 15) {
        if (wk->routine_no[1] == 0) {
            wk->routine_no[1] = 1;
            const f32 h = o->box_top * 15.0f / 7.0f * 0.5f;
            const f32 a = h * 0.5f;
            const int angle = Rnd() * 256;
            const f32 c = nlCos(angle), s = nlSin(angle);
            wk->spd[0] = a * c + a * s * 0.125f;
            wk->spd[1] = h + a * c - a * s;
            wk->acc[1] = a;
        }
        wk->pos[0] = o->pos[0] + wk->spd[0];
        wk->pos[1] = o->pos[1] + wk->spd[1];
        wk->pos[2] = o->pos[2];
        return;
    }
    wk->routine_no[1] = 0;
    wk->disp_on = 0;
    stuck_leave(o);
    if (o->elem_rep <= 2) burst_set(o, wk->pos, 1, 8);
    chr_obj_end(wk);
}
void pls28_00_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] != 0) {
        stuck_move(wk);
        return;
    }
    /* The attacker is the fighter of the last hit: another character's card goes at once
       (its count given back). */
    PlayerWork* at = o->at_pl;
    if (!at || at->kind != 0x28) {
        stuck_leave(o);
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
    wk->owner = at;
    chr_obj_init(wk);
    wk->owner = o;
    wk->parent = at;
    wk->facing = at->facing;
    wk->sort_key = -1;
    wk->spd[0] = wk->spd[1] = 0.0f;
    pl_char_set(wk, PL28_SET_EFFECT, PL28_EF_STUCK);
    stuck_move(wk);
}
} /* namespace pl28 */
} /* namespace GAME_NS */
