/* Character 0x04's win effect: two objects beside the opponent (variant 0 behind, 1 in
   front) that play their animation while the win pose lasts, then once more to its end. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl04.h"
#include "game/pl_act.h"

namespace GAME_NS {
namespace pl04 {
// Each call runs the stage in routine_no[0], and routine_no[1] splits the move stage into looping
// and finishing. The setter tags its two objects through param2, which init reads to pick bucket
// and animation. Position is taken once, in init, so they don't follow the opponent.
static void pls04_01_init(Work* wk);
static void pls04_01_move(Work* wk);
static void (*const pls04_01_jmp[])(Work*) = {
    pls04_01_init, /* 0 */
    pls04_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls04_01_main(Work* wk)
{
    CHR_PICK(pls04_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

Work* pls04_01_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (u8 v = 0; v < 2; v++) {
        last = chr_obj_set(p, nullptr, 3, 0, pls04_01_main, OBJ_PLS04_01, 0);
        if (last) last->param2 = v;
    }
    // This is the second object's result: null here can still leave the first one alive.
    return last;
}

static void pls04_01_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* p = static_cast<const PlayerWork*>(static_cast<Work*>(wk->owner));
    const bool front = wk->param2 == 1;
    wk->prio_bucket = front ? 12 : 11;
    // With no opponent, the fighter's own position is the base.
    const Work* o = p->opp ? static_cast<const Work*>(p->opp) : static_cast<const Work*>(p);
    wk->pos[0] = o->pos[0] + (p->facing ? -213.33333f : 213.33333f);
    wk->pos[1] = o->pos[1];
    wk->facing = p->facing;
    ef_char_set(wk, PL04_SET_EFFECT, front ? PL04_EF_WIN_FRONT : PL04_EF_WIN);
}

static void pls04_01_move(Work* wk)
{
    const PlayerWork* p = static_cast<const PlayerWork*>(static_cast<Work*>(wk->owner));
    const u8 moved = ef_char_move(wk);
    if (wk->routine_no[1] == 0) {
        // Leaving the pose counts only on a frame with jump set; returning ignores this call's
        // 0x80, so the finishing pass starts next call.
        if (wk->frame.jump && p->act != ACT_WIN) wk->routine_no[1] = 1;
        return;
    }
    if (!(moved & 0x80)) return;
    // From 1 to 2: chr_obj_end runs on the next call, and the object is hidden until then.
    wk->routine_no[0]++;
    wk->disp_on = 0;
}
} /* namespace pl04 */
} /* namespace GAME_NS */
