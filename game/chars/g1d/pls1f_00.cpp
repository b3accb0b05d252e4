/* Character 0x1F's body effects on list 3, by kind: the overlay that follows the fighter all
   round (the animation its frame's overlay number names), the missile moves' muzzle flash,
   a missile's trail and puffs, and the hunting hyper's backdrop, rising and falling pieces
   and flicker, which end once the fighter leaves the hyper. Display only. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g1d/pl1f.h"
#include "game/pl_act.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl1f {
/* By the overlay number: the effect animation and its offset's row. */
struct AnmPos {
    u8 anim, pos;
};
static const AnmPos pls1f_00_anm_tbl[62] = {
    {0, 0},   {60, 0},  {5, 1},   {6, 2},   {7, 3},   {8, 4},   {65, 23}, {5, 5},   {6, 6},
    {7, 7},   {8, 8},   {5, 13},  {8, 16},  {65, 9},  {11, 0},  {12, 0},  {13, 0},  {15, 0},
    {16, 0},  {17, 0},  {104, 0}, {105, 0}, {106, 0}, {107, 0}, {108, 0}, {109, 0}, {110, 0},
    {111, 0}, {112, 0}, {113, 0}, {114, 0}, {115, 0}, {116, 0}, {117, 0}, {118, 0}, {119, 0},
    {120, 0}, {121, 0}, {5, 26},  {115, 0}, {115, 0}, {115, 0}, {115, 0}, {115, 0}, {115, 0},
    {115, 0}, {115, 0}, {115, 0}, {115, 0}, {115, 0}, {115, 0}, {115, 0}, {115, 0}, {115, 0},
    {115, 0}, {115, 0}, {28, 20}, {29, 21}, {30, 22}, {28, 17}, {29, 18}, {30, 19},
};
/* Offsets from the fighter, x toward its back for display facing 0. */
static const f32 pls1f_00_pos_tbl[27][2] = {
    {0.0f, 0.0f},
    {-98.33333f, 141.4286f},
    {-100.0f, 128.5714f},
    {-100.0f, 117.8571f},
    {-91.66666f, 102.8571f},
    {-103.3333f, 83.57143f},
    {-103.3333f, 72.85714f},
    {-105.0f, 62.14286f},
    {-93.33333f, 45.0f},
    {-60.0f, 122.1429f},
    {-110.0f, 152.1429f},
    {-111.6667f, 167.1429f},
    {-113.3333f, 171.4286f},
    {-123.3333f, 152.1429f},
    {-121.6667f, 139.2857f},
    {-110.0f, 117.8571f},
    {-108.3333f, 117.8571f},
    {-36.66666f, -15.0f},
    {-51.66666f, -12.85714f},
    {-65.0f, 0.0f},
    {-50.0f, -6.428571f},
    {-65.0f, -4.285714f},
    {-75.0f, 8.571428f},
    {-55.0f, 141.4286f},
    {-55.0f, 141.4286f},
    {-68.33333f, 130.7143f},
    {-108.3333f, 135.0f},
};
/* The muzzle flash by the flag's low bits: its animation (NO_FLASH none) and sort byte. */
enum { NO_FLASH = 255 };
static const u8 pls1f_00_dir_anm[8] = {NO_FLASH, 1, 2, 3, 4, 31, 32, NO_FLASH};
static const s8 pls1f_00_dir_prio[8] = {-24, -18, 8, -18, 8, -18, 8, -24};
/* The trail's place on its missile by the missile's overlay number: while the trail's flag
   is set, and while it is clear. */
static const f32 pls1f_00_ofs_tbl0[9][2] = {
    {0.0f, 0.0f},           {26.66667f, -32.14286f}, {30.0f, -23.57143f},
    {35.0f, -12.85714f},    {35.0f, -2.142857f},     {13.33333f, 34.28571f},
    {18.33333f, 38.57143f}, {26.66667f, 27.85714f},  {16.66667f, 30.0f},
};
static const f32 pls1f_00_ofs_tbl1[9][2] = {
    {0.0f, 0.0f},        {26.66667f, -27.85714f}, {31.66667f, -21.42857f},
    {35.0f, -10.71428f}, {36.66666f, -2.142857f}, {16.66667f, 30.0f},
    {21.66667f, 30.0f},  {28.33333f, 21.42857f},  {26.66667f, 21.42857f},
};

/* The object's own words after the kit's: the parent of a piece. */
struct Words { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ ChrLink parent;
};
static_assert(sizeof(Words) == 12);

/* x at an offset from a reference work: added at its display facing 0, taken away otherwise. */
static f32 at_x(const Work* ref, f32 ofs)
{
    return ref->pos[0] + (ref->facing ? -ofs : ofs);
}
static bool in_hunting(const Work* o)
{
    const PlayerWork* p = static_cast<const PlayerWork*>(o);
    return p->act == ACT_HYPER && p->sp_no == SP_HUNTING;
}
static u8 ef_step(Work* wk)
{
    return ef_char_move(wk);
}
static void ef_end(Work* wk)
{
    wk->routine_no[0] = 2;
}
/* The end of a blinking piece: it shows on odd frames of the system counter once its counter
   has run out, and ends with its timer. */
static void piece_fly(Work* wk)
{
    chr_motion(wk);
    if (--wk->timer < 0) {
        ef_end(wk);
        return;
    }
    if (wk->timer2 > 0)
        wk->timer2--;
    else
        wk->disp_on = Sys->frame_cnt & 1;
}

/* ---- the kinds' inits ------------------------------------------------------------------------ */

static void overlay_init(Work* wk)
{
    wk->disp_on = 0;
    wk->dir = 0;
    ef_char_set(wk, PL1F_SET_EFFECT, 0);
}
static void flash_init(Work* wk)
{
    const u8 sub = wk->dir;
    const u8* anim = CHR_ROW_OR_NONE(pls1f_00_dir_anm, sub);
    if (!anim || *anim == NO_FLASH) {
        ef_end(wk);
        return;
    }
    wk->sort_key = pls1f_00_dir_prio[sub];
    ef_char_set(wk, PL1F_SET_EFFECT, *anim);
}
static void trail_init(Work* wk)
{
    wk->sort_key = -10;
    ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_TRAIL);
}
static void puff_init(Work* wk)
{
    const Work* m = chr_link_get(&chr_lw<Words>(wk)->parent);
    if (!m) {
        ef_end(wk);
        return;
    }
    wk->sort_key = -8;
    const bool low = wk->dir == 2;
    const f32 ox = low ? -28.333332f : -53.333332f;
    wk->pos[0] = m->pos[0] + (m->facing ? ox : -ox);
    wk->pos[1] = m->pos[1] + (low ? 42.85714f : 0.0f);
    chr_speeds_clr(wk);
    wk->acc[0] = m->facing ? -0.052083332f : 0.052083332f;
    wk->acc[1] = 0.06696428f;
    ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_PUFF);
}
static void hunt_back_init(Work* wk)
{
    const Work* o = wk->owner;
    wk->timer = 129;
    wk->sort_key = 10;
    wk->facing = o->facing;
    wk->pos[0] = o->pos[0] + (o->facing ? -53.333332f : 53.333332f);
    wk->pos[1] = o->pos[1];
    ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_HUNT_BACK);
    pls1f_00_set2(wk, PLS00_HUNT_FLICKER, 0);
}
static void hunt_rise_init(Work* wk)
{
    const Work* o = wk->owner;
    wk->dir = 1;
    wk->timer = 24;
    wk->timer2 = 16;
    wk->sort_key = -8;
    wk->facing = o->facing;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 53.333332f);
    wk->pos[1] = o->pos[1];
    wk->spd[0] = chr_obj_fwd(o, -3.3333333f);
    wk->acc[0] = chr_obj_fwd(o, 0.0065104165f);
    wk->spd[1] = 12.857142f;
    wk->acc[1] = -0.53571427f;
    ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_HUNT_PIECE);
}
static void hunt_fall_init(Work* wk)
{
    const Work* o = wk->owner;
    wk->dir = 11;
    wk->timer = 24;
    wk->timer2 = 16;
    wk->sort_key = 18;
    wk->rot[2] = 0x8000; /* upside down */
    wk->pos[0] = o->pos[0] - chr_obj_fwd(o, 225.0f);
    wk->pos[1] = o->pos[1] + 713.5714f;
    wk->spd[0] = chr_obj_fwd(o, 3.3333333f);
    wk->acc[0] = chr_obj_fwd(o, 0.0065104165f);
    wk->spd[1] = -12.857142f;
    wk->acc[1] = -0.53571427f;
    ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_HUNT_PIECE);
}
static void hunt_flicker_init(Work* wk)
{
    wk->sort_key = 8;
    ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_HUNT_FLICKER);
}
static void init_none(Work* wk)
{
    ef_end(wk);
}
static WorkFn* const pls1f_00_init_jmp[PLS00_KINDS] = {
    overlay_init,      /* 0 */
    flash_init,        /* 1 */
    trail_init,        /* 2 */
    puff_init,         /* 3 */
    init_none,         /* 4: never made */
    hunt_back_init,    /* 5 */
    hunt_rise_init,    /* 6 */
    hunt_fall_init,    /* 7 */
    hunt_flicker_init, /* 8 */
};

/* ---- the kinds' moves ------------------------------------------------------------------------ */

/* Shown while the owner's frame names an overlay number the table has; a new number starts
   its animation, the same one plays on. */
static void overlay_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const Work* o = wk->owner;
    const u8 n = static_cast<u8>(o->frame.hold[1]);
    const AnmPos* r = CHR_ROW_OR_NONE(pls1f_00_anm_tbl, n);
    wk->disp_on = n != 0 && r != nullptr;
    if (!r) return;
    if (n != wk->dir) {
        wk->dir = n;
        ef_char_set(wk, PL1F_SET_EFFECT, r->anim);
    } else {
        ef_step(wk);
    }
    wk->sort_key = wk->frame.flag ? 8 : -8;
    const f32* ofs = pls1f_00_pos_tbl[r->pos];
    wk->pos[0] = at_x(o, ofs[0]);
    wk->pos[1] = o->pos[1] + ofs[1];
    wk->facing = o->facing;
}
static void flash_move(Work* wk)
{
    if (ef_step(wk) & 0x80) ef_end(wk);
}
/* On its missile while it flies; a number past the rows leaves it where it is. */
static void trail_move(Work* wk)
{
    const Work* m = chr_link_get(&chr_lw<Words>(wk)->parent);
    if (!m || m->routine_no[0] > 1 || m->routine_no[1]) {
        ef_end(wk);
        return;
    }
    const u8 n = static_cast<u8>(m->frame.hold[1]);
    const f32(*row)[2] = wk->frame.flag ? CHR_ROW_OR_NONE(pls1f_00_ofs_tbl0, n)
                                        : CHR_ROW_OR_NONE(pls1f_00_ofs_tbl1, n);
    if (row) {
        wk->pos[0] = at_x(m, (*row)[0]);
        wk->pos[1] = m->pos[1] + (*row)[1];
    }
    wk->facing = m->facing;
    ef_step(wk);
}
static void puff_move(Work* wk)
{
    chr_motion(wk);
    if (ef_step(wk) & 0x80) ef_end(wk);
}
static void hunt_back_move(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        if (in_hunting(wk->owner) && --wk->timer >= 0) {
            ef_step(wk);
            return;
        }
        wk->routine_no[1] = 1;
        ef_char_set(wk, PL1F_SET_EFFECT, PL1F_EF_HUNT_BACK_END);
    }
    if (ef_step(wk) & 0x80) ef_end(wk);
}
static void hunt_rise_move(Work* wk)
{
    if (!in_hunting(wk->owner)) {
        ef_end(wk);
        return;
    }
    ef_step(wk);
    if (wk->dir) {
        wk->dir--;
        return;
    }
    piece_fly(wk);
}
/* High above and behind the owner for its delay, then lower and falling. */
static void hunt_fall_move(Work* wk)
{
    const Work* o = wk->owner;
    if (!in_hunting(o)) {
        ef_end(wk);
        return;
    }
    ef_step(wk);
    if (wk->dir) {
        if (--wk->dir) return;
        wk->routine_no[1] = 1;
        wk->sort_key = -8;
        wk->pos[0] = o->pos[0] - chr_obj_fwd(o, 140.0f);
        wk->pos[1] = o->pos[1] + 516.4285f;
        return;
    }
    piece_fly(wk);
}
/* Shown on bit 0 of its parent's flag, at one of two places by the frame counter; a parent's
   flag of 255 ends it. */
static void hunt_flicker_move(Work* wk)
{
    const Work* b = chr_link_get(&chr_lw<Words>(wk)->parent);
    if (!in_hunting(wk->owner) || !b || b->frame.flag == 255) {
        ef_end(wk);
        return;
    }
    wk->disp_on = b->frame.flag & 1;
    if (!wk->disp_on) return;
    const bool even = !(Sys->frame_cnt & 1);
    wk->pos[0] = at_x(b, even ? -256.66666f : -213.33333f);
    wk->pos[1] = b->pos[1] + (even ? 242.14285f : 252.85713f);
    ef_step(wk);
}
static WorkFn* const pls1f_00_move_jmp[PLS00_KINDS] = {
    overlay_move,      /* 0 */
    flash_move,        /* 1 */
    trail_move,        /* 2 */
    puff_move,         /* 3 */
    init_none,         /* 4 */
    hunt_back_move,    /* 5 */
    hunt_rise_move,    /* 6 */
    hunt_fall_move,    /* 7 */
    hunt_flicker_move, /* 8 */
};

/* ---- the phases ------------------------------------------------------------------------------ */

static void pls1f_00_move(Work* wk)
{
    if (chr_slow_hold()) return;
    wk->prio_bucket = wk->owner->prio_bucket;
    CHR_PICK(pls1f_00_move_jmp, wk->param, init_none)(wk);
}
static void pls1f_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->pal_rows = wk->owner->pal_rows;
    wk->pos[0] = wk->owner->pos[0];
    wk->pos[1] = wk->owner->pos[1];
    CHR_PICK(pls1f_00_init_jmp, wk->param, init_none)(wk);
    if (wk->routine_no[0] == 1) pls1f_00_move(wk);
}
static void pls1f_00_end(Work* wk)
{
    wk->routine_no[0] = 3;
    wk->disp_on = 0;
}
static void pls1f_00_free(Work* wk)
{
    wk->disp_on = 0;
    work_free(wk);
}
static WorkFn* const pls1f_00_jmp[] = {
    pls1f_00_init, /* 0 */
    pls1f_00_move, /* 1 */
    pls1f_00_end,  /* 2 */
    pls1f_00_free, /* 3 */
};

void pls1f_00_main(Work* wk)
{
    CHR_PICK(pls1f_00_jmp, wk->routine_no[0], pls1f_00_free)(wk);
}

Work* pls1f_00_set2(Work* parent, u8 kind, u8 sub)
{
    Work* o = parent->owner;
    if (!o) return nullptr;
    Work* wk = chr_obj_set(o, parent, 3, 0, pls1f_00_main, OBJ_PLS00, kind);
    if (!wk) return nullptr;
    wk->dir = sub;
    chr_link_set(&chr_lw<Words>(wk)->parent, parent);
    return wk;
}

/* The fighter's own overlay lives as long as its record: none is made while it has one. */
static bool has_overlay(const PlayerWork* p)
{
    for (const Work* wk = work_top[3]; wk; wk = wk->next)
        if (wk->routine.get() == pls1f_00_main && wk->owner.get() == p &&
            wk->param == PLS00_OVERLAY && wk->routine_no[0] < 2)
            return true;
    return false;
}
} /* namespace pl1f */

Work* pls1f_00_set(PlayerWork* p, s32 kind, s32 sub)
{
    using namespace pl1f;
    if (kind == PLS00_OVERLAY && has_overlay(p)) return nullptr;
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls1f_00_main, OBJ_PLS00, static_cast<u8>(kind));
    if (wk) wk->dir = static_cast<u8>(sub);
    return wk;
}
} /* namespace GAME_NS */
