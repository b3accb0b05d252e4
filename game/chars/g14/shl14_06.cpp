/* Character 0x14's rush pieces: five hidden hitting boxes along the swinging arm, armed again
   at their own flags while the giant's rush (or its fixed cycle) runs. Each holds its arm
   through a link and ends once the arm is gone. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl14.h"
#include "game/hit.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl14 {
/* By piece: its distance along the arm. */
static const s16 shl14_06_ofs[5] = {-80, -160, -240, -320, -400};

struct PieceWords { /* over lw */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ChrLink arm;
};

static void pos_set(Work* wk, const Work* arm, const PlayerWork* o)
{
    const u16 a = static_cast<u16>(arm->rot[2]);
    const f32 d = CHR_ROW(shl14_06_ofs, wk->param);
    wk->pos[0] = arm->pos[0] + chr_fwd(o, d * nlCos(a));
    wk->pos[1] = arm->pos[1] + d * nlSin(a);
    wk->pos[2] = arm->pos[2];
}

Work* shl14_06_set(PlayerWork* p, Work* arm, u8 piece)
{
    Work* wk = chr_obj_set(p, arm, 1, 0, shl14_06_main, OBJ_SHL14_06, piece);
    if (!wk) return nullptr;
    chr_obj_init(wk); /* routine byte 0 to the move phase */
    chr_link_set(&chr_lw<PieceWords>(wk)->arm, arm);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL14_ATCK_ENOU_RUSH);
    wk->disp_on = 0;
    pos_set(wk, arm, p);
    pl_char_set(wk, PL14_SET_HYPER, PL14_HY_ARM_PIECE);
    return wk;
}

static void shl14_06_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    const Work* arm = chr_link_get(&chr_lw<PieceWords>(wk)->arm);
    if (!arm || chr_obj_ended(arm) || !enou_rush_on(o)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    if (chr_sig(wk)) chr_arm(wk, PL14_ATCK_ENOU_RUSH);
    hit_work_set(wk);
    chr_lw<PieceWords>(wk)->kit.no = o->anim_no;
    pos_set(wk, arm, o);
    wk->prio_bucket = 0;
}
static void shl14_06_init(Work*) {}
static void shl14_06_end(Work* wk)
{
    chr_obj_end(wk);
}
static WorkFn* const shl14_06_jmp[4] = {shl14_06_init, shl14_06_move, shl14_06_end, shl14_06_end};

void shl14_06_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl14_06_jmp, wk->routine_no[0], shl14_06_end)(wk);
}
} /* namespace pl14 */
} /* namespace GAME_NS */
