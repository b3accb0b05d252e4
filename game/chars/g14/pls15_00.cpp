/* Character 0x15's first effect file: midori's after-image at the leap's start and its
   arrival mark at the target, okite's overlay on the pulled opponent, and an after-image that
   turns while its frames name a marker. Each kind looks as its owner and plays the owner's
   animations (the overlay an effect animation). */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g14/pl15.h"

namespace GAME_NS {
namespace pl15 {
Work* pls15_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls15_00_main, PLS15_00, kind);
}

/* The owner in midori's dive or its landing: a special move it has not been hit out of. */
static bool in_midori(const PlayerWork* o)
{
    return o->act == ACT_SPECIAL && o->routine_no[1] == 0;
}

/* ---- 0 and 3: the after-images ------------------------------------------------------------- */

static void after_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 0;
    chr_char_set2(wk, PL15_SET_SPEC, PL15_SP_MIDORI, 6);
}
static void after_move(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void after_rot_move(Work* wk)
{
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    wk->rot[2] = wk->frame.jump ? -4096 : 0;
}

/* ---- 1: the arrival mark --------------------------------------------------------------------
   It plays to its flag (or its animation's end) and lights the marker; it waits while the dive
   runs, moves under the landing fighter, and ends with the landing; a dive cut short plays its
   fading end. */
enum { MK_WAIT, MK_DIVE, MK_LANDED, MK_FADE };
static void mark_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 7;
    pl_char_set(wk, PL15_SET_SPEC, PL15_SP_MIDORI_LAND);
}
static void mark_fade(Work* wk)
{
    wk->routine_no[1] = MK_FADE;
    pl_char_set(wk, PL15_SET_SPEC, PL15_SP_MARK_END);
}
static void mark_move(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    const u8* landed = chr_owner_local(wk, LOC_MIDORI_LAND);
    if (!o || !landed) {
        chr_obj_end(wk);
        return;
    }
    switch (wk->routine_no[1]) {
    case MK_WAIT:
        if (!chr_sig_or_end(&wk->frame.flag, pl_char_move(wk))) return;
        wk->routine_no[1] = MK_DIVE;
        pls15_01_ef_set(wk, PLS01_LIGHT);
        return;
    case MK_DIVE:
        if (*landed) {
            wk->routine_no[1] = MK_LANDED;
            wk->pos[0] = o->pos[0];
            return;
        }
        if (!in_midori(o)) mark_fade(wk);
        return;
    case MK_LANDED:
        if (!in_midori(o)) {
            mark_fade(wk);
            return;
        }
        if (o->anim_set == PL15_SET_SPEC && o->anim_no == PL15_SP_MIDORI_LAND) chr_obj_end(wk);
        return;
    default:
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
}

/* ---- 2: the overlay on the pulled opponent --------------------------------------------------
   Drawn at the owner in the opponent's colours, at frame (marker - 1) of its effect animation
   while the owner's throw frames name a marker; gone on the first frame without one. */
static void pulled_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        if (PlayerWork* v = chr_victim(o)) wk->pl_slot = v->pl_slot;
        wk->prio_bucket = 7;
        wk->param2 = 0xFF;
    }
    wk->disp_on = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    const u8 marker = o->frame.jump;
    if (!marker || o->anim_set != PL15_SET_THROW) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = 1;
    if (marker == wk->param2) return;
    wk->param2 = marker;
    chr_ef_char_set2(wk, PL15_SET_EFFECT, PL15_EF_PULLED, marker - 1u);
}

typedef void ObjFn(Work* wk);
static void none(Work* wk)
{
    chr_obj_end(wk);
}
static ObjFn* const t0_jmp[2] = {after_init, after_move};
static ObjFn* const t1_jmp[2] = {mark_init, mark_move};
static ObjFn* const t3_jmp[2] = {after_init, after_rot_move};

void pls15_00_main(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    switch (wk->param) {
    case PLS00_AFTER:
        CHR_PICK(t0_jmp, wk->routine_no[0], none)(wk);
        return;
    case PLS00_MARK:
        CHR_PICK(t1_jmp, wk->routine_no[0], none)(wk);
        return;
    case PLS00_PULLED:
        pulled_main(wk);
        return;
    case PLS00_AFTER_ROT:
        CHR_PICK(t3_jmp, wk->routine_no[0], none)(wk);
        return;
    default:
        chr_index_fault("pls15_00_jmp", wk->param, PLS00_KINDS, true);
        none(wk);
        return;
    }
}
} /* namespace pl15 */
} /* namespace GAME_NS */
