/* Character 0x1E's teleport afterimage: a still copy of the fighter's frame at its making, on
   list 3 in bucket 15, shown for 7 frames. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl1e.h"

namespace GAME_NS {
namespace pl1e {
enum { AFTER_FRAMES = 7 };

static void pls1e_02_init(Work* wk);
static void pls1e_02_move(Work* wk);
static void (*const pls1e_02_jmp[])(Work*) = {
    pls1e_02_init, /* 0 */
    pls1e_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls1e_02_main(Work* wk)
{
    CHR_PICK(pls1e_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* param: the fighter's overlay number at the making. */
Work* pls1e_02_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 3, 0, pls1e_02_main, OBJ_AFTER, p->frame.hold[1]);
}

/* The fighter's drawing state copied whole holds its frame: no animation plays. */
static void pls1e_02_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 15;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    wk->pos[2] = wk->owner->pos[2];
    wk->timer = AFTER_FRAMES;
}

static void pls1e_02_move(Work* wk)
{
    if (--wk->timer <= 0) chr_obj_end(wk);
}
} /* namespace pl1e */
} /* namespace GAME_NS */
