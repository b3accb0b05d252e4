/* Guarding, the screen edges, the push between fighters and mashing. A guard starts only
   while the other side has an attacking frame out and the fighter holds away from its
   opponent; the push-guard shoves the attacker back. Every fight frame keeps each fighter
   inside the screen (and a flier below the ceiling and near its opponent), and once a frame
   the two sides' fighters whose push boxes overlap are pushed apart. */
#include "game/pl_guard.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/pl_dm.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cmath>

namespace GAME_NS {
// Indexed by the frame since the push began, so a full run is 27 moving frames: 16 design units
// each for the first 6, then 12, 8, 4, 2 and 1, or 212 in all. The last entry must stay 0, because
// guard_back ends on it.
const s16 guard_back_tbl[28] = {
    4096, 4096, 4096, 4096, 4096, 4096, /* 6 */
    3072, 3072, 3072, 3072,             /* 4 */
    2048, 2048, 2048, 2048, 2048,       /* 5 */
    1024, 1024, 1024, 1024,             /* 4 */
    512,  512,  512,  512,              /* 4 */
    256,  256,  256,  256,              /* 4 */
    0,
};
const u8 guard_back_end[4] = {0xFF, 0xFF, 0xFF, 0xFF};
const u8 guard_cmd_data[4] = {0xFF, 0xFF, 0xFF, 0xFF};

// Nine of the 16 entries are 0, so a mash often earns only its fixed part, which pl_renda_ck adds.
const s8 renda_rnd_tbl[16] = {3, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
/* A hold's mash count spread, and a throw's. */
static const s8 hold_renda_rnd[32] = {3,  -2, -1, 0, -3, -2, -1, -1, -1, 4, 3, -2, 4, 2, -4, 1,
                                      -2, 1,  -3, 1, -4, 0,  2,  0,  1,  3, 0, -2, 1, 2, 0,  -3};
static const s8 catch_renda_rnd[32] = {3, -2, -1, 0, 0, 1,  2, -1, 1,  0, -3, 2, 0, 0, -2, -3,
                                       0, 2,  0,  0, 0, -1, 0, 1,  -1, 0, -2, 1, 0, 0, 0,  3};

// SW_LEVER is bits 10 to 13, the three directions named here and 0x2000. SW_BUTTONS is the six
// bits 4 to 9, and SW_ATCK leaves out two of them, 0x0010 and 0x0080.
enum : u16 {
    SW_RIGHT = 0x0400, /* raw words: not mirrored by facing */
    SW_LEFT = 0x0800,
    SW_DOWN = 0x1000,
    SW_BUTTONS = 0x03F0,
    SW_LEVER = 0x3C00,
    SW_ATCK = 0x0360, /* the four punch and kick buttons */
};

// PUSH_BOX is the first of a run of box numbers: push_box adds the posture to it, so standing is
// 252, crouching 253 and airborne 254.
enum { SE_GUARD_BACK = 68, PUSH_BOX = 252 };

constexpr f32 GUARD_DEAD = 23.333332f; /* 14 design units */
constexpr f32 AIR_GRAVITY_MIN = -0.06696428f;
constexpr f32 SCREEN_HALF = 285.0f;
constexpr f32 SCREEN_HALF_WIDE = 293.33334f;
constexpr f32 FLY_ABOVE_MAX = 274.2857f;
constexpr f32 FLY_FLOOR_MIN = 34.285713f;
constexpr f32 FLY_CEILING = 205.71428f;
// The IN distance is measured inward from the stage's limits, the OUT distances outward from the
// view centre. 445 lies 160 past the usual screen edge of 285.
constexpr f32 STAGE_END_IN = 35.0f;
constexpr f32 STAGE_END_OUT = 445.0f;
constexpr f32 STAGE_END_OUT_29 = 53.333332f;
constexpr f32 PUSH_BOTH_MAX = 53.333332f;
constexpr f32 PUSH_ONE_MAX = 26.666666f;
constexpr f32 AIR_GUARD_BACK = 5.0f;
constexpr f32 LEVER_DRIFT = 0.052083332f;

/* ---- helpers ---------------------------------------------------------------------------- */

static PlayerWork* slot_pl(s32 slot)
{
    return &pl_work[slot % PL_MAX];
}
// wall_hit is 2 at the left edge and 1 at the right, so face 1 tests the left edge and face 0 the
// right: the edge behind the fighter, not the one in front.
static bool at_back_wall(const PlayerWork* p)
{
    return (p->wall_hit >> (p->face & 1)) & 1;
}
static bool normal_mode(const PlayerWork* p)
{
    return p->routine_no[1] == 0;
}
// Success is read from the change of act, so a dash requested while act already is the dash counts
// as not started.
static s32 dash_set_ck(PlayerWork* p)
{
    const u8 a = p->act;
    pl_dash_set(p);
    return p->act != a;
}
static s32 sjump_set_ck(PlayerWork* p)
{
    const u8 a = p->act;
    pl_sjump_set(p);
    return p->act != a;
}
static void speeds_xy_clr(PlayerWork* p)
{
    p->spd[0] = p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
}
static void guard_wave(PlayerWork* p)
{
    const f32 at[3] = {p->contact[0], p->contact[1], p->pos[2]};
    guard_wave_set(at, p->facing);
    pl_se_req(p, SE_GUARD_BACK);
}
/* The fighter a push-guard shoves: the owner of the attack that reached p, else p's
   opponent. */
static PlayerWork* guard_back_target(PlayerWork* p)
{
    if (p->at_pl) return p->at_pl;
    return p->opp;
}

/* ---- who may guard ---------------------------------------------------------------------- */

static bool guard_barred(const PlayerWork* p)
{
    return (p->armor & 0x80) || p->guard_lock || p->team_pos;
}

s32 pl_guard_ok(PlayerWork* p)
{
    if (guard_barred(p)) return 0;
    if (p->act == ACT_AIR_GUARD) return 1;
    return jump_atck_ck(p);
}

/* The raw lever bit away from the opponent. On the ground a fighter keeps guarding toward
   its facing until it is more than 14 design units past the opponent; in the air there is
   no dead zone (the request and the hold differ on an equal x). */
static u16 away_bit(const PlayerWork* p, bool hold)
{
    const PlayerWork* o = p->opp;
    if (!o) return 0;
    const f32 x = p->pos[0], ox = o->pos[0];
    if (p->posture == 2) {
        const bool right = hold ? x >= ox : x > ox;
        return right ? SW_RIGHT : SW_LEFT;
    }
    // With the opponent at 300 and face 1, a fighter at 320 still guards with left, as 320 is not
    // past 323.3, while at 330 it needs right. With face 0 the change comes at 276.7 instead.
    const f32 dead = p->face == 1 ? GUARD_DEAD : -GUARD_DEAD;
    return x > ox + dead ? SW_RIGHT : SW_LEFT;
}

s32 em_atck_out_ck(s32 side)
{
    const u32 o = (u32)(side & 1) ^ 1;
    // The count is cut to the array's size before the loop, so a count above HIT_SIDE_MAX cannot
    // read past the side's row of hit_work_w.
    const u32 n = hit_work_cnt[2 + o] < HIT_SIDE_MAX ? hit_work_cnt[2 + o] : (u32)HIT_SIDE_MAX;
    for (u32 i = 0; i < n; i++) {
        const Work* wk = hit_work_w[o][i];
        if (wk && wk->list_no <= 4 && (wk->frame.cancel & 0x80)) return 1;
    }
    return 0;
}

// Needs the enemy's attack as well as the lever: a guard is let go once no attacking frame is out,
// even with the lever still held away. Without an opponent the bit is 0 and the answer is no.
s32 pl_guard_dir_ck(PlayerWork* p)
{
    const u16 bit = away_bit(p, true);
    return bit && (p->sw_now & bit) && em_atck_out_ck(p->side);
}

/* ---- guard requests --------------------------------------------------------------------- */

static s32 ground_req(PlayerWork* p, u16 away_word)
{
    // An airborne fighter goes to the air request, which reads sw_now whichever word the caller
    // passed in.
    if (p->posture == 2) return pl_air_guard_req_ck(p);
    // Runs before the tests, so a refused ground request resets the combo too.
    combo_reset(p);
    if (guard_barred(p)) return 0;
    const u16 bit = away_bit(p, false);
    if (!bit || !(away_word & bit)) return 0;
    /* quirk: down held turns the fighter's posture to crouching even when no attack is out
       and no guard starts. */
    if (p->sw_now & SW_DOWN) p->posture = 1;
    if (!em_atck_out_ck(p->side)) return 0;
    return pl_act_set(p, ACT_GUARD);
}

s32 pl_guard_req_ck(PlayerWork* p)
{
    return ground_req(p, p->sw_now);
}

// Reads the newly pressed word, so a direction that was merely held on does not start a guard
// here.
s32 pl_guard_req_now_ck(PlayerWork* p)
{
    return ground_req(p, p->sw_new);
}

s32 pl_air_guard_req_ck(PlayerWork* p)
{
    combo_reset(p);
    // A flier never gets the air guard. pl_guard_ok also wants either an air guard already running
    // or jump_atck_ck's consent.
    if (guard_barred(p) || p->fly || !pl_guard_ok(p)) return 0;
    const u16 bit = away_bit(p, false);
    if (!bit || !(p->sw_now & bit)) return 0;
    if (!em_atck_out_ck(p->side)) return 0;
    return pl_act_set(p, ACT_AIR_GUARD);
}

/* ---- action 18: the ground guard -------------------------------------------------------- */

static bool guarding_before(const PlayerWork* p)
{
    return p->act_old == ACT_GUARD || p->act_old == ACT_AIR_GUARD;
}

void act_guard_init(PlayerWork* p)
{
    pl_dir_set(p);
    pl_brake_set(p);
    p->spd[1] = p->acc[1] = 0.0f;
    if (sjump_ck(p)) return;
    p->guard_back_req = 0;
    /* A guard that goes on keeps its stun and its push. */
    if (!guarding_before(p)) {
        p->guard_stun = 0;
        p->spd[0] = p->acc[0] = 0.0f;
    }
    p->atck_rec = nullptr;
    p->guard_back_ptr = const_cast<u8*>(guard_cmd_data);
    // A posture other than crouching, such as 2 left over from the air, becomes standing, so the
    // animation choice below has just two cases.
    if (p->posture != 1) p->posture = 0;
    // In group 5 the standing guard uses 0, 1 and 2 for start, hold and end, and the crouching
    // guard 4, 5 and 6. The later phases keep to the same offset of 4.
    pl_char_set(p, 5, p->posture == 1 ? 4 : 0);
}

/* A jump or super jump started from the guard: the guard goes on in the air, in the phase
   the jump's set-up left. */
static void guard_to_air(PlayerWork* p)
{
    // Saved first because setting the action may overwrite the phase. act_air_guard picks its
    // handler by this number.
    const u8 phase = p->routine_no[2];
    pl_act_set(p, ACT_AIR_GUARD);
    p->routine_no[2] = phase;
}

static void guard_start(PlayerWork* p)
{
    // A test that succeeds has already changed the action, so the function must leave at once.
    // Going on would play guard animation over the new move.
    if (pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) || dash_set_ck(p)) return;
    if (sjump_set_ck(p)) {
        pl_act_set(p, ACT_AIR_GUARD);
        return;
    }
    // Bit 0x80 of pl_char_move's result marks the end of the animation; only then does the hold
    // phase begin.
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2] = 1;
        pl_char_set(p, 5, p->posture == 1 ? 5 : 1);
    }
}

static void guard_hold(PlayerWork* p)
{
    // The push-guard is accepted only while stun remains, and before the countdown, so a request
    // on the last stun frame still counts.
    if ((p->guard_back_req & 0x80) && p->guard_stun) {
        act_guard_back_init(p);
        return;
    }
    // The posture follows the lever even during stun, and each change goes straight to the hold
    // animation without replaying the start.
    if (p->posture == 1 && !(p->sw_now & SW_DOWN)) {
        p->posture = 0;
        pl_char_set(p, 5, 1);
    } else if (p->posture == 0 && (p->sw_now & SW_DOWN)) {
        p->posture = 1;
        pl_char_set(p, 5, 5);
    }
    pl_char_move(p);
    // Stun blocks everything below. With a stun of 3, three frames count it down to 0 and return;
    // the fourth is the first on which the fighter can dash, attack, jump or let go.
    if (p->guard_stun) {
        p->guard_stun--;
        return;
    }
    p->guard_cnt = 0;
    if (dash_set_ck(p)) return;
    if (sjump_set_ck(p)) {
        guard_to_air(p);
        return;
    }
    if (pl_cmd_atck_ck(p) || pl_nml_atck_ck(p)) return;
    if (pl_jump_ck(p)) {
        guard_to_air(p);
        return;
    }
    if (pl_guard_dir_ck(p)) return;
    p->routine_no[2] = 2;
    pl_char_set(p, 5, p->posture == 1 ? 6 : 2);
}

// The guard's recovery can be cut short by a dash, a super jump or a held attack button, but not
// while a push-guard request is pending. Otherwise it runs to the end of its animation.
static void guard_end(PlayerWork* p)
{
    if (!(p->guard_back_req & 0x80)) {
        if (dash_set_ck(p) || sjump_set_ck(p)) return;
        if (p->sw_now & SW_ATCK) {
            pl_stand_ret(p);
            return;
        }
    }
    if (pl_char_move(p) & 0x80) {
        speeds_xy_clr(p);
        pl_stand_ret(p);
    }
}

static void guard_back(PlayerWork* p)
{
    const u32 t = (u32)p->timer;
    // The timer is read as unsigned, so a negative one also fails the range test and gives 0,
    // which ends the push.
    const f32 v = t < 28 ? guard_back_tbl[t] * PL_X_UNIT / 256.0f : 0.0f;
    PlayerWork* q = guard_back_target(p);
    if (v == 0.0f || !q) {
        pl_stand_ret(p);
        return;
    }
    p->timer++;
    // A target with its back to the screen edge stays put, but the timer has already advanced, so
    // the push-guard lasts equally long. Elsewhere it slides backwards by its own facing.
    if (!at_back_wall(q)) q->pos[0] += q->facing ? -v : v;
}

static PlFn* const act_guard_jmp[4] = {guard_start, guard_hold, guard_end, guard_back};

void act_guard(PlayerWork* p)
{
    // Runs ahead of the phase handler in every phase, so the guarding fighter's own push from the
    // hit goes on whatever the guard is doing.
    dm_back_move(p);
    act_guard_jmp[p->routine_no[2] & 3](p);
}

// Stops p's own push, restarts the table at its first entry and uses up the request, so that one
// request gives one push.
void act_guard_back_init(PlayerWork* p)
{
    p->guard_back_ptr = const_cast<u8*>(guard_back_end);
    p->routine_no[2] = 3;
    p->timer = 0;
    p->guard_back_req = 0;
    guard_wave(p);
}

/* ---- action 19: the air guard ----------------------------------------------------------- */

static void air_gravity(PlayerWork* p)
{
    if (p->acc[1] > AIR_GRAVITY_MIN) p->acc[1] = PL_GRAVITY;
}

void act_air_guard_init(PlayerWork* p)
{
    pl_dir_set(p);
    p->posture = 2;
    p->guard_back_req = 0;
    if (!p->fly) air_gravity(p);
    if (!guarding_before(p)) p->guard_stun = 0;
    pl_char_set(p, 6, 0);
}

static void air_guard_start(PlayerWork* p)
{
    pl_jump_move(p);
    pl_sjump_top_ck(p);
    // The frame that ends the start animation returns before the landing test, which the hold
    // phase makes from the next frame on.
    if (pl_char_move(p) & 0x80) {
        p->routine_no[2] = 1;
        pl_char_set(p, 6, 1);
        return;
    }
    if (pl_nml_atck_ck(p)) return;
    if (pl_land_ck(p) && !pl_guard_req_ck(p)) pl_land_set(p);
}

static void air_guard_hold(PlayerWork* p)
{
    if ((p->guard_back_req & 0x80) && p->guard_stun) {
        p->routine_no[2] = 2;
        // air_guard_back counts down before it tests, so 28 gives 27 pushes of 5 units, at most
        // 135, and the 28th call returns to the jump. That phase does not call pl_jump_move, so
        // the jump's motion waits.
        p->timer = 28;
        p->guard_back_req = 0;
        guard_wave(p);
        return;
    }
    pl_jump_move(p);
    pl_sjump_top_ck(p);
    pl_char_move(p);
    if (p->guard_stun) {
        p->guard_stun--;
        back_move_wall(p);
    } else {
        p->guard_cnt = 0;
        if (pl_nml_atck_ck(p)) return;
        if (!pl_guard_dir_ck(p)) {
            /* Released in the air: the fighter falls on as in its jump. */
            air_gravity(p);
            p->acc[0] = 0.0f;
            p->routine_no[2] = 1;
            act_st_set(p, p->sjump ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
            pl_char_set(p, 1, 9);
            return;
        }
    }
    if (!pl_land_ck(p)) return;
    // Set before the guard request, so landing in stun locks attacks whether or not a ground guard
    // follows. If one does, it takes over the remaining stun.
    if (p->guard_stun) p->atck_lock = 8;
    if (pl_guard_req_ck(p) || pl_crouch_ck(p)) return;
    pl_land_set(p);
}

static void air_guard_back(PlayerWork* p)
{
    PlayerWork* q = guard_back_target(p);
    if (--p->timer <= 0 || !q) {
        pl_jump_ret(p);
        return;
    }
    if (!at_back_wall(q)) q->pos[0] += q->facing ? -AIR_GUARD_BACK : AIR_GUARD_BACK;
}

static PlFn* const act_air_guard_jmp[3] = {air_guard_start, air_guard_hold, air_guard_back};

void act_air_guard(PlayerWork* p)
{
    // The remainder keeps any phase inside the table of three, including one carried over from a
    // jump by guard_to_air.
    act_air_guard_jmp[p->routine_no[2] % 3](p);
}

/* ---- screen edges ----------------------------------------------------------------------- */

/* A flier stays within reach of its opponent, off the floor and below the ceiling. */
static void fly_height(PlayerWork* p)
{
    if (!p->fly || p->routine_no[1] == 2) return;
    if (const PlayerWork* o = p->opp) {
        const f32 above = p->pos[1] - o->pos[1];
        const f32 off_floor = p->pos[1] - p->floor_y;
        // One correction a frame, the height over the opponent first. A flier 8 units too high
        // sinks by 1, as an eighth of the excess is taken off; one 10 units too near the floor
        // rises by 5, half of what it lacks.
        if (above > FLY_ABOVE_MAX)
            p->pos[1] -= (above - FLY_ABOVE_MAX) / 8.0f;
        else if (off_floor < FLY_FLOOR_MIN)
            p->pos[1] += (FLY_FLOOR_MIN - off_floor) / 2.0f;
    }
    // The ceiling is a hard limit, applied last and also without an opponent.
    const f32 top = scr_work.height_limit - FLY_CEILING;
    if (p->pos[1] > top) p->pos[1] = top;
}

/* The limits are compared as whole numbers. */
static void wall_clamp(PlayerWork* p, f32 half)
{
    fly_height(p);
    p->wall_hit = 0;
    const f32 l = scr_work.eye[0] - half, r = scr_work.eye[0] + half;
    // Dropping the fractions lets a fighter just inside the edge count as touching it: with the
    // edge at 100.7, one at 100.9 is set to 100.7 and marked. One left exactly on the edge stays
    // marked on the next check.
    if ((s32)l >= (s32)p->pos[0]) {
        p->pos[0] = l;
        p->wall_hit = 2;
    } else if ((s32)p->pos[0] >= (s32)r) {
        p->pos[0] = r;
        p->wall_hit = 1;
    }
}

void pl_wall_ck(PlayerWork* p)
{
    // edge_time decides which of the two checks clamps, so at most one does. With wall_off set
    // neither runs, and wall_hit keeps its last value.
    if (p->wall_off || p->edge_time) return;
    wall_clamp(p, SCREEN_HALF);
}

/* A move that sets edge_time may stand a little past the usual limits. */
void pl_wall_wide_ck(PlayerWork* p)
{
    if (p->wall_off || !p->edge_time) return;
    wall_clamp(p, SCREEN_HALF_WIDE);
}

/* ---- the stage end ---------------------------------------------------------------------- */

static f32 stage_end_out(const PlayerWork* p)
{
    return STAGE_END_OUT + (p->kind == 0x29 ? STAGE_END_OUT_29 : 0.0f);
}

/* p comes back in: on the floor, standing, in its own colours, and (while the opponent is
   in the normal mode) dashing back onto the screen. */
static void stage_end_back(PlayerWork* p, const PlayerWork* o)
{
    p->pos[1] = p->floor_y;
    p->fly = 0;
    pl_stand_ret(p);
    pl_color_set(p, 1);
    if (normal_mode(o)) pl_act_set(p, ACT_DASH);
}

// While the opponent is out of the normal mode, a fighter beyond x is put back on x at each check
// and waits there. Once the opponent is normal, it is sent dashing, and a dash already under way
// is left alone so that it does not restart every frame.
static void stage_end_side(PlayerWork* p, PlayerWork* o, bool beyond, f32 x)
{
    const bool dashing = p->act == ACT_DASH;
    if (beyond) {
        if (normal_mode(o) && dashing) return;
        p->pos[0] = x;
        stage_end_back(p, o);
    } else if (normal_mode(o) && !dashing) {
        stage_end_back(p, o);
    }
}

void stage_end_l(PlayerWork* p, PlayerWork* o, const ScrWork* scr)
{
    const f32 x = scr->eye[0] - stage_end_out(p);
    stage_end_side(p, o, p->pos[0] <= x, x);
}

void stage_end_r(PlayerWork* p, PlayerWork* o, const ScrWork* scr)
{
    const f32 x = scr->eye[0] + stage_end_out(p);
    stage_end_side(p, o, p->pos[0] >= x, x);
}

void pl_stage_end_ck(PlayerWork* p)
{
    PlayerWork* o = p->opp;
    // The flag sits on the opponent, not on p, and stays up over many frames until the last branch
    // below clears it.
    if (!o || !o->stage_end_flag) return;
    if (p->vital <= 0 || p->act == ACT_DOWN || p->act == ACT_CHANGE) return;
    const f32 eye = scr_work.eye[0];
    const s32 x = (s32)p->pos[0];
    if (x < (s32)(eye - SCREEN_HALF)) {
        const f32 lim = scr_work.limit_left + STAGE_END_IN;
        // The stage's own limit comes first: a fighter outside it is only moved onto it this time.
        // If still there at the next check, it is no longer beyond the limit and the catch-up
        // starts.
        if (p->pos[0] < lim) {
            p->pos[0] = lim;
        } else {
            lever_clear(p);
            stage_end_l(p, o, &scr_work);
        }
    } else if ((s32)(eye + SCREEN_HALF) < x) {
        const f32 lim = scr_work.limit_right - STAGE_END_IN;
        if (p->pos[0] > lim) {
            p->pos[0] = lim;
        } else {
            lever_clear(p);
            stage_end_r(p, o, &scr_work);
        }
    } else if (normal_mode(o)) {
        // Cleared only when p is back within the screen and the opponent is in the normal mode.
        o->stage_end_flag = 0;
    }
}

void lever_clear(PlayerWork* p)
{
    p->input_lock = 2;
    // The old words are cleared too, so a lever pressed after the lock is seen as coming from
    // neutral.
    for (u16* w : {&p->sw_now, &p->sw_new, &p->sw_old, &p->sw_mnow, &p->sw_mnew, &p->sw_mold})
        *w &= SW_BUTTONS;
}

/* ---- the push between fighters ---------------------------------------------------------- */

void pl_push_ck()
{
    VsSysWork& vs = vs_sys_work;
    // A freeze leaves push_byte and the push_off counters as they were.
    if (vs.freeze) return;
    vs.push_byte = 0;
    // Pairs each odd slot with each even one, so fighters in slots of the same parity never push
    // each other. Pushes take effect at once, and later pairs see the moved positions.
    for (s32 q = 1; q < PL_MAX; q += 2)
        for (s32 m = 0; m < PL_MAX; m += 2) pl_push(slot_pl(m), slot_pl(q));
    // Counted after the pushes, so a value of 1 still blocks this frame. The count stands still
    // while catch_cnt is set.
    for (PlayerWork& p : pl_work)
        if (p.push_off && !p.catch_cnt) p.push_off--;
}

/* The push box of the fighter's posture, centred in screen units. */
struct PushBox {
    f32 x, y, hw, hh;
};
static bool push_box(PlayerWork* p, PushBox* b)
{
    const HitBox* h = hit_box_get(p, PUSH_BOX + (p->posture & 3));
    if (!h) return false;
    const f32 dx = h->x * p->scale[0] * PL_X_UNIT;
    // The box offset is stored for face 0 and mirrored for face 1.
    b->x = p->pos[0] + (p->face == 1 ? -dx : dx);
    b->y = p->pos[1] + h->y * p->scale[1] * PL_Y_UNIT;
    b->hw = h->hw * PL_X_UNIT;
    b->hh = h->hh * p->scale[1] * PL_Y_UNIT;
    return true;
}

static bool boss_form(const PlayerWork* p)
{
    return pl_boss_char(p) != 0;
}

void pl_push(PlayerWork* p, PlayerWork* q)
{
    if (!p->be_flag || !q->be_flag) return;
    if (p->routine_no[1] == 1 || q->routine_no[1] == 1) return;
    if (p->catch_cnt && q->catch_cnt) return;
    if (p->push_off || q->push_off) return;
    PushBox bp, bq;
    if (!push_box(p, &bp) || !push_box(q, &bq)) return;
    // Half widths of 20 and 20 with centres 30 apart overlap by 10. Boxes that just touch give 0,
    // which moves nobody but still marks the pair.
    const f32 c = bp.hw + bq.hw - std::fabs(bp.x - bq.x);
    if (c < 0.0f) return;
    if (std::fabs(bp.y - bq.y) > bp.hh + bq.hh) return;
    const bool p_air = p->posture == 2, q_air = q->posture == 2;
    // The order of the cases matters. Two airborne fighters share the push even at an edge; then a
    // fighter backed against the edge stands still and the other moves; then an airborne one gives
    // way to a grounded one; two on the ground share it unless just one is a boss form.
    if (p_air && q_air) {
        push_both(p, q, bp.x, bq.x, c);
        return;
    }
    // push_one moves its first argument, so the fighters are swapped here to move q. A q with
    // edge_time set is not moved by this case.
    if (at_back_wall(p) && !q->edge_time) {
        push_one(q, p, bq.x, bp.x, c);
        return;
    }
    if (at_back_wall(q) || p_air) {
        push_one(p, q, bp.x, bq.x, c);
    } else if (!q_air) {
        /* On the ground the boss forms stand firm against the others. */
        const bool bp_boss = boss_form(p), bq_boss = boss_form(q);
        if (bp_boss == bq_boss)
            push_both(p, q, bp.x, bq.x, c);
        else if (bp_boss)
            push_one(q, p, bq.x, bp.x, c);
        else
            push_one(p, q, bp.x, bq.x, c);
    } else {
        push_one(q, p, bq.x, bp.x, c);
    }
}

static void push_mark(const PlayerWork* a, const PlayerWork* b)
{
    vs_sys_work.push_byte |= (u8)(1u << (a->slot & 7) | 1u << (b->slot & 7));
}

void push_both(PlayerWork* p, PlayerWork* q, f32 xp, f32 xq, f32 c)
{
    // An overlap of 40 moves each by 20. One of 100 is cut to 53.3, so each moves 26.7 and the
    // rest is left to later frames.
    const f32 d = (c < PUSH_BOTH_MAX ? c : PUSH_BOTH_MAX) / 2.0f;
    if (xp < xq) {
        p->pos[0] -= d;
        q->pos[0] += d;
    } else {
        p->pos[0] += d;
        q->pos[0] -= d;
    }
    push_mark(p, q);
}

void push_one(PlayerWork* m, PlayerWork* o, f32 xm, f32 xo, f32 c)
{
    const f32 d = c < PUSH_ONE_MAX ? c : PUSH_ONE_MAX;
    bool right;
    // Against a fighter backed to the edge the centres are ignored: the other is sent toward the
    // middle of the screen, right from the left edge, so it cannot be pushed out behind it.
    if (at_back_wall(o))
        right = o->wall_hit == 2;
    else
        right = !(xm < xo);
    m->pos[0] += right ? d : -d;
    push_mark(m, o);
}

/* ---- mashing ---------------------------------------------------------------------------- */

s32 renda_get(PlayerWork* p)
{
    // Several buttons at once still count as 1. The lever gives 2 only when it leaves neutral, so
    // rolling from one direction to another earns nothing.
    s32 n = (p->sw_new & SW_BUTTONS) ? 1 : 0;
    if ((p->sw_new & SW_LEVER) && !(p->sw_old & SW_LEVER)) n += 2;
    return n;
}

static s32 renda_base(s32 base, const s8* tbl)
{
    const s32 v = base + tbl[Rnd() & 31];
    // At least 1, so a hold always needs some mashing: a base of 2 with a spread of -4 becomes 1,
    // not -2.
    return v < 1 ? 1 : v;
}

static bool hold_free(const PlayerWork* p)
{
    // A knocked-out fighter, or a game state above 4, ends the hold at once whatever the count.
    return vs_sys_work.state > 4 || p->vital <= 0;
}

s32 hold_renda_set(PlayerWork* p, s32 base)
{
    p->mash = (s16)renda_base(base, hold_renda_rnd);
    return p->mash;
}

s32 hold_renda_ck(PlayerWork* p)
{
    if (hold_free(p)) return 1;
    // A count of 5 with button and lever together falls to 2, then to -1, which frees the fighter
    // on the second mash.
    p->mash = (s16)(p->mash - renda_get(p));
    return p->mash <= 0;
}

/* Each mash also plays the held fighter's struggle one frame on. */
s32 hold_renda_move_ck(PlayerWork* p)
{
    if (hold_free(p)) return 1;
    const s32 n = renda_get(p);
    if (!n) return 0;
    // Cutting the frame's time to 1 makes the pl_char_move below finish it, so the struggle moves
    // on only when there is a mash.
    p->frame.time = 1;
    pl_char_move(p);
    p->mash = (s16)(p->mash - n);
    return p->mash <= 0;
}

s32 catch_renda_set(PlayerWork* p, s32 base)
{
    p->mash = p->mash_reload = (s16)renda_base(base, catch_renda_rnd);
    return p->mash;
}

s32 catch_renda_ck(PlayerWork* p)
{
    const s32 n = p->mash - renda_get(p);
    if (n > 0) {
        p->mash = (s16)n;
        return 0;
    }
    // Refilled from the value drawn at the start, so the same count serves again without a new
    // random draw.
    p->mash = p->mash_reload;
    return 1;
}

/* Mashing shortens stun, and a dizzy or downed fighter's current frame. */
void pl_renda_ck(PlayerWork* p)
{
    if (!p->stun || !p->sw_new) return;
    s32 amount = renda_rnd_tbl[Rnd() & 15];
    if (p->sw_new & SW_LEVER) amount += 2;
    if (p->sw_new & SW_BUTTONS) amount += 1;
    const u8 old = p->stun;
    // Stopped at 0, since the byte would otherwise wrap to a long stun.
    p->stun = (u8)(old > amount ? old - amount : 0);
    // True when the cut does not take stun below a multiple of 4, so the animation speeds up only
    // about once per four units. From 9, an amount of 1 leaves 8 and stops here, while 3 leaves 6
    // and goes on.
    if (amount <= (old & 3) || !normal_mode(p)) return;
    if (p->act == ACT_DOWN) {
        p->frame.time = 1;
    } else if (p->act == ACT_DIZZY) {
        // A dizzy fighter ends its current frame now and has the next one cut to a single tick as
        // well; a downed one only has its current frame cut.
        p->frame.time = 1;
        pl_char_move(p);
        p->frame.time = 1;
    }
}

void pl_lever_drift(PlayerWork* p)
{
    if (p->vital <= 0 || !p->dm_no_recover) return;
    // sw_mnow holds forward and back rather than left and right, so the sign turns with face. The
    // drift adds to the speed on each call, and forward wins if both bits are set.
    const f32 dir = p->face == 1 ? LEVER_DRIFT : -LEVER_DRIFT;
    if (p->sw_mnow & SW_FORWARD)
        p->spd[0] += dir;
    else if (p->sw_mnow & SW_BACK)
        p->spd[0] -= dir;
}

/* ---- distances -------------------------------------------------------------------------- */

/* The gap between p and the nearest edge of its opponent's body boxes, negative while p
   stands inside their reach. Scale is not applied. */
void pl_em_dist_set(PlayerWork* p)
{
    p->dist = 0.0f;
    PlayerWork* o = p->opp;
    if (!o) return;
    const HitBoxSet* set = reinterpret_cast<const HitBoxSet*>(o->hit_ptr.get());
    if (!set) return;
    // True when p stands on the side its opponent faces; this decides which end of the boxes is
    // measured.
    const bool front = o->facing ? p->pos[0] > o->pos[0] : p->pos[0] < o->pos[0];
    bool any = false;
    f32 e = 0.0f;
    for (s32 i = 0; i < 4; i++) {
        const s16 no = set->body[i];
        const HitBox* b = (i < 3 || no > 0) ? hit_box_get(o, (u16)no) : nullptr;
        const f32 v = b ? (front ? b->x - b->hw : b->x + b->hw) * PL_X_UNIT : front ? -1.0f : 0.0f;
        if (b) any = true;
        // Forward is negative in box data, so the front search keeps the smallest value and the
        // back search the largest. The first box seeds e.
        if (i == 0 || (front ? v < e : v > e)) e = v;
    }
    if (!any) return;
    // An opponent at 100 facing right with e = -30 reaches to 130. For p at 150 the distance is
    // 20, at 120 it is -10.
    const f32 w = o->pos[0] - (o->facing ? e : -e);
    p->dist = p->pos[0] < o->pos[0] ? w - p->pos[0] : p->pos[0] - w;
}

s32 pl_far_ck(PlayerWork* p, f32 d)
{
    const PlayerWork* o = p->opp;
    return o && std::fabs(p->pos[0] - o->pos[0]) > d;
}

s32 pl_far_xy_ck(PlayerWork* p, f32 d, f32 h)
{
    const PlayerWork* o = p->opp;
    // Either test is enough. The height test is one-sided: p must be above its opponent, and being
    // far below does not count.
    return pl_far_ck(p, d) || (o && p->pos[1] - o->pos[1] > h);
}

/* ---- small effect calls ----------------------------------------------------------------- */

void pl_sp_ef_set(PlayerWork* p)
{
    // Placed on the floor under the fighter, even when it is in the air.
    const f32 at[3] = {p->pos[0], p->floor_y, p->pos[2]};
    sp_ef_set(at, p->facing);
}

void pl_land_ef_set(PlayerWork* p)
{
    fall_se_req(p);
    const f32 at[3] = {p->pos[0], p->floor_y, p->pos[2]};
    land_ef_set(at, 0);
}

void pl_smoke_set(PlayerWork* p)
{
    if (Sys->frame_cnt & 1) return;
    // The speed loses its fraction, so a slide slower than 1 unit a frame raises no dust.
    if ((s32)p->spd[0] == 0 || p->pos[1] > p->floor_y) return;
    slide_dust_set(p);
}

void pl_smoke_set2(PlayerWork* p, s32 n)
{
    // Testing n first keeps a zero from reaching the remainder. An n of 4 gives dust every fourth
    // frame.
    if (n > 0 && Sys->frame_cnt % (u32)n == 0) slide_dust_set(p);
}
} /* namespace GAME_NS */
