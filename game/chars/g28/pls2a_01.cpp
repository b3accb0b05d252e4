/* Character 0x2A's dash and idle effect: kind 0 the standing idle effect (sub 0 or 1) on the
   floor under the fighter, to its animation's end; kind 1 the dash's (sub 1 the back dash's,
   mirrored) with the fighter, until the fighter's animation changes. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2a.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl2a {
static void pls2a_01_init(Work* wk);
static void pls2a_01_move(Work* wk);
static void (*const pls2a_01_jmp[])(Work*) = {
    pls2a_01_init, /* 0 */
    pls2a_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls2a_01_main(Work* wk)
{
    CHR_PICK(pls2a_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* param: the kind; param2: the sub. */
Work* pls2a_01_set(PlayerWork* p, u32 kind, u32 sub)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls2a_01_main, OBJ_DASH_EF, static_cast<u8>(kind & 1));
    if (wk) wk->param2 = static_cast<u8>(sub & 1);
    return wk;
}

static void place(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    wk->pos[0] = o->pos[0];
    wk->pos[2] = o->pos[2];
    wk->prio_bucket = o->prio_bucket;
    if (wk->param == 0) {
        wk->pos[1] = o->floor_y;
        wk->facing = o->facing;
    } else {
        wk->pos[1] = o->pos[1];
    }
}

static void pls2a_01_init(Work* wk)
{
    chr_obj_init(wk);
    wk->sort_key = -1;
    if (wk->param == 0) {
        ef_char_set(wk, PL2A_SET_EFFECT, PL2A_EF_IDLE + wk->param2);
    } else {
        if (wk->param2) wk->facing = static_cast<s16>(wk->facing ^ 1);
        ef_char_set(wk, PL2A_SET_EFFECT, PL2A_EF_DASH);
    }
    place(wk);
}

static void pls2a_01_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_SET)) return;
    place(wk);
    if ((ef_char_move(wk) & 0x80) && wk->param == 0) chr_obj_end(wk);
}
} /* namespace pl2a */
} /* namespace GAME_NS */
