/* Character 0x1C's entrance beam: a head high above the player and eight parts spread evenly
   between it and the falling player, until the player lands. Each part follows the head it
   was given and ends without it; the entrance goes on either way. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl1c.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl1c {
struct BeamWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink head;
};
static_assert(sizeof(BeamWords) == 12);
static BeamWords* bw(Work* wk)
{
    return chr_lw<BeamWords>(wk);
}

Work* pls1c_01_set(PlayerWork* p, u8 part)
{
    return chr_obj_set(p, nullptr, 3, 0, pls1c_01_main, OBJ_PLS1C_01, part);
}
void pls1c_01_head(Work* part, Work* head)
{
    chr_link_set(&bw(part)->head, head);
}

static void pls1c_01_move(Work* wk, const PlayerWork* o)
{
    /* The beam ends with the landing (the entrance's phase 3). */
    if (o->routine_no[1] != 0 || o->routine_no[2] > 2) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    if (wk->param == 0) {
        wk->pos[1] = o->pos[1] + 304.28571f;
        return;
    }
    const Work* head = chr_link_get(&bw(wk)->head);
    if (!head) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[1] = o->pos[1] + (head->pos[1] - o->pos[1] - 34.285713f) * 0.125f * wk->param;
}

void pls1c_01_main(Work* wk)
{
    const PlayerWork* o = chr_obj_owner(wk);
    if (!o) return;
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        wk->pos[2] = o->pos[2];
        wk->sort_key = static_cast<s8>(0xFF);
        ef_char_set(wk, PL1C_SET_EF, wk->param ? PL1C_EF_BEAM : PL1C_EF_BEAM_HEAD);
    }
    pls1c_01_move(wk, o);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
