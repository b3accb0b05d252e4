/* Character 0x05's shield shots: the flash at a shield half (variant 0), which follows the
   half while it lives and fires the shot (variant 1) forward of the fighter. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl05.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl05 {
// Runs a half's shot as two linked objects. The flash copies the half's position and priority on
// each move, and its init creates the shot, whose parent link is the flash. routine_no[0] picks
// init or move, then param picks the flash's or the shot's handler. The shot reads its parent
// once, for its starting place, then flies at its own speed until it hits or leaves the view.
struct ShotWords { /* 12 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ ChrLink parent; /* the half (of the flash) or the flash (of the shot) */
};
static_assert(sizeof(ShotWords) == 12 && offsetof(ShotWords, parent) == 4);

static void shl05_01_init(Work* wk);
static void shl05_01_move(Work* wk);
static void (*const shl05_01_jmp[])(Work*) = {
    shl05_01_init, /* 0 */
    shl05_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

static ShotWords* words(Work* wk)
{
    return chr_lw<ShotWords>(wk);
}

Work* shl05_01_set(Work* parent, s32 variant)
{
    Work* wk = chr_obj_set(parent->owner, parent, 1, 0, shl05_01_main, OBJ_SHL05_01, (u8)variant);
    if (wk) chr_link_set(&words(wk)->parent, parent);
    return wk;
}

void shl05_01_main(Work* wk)
{
    CHR_PICK(shl05_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void at_parent(Work* wk)
{
    const Work* p = chr_link_get(&words(wk)->parent);
    // With the parent gone the last position stays, so the flash plays out where its half
    // vanished.
    if (!p) return;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
}

static void flash_init(Work* wk)
{
    wk->prio_bucket = 0;
    at_parent(wk);
    // Comes after at_parent, so the flash already stands at the half when the shot copies its
    // position.
    shl05_01_set(wk, 1);
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_FLASH);
}
static void shot_init(Work* wk)
{
    const PlayerWork* o = static_cast<const PlayerWork*>(static_cast<Work*>(wk->owner));
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL05_ATCK_SHIELD_SHOT);
    wk->prio_bucket = 0;
    at_parent(wk);
    wk->box_top = wk->box_bottom = wk->box_front = 16;
    wk->box_back = 64;
    wk->facing = o->face;
    // Must come before the speed is set, or it would wipe it.
    chr_speeds_clr(wk);
    wk->spd[0] = o->face ? 10.833333f : -10.833333f;
    pl_char_set(wk, PL05_SET_OBJ, PL05_OB_SHOT);
}
static void (*const shl05_01_init_jmp[])(Work*) = {flash_init, shot_init};

static void flash_move(Work* wk)
{
    if (const Work* p = chr_link_get(&words(wk)->parent)) wk->prio_bucket = p->prio_bucket;
    at_parent(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void shot_move(Work* wk)
{
    chr_motion(wk);
    pl_char_move(wk);
    // Tested before hit_work_set, so a shot that has hit ends on its next move without registering
    // its attack again.
    if (wk->hit_flag || !scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}
static void (*const shl05_01_move_jmp[])(Work*) = {flash_move, shot_move};

static void shl05_01_init(Work* wk)
{
    chr_obj_init(wk);
    CHR_PICK(shl05_01_init_jmp, wk->param, chr_obj_end)(wk);
}
static void shl05_01_move(Work* wk)
{
    CHR_PICK(shl05_01_move_jmp, wk->param, chr_obj_end)(wk);
}
} /* namespace pl05 */
} /* namespace GAME_NS */
