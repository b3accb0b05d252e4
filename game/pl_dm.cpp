/* The damage reactions. A hit fighter leaves its normal mode for the damage mode (routine
   1 = 3, action 32): the set-up of its posture and the attack's reaction kind picks a
   reaction (slide, blow, bounce, trip, freeze, shock, snapback, hold, curse, knock-down),
   gives it its push or blow speeds, and the per-frame routine of dm_kind plays it out until
   the fighter lies down, gets up, recovers in the air or returns to neutral. Poses are the
   animations of set 13 unless stated. */
#include "game/pl_dm.h"
#include "game/pl_combo.h"
#include "game/pl_guard.h"

#include "game/chars/chars.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_gauge.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "platform/log.h"

#include <cmath>
#include <cstring>

namespace GAME_NS {
// One-shot flags: pl_dm_move runs once a frame, so a kind past a table would otherwise write the
// same log line again and again. The first flag belongs to dm_react_set, the second to pl_dm_move.
static GAME_VAR u8 dm_kind_logged, dm_jmp_logged;

/* ---- the combo and match fields the reactions read ------------------------------------- */

/* The combo kind of the attacker (bit 0 an air combo qualified). */
u16 pl_combo_kind(const PlayerWork* p)
{
    return p->combo_kind;
}
void pl_air_finish_add(PlayerWork* p)
{
    // The count stops at 255, since a wrap to 0 would lose the finishes counted so far.
    if (p->air_finish < 0xFF) p->air_finish++;
}
/* The side's knocked-out members this round. */
u8 vs_ko_cnt(s32 side)
{
    return vs_sys_work.ko_cnt[side & 1];
}

/* ---- tables ------------------------------------------------------------------------------ */

const s16 dm_pow_tbl[16] = {400,  500,  600,  700,  800,  900,  1000, 1150,
                            1300, 1500, 1700, 2000, 2500, 3000, 3500, 4000};
/* The ground push speeds by power, 1/256 design units a frame toward -x. */
static const s16 back_spd_tbl[16] = {-1280, -1536, -1792, -2048, -2304, -2560, -2816, -3072,
                                     -3328, -3584, -3840, -4096, -4352, -4608, -4864, -5120};
/* Added to the push power by (defender weight - attacker weight + 7) & 15. */
static const s8 weight_diff_tbl[16] = {3, 3, 2, 2, 1, 1, 0, 0, 0, -1, -1, -2, -2, -3, -3, -3};
/* The per-frame steps of a slide in design units, each list ended by a value <= 0. */
static const s8 back_step0[] = {6, 5, 4, 4, 3, 2, 2, 1, 1, 1, 1, 0};
// Longer slide than list 0: its steps add up to 54 design units over 16 frames, against 30 over
// 11. dm_back_move takes one entry a frame and stops at the closing 0, so a list without that 0
// would be read past its end.
static const s8 back_step1[] = {6, 6, 6, 5, 5, 5, 4, 4, 3, 3, 2, 1, 1, 1, 1, 1, 0};
static const s8 back_step2[] = {8, 8, 8, 7, 7, 7, 6, 5, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 0};
static const s8 back_step3[] = {10, 10, 10, 9, 9, 9, 8, 7, 7, 6, 5, 4, 3, 3, 3, 3, 1, 1, 1, 1, 0};
// The list taken for hit bit 3: short and hard, 68 design units in 10 frames.
static const s8 back_step4[] = {11, 11, 9, 9, 7, 7, 5, 5, 2, 2, 0};
static const s8* const back_step_tbl[5] = {back_step0, back_step1, back_step2, back_step3,
                                           back_step4};

// Turns an x step in design units into the units of pos. The y axis has its own factor, 2.142857,
// so the two must not be swapped: a list step of 6 moves a fighter 10 units in x.
constexpr f32 X_UNIT = 1.6666666f;
// What a ground push loses a frame. Its sign is opposite to that of the push speed, which is how
// back_move_wall can see the end of the push as a change of sign.
constexpr f32 BACK_ACC = 1.9791666f;
constexpr f32 X_LIMIT = 31.666666f;
// Equals the strongest table blow straight up, 4000 / 125 * 2.142857, so a blow can pass it at
// launch just through the attacker's own speed.
constexpr f32 Y_LIMIT = 68.57143f;
constexpr f32 GRAVITY = -0.8035714f;
constexpr f32 GRAVITY_HEAVY = -1.4732143f;
// An air recovery needs a fall faster than this. Under GRAVITY that is about 16 frames after the
// top of the arc.
constexpr f32 RECOVER_FALL = -12.857142f;

// AF_ bits are tested on the attacking work's flag word, through the victim's copy or directly;
// its low four bits hold an element (dm_elem_set). RK_ bits are tested on the kind byte of the
// attack record. The two sets share values, 0x20 for one, so a bit must be tested on its own word.
enum {
    AF_PULL = 0x10,      /* pulled toward the attacking fighter */
    AF_TURN = 0x20,      /* pushed toward its own back */
    AF_NO_QUICK = 0x800, /* a lying victim does not get the quick rise */
    AF_CATCH = 0x1000,   /* pulled toward the attacking work */
    RK_STAGE_END = 0x20, /* record byte 1: the stage-end knock */
    RK_FIX = 0x40,       /* record byte 1: fixed speeds */
    RK_NO_WALL = 0x80,   /* record byte 1: no wall hand-off to the attacker */
};

/* ---- the hit's parties -------------------------------------------------------------------- */

static const AttackRecord* rec_of(const PlayerWork* d)
{
    // Can be null when no attack record is set. rec_kind and rec_flags then answer 0, which reads
    // as a plain hit: no fixed speeds, no stage-end knock, wall hand-off allowed.
    return reinterpret_cast<const AttackRecord*>(d->atck_rec.get());
}
static u8 rec_kind(const PlayerWork* d)
{
    const AttackRecord* r = rec_of(d);
    return r ? r->kind : 0;
}
static u8 rec_flags(const PlayerWork* d)
{
    const AttackRecord* r = rec_of(d);
    return r ? r->flags : 0;
}
/* The attacking fighter: the owner of the work that hit, else the opponent's point member. */
static PlayerWork* at_of(PlayerWork* d)
{
    HitWork* h = hit_w(d);
    if (h && h->dm_pl) return h->dm_pl;
    if (d->at_pl) return d->at_pl;
    // With no opponent d stands in for its own attacker, so callers need no null check. Code that
    // moves the attacker or asks for its state has to compare the result with d first, as
    // dm_blow_move and at_in_damage do.
    return d->opp ? d->opp.get() : d;
}
// The thing that struck, which can be a shot, while at_of gives the fighter behind it. Pulls of
// the AF_CATCH kind go to this work's position.
static Work* at_work(PlayerWork* d)
{
    HitWork* h = hit_w(d);
    if (h && h->dm_wk) return h->dm_wk;
    return at_of(d);
}
// The side a push goes to: 1 sends d toward +x, other values toward -x. Without hit data it is 0.
static u8 face_at(PlayerWork* d)
{
    HitWork* h = hit_w(d);
    return h ? h->face_at : 0;
}
/* The victim's copy of the attacking work's flag word. */
static u16 dflags(PlayerWork* d)
{
    HitWork* h = hit_w(d);
    return h ? h->flag2 : 0;
}
static void flags_copy(PlayerWork* d, Work* a)
{
    HitWork* h = hit_w(d);
    HitWork* ha = a ? hit_w(a) : nullptr;
    // dm_back_move reads the flags on each frame of a slide, so they are kept on the victim from
    // the set-up on. A missing work or one without hit data clears them, so the flags of an
    // earlier hit do not linger.
    if (h) h->flag2 = ha ? ha->atck_flag : 0;
}
static u16 aflags(Work* a)
{
    HitWork* ha = a ? hit_w(a) : nullptr;
    return ha ? ha->atck_flag : 0;
}
static bool in_damage_or_thrown(const PlayerWork* p)
{
    // Routine 1 is 2 for a thrown fighter and 3 for one in the damage mode.
    return p->routine_no[1] == 2 || p->routine_no[1] == 3;
}
static bool recover_ok(const PlayerWork* d)
{
    return d->dm_no_recover == 0 && d->vital > 0;
}
static void sjump_com_clr(PlayerWork* d)
{
    memset(&d->eng_com[ENG_SJUMP], 0, sizeof d->eng_com[ENG_SJUMP]);
}
static void pose(PlayerWork* d, u32 no)
{
    pl_char_set(d, 13, no);
}
static bool pose_end(PlayerWork* d)
{
    // Advances the animation as well as testing it, so a routine calls either this or pl_char_move
    // in a frame; both together would run the pose at double speed.
    return (pl_char_move(d) & 0x80) != 0;
}
static void dust(PlayerWork* d)
{
    land_dust_set(d->pos, d->side & 1);
}
static f32 cam_x()
{
    return scr_work.target[0];
}

/* ---- speeds ---------------------------------------------------------------------------- */

void dm_spd_get(f32* xy, s32 angle, s32 power)
{
    /* The library's own sine and cosine: the blows land where the console's land. */
    const s16 t = (s16)(u16)((40 - angle) * 2048);
    const f32 pw = (f32)dm_pow_tbl[power & 15];
    // 32 angles make a full turn, clockwise from straight up, and the cast to 16 bits wraps the
    // sum. Angle 0 gives (40 - 0) * 2048 = 81920, wrapped to 16384, a quarter turn: up. Angle 8 is
    // +x, 16 down, 24 -x. Power 6 (1000) at angle 24 gives 1000 / 150 * 1.6666666, about 11.1
    // toward -x.
    xy[0] = nlCos(t) * pw / 150.0f * 1.6666666f;
    xy[1] = nlSin(t) * pw / 125.0f * 2.142857f;
}

// Corrects the power by the weights unless record flag 0x04 is set. With power 6, a defender 4
// heavier takes entry 11 (-2) and gets 4; one 4 lighter takes entry 3 (+2) and gets 8. The clamp
// to 0-15 is needed because the result indexes back_spd_tbl unmasked in push_component.
u32 dm_back_no_get(PlayerWork* d, PlayerWork* at)
{
    s32 n = d->dm_power & 15;
    if (!(rec_flags(d) & 0x04)) n += weight_diff_tbl[(d->weight - at->weight + 7) & 15];
    return (u32)(n < 0 ? 0 : n > 15 ? 15 : n);
}

// Called after the move in dm_blow_move, so it caps the speed of the next frame; the launch speed
// itself is used once as it came.
void dm_spd_y_limit(PlayerWork* p)
{
    if (p->spd[1] > Y_LIMIT) p->spd[1] = Y_LIMIT;
    if (p->spd[1] < -Y_LIMIT) p->spd[1] = -Y_LIMIT;
}

static f32 x_limit(f32 x)
{
    return x > X_LIMIT ? X_LIMIT : x < -X_LIMIT ? -X_LIMIT : x;
}
/* The attacking fighter's own x speed joins a push unless it runs against it at a walk's
   pace or faster. */
static f32 add_at_spd(f32 x, const PlayerWork* at)
{
    if (x == 0.0f) return x;
    const f32 s = at->spd[0];
    // A slow advance against the push is still added and weakens it; from X_UNIT on it is left
    // out, so that an attacker dashing the other way cannot cancel the push. A push of -10 with an
    // attacker at -5 becomes -15; with an attacker at +5 it stays -10.
    if ((x < 0.0f && s < X_UNIT) || (x > 0.0f && s > -X_UNIT)) x += s;
    return x_limit(x);
}
// The speeds wait in blow_spd until the reaction's first frame copies them with blow_take, so spd
// is left alone here. The acceleration goes in at once, and routines that want another gravity
// write it after blow_take.
static void blow_store(PlayerWork* d, f32 x, f32 y)
{
    d->blow_spd[0] = x;
    d->blow_spd[1] = y;
    d->acc[1] = GRAVITY;
    d->acc[0] = 0.0f;
}
/* d turns to face the attacking fighter (unchanged when they are level). */
static void turn_to(PlayerWork* d, const Work* w)
{
    // Facing 1 looks toward +x and 0 toward -x, the meaning the sign choices of all pushes rest
    // on.
    if (w->pos[0] > d->pos[0]) d->face = 1;
    if (w->pos[0] < d->pos[0]) d->face = 0;
    d->facing = d->face;
}

// Uses angle, power and the side of the hit, and leaves the attacker's own movement out.
void blow_spd_fix(PlayerWork* d, s32 power)
{
    f32 v[2];
    dm_spd_get(v, d->dm_angle & 31, power);
    if (face_at(d) == 1) v[0] = -v[0];
    blow_store(d, v[0], v[1]);
}

void blow_spd_nml(PlayerWork* d, s32 power)
{
    PlayerWork* at = at_of(d);
    // An attacker that is itself thrown or being hit moves by its own blow, and that speed must
    // not carry over to d.
    if (in_damage_or_thrown(at)) {
        blow_spd_fix(d, power);
        return;
    }
    f32 v[2];
    dm_spd_get(v, d->dm_angle & 31, power);
    // The table's blows lean toward -x for angles 17-31. A fighter facing -x has its back toward
    // +x, so the sign is turned for face 0 here, whereas the plain case goes by the side of the
    // hit.
    if (dflags(d) & AF_TURN) {
        if (d->face == 0) v[0] = -v[0];
    } else if (face_at(d) == 1) {
        v[0] = -v[0];
    }
    v[0] = add_at_spd(v[0], at);
    // A rising attacker lifts the blow and a falling one presses it down. A super jump counts
    // half, as its speed would otherwise carry d far higher.
    v[1] += at->sjump ? at->spd[1] * 0.5f : at->spd[1];
    blow_store(d, v[0], v[1]);
}

// The angle gives the size of the x speed but not its side: d is turned to the attacking fighter
// first and then sent the way it faces, so it flies toward that fighter.
void blow_spd_push(PlayerWork* d, s32 power)
{
    f32 v[2];
    dm_spd_get(v, d->dm_angle & 31, power);
    turn_to(d, at_of(d));
    v[0] = d->face ? std::fabs(v[0]) : -std::fabs(v[0]);
    blow_store(d, v[0], v[1]);
}

// d faces the fighter but flies toward the work that struck, so with a shot in play the two
// directions can differ. When d and the work are level in x, the sign from the angle stays.
void blow_spd_catch(PlayerWork* d, s32 power)
{
    f32 v[2];
    dm_spd_get(v, d->dm_angle & 31, power);
    turn_to(d, at_of(d));
    const Work* a = at_work(d);
    if (a->pos[0] > d->pos[0]) v[0] = std::fabs(v[0]);
    if (a->pos[0] < d->pos[0]) v[0] = -std::fabs(v[0]);
    blow_store(d, v[0], v[1]);
}

/* The push component of a blow, which hands the push to the attacker at a wall. */
static void push_component(PlayerWork* d, u32 no, bool neg)
{
    // This speed does not move d; dm_blow_move takes it off the attacker's position while d is at
    // a wall. Entry 4 gives -2304 * 1.6666666 / 256 = -15, which BACK_ACC wears down to its end in
    // 8 frames. The masked range of the entry is the caller's duty.
    f32 s = (f32)back_spd_tbl[no] * X_UNIT / 256.0f;
    f32 a = BACK_ACC;
    if (neg) s = -s, a = -a;
    d->dm_push[0] = s;
    d->dm_push[1] = a;
}

// The flags must be copied before the choice below reads them. The order of the tests is the rule
// of precedence: pull to the fighter, pull to the striking work, fixed speeds, then the blow that
// takes in the attacker's speed.
void dm_blow_spd_set(PlayerWork* d, Work* a)
{
    PlayerWork* at = at_of(d);
    flags_copy(d, a);
    const u32 no = dm_back_no_get(d, at);
    push_component(d, no, d->face == 0);
    const u16 f = dflags(d);
    if (f & AF_PULL)
        blow_spd_push(d, (s32)no);
    else if (f & AF_CATCH)
        blow_spd_catch(d, (s32)no);
    else if (rec_kind(d) & RK_FIX)
        blow_spd_fix(d, (s32)no);
    else
        blow_spd_nml(d, (s32)no);
}

/* The thrower of a thrown fighter: its throw partner, else the opponent's point member. */
static PlayerWork* thrower_of(PlayerWork* d)
{
    // The partner is held as a plain Work, so its address is compared with each fighter's; this
    // finds the fighter without trusting a cast. A partner that is no fighter falls through to the
    // opponent.
    Work* w = d->catch_partner;
    for (PlayerWork& p : pl_work)
        if (w == static_cast<Work*>(&p)) return &p;
    return d->opp ? d->opp.get() : d;
}

// A throw goes by the way the thrower faces, not by the side of a hit as blow_spd_fix does.
void catch_blow_spd_fix(PlayerWork* d, s32 power)
{
    f32 v[2];
    dm_spd_get(v, d->dm_angle & 31, power);
    if (thrower_of(d)->face == 1) v[0] = -v[0];
    blow_store(d, v[0], v[1]);
}

void catch_blow_spd_nml(PlayerWork* d, s32 power)
{
    const PlayerWork* t = thrower_of(d);
    f32 v[2];
    dm_spd_get(v, d->dm_angle & 31, power);
    if (t->face == 1) v[0] = -v[0];
    // Unlike add_at_spd, the thrower's x speed is added whatever its direction, and then the sum
    // is capped.
    v[0] = x_limit(v[0] + t->spd[0]);
    v[1] += t->sjump ? t->spd[1] * 0.5f : t->spd[1];
    blow_store(d, v[0], v[1]);
}

void catch_blow_spd_set(PlayerWork* d)
{
    PlayerWork* t = thrower_of(d);
    const u32 no = dm_back_no_get(d, t);
    push_component(d, no, t->face == 1);
    // A fighter still in the throw routine gets the fixed speeds, so the thrower's own movement
    // does not enter the blow.
    if (d->routine_no[1] == 2 || (rec_kind(d) & RK_FIX))
        catch_blow_spd_fix(d, (s32)no);
    else
        catch_blow_spd_nml(d, (s32)no);
}

/* ---- the ground push ------------------------------------------------------------------- */

static void back_spd(PlayerWork* d, s32 power, bool neg)
{
    // The push starts fast and is worn down by the opposite acceleration. Power 0 starts at 8.33
    // and ends after 5 frames in back_move_wall; power 15 starts at 33.3 and ends after 17, if
    // nothing is added or capped.
    f32 s = (f32)back_spd_tbl[power & 15] * X_UNIT / 256.0f;
    f32 a = BACK_ACC;
    if (neg) s = -s, a = -a;
    d->spd[0] = s;
    d->acc[0] = a;
}

void back_set_fix(PlayerWork* d, s32 power)
{
    back_spd(d, power, face_at(d) == 1);
}

void back_set_nml(PlayerWork* d, s32 power)
{
    back_set_fix(d, power);
    // The push must be set first, because add_at_spd decides by its sign; it also caps the sum at
    // X_LIMIT.
    d->spd[0] = add_at_spd(d->spd[0], at_of(d));
}

void back_set_turn(PlayerWork* d, s32 power)
{
    // Face 0 looks toward -x, so its back, and the push, is toward +x.
    back_spd(d, power, d->face == 0);
}

/* Toward a point: the push speed points at x (the push's own sign when level). */
static void back_toward(PlayerWork* d, s32 power, f32 x)
{
    back_spd(d, power, false);
    if (x > d->pos[0]) back_spd(d, power, true);
}

void back_set_push(PlayerWork* d, s32 power)
{
    back_toward(d, power, at_of(d)->pos[0]);
}

void back_set_catch(PlayerWork* d, s32 power)
{
    back_toward(d, power, at_work(d)->pos[0]);
}

void dm_back_set(PlayerWork* d, Work* a)
{
    PlayerWork* at = at_of(d);
    // With no work given the fighter's own flags are taken, so the tests below have a source in
    // both cases.
    flags_copy(d, a ? a : at);
    const s32 no = (s32)dm_back_no_get(d, at);
    const u16 f = dflags(d);
    if (f & (AF_PULL | AF_CATCH)) {
        if (f & AF_PULL)
            back_set_push(d, no);
        else
            back_set_catch(d, no);
        // Applies when the fighter's own body struck; a shot pulling d to itself leaves its owner
        // alone.
        if (at_work(d) == static_cast<Work*>(at)) at->push_off = 3;
    } else if (f & AF_TURN) {
        back_set_turn(d, no);
    } else if (rec_kind(d) & RK_FIX) {
        back_set_fix(d, no);
    } else {
        back_set_nml(d, no);
    }
}

/* At the limit behind d, with the record and the attacker allowing it, the attacker gives
   way instead of d. */
static bool wall_hand_off(PlayerWork* d, PlayerWork* at)
{
    // Bit 0 of wall_hit is the +x limit and bit 1 the -x limit, so the bit numbered by the facing
    // is the one behind a fighter. If the attacker has its own limit behind it too, there is no
    // room to give and d takes the push.
    return (d->wall_hit & (1u << (d->face & 1))) && !(rec_kind(d) & RK_NO_WALL) &&
           !(at->wall_hit & (1u << (at->face & 1)));
}

// Answers 0 when there is no list or the list has run out, and then moves nothing. Otherwise one
// entry is used up on each call, so it must be called once a frame.
s32 dm_back_move(PlayerWork* d)
{
    const s8* step = reinterpret_cast<const s8*>(d->guard_back_ptr.get());
    if (!step || *step <= 0) return 0;
    const f32 n = (f32)*step * X_UNIT;
    d->guard_back_ptr = reinterpret_cast<u8*>(const_cast<s8*>(step + 1));
    PlayerWork* at = at_of(d);
    const u16 f = dflags(d);
    // Pulls act on d's position directly and skip the wall hand-off, since they lead toward the
    // attacker and not away from it. d turns again on each step, so passing the attacker changes
    // the direction.
    if (f & AF_PULL) {
        turn_to(d, at);
        d->pos[0] += d->face ? n : -n;
        return 1;
    }
    if (f & AF_CATCH) {
        const Work* a = at_work(d);
        if (a->pos[0] > d->pos[0]) d->pos[0] += n;
        if (a->pos[0] < d->pos[0]) d->pos[0] -= n;
        return 1;
    }
    back_push_step(d, (f & AF_TURN) ? (d->face ? -n : n) : (face_at(d) == 1 ? n : -n));
    return 1;
}

// Either way the distance between the two grows by the same amount. If d stands at the +x limit
// and dx is 10, the attacker goes 10 toward -x instead.
void back_push_step(PlayerWork* d, f32 dx)
{
    PlayerWork* at = at_of(d);
    if (wall_hand_off(d, at))
        at->pos[0] -= dx;
    else
        d->pos[0] += dx;
}

// Moves with the present speed first and then slows it. When the next speed would change sign or
// be exactly 0, speed and acceleration are both cleared, so the push cannot run back.
// dm_freeze_move takes a speed of 0 as the end of the slide.
void back_move_wall(PlayerWork* d)
{
    back_push_step(d, d->spd[0]);
    const f32 s = d->spd[0] + d->acc[0];
    if ((s < 0.0f) != (d->spd[0] < 0.0f) || s == 0.0f) {
        d->spd[0] = d->acc[0] = 0.0f;
    } else {
        d->spd[0] = s;
    }
}

void dm_blow_move(PlayerWork* p)
{
    const f32 s = p->dm_push[0] + p->dm_push[1];
    // The handed-off push wears down through the whole flight, at a wall or not, so a wall met
    // late gives the attacker a smaller push or none.
    if ((s < 0.0f) != (p->dm_push[0] < 0.0f))
        p->dm_push[0] = p->dm_push[1] = 0.0f;
    else
        p->dm_push[0] = s;
    const u8 ang = p->dm_angle & 31;
    // Angles 31, 0 and 1 are nearly straight up; such a blow leaves the attacker where it is even
    // at a wall.
    if (p->wall_hit && !p->stage_end_flag && !(rec_kind(p) & RK_NO_WALL) && ang != 31 && ang != 0 &&
        ang != 1) {
        PlayerWork* at = at_of(p);
        // The attacker moves away from d's wall, so the limit on the other side is the one that
        // would stop it.
        const u8 opposite = (p->wall_hit & 1) ? 2 : 1;
        if (at != p && !(at->wall_hit & opposite)) at->pos[0] -= p->dm_push[0];
    }
    // Position before speed: the first frame uses the full launch speed, and callers that test the
    // speed afterwards see that of the coming frame.
    p->pos[0] += p->spd[0];
    p->spd[0] += p->acc[0];
    p->pos[1] += p->spd[1];
    p->spd[1] += p->acc[1];
    dm_spd_y_limit(p);
}

/* ---- poses ----------------------------------------------------------------------------- */

static u32 height_of(const PlayerWork* d)
{
    // Bits 4-6 give the reaction height. Values 1-3 have poses of their own; the rest answer 0,
    // and the poses then go by other rules.
    const u32 h = (d->dm_hit_bits >> 4) & 7;
    return h >= 1 && h <= 3 ? h : 0;
}

// Picks one of three poses in a group: by height if the hit has one, else by power (0-4, 5-11,
// 12-15). The group starts at 0 for a hit with a height, at 6 for a croucher and at 3 otherwise or
// when hit bit 7 is set. A crouching fighter hit with power 8 and no height gets 6 + 1 = 7.
void dm_char_set(PlayerWork* d)
{
    const u32 h = height_of(d);
    const u32 pw = d->dm_power & 15;
    const u32 step = h ? h - 1 : pw <= 4 ? 0 : pw <= 11 ? 1 : 2;
    u32 base;
    if (d->dm_hit_bits & 0x80) {
        base = 3;
    } else if (d->posture == 1) {
        base = 6;
    } else if (h) {
        base = 0;
        d->posture = 0;
    } else {
        base = 3;
    }
    pose(d, base + step);
}

void dm_air_char_set(PlayerWork* d)
{
    const u32 h = height_of(d);
    pose(d, h == 1 ? 10 : h == 2 ? 11 : 12);
    // blow_fly changes to the flight pose when this reaches 1, so the hit pose is seen for nine
    // frames unless the fall begins sooner.
    d->timer = 10;
    d->posture = 2;
}

// Folds the angle so that left and right share a pose, then rounds it to five steps, 0 for up and
// 4 for down. Angle 30 folds to 2 and gives 1. The five flight poses are thus 16-20 and the five
// falling ones 21-25.
static u32 blow_term(const PlayerWork* d)
{
    const u32 a = d->dm_angle & 31;
    return ((a <= 16 ? a : 32 - a) + 2) / 4;
}

void dm_blow_char_set(PlayerWork* d)
{
    pose(d, 16 + blow_term(d));
}

void dm_fall_char_set(PlayerWork* d)
{
    pose(d, 21 + blow_term(d));
}

/* ---- element effects -------------------------------------------------------------------- */

void dm_elem_set(PlayerWork* d, Work* a)
{
    // An element in the attack's flag word goes before the one in the hit bits, and its bit 3
    // counts as element 1. The map then leaves elements 4, 5 and 7 without an effect and gives 6
    // the fourth one.
    const u32 n = aflags(a) & 0xF;
    const u32 e = n ? ((n & 8) ? 1 : n) : (d->dm_hit_bits & 7u);
    static const u8 map[8] = {0, 1, 2, 3, 0, 0, 4, 0};
    const u8 eff = map[e & 7];
    d->elem_now = eff;
    // A change of element starts the repeat count anew. When the same element has repeated more
    // than three times no further effect is made, though elem_now is still written.
    if (eff != d->elem_old)
        d->elem_rep = 0;
    else if (d->elem_rep > 3)
        return;
    switch (eff) {
    case 1:
        dm00_02_set(d);
        break;
    case 2:
        dm00_03_set(d);
        break;
    case 3:
        dm00_04_set(d);
        break;
    case 4:
        dm00_07_set(d);
        break;
    default:
        break;
    }
}

/* ---- set-ups --------------------------------------------------------------------------- */

/* The slide's step list: the freeze-flag list, else by reaction height, else by power. */
void dm_back_list_set(PlayerWork* d, u32 hit_bits, u32 power)
{
    // Hit bit 3 goes before the height, and a height of 1-4 before the power. Power 8 with no
    // height takes list 1: 54 design units, 90 units of pos.
    const u32 h = (hit_bits >> 4) & 7;
    u32 list;
    if (hit_bits & 0x08)
        list = 4;
    else if (h >= 1 && h <= 4)
        list = h - 1;
    else
        list = power > 11 ? 2 : power > 4 ? 1 : 0;
    // The pointer lies in a constant table and is cast for the field's type; it may be moved on
    // and read but not written through.
    d->guard_back_ptr = reinterpret_cast<u8*>(const_cast<s8*>(back_step_tbl[list]));
    // The list alone moves the fighter in this kind of slide, so a speed left over from a run must
    // go.
    d->spd[0] = 0.0f;
}
static void back_list_set(PlayerWork* d, Work* a)
{
    flags_copy(d, a);
    dm_back_list_set(d, d->dm_hit_bits, d->dm_power);
}

void dm_nop(PlayerWork*, Work*) {}

void dm_blow_set(PlayerWork* d, Work* a)
{
    // Common start of the blows. The speeds come first because they copy the attack's flags and
    // need the power and angle as the caller left them.
    sjump_com_clr(d);
    d->ukemi = 120;
    d->dm_quick = 0;
    // Frames before an air recovery is possible; blow_fly counts them down. An attack without a
    // delay of its own gets 16.
    d->recover_cnt = d->dm_recover_delay ? d->dm_recover_delay : 16;
    dm_blow_spd_set(d, a);
    dm_elem_set(d, a);
    if (d->posture == 2) {
        dm_air_char_set(d);
    } else {
        // The pose is chosen before the posture becomes airborne, because dm_char_set looks at the
        // posture to find a croucher. The timer of 2 makes the first frame of the flight change to
        // the flight pose.
        dm_char_set(d);
        d->timer = 2;
        d->posture = 2;
    }
}

// Ends with its pose in dm_zuri_move, while the step list gives the distance.
void dm_zuri(PlayerWork* d, Work* a)
{
    d->dm_kind = 0;
    d->dm_no_recover = 0;
    back_list_set(d, a);
    dm_elem_set(d, a);
    dm_char_set(d);
}

// Tests for the hit that finishes an air combo: the record's flag 0x80, both fighters airborne,
// the attacker in a super jump with a qualified combo of at least 2 hits. A success has a side
// effect, the count on the attacker, so it must be asked once per hit.
static bool dm_air_combo_ck(PlayerWork* d)
{
    PlayerWork* at = at_of(d);
    if (!(rec_flags(d) & 0x80) || d->posture != 2 || at->posture != 2 || !at->sjump ||
        !(pl_combo_kind(at) & 1) || pl_combo_cnt(at) <= 1)
        return false;
    pl_air_finish_add(at);
    return true;
}

void dm_buttobi(PlayerWork* d, Work* a)
{
    if (dm_air_combo_ck(d)) {
        d->dm_no_recover = 1;
        d->dm_kind = 2;
        // Written before dm_blow_set, which works out the speeds from power and angle. Angles
        // 28-31 would send d nearly straight up and are brought down to 27, a flatter blow;
        // smaller angles stay.
        d->dm_power = 12;
        if ((d->dm_angle & 31) > 27) d->dm_angle = 27;
        d->stage_end_flag = 1;
    } else {
        d->dm_kind = 1;
    }
    dm_blow_set(d, a);
}

void dm_buttobi_ng(PlayerWork* d, Work* a)
{
    d->dm_no_recover = 1;
    // If the attacker carries the stage-end flag itself, both flags are cleared and this blow is a
    // common one; otherwise d is marked, which makes its landing shake the screen and bars the
    // ground recovery.
    if (rec_kind(d) & RK_STAGE_END) {
        PlayerWork* at = at_of(d);
        if (at->stage_end_flag)
            at->stage_end_flag = d->stage_end_flag = 0;
        else
            d->stage_end_flag = 1;
    }
    d->dm_kind = 2;
    dm_blow_set(d, a);
}

void dm_buttobi_ukemi_ng(PlayerWork* d, Work* a)
{
    dm_buttobi_ng(d, a);
    // Must follow the blow's set-up, which sets this window to 120; at 0 blow_down offers no
    // ground recovery.
    d->ukemi = 0;
}

// A launch with speeds of its own, whatever the attack's power and angle. Its rise lasts 42 frames
// (38.57 worn down by 0.9375 a frame), and dm_piyo_move then hands over to the air recovery.
void dm_piyo(PlayerWork* d, Work* a)
{
    d->dm_kind = 3;
    d->dizzy_mark = 0xFF;
    d->posture = 2;
    d->blow_spd[0] = face_at(d) == 1 ? 5.0f : -5.0f;
    d->blow_spd[1] = 38.571426f;
    d->acc[1] = -0.9375f;
    d->stun_res = STUN_RES;
    d->strike_safe = 2;
    d->hit_ok = 0;
    dm_elem_set(d, a);
    pose(d, 28);
}

// A small hop on the spot with no x speed. The rise of 8.57 is used up in 8 frames, so d is back
// at floor height after about 16.
void dm_sweep(PlayerWork* d, Work* a)
{
    sjump_com_clr(d);
    d->dm_kind = 4;
    d->ukemi = 120;
    d->spd[0] = d->acc[0] = 0.0f;
    d->spd[1] = 8.571428f;
    d->acc[1] = -1.0714285f;
    d->posture = 2;
    dm_elem_set(d, a);
    pose(d, 9);
}

/* The ground pose, or on an airborne d the air pose. */
static void hit_pose(PlayerWork* d)
{
    if (d->posture == 2)
        dm_air_char_set(d);
    else
        dm_char_set(d);
}

void dm_hold(PlayerWork* d, Work* a)
{
    d->dm_kind = 5;
    // A fighter without vitality is not held: the knock-out blow replaces the kind just written.
    if (d->vital <= 0) {
        dm_ko_set(d);
        return;
    }
    dm_elem_set(d, a);
    hit_pose(d);
}

void dm_07(PlayerWork* d, Work* a)
{
    d->dm_kind = 7;
    dm_blow_set(d, a);
}

void dm_08(PlayerWork* d, Work* a)
{
    d->dm_kind = 8;
    d->dm_no_recover = 1;
    dm_blow_set(d, a);
}

// Slides by a speed that wears down, not by a step list, because the end of the slide, and not the
// end of the pose, starts the hold.
void dm_freeze(PlayerWork* d, Work* a)
{
    d->dm_kind = 9;
    d->dm_no_recover = 0;
    dm_back_set(d, a);
    dm_elem_set(d, a);
    pose(d, 0);
}

/* A member not on point takes a blow in the air or a slide on the ground instead. */
static bool off_point(PlayerWork* d, Work* a)
{
    // Answers true when the replacement reaction has been set, in which case the caller must stop
    // before it writes its own kind over it.
    if (d->team_pos == 0) return false;
    if (d->posture == 2)
        dm_buttobi(d, a);
    else
        dm_zuri(d, a);
    return true;
}

void dm_freeze_air(PlayerWork* d, Work* a)
{
    if (off_point(d, a)) return;
    d->dm_kind = 23;
    dm_blow_spd_set(d, a);
    dm_elem_set(d, a);
    d->posture = 2;
    pose(d, 0);
}

void dm_away(PlayerWork* d, Work* a)
{
    sjump_com_clr(d);
    d->dm_no_recover = 1;
    d->dm_kind = 10;
    d->ukemi = 120;
    dm_blow_spd_set(d, a);
    dm_elem_set(d, a);
    pose(d, 28);
}

void dm_bound(PlayerWork* d, Work* a)
{
    d->dm_no_recover = 1;
    d->dm_kind = 11;
    dm_blow_spd_set(d, a);
    dm_elem_set(d, a);
    pose(d, 29);
}

void dm_snap(PlayerWork* d, Work* a)
{
    // A partner chosen beforehand goes first; otherwise the strength of the attacker's move names
    // the partner. A result of 0 means there is none to bring in.
    const u8 partner = d->snap_partner ? d->snap_partner : at_of(d)->strength;
    // With two or more members knocked out, a victim that is not on point or no partner, no change
    // is possible and the hit becomes a hard blow instead.
    if (vs_ko_cnt(d->side & 1) > 1 || d->team_pos != 0 || partner == 0) {
        d->snap_partner = 0;
        dm_buttobi_ng(d, a);
        return;
    }
    d->dm_no_recover = 1;
    d->snap_partner = partner;
    d->stage_end_flag = 0;
    d->dm_kind = 12;
    dm_blow_set(d, a);
}

void dm_spark(PlayerWork* d, Work* a)
{
    sjump_com_clr(d);
    d->ukemi = 120;
    d->dm_kind = 15;
    d->dm_no_recover = 0;
    /* The strength of the move that shocked d (a card carries its thrower's), which sets
       the sparks' count. */
    const Work* src = a ? a : at_of(d);
    d->strength = d->sw_lv = src->sw_lv;
    // Element 5 has no effect in dm_elem_set, so this reaction keeps the repeat count itself.
    if (d->elem_old != 5) d->elem_rep = 0;
    d->elem_now = 5;
    if (d->posture == 2) {
        pose(d, 16);
        d->timer = 10;
    } else {
        dm_char_set(d);
    }
}

void dm_dizzy(PlayerWork* d, Work* a)
{
    d->dm_kind = 16;
    d->dm_no_recover = 0;
    d->posture = 0;
    // An airborne fighter is put on the floor at once, as the stagger that follows is a ground
    // slide.
    d->pos[1] = d->floor_y;
    back_list_set(d, a);
    d->stun_res = STUN_RES;
    dm_elem_set(d, a);
    pose(d, 26);
}

// The victim hits the ground first: it is placed lying on the floor while the blow's speeds wait
// in blow_spd. dm_slam_move launches it when the timer of 4 has run out. Kind 18 differs in
// barring the recovery.
static void dm_down_set(PlayerWork* d, Work* a, u8 kind)
{
    sjump_com_clr(d);
    d->dm_kind = kind;
    d->dm_no_recover = kind == 18;
    d->ukemi = 120;
    d->recover_cnt = d->dm_recover_delay ? d->dm_recover_delay : 16;
    dm_blow_spd_set(d, a);
    dm_elem_set(d, a);
    d->pos[1] = d->floor_y;
    d->posture = 3;
    pose(d, 26);
    d->timer = 4;
    down_se_req(d);
    dust(d);
}

void dm_slam(PlayerWork* d, Work* a)
{
    dm_down_set(d, a, 17);
}

void dm_slam_ng(PlayerWork* d, Work* a)
{
    dm_down_set(d, a, 18);
}

void dm_sandbag(PlayerWork* d, Work* a)
{
    d->dm_kind = 19;
    d->dm_no_recover = 0;
    if (d->vital <= 0) {
        dm_ko_set(d);
        return;
    }
    dm_elem_set(d, a);
    hit_pose(d);
    // No default here, unlike in the blows: with a delay of 0 the fighter is free again on the
    // first frame of dm_sandbag_move.
    d->recover_cnt = d->dm_recover_delay;
}

void dm_curse(PlayerWork* d, Work* a)
{
    if (off_point(d, a)) return;
    d->dm_kind = 20;
    dm_blow_set(d, a);
    d->disp_on = 0;
    // Length of the curse in frames; dm_curse_move counts it down and ends the reaction at 0.
    d->timer2 = 300;
    shl04_04_set(d);
    pl_tlocal_init(d);
    // Clears the input fields as one block, from sw_now up to but not including armor_time. This
    // rests on the order of the members in PlayerWork: a field put between the two is wiped by
    // each curse.
    memset(&d->sw_now, 0, offsetof(PlayerWork, armor_time) - offsetof(PlayerWork, sw_now));
}

void dm_air(PlayerWork* d, Work* a)
{
    d->dm_kind = 24;
    d->dm_quick = !(aflags(a) & AF_NO_QUICK);
    d->dm_no_recover = 0;
    PlayerWork* at = at_of(d);
    HitWork* h = hit_w(d);
    // True when d faces the attacker from more than 23.33 units away. For a d at 100 facing -x and
    // an attacker at 60, 100 is beyond 83.33.
    const bool beyond =
        d->face == 0 ? d->pos[0] > at->pos[0] + 23.333332f : d->pos[0] < at->pos[0] - 23.333332f;
    const u8 keep = h ? h->face_at : 0;
    // The side of the hit is turned just for the push set-up and then restored, since other code
    // goes on reading it.
    if (beyond && h) h->face_at ^= 1;
    dm_back_set(d, a);
    if (h) h->face_at = keep;
    dm_elem_set(d, a);
    if (d->stun_res == 0) d->stun_res = 1;
    d->posture = 3;
    pose(d, 13);
}

/* Set-up by posture (standing, crouching, airborne, lying) x 22 + kind. */
DmSetFn* const dm_tbl[DM_POSTURE_MAX * DM_KIND_MAX] = {
    dm_zuri,             /* standing 0 */
    dm_buttobi,          /* 1 */
    dm_buttobi_ng,       /* 2 */
    dm_piyo,             /* 3 */
    dm_sweep,            /* 4 */
    dm_hold,             /* 5 */
    dm_hold,             /* 6 */
    dm_07,               /* 7 */
    dm_08,               /* 8 */
    dm_freeze,           /* 9 */
    dm_away,             /* 10 */
    dm_bound,            /* 11 */
    dm_snap,             /* 12 */
    dm_zuri,             /* 13 */
    dm_nop,              /* 14 */
    dm_spark,            /* 15 */
    dm_dizzy,            /* 16 */
    dm_slam,             /* 17 */
    dm_slam_ng,          /* 18 */
    dm_sandbag,          /* 19 */
    dm_curse,            /* 20 */
    dm_buttobi_ukemi_ng, /* 21 */
    dm_zuri,             /* crouching 0 */
    dm_buttobi,          /* 1 */
    dm_buttobi_ng,       /* 2 */
    dm_piyo,             /* 3 */
    dm_sweep,            /* 4 */
    dm_hold,             /* 5 */
    dm_hold,             /* 6 */
    dm_07,               /* 7 */
    dm_08,               /* 8 */
    dm_freeze,           /* 9 */
    dm_away,             /* 10 */
    dm_bound,            /* 11 */
    dm_snap,             /* 12 */
    dm_zuri,             /* 13 */
    dm_nop,              /* 14 */
    dm_spark,            /* 15 */
    dm_dizzy,            /* 16 */
    dm_slam,             /* 17 */
    dm_slam_ng,          /* 18 */
    dm_sandbag,          /* 19 */
    dm_curse,            /* 20 */
    dm_buttobi_ukemi_ng, /* 21 */
    dm_buttobi,          /* airborne 0 */
    dm_buttobi,          /* 1 */
    dm_buttobi_ng,       /* 2 */
    dm_piyo,             /* 3 */
    dm_buttobi_ng,       /* 4 */
    dm_hold,             /* 5 */
    dm_hold,             /* 6 */
    dm_07,               /* 7 */
    dm_08,               /* 8 */
    dm_freeze_air,       /* 9 */
    dm_away,             /* 10 */
    dm_bound,            /* 11 */
    dm_snap,             /* 12 */
    dm_zuri,             /* 13 */
    dm_nop,              /* 14 */
    dm_spark,            /* 15 */
    dm_dizzy,            /* 16 */
    dm_buttobi,          /* 17 */
    dm_buttobi_ng,       /* 18 */
    dm_sandbag,          /* 19 */
    dm_curse,            /* 20 */
    dm_buttobi_ukemi_ng, /* 21 */
    dm_air,              /* lying 0 */
    dm_air,              /* 1 */
    dm_air,              /* 2 */
    dm_air,              /* 3 */
    dm_air,              /* 4 */
    dm_hold,             /* 5 */
    dm_hold,             /* 6 */
    dm_air,              /* 7 */
    dm_air,              /* 8 */
    dm_air,              /* 9 */
    dm_air,              /* 10 */
    dm_air,              /* 11 */
    dm_snap,             /* 12 */
    dm_air,              /* 13 */
    dm_air,              /* 14 */
    dm_air,              /* 15 */
    dm_air,              /* 16 */
    dm_air,              /* 17 */
    dm_air,              /* 18 */
    dm_sandbag,          /* 19 */
    dm_curse,            /* 20 */
    dm_air,              /* 21 */
};

GAME_VAR static u8 dm_nop_logged;

// Entry from a hit: finds the set-up by posture and kind, which writes dm_kind for pl_dm_move. An
// airborne fighter (2) with kind 4 takes entry 2 * 22 + 4 = 48, the hard blow in place of the
// trip. An unknown posture counts as standing, and a kind without a set-up becomes 0, so the call
// cannot leave the table.
void dm_react_set(PlayerWork* d, Work* a, u32 kind)
{
    if (kind >= DM_KIND_MAX) {
        /* The kind is 5 bits of the character's attack record; 22-31 have no reaction. */
        if (!dm_kind_logged) {
            dm_kind_logged = 1;
            host_log("damage: reaction kind %u past the table, kind 0 taken", kind);
        }
        kind = 0;
    }
    const u32 post = d->posture < DM_POSTURE_MAX ? d->posture : 0;
    if (dm_tbl[post * DM_KIND_MAX + kind] == dm_nop) {
        /* Kind 14 has a set-up only for a lying fighter: standing, crouching or in the air
           it would leave the fighter in the blow move with no blow speeds or gravity, flying
           off for good. */
        if (!dm_nop_logged) {
            dm_nop_logged = 1;
            host_log("damage: reaction kind %u has no set-up in posture %u, kind 0 taken", kind,
                     post);
        }
        kind = 0;
    }
    dm_tbl[post * DM_KIND_MAX + kind](d, a);
}

/* ---- knock-out blows -------------------------------------------------------------------- */

void dm_ko_blow(PlayerWork* d, s32 power)
{
    if (rec_kind(d) & RK_FIX)
        blow_spd_fix(d, power);
    else
        blow_spd_nml(d, power);
    d->posture = 2;
    pose(d, 10);
}

// Restarting routines 2 and 3 at 0 is what makes the per-frame routine run its first step.
// Picture, rotation and scale are put back because the move that was broken off, or a curse, may
// have changed them. wall_flag is cleared so that the new flight can raise its own wall dust.
void dm_mode_set(PlayerWork* d)
{
    d->routine_no[1] = 3;
    d->routine_no[2] = d->routine_no[3] = 0;
    d->wall_flag = 0;
    d->disp_on = 1;
    d->rot[0] = d->rot[1] = d->rot[2] = 0;
    for (s32 i = 0; i < 3; i++) d->scale[i] = d->base_scale[i];
    act_st_set(d, ACT_DAMAGE);
}

void dm_ko_dir_set(PlayerWork* d, s32 power, s32 angle)
{
    dm_mode_set(d);
    d->dm_kind = 2;
    d->dm_angle = (u8)(angle & 31);
    d->dm_power = (u8)(power & 15);
    d->dm_no_recover = 1;
    dm_ko_blow(d, d->dm_power);
}

// Also used to throw off living fighters whose hold has ended. Power 5 at angle 30 goes mostly
// upward, about 14.3 up and 3.8 sideways before the attacker's speed is added.
void dm_ko_set(PlayerWork* d)
{
    dm_ko_dir_set(d, 5, 30);
}

void dm_ko_set3(PlayerWork* d)
{
    dm_mode_set(d);
    sjump_com_clr(d);
    // Kind 22 has no entry in dm_tbl and is reached from here. It plays as dm_away_move, which
    // also sets the pose on its first frame, as none is set here.
    d->dm_kind = 22;
    d->dm_angle = 0;
    d->dm_power = 10;
    d->dm_no_recover = 1;
    d->ukemi = 120;
    blow_spd_fix(d, 10);
    d->posture = 2;
    d->catch_cnt = 1;
}
/* ---- the per-frame routines ------------------------------------------------------------- */

static void blow_take(PlayerWork* d)
{
    // The y acceleration is left as the set-up stored it; callers with another gravity write it
    // after this call.
    d->spd[0] = d->blow_spd[0];
    d->spd[1] = d->blow_spd[1];
    d->acc[0] = 0.0f;
}
static void speeds_clr(PlayerWork* d)
{
    d->spd[0] = d->spd[1] = d->acc[0] = d->acc[1] = 0.0f;
}
static bool falling(const PlayerWork* d)
{
    return d->spd[1] < 0.0f;
}
/* The first screen-edge contact of a flight. */
static void wall_first(PlayerWork* d)
{
    if (!d->wall_hit || d->wall_flag) return;
    d->wall_flag = 1;
    down_se_req(d);
    wall_dust_set(d);
}
/* Lands lying in pose 26. */
static void land_lying(PlayerWork* d)
{
    speeds_clr(d);
    d->posture = 3;
    pose(d, 26);
}
static void stand_or_jump(PlayerWork* d)
{
    if (d->posture == 2)
        pl_jump_ret(d);
    else
        pl_stand_ret(d);
}
static bool at_in_damage(PlayerWork* d)
{
    // at_of can answer d itself, which is in the damage mode here; without the first test a
    // fighter with no opponent would look as if its holder had been hit.
    const PlayerWork* at = at_of(d);
    return at != d && at->routine_no[1] == 3;
}

/* The down phase of a blow: the ground recovery, else action 23 when the pose ends. */
static void blow_down(PlayerWork* d)
{
    if (d->dm_quick) d->strike_safe = 2;
    // The ground recovery needs vitality, an open window and no stage-end knock. The CPU draws
    // once: a failure sets the window to 0, so it does not draw again on the next frame. For a
    // player 0xFF marks the recovery as asked for.
    if (d->vital > 0 && !d->stage_end_flag && d->ukemi) {
        if (d->cpu) {
            if (em_rate_ck(d, 29, 2)) {
                d->ukemi = 0xFF;
                d->jump_dir = 0;
                pl_act_set(d, ACT_GET_UP);
                return;
            }
            d->ukemi = 0;
        } else if (d->ukemi == 0xFF) {
            d->jump_dir = 0;
            pl_act_set(d, ACT_GET_UP);
            return;
        }
    }
    if (pose_end(d)) pl_act_set(d, ACT_DOWN);
}

/* The flight of a blow; the launch of kinds 7 and 8 shows pose 17 when the timer runs out
   and lands already at a y speed of 0. */
static void blow_fly(PlayerWork* d, bool launch)
{
    dm_blow_move(d);
    wall_first(d);
    // First the delay runs out, then the fall must be fast enough, so even an attack with a short
    // delay gives no recovery on the way up.
    if (recover_ok(d)) {
        if (d->recover_cnt)
            d->recover_cnt--;
        else if (d->spd[1] < RECOVER_FALL) {
            pl_act_set(d, ACT_AIR_RECOVER);
            return;
        }
    }
    bool posed = false;
    // The flight pose is skipped once bit 0 of routine 3 marks the falling pose as shown; a long
    // timer would otherwise put the rising pose back during the fall.
    if (d->timer > 0 && --d->timer == 1 && !(d->routine_no[3] & 1)) {
        if (launch)
            pose(d, 17);
        else
            dm_blow_char_set(d);
        posed = true;
    }
    if (falling(d) && !(d->routine_no[3] & 1)) {
        d->routine_no[3] |= 1;
        dm_fall_char_set(d);
        posed = true;
    }
    // A pose set in this frame is shown from its start and not advanced at once.
    if (!posed) pl_char_move(d);
    if ((launch ? d->spd[1] <= 0.0f : falling(d)) && pl_land_ck(d)) {
        land_se_req(d);
        dust(d);
        // Reaching the floor while recovery is allowed counts as a recovery: half the falling
        // speed is turned upward, so a landing at -12 leaves at 6. Otherwise d stays down and the
        // routine goes on to its down phase.
        if (recover_ok(d)) {
            d->spd[1] = -d->spd[1] * 0.5f;
            pl_act_set(d, ACT_AIR_RECOVER);
            return;
        }
        if (d->stage_end_flag) scr_quake_set(1);
        land_lying(d);
        d->routine_no[2] = 2;
    }
}

static void blow_common(PlayerWork* d, bool launch)
{
    pl_lever_drift(d);
    // A knocked-out fighter that has met the screen edge is shielded anew on each frame while the
    // match state is 4 or lower.
    if (d->vital <= 0 && d->wall_flag && vs_sys_work.state <= 4) d->strike_safe = 2;
    switch (d->routine_no[2]) {
    case 0:
        blow_take(d);
        if (launch) d->acc[1] = GRAVITY;
        d->routine_no[2] = 1;
        d->routine_no[3] = 0;
        // The launch frame already flies, so no frame is lost standing still with speeds set.
        [[fallthrough]];
    case 1:
        blow_fly(d, launch);
        break;
    default:
        blow_down(d);
        break;
    }
}

static void dm_buttobi_move(PlayerWork* d)
{
    blow_common(d, false);
}

static void dm_07_move(PlayerWork* d)
{
    blow_common(d, true);
}

static void dm_zuri_move(PlayerWork* d)
{
    if (d->routine_no[2] == 0) {
        d->routine_no[2] = 1;
        d->spd[1] = d->acc[1] = 0.0f;
    }
    dm_back_move(d);
    // The end of the pose frees the fighter even if steps of the list remain.
    if (pose_end(d)) pl_stand_ret(d);
}

static void dm_piyo_move(PlayerWork* d)
{
    d->strike_safe = 2;
    if (d->routine_no[2] == 0) {
        d->routine_no[2] = 1;
        blow_take(d);
    }
    dm_blow_move(d);
    if (falling(d)) {
        pl_act_set(d, ACT_AIR_RECOVER);
        return;
    }
    pl_char_move(d);
}

static void dm_sweep_move(PlayerWork* d)
{
    if (d->routine_no[2] >= 2) {
        blow_down(d);
        return;
    }
    d->routine_no[2] = 1;
    d->pos[1] += d->spd[1];
    d->spd[1] += d->acc[1];
    pl_char_move(d);
    if (falling(d) && pl_land_ck(d)) {
        // The pose is not changed as land_lying would do: the trip pose runs on through the
        // landing, and its end closes the down phase.
        speeds_clr(d);
        d->posture = 3;
        land_se_req(d);
        dust(d);
        d->routine_no[2] = 2;
    }
}

static void dm_hold_move(PlayerWork* d)
{
    if (d->routine_no[2] == 0) {
        d->routine_no[2] = 1;
        d->timer = 60;
    }
    // A hit on the holder breaks the hold before its 60 frames are over, and d is thrown clear
    // with vitality left.
    if (at_in_damage(d)) {
        dm_ko_set(d);
        return;
    }
    if (--d->timer <= 0) {
        if (d->vital <= 0)
            dm_ko_set(d);
        else
            stand_or_jump(d);
        return;
    }
    pl_char_move(d);
}

/* The freeze after its slide or landing: element 5 holds 2 frames, else a stun worn off by
   mashing and at most 120 frames (48 after the freezing characters' air freeze). */
static void freeze_hold_set(PlayerWork* d, bool short_stun)
{
    d->posture = 0;
    if ((d->dm_hit_bits & 7) == 5) {
        d->dizzy_time = 2;
    } else if (short_stun) {
        d->stun = 1;
        d->dizzy_time = 48;
    } else {
        d->stun = 60;
        d->dizzy_time = 120;
    }
    combo_reset(d);
}
static void freeze_hold(PlayerWork* d)
{
    const bool elem5 = (d->dm_hit_bits & 7) == 5;
    // Vitality gone, a fall or the stun worn off ends the freeze early. Element 5 does not look at
    // the stun, so its 2 frames run out by themselves.
    if (d->vital > 0 && !falling(d) && (elem5 || d->stun)) {
        if (--d->dizzy_time > 0) return;
    }
    d->atck_lock = 8;
    pl_stand_ret(d);
}

static void dm_freeze_move(PlayerWork* d)
{
    switch (d->routine_no[2]) {
    case 0:
        d->routine_no[2] = 1;
        d->spd[1] = d->acc[1] = 0.0f;
        [[fallthrough]];
    case 1:
        back_move_wall(d);
        // back_move_wall clears the speed at the end of the slide, and this is where the hold
        // begins.
        if (d->spd[0] == 0.0f) {
            freeze_hold_set(d, false);
            d->routine_no[2] = 2;
        }
        break;
    default:
        freeze_hold(d);
        break;
    }
}

static void dm_freeze_air_move(PlayerWork* d)
{
    switch (d->routine_no[2]) {
    case 0:
        blow_take(d);
        d->acc[1] = GRAVITY;
        d->routine_no[2] = 1;
        [[fallthrough]];
    case 1:
    case 2:
        dm_blow_move(d);
        wall_first(d);
        if (falling(d) && pl_land_ck(d)) {
            if (d->routine_no[2] == 1) {
                // The first landing bounces at half the falling speed but at least 4.29, so that a
                // low freeze also leaves the floor: -20 gives 10, while -6 would give 3 and is
                // raised. The second landing starts the hold.
                f32 v = -0.5f * d->spd[1];
                if (v < 4.285714f) v = 4.285714f;
                d->spd[1] = v;
                d->posture = 2;
                d->routine_no[2] = 2;
            } else {
                speeds_clr(d);
                const u8 k = at_of(d)->kind;
                freeze_hold_set(d, k == 0x09 || k == 0x2C);
                d->routine_no[2] = 3;
            }
        }
        break;
    default:
        freeze_hold(d);
        break;
    }
}

static void away_clamp(PlayerWork* d)
{
    // Keeps the flight within 285 units of the camera's centre, because this routine goes on
    // setting wall_off for the fighter.
    const f32 c = cam_x();
    if (d->pos[0] > c + 285.0f) d->pos[0] = c + 285.0f;
    if (d->pos[0] < c - 285.0f) d->pos[0] = c - 285.0f;
}

static void dm_away_move(PlayerWork* d)
{
    d->wall_off = 2;
    switch (d->routine_no[2]) {
    case 0:
        // The knock-out form sets no pose at its set-up, and the fighter may have been hidden, so
        // both are done here on the first frame.
        if (d->dm_kind == 22) {
            d->disp_on = 1;
            pose(d, 28);
        }
        blow_take(d);
        d->routine_no[2] = 1;
        d->routine_no[3] = 0;
        [[fallthrough]];
    case 1:
        dm_blow_move(d);
        away_clamp(d);
        if (falling(d) && !(d->routine_no[3] & 1)) {
            d->routine_no[3] |= 1;
            pose(d, 29);
        } else {
            pl_char_move(d);
        }
        if (falling(d) && pl_land_ck(d)) {
            dust(d);
            land_lying(d);
            land_se_req(d);
            d->routine_no[2] = 2;
        }
        break;
    default:
        away_clamp(d);
        blow_down(d);
        break;
    }
}

static void dm_bound_move(PlayerWork* d)
{
    switch (d->routine_no[2]) {
    case 0:
        blow_take(d);
        // Replaces the lighter gravity that blow_store put in; the bounce keeps the heavy one too,
        // since dm_blow_move does not change it.
        d->acc[1] = GRAVITY_HEAVY;
        d->routine_no[2] = 1;
        d->routine_no[3] = 0;
        [[fallthrough]];
    case 1:
        dm_blow_move(d);
        pl_char_move(d);
        if (falling(d) && pl_land_ck(d)) {
            d->spd[1] *= -0.5f;
            land_se_req(d);
            dust(d);
            d->posture = 2;
            pose(d, 28);
            d->routine_no[2] = 2;
        }
        break;
    case 2:
        dm_blow_move(d);
        // Shows pose 29 on the first frame that still rises after the bounce. Bit 0 keeps it from
        // restarting on each later frame.
        if (d->spd[1] > 0.0f && !(d->routine_no[3] & 1)) {
            d->routine_no[3] |= 1;
            pose(d, 29);
        } else {
            pl_char_move(d);
        }
        if (falling(d) && pl_land_ck(d)) {
            land_lying(d);
            d->routine_no[2] = 3;
        }
        break;
    default:
        if (pose_end(d)) pl_act_set(d, ACT_DOWN);
        break;
    }
}

static bool snap_hidden(const PlayerWork* d)
{
    // Wider than the 285 of away_clamp: here the fighter has to be out of sight before it is taken
    // out.
    const f32 c = cam_x();
    return d->pos[0] > c + 460.0f || d->pos[0] < c - 460.0f;
}
static void dm_snap_land(PlayerWork* d, bool first)
{
    down_se_req(d);
    dust(d);
    scr_quake_set(d->weight < 5 ? 1 : 3);
    d->spd[1] = 10.714285f;
    d->acc[1] = GRAVITY;
    d->posture = 3;
    // Each landing sets the x speed back to 10 in the direction of flight and the bounce to a
    // fixed height, so the fighter cannot come to rest before it has left the screen.
    d->spd[0] = d->spd[0] < 0.0f ? -10.0f : 10.0f;
    d->acc[0] = 0.0f;
    if (first) pose(d, 13);
}
/* Down and out: the fighter keeps moving, bouncing on each landing. */
static void snap_run(PlayerWork* d)
{
    d->pos[0] += d->spd[0];
    d->spd[0] += d->acc[0];
    d->pos[1] += d->spd[1];
    d->spd[1] += d->acc[1];
    if (falling(d) && d->pos[1] <= d->floor_y) {
        d->pos[1] = d->floor_y;
        dm_snap_land(d, false);
    }
}
static void dm_snap_change(PlayerWork* d)
{
    d->strike_safe = 2;
    if (d->timer2 > 0) d->timer2--;
    if (d->team_lock) return;
    // Waits until d is no longer on point. A side with one member has nobody to take over, so
    // there the 30 frames of timer2 end the wait.
    if (d->team_pos == 0 && !(vs_sys_work.members[d->side & 1] == 1 && d->timer2 == 0)) return;
    d->change = 9;
    d->partner_no = d->snap_partner;
    d->snap_partner = 0;
    d->partner_busy = 300;
    combo_reset(d);
}

static void dm_snap_move(PlayerWork* d)
{
    d->wall_off = d->push_off = 2;
    // Shown again on each frame and hidden at the end if far outside, so a fighter the camera
    // catches up with becomes visible again.
    d->disp_on = 1;
    switch (d->routine_no[2]) {
    case 0:
        blow_take(d);
        d->acc[1] = GRAVITY_HEAVY;
        d->routine_no[2] = 1;
        [[fallthrough]];
    case 1:
        dm_blow_move(d);
        if (d->timer > 0 && --d->timer == 0)
            pose(d, 34);
        else
            pl_char_move(d);
        if (falling(d) && pl_land_ck(d)) {
            dm_snap_land(d, true);
            d->routine_no[2] = 2;
        }
        break;
    case 2:
        snap_run(d);
        if (pose_end(d)) {
            pose(d, 34);
            d->routine_no[2] = 3;
        }
        break;
    case 3:
        snap_run(d);
        pl_char_move(d);
        if (snap_hidden(d)) {
            d->timer2 = 30;
            d->routine_no[2] = 4;
        }
        break;
    default:
        dm_snap_change(d);
        break;
    }
    if (snap_hidden(d)) d->disp_on = 0;
}

static void dm_spark_move(PlayerWork* d)
{
    if (d->routine_no[2] == 0) {
        d->routine_no[2] = 1;
        // Three sparks and four more per strength level, so level 2 gives 11; the cap keeps the
        // count within its byte.
        const u32 n = d->sw_lv * 4u + 3u;
        d->dm_spark_cnt = (u8)(n > 255 ? 255 : n);
        d->timer = 1;
    }
    if (--d->timer > 0) {
        pl_char_move(d);
        return;
    }
    if (d->dm_spark_cnt) {
        pls28_00_set(d, d->dm_spark_cnt);
        d->dm_spark_cnt--;
        // Sparks come 3 frames apart and the last is followed by 10. At level 0 they fall on
        // frames 1, 4 and 7, and the blow that ends the shock comes on frame 17, with or without
        // vitality left.
        d->timer = d->dm_spark_cnt ? 3 : 10;
        pl_char_move(d);
        return;
    }
    dm_ko_set(d);
}

static void dm_dizzy_move(PlayerWork* d)
{
    switch (d->routine_no[2]) {
    case 0:
        d->routine_no[2] = 1;
        d->routine_no[3] = 0;
        d->timer = 16;
        down_se_req(d);
        dust(d);
        [[fallthrough]];
    case 1:
        dm_back_move(d);
        if (pose_end(d) && !(d->routine_no[3] & 1)) {
            d->routine_no[3] |= 1;
            pose(d, 31);
        }
        // The slide is cut after 16 frames, which is just the length of list 1; the longer lists
        // lose their last steps.
        if (--d->timer <= 0) {
            pl_char_set(d, 17, 0);
            d->routine_no[2] = 2;
        }
        break;
    default:
        if (pose_end(d)) pl_act_set(d, ACT_DIZZY);
        break;
    }
}

static void dm_slam_move(PlayerWork* d)
{
    if (d->routine_no[2] == 0) {
        // Lies still for three frames and launches on the fourth. The step is then 1, so
        // blow_common goes straight to the flight and does not take the speeds again.
        if (--d->timer > 0) return;
        dm_blow_char_set(d);
        blow_take(d);
        d->posture = 2;
        d->routine_no[2] = 1;
        d->routine_no[3] = 0;
    }
    blow_common(d, false);
}

static void dm_sandbag_move(PlayerWork* d)
{
    if (at_in_damage(d)) {
        dm_ko_set(d);
        return;
    }
    // A count of 0 passes at once; otherwise the fighter is held until the count reaches 0.
    if (d->recover_cnt && --d->recover_cnt) return;
    if (d->vital <= 0)
        dm_ko_set(d);
    else
        stand_or_jump(d);
}

/* The cursed fighter's own little moves while it is hidden: stand, crouch, jump, attack,
   fly off the hit, walk. */
enum { CU_FIRST, CU_STAND, CU_CROUCH, CU_JUMP, CU_ATCK, CU_FLY, CU_WALK };
/* Jump speeds by the held lever (none, forward, back) for a fighter facing -x: x speed and
   acceleration, y speed and acceleration, 1/256 design units. */
static const s16 curse_jump_tbl[3][4] = {
    {0, 0, 2176, -108},
    {-704, 6, 2176, -108},
    {512, -6, 2176, -108},
};
static bool curse_atck_ck(PlayerWork* d)
{
    // The CPU attacks when it has backed into the limit behind it, which its constant walk
    // backward brings about.
    if (d->cpu) return (d->wall_hit & (1u << (d->face & 1))) != 0;
    return (d->sw_new & IN_ATCK) != 0;
}
static void curse_face(PlayerWork* d)
{
    if (d->opp) turn_to(d, d->opp);
}
static void curse_jump_set(PlayerWork* d)
{
    const u16 h = d->sw_mnow & SW_LEVER_X;
    const u32 row = h == SW_FORWARD ? 1 : h == SW_BACK ? 2 : 0;
    // Gives -1 for no lever, 0 for forward and 1 for back, one less than the table row.
    d->jump_dir = (s8)row - 1;
    const s16* j = curse_jump_tbl[row];
    // The table is written for a fighter facing -x. Facing +x turns both speed and acceleration:
    // forward, -704 becomes a jump toward +x that still slows down.
    const f32 sx = d->face ? -1.0f : 1.0f;
    d->spd[0] = pl_x_conv(j[0]) * sx;
    d->acc[0] = pl_x_conv(j[1]) * sx;
    d->spd[1] = pl_y_conv(j[2]);
    d->acc[1] = pl_y_conv(j[3]);
    d->posture = 2;
    d->routine_no[2] = CU_JUMP;
}
static void curse_atck_set(PlayerWork* d)
{
    d->routine_no[2] = CU_ATCK;
    // Remembers whether the attack began in the air: if so the landing ends it, else the 40 frames
    // do.
    d->routine_no[3] = d->posture == 2;
    d->dm_curse_time = 40;
}
/* The ground choices of standing, crouching and walking. */
static void curse_ground(PlayerWork* d)
{
    curse_face(d);
    if (curse_atck_ck(d)) {
        curse_atck_set(d);
        return;
    }
    const u16 now = d->sw_mnow;
    // Up goes before down, and down before a walk, so a held diagonal jumps or crouches.
    if (now & 0x2000) {
        curse_jump_set(d);
    } else if (now & 0x1000) {
        d->routine_no[2] = CU_CROUCH;
        d->posture = 1;
    } else if ((now & SW_LEVER_X) || d->cpu) {
        d->routine_no[2] = CU_WALK;
        // A CPU fighter walks backward whatever its lever says, and so does a player not holding
        // forward.
        d->jump_dir = (d->cpu || !(now & SW_FORWARD)) ? 1 : 0;
        d->posture = 0; /* the curse form takes the step */
    } else {
        d->routine_no[2] = CU_STAND;
        d->posture = 0;
        d->spd[0] = 0.0f;
    }
}
static void curse_air_move(PlayerWork* d)
{
    d->pos[0] += d->spd[0];
    d->spd[0] += d->acc[0];
    d->pos[1] += d->spd[1];
    d->spd[1] += d->acc[1];
}

static void dm_curse_move(PlayerWork* d)
{
    // The hidden form lasts while time is left and the match state is at most 4. After that the
    // fighter is shown and goes on by its posture, with a jump return if it is still in the air.
    if (d->timer2 > 0 && vs_sys_work.state <= 4) {
        d->timer2--;
        d->disp_on = 0;
        switch (d->routine_no[2]) {
        // CU_FIRST is 0, the value dm_mode_set leaves, so the curse opens with the flight of the
        // hit itself. Its landing closes the combo and hands control to the little moves.
        case CU_FIRST:
            blow_take(d);
            d->acc[1] = GRAVITY_HEAVY;
            d->routine_no[2] = CU_FLY;
            [[fallthrough]];
        case CU_FLY:
            dm_blow_move(d);
            if (falling(d) && pl_land_ck(d)) {
                speeds_clr(d);
                combo_reset(d);
                d->routine_no[2] = CU_STAND;
            }
            break;
        case CU_JUMP:
            curse_air_move(d);
            if (curse_atck_ck(d)) {
                curse_atck_set(d);
            } else if (falling(d) && pl_land_ck(d)) {
                speeds_clr(d);
                d->routine_no[2] = CU_STAND;
            }
            break;
        case CU_ATCK:
            if (d->routine_no[3]) {
                curse_air_move(d);
                if (falling(d) && pl_land_ck(d)) {
                    speeds_clr(d);
                    d->routine_no[2] = CU_STAND;
                }
            } else if (--d->dm_curse_time == 0) {
                d->routine_no[2] = (d->sw_mnow & 0x1000) ? CU_CROUCH : CU_STAND;
                d->posture = d->routine_no[2] == CU_CROUCH;
            }
            break;
        default:
            curse_ground(d);
            break;
        }
        return;
    }
    d->disp_on = 1;
    stand_or_jump(d);
}

static void dm_down_hit_move(PlayerWork* d)
{
    if (d->routine_no[2] == 0) {
        d->routine_no[2] = 1;
        turn_to(d, at_work(d));
        // The quick rise hops away from the attacker, the plain one goes straight up. Both are in
        // the air for 23 frames from floor height, in which the x speed drops from 10.83 but does
        // not reach 0.
        if (d->dm_quick) {
            d->spd[0] = d->face ? -10.833333f : 10.833333f;
            d->acc[0] = d->face ? 0.3125f : -0.3125f;
        } else {
            d->spd[0] = d->acc[0] = 0.0f;
        }
        d->spd[1] = 17.142857f;
        d->acc[1] = -1.6071428f;
    }
    // With a wall behind d the hop pushes the attacker back instead, by the rule of
    // back_push_step.
    back_move_wall(d);
    d->pos[1] += d->spd[1];
    d->spd[1] += d->acc[1];
    pl_char_move(d);
    if (falling(d) && d->pos[1] <= d->floor_y) {
        d->pos[1] = d->floor_y;
        if (d->dm_quick) {
            // Both outcomes leave the damage mode: the quick one rises with direction 1, where the
            // ground recovery uses 0, the other stays down.
            d->jump_dir = 1;
            pl_act_set(d, ACT_GET_UP);
        } else {
            pl_act_set(d, ACT_DOWN);
            dust(d);
        }
    }
}

PlFn* const dm_jmp[DM_JMP_MAX] = {
    dm_zuri_move,  dm_buttobi_move, dm_buttobi_move, dm_piyo_move,       dm_sweep_move,    /* 0 */
    dm_hold_move,  dm_hold_move,    dm_07_move,      dm_07_move,         dm_freeze_move,   /* 5 */
    dm_away_move,  dm_bound_move,   dm_snap_move,    dm_zuri_move,       dm_buttobi_move,  /* 10 */
    dm_spark_move, dm_dizzy_move,   dm_slam_move,    dm_slam_move,       dm_sandbag_move,  /* 15 */
    dm_curse_move, dm_buttobi_move, dm_away_move,    dm_freeze_air_move, dm_down_hit_move, /* 20 */
};

// Runs once a frame in the damage mode. Kinds 22-24 lie past the rows of dm_tbl and are written by
// the set-ups themselves, so this table is longer; a kind past its end plays as the ground slide.
void pl_dm_move(PlayerWork* p)
{
    u32 k = p->dm_kind;
    if (k >= DM_JMP_MAX) {
        if (!dm_jmp_logged) {
            dm_jmp_logged = 1;
            host_log("damage: reaction routine %u past the table, kind 0 taken", k);
        }
        k = 0;
    }
    dm_jmp[k](p);
}
} /* namespace GAME_NS */
