/* Character 0x27's shippu flashes: a pair made on a marker of the rush, placed by the
   marker's row beside the owner (the second a little lower), each playing its animation
   once. Display only. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g1d/pl27.h"

namespace GAME_NS {
namespace pl27 {
/* By variant: the offset from the owner (x in design units), the facing flip. */
static const s16 pls27_02_ofs_tbl[4][2] = {{0, 0}, {0, 0}, {4, 33}, {75, -4}};
static const u8 pls27_02_dir_tbl[4] = {0, 1, 1, 1};

static void pls27_02_init(Work* wk);
static void pls27_02_move(Work* wk);
static void (*const pls27_02_jmp[])(Work*) = {
    pls27_02_init, /* 0 */
    pls27_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls27_02_main(Work* wk)
{
    CHR_PICK(pls27_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* A variant past the tables makes nothing. */
Work* pls27_02_set(PlayerWork* p, u8 variant)
{
    if (!CHR_ROW_OR_NONE(pls27_02_dir_tbl, variant)) return nullptr;
    Work* last = nullptr;
    for (s16 k = 0; k < 2; k++)
        if (Work* wk = chr_obj_set(p, nullptr, 3, 0, pls27_02_main, OBJ_FLASH, variant)) {
            wk->timer = k;
            last = wk;
        }
    return last;
}

static void pls27_02_pos_set(Work* wk)
{
    const Work* o = wk->owner;
    const s16* ofs = pls27_02_ofs_tbl[wk->param & 3];
    const f32 dx = ofs[0] * (5.0f / 3.0f);
    wk->pos[0] = wk->facing ? o->pos[0] - dx : o->pos[0] + dx;
    wk->pos[1] = o->pos[1] + ofs[1] - (wk->timer ? 34.285713f : 0.0f);
}

static void pls27_02_init(Work* wk)
{
    const s16 k = wk->timer;
    chr_obj_init(wk);
    wk->timer = k;
    wk->prio_bucket = 0;
    if (pls27_02_dir_tbl[wk->param & 3]) wk->facing = static_cast<s16>(wk->facing ^ 1);
    pls27_02_pos_set(wk);
    pl_char_set(wk, PL27_SET_EFFECT, PL27_EF_FLASH);
    pls27_02_move(wk);
}

static void pls27_02_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    pls27_02_pos_set(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl27 */
} /* namespace GAME_NS */
