/* Boss form 0x19's blast: held in front of the owner while the owner's frames carry their
   action flag, the heavy blast wider and striking again on each marked frame; then it closes
   and plays out. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl19.h"
#include "game/hit.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl19 {
Work* shl19_01_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl19_01_main, OBJ_BLAST, variant);
}

static void shl19_01_move(Work* wk, PlayerWork* o)
{
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 96.666664f);
    wk->pos[1] = o->pos[1] + 180.0f;
    wk->pos[2] = o->pos[2];
    if (!o->frame.flag) {
        wk->routine_no[0] = 2; /* the close plays out, then the record is freed */
        wk->scale[0] = 1.0f;
        pl_char_set(wk, PL19_SET_SHOT, PL19_SH_BLAST_CLOSE);
        return;
    }
    pl_char_move(wk);
    if (chr_sig(wk)) wk->scale[0] = wk->param == 1 ? 2.0f : 1.0f;
    if (wk->param == 1 && wk->frame.jump) {
        wk->frame.jump = 0;
        chr_arm(wk, PL19_ATCK_BLAST_REARM);
    }
    hit_work_set(wk);
}

void shl19_01_main(Work* wk)
{
    PlayerWork* o = static_cast<PlayerWork*>(wk->owner.get());
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    switch (wk->routine_no[0]) {
    case 0:
        chr_obj_init(wk);
        wk->prio_bucket = 9;
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        chr_arm(wk, static_cast<u8>(PL19_ATCK_BLAST + (wk->param ? 1 : 0)));
        pl_char_set(wk, PL19_SET_SHOT, PL19_SH_BLAST);
        [[fallthrough]];
    case 1:
        if (chr_owner_ck(wk, OWNER_FIGHT)) return;
        shl19_01_move(wk, o);
        return;
    case 2:
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    default:
        chr_obj_free(wk);
        return;
    }
}
} /* namespace pl19 */
} /* namespace GAME_NS */
