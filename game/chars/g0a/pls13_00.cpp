/* Character 0x13's effects: the after-images of its dash turns, the glow under its column,
   its entrance image, and the pieces of its win scene, which fly or fall in from the screen's
   edges, land with a sound and dust and make further pieces. Each kind runs an init and a
   move by routine byte 0; the five kinds no move makes end at once. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl13.h"
#include "game/effect.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/shadow.h"
#include "game/sound.h"

#include <cstring>

namespace GAME_NS {
namespace pl13 {
enum { PH_INIT, PH_MOVE };
/* routine byte 1 of the kinds with two steps. */
enum { ST_GO, ST_STAY };

Work* pls13_00_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 0, pls13_00_main, 0, kind);
}
Work* pls13_00_set2(Work* src, u8 kind)
{
    // The player who owns the source piece becomes the owner here too, so a piece made by another
    // piece still follows that player's win pose. The source itself is handed over as the second
    // argument.
    return chr_obj_set(src->owner, src, 3, 0, pls13_00_main, 0, kind);
}

// Tests before it counts: a timer of 8 gives false on eight calls and true on the ninth, then
// stays true. A move that steps first and tests afterwards therefore steps nine times.
static bool count_out(s16* t)
{
    if (*t <= 0) return true;
    (*t)--;
    return false;
}
/* The win scene's x: from the right edge for a piece facing -x, mirrored from the left edge
   for one facing +x; and a speed by the same mirror. */
static f32 edge_x(const Work* wk, f32 ofs)
{
    // A positive ofs starts the piece outside the screen and a negative one inside it: 53.3 is
    // 53.3 beyond the edge, -105 is 105 within.
    return wk->facing ? scr_work.left - ofs : scr_work.right + ofs;
}
static void at(Work* wk, f32 x, f32 y, const PlayerWork* o)
{
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = o->pos[2];
}
static void piece_shadow(Work* wk)
{
    pl_shadow_set(wk);
    wk->be_flag = 1;
}
/* A win-pose piece that stays: its animation to its end; 1 once the win pose is over (the
   piece ended). */
static bool stay(Work* wk, const PlayerWork* o)
{
    // The owner leaving the win pose frees the piece. After a true result the caller must return
    // without using the piece again.
    if (o->act != ACT_WIN) {
        chr_obj_end(wk);
        return true;
    }
    // Routine byte 3 latches the animation's end. From then on the animation is not stepped, so
    // the last frame holds until the pose is over.
    if (!wk->routine_no[3] && (ef_char_move(wk) & 0x80)) wk->routine_no[3] = 1;
    return false;
}
/* A landing: the floor height, its sound and dust. */
static void piece_land(Work* wk, f32 y)
{
    // The height is set outright because the last step of the fall may have gone below the floor.
    // With speed and acceleration at zero, ST_STAY has nothing left to move.
    wk->pos[1] = y;
    wk->spd[1] = wk->acc[1] = 0.0f;
    pl_se_req(wk, 0x34);
    land_ef_set(wk->pos, 0);
    wk->routine_no[1] = ST_STAY;
}

/* ---- the turn's after-images (0, 1) and the column's glow (4) ------------------------------ */

static void turn_init(Work* wk, PlayerWork* o)
{
    // The whole position is copied once. The move then renews x and y alone, so z keeps its value
    // from this moment.
    memcpy(wk->pos, o->pos, sizeof wk->pos);
    if (wk->param == PLS_TURN_HALF) wk->trnsl = 0.5f;
    ef_char_set(wk, PL13_SET_EFFECT, wk->param == PLS_TURN_HALF ? PL13_EF_TURN_HALF : PL13_EF_TURN);
}
static void turn_move(Work* wk, PlayerWork* o)
{
    // The image lasts as long as the owner's turn phase. Being struck is tested as well, so that a
    // hit ends it at once.
    if (o->routine_no[2] != DASH_TURN || o->struck) {
        chr_obj_end(wk);
        return;
    }
    ef_char_move(wk);
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
}

static void sublimation_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 9;
    // The column stands this far ahead of the owner, twice as far at strength 1 as at the others.
    const f32 d = chr_sw_lv(o) == 1 ? 373.3333f : 186.66666f;
    f32 x = o->pos[0] - chr_obj_fwd(wk, -d);
    // A column that would pass the screen edge it faces is set 80 inside that edge. Facing -x at
    // strength 1 from left + 100, x comes to left - 273.3 and becomes left + 80.
    if (!wk->facing && x < scr_work.left) x = scr_work.left + 80.0f;
    if (wk->facing && x > scr_work.right) x = scr_work.right - 80.0f;
    at(wk, x, o->pos[1], o);
    wk->timer = 40;
    ef_char_set(wk, PL13_SET_EFFECT, PL13_EF_SUBLIMATION);
}
static void sublimation_move(Work* wk, PlayerWork*)
{
    ef_char_move(wk);
    // The first step waits out the 40 count at full strength, then loads 8 for the fade.
    if (wk->routine_no[1] == ST_GO) {
        if (!count_out(&wk->timer)) return;
        wk->routine_no[1] = ST_STAY;
        wk->timer = 8;
        return;
    }
    // The fade is stepped before the count is tested, so 8 gives nine steps of 0.06, 0.54 in all.
    // The test keeps trnsl from going below 0.
    wk->trnsl = wk->trnsl > 0.06f ? wk->trnsl - 0.06f : 0.0f;
    if (count_out(&wk->timer)) chr_obj_end(wk);
}

/* ---- the win scene (7-12, 14) -------------------------------------------------------------- */

static void t7_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 12;
    at(wk, edge_x(wk, 53.333332f), o->pos[1] + 51.42857f, o);
    wk->spd[0] = chr_obj_fwd(wk, 29.999998f);
    wk->timer = 8;
    // The colour goes to the owner, not to the piece, as in the other win pieces that set one.
    ef_color_set(o, 4, 4, 1);
    piece_shadow(wk);
    ef_char_set(wk, PL13_SET_EFFECT, PL13_EF_T7);
}
static void t7_move(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == ST_STAY) {
        stay(wk, o);
        return;
    }
    // Nine steps of 30 carry the piece 270 from 53.3 outside the edge, to about 216.7 inside it.
    wk->pos[0] += wk->spd[0];
    wk->rot[2] += 0x2000;
    if (!count_out(&wk->timer)) return;
    wk->routine_no[1] = ST_STAY;
    wk->pos[1] = o->pos[1];
    // Nine turns of 0x2000 do not bring the piece back upright, so the angle is cleared when it
    // comes to rest at the owner's height.
    wk->rot[2] = 0;
    ef_char_move(wk);
}
static void t8_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 13;
    at(wk, edge_x(wk, -36.666664f), scr_work.top + 34.285713f, o);
    wk->spd[0] = chr_obj_fwd(wk, 11.041666f);
    wk->spd[1] = 0.0f;
    wk->acc[1] = -0.8035714f;
    wk->timer = 16;
    ef_color_set(o, 2, 2, 1);
    piece_shadow(wk);
    ef_char_set(wk, PL13_SET_EFFECT, PL13_EF_T8);
}
static void t8_move(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == ST_STAY) {
        // The signal may be tested only while the piece still exists, so stay comes first.
        if (stay(wk, o)) return;
        if (!chr_sig(wk)) return;
        pls13_00_set2(wk, PLS_T7);
        return;
    }
    // Sixteen steps of 11.04 add 176.7 to the 36.7 start, leaving x about 213.3 inside the edge.
    // The fall goes on independently of this count.
    if (!count_out(&wk->timer)) wk->pos[0] += wk->spd[0];
    chr_motion_y(wk);
    // This piece rests 13.3 above the owner's height; the fall ends on the first frame below that
    // level.
    const f32 floor = o->pos[1] + 13.333333f;
    if (wk->pos[1] < floor) piece_land(wk, floor);
}
static void t9_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 7;
    at(wk, edge_x(wk, 53.333332f), o->pos[1] - 17.142857f, o);
    wk->spd[0] = chr_obj_fwd(wk, 26.333332f);
    wk->timer = 5;
    ef_color_set(o, 2, 2, 1);
    piece_shadow(wk);
    ef_char_set(wk, PL13_SET_EFFECT, PL13_EF_T9);
}
static void t9_move(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == ST_STAY) {
        stay(wk, o);
        return;
    }
    // The move precedes the count, so 5 gives six steps of 26.3, or 158: from 53.3 outside the
    // edge to about 104.7 inside.
    wk->pos[0] += wk->spd[0];
    if (count_out(&wk->timer)) wk->routine_no[1] = ST_STAY;
}
static void t10_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 14;
    at(wk, edge_x(wk, -104.99999f), scr_work.top + 34.285713f, o);
    wk->acc[1] = -1.7678571f;
    ef_color_set(o, 3, 3, 1);
    piece_shadow(wk);
    ef_char_set(wk, PL13_SET_EFFECT, PL13_EF_T10);
}
static void t10_move(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == ST_STAY) {
        if (stay(wk, o)) return;
        // This piece leads the scene. Flag 1 makes kinds T9 and T8, flag 2 makes T11; T8 later
        // makes T7, and T11 makes T12. The flag is cleared at once so that a frame held for
        // several ticks makes its pieces once.
        if (wk->frame.flag == 1) {
            wk->frame.flag = 0;
            pls13_00_set2(wk, PLS_T9);
            pls13_00_set2(wk, PLS_T8);
        } else if (wk->frame.flag == 2) {
            wk->frame.flag = 0;
            pls13_00_set2(wk, PLS_T11);
        }
        return;
    }
    chr_motion_y(wk);
    if (wk->pos[1] < o->pos[1]) piece_land(wk, o->pos[1]);
}
static void t11_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 13;
    at(wk, edge_x(wk, -104.99999f), scr_work.top + 34.285713f, o);
    wk->acc[1] = -0.96428573f;
    ef_color_set(o, 2, 2, 1);
    ef_char_set(wk, PL13_SET_EFFECT, PL13_EF_T11);
}
static void t11_move(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == ST_STAY) {
        stay(wk, o);
        return;
    }
    chr_motion_y(wk);
    // The fall is cut short 240 above the owner. The piece is then set down at the owner's height
    // without piece_land, so it has no landing sound or dust, and its animation starts from there.
    if (wk->pos[1] >= o->pos[1] + 240.0f) return;
    pls13_00_set2(wk, PLS_T12);
    wk->pos[1] = o->pos[1];
    wk->spd[1] = wk->acc[1] = 0.0f;
    ef_char_move(wk);
    wk->routine_no[1] = ST_STAY;
}
static void t12_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 15;
    at(wk, edge_x(wk, -176.66666f), o->pos[1] + 41.666664f, o);
    wk->trnsl = 0.0f;
    wk->timer = 30;
    ef_color_set(o, 2, 2, 1);
    ef_char_set(wk, PL13_SET_EFFECT, PL13_EF_T12);
}
static void t12_move(Work* wk, PlayerWork* o)
{
    // This kind tests the pose itself instead of calling stay, since its wait must also end with
    // the pose and its animation is not held at its end.
    if (o->act != ACT_WIN) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1] == ST_GO) {
        if (count_out(&wk->timer)) wk->routine_no[1] = ST_STAY;
        return;
    }
    // From 0 the piece takes 34 steps of 0.03 to reach 1, where it is held.
    wk->trnsl = wk->trnsl + 0.03f < 1.0f ? wk->trnsl + 0.03f : 1.0f;
    ef_char_move(wk);
}
static void t14_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 0;
    at(wk, o->pos[0] + chr_obj_fwd(wk, 116.666664f), o->pos[1] + 12.857142f, o);
    ef_char_set(wk, PL13_SET_EFFECT, PL13_EF_APPEAR);
}
static void t14_move(Work* wk, PlayerWork* o)
{
    stay(wk, o);
}

/* ---- the entrance image (13) --------------------------------------------------------------- */

static void appear_init(Work* wk, PlayerWork* o)
{
    wk->prio_bucket = 14;
    at(wk, o->pos[0] + chr_obj_fwd(wk, -53.333332f), o->pos[1] + 34.285713f, o);
    ef_char_set(wk, PL13_SET_EFFECT, PL13_EF_APPEAR);
}
/* It flies off at the owner's flag 1; an entrance over without that flag lets it go too. */
static void appear_move(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == ST_GO) {
        // The image waits while three things hold: no flag 1, the owner still in the entrance set,
        // and its routine byte 1 still 0. The last two let it leave when the entrance is cut off
        // before the flag.
        if (o->frame.flag != 1 && o->anim_set == PL13_SET_APPEAR && o->routine_no[1] == 0) return;
        wk->routine_no[1] = ST_STAY;
        wk->spd[0] = chr_obj_fwd(wk, -15.833333f);
        wk->acc[0] = chr_obj_fwd(wk, -0.3125f);
        // The rise is spent after twelve frames (6.43 / 0.536) and the image then sinks, until the
        // 30 count ends it on the 31st step.
        wk->spd[1] = 6.4285712f;
        wk->acc[1] = -0.5357143f;
        wk->timer = 30;
        return;
    }
    chr_motion(wk);
    if (count_out(&wk->timer)) chr_obj_end(wk);
}

/* ---- the kinds ----------------------------------------------------------------------------- */

typedef void EfFn(Work* wk, PlayerWork* o);
// Serves both tables as the entry for kinds without code, and as the fallback of the lookups in
// pls13_00_main.
static void ef_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}
// Both tables are indexed by kind, so a new kind needs its entry at the same index in each.
static EfFn* const pls13_00_init_jmp[PLS_KINDS] = {
    turn_init, turn_init, ef_none,  ef_none,  sublimation_init, ef_none,     ef_none,  t7_init,
    t8_init,   t9_init,   t10_init, t11_init, t12_init,         appear_init, t14_init, ef_none,
};
static EfFn* const pls13_00_move_jmp[PLS_KINDS] = {
    turn_move, turn_move, ef_none,  ef_none,  sublimation_move, ef_none,     ef_none,  t7_move,
    t8_move,   t9_move,   t10_move, t11_move, t12_move,         appear_move, t14_move, ef_none,
};

void pls13_00_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    // The handlers read the owner without testing it, so a piece without one ends here.
    if (!o) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == PH_INIT) {
        chr_obj_init(wk);
        CHR_PICK(pls13_00_init_jmp, wk->param, ef_none)(wk, o);
        // Returning here leaves the first move to the next frame, so the starting position set by
        // the init stands for one frame.
        return;
    }
    CHR_PICK(pls13_00_move_jmp, wk->param, ef_none)(wk, o);
}
} /* namespace pl13 */
} /* namespace GAME_NS */
