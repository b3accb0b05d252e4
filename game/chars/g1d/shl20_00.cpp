/* Character 0x20's shots (list 1): the spike's ball, which the owner's own blow strikes (it is
   registered with the other side) and which bounces and blinks away once the spike is over;
   the sand pillar ahead of the owner; and the ssand hyper's wave, a lead and two rows of
   pieces that sweep across the screen together and land at most ten blows in all. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl20.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl20 {
/* The wave's words after the kit's: the lead keeps the signals its pieces share. */
struct WaveWords { /* 16 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ s8 sig;   /* 1 a connection this frame, -1 the wave spent */
    /*0x05*/ u8 pause; /* frames no piece attacks after a connection */
    /*0x06*/ u8 last;  /* the last two blows' attack */
    /*0x07*/ u8 pad;
    /*0x08*/ ChrLink lead; /* a piece's lead */
};
static_assert(sizeof(WaveWords) == 16 && offsetof(WaveWords, lead) == 8);
static WaveWords* wv(Work* wk)
{
    return chr_lw<WaveWords>(wk);
}

/* The ball's launch by strength (a CPU's byte past the rows: the first): x forward, y up. */
struct BallRow {
    f32 spd_x, spd_y;
};
static const BallRow shl20_00_spd_tbl[4] = {
    {15.0f, 5.357142f}, {9.166666f, 7.5f}, {12.083333f, 8.571428f}, {3.3333333f, 16.071428f}};

Work* shl20_00_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl20_00_main, OBJ_ID, variant);
}
/* A piece of the wave, moved before its lead in each frame. */
static Work* shl20_00_part_set(Work* lead, u8 variant)
{
    Work* wk = chr_obj_set(lead->owner, lead, 1, 3, shl20_00_main, OBJ_ID, variant);
    if (wk) chr_link_set(&wv(wk)->lead, lead);
    return wk;
}

/* ---- the spike's ball ---------------------------------------------------------------------- */
enum { BL_FLY, BL_STRUCK, BL_BOUND, BL_VANISH };
static void ball_init(Work* wk)
{
    chr_obj_init(wk);
    pl20_anim_keep(wk);
    const Work* o = wk->owner;
    wk->struck = 0;
    wk->side = static_cast<u8>(o->side ^ 1); /* only the owner's side strikes it */
    wk->hit_class[0] = 0;
    wk->hit_class[1] = 0x44;
    wk->box_front = wk->box_back = 40;
    const BallRow& r = CHR_ROW(shl20_00_spd_tbl, wk->sw_lv);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 13.333333f);
    wk->pos[1] = o->pos[1] + 68.571426f;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_obj_fwd(wk, r.spd_x);
    wk->spd[1] = r.spd_y;
    wk->acc[0] = 0.0f;
    wk->acc[1] = -0.4017857f;
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_BALL);
}
static f32 owner_floor(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o ? o->floor_y : 0.0f;
}
static void ball_fly(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (!pl20_same_anim(wk)) {
        wk->routine_no[1] = BL_BOUND; /* the spike is over: it drops */
        return;
    }
    if (wk->struck) {
        wk->routine_no[1] = BL_STRUCK;
        pl_char_set(wk, PL20_SET_OBJ, PL20_OB_BALL_STRUCK);
        return;
    }
    if (wk->pos[1] <= owner_floor(wk)) {
        wk->routine_no[1] = BL_BOUND;
        wk->routine_no[2] = 1;
        wk->pos[1] = owner_floor(wk);
        pl_char_set(wk, PL20_SET_OBJ, PL20_OB_BALL_BOUND);
        return;
    }
    hit_work_set(wk);
}
static void ball_struck(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
/* The two states of a bounce: falling to the floor, then lying there until the first frame
   without a flag (or the animation's end); true on the frame it leaves the floor. */
static bool ball_bounce(Work* wk)
{
    if (wk->routine_no[2] == 0) {
        pl_char_move(wk);
        chr_motion(wk);
        if (wk->pos[1] > owner_floor(wk)) return false;
        wk->routine_no[2] = 1;
        wk->pos[1] = owner_floor(wk);
        pl_char_set(wk, PL20_SET_OBJ, PL20_OB_BALL_BOUND);
        return false;
    }
    if (chr_flag_held(wk, pl_char_move(wk))) return false;
    wk->routine_no[2] = 0;
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_BALL);
    return true;
}
static void ball_bound(Work* wk)
{
    if (!ball_bounce(wk)) return;
    wk->routine_no[1] = BL_VANISH;
    wk->spd[1] *= -0.5f; /* the first bounce at half its landing speed */
    wk->timer = 64;
}
static void ball_vanish(Work* wk)
{
    if (ball_bounce(wk)) wk->spd[1] = -wk->spd[1];
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = Sys->frame_cnt & 1;
}
static void (*const shl20_00_spike_move_jmp[])(Work*) = {
    ball_fly,    /* 0 */
    ball_struck, /* 1 */
    ball_bound,  /* 2 */
    ball_vanish, /* 3 */
};
static void ball_move(Work* wk)
{
    if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    CHR_PICK(shl20_00_spike_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}

/* ---- the sand pillar: one arming, for as long as the sand's animation plays ---------------- */
static void pillar_move(Work* wk)
{
    if (!pl20_same_anim(wk) || (pl_char_move(wk) & 0x80)) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}
static void pillar_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, static_cast<u8>(PL20_ATCK_PILLAR + chr_sw_lv(wk)));
    pl20_anim_keep(wk);
    wk->pos[0] = wk->owner->pos[0] + chr_obj_fwd(wk, 106.666664f);
    wk->pos[1] = owner_floor(wk);
    wk->pos[2] = wk->owner->pos[2];
    pl_char_set(wk, PL20_SET_OBJ, PL20_OB_PILLAR);
}

/* ---- the sand wave --------------------------------------------------------------------------
   The lead lays out two rows of pieces behind the screen's rear edge, each piece 64 design
   units behind the one before (a piece the pool refuses leaves no gap), and stays behind the
   last. All sweep forward at 40 a frame; every connection of any of them counts once against
   the budget of 10 in the lead and stops all attacks for 8 frames; the last two blows use the
   last attack. A piece whose lead is gone attacks no more. timer2 (the lead): the budget. */
enum { WAVE_BUDGET = 10, WAVE_PAUSE = 8 };
/* What the lead and its pieces set up alike, after the common init. */
static void wave_common(Work* wk, u8 no)
{
    wk->disp_on = 0;
    wk->prio_bucket = 8;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->timer = 128;
    wk->spd[0] = chr_obj_fwd(wk, 40.0f);
    wk->acc[0] = 0.0f;
    chr_arm(wk, PL20_ATCK_WAVE);
    wk->box_front = 255;
    wk->box_back = 32;
    pl_char_set(wk, PL20_SET_OBJ, no);
}
/* One row: count pieces of variant from x, stepping back; the cursor and the index move only
   for the pieces made. */
static void wave_row(Work* lead, u8 variant, u32 count, f32* x, f32 y)
{
    u8 index = 0;
    for (u32 i = 0; i < count; i++) {
        Work* wk = shl20_00_part_set(lead, variant);
        if (!wk) continue;
        wk->pos[0] = *x;
        wk->pos[1] = y;
        wk->pos[2] = lead->owner->pos[2];
        wk->param2 = index++;
        *x += chr_obj_fwd(lead, -106.666664f);
    }
}
static void wave_init(Work* wk)
{
    chr_obj_init(wk);
    const f32 rear = scr_work.eye[0] + (wk->facing ? -320.0f : 320.0f);
    const f32 y = owner_floor(wk) - 51.42857f;
    f32 x = rear + chr_obj_fwd(wk, -53.333332f);
    wave_row(wk, SH_WAVE_PIECE, 21, &x, y);
    x = rear + chr_obj_fwd(wk, -1226.6666f);
    wave_row(wk, SH_WAVE2_PIECE, 20, &x, y);
    wk->param2 = 20;
    wave_common(wk, static_cast<u8>(PL20_OB_WAVE + wk->param2));
    wk->timer2 = WAVE_BUDGET;
    WaveWords* w = wv(wk);
    w->sig = 0;
    w->pause = 0;
    w->last = 0;
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = wk->owner->pos[2];
}
static void part_init(Work* wk)
{
    const u8 base = wk->param == SH_WAVE_PIECE ? PL20_OB_WAVE : PL20_OB_WAVE2;
    chr_obj_init(wk);
    wave_common(wk, static_cast<u8>(base + wk->param2));
}
/* A connection of this piece or the lead, or its owner out of normal control, signals the
   lead; then it attacks again every frame unless the pause or the spent wave holds it. */
static void wave_attack(Work* wk, WaveWords* lead)
{
    if (wk->routine_no[1]) return;
    if (!lead) { /* the lead is gone: no budget to count against */
        wk->routine_no[1] = 1;
        wk->hit_class[0] = 0;
        return;
    }
    const PlayerWork* o = chr_owner(wk);
    if (!o || o->routine_no[1] != 0) {
        wk->routine_no[1] = 1;
        lead->sig = 1;
        lead->pause = WAVE_PAUSE;
        wk->hit_flag = 0;
    } else if (wk->hit_flag) {
        lead->sig = 1;
        lead->pause = WAVE_PAUSE;
        wk->hit_flag = 0;
    }
    if (lead->pause) {
        wk->hit_class[0] = 0;
    } else if (lead->sig < 0) {
        wk->routine_no[1] = 1;
    } else {
        wk->hit_class[0] = 0x42;
        chr_arm(wk, lead->last ? PL20_ATCK_WAVE_LAST : PL20_ATCK_WAVE);
    }
}
/* The sweep: out of sight past the screen, and gone once its time is out too. */
static void wave_sweep(Work* wk)
{
    wk->pos[0] += wk->spd[0];
    wk->timer--;
    wk->disp_on = 1;
    if (!scr_in_x_ck(wk)) {
        wk->disp_on = 0;
        if (wk->timer < 0) {
            chr_obj_end(wk);
            return;
        }
    }
    hit_work_set(wk);
}
static void wave_move(Work* wk)
{
    WaveWords* w = wv(wk);
    if (w->sig > 0) {
        if (--wk->timer2 > 0) {
            w->sig = 0;
            if (wk->timer2 <= 2) w->last = 1;
        } else {
            w->sig = -1;
        }
    }
    if (w->pause) w->pause--;
    wave_attack(wk, w);
    wave_sweep(wk);
}
static void part_move(Work* wk)
{
    Work* lead = chr_link_get(&wv(wk)->lead);
    wave_attack(wk, lead ? wv(lead) : nullptr);
    wave_sweep(wk);
}

typedef void ShFn(Work* wk);
static ShFn* const shl20_00_spike_jmp[] = {ball_init, ball_move, chr_obj_end, chr_obj_free};
static ShFn* const shl20_00_sand_jmp[] = {pillar_init, pillar_move, chr_obj_end, chr_obj_free};
static ShFn* const shl20_00_ssand_jmp[] = {wave_init, wave_move, chr_obj_end, chr_obj_free};
static ShFn* const shl20_00_ssand_part_jmp[] = {part_init, part_move, chr_obj_end, chr_obj_free};

void shl20_00_main(Work* wk)
{
    switch (wk->param) {
    case SH_BALL:
        CHR_PICK(shl20_00_spike_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    case SH_PILLAR:
    case 2:
    case 3:
        CHR_PICK(shl20_00_sand_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    case SH_WAVE:
    case SH_WAVE2:
        CHR_PICK(shl20_00_ssand_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    case SH_WAVE_PIECE:
    case SH_WAVE2_PIECE:
        CHR_PICK(shl20_00_ssand_part_jmp, wk->routine_no[0], chr_obj_end)(wk);
        return;
    default:
        chr_index_fault("shl20_00_jmp", wk->param, 8, true);
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl20 */
} /* namespace GAME_NS */
