/* Character 0x27's shinryuu column: five pieces stacked over the floor that follow the
   owner's x, switch once to their falling animation when the owner's rise turns down, and end
   as soon as the owner leaves the hyper's action. Display only. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl27.h"
#include "game/pl_act.h"

namespace GAME_NS {
namespace pl27 {
enum { COLUMN_PIECES = 5 };
/* Heights by variant, design units. */
static const s16 pls27_01_ofs_tbl[COLUMN_PIECES] = {0, 127, 254, 381, 508};

static void pls27_01_init(Work* wk);
static void pls27_01_move(Work* wk);
static void (*const pls27_01_jmp[])(Work*) = {
    pls27_01_init, /* 0 */
    pls27_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls27_01_main(Work* wk)
{
    CHR_PICK(pls27_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

Work* pls27_01_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (u8 v = 0; v < COLUMN_PIECES; v++)
        if (Work* wk = chr_obj_set(p, nullptr, 3, 0, pls27_01_main, OBJ_COLUMN, v)) last = wk;
    return last;
}

static void pls27_01_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 15;
    wk->timer = 0;
    const PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->floor_y + CHR_ROW(pls27_01_ofs_tbl, wk->param) * (15.0f / 7.0f);
    pl_char_set(wk, PL27_SET_EFFECT, wk->param ? PL27_EF_COLUMN : PL27_EF_COLUMN_BASE);
    pls27_01_move(wk);
}

static void pls27_01_move(Work* wk)
{
    const PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    if (o->act != ACT_HYPER) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[0] = o->pos[0];
    if (!wk->routine_no[1] && o->spd[1] < 0.0f) {
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL27_SET_EFFECT,
                    wk->param ? PL27_EF_COLUMN_FALL : PL27_EF_COLUMN_BASE_FALL);
    }
    pl_char_move(wk);
}
} /* namespace pl27 */
} /* namespace GAME_NS */
