/* Character 0x26's effects (list 3, the flashes list 4): the trails and glows of its attacks,
   which make the owner's colours alternate between two rows of its effect colours each frame
   and put them back when they end; the crusher's flash and glow; the entrance's ring; and
   the teleport's decoys, three copies of the fighter at the places it did not choose. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g1d/pl26.h"
#include "game/ef_com.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl26 {
/* The behaviour and the effect animation of each variant. */
enum { B_A, B_B, B_C, B_D, B_E, B_F, B_G, B_WARP, B_NONE };
struct EfRow {
    u8 kind; /* B_ */
    u8 no;   /* of set 27 */
    u8 prio; /* display bucket */
};
static const EfRow ef_rows[EF_VARIANTS] = {
    {B_A, 0, 0},
    {B_A, 1, 0},
    {B_A, 2, 0},
    {B_A, 3, 0},
    {B_A, 4, 0},
    {B_A, 5, 0},
    {B_B, 6, 0},
    {B_C, 7, 0},
    {B_D, PL26_EF_FLASH, 0},
    {B_E, PL26_EF_GLOW, 7},
    {B_F, PL26_EF_J_FLASH, 0},
    {B_E, PL26_EF_J_GLOW, 7},
    {B_NONE, 0, 0},
    {B_G, PL26_EF_RING, 0},
    {B_WARP, 0, 0},
};
/* The flashes restart on the owner's overlay number: by it, the animation of set 27. */
static const u8 pls26_00_tbl[4] = {PL26_EF_FLASH, PL26_EF_FLASH, PL26_EF_FLASH + 1,
                                   PL26_EF_FLASH + 2};
static const u8 pls26_00_j_tbl[4] = {PL26_EF_J_FLASH, PL26_EF_J_FLASH, PL26_EF_J_FLASH + 1, 0};
/* The decoys' height over the opponent, by piece. */
static const f32 pls26_00_ofs_tbl[4] = {205.71428f, 205.71428f, 0.0f, 0.0f};

Work* pls26_00_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 3, 0, pls26_00_main, OBJ_EFFECT, variant);
}
Work* pls26_00_crusher_flash_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 4, 0, pls26_00_main, OBJ_EFFECT, variant);
}
Work* pls26_00_warp_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (u8 k = 0; k < 4; k++) {
        Work* wk = chr_obj_set(p, nullptr, 3, 0, pls26_00_main, OBJ_EFFECT, EF_WARP);
        if (!wk) break;
        wk->param2 = k;
        last = wk;
    }
    return last;
}

/* The owner's palette block from its effect colours: the two rows by turns, or the first. */
static void block_alt(Work* wk, s32 block)
{
    Work* o = wk->owner;
    const s32 row = 2 * o->col_no + ((Sys->frame_cnt & 1) ? 0 : 1);
    ef_color_set(o, block, row, 1);
}
static void block_steady(Work* wk)
{
    Work* o = wk->owner;
    ef_color_set(o, 1, 2 * o->col_no, 1);
}
static void restore(Work* wk)
{
    if (PlayerWork* o = chr_owner(wk)) pl_color_set(o, 0);
}
static void done(Work* wk)
{
    restore(wk);
    chr_obj_end(wk);
}
static void at_owner(Work* wk)
{
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    wk->pos[2] = wk->owner->pos[2];
    wk->prio_bucket = 0;
    wk->disp_on = 1;
}

/* The owner's animation as it is at the first frame (the move may have started its next one
   after making the object). */
static void anim_keep(Work* wk)
{
    ChrObjWords* k = chr_lw<ChrObjWords>(wk);
    k->set = wk->owner->anim_set;
    k->no = wk->owner->anim_no;
}
static void ef_init(Work* wk)
{
    chr_obj_init(wk);
    anim_keep(wk);
    const EfRow& r = CHR_ROW(ef_rows, wk->param);
    if (r.kind == B_NONE) {
        chr_obj_end(wk);
        return;
    }
    if (r.kind == B_WARP) {
        PlayerWork* o = chr_owner(wk);
        wk->routine_no[1] = wk->routine_no[2] = 0;
        wk->disp_on = 0;
        wk->prio_bucket = 0;
        if (!o || wk->param2 == (o->routine_no[3] & 3)) chr_obj_end(wk);
        return;
    }
    at_owner(wk);
    if (r.kind == B_G) {
        if (const PlayerWork* o = chr_owner(wk)) wk->pos[1] = o->floor_y;
    }
    wk->prio_bucket = static_cast<s8>(r.prio);
    wk->timer = 0;
    ef_char_set(wk, PL26_SET_EFFECT, r.no);
}

/* A: the effect steps on the owner's overlay cues, the colours alternating meanwhile. */
static void ef_a(Work* wk)
{
    at_owner(wk);
    if (!chr_obj_same_anim(wk)) {
        done(wk);
        return;
    }
    Work* o = wk->owner;
    if (o->frame.hold[1]) {
        o->frame.hold[1] = 0;
        if (ef_char_move(wk) & 0x80) {
            done(wk);
            return;
        }
    }
    block_alt(wk, 1);
}
/* B: the effect steps each frame until it or the owner's animation ends. */
static void ef_b(Work* wk)
{
    at_owner(wk);
    if (!chr_obj_same_anim(wk) || (ef_char_move(wk) & 0x80)) {
        done(wk);
        return;
    }
    block_alt(wk, 1);
}
/* C: as long as the owner's animation, held while the owner's hit stop runs. */
static void ef_c(Work* wk)
{
    at_owner(wk);
    if (!chr_obj_same_anim(wk)) {
        done(wk);
        return;
    }
    if (!wk->owner->catch_cnt) ef_char_move(wk);
    block_alt(wk, 1);
}
/* D and F: a flash that restarts on each new overlay number the owner names (a number past
   the table keeps the flash as it is); the colours steady at its end. */
static void ef_flash(Work* wk, const u8* tbl, bool alt)
{
    at_owner(wk);
    const s8 n = wk->owner->frame.hold[1];
    if (!chr_obj_same_anim(wk) || n == 0) {
        block_steady(wk);
        chr_obj_end(wk);
        return;
    }
    const u8 u = static_cast<u8>(n);
    const u8* no = nullptr;
    if (tbl == pls26_00_tbl)
        no = CHR_ROW_OR_NONE(pls26_00_tbl, u);
    else
        no = CHR_ROW_OR_NONE(pls26_00_j_tbl, u);
    if (no && wk->timer != u) {
        wk->timer = u;
        ef_char_set(wk, PL26_SET_EFFECT, *no);
    } else {
        ef_char_move(wk);
    }
    if (alt) block_alt(wk, 1);
}
/* E: the rush's glow; the owner restores its colours itself. */
static void ef_e(Work* wk)
{
    at_owner(wk);
    wk->prio_bucket = 7;
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    Work* o = wk->owner;
    if (o->frame.hold[1]) {
        o->frame.hold[1] = 0;
        ef_char_move(wk);
    }
    block_alt(wk, 0);
    block_alt(wk, 1);
}
/* G: the landing ring, once through. */
static void ef_g(Work* wk)
{
    wk->prio_bucket = 0;
    wk->disp_on = 1;
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* ---- the decoys -------------------------------------------------------------------------------
 */
static bool in_warp(const PlayerWork* o)
{
    return o->routine_no[0] == 1 && o->routine_no[1] == 0 && o->act == ACT_HYPER &&
           o->sp_no == SP_WARP;
}
/* Shown with the owner, as far from the camera's x as the owner, on the other side for the
   even pieces (the left places) or this side for the odd ones. */
static void warp_wait(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o->disp_on) return;
    wk->routine_no[1]++;
    wk->disp_on = 1;
    const u8 k = wk->param2 & 3;
    const f32 eye = scr_work.eye[0];
    const f32 d = o->pos[0] > eye ? o->pos[0] - eye : eye - o->pos[0];
    wk->pos[0] = (k & 1) ? eye + d : eye - d;
    const PlayerWork* v = o->opp.get();
    wk->pos[1] = (v ? v->pos[1] : o->floor_y) + pls26_00_ofs_tbl[k];
    wk->pos[2] = o->pos[2];
    wk->facing = (k & 1) ? 0 : 1;
    pl_char_set(wk, PL26_SET_SPEC, PL26_SP_DECOY);
}
static void warp_appear(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1]++;
    pl_char_set(wk, PL26_SET_SPEC, PL26_SP_DECOY_VANISH);
}
static void warp_vanish(Work* wk)
{
    const u8 moved = pl_char_move(wk);
    chr_sig(wk);
    if (moved & 0x80) chr_obj_end(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const pls26_00_warp_move_jmp[] = {warp_wait, warp_appear, warp_vanish};
static void ef_warp(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (!o || !in_warp(o)) {
        chr_obj_end(wk);
        return;
    }
    CHR_PICK(pls26_00_warp_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}

static void ef_move(Work* wk)
{
    switch (CHR_ROW(ef_rows, wk->param).kind) {
    case B_A:
        ef_a(wk);
        break;
    case B_B:
        ef_b(wk);
        break;
    case B_C:
        ef_c(wk);
        break;
    case B_D:
        ef_flash(wk, pls26_00_tbl, false);
        break;
    case B_F:
        ef_flash(wk, pls26_00_j_tbl, true);
        break;
    case B_E:
        ef_e(wk);
        break;
    case B_G:
        ef_g(wk);
        break;
    case B_WARP:
        ef_warp(wk);
        break;
    default:
        chr_obj_end(wk);
        break;
    }
}
static ObjFn* const pls26_00_jmp[] = {ef_init, ef_move, chr_obj_end, chr_obj_free};

void pls26_00_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(pls26_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl26 */
} /* namespace GAME_NS */
