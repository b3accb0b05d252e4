/* Characters 0x1C's and 0x1D's figures, fourteen kinds: the hyper combos' (0-4) run or fly in
   from a screen edge, gather into the player while the hyper's main part runs and leave when
   it ends; the win poses' (5-10) walk up to the winning player and release its pose (its timer
   set to 0); the entrances' (11-13) carry the entering player in. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/ef_com.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
// Laid over the work's own words through fw(), with the object kit's words first. The col words
// serve kind 8's colour fade and base serves kind 9; the other kinds leave both alone.
struct FigWords { /* 20 bytes */
    /*0x00*/ ChrObjWords kit;
    /*0x04*/ ColWords col;
    /*0x0C*/ f32 base; /* kind 9: the height it bobs about */
    /*0x10*/ u8 pad[4];
};
// The size and the place of col are pinned here, so a field added or resized stops the build
// instead of shifting the words under a live object.
static_assert(sizeof(FigWords) == 20 && offsetof(FigWords, col) == 4);
static FigWords* fw(Work* wk)
{
    return chr_lw<FigWords>(wk);
}

/* Where the kind 11 figure carries its rider, by its frame marker (design units). */
static const s16 pls1c_07_shake[8][2] = {
    {3, 5}, {2, 4}, {1, 3}, {0, 2}, {0, 4}, {0, 4}, {1, 5}, {2, 5},
};

// Differs from pls1c_07_set2 only in the number handed to chr_obj_set after the null (3 here, 4
// there). The result can be null, as the other callers of chr_obj_set in these sources allow for.
Work* pls1c_07_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls1c_07_main, OBJ_PLS1C_07, kind);
}
Work* pls1c_07_set2(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 4, 0, pls1c_07_main, OBJ_PLS1C_07, kind);
}

/* ---- shared steps -------------------------------------------------------------------------- */
static void anim(Work* wk, u8 set, u8 no)
{
    pl_char_set(wk, set, no);
}
// Moves the animation on one step and takes bit 0x80 of the result as its end, so call it at most
// once a frame.
static bool play(Work* wk)
{
    return (pl_char_move(wk) & 0x80) != 0;
}
/* A phase that waits for its own frame's flag: the animation's end stands for it. */
static bool play_sig(Work* wk)
{
    // The move comes first, so the flag tested is that of the frame just reached. Its result is
    // kept because a second call would move the animation twice.
    const u8 moved = pl_char_move(wk);
    return wk->frame.flag || (moved & 0x80);
}
// routine_no[3] is the phase within a kind, apart from routine_no[0], which tells a new object
// from a running one. Timer, speeds and animation carry over, so a phase that needs others sets
// them itself.
static void next(Work* wk)
{
    wk->routine_no[3]++;
}
static void show(Work* wk, bool on)
{
    wk->be_flag = wk->disp_on = on ? 1 : 0;
}
// Closes an eighth of the remaining distance per call: from 80 away it moves 10, then 8.75. It
// nears the target without a definite arrival, so the phases that use it end on a timer or a
// signal, not on position.
static void toward(f32* v, f32 to)
{
    *v += (to - *v) * 0.125f;
}
// The point d ahead of the owner: a nonzero facing looks toward +x, so an owner at 200 with d 80
// gives 280, and 120 when facing is 0.
static f32 front(const Work* o, f32 d)
{
    return o->facing ? o->pos[0] + d : o->pos[0] - d;
}
static bool in_win(const PlayerWork* o)
{
    return o->act == ACT_WIN;
}
/* x reached d from the owner, coming in the way the figure faces. */
static bool reached(const Work* wk, const Work* o, f32 d)
{
    // Tested with >= and <= because a step of several units will seldom hit the point exactly.
    // With the owner at 200, d 80 and facing set, it holds from x 120 on; at() then gives that
    // same 120 to snap to.
    return wk->facing ? wk->pos[0] >= o->pos[0] - d : wk->pos[0] <= o->pos[0] + d;
}
static f32 at(const Work* wk, const Work* o, f32 d)
{
    return wk->facing ? o->pos[0] - d : o->pos[0] + d;
}
/* Off the camera's edge behind the owner, moving in. */
static void from_behind(Work* wk, const Work* o)
{
    // Sets only x and its speed; the caller gives facing and height. At 6.6666665 a frame the 80
    // units outside the edge take about 12 frames to cross.
    if (o->facing) {
        wk->pos[0] = scr_work.left - 80.0f;
        wk->spd[0] = 6.6666665f;
    } else {
        wk->pos[0] = scr_work.right + 80.0f;
        wk->spd[0] = -6.6666665f;
    }
}
/* From the front edge toward the owner, facing it. */
static void from_front(Work* wk, const Work* o, f32 spd)
{
    // The facing is set before the speed, because chr_obj_fwd works from the figure it is handed.
    wk->facing = static_cast<s16>(o->facing ? 0 : 1);
    wk->pos[0] = o->facing ? scr_work.right + 80.0f : scr_work.left - 80.0f;
    wk->spd[0] = chr_obj_fwd(wk, spd);
}
/* The win figures' leave: off the screen, then the end. */
static void leave(Work* wk)
{
    // Sets no speed of its own: it relies on the walk's speed still being in the figure, so a
    // phase that can lead here must not clear it.
    chr_motion(wk);
    if (!scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
}
/* The walk in: played and moved on while the win lasts; after it, the leave phase out and
   false. */
static bool walk_in(Work* wk, const PlayerWork* o, u8 out)
{
    // The figure is moved even on the frame the win ends. On false the phase has already been
    // changed, so the caller must return without calling next().
    pl_char_move(wk);
    chr_motion(wk);
    if (in_win(o)) return true;
    wk->routine_no[3] = out;
    return false;
}
// Shared by kinds 5 to 13. It clears the speeds and sets all four box sides to 16, so a kind must
// set its own speed or box after this call, as kind 10 does.
static void win_figure_init(Work* wk, PlayerWork* o)
{
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    wk->pos[2] = o->pos[2];
    chr_speeds_clr(wk);
    pl_shadow_set(wk);
}

/* ---- 0-4, the hyper figures ---------------------------------------------------------------
   The owner out of its hyper (hit, or another action) clears the mark and raises the signal:
   every figure comes out and leaves. */
static void hyper_guard(PlayerWork* o)
{
    // Called before the kind's own step, so phases 3 and 4 see the cleared mark in the same frame.
    // Earlier phases don't look at it: a figure still coming in finishes its entry and wait first.
    if (o->routine_no[1] == 0 && o->act == ACT_HYPER) return;
    Local* l = local(o);
    l->hyper_mark = MARK_NONE;
    l->signal = 1;
}
static void hyper_wait(Work* wk, PlayerWork* o)
{
    // The bit of the other side: side 0 gives 2, side 1 gives 1. While it is set in freeze, both
    // the countdown and the animation stand still, so the wait counts only unfrozen frames.
    const u8 opp = static_cast<u8>(1u << ((o->side ^ 1) & 1));
    if (vs_sys_work.freeze & opp) return;
    if (--wk->timer <= 0) next(wk);
    pl_char_move(wk);
}
// Phase 4 may have hidden the figure, so it is shown again here. The speed follows the figure's
// facing, which the caller must settle beforehand.
static void beat_leave_set(Work* wk)
{
    wk->routine_no[3] = 5;
    show(wk, true);
    chr_speeds_clr(wk);
    wk->spd[0] = chr_obj_fwd(wk, 6.6666665f);
    wk->spd[1] = 4.285714f;
}
/* Kinds 0 and 1 from behind, kind 2 (the harlo) from the front. */
static void pls1c_07_beat(Work* wk, PlayerWork* o)
{
    const bool harlo = wk->param == 2;
    // The height above the player at which a hidden figure comes back out; the harlo's is about 17
    // more than the others'.
    const f32 ride_y = harlo ? 102.85714f : 85.71428f;
    const Local* l = local(o);
    switch (wk->routine_no[3]) {
    case 0:
        next(wk);
        wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
        wk->timer = 16;
        chr_speeds_clr(wk);
        if (harlo) {
            from_front(wk, o, 6.6666665f);
        } else {
            wk->facing = o->facing;
            from_behind(wk, o);
        }
        // The height hangs from the camera's top edge, not from the floor, so the figure comes in
        // at the same place on the screen wherever the camera is.
        wk->pos[1] = scr_work.top - 205.71428f;
        wk->pos[2] = o->pos[2];
        anim(wk, PL1C_SET_FIG, harlo ? PL1C_FG_HARLO : PL1C_FG_BEAT);
        pl_shadow_set(wk);
        [[fallthrough]];
    case 1:
        chr_motion(wk);
        // Phase 0 falls through to here, so the first move is made on the starting frame. Sixteen
        // moves of 6.6666665 make about 106.7, which brings the figure from 80 outside the edge to
        // some 26.7 inside if the camera stands still.
        if (--wk->timer <= 0) {
            next(wk);
            wk->timer = 32;
        }
        pl_char_move(wk);
        return;
    case 2:
        hyper_wait(wk, o);
        return;
    case 3:
        // Mark and signal together decide: both set, the figure gathers to the player; mark set
        // and signal down, it hides and goes to phase 4; mark gone, it leaves from where it is.
        if (l->hyper_mark) {
            if (l->signal) {
                toward(&wk->pos[0], o->pos[0]);
                toward(&wk->pos[1], o->pos[1] + 85.71428f);
            } else {
                next(wk);
                show(wk, false);
            }
        } else {
            beat_leave_set(wk);
        }
        pl_char_move(wk);
        return;
    case 4:
        // Hidden, the figure hasn't followed the player, so it is put on the player's present
        // place first. The harlo faces against the player, as it did coming in, and so leaves in
        // the direction it was already travelling.
        if (!l->hyper_mark || l->signal) {
            wk->facing = harlo ? static_cast<s16>(o->facing ? 0 : 1) : o->facing;
            wk->pos[0] = o->pos[0];
            wk->pos[1] = o->pos[1] + ride_y;
            beat_leave_set(wk);
        }
        pl_char_move(wk);
        return;
    default:
        chr_motion(wk);
        if (!scr_in_ck(wk)) {
            chr_obj_end(wk);
            return;
        }
        pl_char_move(wk);
        return;
    }
}

// Unlike beat_leave_set it gives no speed: phase 5 glides by toward() for the 32 frames set here.
static void rush_out_set(Work* wk)
{
    wk->routine_no[3] = 5;
    show(wk, true);
    wk->timer = 32;
    anim(wk, PL1C_SET_FIG, PL1C_FG_RUSH_OUT);
}
/* Kinds 3 and 4 run in from behind, gather, come back out beside the player, turn and run
   off. */
static void pls1c_07_rush(Work* wk, PlayerWork* o)
{
    const Local* l = local(o);
    switch (wk->routine_no[3]) {
    case 0:
        next(wk);
        wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
        chr_speeds_clr(wk);
        wk->facing = o->facing;
        from_behind(wk, o);
        wk->pos[1] = o->floor_y + 68.571426f;
        wk->pos[2] = o->pos[2];
        // A small upward speed under a steady downward pull makes the run-in a hop from 68.571426
        // above the floor, and its landing, not a timer, ends phase 1.
        wk->spd[1] = 2.142857f;
        wk->acc[1] = -0.8035714f;
        anim(wk, PL1C_SET_FIG, PL1C_FG_RUSH);
        pl_shadow_set(wk);
        [[fallthrough]];
    case 1:
        chr_motion(wk);
        if (chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) {
            next(wk);
            wk->timer = 32;
        }
        pl_char_move(wk);
        return;
    case 2:
        hyper_wait(wk, o);
        return;
    case 3:
        if (l->hyper_mark) {
            if (l->signal) {
                toward(&wk->pos[0], o->pos[0]);
                toward(&wk->pos[1], o->pos[1]);
            } else {
                next(wk);
                show(wk, false);
            }
        } else {
            rush_out_set(wk);
        }
        pl_char_move(wk);
        return;
    case 4:
        // While hidden these kinds don't play their animation; rush_out_set starts a new one when
        // they come out.
        if (!l->hyper_mark || l->signal) {
            wk->facing = o->facing;
            wk->pos[0] = o->pos[0];
            wk->pos[1] = o->pos[1];
            rush_out_set(wk);
        }
        return;
    case 5:
        // The 32nd call ends the glide, so toward() runs 31 times. From the player's own x, with
        // the player still, about 1.3 of the 80 units remain; x is left there, while the height is
        // set to the floor exactly.
        if (--wk->timer <= 0) {
            wk->pos[1] = o->floor_y;
            next(wk);
            pl_char_move(wk);
            return;
        }
        toward(&wk->pos[0], wk->facing ? o->pos[0] - 80.0f : o->pos[0] + 80.0f);
        toward(&wk->pos[1], o->floor_y);
        return;
    case 6:
        if (!play_sig(wk)) return;
        next(wk);
        // The figure turns in mid-animation, at the frame's flag, and phase 7 plays out the rest.
        // It stood behind the player facing the same way, so after the turn the run carries it
        // away, back to the side it came from.
        wk->facing = static_cast<s16>(wk->facing ? 0 : 1);
        return;
    case 7:
        if (!play(wk)) return;
        next(wk);
        chr_speeds_clr(wk);
        wk->spd[0] = chr_obj_fwd(wk, 7.0833333f);
        anim(wk, PL1C_SET_FIG, PL1C_FG_RUN);
        return;
    default:
        chr_motion(wk);
        if (!scr_in_ck(wk)) {
            chr_obj_end(wk);
            return;
        }
        pl_char_move(wk);
        return;
    }
}

/* ---- 5-10, the win figures ---------------------------------------------------------------- */

/* Kind 5 walks up to 80 from the player and poses. */
static void pls1c_07_t5(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[3]) {
    case 0:
        next(wk);
        win_figure_init(wk, o);
        from_front(wk, o, 6.6666665f);
        wk->pos[1] = o->floor_y;
        anim(wk, PL1C_SET_FIG, PL1C_FG_T5);
        return;
    case 1:
        // walk_in is called first because it does the moving. When it returns false the phase is
        // already 3 and the distance must not be tested, or next() would spoil that phase.
        if (!walk_in(wk, o, 3) || !reached(wk, o, 80.0f)) return;
        wk->pos[0] = at(wk, o, 80.0f);
        o->timer = 0;
        anim(wk, PL1C_SET_FIG, PL1C_FG_T5_POSE);
        next(wk);
        return;
    case 2:
        // The pose has no way on to the leave phase, so a figure that has arrived stays posed even
        // after the win action ends.
        pl_char_move(wk);
        return;
    default:
        leave(wk);
        return;
    }
}
/* Kind 6 (0x1D's) walks up to 51.666664 and waits for the player's flag. */
static void pls1c_07_t6(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[3]) {
    case 0:
        next(wk);
        win_figure_init(wk, o);
        wk->prio_bucket = 0;
        from_front(wk, o, 6.6666665f);
        wk->pos[1] = o->floor_y + 4.285714f;
        anim(wk, PL1C_SET_FIG, PL1C_FG_T5);
        return;
    case 1:
    // Both phases share one walk: at 80 the player's timer is cleared and the figure walks on, and
    // at 51.666664 it is cleared again and the figure stops. The phase is read after walk_in,
    // which may have changed it.
    case 2:
        if (!walk_in(wk, o, 4)) return;
        if (wk->routine_no[3] == 1) {
            if (!reached(wk, o, 80.0f)) return;
            o->timer = 0;
            next(wk);
            return;
        }
        if (!reached(wk, o, 51.666664f)) return;
        wk->pos[0] = at(wk, o, 51.666664f);
        o->timer = 0;
        anim(wk, PL1C_SET_FIG, PL1C_FG_HARLO);
        next(wk);
        return;
    case 3:
        // Tested before the player's flag, since that flag belongs to the win pose only while the
        // win lasts. The walk's speed was never cleared, so leave() can carry on with it.
        if (!in_win(o)) {
            anim(wk, PL1C_SET_FIG, PL1C_FG_T5);
            wk->routine_no[3] = 4;
            return;
        }
        // The player's animation decides when the separate figure goes, by the flag of its current
        // frame.
        if (o->frame.flag) {
            chr_obj_end(wk);
            return;
        }
        pl_char_move(wk);
        return;
    default:
        leave(wk);
        return;
    }
}
/* Kind 7 walks up to 90, steps onto the player and turns: one pose for the two. */
static void pls1c_07_t7(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[3]) {
    case 0:
        next(wk);
        win_figure_init(wk, o);
        wk->sort_key = static_cast<s8>(0xFF);
        from_front(wk, o, 6.6666665f);
        wk->pos[1] = o->floor_y;
        anim(wk, PL1C_SET_FIG, PL1C_FG_T7_RUN);
        pls1c_00_set2(wk, wk, EF_T8);
        return;
    case 1:
        // Copied each frame ahead of the walk, and again while posing, so the figure keeps to the
        // player's bucket if that changes.
        wk->prio_bucket = o->prio_bucket;
        if (!walk_in(wk, o, 3) || !reached(wk, o, 90.0f)) return;
        // The figure takes the player's exact place, not the point 90 away. It came in facing the
        // player, so the turn below leaves both facing the same way, as a pose drawn for two
        // needs.
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        wk->pos[2] = o->pos[2];
        wk->facing = static_cast<s16>(wk->facing ? 0 : 1);
        o->timer = 0;
        anim(wk, PL1C_SET_FIG, PL1C_FG_T7_POSE);
        next(wk);
        return;
    case 2:
        wk->prio_bucket = o->prio_bucket;
        pl_char_move(wk);
        return;
    default:
        leave(wk);
        return;
    }
}
/* Kind 8 (0x1D's) drops in front of the player, fades its colour in and blinks on its flag. */
static void pls1c_07_t8(Work* wk, PlayerWork* o)
{
    // Made again on each call from the figure's own col words; nothing of the fade may be kept in
    // a local across frames.
    ColRun col = col_run(&fw(wk)->col);
    switch (wk->routine_no[3]) {
    case 0:
        next(wk);
        win_figure_init(wk, o);
        wk->facing = static_cast<s16>(o->facing ? 0 : 1);
        wk->pos[0] = front(o, 80.0f);
        wk->pos[1] = scr_work.top + 34.285713f;
        wk->spd[1] = -4.285714f;
        wk->acc[1] = -0.8035714f;
        anim(wk, PL1C_SET_FIG, PL1C_FG_T8);
        return;
    case 1:
        chr_motion(wk);
        if (!chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) return;
        o->timer = 0;
        color_start(o, col, pls1c_03_col);
        // The fade's first step is made on the landing frame itself; phase 2 then goes on until
        // color_move returns false.
        color_move(o, col);
        pl_char_move(wk);
        next(wk);
        return;
    case 2:
        if (!color_move(o, col)) next(wk);
        return;
    case 3:
        if (!play_sig(wk)) return;
        // The player's timer is cleared a second time here, after the one at landing, so the
        // player's pose gets two cues from this figure.
        o->timer = 0;
        pls1c_00_set2(wk, wk, EF_BLINK_FIG);
        next(wk);
        return;
    default:
        pl_char_move(wk);
        return;
    }
}
/* Kind 9 (0x1D's) floats down in front of the player and bobs there. */
static void pls1c_07_t9(Work* wk, PlayerWork* o)
{
    FigWords* w = fw(wk);
    switch (wk->routine_no[3]) {
    case 0:
        next(wk);
        win_figure_init(wk, o);
        wk->prio_bucket = 12;
        wk->pal_ofs = 1;
        // Added to the number already there, so it must happen once only; in a phase that repeats,
        // the palette would creep on every frame.
        wk->pal_no = static_cast<s16>(wk->pal_no + 1);
        wk->facing = static_cast<s16>(o->facing ? 0 : 1);
        wk->pos[0] = front(o, 133.33333f);
        wk->pos[1] = scr_work.top + 34.285713f;
        wk->spd[1] = -8.571428f;
        anim(wk, PL1C_SET_HYPER, 40);
        for (u8 k = EF_T9; k <= EF_T10; k++) pls1c_00_set2(wk, wk, k);
        return;
    case 1:
        chr_motion(wk);
        if (wk->pos[1] > o->floor_y + 51.42857f) return;
        wk->timer = 8;
        // Eight frames of 2.142857 turn the speed from -8.571428 to +8.571428, so the figure dips,
        // stops halfway and comes back up.
        wk->acc[1] = 2.142857f;
        o->timer = 0;
        next(wk);
        return;
    case 2:
        chr_motion(wk);
        if (--wk->timer <= 0) {
            // 48 starts the bob without a jump: (80 - 48) * 1024 is 32768, half of a 65536 turn,
            // where the sine is 0 and the height equals base. The next step, 31 * 1024, gives a
            // positive sine, so it goes on rising as it was.
            wk->dir = 48;
            w->base = wk->pos[1];
            next(wk);
        }
        pl_char_move(wk);
        return;
    default:
        // dir runs through 64 steps of 1024, one full turn, so its wrap from 63 to 0 is smooth:
        // the factor goes from 17 to 80, which is 16 plus a whole turn. The top, base + 13.714285,
        // comes at dir 0.
        wk->pos[1] = w->base + 13.714285f * nlSin(static_cast<s32>((80 - wk->dir) * 1024));
        wk->dir = static_cast<u8>((wk->dir + 1) & 63);
        pl_char_move(wk);
        return;
    }
}
/* Kind 10 (0x1D's) walks up to 90, stops, and releases the player at its stop's end. */
static void pls1c_07_t10(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[3]) {
    case 0:
        next(wk);
        win_figure_init(wk, o);
        // Must follow win_figure_init, which has just set all four sides to 16.
        wk->box_top = wk->box_bottom = 16;
        wk->box_front = wk->box_back = 24;
        wk->pal_ofs = 1;
        wk->pal_no = static_cast<s16>(wk->pal_no + 2);
        from_front(wk, o, 5.8333333f);
        wk->pos[1] = o->floor_y;
        anim(wk, PL1C_SET_FIG, PL1C_FG_T10);
        return;
    case 1:
        if (!walk_in(wk, o, 4) || !reached(wk, o, 90.0f)) return;
        wk->pos[0] = at(wk, o, 90.0f);
        // The player's timer is left alone on arrival; phase 2 clears it when the stop animation
        // has played out.
        anim(wk, PL1C_SET_FIG, PL1C_FG_T10_STOP);
        next(wk);
        return;
    case 2:
        if (!play(wk)) return;
        o->timer = 0;
        next(wk);
        return;
    case 3:
        pl_char_move(wk);
        return;
    default:
        leave(wk);
        return;
    }
}

/* ---- 11-13, the entrance figures (0x1D's) ------------------------------------------------- */

/* Kind 11 carries the player in on it, shaking it by its frame markers. */
static void pls1c_07_t11(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[3]) {
    case 0:
        next(wk);
        win_figure_init(wk, o);
        wk->sort_key = 1;
        wk->facing = o->facing;
        wk->spd[0] = chr_obj_fwd(wk, 6.6666665f);
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->floor_y;
        anim(wk, PL1C_SET_APPEAR, 1);
        return;
    case 1: {
        pl_char_move(wk);
        chr_motion(wk);
        // The player's own frame flag is what holds it to the figure. Once it drops, the player is
        // no longer placed from here, and the figure goes on alone until its 30 frames run out.
        if (!o->frame.flag) {
            wk->timer = 30;
            next(wk);
            return;
        }
        wk->prio_bucket = o->prio_bucket;
        // The figure has already moved this frame, so the rider is placed from its new position
        // and doesn't trail a frame behind. Row {3, 5} puts the rider 3 * KX behind the figure's
        // centre and 5 * KY above it.
        const s16* s = CHR_ROW(pls1c_07_shake, wk->frame.jump);
        const f32 sx = s[0] * KX;
        o->pos[0] = wk->facing ? wk->pos[0] - sx : wk->pos[0] + sx;
        o->pos[1] = wk->pos[1] + s[1] * KY;
        return;
    }
    default:
        if (--wk->timer <= 0) {
            chr_obj_end(wk);
            return;
        }
        chr_motion(wk);
        pl_char_move(wk);
        return;
    }
}
/* Kind 12 drops the player off and rides away. */
static void pls1c_07_t12(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[3]) {
    case 0:
        next(wk);
        win_figure_init(wk, o);
        wk->sort_key = static_cast<s8>(0xFF);
        wk->facing = o->facing;
        wk->spd[0] = chr_obj_fwd(wk, 6.6666665f);
        wk->pos[0] = o->pos[0];
        wk->pos[1] = o->pos[1];
        anim(wk, PL1C_SET_FIG, PL1C_FG_BEAT);
        return;
    case 1:
        pl_char_move(wk);
        chr_motion(wk);
        if (!o->frame.flag) {
            wk->timer = 50;
            // From here the ride gains speed forward and upward at once. It ends by the count of
            // 50, with no test of the screen's edge.
            wk->acc[0] = chr_obj_fwd(wk, 0.104166664f);
            wk->acc[1] = 0.1674107f;
            next(wk);
            return;
        }
        wk->prio_bucket = o->prio_bucket;
        // Rider 3.3333333 ahead and 8.571428 above, a fixed offset where kind 11 takes its from a
        // table.
        o->pos[0] = wk->pos[0] + chr_obj_fwd(wk, 3.3333333f);
        o->pos[1] = wk->pos[1] + 8.571428f;
        return;
    default:
        if (--wk->timer <= 0) {
            chr_obj_end(wk);
            return;
        }
        chr_motion(wk);
        pl_char_move(wk);
        return;
    }
}
/* Kind 13 stands in front of the player, jumps down, looks about and walks off. */
static void pls1c_07_t13(Work* wk, PlayerWork* o)
{
    // Read once, so next() can't send one call through two branches. Steps 0 to 7 return from
    // theirs; step 8 drops through to the walk-off at the end, which step 9 then reaches directly.
    const u8 step = wk->routine_no[3];
    if (step == 0) {
        next(wk);
        win_figure_init(wk, o);
        wk->timer = 70;
        wk->facing = o->facing;
        wk->pos[0] = front(o, 98.33333f);
        wk->pos[1] = o->pos[1] + 6.428571f;
        anim(wk, PL1C_SET_FIG, PL1C_FG_T13);
        return;
    }
    if (step == 1) {
        if (--wk->timer > 0) {
            pl_char_move(wk);
            return;
        }
        wk->spd[0] = chr_obj_fwd(wk, 3.3333333f);
        wk->spd[1] = 4.285714f;
        wk->acc[1] = -0.8035714f;
        static const f32 mark[2] = {0.0f, 34.285713f};
        hit_mark_set(wk, mark, 0);
        anim(wk, PL1C_SET_FIG, PL1C_FG_HARLO);
        next(wk);
        return;
    }
    if (step == 2) {
        chr_motion(wk);
        // The landing height is the same 6.428571 above the floor, and the figure is set to it
        // because a falling step can pass below.
        if (wk->pos[1] > o->floor_y + 6.428571f) return;
        wk->pos[1] = o->floor_y + 6.428571f;
        anim(wk, PL1C_SET_APPEAR, 8);
        next(wk);
        return;
    }
    if (step == 3) {
        if (!play(wk)) return;
        wk->timer = 16;
        wk->facing = static_cast<s16>(wk->facing ? 0 : 1);
        anim(wk, PL1C_SET_FIG, PL1C_FG_HARLO);
        next(wk);
        return;
    }
    // Steps 4 to 7 each wait 16 frames and flip the facing. With the flip in step 3 that makes
    // five, an odd number, so the figure ends up facing against its starting direction.
    if (step <= 7) { /* four turns of 16 frames */
        if (--wk->timer > 0) return;
        wk->timer = 16;
        wk->facing = static_cast<s16>(wk->facing ? 0 : 1);
        next(wk);
        return;
    }
    if (step == 8) {
        next(wk);
        // The setup call moves the figure too: 47 moves are made and the 48th call ends it. The
        // speed is taken from the facing left by the last turn.
        wk->timer = 48;
        chr_speeds_clr(wk);
        wk->spd[0] = chr_obj_fwd(wk, 6.6666665f);
        anim(wk, PL1C_SET_FIG, PL1C_FG_T5);
    }
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    chr_motion(wk);
    pl_char_move(wk);
}

// Indexed by the kind, so the order is fixed. Kinds sharing a function are told apart inside it,
// if at all: pls1c_07_beat tests for 2, while pls1c_07_rush treats 3 and 4 alike.
static void (*const pls1c_07_move_jmp[FIG_KINDS])(Work*, PlayerWork*) = {
    pls1c_07_beat, /*  0 */
    pls1c_07_beat, /*  1 */
    pls1c_07_beat, /*  2 the harlo */
    pls1c_07_rush, /*  3 */
    pls1c_07_rush, /*  4 */
    pls1c_07_t5,   /*  5 */
    pls1c_07_t6,   /*  6 */
    pls1c_07_t7,   /*  7 */
    pls1c_07_t8,   /*  8 */
    pls1c_07_t9,   /*  9 */
    pls1c_07_t10,  /* 10 */
    pls1c_07_t11,  /* 11 */
    pls1c_07_t12,  /* 12 */
    pls1c_07_t13,  /* 13 */
};

// The fallback given with the table for a kind that has no entry: the object is ended at once.
static void fig_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}

void pls1c_07_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk);
    if (!o) return;
    // Runs before the kind's phase 0, so 7 is just the starting bucket, and kinds such as 6 and 9
    // then put in their own.
    if (wk->routine_no[0] == 0) {
        chr_obj_init(wk);
        wk->be_flag = 1;
        wk->prio_bucket = 7;
    }
    if (wk->param < 5) hyper_guard(o);
    CHR_PICK_DATA(pls1c_07_move_jmp, wk->param, fig_none)(wk, o);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
