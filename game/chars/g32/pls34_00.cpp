/* Character 0x34's arm overlay: the arm without its fist while the fist is out, plain for the
   rocket and holding for the throw, where it carries the thrown fighter until the fist takes
   it. It shows the frame the owner's action flag names, and its second animation once the
   fist is back. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g32/pl34.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl34 {
/* The object's words. */
struct ArmWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u8 kind; /* 0-5 */
    /*0x5*/ u8 hold; /* 1: the throw's */
    /*0x6*/ u8 no;   /* the animation playing */
    /*0x7*/ u8 pad;
};
static_assert(sizeof(ArmWords) == 8);

/* The first and second animations of set 21 by kind. */
static const u8 arm_out_tbl[6] = {6, 2, 10, 18, 16, 20};
static const u8 arm_back_tbl[6] = {7, 3, 11, 19, 17, 21};

static Work* arm_set(PlayerWork* p, s32 kind, u8 hold)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls34_00_main, OBJ_ARM, static_cast<u8>(kind));
    if (!wk) return nullptr;
    ArmWords* a = chr_lw<ArmWords>(wk);
    a->kind = static_cast<u8>(kind);
    a->hold = hold;
    return wk;
}
Work* pls34_00_set(PlayerWork* p, s32 kind)
{
    return arm_set(p, kind, 0);
}
Work* pls34_00_set2(PlayerWork* p, s32 kind)
{
    return arm_set(p, kind, 1);
}

static void arm_place(Work* wk)
{
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    wk->facing = wk->owner->facing;
}

static void pls34_00_move(Work* wk);
static void pls34_00_init(Work* wk)
{
    ArmWords* a = chr_lw<ArmWords>(wk);
    chr_obj_init(wk);
    a->no = CHR_ROW(arm_out_tbl, a->kind);
    arm_place(wk);
    wk->sort_key = 1;
    pl_char_set(wk, PL34_SET_SPEC, a->no);
    pls34_00_move(wk);
}

/* While the fist is out: the frame the owner's flag names; the holding arm carries the
   victim on its marked frames. */
static void fist_wait(Work* wk, PlayerWork* o, ArmWords* a)
{
    if (wk->frame.flag != o->frame.flag) chr_char_set2(wk, PL34_SET_SPEC, a->no, o->frame.flag);
    PlayerWork* v = a->hold ? chr_victim(o) : nullptr;
    if (v && wk->frame.trigger && !local(o)->fist_back) {
        if (v->wall_hit) {
            o->pos[0] = wk->pos[0];
            o->pos[1] = wk->pos[1];
        } else {
            arm_place(wk);
        }
        catch_pos_wk_set(wk, v);
    } else {
        arm_place(wk);
    }
    if (!local(o)->fist_back) return;
    wk->routine_no[1] = 1;
    a->no = CHR_ROW(arm_back_tbl, a->kind);
    pl_char_set(wk, PL34_SET_SPEC, a->no);
}
/* The fist back: the frame the owner's flag names (0 past 10) until a marked frame. */
static void fist_end(Work* wk, PlayerWork* o, ArmWords* a)
{
    arm_place(wk);
    if (o->frame.trigger) {
        chr_obj_end(wk);
        return;
    }
    if (wk->frame.flag != o->frame.flag)
        chr_char_set2(wk, PL34_SET_SPEC, a->no, o->frame.flag > 10 ? 0 : o->frame.flag);
}

static void pls34_00_move(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    ArmWords* a = chr_lw<ArmWords>(wk);
    wk->prio_bucket = o->prio_bucket;
    const bool on = a->hold ? o->routine_no[1] == 1 && o->act == ACT_CATCH
                            : o->routine_no[1] == 0 && o->act == ACT_SPECIAL && o->sp_no == 0;
    if (!on) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == 0)
        fist_wait(wk, o, a);
    else
        fist_end(wk, o, a);
}
static WorkFn* const pls34_00_jmp[] = {pls34_00_init, pls34_00_move};

void pls34_00_main(Work* wk)
{
    CHR_PICK(pls34_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl34 */
} /* namespace GAME_NS */
