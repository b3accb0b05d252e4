/* Throws: the bind of a thrower and its victim, the hold hand-shake, the throw break and
   the landing escape, the escape action and the thrown states that carry a released
   victim through its flight, its landing and its rise. */
#include "game/pl_catch.h"
#include "game/chars/chars.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_combo.h"
#include "game/pl_damage.h"
#include "game/pl_dm.h"
#include "game/pl_guard.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
// Added to the vertical speed once per movement step after a blow launch, so it is a change of
// speed per frame. The damage-mode hand-over and the fixed blow use the same value.
constexpr f32 CAUGHT_GRAVITY = -1.2053571f;
// Height above the floor below which an air break is pulled down onto the floor. With floor_y 0, a
// victim at 50 is put at 0 and one at 70 stays where it is.
constexpr f32 ESC_FLOOR_SNAP = 68.57143f;
constexpr f32 DM_SPD_Y_MAX = 68.57143f;

/* ---- helpers ---------------------------------------------------------------------------- */

static PlayerWork* as_pl(Work* w)
{
    // The range test against pl_work tells a fighter from any other Work. An object that holds a
    // victim gives null, and so does a null pointer, so callers must test the result.
    return (w >= pl_work && w < pl_work + PL_MAX) ? static_cast<PlayerWork*>(w) : nullptr;
}
/* The victim's thrower: its throw partner, a fighter. */
static PlayerWork* thrower(PlayerWork* v)
{
    return as_pl(v->catch_partner);
}
// Callers test bit 0x80 of the result as the end of the current pose.
static u8 anim_step(PlayerWork* p)
{
    return pl_char_move(p);
}
// The position takes the speed before the acceleration is added, so the first step runs at full
// launch speed: with speed 11.785714 and acceleration -0.53571427 the victim moves 11.785714 and
// keeps 11.25 for the next step. The third axis is left alone.
static void move_spd(PlayerWork* p)
{
    for (int i = 0; i < 2; i++) {
        p->pos[i] += p->spd[i];
        p->spd[i] += p->acc[i];
    }
}
static void speeds_clr(PlayerWork* p)
{
    for (int i = 0; i < 3; i++) p->spd[i] = p->acc[i] = 0.0f;
}
// Visibility, roll, scale and alpha all return to their plain values here, so nothing done to them
// during the hold carries over into the flight.
static void disp_reset(PlayerWork* v)
{
    v->disp_on = 1;
    v->rot[2] = 0;
    for (int i = 0; i < 3; i++) v->scale[i] = v->base_scale[i];
    v->spr.alpha = 1.0f;
}
static void blow_quake(const PlayerWork* v)
{
    scr_quake_set(v->weight < 5 ? 1 : 3);
}
static void floor_dust(PlayerWork* v)
{
    // The dust takes the floor's height and not the victim's, because the victim may still be
    // above or below the floor on the impact frame.
    const f32 at[3] = {v->pos[0], v->floor_y, v->pos[2]};
    land_dust_set(at, v->side);
}
/* a faces b: +x when b is not behind it on the left. */
static void face_to(PlayerWork* a, const Work* b)
{
    // Equal positions count as the right side, so two fighters at the same x both get face 1.
    a->face = a->pos[0] <= b->pos[0] ? 1 : 0;
    a->facing = a->face;
}
/* The attack record in effect: the thrower's record of the victim's attack number. */
static const u8* rec_set(PlayerWork* v)
{
    // atck_no must be set before this runs. Without a thrower the stored record becomes null,
    // which stage_end_test and hit_stop_set both accept.
    PlayerWork* t = thrower(v);
    const AttackRecord* r = t ? hit_atck_get(t, v->atck_no) : nullptr;
    v->atck_rec = reinterpret_cast<const u8*>(r);
    return v->atck_rec.get();
}
static void stage_end_test(PlayerWork* v, const u8* r)
{
    // The flag is only raised here; a record without the bit leaves an earlier 1 standing.
    // quick_rise refuses the rise while it is set.
    if (r && (r[1] & 0x20)) v->stage_end_flag = 1;
}
/* Both ends of the throw stop for the record's hit-stop frames. */
static void hit_stop_set(PlayerWork* v, const u8* r)
{
    // A missing record gives 0, which also ends a stop already running on either side. The
    // thrower's counter matters most: pl_catch_escape and the hold check in pl_caught both pause
    // while it is nonzero.
    const u8 n = r ? r[5] : 0;
    v->catch_cnt = n;
    if (PlayerWork* t = thrower(v)) t->catch_cnt = n;
}
static void slam_sound(PlayerWork* v)
{
    // For this kind the hook replaces the common sound only when it exists and returns nonzero; a
    // zero result falls through to down_se_req.
    if (v->kind == 0x01 && v->tbl && pl_tbl_entry(v, PLT_HOOK0) && pl_tbl_call(v, PLT_HOOK0))
        return;
    down_se_req(v);
}

/* ---- binding ---------------------------------------------------------------------------- */

/* The victim's side of every bind. */
static void victim_set(PlayerWork* v, u8 attr)
{
    // throw_kind 0 means still held: pl_caught leaves the hold for caught_move once it becomes
    // nonzero. Zeroing routine_no[2] and routine_no[3] starts the thrown state and the escape at
    // their first phases.
    v->throw_attr = attr;
    v->routine_no[1] = 2;
    act_st_set(v, ACT_CAUGHT);
    v->throw_kind = 0;
    v->routine_no[2] = v->routine_no[3] = 0;
    v->caught_pose = 0xFF;
    v->catch_cnt = 0;
    v->stun = 0;
    v->fly = 0;
    // The old element is saved before the current one is cleared. caught_elem_init compares
    // against it to see whether the same element strikes again.
    v->elem_old = v->elem_now;
    v->elem_now = 0;
    memset(&v->eng_com[ENG_SJUMP], 0, sizeof v->eng_com[ENG_SJUMP]);
    // 120 is nonzero but has bit 0x80 clear, so quick_rise finds the chance open for a CPU victim
    // and not yet requested for a player.
    v->ukemi = 120;
}

void pl_catch_set(PlayerWork* t, PlayerWork* v)
{
    // Both links are in place before the hook runs. The hook also comes ahead of victim_set, so a
    // throw_attr it writes on the thrower is the one copied to the victim, while victim fields
    // that victim_set resets would lose what the hook wrote.
    t->catch_partner = t->catch_cur = v;
    v->catch_partner = v->catch_cur = t;
    pl_tbl_call_pair(t, PLT_CATCH_SET, v);
    t->routine_no[1] = 1;
    t->routine_no[2] = t->routine_no[3] = 0;
    t->throwing = 1;
    victim_set(v, t->throw_attr);
    vs_sys_work.move_again |= (u8)(1u << (v->slot & 7));
    act_st_set(t, ACT_CATCH);
    pl_color_set(v, 1);
    combo_hit(v, t);
}

// Unlike pl_catch_set this leaves the thrower's action and routine numbers alone and calls no bind
// hook, so a move already running can take hold of the victim and carry on.
void pl_sp_catch_set(PlayerWork* t, PlayerWork* v)
{
    t->catch_partner = t->catch_cur = v;
    v->catch_partner = v->catch_cur = t;
    t->throwing = 1;
    t->strike_safe = 2;
    t->push_off = 2;
    victim_set(v, t->throw_attr);
    vs_sys_work.move_again |= (u8)(1u << (v->slot & 7));
    pl_color_set(v, 1);
    combo_hit(v, t);
}

void pl_sp_catch_no_set(Work* e, PlayerWork* v, u8 attr)
{
    // The holder e may be an object, so the fighter owning it is found through pl_slot. The
    // victim's catch_partner becomes that fighter, which keeps thrower() valid, while catch_cur
    // points at e. No combo hit is counted on this path.
    PlayerWork* o = &pl_work[e->pl_slot % PL_MAX];
    o->catch_partner = o->catch_cur = v;
    e->catch_partner = v;
    if (PlayerWork* ep = as_pl(e)) ep->catch_cur = v;
    v->catch_partner = o;
    v->catch_cur = e;
    o->throwing = 1;
    victim_set(v, attr);
    v->hit_ok = 0;
    v->strike_safe = 2;
    pl_color_set(v, 1);
}

void pl_ef_catch_set(Work* e, PlayerWork* v)
{
    pl_sp_catch_no_set(e, v, pl_work[e->pl_slot % PL_MAX].throw_attr);
}

void pl_catch_pass(PlayerWork* v, Work* w)
{
    // The fighter stays the thrower and only its current holder changes to w. The victim's own
    // catch_cur is not touched, and nothing happens when the victim has no fighter as partner.
    PlayerWork* t = thrower(v);
    if (!t) return;
    t->catch_partner = v;
    t->catch_cur = w;
    w->catch_partner = t;
    /* An object holder is a Work: only a fighter has the held-record field. */
    if (PlayerWork* wp = as_pl(w)) wp->catch_cur = t;
}

s32 pl_sp_catch_ck(Work* e)
{
    // Answers whether a strike that has just landed may turn into a throw. It needs a plain hit
    // result, with neither of the bits in 0x11 set.
    if (!(e->hit_flag & HIT_RES_HIT) || (e->hit_flag & 0x11)) return 0;
    const HitWork* h = hit_w(e);
    if (!h) return 0;
    PlayerWork* v = as_pl(h->hit_wk);
    if (!v || v->list_no != 0) return 0;
    const HitWork* hv = hit_w(v);
    // The link must agree from both sides: if the victim's hit data name another attacker, this
    // hit no longer owns the victim and the throw is refused.
    if (!hv || hv->dm_wk.get() != e) return 0;
    if (v->team_pos != 0 || v->posture == 3 || v->vital <= 0) return 0;
    if (v->kind == 0x18 || v->kind == 0x19 || v->kind == 0x1A) return 0;
    // Only a victim in mode 3, the mode caught_dm also hands over to, can be taken. The owner must
    // be in neither mode 1 nor mode 2, the thrower's and the victim's modes of a bind, so two
    // throws cannot overlap.
    if (v->routine_no[1] != 3) return 0;
    const PlayerWork* o = &pl_work[e->pl_slot % PL_MAX];
    return o->routine_no[1] != 1 && o->routine_no[1] != 2;
}

/* ---- the throwing and thrown modes ---------------------------------------------------- */

void pl_catch(PlayerWork* p)
{
    pl_tbl_call(p, PLT_CATCH);
}

// One step of the thrown mode. The escape is tried first, then a released victim runs its thrown
// state, and otherwise the hold is checked and the thrower's hook places the victim. The order
// matters: a successful escape has already changed the victim's action, so nothing else may run on
// it.
void pl_caught(PlayerWork* v)
{
    v->fly = 0;
    v->push_off = 1;
    if (v->vital > 0 && vs_sys_work.state == 4 && pl_catch_escape(v)) return;
    if (v->throw_kind) {
        caught_move(v);
        return;
    }
    PlayerWork* t = thrower(v);
    if (!t) {
        pl_stand_ret(v);
        return;
    }
    // The hand-shake: throwing is cleared here after each check and has to be set again before the
    // next one. A bind sets it to 1, the first check clears it, and if nobody renews it the second
    // check lets the victim go. Hit stop or a pending change on the thrower skips the test, so a
    // paused thrower does not lose its victim.
    if (!t->catch_cnt && !t->change) {
        if (!t->throwing) {
            if (v->vital > 0) {
                pl_color_set(v, 1);
                if (pl_land_ck(v))
                    pl_stand_ret(v);
                else
                    pl_jump_ret(v);
            } else {
                dm_ko_set(v);
            }
            return;
        }
        t->throwing = 0;
    }
    pl_tbl_call_pair(t, PLT_HOLD, v);
}

/* ---- escapes ---------------------------------------------------------------------------- */

/* A horizontal lever with heavy punch or heavy kick newly pressed. */
static bool escape_input(const PlayerWork* v)
{
    return (v->sw_mnow & SW_LEVER_X) && (v->sw_new & 0x0120);
}

static s32 escape_first_ck(PlayerWork* v)
{
    // The window closes by itself when the counter runs out, yet input is still read on that last
    // call. Starting from 4 the calls leave 3, 2, 1 and 0, so a player gets four tries.
    if (v->esc_time < 2) {
        v->esc_time = 0;
        v->routine_no[3] = 2;
    } else {
        v->esc_time--;
    }
    // The attribute is tested after the countdown, so an unbreakable throw still moves on to the
    // wait for a landing.
    if (v->throw_attr & THROW_ATTR_NO_BREAK) return 0;
    if (v->cpu) {
        // A CPU victim gets a single roll: failing it closes the window at once. Success only
        // starts the 10-count delay, which is why this function always returns 0.
        if (em_rate_ck(v, 30, 2)) {
            v->routine_no[3] = 4;
            v->esc_time = 10;
        } else {
            v->esc_time = 0;
            v->routine_no[3] = 2;
        }
    } else if (escape_input(v)) {
        v->routine_no[3] = 4;
        v->esc_time = 10;
    }
    return 0;
}

static s32 escape_init(PlayerWork* v)
{
    // The first check runs in this same call, so the first frame of the hold already accepts
    // input.
    v->esc_time = 4;
    v->routine_no[3] = 1;
    return escape_first_ck(v);
}

static s32 escape_wait(PlayerWork* v)
{
    // esc_time is 0 while waiting; a landing state makes it nonzero, and that wakes the landing
    // window on the next call.
    if (v->esc_time) v->routine_no[3] = 3;
    return 0;
}

/* What both escapes share: the score, the camera and the victim's own release. */
static void escape_common(PlayerWork* v, u8 param)
{
    // param must be set before the action starts, since act_escape_init picks the air break (0) or
    // the ground recovery (1) by it. Mode 0 takes the victim out of the thrown mode.
    score_add(v, 0, 0x700000);
    scr_excep_clr();
    v->routine_no[1] = 0;
    v->strike_safe = 4;
    v->param = param;
    pl_act_set(v, ACT_ESCAPE);
}

static s32 escape_first(PlayerWork* v)
{
    nage_nuke(v->pos);
    // The break frees both fighters. The thrower loses its speed, gets normal gravity and returns
    // to a jump, so one that was in the air falls instead of going on with the throw.
    if (PlayerWork* t = thrower(v)) {
        face_to(v, t);
        face_to(t, v);
        t->routine_no[1] = 0;
        t->act_old = t->act;
        t->routine_no[2] = 0;
        t->spd[0] = t->spd[1] = t->acc[0] = 0.0f;
        t->acc[1] = PL_GRAVITY;
        t->air_atck = 0;
        pl_color_set(t, 1);
        pl_jump_ret(t);
    }
    escape_common(v, 0);
    return 1;
}

// The landing escape concerns the victim alone; the thrower's state is not changed.
static s32 escape_second(PlayerWork* v)
{
    escape_common(v, 1);
    return 1;
}

static s32 escape_second_ck(PlayerWork* v)
{
    // land_down sets 5 and escape_wait uses one call without counting. Input is then tested at 5,
    // 4, 3 and 2, and the call that finds 1 leaves 0, which down_phase takes in the same frame as
    // the sign to play the landing.
    const s16 was = v->esc_time;
    v->esc_time--;
    if (was < 2 || (v->throw_attr & THROW_ATTR_NO_LAND)) return 0;
    if (v->cpu) {
        if (em_rate_ck(v, 31, 2)) {
            v->routine_no[3] = 6;
            return escape_second(v);
        }
        // A failed CPU roll zeroes the counter, so the landing follows in the same frame instead
        // of after the rest of the window.
        v->esc_time = 0;
        return 0;
    }
    if (!escape_input(v)) return 0;
    v->routine_no[3] = 6;
    return escape_second(v);
}

static s32 escape_delay(PlayerWork* v)
{
    /* The break lands once the counter passes 0: the throw runs on for 11 frames. */
    if (--v->esc_time >= 0) return 0;
    v->routine_no[3] = 5;
    return escape_first(v);
}

typedef s32 EscFn(PlayerWork* v);
static EscFn* const escape_jmp[7] = {
    escape_init,      /* 0 */
    escape_first_ck,  /* 1 the first window */
    escape_wait,      /* 2 waiting for a landing */
    escape_second_ck, /* 3 the landing window */
    escape_delay,     /* 4 the break's delay */
    escape_first,     /* 5 */
    escape_second,    /* 6 */
};

s32 pl_catch_escape(PlayerWork* v)
{
    const PlayerWork* t = thrower(v);
    // Escape counters stand still during the thrower's hit stop, so the stop does not use up the
    // input window. A victim without a thrower still runs its escape phase.
    if (t && t->catch_cnt) return 0;
    return escape_jmp[v->routine_no[3] % 7](v);
}

/* ---- the escape action ------------------------------------------------------------------ */

static void escape_counters_clr(PlayerWork* p)
{
    p->sjump_cnt = p->sjump = p->air_act_used = p->wall_jump_cnt = 0;
}

void act_escape_init(PlayerWork* p)
{
    pl_color_set(p, 1);
    pl_dir_set(p);
    // Read after pl_dir_set so that it reflects the updated direction. The speeds below are
    // negative when facing is nonzero, so the victim moves backward.
    const bool mirrored = p->facing != 0;
    if (p->param == 0) {
        if (p->pos[1] < p->floor_y + ESC_FLOOR_SNAP) p->pos[1] = p->floor_y;
        p->posture = 2;
        escape_counters_clr(p);
        p->air_atck = 0x11;
        p->air_jump = 0;
        p->spd[0] = mirrored ? -11.666666f : 11.666666f;
        p->acc[0] = 0.0f;
        p->spd[1] = 11.785714f;
        p->acc[1] = -0.53571427f;
        p->jump_dir = 1;
        pl_char_set(p, 13, 32);
        return;
    }
    p->pos[1] = p->floor_y;
    p->posture = 1;
    escape_counters_clr(p);
    p->spd[0] = mirrored ? -13.333333f : 13.333333f;
    // The brake opposes the slide but is not applied until act_escape reaches its last phase;
    // until then the slide keeps its speed of 13.333333.
    p->acc[0] = mirrored ? 1.25f : -1.25f;
    p->spd[1] = p->acc[1] = 0.0f;
    pl_char_set(p, 13, 33);
    pl_land_ef_set(p);
}

void act_escape(PlayerWork* p)
{
    // Renewed on each frame of the action, in all of its phases.
    p->strike_safe = 2;
    if (p->param == 0) {
        if (anim_step(p) & 0x80) {
            pl_jump_ret(p);
            return;
        }
        move_spd(p);
        // A guard or crouch request made on the landing frame takes over, and the plain landing
        // starts only when neither does.
        if (pl_land_ck(p) && !pl_guard_req_ck(p) && !pl_crouch_ck(p)) pl_land_set(p);
        return;
    }
    if (p->param == 1) {
        p->pos[0] += p->spd[0];
        if (anim_step(p) & 0x80) {
            // 0x80 marks the braking phase, which falls past both param tests from the next frame
            // on.
            p->param = 0x80;
            pl_char_set(p, 3, 1);
        }
        return;
    }
    anim_step(p);
    pl_smoke_set(p);
    p->pos[0] += p->spd[0];
    p->spd[0] += p->acc[0];
    // The product stops being negative once the speed reaches zero or changes sign. From 13.333333
    // with a brake of 1.25, ten steps leave about 0.83 and the eleventh about -0.42, so the crouch
    // begins on the eleventh braking frame.
    if (p->acc[0] * p->spd[0] >= 0.0f) pl_act_set(p, ACT_CROUCHING);
}

/* ---- the blow, the model of the flying kinds ------------------------------------------ */

/* The blow's start up to its launch: record, hit, recovery and the blow's pose. */
static const u8* blow_start(PlayerWork* v, bool hit2, bool stage_test)
{
    // The victim is counted as juggled and the wall latch is reopened before anything else, so
    // each blow may have one wall contact of its own. The returned record may be null.
    v->juggle++;
    v->wall_flag = 0;
    first_atck_catch(v);
    const u8* r = rec_set(v);
    if (hit2)
        catch_hit_set2(v);
    else
        catch_hit_set(v);
    if (stage_test) stage_end_test(v, r);
    // Taken after the hit is applied, and counted down later by air_recover_ck.
    v->recover_cnt = v->dm_recover_delay;
    v->facing = v->face;
    v->posture = 2;
    // For attack numbers with bit 0x80 the angle comes from the thrower's direction on a circle of
    // 32 steps, mirrored when facing is nonzero: dir 4 becomes 28, and dir 0 stays 0 because of
    // the mask.
    if (v->atck_no & 0x80) {
        if (const PlayerWork* t = thrower(v)) v->dm_angle = t->facing ? (32 - t->dir) & 31 : t->dir;
    }
    disp_reset(v);
    dm_blow_char_set(v);
    return r;
}

static void blow_launch(PlayerWork* v)
{
    // catch_blow_spd_set works the speed out into blow_spd, which is then copied into the live
    // speed. Clearing fall_pose lets fall_pose_ck switch the pose once in this flight.
    catch_blow_spd_set(v);
    v->spd[0] = v->blow_spd[0];
    v->spd[1] = v->blow_spd[1];
    v->acc[1] = CAUGHT_GRAVITY;
    v->fall_pose = 0;
}

/* The first screen-edge contact of a flight: the thud and the dust, once. */
static bool wall_first(PlayerWork* v)
{
    // wall_hit may last for several frames; wall_flag is the latch that keeps the sound and the
    // dust from repeating.
    if (!v->wall_hit || v->wall_flag) return false;
    v->wall_flag = 1;
    return true;
}
static void wall_thud(PlayerWork* v)
{
    down_se_req(v);
    wall_dust_set(v);
}

/* The falling pose at the first frame the flight stops rising. */
static void fall_pose_ck(PlayerWork* v, bool spin)
{
    // The latch keeps the falling pose from restarting on every frame of the descent.
    if (v->spd[1] > 0.0f || v->fall_pose) return;
    v->fall_pose = 1;
    if (spin)
        pl_char_set(v, 13, 29);
    else
        dm_fall_char_set(v);
}

/* The air recovery once the recovery counter runs out: 1 when it started. */
static bool air_recover_ck(PlayerWork* v, u8 end_phase)
{
    // Damage kind 2, which caught_dm and the fixed blow give a victim without vitality, gets no
    // air recovery. Otherwise a counter of 3 is used up by three calls and the fourth starts the
    // recovery.
    if (v->dm_kind == 2) return false;
    if (v->recover_cnt) {
        v->recover_cnt--;
        return false;
    }
    if (v->vital <= 0) return false;
    // end_phase must be the index of caught_end in the caller's phase table: 3 in the four-entry
    // tables, 4 in the five-entry ones. The first recovery step runs within this call.
    v->routine_no[2] = end_phase;
    v->air_atck = 0xFF;
    v->sjump = 1;
    pl_char_set(v, 13, 30);
    caught_end(v);
    return true;
}

static bool landed(PlayerWork* v)
{
    // The downward test keeps a victim launched from floor level from counting as landed while it
    // still rises.
    return v->spd[1] <= 0.0f && pl_land_ck(v);
}

/* Lying down after a flight: the escape window opens, the down phase follows. */
static void land_down(PlayerWork* v, u8 posture)
{
    // The 5 wakes escape_wait and opens the landing window. The phase is advanced by one, so every
    // table using this needs its down phase right after its flight phase.
    v->recover_time = 2;
    v->esc_time = 5;
    v->routine_no[2]++;
    v->posture = posture;
    pl_char_set(v, 13, 26);
}

static void caught_blow_fly(PlayerWork* v)
{
    anim_step(v);
    move_spd(v);
    if (wall_first(v)) wall_thud(v);
    fall_pose_ck(v, false);
    // Recovery is tested before landing, so a victim whose counter is spent on the touchdown frame
    // recovers instead of lying down.
    if (air_recover_ck(v, 3)) return;
    if (landed(v)) land_down(v, 3);
}

static void caught_blow_init(PlayerWork* v)
{
    // The phase is set before the flight step below, because that step may move it on to the
    // recovery or down phase; setting it afterwards would undo that.
    v->routine_no[2] = 1;
    const u8 k = v->throw_kind;
    blow_start(v, k == 16 || k == 18, true);
    blow_launch(v);
    caught_blow_fly(v);
}

/* The quick rise from the ground-recovery request: 1 when the victim got up. */
static bool quick_rise(PlayerWork* v)
{
    if (v->stage_end_flag || v->vital <= 0 || !v->ukemi) return false;
    bool rise;
    if (v->cpu) {
        rise = em_rate_ck(v, 29, 2) != 0;
        // A failed CPU roll uses up the chance, so it cannot be rolled again for this throw.
        if (!rise) v->ukemi = 0;
    } else {
        rise = (v->ukemi & 0x80) != 0;
    }
    if (!rise) return false;
    v->ukemi = 0xFF;
    v->jump_dir = 0;
    pl_act_set(v, ACT_GET_UP);
    return true;
}

/* Lying after the flight: the landing comes once the landing window has closed (at once
   without vitality); then the quick rise, or down at the pose's end. */
static void down_phase(PlayerWork* v, bool quake_on_kind1)
{
    v->recover_time = 2;
    // esc_time does two jobs: 0 says the landing window has closed, and -1 says the landing has
    // been played, so sound, dust and quake happen once. A victim without vitality does not wait
    // for the window.
    if (v->esc_time >= 0 && (v->vital <= 0 || v->esc_time <= 0)) {
        v->esc_time = -1;
        land_se_req(v);
        land_dust_set(v->pos, v->side);
        if (quake_on_kind1 || v->dm_kind != 1) blow_quake(v);
        if (quick_rise(v)) return;
    }
    if (anim_step(v) & 0x80) pl_act_set(v, ACT_DOWN);
}

static void caught_blow_down(PlayerWork* v)
{
    down_phase(v, false);
}

void caught_end(PlayerWork* v)
{
    // This kind recovers in place: no movement step is made, and its hook runs each frame until
    // the pose ends. Attack, guard and landing are accepted only while the animation frame's flag
    // is set.
    if (v->kind == 0x25) {
        if (anim_step(v) & 0x80) {
            v->routine_no[1] = 0;
            v->jump_dir = 1;
            pl_sjump_ret(v);
            return;
        }
        if (v->tbl && pl_tbl_entry(v, PLT_HOOK0)) pl_tbl_call(v, PLT_HOOK0);
        if (!v->frame.flag) return;
        v->posture = 2;
        speeds_clr(v);
        if (pl_nml_atck_ck(v) || pl_guard_req_ck(v)) {
            pl_color_set(v, 1);
        } else if (pl_land_ck(v)) {
            pl_color_set(v, 1);
            pl_land_set(v);
        }
        return;
    }
    // Other kinds keep falling during the recovery. The pose's end returns them to a jump, and an
    // attack, a guard or a landing can cut it short.
    move_spd(v);
    dm_spd_y_limit(v);
    if (anim_step(v) & 0x80) {
        v->routine_no[1] = 0;
        v->jump_dir = 1;
        pl_sjump_ret(v);
        return;
    }
    if (pl_nml_atck_ck(v) || pl_guard_req_ck(v)) return;
    if (pl_land_ck(v)) pl_land_set(v);
}

// The phases are launch, flight, lying and air recovery; air_recover_ck is given 3 to reach the
// last.
static PlFn* const caught_00_jmp[4] = {caught_blow_init, caught_blow_fly, caught_blow_down,
                                       caught_end};

static void caught_blow(PlayerWork* v)
{
    if (v->throw_kind == 17 || v->throw_kind == 18) v->strike_safe = 2;
    caught_00_jmp[v->routine_no[2] % 4](v);
}

/* ---- the slams -------------------------------------------------------------------------- */

/* The slam's impact frame: the throw lands the victim on the floor and it bounces. */
static void slam_start(PlayerWork* v)
{
    // The next call runs the bound phase. The speed set by blow_launch is not used in this call,
    // so the victim stays at the impact point for this frame.
    v->routine_no[2] = 1;
    const u8* r = blow_start(v, false, true);
    blow_launch(v);
    slam_sound(v);
    floor_dust(v);
    blow_quake(v);
    hit_stop_set(v, r);
}

static void slam_bound(PlayerWork* v)
{
    // The direction and blow pose are set afresh as the bounce starts, and a victim pressed below
    // the floor is lifted to it, so the flight begins at floor level or above.
    pl_catch_dir_set(v);
    v->disp_on = 1;
    v->rot[2] = 0;
    dm_blow_char_set(v);
    if (v->pos[1] < v->floor_y) v->pos[1] = v->floor_y;
    v->routine_no[2] = 2;
}

static void caught_slam_init(PlayerWork* v)
{
    slam_start(v);
}

static void caught_slam_fly(PlayerWork* v)
{
    anim_step(v);
    move_spd(v);
    if (wall_first(v)) wall_thud(v);
    fall_pose_ck(v, false);
    if (!landed(v)) return;
    v->recover_time = 2;
    v->esc_time = 5;
    // This slam has no air recovery. A living victim with damage kind 1 gets a landing pose that
    // ends standing, while any other goes to the lying phase.
    if (v->dm_kind == 1 && v->vital > 0) {
        v->routine_no[2] = 3;
        pl_char_set(v, 13, 27);
    } else {
        v->routine_no[2] = 4;
        v->posture = 3;
        pl_char_set(v, 13, 26);
    }
}

static void caught_slam_bound(PlayerWork* v)
{
    slam_bound(v);
    caught_slam_fly(v);
}

static void caught_slam_land(PlayerWork* v)
{
    if (anim_step(v) & 0x80) pl_act_set(v, ACT_STAND);
}

static PlFn* const caught_02_jmp[5] = {caught_slam_init, caught_slam_bound, caught_slam_fly,
                                       caught_slam_land, caught_blow_down};

static void caught_slam(PlayerWork* v)
{
    caught_02_jmp[v->routine_no[2] % 5](v);
}

static void caught_slam_hard_init(PlayerWork* v)
{
    slam_start(v);
    pl_rot_ofs_set(v);
}

static void caught_slam_hard_fly(PlayerWork* v)
{
    anim_step(v);
    move_spd(v);
    if (wall_first(v)) wall_thud(v);
    fall_pose_ck(v, false);
    if (air_recover_ck(v, 4)) return;
    if (landed(v)) land_down(v, 2);
}

static void caught_slam_hard_bound(PlayerWork* v)
{
    slam_bound(v);
    caught_slam_hard_fly(v);
}

// The bound phase shifts the others by one against the plain blow, so recovery is entry 4 here.
static PlFn* const caught_11_jmp[5] = {caught_slam_hard_init, caught_slam_hard_bound,
                                       caught_slam_hard_fly, caught_blow_down, caught_end};

static void caught_slam_hard(PlayerWork* v)
{
    caught_11_jmp[v->routine_no[2] % 5](v);
}

/* ---- thrown straight down, into the damage mode, held, waiting ---------------------- */

static void caught_down(PlayerWork* v)
{
    // No flight takes place: the victim is put on the floor and goes straight to the down action.
    // The guard keeps the juggle count and the first-attack call from repeating if this state runs
    // again.
    if (v->routine_no[2] == 0) {
        v->routine_no[2] = 1;
        v->juggle += 2;
        first_atck_catch(v);
    }
    const u8* r = rec_set(v);
    catch_hit_set(v);
    v->facing = v->face;
    v->posture = 2;
    down_se_req(v);
    hit_stop_set(v, r);
    v->pos[1] = v->floor_y;
    floor_dust(v);
    disp_reset(v);
    pl_act_set(v, ACT_DOWN);
}

static void caught_dm(PlayerWork* v)
{
    if (v->routine_no[2] == 0) {
        v->juggle += 2;
        first_atck_catch(v);
    }
    rec_set(v);
    catch_hit_set(v);
    v->recover_cnt = v->dm_recover_delay;
    // Mode 3 hands the victim over from the thrown states, so the speed and gravity set below are
    // left for that mode to use. Kind 23 is for a living victim; one without vitality gets kind 2
    // and no recovery.
    v->routine_no[1] = 3;
    v->routine_no[2] = v->routine_no[3] = 0;
    if (v->vital > 0) {
        v->dm_kind = 23;
    } else {
        v->dm_kind = 2;
        v->dm_no_recover = 1;
    }
    // Here the face follows the facing, the reverse of blow_start.
    v->face = (u8)v->facing;
    catch_blow_spd_set(v);
    v->spd[0] = v->blow_spd[0];
    v->spd[1] = v->blow_spd[1];
    v->acc[1] = CAUGHT_GRAVITY;
    v->posture = 2;
    if (v->pos[1] < v->floor_y) v->pos[1] = v->floor_y;
    v->disp_on = 1;
    v->rot[2] = 0;
    pl_char_set(v, 13, 0);
}

static void caught_hold(PlayerWork* v)
{
    const PlayerWork* t = thrower(v);
    const u8 k = t ? t->kind : 0;
    // With these two thrower kinds nothing is done here, and push_off keeps the 1 that pl_caught
    // set.
    if (k == 0x2C || k == 0x31) return;
    if (k == 0x10 || k == 0x36) anim_step(v);
    v->push_off = 0;
    // An airborne victim falls until it meets the floor and then takes posture 0. This state has
    // no exit of its own, so it lasts until something else changes the throw kind or the mode.
    if (v->posture != 2) return;
    move_spd(v);
    if (v->pos[1] <= v->floor_y) {
        v->pos[1] = v->floor_y;
        v->posture = 0;
    }
}

static void caught_wait(PlayerWork* v)
{
    // Both counters start together and the longer one decides: a recovery delay of 80 ends the
    // wait on the 80th call, a delay of 10 on the 64th.
    if (v->routine_no[2] == 0) {
        v->routine_no[2] = 1;
        v->timer = 64;
        v->recover_cnt = v->dm_recover_delay;
    }
    v->push_off = 0;
    /* Each counter stops at 0 and the wait ends once both have: ending only when they
       reach 0 together would hold a victim whose delay is not 64 for good. */
    if (v->recover_cnt) v->recover_cnt--;
    if (v->timer > 0) v->timer--;
    if (v->recover_cnt || v->timer > 0) return;
    if (v->posture == 2)
        pl_jump_ret(v);
    else
        pl_stand_ret(v);
}

/* ---- the fixed blow, the combo down, the element blows --------------------------------- */

static void caught_blow_fix_fly(PlayerWork* v)
{
    anim_step(v);
    move_spd(v);
    fall_pose_ck(v, false);
    if (air_recover_ck(v, 3)) return;
    if (!landed(v)) return;
    land_se_req(v);
    land_dust_set(v->pos, v->side);
    if (v->dm_kind != 1) blow_quake(v);
    v->routine_no[2] = 2;
    v->posture = 3;
    // The landing has already been played above, so no landing window may open. -1 still wakes
    // escape_wait, but escape_second_ck turns down any value below 2.
    v->esc_time = -1;
    pl_char_set(v, 13, 26);
}

static void caught_blow_fix_init(PlayerWork* v)
{
    v->routine_no[2] = 1;
    v->juggle++;
    v->wall_flag = 0;
    rec_set(v);
    // Angle, power and recovery are fixed here instead of coming from the attack record, and
    // neither of the catch hit calls is made. With no delay left, a living victim can recover on
    // the first flight step, made in this same call.
    v->recover_cnt = 0;
    v->dm_kind = v->vital > 0 ? 1 : 2;
    v->dm_angle = 28;
    v->dm_power = 4;
    v->dm_hit_word = 0;
    v->facing = v->face;
    v->posture = 2;
    disp_reset(v);
    dm_blow_char_set(v);
    catch_blow_spd_fix(v, 4);
    v->spd[0] = v->blow_spd[0];
    v->spd[1] = v->blow_spd[1];
    v->acc[1] = CAUGHT_GRAVITY;
    v->fall_pose = 0;
    caught_blow_fix_fly(v);
}

static void caught_blow_fix_down(PlayerWork* v)
{
    v->recover_time = 2;
    if (anim_step(v) & 0x80) pl_act_set(v, ACT_DOWN);
}

static PlFn* const caught_07_jmp[4] = {caught_blow_fix_init, caught_blow_fix_fly,
                                       caught_blow_fix_down, caught_end};

static void caught_blow_fix(PlayerWork* v)
{
    caught_07_jmp[v->routine_no[2] % 4](v);
}

static void caught_down_combo(PlayerWork* v)
{
    rec_set(v);
    // The hit joins the thrower's combo before it is applied. The victim then goes to the floor
    // without a flight or a landing window.
    if (PlayerWork* t = thrower(v)) combo_hit(v, t);
    catch_hit_set(v);
    v->facing = v->face;
    v->pos[1] = v->floor_y;
    v->down_time = 48;
    v->push_off = 48;
    v->stun = 100;
    disp_reset(v);
    pl_act_set(v, ACT_DOWN);
}

static void caught_elem_init(PlayerWork* v)
{
    v->routine_no[2] = 1;
    blow_start(v, false, true);
    blow_launch(v);
    // Throw kind 9 brings element 2 and kind 10 element 3. A change of element resets the repeat
    // count and always starts the effect; the same element again starts it only while the count is
    // 3 or less.
    const u8 e = v->throw_kind == 9 ? 2 : 3;
    v->elem_now = e;
    bool start = true;
    if (v->elem_old != e)
        v->elem_rep = 0;
    else
        start = v->elem_rep <= 3;
    if (start) {
        if (e == 2)
            dm00_03_set(v);
        else
            dm00_04_set(v);
    }
    caught_blow_fly(v);
}

static void caught_elem_down(PlayerWork* v)
{
    // Unlike the plain blow, the landing shakes the screen for damage kind 1 as well.
    down_phase(v, true);
}

static PlFn* const caught_09_jmp[4] = {caught_elem_init, caught_blow_fly, caught_elem_down,
                                       caught_end};

static void caught_elem(PlayerWork* v)
{
    caught_09_jmp[v->routine_no[2] % 4](v);
}

/* ---- the toss, the burn, the spin ------------------------------------------------------ */

static void caught_toss_fly(PlayerWork* v)
{
    anim_step(v);
    move_spd(v);
    fall_pose_ck(v, false);
    if (air_recover_ck(v, 3)) return;
    if (landed(v)) land_down(v, 2);
}

static void caught_toss_init(PlayerWork* v)
{
    v->routine_no[2] = 1;
    blow_start(v, false, false);
    // The blow's speed is replaced by a slow, straight rise: 2.142857 against 0.016741071 per
    // frame takes about 128 frames to stop climbing. The flight therefore makes no wall test.
    v->spd[0] = v->acc[0] = 0.0f;
    v->spd[1] = 2.142857f;
    v->acc[1] = -0.016741071f;
    v->fall_pose = 0;
    caught_toss_fly(v);
}

static PlFn* const caught_13_jmp[4] = {caught_toss_init, caught_toss_fly, caught_blow_down,
                                       caught_end};

static void caught_toss(PlayerWork* v)
{
    caught_13_jmp[v->routine_no[2] % 4](v);
}

static void burn_out(PlayerWork* v)
{
    burst_set(v, v->pos, 1, 8);
    // -1 marks the fire as spent, so a wall contact followed by a landing gives one burst and not
    // two.
    v->timer2 = -1;
    pl_color_set(v, 1);
}

static void caught_burn_init(PlayerWork* v)
{
    v->routine_no[2] = 1;
    blow_start(v, false, true);
    blow_launch(v);
    // Any positive value means burning, and the flight sets the burn colour again on each frame
    // while it lasts.
    v->timer2 = 320;
}

static void caught_burn_fly(PlayerWork* v)
{
    anim_step(v);
    move_spd(v);
    if (v->timer2 > 0) pl_color_set(v, 6);
    if (wall_first(v)) {
        if (v->timer2 >= 0) burn_out(v);
        wall_thud(v);
        if (v->stage_end_flag) scr_quake_set(3);
    }
    fall_pose_ck(v, false);
    if (!landed(v)) return;
    if (v->timer2 >= 0) burn_out(v);
    land_down(v, 3);
}

// There is no recovery phase: the burning flight makes no recovery test and always ends lying
// down.
static PlFn* const caught_14_jmp[3] = {caught_burn_init, caught_burn_fly, caught_blow_down};

static void caught_burn(PlayerWork* v)
{
    caught_14_jmp[v->routine_no[2] % 3](v);
}

static void caught_spin_fly(PlayerWork* v)
{
    anim_step(v);
    move_spd(v);
    if (wall_first(v)) {
        wall_thud(v);
        if (v->stage_end_flag) blow_quake(v);
    }
    fall_pose_ck(v, true);
    if (air_recover_ck(v, 3)) return;
    if (landed(v)) land_down(v, 3);
}

static void caught_spin_init(PlayerWork* v)
{
    v->routine_no[2] = 1;
    blow_start(v, false, true);
    // The angle is rounded to 0 or 16 on the circle of 32. Angles 8 to 23 become 16 with pose 29,
    // the rest become 0 with pose 28: 10 gives 18 & 16 = 16, and 26 gives 34 & 16 = 0. It has to
    // be done before blow_launch so that the launch follows the rounded angle.
    const u8 old = v->dm_angle;
    v->dm_angle = (u8)((old + 8) & 0x10);
    pl_char_set(v, 13, ((old - 8) & 0x10) ? 28 : 29);
    blow_launch(v);
    // A launch that does not rise counts as already falling, so the starting pose is not replaced
    // on the first step.
    if (v->spd[1] <= 0.0f) v->fall_pose = 1;
    caught_spin_fly(v);
}

static PlFn* const caught_15_jmp[4] = {caught_spin_init, caught_spin_fly, caught_blow_down,
                                       caught_end};

static void caught_spin(PlayerWork* v)
{
    caught_15_jmp[v->routine_no[2] % 4](v);
}

/* ---- the shock, the drop ---------------------------------------------------------------- */

enum { SHOCK_CNT = 7, SHOCK_EVERY = 3, SHOCK_AFTER = 11, DROP_WAIT = 20 };

static void caught_shock_init(PlayerWork* v)
{
    // Only the pose and the counters are prepared. The hit and the launch wait until the shocks
    // are over.
    v->routine_no[2] = 1;
    v->strike_safe = 2;
    v->facing = v->face;
    v->posture = 2;
    v->timer = SHOCK_CNT;
    v->shock_wait = 0;
    disp_reset(v);
    pl_char_set(v, 13, 16);
}

static void caught_shock_fly(PlayerWork* v)
{
    anim_step(v);
    move_spd(v);
    if (wall_first(v)) wall_thud(v);
    fall_pose_ck(v, false);
    if (air_recover_ck(v, 4)) return;
    if (landed(v)) land_down(v, 3);
}

static void caught_shock_wait(PlayerWork* v)
{
    v->strike_safe = 2;
    pl_frame_jump(v);
    // One shock comes on the first call and on every third after it, so the seventh falls on call
    // 19. Its second argument runs 3, 2, 1, 0, 3, 2, 1. The wait counter then restarts at 0 for
    // the pause.
    if (v->timer > 0) {
        if (v->shock_wait++ % SHOCK_EVERY == 0) {
            pls38_02_set(v, v->timer & 3);
            if (--v->timer == 0) v->shock_wait = 0;
        }
        return;
    }
    // The launch comes on the eleventh call after the last shock, which is call 30 of this phase.
    if (++v->shock_wait < SHOCK_AFTER) return;
    v->routine_no[2] = 2;
    const u8* r = rec_set(v);
    catch_hit_set2(v);
    stage_end_test(v, r);
    v->recover_cnt = v->dm_recover_delay;
    dm_blow_char_set(v);
    blow_launch(v);
    caught_shock_fly(v);
}

static PlFn* const caught_19_jmp[5] = {caught_shock_init, caught_shock_wait, caught_shock_fly,
                                       caught_blow_down, caught_end};

static void caught_shock(PlayerWork* v)
{
    caught_19_jmp[v->routine_no[2] % 5](v);
}

static void caught_drop_init(PlayerWork* v)
{
    v->routine_no[2] = 1;
    v->juggle++;
    first_atck_catch(v);
    v->disp_on = 1;
    v->rot[2] = 0;
    pl_char_set(v, 13, 29);
    v->spd[1] = -8.571428f;
    v->acc[1] = PL_GRAVITY;
    v->spd[0] = v->acc[0] = 0.0f;
    // The victim is set 213.33333 in front of the thrower, by the thrower's face, and 822.8571
    // above it. Without a thrower it drops from where it is.
    if (const PlayerWork* t = thrower(v)) {
        v->pos[0] = t->pos[0] + (t->face == 1 ? 213.33333f : -213.33333f);
        v->pos[1] = t->pos[1] + 822.8571f;
    }
    v->timer = DROP_WAIT;
}

static void caught_drop_wait(PlayerWork* v)
{
    // The victim hangs still for 20 calls; the speed set above is first used by the fall phase.
    if (--v->timer <= 0) v->routine_no[2] = 2;
}

static void caught_drop_fall(PlayerWork* v)
{
    move_spd(v);
    if (!pl_land_ck(v)) return;
    // The hit is applied at touchdown and not at release. The state goes straight to the down
    // action, so it offers neither a landing escape nor a quick rise.
    rec_set(v);
    catch_hit_set(v);
    v->facing = v->face;
    down_se_req(v);
    floor_dust(v);
    scr_quake_set(3);
    v->posture = 3;
    v->push_off = 64;
    v->down_time = 64;
    v->stun = 100;
    pl_act_set(v, ACT_DOWN);
}

static PlFn* const caught_20_jmp[3] = {caught_drop_init, caught_drop_wait, caught_drop_fall};

static void caught_drop(PlayerWork* v)
{
    caught_20_jmp[v->routine_no[2] % 3](v);
}

/* ---- the thrown states by throw kind ---------------------------------------------------- */

static PlFn* const caught_jmp[CAUGHT_KIND_MAX] = {
    caught_blow,       /* 0 */
    caught_blow,       /* 1 */
    caught_slam,       /* 2 */
    caught_down,       /* 3 */
    caught_dm,         /* 4 */
    caught_dm,         /* 5 */
    caught_hold,       /* 6 */
    caught_blow_fix,   /* 7 */
    caught_down_combo, /* 8 */
    caught_elem,       /* 9 */
    caught_elem,       /* 10 */
    caught_slam_hard,  /* 11 */
    caught_wait,       /* 12 */
    caught_toss,       /* 13 */
    caught_burn,       /* 14 */
    caught_spin,       /* 15 */
    caught_blow,       /* 16 */
    caught_blow,       /* 17 */
    caught_blow,       /* 18 */
    caught_shock,      /* 19 */
    caught_drop,       /* 20 */
};

void caught_move(PlayerWork* v)
{
    // The table is indexed directly by throw_kind, so its order is part of the meaning of that
    // number. pl_caught does not reach entry 0, because it takes 0 as still held.
    GAME_ASSERT(v->throw_kind < CAUGHT_KIND_MAX);
    caught_jmp[v->throw_kind % CAUGHT_KIND_MAX](v);
}
} /* namespace GAME_NS */
