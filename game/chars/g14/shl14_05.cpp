/* Character 0x14's rush arm: swung with the giant's rush animation (its turn and size by the
   animation), carrying the five pieces that hit; at the rush's end it plays its own end. It
   does not hit. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl14.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl14 {
/* By the owner's rush animation (38-44): the arm's turn, and its size; then the arm's offset
   from the owner, turned with it. */
static const u32 shl14_05_rot[7] = {0xE200, 0xF400, 0xF400, 0, 0x0C00, 0x0C00, 0x1800};
struct ArmScale {
    f32 x, y;
};
static const ArmScale shl14_05_tbl[7] = {
    {1.8f, 1.5f}, {1.5f, 1.5f}, {1.5f, 1.5f}, {1.49f, 1.5f},
    {1.0f, 1.5f}, {1.0f, 1.5f}, {0.8f, 1.5f},
};
static const f32 arm_ofs[2] = {-70.0f, -8.5714283f};

enum { AR_RIDE, AR_AFTER, ARM_PIECES = 5 };

static void pos_set(Work* wk, const PlayerWork* o)
{
    const u16 a = static_cast<u16>(wk->rot[2]);
    const f32 s = nlSin(a), c = nlCos(a);
    const f32 x = arm_ofs[0] * c - arm_ofs[1] * s;
    const f32 y = arm_ofs[0] * s + arm_ofs[1] * c;
    wk->pos[0] = o->pos[0] + chr_fwd(o, x);
    wk->pos[1] = o->pos[1] + y;
    wk->pos[2] = o->pos[2];
    const ArmScale& k = CHR_ROW(shl14_05_tbl, o->anim_no - PL14_HY_ENOU_RUSH_TOP);
    wk->scale[0] = k.x;
    wk->scale[1] = k.y;
    wk->prio_bucket = o->prio_bucket;
    wk->sort_key = -1;
}

Work* shl14_05_set(PlayerWork* p, Work* blow)
{
    Work* wk = chr_obj_set(p, blow, 1, 0, shl14_05_main, OBJ_SHL14_05, 0);
    if (!wk) return nullptr;
    chr_obj_init(wk); /* routine byte 0 to the move phase, shown */
    chr_arm(wk, PL14_ATCK_ENOU_RUSH);
    wk->rot[2] = blow->rot[2];
    pos_set(wk, p);
    pl_char_set(wk, PL14_SET_HYPER, PL14_HY_ARM);
    for (u8 i = 0; i < ARM_PIECES; i++) shl14_06_set(p, wk, i);
    return wk;
}

static void shl14_05_ride(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    pl_char_move(wk);
    const u8 sp = o->sp_no, rb2 = o->routine_no[2];
    if ((sp == SP_ENOU && rb2 == EN_RUSH_END) || (sp == SP_ENOU_AUTO && rb2 == EA_END) ||
        o->anim_no < PL14_HY_ENOU_RUSH_TOP) {
        wk->routine_no[1] = AR_AFTER;
        pl_char_set(wk, PL14_SET_HYPER, PL14_HY_ARM_AFTER);
        return;
    }
    if ((sp == SP_ENOU && rb2 == EN_SHRINK) || (sp == SP_ENOU_AUTO && rb2 == EA_SHRINK) ||
        o->act != ACT_HYPER) {
        chr_obj_end(wk);
        return;
    }
    chr_lw<ChrObjWords>(wk)->no = o->anim_no;
    wk->rot[2] = static_cast<s32>(CHR_ROW(shl14_05_rot, o->anim_no - PL14_HY_ENOU_RUSH_TOP));
    pos_set(wk, o);
}
static void shl14_05_after(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static WorkFn* const shl14_05_move_jmp[2] = {shl14_05_ride, shl14_05_after};
static void shl14_05_init(Work*) {}
static void shl14_05_move(Work* wk)
{
    CHR_PICK(shl14_05_move_jmp, wk->routine_no[1], shl14_05_after)(wk);
}
static void shl14_05_end(Work* wk)
{
    chr_obj_end(wk);
}
static WorkFn* const shl14_05_jmp[4] = {shl14_05_init, shl14_05_move, shl14_05_end, shl14_05_end};

void shl14_05_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl14_05_jmp, wk->routine_no[0], shl14_05_end)(wk);
}
} /* namespace pl14 */
} /* namespace GAME_NS */
