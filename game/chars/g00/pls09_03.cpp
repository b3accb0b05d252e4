/* Character 0x09's win effect: variant 0 beside the owner, which on the owner's action flag
   changes its picture once and makes its second part (variant 2); variant 1 a picture of its
   own ahead of a right-facing owner. All end when the owner leaves its win poses. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl09.h"

namespace GAME_NS {
namespace pl09 {
static void pls09_03_init(Work* wk);
static void pls09_03_move(Work* wk);
static void (*const pls09_03_jmp[])(Work*) = {
    pls09_03_init, /* 0 */
    pls09_03_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* pls09_03_set(PlayerWork* p, s32 variant)
{
    return chr_obj_set(p, nullptr, 3, 0, pls09_03_main, OBJ_PLS09_03, (u8)variant);
}

Work* pls09_03_set2(Work* wk)
{
    return chr_obj_set(wk->owner, nullptr, 3, 0, pls09_03_main, OBJ_PLS09_03, 2);
}

void pls09_03_main(Work* wk)
{
    CHR_PICK(pls09_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls09_03_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->disp_on = o->disp_on;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    switch (wk->param) {
    case 0:
        wk->prio_bucket = 0;
        pl_char_set(wk, PL09_SET_WIN, PL09_WIN_EF0);
        break;
    case 1:
        wk->prio_bucket = 7;
        if (o->facing) wk->pos[0] += 236.66666f;
        wk->facing = 0;
        pl_char_set(wk, PL09_SET_WIN, PL09_WIN_EF1);
        break;
    case 2:
        wk->prio_bucket = 7;
        pl_char_set(wk, PL09_SET_WIN, PL09_WIN_EF2);
        break;
    default:
        chr_obj_end(wk);
        return;
    }
    pls09_03_move(wk);
}

static void pls09_03_move(Work* wk)
{
    const Work* o = wk->owner;
    pl_char_move(wk);
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = wk->param == 0 ? -1 : 1;
    if (o->anim_set != PL09_SET_WIN) {
        chr_obj_end(wk);
        return;
    }
    if (wk->param != 0 || wk->routine_no[1] || !o->frame.flag) return;
    wk->routine_no[1] = 1;
    pl_char_set(wk, PL09_SET_WIN, PL09_WIN_EF0_NEXT);
    pls09_03_set2(wk);
}
} /* namespace pl09 */
} /* namespace GAME_NS */
