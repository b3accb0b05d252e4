/* Character 0x09's footstep frost: a puff of frost at the foot that the walk's action flag
   names (variants 0-3), played once. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl09.h"

namespace GAME_NS {
namespace pl09 {
static void pls09_01_init(Work* wk);
static void pls09_01_move(Work* wk);
static void (*const pls09_01_jmp[])(Work*) = {
    pls09_01_init, /* 0 */
    pls09_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

/* By variant: x and y from the owner, in design units. */
static const s16 pls09_01_ofs_tbl[4][2] = {{14, -6}, {13, -1}, {-23, -7}, {-24, -2}};

Work* pls09_01_set(PlayerWork* p, s32 variant)
{
    if (variant < 0 || variant > 3) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pls09_01_main, OBJ_PLS09_01, (u8)variant);
}

void pls09_01_main(Work* wk)
{
    CHR_PICK(pls09_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls09_01_init(Work* wk)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    const u8 v = wk->param & 3;
    const f32 x = pls09_01_ofs_tbl[v][0] * 1.6666666f;
    wk->pos[0] = o->pos[0] + (o->facing ? -x : x);
    wk->pos[1] = o->pos[1] + pls09_01_ofs_tbl[v][1] * 2.142857f;
    wk->pos[2] = o->pos[2];
    pl_char_set(wk, PL09_SET_CMD, PL09_CMD_FROST + (v & 1));
    pls09_01_move(wk);
}

static void pls09_01_move(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl09 */
} /* namespace GAME_NS */
