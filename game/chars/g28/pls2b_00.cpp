/* Character 0x2B's companion's dropped piece: thrown up and back from the companion, then
   falling until it leaves the screen. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2b.h"
#include "game/obj_sub.h"

#include <cstring>

namespace GAME_NS {
namespace pl2b {
/* By direction, for a display facing 0 (x negated otherwise). */
static const f32 pls2b_00_pos_tbl[3][2] = {
    {-35.0f, 180.0f}, {-20.0f, 199.28571f}, {-36.666664f, 162.85714f}};
/* spd_x, acc_x, spd_y, acc_y */
static const f32 pls2b_00_spd_tbl[4] = {5.0f, 0.0f, 17.142857f, -2.142857f};

Work* pls2b_00_set(Work* parent, Work* owner, u8 dir)
{
    return chr_obj_set(owner, parent, 3, 1, pls2b_00_main, OBJ_PIECE, dir);
}

static void pls2b_00_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* par = wk->parent ? static_cast<Work*>(wk->parent) : static_cast<Work*>(wk->owner);
    memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
           reinterpret_cast<const u8*>(par) + SPRITE_BLOCK_FIRST, SPRITE_BLOCK_SIZE);
    wk->disp_on = 1;
    wk->prio_bucket = 0;
    wk->facing = par->facing;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    const f32 mx = wk->facing ? -1.0f : 1.0f;
    const f32* ofs = CHR_ROW(pls2b_00_pos_tbl, wk->param);
    wk->pos[0] = par->pos[0] + mx * ofs[0];
    wk->pos[1] = par->pos[1] + ofs[1];
    wk->pos[2] = par->pos[2];
    wk->spd[0] = mx * pls2b_00_spd_tbl[0];
    wk->acc[0] = mx * pls2b_00_spd_tbl[1];
    wk->spd[1] = pls2b_00_spd_tbl[2];
    wk->acc[1] = pls2b_00_spd_tbl[3];
    pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_PIECE);
}

static void pls2b_00_move(Work* wk)
{
    chr_motion(wk);
    pl_char_move(wk);
    if (!scr_in_ck(wk)) chr_obj_end(wk);
}
static WorkFn* const pls2b_00_jmp[] = {pls2b_00_init, pls2b_00_move};

void pls2b_00_main(Work* wk)
{
    CHR_PICK(pls2b_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2b */
} /* namespace GAME_NS */
