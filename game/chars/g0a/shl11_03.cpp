/* Character 0x11's tyrant: a large creature (kind 0) and its companion (kind 1), which does
   the work. Both wait unseen for the player's frame; the companion reaches for the opponent,
   holds it through a near, a far and a last series of blows, throws it and waits for the
   player's shot, then blinks with bursts and explodes; without the shot, or when the player
   leaves the point, it fails and flies up. It reports through the player's local bytes 10
   (the grab) and 11 (the series), and lives while byte 9 is set. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_throw.h"
#include "game/chars/g0a/pl11.h"
#include "game/ef_com.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_combo.h"
#include "game/pl_damage.h"
#include "game/shadow.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl11 {
// Runs a two-object grab scene: shl11_03_main finds the owning player, points this variable at
// that player's local data and then moves one object by its kind. The large one waits, plays its
// animation and ends; the companion goes through the TB_ steps in companion_move. From the catch
// on, held flies the victim by a small state machine of its own in the companion's routine_no[2]
// and [3], while series_wait and series_hit serve three series from one table. Both objects use
// the same pointer, so it is good only within the call that set it.
GAME_VAR static Cptr<Local> shl11_03_lw;

enum { PH_INIT, PH_MOVE };
enum { K_TYRANT = 0, K_COMPANION = 1 };
// The order carries meaning: each series has its WAIT step directly before its HIT step, and
// series_wait and series_hit go on by a plain increment. TB_CATCH to TB_LAST_HIT is also the range
// in which companion_move insists on a victim, so a step put between them must have one too.
enum {
    TB_WAIT,
    TB_REACH,
    TB_REACH_END,
    TB_CATCH,
    TB_NEAR_WAIT,
    TB_NEAR_HIT,
    TB_FAR_WAIT,
    TB_FAR_HIT,
    TB_LAST_WAIT,
    TB_LAST_HIT,
    TB_THROW_WAIT,
    TB_SHOT_WAIT,
    TB_BURST,
    TB_FAIL_WAIT,
    TB_FAIL_UP,
    TB_STOP
};
enum { HD_INIT, HD_WAIT, HD_UP, HD_FALL };

// The tyrant comes first because the companion takes it as its parent. The caller gets the tyrant,
// or null when it could not be made, and then no companion is tried.
Work* shl11_03_set(PlayerWork* p)
{
    Work* t = chr_obj_set(p, nullptr, 1, 0, shl11_03_main, OBJ_SHL11_03, K_TYRANT);
    if (!t) return nullptr;
    chr_obj_set(p, t, 1, 2, shl11_03_main, OBJ_SHL11_03, K_COMPANION);
    return t;
}

/* The player still plays the move that made it, on point. */
static bool owner_ok(Work* wk, const PlayerWork* o)
{
    return o->anim_no == chr_lw<ChrObjWords>(wk)->no && o->team_pos == 0;
}
static bool off_point(const PlayerWork* o)
{
    return o->team_pos != 0;
}
static void leave(Work* wk)
{
    chr_obj_end(wk);
}
// tyrant_series carries the progress to the player: 1 when the far series starts, 2 at the throw
// and -1 here.
static void fail(Work* wk)
{
    wk->routine_no[1] = TB_FAIL_WAIT;
    shl11_03_lw->tyrant_series = -1;
    pl_char_set(wk, PL11_SET_SHOT, PL11_SH_TYRANT_FAIL);
}
static PlayerWork* victim(Work* wk)
{
    return chr_victim(wk);
}
/* The player keeps its victim through the companion. */
static void throw_keep(PlayerWork* o)
{
    o->throwing = 1;
    o->catch_lock = 2;
    o->push_off = 2;
}

/* ---- the hold: the victim's flight of each series ---------------------------------------- */
struct HeldRow {
    f32 x, y, ay;
};
// Row 0 is the flight after the grab, rows 1 to 3 are those of the series. y divided by ay gives
// the length of the climb: 25.714285 / 0.8035714 is 32 steps in row 0, but 96 in row 3. x counts
// along the victim's facing, so the negative row 0 sends it the other way.
static const HeldRow shl11_03_held_tbl[4] = {
    {-4.1666665f, 25.714285f, -0.8035714f},
    {13.333333f, 25.714285f, -1.2053571f},
    {13.333333f, 25.714285f, -1.2053571f},
    {5.0f, 25.714285f, -0.26785713f},
};
// A new flight is started by putting its row into param2 and 0 into routine_no[2] before the call.
// The first call only sets the speeds, and the third one after it starts the rise. A blow that
// comes within those calls restarts the wait, so the victim hangs in place through a series.
static void held(Work* wk)
{
    PlayerWork* v = victim(wk);
    if (!v) return;
    switch (wk->routine_no[2]) {
    case HD_INIT: {
        wk->routine_no[2] = HD_WAIT;
        const HeldRow& r = CHR_ROW(shl11_03_held_tbl, wk->param2 & 3u);
        v->spd[0] = v->facing ? r.x : -r.x;
        v->acc[0] = 0.0f;
        v->spd[1] = r.y;
        v->acc[1] = r.ay;
        wk->routine_no[3] = 3;
        return;
    }
    case HD_WAIT:
        if (--wk->routine_no[3] > 0) return;
        wk->routine_no[2] = HD_UP;
        pl_char_set(v, 13, 16);
        return;
    case HD_UP:
        pl_char_move(v);
        chr_motion(v);
        if (v->spd[1] >= 0.0f) return;
        wk->routine_no[2] = HD_FALL;
        pl_char_set(v, 13, 21);
        return;
    default:
        pl_char_move(v);
        chr_motion(v);
        if (v->pos[1] < v->floor_y) v->pos[1] = v->floor_y;
        return;
    }
}

/* ---- the blows ---------------------------------------------------------------------------- */
struct Series {
    u8 wait_no;  /* the animation of the series */
    s16 hits;    /* blows in it */
    s16 gap;     /* frames between them */
    u8 series;   /* the hit series it is */
    f32 reach;   /* the victim this far ahead (negative behind) */
    f32 mark[2]; /* the hit mark */
};
static const Series series_tbl[3] = {
    {PL11_SH_TYRANT_NEAR, 4, 3, 1, -186.666656f, {-213.3333f, 188.5714f}},
    {PL11_SH_TYRANT_FAR, 4, 2, 2, 186.666656f, {185.0f, 218.5714f}},
    {PL11_SH_TYRANT_LAST, 3, 3, 3, -186.666656f, {-213.3333f, 188.5714f}},
};
// Both steps of a pair give the same row: TB_FAR_WAIT is 2 / 2 = 1 and TB_FAR_HIT is 3 / 2 = 1.
static const Series& series_of(const Work* wk)
{
    return CHR_ROW(series_tbl, (wk->routine_no[1] - TB_NEAR_WAIT) / 2u);
}
static void series_wait(Work* wk, PlayerWork* o, PlayerWork* v)
{
    throw_keep(o);
    held(wk);
    if (off_point(o)) {
        wk->routine_no[1] = TB_STOP;
        return;
    }
    // The blows start only when the victim has stopped rising and is at most 274.285706 above its
    // floor.
    if (v->spd[1] > 0.0f || v->pos[1] > v->floor_y + 274.285706f) return;
    const Series& s = series_of(wk);
    if (wk->routine_no[1] == TB_FAR_WAIT) shl11_03_lw->tyrant_series = 1;
    wk->routine_no[1]++;
    chr_speeds_clr(wk);
    // A sixteenth of the way to the reach point, so the companion gets there in 16 moving frames.
    // With the victim at 500, a reach of 186.67 to the right and the companion at 100, that is
    // 586.67 / 16 = 36.67 a frame.
    wk->spd[0] = (v->pos[0] + chr_obj_fwd(wk, s.reach) - wk->pos[0]) * 0.0625f;
    wk->timer = s.hits;
    wk->timer2 = 3;
    pl_char_set(wk, PL11_SET_SHOT, s.wait_no);
}
static void blow(Work* wk, PlayerWork* o, PlayerWork* v, const Series& s, u8 atck)
{
    chr_catch_blow(o, v, atck, CATCH_BLOW_LINK_KEPT);
    catch_hit_mark_set(wk, s.mark);
    pl_se_req(wk, 6);
    combo_add(v, o, 1);
}
static void series_hit(Work* wk, PlayerWork* o, PlayerWork* v)
{
    throw_keep(o);
    if (off_point(o)) {
        wk->routine_no[1] = TB_STOP;
        return;
    }
    const Series& s = series_of(wk);
    const bool last = wk->routine_no[1] == TB_LAST_HIT;
    // The result is kept and tested at the bottom, so a blow due on the animation's last frame
    // still lands before the step changes.
    const u8 moved = pl_char_move(wk);
    if (wk->frame.trigger && !last) {
        wk->frame.trigger = 0;
        pls11_00_set2(wk, PLS11_TYRANT_ATCK, wk->routine_no[1] == TB_NEAR_HIT ? 0 : 1);
    }
    held(wk);
    if (chr_sig(wk)) {
        chr_motion(wk);
        if (--wk->timer2 <= 0) {
            // timer holds the blows left and timer2 the frames to the next one, counted only while
            // the signal is on. The near series so lands four blows three frames apart.
            if (wk->timer > 0) {
                wk->routine_no[2] = 0;
                wk->timer--;
                wk->timer2 = s.gap;
                wk->param2 = s.series;
                catch_pos_wk_set(wk, v);
                blow(wk, o, v, s, PL11_ATCK_TYRANT_HIT);
                pl_char_set(v, 13, 5);
                held(wk);
            } else if (last && wk->timer == 0) {
                // -1 marks the releasing blow as done. It comes one gap after the counted ones, so
                // the last series has four blows: three from the table and this one.
                wk->timer = -1;
                chr_hit_by(v, o);
                v->throw_kind = 15;
                blow(wk, o, v, s, PL11_ATCK_TYRANT_LET);
                v->pos[0] = wk->pos[0];
                wk->routine_no[2] = 0;
                wk->param2 = s.series;
                held(wk);
            }
        }
    }
    if (!(moved & 0x80)) return;
    wk->routine_no[1]++;
    if (!last) return;
    pl_char_set(wk, PL11_SET_SHOT, PL11_SH_TYRANT_THROW);
    shl11_03_lw->tyrant_series = 2;
    wk->timer = 45;
}

/* A burst's place: up to 63 design units to either side, the height drawn; the last bursts'
   height drawn again until above 15 (at most 8 draws, then 16, as Rnd can stick at 0). */
static void burst_at(Work* wk, u32 flags, bool high)
{
    const u8 a = Rnd() & 63;
    const f32 dx = (Rnd() & 0x80) ? -a * KX : a * KX;
    u32 h = Rnd() & 127;
    if (high) {
        for (u32 n = 1; h <= 15 && n < 8; n++) h = Rnd() & 127;
        if (h <= 15) h = 16;
    }
    const f32 pos[3] = {wk->pos[0] + dx, wk->pos[1] + static_cast<f32>(h) * KY, wk->pos[2]};
    burst_set(wk, pos, 1, flags);
}

/* ---- the companion's frames --------------------------------------------------------------- */
static void appear(Work* wk, PlayerWork* o, bool tyrant)
{
    // For the tyrant, leaving step 0 is enough to end the waiting in shl11_03_main; the companion
    // goes on to its reach.
    wk->routine_no[1] = tyrant ? 1 : TB_REACH;
    wk->disp_on = 1;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(wk, 226.666656f);
    wk->pos[1] = o->floor_y;
    wk->pos[2] = o->pos[2];
    wk->prio_bucket = 12;
    if (tyrant) {
        // Side 0 gives -1 and side 1 gives -5. The companion's key is two higher on both sides, 1
        // and -3.
        wk->sort_key = static_cast<s8>(-1 - wk->side * 4);
        pls11_00_set2(wk, PLS11_T18, 0);
        pls11_00_set2(wk, PLS11_T18, 1);
        pl_char_set(wk, PL11_SET_SHOT, PL11_SH_TYRANT);
        return;
    }
    wk->sort_key = static_cast<s8>(1 - wk->side * 4);
    wk->box_front = 0x20;
    wk->box_back = 0xC0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL11_ATCK_TYRANT);
    wk->timer = 0;
    pl_char_set(wk, PL11_SET_SHOT, PL11_SH_TYRANT_REACH);
}
/* The waiting of both: gone when the player changed its move or left the point; out at the
   player's frame, or once the player's move went past its wait. */
static void wait(Work* wk, PlayerWork* o, bool tyrant)
{
    if (!owner_ok(wk, o)) {
        leave(wk);
        return;
    }
    if (o->frame.flag || o->routine_no[2] > 1) appear(wk, o, tyrant);
}
static void companion_move(Work* wk, PlayerWork* o)
{
    PlayerWork* v = victim(wk);
    const u8 ph = wk->routine_no[1];
    // The steps in this range use v without a test of their own, so a lost victim has to be caught
    // here.
    if (ph >= TB_CATCH && ph <= TB_LAST_HIT && !v) {
        fail(wk);
        return;
    }
    switch (ph) {
    case TB_WAIT:
        wait(wk, o, false);
        return;
    case TB_REACH: {
        if (pl_char_move(wk) & 0x80) {
            shl11_03_lw->tyrant_catch = -1;
            leave(wk);
            return;
        }
        if (off_point(o)) {
            wk->routine_no[1] = TB_REACH_END;
            return;
        }
        // timer allows a single try: the first hit sets it to 1 even if no catch comes of it, and
        // later hits of the same reach are passed over.
        if ((wk->hit_flag & HIT_RES_HIT) && wk->timer == 0) {
            wk->timer = 1;
            const HitWork* h = hit_w(wk);
            PlayerWork* t = h ? chr_fighter(h->hit_wk) : nullptr;
            if (t && pl_sp_catch_ck(wk) && o->routine_no[1] == 0 && owner_ok(wk, o)) {
                wk->routine_no[1] = TB_CATCH;
                o->hit_class[1] = 0;
                o->catch_lock = 2;
                o->push_off = 2;
                shl11_03_lw->tyrant_catch = 1;
                o->throw_attr = 0xC4;
                pl_ef_catch_set(wk, t);
                pl_char_set(wk, PL11_SET_SHOT, PL11_SH_TYRANT_CATCH);
                wk->routine_no[2] = 0;
                wk->param2 = 0;
                wk->param3 = static_cast<u8>(wk->facing ^ 1);
                t->pos[0] = wk->pos[0];
                pl_char_set(t, 13, 5);
                return;
            }
        }
        hit_work_set(wk);
        return;
    }
    case TB_REACH_END:
        if (pl_char_move(wk) & 0x80) leave(wk);
        return;
    case TB_CATCH:
        throw_keep(o);
        held(wk);
        if (!(pl_char_move(wk) & 0x80)) return;
        wk->routine_no[1] = TB_NEAR_WAIT;
        pl_shadow_set(wk);
        return;
    case TB_NEAR_WAIT:
    case TB_FAR_WAIT:
    case TB_LAST_WAIT:
        series_wait(wk, o, v);
        return;
    case TB_NEAR_HIT:
    case TB_FAR_HIT:
    case TB_LAST_HIT:
        series_hit(wk, o, v);
        return;
    case TB_THROW_WAIT:
        pl_char_move(wk);
        if (off_point(o)) {
            wk->routine_no[1] = TB_STOP;
            return;
        }
        // Once tyrant_shot is seen the companion has 120 frames to be struck. Without it, the 45
        // frames set at the end of series_hit run out and the scene fails.
        if (shl11_03_lw->tyrant_shot) {
            wk->routine_no[1] = TB_SHOT_WAIT;
            wk->timer = 120;
            return;
        }
        if (--wk->timer <= 0) fail(wk);
        return;
    case TB_SHOT_WAIT:
        if (wk->struck) {
            wk->struck = 0;
            wk->routine_no[1] = TB_BURST;
            wk->disp_on = 1;
            wk->timer = 60;
            wk->timer2 = 1;
            chr_arm(wk, PL11_ATCK_TYRANT_BURST);
            pl_char_set(wk, PL11_SET_SHOT, PL11_SH_TYRANT_BURST);
            return;
        }
        hit_work_set(wk);
        if (--wk->timer <= 0) leave(wk);
        return;
    case TB_BURST:
        pl_char_move(wk);
        wk->disp_on = (Sys->frame_cnt & 4) ? 0 : 1;
        if (--wk->timer2 <= 0) {
            const u8 r = Rnd();
            // Gives 8 to 15 frames between bursts: r = 0x0D has bit 3 set and gives 13, while r =
            // 0x05 lacks it and gives 8.
            wk->timer2 = (r & 8) ? static_cast<s16>(r & 15) : 8;
            burst_at(wk, 0xF9, false);
        }
        hit_work_set(wk);
        if (--wk->timer > 0) return;
        for (int i = 0; i < 5; i++) burst_at(wk, 0x178, true);
        leave(wk);
        return;
    case TB_FAIL_WAIT:
        if (chr_flag_held(wk, pl_char_move(wk))) return;
        wk->routine_no[1] = TB_FAIL_UP;
        wk->spd[0] = wk->acc[0] = 0.0f;
        // The climb hardly slows: 25.71428 / 0.03348214 is 768 frames to a stop, so it is left to
        // the screen check of the next step to end it.
        wk->spd[1] = 25.71428f;
        wk->acc[1] = -0.03348214f;
        return;
    case TB_FAIL_UP:
        pl_char_move(wk);
        chr_motion(wk);
        if (!scr_in_y_ck(wk)) leave(wk);
        return;
    // TB_STOP, entered when the player leaves the point during a hold or the throw: the running
    // animation finishes first, then the scene fails.
    default:
        if (pl_char_move(wk) & 0x80) fail(wk);
        return;
    }
}

void shl11_03_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    shl11_03_lw = local(o);
    const bool tyrant = wk->param == K_TYRANT;
    if (wk->routine_no[0] == PH_INIT) {
        chr_obj_init(wk);
        wk->disp_on = 0;
        if (!tyrant) chr_guard_set(wk, LOC_TYRANT_OUT);
        return;
    }
    if (!tyrant) {
        companion_move(wk, o);
        return;
    }
    // The tyrant has two steps: 0 waits, and appear sets 1, after which it plays its animation to
    // the end and takes no part in the hold.
    if (wk->routine_no[1] == 0) {
        wait(wk, o, true);
        return;
    }
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
} /* namespace pl11 */
} /* namespace GAME_NS */
