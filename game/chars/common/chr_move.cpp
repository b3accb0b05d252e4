/* The kit's normal attacks and ordinary moves (launcher, dashes, entrance, win pose, tag-in
   kick, snapback, taunt), and the log of tables indexed past their end. */
#include "game/chars/common/chr_move.h"
#include "game/chars/chars.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_gauge.h"
#include "game/pl_guard.h"
#include "game/pl_team.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "platform/log.h"

namespace GAME_NS {
/* ---- bounded picks --------------------------------------------------------------- */

/* The names logged this fight: each once, and past the record's size one line more that
   says the rest go unsaid. */
enum { FAULT_NAMES = 32 };
// Names are kept as pointers and compared by address, not by text, so a name passed in must stay
// valid until the record is cleared. A string literal does.
GAME_VAR static const char* fault_names[FAULT_NAMES];
GAME_VAR static s32 fault_name_cnt;
GAME_VAR static u8 fault_names_full;
// These totals count each fault, repeats included, and chr_fault_clr leaves them alone;
// chr_past_clr is what zeroes them.
GAME_VAR static u32 past_cnt[2]; /* data tables, routine tables */

// Resetting the count is enough: the old pointers stay in the array, but the search in
// chr_index_fault stops at fault_name_cnt and does not read them.
void chr_fault_clr()
{
    fault_name_cnt = 0;
    fault_names_full = 0;
}

u32 chr_past_cnt(bool code)
{
    return past_cnt[code ? 1 : 0];
}

void chr_past_clr()
{
    past_cnt[0] = past_cnt[1] = 0;
}

// The count goes up before the name is looked up, so a fault that logs nothing is still counted.
// The first 32 different names each get a line; the 33rd gets the closing line and sets
// fault_names_full, which silences the rest until chr_fault_clr.
void chr_index_fault(const char* name, u32 i, u32 n, bool code)
{
    GAME_ASSERT(!code && "a routine table indexed past its end");
    past_cnt[code ? 1 : 0]++;
    for (s32 k = 0; k < fault_name_cnt; k++)
        if (fault_names[k] == name) return;
    if (fault_name_cnt == FAULT_NAMES) {
        if (!fault_names_full)
            host_log("chars: more than %d tables indexed past their end; no more said this fight",
                     FAULT_NAMES);
        fault_names_full = 1;
        return;
    }
    fault_names[fault_name_cnt++] = name;
    host_log("chars: %s indexed by %u of %u entries, its first entry taken", name, i, n);
}

/* ---- normal attacks -------------------------------------------------------------- */

const ChainSet chr_chain_up = chr_chain_set(chr_rows_up, chr_rows_up, chr_rows_sj);
const ChainSet chr_chain_up_kick = chr_chain_set(chr_rows_kick, chr_rows_up, chr_rows_sj);
const ChainSet chr_chain_up_sj = chr_chain_set(chr_rows_sj, chr_rows_sj, chr_rows_sj);
const ChainSet chr_chain_light = chr_chain_set(chr_rows_light, chr_rows_light, chr_rows_sj);
const ChainSet chr_chain_light_kick = chr_chain_set(chr_rows_light, chr_rows_light, chr_rows_kick);
const ChainSet chr_chain_up_air_kick = chr_chain_set(chr_rows_up, chr_rows_up, chr_rows_kick);
const ChainSet chr_chain_kick = chr_chain_set(chr_rows_kick, chr_rows_kick, chr_rows_kick);
const ChainSet chr_chain_sj_up = chr_chain_set(chr_rows_sj, chr_rows_up, chr_rows_sj);
const ChainSet chr_chain_sj_kick = chr_chain_set(chr_rows_sj, chr_rows_kick, chr_rows_sj);

static bool jumping(const PlayerWork* p)
{
    return p->atck_type == 1 || p->atck_type == 2;
}

// The lever entries are tried in order and the first match wins. A match needs all of the entry's
// lever bits held but allows more, so an entry for two directions must stand before one for either
// alone. With no match, the plain row of the stance and button is indexed by strength. The pick is
// made again on each frame of the attack, so the fields read here must hold still until it ends.
const ChrNml* chr_nml_row(PlayerWork* p, const ChrNmlTbl* t)
{
    const u8 stance = jumping(p) ? NML_JUMP : p->posture == 1 ? NML_CROUCH : NML_STAND;
    const u8 kick = p->atck_kick ? 1 : 0;
    const u8 s = p->strength;
    for (u32 i = 0; i < t->levers; i++) {
        const ChrNmlLever& v = t->lever[i];
        if (v.stance == stance && v.kick == kick && v.strength == s &&
            (p->atck_lever & v.lever) == v.lever)
            return &v.nml;
    }
    return &chr_row_n(t->row[stance][kick], 3, s, "normal attack strength");
}

// Returns the first variant whose stance, button, strength, lever and distance all fit, or null
// when none does, which the caller must handle. NV_EXACT compares the whole lever, so an extra
// direction spoils the match; without it extra directions are allowed.
const ChrNmlVar* chr_nml_var(PlayerWork* p, const ChrNmlVar* v, u32 n, const f32* range)
{
    const u8 stance = (p->atck_type == 1 || p->atck_type == 2) ? NML_JUMP
                      : p->posture == 1                        ? NML_CROUCH
                                                               : NML_STAND;
    const u8 kick = p->atck_kick ? 1 : 0;
    const u16 lever = p->atck_lever & IN_LEVER;
    for (u32 i = 0; i < n; i++) {
        const ChrNmlVar& r = v[i];
        if (r.stance != stance || r.kick != kick || r.strength != p->strength) continue;
        if ((r.rule & NV_EXACT) ? lever != r.lever : (lever & r.lever) != r.lever) continue;
        if (r.rule & (NV_NEAR | NV_FAR)) {
            // The range table holds three punch distances, then three kick distances: a kick of
            // strength 2 reads range[5], a punch of strength 1 reads range[1]. A strength of 3 or
            // more reads the first of its group.
            const bool far = pl_far_ck(p, range[kick * 3 + (r.strength < 3 ? r.strength : 0)]);
            if (far != ((r.rule & NV_FAR) != 0)) continue;
        }
        return &r;
    }
    return nullptr;
}

// Shared start of a normal attack: it sets the chain table, sound, phase, gauge class, hit and
// animation from the row. The caller has already decided that the attack may start, since nothing
// here checks the air attack count.
void chr_nml_start(PlayerWork* p, const ChrNmlTbl* t, const ChrNml* n)
{
    // In the air the chain table follows p->sjump, not atck_type, so it depends on the jump the
    // player is in.
    const ChainTbl* set = !jumping(p) ? t->chain->gr : p->sjump ? t->chain->sj : t->chain->j;
    p->chain_tbl = const_cast<u8*>(chr_row_n(set, CHAIN_ROW, n->chain, "chain table").to);
    // The modulo keeps the index within the three sounds; NML_SE_HEAVY takes the third sound
    // whatever the strength.
    if (!(n->flags & NML_NO_SE))
        pl_se_req(p, t->se[(n->flags & NML_SE_HEAVY) ? 2 : p->strength % 3]);
    if (n->flags & NML_STOP) chr_speeds_clr(p);
    p->routine_no[2] = n->phase;
    p->routine_no[3] = 0;
    /* the gauge the engine adds for the attack */
    p->gain_class = n->gain == NML_GAIN_STR ? p->strength : n->gain;
    chr_arm(p, n->atck);
    pl_char_set(p, n->set, n->no);
}

// air_atck packs two counts of attacks left in this jump: punches in the low four bits, kicks in
// the high four. With 0x10, a kick may start and a punch may not.
s32 chr_jump_atck_ck(PlayerWork* p)
{
    return (p->air_atck & (p->atck_kick ? 0xF0 : 0x0F)) != 0;
}

static void nml_atck(PlayerWork* p, const ChrNmlTbl* t)
{
    pl_brake_set(p);
    chr_nml_start(p, t, chr_nml_row(p, t));
}
static void jump_atck_ck(PlayerWork* p, const ChrNmlTbl* t)
{
    if (!chr_jump_atck_ck(p)) {
        pl_jump_ret2(p); /* the jump goes on */
        return;
    }
    chr_nml_start(p, t, chr_nml_row(p, t));
    chr_jump_atck_spend(p);
}
// Unlike jump_atck_ck, this neither tests nor spends the air attack count, so super jumps, and
// flight under ATCK_SET_FLY, are not limited by it.
static void jump_atck(PlayerWork* p, const ChrNmlTbl* t)
{
    chr_nml_start(p, t, chr_nml_row(p, t));
}
typedef void NmlFn(PlayerWork* p, const ChrNmlTbl* t);
/* By atck_type: ground, normal jump, super jump, dash. */
static NmlFn* const atck_set_jmp[4] = {nml_atck, jump_atck_ck, jump_atck, nml_atck};

// Called once to start the attack; chr_atck then runs it on each later frame. The flight test must
// come before the table, because type 1 would otherwise go through jump_atck_ck and could be
// refused once the count is used up.
s32 chr_atck_set(PlayerWork* p, const ChrNmlTbl* t, u8 rule)
{
    if ((rule & ATCK_SET_FLY) && p->fly && (p->atck_type == 1 || p->atck_type == 2)) {
        jump_atck(p, t);
        return 0;
    }
    CHR_PICK(atck_set_jmp, p->atck_type, nml_atck)(p, t);
    return 0;
}

void chr_nml_plain(PlayerWork* p)
{
    // Bit 0x80 in what pl_char_move returns marks the animation's end; the moves in this code test
    // it to know when to finish.
    if (pl_char_move(p) & 0x80) chr_neutral(p);
}

// Advances the attack by one frame. A row with its own move function takes over fully, so the
// animation step, second hit and ending are then that function's work.
static void nml_step(PlayerWork* p, const ChrNmlTbl* t)
{
    const ChrNml* n = chr_nml_row(p, t);
    if (n->move) {
        n->move(p);
        return;
    }
    if (n->flags & NML_STEP) {
        const u8 moved = pl_char_move(p);
        // Here the second hit is armed before the end is tested, so a signal on the last frame
        // still counts; in the plain path below, the end returns first.
        if (n->atck2 != NML_NO_ATCK2 && chr_sig(p)) chr_arm(p, n->atck2);
        // Frames with jump set push the player forward by a fixed distance, apart from the speeds
        // that chr_motion applies.
        if (p->frame.jump) p->pos[0] += chr_fwd(p, 3.3333333f);
        if (moved & 0x80) pl_stand_ret(p);
        return;
    }
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    if (n->atck2 != NML_NO_ATCK2 && chr_sig(p)) chr_arm(p, n->atck2);
}
static void nml_move(PlayerWork* p, const ChrNmlTbl* t)
{
    chr_motion(p);
    pl_brake_stop(p);
    nml_step(p, t);
}
static void nml_move_dash(PlayerWork* p, const ChrNmlTbl* t)
{
    pl_smoke_set(p);
    nml_move(p, t);
}
// The landing test comes last, after the motion and the attack's step, so touching the floor
// overrides whatever state nml_step left, even on the frame the animation ends.
static void jump_move(PlayerWork* p, const ChrNmlTbl* t)
{
    pl_jump_move(p);
    pl_sjump_top_ck(p);
    nml_step(p, t);
    if (pl_land_ck(p)) pl_land_set(p);
}
static void sjump_move(PlayerWork* p, const ChrNmlTbl* t)
{
    pl_jump_hit_ck(p);
    pl_sjump_ctrl(p);
    jump_move(p, t);
}
static NmlFn* const atck_jmp[4] = {nml_move, jump_move, sjump_move, nml_move_dash};

s32 chr_atck(PlayerWork* p, const ChrNmlTbl* t)
{
    CHR_PICK(atck_jmp, p->atck_type, nml_move)(p, t);
    return 0;
}

/* ---- the other ordinary moves ---------------------------------------------------- */

s32 chr_upper(PlayerWork* p, const ChrUpper* u)
{
    // The first frame does not return after its setup: it falls through to the motion and
    // animation step below, so the launcher already advances on the frame it starts.
    if (p->routine_no[2] == 0) {
        pl_brake_set(p);
        p->routine_no[2] = 1;
        // The rule bits matter for the kick version alone; for a punch keep is 0 and everything is
        // set. UP_KICK_ANIM leaves the current animation and hit but still sets the posture, and
        // UP_KICK_ALL leaves the posture too. Sound, voice and gauge happen in each case.
        const u8 keep = p->atck_kick ? u->rule : 0;
        if (!(keep & UP_KICK_ALL)) p->posture = u->posture;
        if (!(keep & (UP_KICK_ANIM | UP_KICK_ALL))) {
            pl_char_set(p, u->set, u->no);
            chr_arm(p, u->atck);
        }
        if (u->se) pl_se_req(p, u->se);
        if (u->voice) pl_voice_req(p, u->voice);
        pl_gauge_add(p, u->gauge);
    }
    if (p->atck_type == 3) pl_smoke_set(p);
    chr_motion(p);
    pl_brake_stop(p);
    if (u->cue) u->cue(p);
    chr_play_stand(p);
    return 0;
}

// Returned by reference so that the run and the stop can both set and count down the same timer,
// whichever of the two the rule names.
static s16& dash_timer(PlayerWork* p, const ChrDash* d)
{
    return (d->rule & DASH_TIMER2) ? p->timer2 : p->timer;
}

static void dash_run_set(PlayerWork* p, const ChrDash* d)
{
    if (d->rule & DASH_RUN_DUST) dash_ef_set(p);
    p->spd[1] = d->spd_y;
    p->acc[1] = d->acc_y;
    if (d->start_x != 0.0f) p->pos[0] += chr_fwd(p, d->start_x);
    p->spd[0] = chr_fwd(p, d->spd);
    p->acc[0] = chr_fwd(p, d->acc);
    dash_timer(p, d) = d->time;
    if (d->voice) pl_voice_req(p, d->voice);
}

// Sets up the first frame. DASH_INIT_ONCE skips the take-off and lets the run begin moving on the
// next frame; the other dashes go on to chr_dash_start at once.
void chr_dash_init(PlayerWork* p, const ChrDash* d)
{
    p->routine_no[2] = 1;
    if (d->rule & DASH_INIT_ONCE) {
        pl_char_move(p);
        p->routine_no[2] = 2;
        dash_run_set(p, d);
        return;
    }
    // With no wait, chr_dash_start goes straight into the run without setting its speeds, so they
    // are set here. The waiting kinds set them when their wait ends; setting them here too would
    // add start_x and play the voice twice.
    if (!d->wait_flag && !(d->rule & (DASH_START_SIG | DASH_START_STEP))) dash_run_set(p, d);
    chr_dash_start(p, d);
}

static void dash_run_go(PlayerWork* p, const ChrDash* d)
{
    p->routine_no[2] = 2;
    dash_run_set(p, d);
}

void chr_dash_start(PlayerWork* p, const ChrDash* d)
{
    if (d->rule & DASH_START_STEP) {
        if (chr_wait_flag(p, pl_char_move(p))) dash_run_go(p, d);
        return;
    }
    if (d->rule & DASH_START_SIG) {
        // The signal is read before the animation steps, and !sig below keeps a frame with both
        // the signal and the end from starting the run twice.
        const s32 sig = chr_sig(p);
        if (sig) dash_run_go(p, d);
        if ((pl_char_move(p) & 0x80) && !sig) dash_run_go(p, d);
        return;
    }
    if (!d->wait_flag) {
        p->routine_no[2] = 2;
        if (!(d->rule & DASH_RUN_NOW)) pl_char_move(p);
        chr_dash_move(p, d);
        return;
    }
    const bool first = (d->rule & DASH_WAIT_FIRST) != 0;
    // With DASH_WAIT_FIRST, a frame already showing a clear flag ends the wait without stepping
    // the animation; without it, the animation steps first and the flag is tested after.
    if ((!first || p->frame.flag) && chr_flag_held(p, pl_char_move(p))) return;
    p->routine_no[2] = 2;
    dash_run_set(p, d);
    if (d->rule & DASH_RUN_NOW) chr_dash_move(p, d);
}

/* The stop: its speeds and animation; it ends when braking stopped it, with its animation,
   or after its frames. */
static void dash_stop_set(PlayerWork* p, const ChrDash* d)
{
    // Picks the stop's routine: 5 runs to the animation's end, 6 for a number of frames, 3 until
    // braking is done. A stop_time of 8 without DASH_END or DASH_END_FLAG gives 6; a stop_time of
    // 0 gives 3.
    p->routine_no[2] = (d->rule & (DASH_END | DASH_END_FLAG)) ? 5 : d->stop_time > 0 ? 6 : 3;
    // DASH_STOP_ACC keeps the run's speed and changes just the acceleration, so the dash slows
    // from the pace it had. DASH_STOP_STILL comes after both and overrides them.
    if (!(d->rule & DASH_STOP_ACC)) p->spd[0] = chr_fwd(p, d->stop_spd);
    p->acc[0] = chr_fwd(p, d->stop_acc);
    if (d->rule & DASH_STOP_STILL) p->spd[0] = p->acc[0] = 0.0f;
    dash_timer(p, d) = d->stop_time;
    if (!(d->rule & DASH_STOP_SAME)) pl_char_set(p, d->stop_set, d->stop_no);
}

/* The run's and the stop's motion; DASH_BRAKE holds x still once braking turned it, DASH_FLOOR
   lands y below the floor. */
static void dash_motion(PlayerWork* p, const ChrDash* d)
{
    chr_motion(p);
    // The product is negative while the acceleration works against the speed. Speed 0.5 with
    // acceleration -0.5 gives -0.25 and goes on; at speed 0 or -0.5 it is 0 or 0.25, and both are
    // cleared before the player slides backwards. An acceleration of 0 also stops x at once.
    if ((d->rule & DASH_BRAKE) && p->spd[0] * p->acc[0] >= 0.0f) p->spd[0] = p->acc[0] = 0.0f;
    if ((d->rule & DASH_FLOOR) && p->pos[1] < p->floor_y) {
        p->pos[1] = p->floor_y;
        p->spd[1] = p->acc[1] = 0.0f;
    }
}

/* The end of a run of the frames' flags: its landing dust, then the stop. */
static void dash_run_end(PlayerWork* p, const ChrDash* d)
{
    if (d->rule & DASH_RUN_LAND) pl_land_ef_set(p);
    dash_stop_set(p, d);
}

/* The run of DASH_RUN_SIG: a flag shown ends it before the motion, the animation's end after
   the step. */
static void dash_sig_run(PlayerWork* p, const ChrDash* d)
{
    // When the signal shows, the stop is set first, so this frame's motion already uses the stop's
    // speeds. The !sig test keeps the dust and the stop from being set a second time if the
    // animation also ends.
    const s32 sig = chr_sig(p);
    if (sig) dash_run_end(p, d);
    dash_motion(p, d);
    if ((pl_char_move(p) & 0x80) && !sig) dash_run_end(p, d);
}

/* The run of DASH_RUN_HELD: a frame shown clear ends it after the motion, the animation's end
   after the step. */
static void dash_held_run(PlayerWork* p, const ChrDash* d)
{
    dash_motion(p, d);
    // The flag is saved before the animation steps, since the step can change the frame shown. It
    // also keeps dash_stop_set from running twice in one frame.
    const bool held = p->frame.flag != 0;
    if (!held) dash_stop_set(p, d);
    if ((pl_char_move(p) & 0x80) && held) dash_stop_set(p, d);
}

/* The run of DASH_RUN_STEP: the step, the motion, then the flag shown or the end. */
static void dash_step_run(PlayerWork* p, const ChrDash* d)
{
    const u8 moved = pl_char_move(p);
    dash_motion(p, d);
    if (chr_sig_or_end(&p->frame.flag, moved)) dash_run_end(p, d);
}

/* The run of run_clear, to its animation's end. */
static void dash_clear_run(PlayerWork* p, const ChrDash* d)
{
    if (d->run_clear == DASH_CLEAR_STEP) {
        if (pl_char_move(p) & 0x80) {
            dash_run_end(p, d);
            return;
        }
        // In this mode a set flag holds back just the x position: the x speed and the y motion
        // keep advancing. In the other mode below, a set flag skips dash_motion altogether.
        if (!p->frame.flag) p->pos[0] += p->spd[0];
        p->spd[0] += p->acc[0];
        chr_motion_y(p);
        return;
    }
    if (!p->frame.flag) dash_motion(p, d);
    if (pl_char_move(p) & 0x80) dash_run_end(p, d);
}

// The ways to run are tested in a fixed order, and the first one set hides those after it:
// run_clear, then step, signal, held and end. A dash with none of them runs on the timer.
void chr_dash_move(PlayerWork* p, const ChrDash* d)
{
    if (d->run_clear) {
        dash_clear_run(p, d);
        return;
    }
    if (d->rule & DASH_RUN_STEP) {
        dash_step_run(p, d);
        return;
    }
    if (d->rule & DASH_RUN_SIG) {
        dash_sig_run(p, d);
        return;
    }
    if (d->rule & DASH_RUN_HELD) {
        dash_held_run(p, d);
        return;
    }
    if (d->rule & DASH_RUN_END) {
        chr_dash_run_out(p, d);
        return;
    }
    if (d->rule & DASH_RUN_COUNT) {
        // DASH_RUN_COUNT counts before moving, so a time of 10 gives 9 frames of motion; the other
        // branch moves first and gives 10. A time of 0 moves no frame here and one frame there.
        if (--dash_timer(p, d) > 0) {
            dash_motion(p, d);
            pl_char_move(p);
            return;
        }
    } else {
        dash_motion(p, d);
        pl_char_move(p);
        if (--dash_timer(p, d) > 0) return;
    }
    if (d->rule & DASH_RUN_STAND) {
        chr_stand_stop(p);
        return;
    }
    if (d->rule & DASH_RUN_OUT) {
        p->routine_no[2] = 4;
        return;
    }
    dash_stop_set(p, d);
}

void chr_dash_stop(PlayerWork* p, const ChrDash*)
{
    chr_motion(p);
    if (chr_braked(p->acc[0], p->spd[0])) {
        pl_stand_ret(p);
        return;
    }
    pl_char_move(p);
}

void chr_dash_timed(PlayerWork* p, const ChrDash* d)
{
    chr_motion(p);
    pl_char_move(p);
    if (--dash_timer(p, d) > 0) return;
    p->spd[0] = p->acc[0] = 0.0f;
    pl_stand_ret(p);
}

// Reached from two places: as the whole run under DASH_RUN_END, and as routine 4 after a timed run
// with DASH_RUN_OUT. With DASH_RUN_BRAKE it ends in the stand; without it, y motion is cleared and
// the stop follows.
void chr_dash_run_out(PlayerWork* p, const ChrDash* d)
{
    chr_motion(p);
    if (d->rule & DASH_RUN_BRAKE) pl_brake_stop(p);
    if (!(pl_char_move(p) & 0x80)) return;
    if (d->rule & DASH_RUN_BRAKE) {
        p->spd[0] = p->acc[0] = 0.0f;
        pl_stand_ret(p);
        return;
    }
    p->spd[1] = p->acc[1] = 0.0f;
    dash_stop_set(p, d);
}

/* The stop's motion by the frame shown: while its action flag is clear, or set. */
static bool dash_end_moves(const PlayerWork* p, const ChrDash* d)
{
    // DASH_END_HOLD keeps the stop from moving and DASH_END_ALL moves it on each frame; with both
    // set, the hold wins.
    if (d->rule & (DASH_END_ALL | DASH_END_HOLD)) return !(d->rule & DASH_END_HOLD);
    return (d->rule & DASH_END_FLAG) ? p->frame.flag != 0 : p->frame.flag == 0;
}

/* The stop's motion on the frames it moves, with its dust. */
static void dash_end_motion(PlayerWork* p, const ChrDash* d)
{
    if (!dash_end_moves(p, d)) return;
    dash_motion(p, d);
    if (d->rule & DASH_END_DUST) pl_smoke_set2(p, 3);
}

/* The animation's step; at its end the stand (DASH_END_CLR: the speeds cleared first), 1. */
static s32 dash_end_stand(PlayerWork* p, const ChrDash* d)
{
    if (!(pl_char_move(p) & 0x80)) return 0;
    if (d->rule & DASH_END_CLR) chr_speeds_clr(p);
    pl_stand_ret(p);
    return 1;
}

/* The stop of DASH_END_SIG: moving until a flag, its stand at the animation's end. */
static void dash_end_sig(PlayerWork* p, const ChrDash* d)
{
    if (d->rule & DASH_END_SMOKE) pl_smoke_set(p);
    dash_motion(p, d);
    // The first signal or the animation's end, whichever comes sooner, clears the speeds and hands
    // over to routine 7, which plays out the animation in place.
    if (d->rule & DASH_END_SIG_FIRST) {
        const s32 sig = chr_sig(p);
        if (!(pl_char_move(p) & 0x80) && !sig) return;
        chr_speeds_clr(p);
        p->routine_no[2] = 7;
        return;
    }
    if (pl_char_move(p) & 0x80) {
        if (d->rule & DASH_END_CLR) chr_speeds_clr(p);
        pl_stand_ret(p);
        return;
    }
    if (chr_sig(p)) p->spd[0] = p->acc[0] = 0.0f;
}

void chr_dash_end(PlayerWork* p, const ChrDash* d)
{
    if (d->rule & DASH_END_SIG) {
        dash_end_sig(p, d);
        return;
    }
    if (d->rule & DASH_END_BRAKE) {
        if (pl_char_move(p) & 0x80) {
            chr_speeds_clr(p);
            pl_stand_ret(p);
            return;
        }
        chr_motion(p);
        if (p->spd[0] * p->acc[0] >= 0.0f) p->spd[0] = p->acc[0] = 0.0f;
        return;
    }
    // DASH_END_STEP advances the animation first, so the motion follows the new frame's flag and
    // is skipped once the animation ends. The default order moves by the frame already shown, and
    // moves on the last frame too.
    if (d->rule & DASH_END_STEP) {
        if (dash_end_stand(p, d)) return;
        dash_end_motion(p, d);
        return;
    }
    dash_end_motion(p, d);
    dash_end_stand(p, d);
}

typedef void DashFn(PlayerWork* p, const ChrDash* d);
static void dash_out(PlayerWork* p, const ChrDash*)
{
    pl_stand_ret(p);
}
/* DASH_END_SIG_FIRST's stop once stopped: its animation to its end. */
static void dash_stopped(PlayerWork* p, const ChrDash* d)
{
    dash_end_stand(p, d);
}
static DashFn* const dash_jmp[8] = {
    chr_dash_init,    /* 0 */
    chr_dash_start,   /* 1 the take-off's wait */
    chr_dash_move,    /* 2 the run */
    chr_dash_stop,    /* 3 the stop, until braking stopped it */
    chr_dash_run_out, /* 4 the run's animation to its end */
    chr_dash_end,     /* 5 the stop, to its animation's end */
    chr_dash_timed,   /* 6 the stop, for its frames */
    dash_stopped,     /* 7 DASH_END_SIG_FIRST's stop, stopped */
};

// Called once a frame; routine_no[2] is the state and must be 0 when the dash begins. The routines
// change it themselves, and some run the next one in the same frame.
s32 chr_dash(PlayerWork* p, const ChrDash* d)
{
    CHR_PICK(dash_jmp, p->routine_no[2], dash_out)(p, d);
    return 0;
}

/* ---- the hop dash ------------------------------------------------------------------------ */

static void hop_anim(PlayerWork* p, u8 set, u8 no)
{
    if (set != HOP_KEEP_ANIM) pl_char_set(p, set, no);
}

// The take-off, the first part's brake and the landing all take their x direction from here, so
// that the signs of speed and acceleration agree through one hop.
static f32 hop_fwd(const PlayerWork* p, const ChrHop* h, f32 x)
{
    return (h->rule & HOP_SHOWN) ? chr_obj_fwd(p, x) : chr_fwd(p, x);
}

// Starts the hop proper and picks the next state. HOP_AIR_NOW goes into the air and runs its first
// frame here, leaving the posture alone; otherwise first_time above 0 leads to the timed part, and
// 0 or less to the air part with its animation.
static void hop_set(PlayerWork* p, const ChrHop* h)
{
    p->spd[0] = hop_fwd(p, h, h->spd_x);
    p->acc[0] = hop_fwd(p, h, h->acc_x);
    p->spd[1] = h->spd_y;
    p->acc[1] = h->acc_y;
    if (h->rule & HOP_AIR_NOW) {
        p->timer = h->air_time;
        p->routine_no[2] = 3;
        hop_anim(p, h->air_set, h->air_no);
        chr_hop_air(p, h);
        return;
    }
    if (!(h->rule & HOP_NEXT)) p->posture = 2;
    p->timer = h->first_time;
    if (h->first_time > 0) {
        p->routine_no[2] = 2;
        return;
    }
    p->routine_no[2] = 3;
    hop_anim(p, h->air_set, h->air_no);
}

void chr_hop_init(PlayerWork* p, const ChrHop* h)
{
    p->routine_no[2] = 1;
    if (h->start != HOP_START_NOW) {
        chr_hop_start(p, h);
        return;
    }
    hop_set(p, h);
    // hop_set has moved the state on to 2 or 3, so this second dispatch runs the hop's first
    // moving frame now and cannot come back here. HOP_NEXT leaves that frame to the next call.
    if (!(h->rule & (HOP_AIR_NOW | HOP_NEXT))) chr_hop(p, h); /* HOP_AIR_NOW's ran in hop_set */
}

void chr_hop_start(PlayerWork* p, const ChrHop* h)
{
    if (h->start == HOP_START_FLAG) {
        if (chr_wait_flag_step(p)) hop_set(p, h);
        return;
    }
    if (h->start == HOP_START_STEP) {
        if (chr_sig_or_end(&p->frame.flag, pl_char_move(p))) hop_set(p, h);
        return;
    }
    // HOP_START_CLEAR takes off on a frame already clear without stepping the animation; otherwise
    // the animation steps and the hop waits while the flag is held.
    if ((h->start == HOP_START_CLEAR && !p->frame.flag) || !chr_flag_held(p, pl_char_move(p)))
        hop_set(p, h);
}

void chr_hop_first(PlayerWork* p, const ChrHop* h)
{
    pl_char_move(p);
    chr_motion(p);
    if (--p->timer > 0) return;
    // Adds the take-off acceleration a second time, so one of -0.5 becomes -1.0 for the air part.
    if (h->rule & HOP_FIRST_BRAKE) p->acc[0] += hop_fwd(p, h, h->acc_x);
    p->routine_no[2] = 3;
    hop_anim(p, h->air_set, h->air_no);
}

void chr_hop_air(PlayerWork* p, const ChrHop* h)
{
    const bool now = h->rule & HOP_AIR_NOW;
    if (now) pl_char_move(p);
    chr_motion(p);
    if (!now && (!(h->rule & HOP_AIR_HOLD) || !p->frame.flag)) pl_char_move(p);
    if ((h->rule & HOP_AIR_BRAKE) && p->spd[0] * p->acc[0] >= 0.0f) p->spd[0] = p->acc[0] = 0.0f;
    // Height grows upward. At exactly floor_y the hop lands by default, but goes on under
    // HOP_LAND_BELOW, which needs y to be under the floor.
    if ((h->rule & HOP_LAND_BELOW) ? p->pos[1] >= p->floor_y : p->pos[1] > p->floor_y) return;
    if (now) {
        p->pos[1] = p->floor_y;
        if (!(h->rule & HOP_NO_DUST)) pl_land_ef_set(p);
    } else if (h->rule & HOP_NO_DUST) {
        p->pos[1] = p->floor_y;
        p->posture = 0;
    } else {
        chr_floor_snap(p);
    }
    if (h->rule & HOP_LAND_CLR)
        chr_speeds_clr(p);
    else
        p->spd[1] = p->acc[1] = 0.0f;
    // Must follow the clearing above, which would otherwise wipe the landing's slide when
    // HOP_LAND_CLR is also set.
    if (h->rule & HOP_LAND_X) {
        p->spd[0] = hop_fwd(p, h, h->land_spd_x);
        p->acc[0] = hop_fwd(p, h, h->land_acc_x);
    }
    p->routine_no[2] = 4;
    hop_anim(p, h->land_set, h->land_no);
    if (h->land_se) pl_se_req(p, h->land_se);
}

static void hop_stand(PlayerWork* p)
{
    chr_speeds_clr(p);
    pl_stand_ret(p);
}

// Each kind ends in the stand in its own way, and the order inside a case matters: HOP_LAND_END
// stops x before the motion, so the signal's frame does not slide, while HOP_LAND_STEP moves first
// and stops after. The default slides just on frames whose flag is set.
void chr_hop_land(PlayerWork* p, const ChrHop* h)
{
    switch (h->land) {
    case HOP_LAND_BRAKE:
        chr_motion_x(p);
        if (chr_braked(p->acc[0], p->spd[0])) {
            hop_stand(p);
            return;
        }
        pl_smoke_set(p);
        pl_char_move(p);
        return;
    case HOP_LAND_END:
        if (chr_sig(p)) p->spd[0] = p->acc[0] = 0.0f;
        chr_motion_x(p);
        if (pl_char_move(p) & 0x80) hop_stand(p);
        return;
    case HOP_LAND_STAND:
        if (pl_char_move(p) & 0x80) hop_stand(p);
        return;
    case HOP_LAND_PLAY:
        chr_play_stand(p);
        return;
    case HOP_LAND_STEP:
        chr_motion_x(p);
        if (pl_char_move(p) & 0x80) {
            hop_stand(p);
            return;
        }
        if (!p->frame.flag) return;
        if (h->rule & HOP_LAND_SIG) p->frame.flag = 0;
        p->spd[0] = p->acc[0] = 0.0f;
        return;
    case HOP_LAND_HALT:
        pl_char_move(p);
        chr_motion_x(p);
        if (!chr_braked(p->acc[0], p->spd[0])) return;
        p->spd[0] = p->acc[0] = 0.0f;
        p->routine_no[2] = 5;
        return;
    default: /* HOP_LAND_SLIDE */
        if (pl_char_move(p) & 0x80) {
            hop_stand(p);
            return;
        }
        if (!p->frame.flag) return;
        pl_smoke_set(p);
        chr_motion_x(p);
        return;
    }
}

void chr_hop_halted(PlayerWork* p, const ChrHop*)
{
    if (pl_char_move(p) & 0x80) hop_stand(p);
}

typedef void HopFn(PlayerWork* p, const ChrHop* h);
static void hop_out(PlayerWork* p, const ChrHop*)
{
    hop_stand(p);
}
static HopFn* const hop_jmp[6] = {
    chr_hop_init,   /* 0 */
    chr_hop_start,  /* 1 the take-off */
    chr_hop_first,  /* 2 the timed first part */
    chr_hop_air,    /* 3 the hop, to the floor */
    chr_hop_land,   /* 4 the landing */
    chr_hop_halted, /* 5 HOP_LAND_HALT's, stopped: its animation to its end */
};

s32 chr_hop(PlayerWork* p, const ChrHop* h)
{
    CHR_PICK(hop_jmp, p->routine_no[2], hop_out)(p, h);
    return 0;
}

s32 chr_appear(PlayerWork* p, u8 set, u8 no)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->disp_on = 1;
        pl_char_set(p, set, no);
        return 0;
    }
    // The end advances routine_no[1], the outer state, so whoever drives that byte carries on from
    // the entrance.
    if (pl_char_move(p) & 0x80) p->routine_no[1]++;
    return 0;
}

// Returns the pose number of a held button, 5 to 10 in table order, or 0 when none is held. With
// IN_HP and IN_LK both held, the normal scan gives 6 and WT_LOW_FIRST, scanning from the end,
// gives 8.
u8 chr_win_held(const PlayerWork* p, u8 rule)
{
    static const u16 held[6] = {IN_LP, IN_HP, 0x0080, IN_LK, IN_HK, 0x0010};
    const u16 w = (rule & WT_NOW) ? p->sw_now : p->sw_raw;
    for (u32 n = 0; n < 6; n++) {
        const u32 i = (rule & WT_LOW_FIRST) ? 5 - n : n;
        if (w & held[i]) return static_cast<u8>(5 + i);
    }
    return 0;
}

s32 chr_win(PlayerWork* p, const ChrWin* w)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        u8 no = 0; /* past the table: pose 0 */
        if (p->param == 0 && (w->rule & WIN_NL_RAND))
            no = chr_row_n(w->ko_tbl, w->ko_n, (nlRand() & 1) ? 0 : 1, "win_ko_tbl");
        else if (p->param == 0)
            no = chr_row_n(w->ko_tbl, w->ko_n, Rnd() & (w->ko_n - 1), "win_ko_tbl");
        else if (p->param < w->n)
            no = w->tbl[p->param];
        else
            chr_index_fault("win_tbl", p->param, w->n, false);
        if (p->param == 0 && (w->rule & WIN_KO_COLOR)) p->routine_no[3] = 1;
        pl_char_set(p, w->set, no);
        return 0;
    }
    if (chr_win_end(p)) return 1;
    // Each trigger fires one colour effect and is then cleared, so a frame held for a while does
    // not repeat it. Colours come five to a col_no: col_no 2 with trigger 3 gives 2 * 5 + 3 - 1 =
    // 12.
    if (p->routine_no[3] && (w->rule & WIN_KO_COLOR) && p->frame.trigger) {
        ef_color_set(p, 2, p->col_no * 5 + p->frame.trigger - 1, 1);
        p->frame.trigger = 0;
    }
    pl_char_move(p);
    return 0;
}

// The animation's end is ignored, so this does not leave the pose by itself; the caller decides
// when it is over.
void chr_pose(PlayerWork* p, u8 set, u8 no)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, set, no);
        return;
    }
    pl_char_move(p);
}

// On 1 the player has already been put back to the stand, so the caller must not step the pose
// again that frame. A voice of 0 plays none.
s32 chr_win_end(PlayerWork* p, u8 voice)
{
    if (!pl_win_end_ck(p)) return 0;
    if (voice) pl_voice_req(p, voice);
    pl_stand_ret(p);
    return 1;
}

s32 chr_win_move(PlayerWork* p)
{
    if (chr_win_end(p)) return 1;
    pl_char_move(p);
    return 0;
}

typedef void TKickFn(PlayerWork* p, const ChrTKick* k);
static void t_kick_init(PlayerWork* p, const ChrTKick* k)
{
    if (!k->sp) pl_color_set(p, 0);
    p->routine_no[2] = 1;
    p->posture = 2;
    const bool shown = (k->rule & TK_SHOWN) != 0;
    p->spd[0] = shown ? chr_obj_fwd(p, k->spd_x) : chr_fwd(p, k->spd_x);
    if (k->acc_x == 0.0f)
        p->acc[0] = 0.0f;
    else
        p->acc[0] = shown ? chr_obj_fwd(p, k->acc_x) : chr_fwd(p, k->acc_x);
    p->spd[1] = k->spd_y;
    p->acc[1] = k->acc_y;
    if (k->raise != 0.0f) p->pos[1] += k->raise;
    chr_arm(p, k->atck);
    pl_char_set(p, k->set, k->no);
}
static void t_kick_move(PlayerWork* p, const ChrTKick* k)
{
    pl_char_move(p);
    chr_motion(p);
    if (!pl_land_ck(p)) return;
    p->routine_no[2] = 2;
    pl_char_set(p, k->land_set, k->land_no);
    if (k->rule & TK_DUST) pl_land_ef_set(p);
    // Called last, so the landing function can replace the state, animation or speeds set just
    // above.
    if (k->land) k->land(p);
}
// With TK_LAND_MOVE_FIRST the signal is read after the step and its result dropped, so land_sig
// does not run. Otherwise land_sig runs before the step, even on the last frame.
static void t_kick_land(PlayerWork* p, const ChrTKick* k)
{
    if (k->rule & TK_LAND_MOVE_FIRST) {
        if (pl_char_move(p) & 0x80)
            pl_stop_stand_ret(p);
        else
            chr_sig(p);
        return;
    }
    if (chr_sig(p) && k->land_sig) k->land_sig(p);
    if (!(pl_char_move(p) & 0x80)) return;
    if (!k->sp && !(k->rule & TK_END_COLOR)) pl_color_set(p, 0);
    pl_stop_stand_ret(p);
}
static void t_kick_out(PlayerWork* p, const ChrTKick*)
{
    pl_stop_stand_ret(p);
}
static TKickFn* const t_kick_jmp[3] = {t_kick_init, t_kick_move, t_kick_land};

s32 chr_t_kick(PlayerWork* p, const ChrTKick* k)
{
    CHR_PICK(t_kick_jmp, p->routine_no[2], t_kick_out)(p, k);
    // Runs after the phase's routine on each call, the first and the landing included, so a
    // trigger in any phase can arm the hit again.
    if (k->rule & TK_TRIGGER) chr_trigger_arm(p, 0);
    return 0;
}

void chr_snapback_init(PlayerWork* p, const ChrSnap* s)
{
    p->routine_no[2] = 1;
    chr_speeds_clr(p);
    if (s->rule & SNAP_SJUMP) p->sjump = 0;
    p->posture = (s->rule & SNAP_CROUCH) ? 1 : 0;
    p->pos[1] = p->floor_y;
    if (s->rule & SNAP_COLOR) pl_color_set(p, 0);
    pl_dir_set(p);
    pl_sp_ef_set(p);
    if (s->se) pl_se_req(p, s->se);
    chr_arm(p, s->atck);
    pl_char_set(p, s->set, s->no);
}

/* The flash's signal: a bit of the mask in the action flag, the flag then cleared. */
static s32 snap_sig(PlayerWork* p, u8 mask)
{
    // Any bit of the mask is enough, and the whole flag is then cleared: a flag of 3 with mask 1
    // becomes 0, and the other bit is lost too.
    if (!(p->frame.flag & mask)) return 0;
    p->frame.flag = 0;
    return 1;
}

void chr_sp_snapback(PlayerWork* p, const ChrSnap* s)
{
    if (p->routine_no[2] == 0) {
        chr_snapback_init(p, s);
        return;
    }
    const bool last = (s->rule & SNAP_MOVE_LAST) != 0;
    // With SNAP_MOVE_LAST the animation waits for chr_play_stand at the bottom, so the cue and
    // flash see the frame before it steps; moved stays 0 and the end tests here do not fire.
    const u8 moved = last ? 0 : pl_char_move(p);
    if ((s->rule & SNAP_END_FIRST) && (moved & 0x80)) {
        pl_stand_ret(p);
        return;
    }
    if ((s->rule & SNAP_CUE_FIRST) && s->cue) s->cue(p);
    /* One flash a snapback (routine byte 3 marks it): a frame jump during the freeze it
       starts must not replay its signal and freeze the fight again. */
    if ((s->flash ? s->flash(p) : snap_sig(p, s->flash_mask)) && p->routine_no[3] == 0) {
        p->routine_no[3] = 1;
        // A 0 from chr_snap_start ends the frame here, leaving out the later cue, the forward step
        // and the end test. routine_no[3] is not reset in the setup, so it must be 0 when the move
        // begins.
        if (!chr_snap_start(p, s->ofs[0], s->ofs[1])) return;
    }
    if (!(s->rule & SNAP_CUE_FIRST) && s->cue) s->cue(p);
    if (s->step != 0.0f && p->frame.jump) p->pos[0] += chr_fwd(p, s->step);
    if (last)
        chr_play_stand(p);
    else if (!(s->rule & SNAP_END_FIRST) && (moved & 0x80))
        pl_stand_ret(p);
}

void chr_sp_taunt(PlayerWork* p, const ChrTaunt* t)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        if (t->rule & TAUNT_FLOOR) {
            p->pos[1] = p->floor_y;
            p->posture = 0;
        }
        pl_char_set(p, t->set, t->no);
        if (t->rule & TAUNT_FLOOR) chr_speeds_clr(p);
        return;
    }
    if (!(t->rule & TAUNT_END_CLR)) {
        chr_play_stand(p);
        return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    pl_color_set(p, 0);
    chr_speeds_clr(p);
    pl_stand_ret(p);
}

s32 chr_sp_upper(PlayerWork* p, const ChrSpUpper* u)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        pl_char_set(p, u->set, u->no);
        // The hit is chosen once, on the first frame, so a later change of team_move does not
        // alter it.
        chr_arm(p, p->team_move == 3 ? u->counter_atck : u->atck);
        return 0;
    }
    chr_play_stand(p);
    return 0;
}

void chr_nml_rehit(PlayerWork* p, u8 atck)
{
    if (pl_char_move(p) & 0x80) {
        chr_neutral(p);
        return;
    }
    if (!p->frame.trigger) return;
    // Clearing the trigger makes each one arm a single hit, even if its frame stays up for several
    // calls.
    p->frame.trigger = 0;
    chr_arm(p, atck);
}

bool chr_appear_shown(PlayerWork* p)
{
    p->disp_on = vs_sys_work.state > 1 ? 1 : 0;
    return p->disp_on != 0;
}

// Does nothing unless the given animation set is the one playing. In flight the motion is scaled
// to an eighth; otherwise the player loses all speed and falls from rest under gravity.
void chr_fly_atck_start(PlayerWork* p, u8 set)
{
    if (p->anim_set != set) return;
    pl_dir_set(p);
    if (p->fly) {
        chr_motion_scale(p, 0.125f, 0.125f);
        return;
    }
    p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
    p->acc[1] = PL_GRAVITY;
}

// Returns 1 when the attack may go on. The count is tested just for a normal jump outside flight;
// on 0 the jump has already been resumed, so the caller must not start the attack.
s32 chr_jump_atck_ok(PlayerWork* p)
{
    if (p->atck_type != 1 || p->fly || chr_jump_atck_ck(p)) return 1;
    pl_jump_ret2(p);
    return 0;
}

void chr_jump_atck_spend(PlayerWork* p)
{
    const u8 mask = p->atck_kick ? 0xF0 : 0x0F;
    // mask & 0x11 is 1 in the button's own half: from 0x21 a kick leaves 0x11 and a punch leaves
    // 0x20. The test stops an empty half from borrowing out of the other, as 0x20 - 1 would give
    // 0x1F.
    if (p->air_atck & mask) p->air_atck = static_cast<u8>(p->air_atck - (mask & 0x11));
}

s32 chr_win_stand(PlayerWork* p, u8 set, u8 no, u8 rule)
{
    // routine_no[3] makes the setup run once: the call that does it returns 1 and later calls
    // return 0 until that byte is reset.
    if (p->routine_no[3] != 0) return 0;
    p->routine_no[3] = 1;
    if (!(rule & WS_COLOR_KEEP)) pl_color_set(p, (rule & WS_COLOR_1) ? 1 : 0);
    chr_land(p, 0, LAND_STOP);
    p->sjump = 0;
    pl_char_set(p, set, no);
    return 1;
}
} /* namespace GAME_NS */
