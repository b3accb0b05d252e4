/* Character 0x02's launch flash: where the fighter stands when its charge shot leaves, one
   play of its animation. It hits nothing. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl02.h"

namespace GAME_NS {
namespace pl02 {
static void shl02_03_init(Work* wk);
static void shl02_03_move(Work* wk);
static void shl02_03_end(Work* wk);
static void (*const shl02_03_jmp[])(Work*) = {
    shl02_03_init, /* 0 */
    shl02_03_move, /* 1 */
    shl02_03_end,  /* 2 */
    chr_obj_end,   /* 3 free */
};

Work* shl02_03_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl02_03_main, 0x0000, 0);
}

void shl02_03_main(Work* wk)
{
    CHR_PICK(shl02_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl02_03_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    wk->prio_bucket = 11;
    pl_char_set(wk, PL02_SET_OBJ, PL02_OBJ_FLASH);
    shl02_03_move(wk);
}

static void shl02_03_move(Work* wk)
{
    if (pl_char_move(wk) & 0x80) shl02_03_end(wk);
}

static void shl02_03_end(Work* wk)
{
    wk->routine_no[0]++;
    wk->disp_on = 0;
}
} /* namespace pl02 */
} /* namespace GAME_NS */
