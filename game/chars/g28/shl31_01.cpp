/* Character 0x31's volley swords: six in a column behind the owner that appear, wait 4 to 11
   frames and fly straight ahead; they end as the orbiting swords do. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl31.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl31 {
/* The swords' places from the owner by slot (design units, x toward the owner's back when it
   faces -x). */
static const s16 shl31_01_pos_tbl[SWORDS][2] = {{-54, 99}, {-60, 83}, {-56, 67},
                                                {-54, 51}, {-50, 35}, {-46, 19}};
static const s8 shl31_01_shake_tbl[8] = {-2, 2, -2, 2, -1, 1, -1, 1};
enum { VOLLEY_SPD = 1000 };

// Declared early because init ends by running the first move step itself.
static void shl31_01_move(Work* wk);
static void shl31_01_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    // The modulo keeps any param2 inside the six-row place table.
    const u8 slot = wk->param2 % SWORDS;
    // Odd slots arm PL31_ATCK_VOLLEY and even slots the record after it, so neighbours in the
    // column differ.
    chr_arm(wk, static_cast<u8>(slot & 1 ? PL31_ATCK_VOLLEY : PL31_ATCK_VOLLEY + 1));
    wk->hit_class[0] = wk->hit_class[1] = 68;
    wk->sort_key = -1;
    wk->facing = 0;
    // The side is carried by dir alone, since facing stays 0 whichever way the owner looks.
    wk->dir = o->facing ? 8 : 24;
    // Slot 0 gives -54 * 5/3 = -90, so the sword sits at the owner's x - 90, or x + 90 when facing
    // is set.
    const f32 x = static_cast<f32>(shl31_01_pos_tbl[slot][0]) * (5.0f / 3.0f);
    wk->pos[0] = o->pos[0] + (o->facing ? -x : x);
    wk->pos[1] = o->pos[1] + static_cast<f32>(shl31_01_pos_tbl[slot][1]) * (15.0f / 7.0f);
    wk->pos[2] = o->pos[2];
    wk->spd[0] = wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    pl_char_set(wk, PL31_SET_OBJ, PL31_OB_SWORD);
    shl31_01_move(wk);
}

static void shl31_01_appear(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = 1;
    chr_char_set2(wk, PL31_SET_OBJ, PL31_OB_ANGLE, sword_frame(wk->dir, wk->facing != 0));
    wk->timer = static_cast<s16>((Rnd() & 7) + 4);
}
static void shl31_01_wait(Work* wk)
{
    // A timer of 4 returns on four calls; the fifth finds 0 and switches phase, and flight starts
    // on the next call.
    if (wk->timer-- > 0) return;
    wk->routine_no[1] = 2;
    pl_voice_req(wk->owner, 33);
    wk->spd[0] = wk->spd[1] = 0.0f;
}
static void shl31_01_fly(Work* wk)
{
    // These exits remove the sword at once, skipping the routine 2 ending used below.
    if (!scr_in_x_ck(wk) || !ground_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    const PlayerWork* o = chr_owner(wk);
    // Below the owner's floor the sword passes to shl31_01_end with its sub-steps cleared, and
    // neither moves nor checks for hits on that call.
    if (o && wk->pos[1] < o->floor_y) {
        wk->routine_no[0] = 2;
        wk->routine_no[2] = wk->routine_no[3] = 0;
        return;
    }
    dir_spd_move(wk, VOLLEY_SPD);
    sword_hit_ck(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const shl31_01_move_jmp[] = {shl31_01_appear, shl31_01_wait, shl31_01_fly};
static void shl31_01_move(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    CHR_PICK(shl31_01_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
static void shl31_01_end(Work* wk)
{
    sword_end(wk, shl31_01_shake_tbl, sizeof shl31_01_shake_tbl);
}
static ObjFn* const shl31_01_jmp[] = {shl31_01_init, shl31_01_move, shl31_01_end, chr_obj_end};
static void shl31_01_sword_main(Work* wk)
{
    CHR_PICK(shl31_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
static ObjFn* const shl31_01_kind_jmp[] = {shl31_01_sword_main};

void shl31_01_main(Work* wk)
{
    // Later routines read wk->owner directly, so the owner is checked first; the init call goes
    // unchecked.
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK_DATA(shl31_01_kind_jmp, wk->param, chr_obj_end)(wk);
}

Work* shl31_01_set(PlayerWork* p, u8 kind, u8 slot)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl31_01_main, OBJ_VOLLEY, kind);
    // Init picks place and attack record from this slot, so it must be stored before main first
    // runs.
    if (wk) wk->param2 = slot;
    return wk;
}
} /* namespace pl31 */
} /* namespace GAME_NS */
