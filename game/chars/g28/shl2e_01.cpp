/* Character 0x2E's repulsion blasts: four around the fighter by index, the last two facing
   backward, each held at its height above the owner for its animation; all of them gone the
   moment the owner leaves its special set. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2e.h"
#include "game/hit.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2e {
Work* shl2e_01_set(PlayerWork* p, s32 kind, s32 index)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl2e_01_main, OBJ_BLAST, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(index & 3);
    return wk;
}

void shl2e_01_body(Work* wk, const Shl2eBlastRow* r)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const Work* o = wk->owner.get();
    if (o->anim_set != r->life_set) {
        chr_obj_end(wk);
        return;
    }
    const u8 i = wk->param2 & 3;
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->sort_key = 1;
        wk->pos[2] = o->pos[2];
        chr_arm(wk, r->atck[i]);
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        pl_char_set(wk, PL2E_SET_OBJ, r->no[chr_sw_lv(wk)][i]);
        if (i >= 2) wk->facing = static_cast<s16>(wk->facing ? 0 : 1);
    }
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1] + r->up[i] * (15.0f / 7.0f);
    hit_work_set(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

void shl2e_01_main(Work* wk)
{
    shl2e_01_body(wk, &shl2e_01_row);
}
} /* namespace pl2e */
} /* namespace GAME_NS */
