/* Stage design 02's roaming animals: three that stand, trot, walk, look about, turn and hop
   along the front of the stage, greet a player who comes close, cheer a heavy landing, and
   at the round's end send flocks of flyers across. */
#include "game/ef_com.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/stg02.h"
#include "game/vs_sys.h"

namespace GAME_NS {
// One row of x, y and z per animal, picked by param. The y also serves as the ground a hop lands
// on, and the flyers borrow the rows too, though set02_03_fly_main replaces their x.
static const f32 _set02_03_pos[3][3] = {
    {-200.0f, 9.6f, -154.0f}, {0.0f, 9.6f, -124.0f}, {300.0f, 9.6f, -94.0f}};
static const f32 _set02_03_wing_pos[3] = {30.497f, -3.406f, 0.21f};
static const f32 _set02_03_wing_ang[2] = {20.0f, -20.0f}; /* degrees */
static const s32 _set02_03_wing_obj[4] = {36, 37, 36, 38};

// These values index _set02_03_jmp, so the two must keep the same order.
enum { ANI_ROAM, ANI_GREET, ANI_CHEER, ANI_END };
enum { ANI_MODEL = 35, FLOCK_MAX = 12, FLOCK_DELAY = 16, NEAR_DIST = 50 };

/* An animal's fields: routine bytes 0 mode, 1 choose (0) or act (1), 2 act, 3 the act's
   sub-phase; timer the act's timer; timer2 the waddle counter, wb[0] the waddle flag;
   facing 1 moves toward -x, 0 toward +x; spd[0], acc[0] the x speed and acceleration;
   spd[1], acc[1] the vertical ones; lw[0] the flock count, lw[1] the flock delay (animal 0);
   lw[2] the turn's direction. */
static s32 ani_base(const Work* wk)
{
    // The two facings are half a turn apart: 0x8000 of the 0x10000 units in a circle.
    return wk->facing ? 0 : 0x8000;
}

static void ani_yrot(Work* wk, s32 a)
{
    // The mask wraps a negative angle into 16 bits: a base of 0 less 1456 becomes 0xFA50.
    wk->rot[1] = a & 0xFFFF;
}

// Byte 2 keeps the finished act, because the mode's next choice counts on from it. Clearing byte 3
// makes ani_init fire again. The speed is left alone, and the walk depends on that.
static void ani_act_end(Work* wk)
{
    wk->routine_no[1] = 0;
    wk->routine_no[3] = 0;
}

/* A check that fires changes the mode and abandons the act. Checks act only in roam. */
static bool ani_mode_set(Work* wk, u8 mode)
{
    // Since the choosers add 1 to byte 2, a mode entered with 0 there begins at act 1, not act 0.
    // The constant true lets the checks end their && chains with this call.
    wk->routine_no[0] = mode;
    wk->routine_no[1] = wk->routine_no[2] = wk->routine_no[3] = 0;
    return true;
}

static bool set02_03_end_ck(Work* wk)
{
    return wk->routine_no[0] == ANI_ROAM && vs_sys_work.state > 5 && ani_mode_set(wk, ANI_END);
}

static bool set02_03_side_ck(Work* wk)
{
    return wk->routine_no[0] == ANI_ROAM && side_flag_get(0) && ani_mode_set(wk, ANI_CHEER);
}

static bool set02_03_near_ck(Work* wk)
{
    // Only the x distance to entries 0 and 3 of team counts, with exactly 50 included. An empty
    // entry is passed over.
    if (wk->routine_no[0] != ANI_ROAM) return false;
    for (s32 side = 0; side < 2; side++) {
        const PlayerWork* p = vs_sys_work.team[side * 3];
        if (!p) continue;
        const f32 d = p->pos[0] - wk->pos[0];
        if (d <= (f32)NEAR_DIST && d >= -(f32)NEAR_DIST) return ani_mode_set(wk, ANI_GREET);
    }
    return false;
}

static bool set02_03_out_ck(const Work* wk)
{
    // Only the limit ahead is tested, so an animal that has passed one end can turn and move back
    // in.
    return wk->facing ? wk->pos[0] <= scr_work.limit_left : wk->pos[0] >= scr_work.limit_right;
}

/* The waddle: a counter below wrap; each wrap flips the flag that tilts the y angle. */
static void ani_waddle(Work* wk, s32 wrap, s32 amp)
{
    // With a wrap of 8 the tilt changes side after 8 calls and the whole sway takes 16. The yaw is
    // rebuilt from ani_base, which also removes whatever offset a look or turn left behind.
    wk->timer2 = (s16)((wk->timer2 + 1) % wrap);
    if (wk->timer2 == 0) wk->wb[0] ^= 1;
    ani_yrot(wk, ani_base(wk) + (wk->wb[0] ? amp : -amp));
}

static void ani_spd_clr(Work* wk)
{
    for (s32 i = 0; i < 3; i++) wk->spd[i] = wk->acc[i] = 0.0f;
}

/* The first frame of an act runs its set-up and then its first move. */
static bool ani_init(Work* wk)
{
    // The 1 stored here doubles as LOOK_IN, the look's first sub-phase.
    if (wk->routine_no[3]) return false;
    wk->routine_no[3] = 1;
    return true;
}

static void set02_03_stand(Work* wk)
{
    if (ani_init(wk)) {
        ani_spd_clr(wk);
        wk->timer = (s16)(Rnd() % 90 + 10);
    }
    ani_waddle(wk, 8, 1456);
    // The first check to fire leaves roam, so the later ones can't override it: the round's end
    // beats the landing, which beats a near player. The return keeps the timer code from touching
    // the new mode's bytes.
    if (set02_03_end_ck(wk) || set02_03_side_ck(wk) || set02_03_near_ck(wk)) return;
    if (--wk->timer <= 0) ani_act_end(wk);
}

static void ani_step_x(Work* wk)
{
    // For the animals spd[0] is a magnitude, and facing supplies the sign.
    wk->pos[0] += wk->facing ? -wk->spd[0] : wk->spd[0];
}

static void set02_03_trot(Work* wk)
{
    if (ani_init(wk)) {
        wk->timer = (s16)(Rnd() % 150 + 10);
        wk->spd[0] = 3.0f;
    }
    if (set02_03_end_ck(wk) || set02_03_side_ck(wk) || set02_03_near_ck(wk)) return;
    ani_step_x(wk);
    ani_waddle(wk, 8, 2185);
    if (--wk->timer <= 0 || set02_03_out_ck(wk)) {
        wk->rot[2] = 0;
        ani_act_end(wk);
    }
}

static void set02_03_run(Work* wk)
{
    if (ani_init(wk)) {
        wk->timer = (s16)(Rnd() % 5 + 20);
        wk->spd[0] = 6.0f;
    }
    if (set02_03_end_ck(wk) || set02_03_side_ck(wk) || set02_03_near_ck(wk)) return;
    ani_step_x(wk);
    ani_waddle(wk, 4, 3277);
    // The roll leans with the waddle flag and must be cleared when the act ends, as the walk that
    // follows doesn't set it.
    wk->rot[2] = (wk->wb[0] ? 2731 : -2731) & 0xFFFF;
    if (--wk->timer <= 0 || set02_03_out_ck(wk)) {
        wk->rot[2] = 0;
        ani_act_end(wk);
    }
}

/* Facing -x the animal slows to a stop; facing +x it keeps gaining speed until the stage's
   end stops it. */
static void set02_03_walk(Work* wk)
{
    // No speed is set here: the walk carries on with what the trot (3) or run (6) before it left.
    // Facing -x, a trot's 3 falls by 0.2 a frame and is spent in about 15 frames, some 21 units
    // on.
    if (ani_init(wk)) wk->acc[0] = -0.2f;
    if (set02_03_end_ck(wk) || set02_03_near_ck(wk)) return;
    if (wk->facing) {
        wk->spd[0] = wk->spd[0] + wk->acc[0];
        wk->pos[0] -= wk->spd[0];
    } else {
        wk->spd[0] = wk->spd[0] - wk->acc[0];
        wk->pos[0] += wk->spd[0];
    }
    if (wk->spd[0] > 0.0f) {
        if (set02_03_side_ck(wk)) return;
        if (!set02_03_out_ck(wk)) return;
    }
    ani_spd_clr(wk);
    ani_act_end(wk);
}

enum { LOOK_IN = 1, LOOK_MOVE, LOOK_OUT };

static void set02_03_look(Work* wk)
{
    if (ani_init(wk)) {
        ani_spd_clr(wk);
        ani_yrot(wk, ani_base(wk));
        wk->timer = 10;
    }
    switch (wk->routine_no[3]) {
    case LOOK_IN:
        // Ten steps of 1092 swing the yaw 10920 units; LOOK_MOVE then sets it straight to a
        // quarter turn (0x4000) below the base, whichever way the animal faces.
        ani_yrot(wk, wk->rot[1] - 1092);
        if (--wk->timer <= 0) {
            wk->timer = 90;
            wk->routine_no[3] = LOOK_MOVE;
        }
        break;
    case LOOK_MOVE:
        if (wk->timer % 8 == 0) wk->wb[0] ^= 1;
        ani_yrot(wk, (wk->facing ? -0x4000 : 0x4000) + (wk->wb[0] ? 364 : -364));
        if (--wk->timer <= 0) {
            wk->timer = 10;
            wk->routine_no[3] = LOOK_OUT;
        }
        break;
    default:
        ani_yrot(wk, wk->rot[1] + 1092);
        if (--wk->timer <= 1) ani_act_end(wk);
        break;
    }
}

static void set02_03_turn(Work* wk)
{
    if (ani_init(wk)) {
        wk->lw[2] = Rnd() % 2;
        ani_yrot(wk, ani_base(wk));
        wk->timer = 15;
    }
    ani_yrot(wk, wk->rot[1] + (wk->lw[2] ? 2185 : -2185));
    // The test lets 16 steps through, 34960 units, slightly over the half turn of 32768. Facing
    // flips only now, so the next yaw taken from ani_base is the new direction's.
    if (--wk->timer < 0) {
        wk->facing ^= 1;
        ani_act_end(wk);
    }
}

static void set02_03_hop(Work* wk)
{
    if (ani_init(wk)) {
        wk->spd[1] = 30.0f;
        wk->acc[1] = -1.0f;
    }
    wk->spd[1] += wk->acc[1];
    // The height is the speed value itself: 29 on the first frame, then 1 less a frame, until 9 on
    // the 21st falls below 9.6 and is clamped to the ground.
    wk->pos[1] = wk->spd[1];
    const f32 ground = _set02_03_pos[wk->param % 3][1];
    if (wk->pos[1] <= ground) {
        wk->pos[1] = ground;
        wk->spd[1] = wk->acc[1] = 0.0f;
        ani_act_end(wk);
    }
}

// Both walks sit right after a trot because they need its speed. No hop is listed: checks can
// abandon a roam act, and a hop cut short would leave the animal in the air.
static void (*const _set02_03_roam_act_jmp[7])(Work*) = {
    set02_03_stand, /* 0 */
    set02_03_trot,  /* 1 */
    set02_03_walk,  /* 2 */
    set02_03_look,  /* 3 */
    set02_03_trot,  /* 4 */
    set02_03_walk,  /* 5 */
    set02_03_turn,  /* 6 */
};
static void (*const _set02_03_greet_act_jmp[4])(Work*) = {
    set02_03_hop,  /* 0 */
    set02_03_turn, /* 1 */
    set02_03_run,  /* 2 */
    set02_03_walk, /* 3 */
};
static void (*const _set02_03_cheer_act_jmp[3])(Work*) = {set02_03_hop, set02_03_hop, set02_03_hop};
// Entered at act 1, the sequence plays five turns and four hops, so the animal finishes facing the
// other way.
static void (*const _set02_03_end_act_jmp[10])(Work*) = {
    set02_03_hop,  set02_03_turn, set02_03_hop,  set02_03_turn, set02_03_hop,
    set02_03_turn, set02_03_hop,  set02_03_turn, set02_03_hop,  set02_03_turn,
};

static void set02_03_roam(Work* wk)
{
    // Choosing takes a frame of its own, in which the animal doesn't move.
    if (wk->routine_no[1] == 0) {
        wk->routine_no[2] = (u8)((wk->routine_no[2] + 1) % 7);
        wk->routine_no[1] = 1;
        return;
    }
    _set02_03_roam_act_jmp[wk->routine_no[2] % 7](wk);
}

static void ani_back_to_roam(Work* wk)
{
    for (u8& b : wk->routine_no) b = 0;
    // Running roam at once makes its choice in this same frame; from a cleared byte 2 that is act
    // 1, the trot.
    set02_03_roam(wk);
}

static void set02_03_greet(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        s32 a = wk->routine_no[2] + 1;
        // Only a fresh greeting gives 1 here. The draw begins with the turn (1) or skips to the
        // run (2), and both paths end with the walk.
        if (a == 1) a = 2 - (Rnd() & 1);
        if (a > 3) return ani_back_to_roam(wk);
        wk->routine_no[2] = (u8)a;
        wk->routine_no[1] = 1;
        return;
    }
    _set02_03_greet_act_jmp[wk->routine_no[2] & 3](wk);
}

static void set02_03_cheer(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        const s32 a = wk->routine_no[2] + 1;
        // Acts 1 and 2 are played, so a cheer is two hops.
        if (a > 2) return ani_back_to_roam(wk);
        wk->routine_no[2] = (u8)a;
        wk->routine_no[1] = 1;
        return;
    }
    _set02_03_cheer_act_jmp[wk->routine_no[2] % 3](wk);
}

static void set02_03_end(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        const s32 a = wk->routine_no[2] + 1;
        if (a > 9) return ani_back_to_roam(wk);
        wk->routine_no[2] = (u8)a;
        wk->routine_no[1] = 1;
        return;
    }
    _set02_03_end_act_jmp[wk->routine_no[2] % 10](wk);
    // Animal 0 alone sends the flocks, or they would come threefold. The count isn't cleared on
    // the way back to roam, so entering this mode again resumes it instead of starting over.
    if (wk->param != 0 || wk->lw[0] > FLOCK_MAX) return;
    if (wk->lw[1] == 0) {
        wk->lw[0]++;
        set02_03_fly_make();
        // The delay runs down to 0 before the next flock, which puts launches 17 act frames apart.
        // One pass of the nine acts lasts 5 x 16 + 4 x 21 = 164 such frames, time for ten flocks
        // from cleared counters.
        wk->lw[1] = FLOCK_DELAY;
    } else {
        wk->lw[1]--;
    }
}

static void (*const _set02_03_jmp[4])(Work*) = {
    set02_03_roam,  /* 0 */
    set02_03_greet, /* 1 */
    set02_03_cheer, /* 2 */
    set02_03_end,   /* 3 */
};

static void set02_03_main(Work* wk)
{
    _set02_03_jmp[wk->routine_no[0] & 3](wk);
}

/* A wing's fields: routine byte 0 flap (0) or swing (1); wb[0] w, wb[1] the wing frame;
   lw[0] the flap counter; timer the swing's frame a; spd[0] start, spd[2] rate. */
static void set02_03_wing_flap(Work* wk)
{
    const s32 w = wk->wb[0] & 1;
    wk->spd[0] = _set02_03_wing_ang[w];
    wk->rot[1] = stg_deg_ang(wk->spd[0]);
    wk->wb[0] = (u8)(w ^ 1);
    // The rate covers the gap to the opposite angle in 200 frames: from 20 to -20 it is -0.2
    // degrees a frame.
    wk->spd[2] = (_set02_03_wing_ang[w ^ 1] - wk->spd[0]) / 200.0f;
    // Every tenth flap moves to the next wing model.
    if (++wk->lw[0] > 9) {
        wk->lw[0] = 0;
        wk->wb[1] = (u8)((wk->wb[1] + 1) & 3);
        wk->model = stg_obj(_set02_03_wing_obj[wk->wb[1]]);
    }
    wk->routine_no[0] = 1;
}

static void set02_03_wing_swing(Work* wk)
{
    const s32 a = wk->timer + 1;
    wk->rot[1] = (stg_deg_ang(wk->spd[0]) + stg_deg_ang((f32)a * wk->spd[2])) & 0xFFFF;
    // Frame 200 reaches the far angle; frame 201 resets the timer and hands back to the flap,
    // which snaps the wing to its exact start angle.
    if (a > 200) {
        wk->timer = 0;
        wk->routine_no[0] = 0;
    } else {
        wk->timer = (s16)a;
    }
}

static void set02_03_wing_main(Work* wk)
{
    if (wk->routine_no[0] == 0) set02_03_wing_flap(wk);
    set02_03_wing_swing(wk);
}

static void set02_03_fly_wing_main(Work* wk)
{
    // The 2 is FLY_FREE and must stay equal to it. The body holds that state until its next call
    // before freeing itself, so the wing can read it through owner and go too.
    if (wk->owner->routine_no[0] == 2) {
        work_free(wk);
        return;
    }
    set02_03_wing_main(wk);
}

static Work* ani_wing(Work* body, WorkFn* fn)
{
    Work* wk = stg02_child_get(body, fn, 36, 0x805, _set02_03_wing_pos);
    // set02_03_fly_wing_main follows owner on every call, so it must be set before the wing first
    // runs.
    if (wk) wk->owner = body;
    return wk;
}

Work* set02_03_wing_set(Work* animal)
{
    return ani_wing(animal, set02_03_wing_main);
}

enum { FLY_INIT, FLY_MOVE, FLY_FREE };

/* A flyer: spd[0] its x speed. */
static void set02_03_fly_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case FLY_INIT:
        wk->pos[0] = scr_work.limit_right + (f32)(Rnd() % 150);
        // Unlike an animal's, this speed carries its own sign, and the move adds it whatever
        // facing says. The random start and speed spread the flock out.
        wk->spd[0] = (f32)(-5 - Rnd() % 10);
        wk->routine_no[0] = FLY_MOVE;
        break;
    case FLY_MOVE:
        wk->pos[0] += wk->spd[0];
        if (wk->pos[0] <= scr_work.limit_left) {
            wk->disp_on = 0;
            wk->routine_no[0] = FLY_FREE;
        }
        break;
    default:
        work_free(wk);
        break;
    }
}

Work* set02_03_fly_make()
{
    Work* first = nullptr;
    for (s32 i = 0; i < 3; i++) {
        Work* wk = stg02_work_get(set02_03_fly_main, ANI_MODEL, 0x801, _set02_03_pos[i]);
        // A failed flyer is skipped and the rest are still made, so a flock can be smaller than
        // three.
        if (!wk) continue;
        first = stg02_first(first, wk);
        wk->param = (u8)i;
        wk->facing = 1;
        ani_wing(wk, set02_03_fly_wing_main);
    }
    return first;
}

Work* set02_03_make(s32 i)
{
    Work* wk = stg02_work_get(set02_03_main, ANI_MODEL, 0x805, _set02_03_pos[i]);
    if (!wk) return nullptr;
    wk->param = (u8)i;
    wk->facing = 1;
    set02_03_wing_set(wk);
    return wk;
}

Work* set02_03_set()
{
    Work* first = nullptr;
    for (s32 i = 0; i < 3; i++) first = stg02_first(first, set02_03_make(i));
    return first;
}
} /* namespace GAME_NS */
