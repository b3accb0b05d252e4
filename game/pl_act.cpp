/* The fighters' actions: changing the action, the returns to neutral, the input checks of
   each neutral action in their order, attack starts and the per-frame and set-up routines
   of the 35 actions. */
#include "game/pl_act.h"
#include "game/effect.h"
#include "game/obj_sub.h"
#include "game/pl_catch.h"
#include "game/pl_combo.h"
#include "game/pl_fly.h"
#include "game/pl_guard.h"
#include "game/pl_tbl.h"
#include "game/pl_team.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "platform/env.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
// Nonzero makes the super-move count in hyper_chain_set wrap from 4 back to 1, and keeps each
// fighter's own bit out of chain_bits.
GAME_VAR u8 act_chain_rule;
// Shared by both sides and indexed with side & 1: the length of the running super-move chain and
// the fighters in it. act_win_init also reads finish from it to pick the pose.
GAME_VAR ActSideWork act_side_work;

/* Gauge points of a normal attack by its gain class. */
static const u8 atck_gauge_tbl[4] = {2, 6, 8, 8};

/* A new action starts with no hit result of the last one. */
void pl_hit_byte_clr(PlayerWork* p)
{
    // Zero also means "not connected yet": pl_nml_atck_ck refuses a chain while it is zero, and
    // hit_brake waits for it and then marks bit 0x08 in it.
    p->hit_flag = 0;
}

/* ---- helpers ---------------------------------------------------------------------------- */

/* A handler slot of the character. Slots 0-12 every character fills; a missing one is
   skipped rather than called. */
static s32 slot_call(PlayerWork* p, s32 slot)
{
    // The assert covers slots up to PLT_HOLD, while higher ones may be empty. The test after it
    // turns a missing handler into a return of 0, which a caller cannot tell from a handler's own
    // 0; has_slot gives that answer.
    GAME_ASSERT(slot > PLT_HOLD || (p->tbl && pl_tbl_entry(p, slot)));
    if (!p->tbl || !pl_tbl_entry(p, slot)) return 0;
    return pl_tbl_call(p, slot);
}
static s32 has_slot(const PlayerWork* p, s32 slot)
{
    return p->tbl && pl_tbl_entry(p, slot) != nullptr;
}

static s32 armoured(const PlayerWork* p)
{
    // Armour moves the neutral animations to another set: standing uses 1 instead of 0, walking 8
    // and 9 instead of 2 and 3.
    return (p->armor & 0x80) != 0;
}
static void speeds_clr(PlayerWork* p)
{
    for (int i = 0; i < 3; i++) p->spd[i] = p->acc[i] = 0.0f;
}
static void move_spd(PlayerWork* p)
{
    // The position takes the speed before the acceleration is added: with speed 10 and
    // acceleration -1 the first frame moves 10 and the next 9. The third axis is left alone.
    for (int i = 0; i < 2; i++) {
        p->pos[i] += p->spd[i];
        p->spd[i] += p->acc[i];
    }
}
static u8 anim_step(PlayerWork* p)
{
    return pl_char_move(p);
}
static u8 anim_step2(PlayerWork* p)
{
    // With speed_up the animation runs two steps a frame. Their results are joined so that the end
    // mark 0x80 is seen even if only the first step gave it.
    u8 r = pl_char_move(p);
    if (p->speed_up) r |= pl_char_move(p);
    return r;
}
/* jump_dir -1, 0, 1 as 0, 1, 2 */
static u32 dir_no(const PlayerWork* p)
{
    // The sum is unsigned, so values outside the range fall to 0 as well: 5 becomes 6, and -2
    // wraps to a huge number.
    const u32 d = (u32)(p->jump_dir + 1);
    return d < 3 ? d : 0;
}
static s8 lever_dir(const PlayerWork* p)
{
    // Bit 0x0800 wins if both sideways bits are held. The result runs 0 forward, 1 back, -1
    // neither, which dir_no turns into 1, 2 and 0.
    return (p->sw_mnow & 0x0800) ? 0 : (p->sw_mnow & 0x0400) ? 1 : -1;
}
/* The dash and super-jump starts answer nothing; they acted when the action changed. */
static s32 dash_set_ck(PlayerWork* p)
{
    // Only a changed action number counts as a start: setting the same action again answers 0, and
    // the caller goes on with its other checks.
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
static u8 match_state()
{
    // Without a match record the state reads as 0, so the win pose stays off and a downed fighter
    // is treated as in a running round.
    return vs_sys_w ? vs_sys_w->state : 0;
}
static u8 match_ctrl()
{
    // Bit 0x02 ends walking and crouching whatever the lever does, and bit 0x04 makes the walk use
    // the step animations and speed. Without a match record neither is set.
    return vs_sys_w ? vs_sys_w->ctrl : 0;
}

/* ---- changing the action ---------------------------------------------------------------- */

static void hyper_chain_set(PlayerWork* p)
{
    const u32 s = p->side & 1;
    // Two neighbouring slots share a bit: slots 0 and 1 give 0x01, 2 and 3 give 0x02, 4 and 5 give
    // 0x04.
    const u8 bit = (u8)(1u << ((p->slot >> 1) & 7));
    /* Under the further option of training and the network game no super-move level is
       recorded, so chained super moves are not scaled down any further. */
    const bool level = !Sys->trn_option;
    // Value 6 carries the side's chain on, and any other value starts a new one. Under the chain
    // rule a count of 4 becomes 5 and so 1 again. The recorded level stops at 3.
    if (p->team_move == 6) {
        u8 n = (u8)(act_side_work.chain_cnt[s] + 1);
        if (act_chain_rule && n > 4) n = 1;
        act_side_work.chain_cnt[s] = n;
        if (!act_chain_rule) act_side_work.chain_bits[s] |= bit;
        if (level && vs_sys_work.chain_lv[s] < 3) vs_sys_work.chain_lv[s]++;
    } else {
        // Bit 0x10 is set with the first super move. Slot 4 thus leaves 0x14 without the chain
        // rule and 0x10 with it.
        act_side_work.chain_bits[s] = (u8)(0x10 | (act_chain_rule ? 0 : bit));
        act_side_work.chain_cnt[s] = 1;
        if (level) vs_sys_work.chain_lv[s] = 1;
    }
    // The index is 1 for side 0 and 4 for side 1.
    if (vs_sys_w) {
        if (PlayerWork* q = vs_sys_w->team[s * 3 + 1]) com_char_clr(q);
    }
}

/* The roster tools' trace: one log line as a fighter's special or hyper starts (the move
   already set in sp_no), or turns into another one (also where a move's check puts another
   number in sp_no after setting the action, seen on the move's frame); and one as a throw
   starts, with its catch kind. */
static GAME_VAR u8 sp_traced[PL_MAX];
static void move_trace(const PlayerWork* p, u8 old)
{
    const u32 slot = p->slot < PL_MAX ? p->slot : 0;
    // A line is due if the action or the move number changed. act_special passes the current
    // action as the old one, so from there only a new sp_no prints. Slots past PL_MAX share entry
    // 0.
    if (old == p->act && sp_traced[slot] == p->sp_no) return;
    sp_traced[slot] = p->sp_no;
    host_log("move start: PL%02X (side %d) sp %d %s", p->kind, p->side & 1, p->sp_no,
             p->act == ACT_HYPER ? "hyper" : "special");
}

void act_st_set(PlayerWork* p, s32 act)
{
    // Changes the action number and its bookkeeping without running the set-up routine. A caller
    // that uses this instead of pl_act_set must set the posture, routine numbers and animation
    // itself.
    const u8 old = p->act;
    p->act_old = old;
    p->act = (u8)act;
    if (host_trace_cpu && (act == ACT_SPECIAL || act == ACT_HYPER)) move_trace(p, old);
    if (host_trace_cpu && act == ACT_CATCH)
        host_log("move start: PL%02X (side %d) throw %d", p->kind, p->side & 1, p->throw_attr);
    if (act == ACT_SPECIAL) p->sp_window = 0xFF;
    if (act == ACT_HYPER) {
        // This comes before hyper_chain_set, which reads team_move: a super move out of a special
        // therefore starts a new chain at 1.
        if (old == ACT_SPECIAL) p->team_move = 0;
        hyper_chain_set(p);
    }
    // A mark of 6 has already been used by hyper_chain_set when it is dropped here, so the order
    // of the two blocks matters. A throw keeps the mark, and so does the value 8.
    if ((old == ACT_SPECIAL || old == ACT_HYPER || old == ACT_CATCH) && act != ACT_CATCH &&
        p->team_move != 8)
        p->team_move = 0;
    // Being caught or hit drops the mark in every case, 8 included.
    if (act == ACT_CAUGHT || act == ACT_DAMAGE) p->team_move = 0;
}

s32 pl_act_set(PlayerWork* p, s32 act)
{
    // Always answers 1, so an input check can return the call directly to say that the action
    // changed.
    GAME_ASSERT(act >= 0 && act < ACT_MAX);
    p->disp_on = 1;
    act_st_set(p, act);
    // Cleared before the set-up routine runs, because some routines write here: air recovery
    // starts with routine_no[2] at 2.
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->rot[0] = 0;
    pl_hit_byte_clr(p);
    // A downed fighter keeps these because act_down_init reads bit 0x80 of the first to end the
    // down time at once.
    if (act != ACT_DOWN) p->rise_flags[0] = p->rise_flags[1] = 0;
    if (vs_sys_w) vs_sys_w->act_flag = 1;
    act_init_jmp[p->act % ACT_MAX](p);
    // The action is read again instead of using the argument, since a set-up routine can change
    // it: a jump begun high above the floor becomes a super-jump fall. For the down action,
    // act_down_init decides about the combo.
    if (p->act != ACT_DOWN) combo_reset(p);
    return 1;
}

/* ---- returns to neutral ----------------------------------------------------------------- */

void pl_stand_ret(PlayerWork* p)
{
    p->disp_on = 1;
    // A fighter above the floor is made airborne, which skips the jump and crouch tests below. It
    // still enters walk or stand, and pl_fall_ck there hands it to the fall unless another check
    // acts first.
    if (p->posture != 2 && p->pos[1] > p->floor_y) {
        p->posture = 2;
        p->acc[1] = PL_GRAVITY;
    }
    if (p->fly) {
        pl_act_set(p, ACT_FLY);
        return;
    }
    // The order decides which input wins: turn and guard first, then jump, crouch, walk and the
    // attacks, with standing when nothing else applies. Each success returns, so that no later
    // test replaces the action just set.
    p->facing = p->face;
    if (pl_turn_ck(p) || pl_guard_req_ck(p)) return;
    if (p->posture != 2) {
        if (p->sw_mnow & 0x2000) {
            pl_act_set(p, ACT_JUMP);
            return;
        }
        // From a crouch the crouch-down animation is not played again: with down held the fighter
        // goes straight on crouching, otherwise it stands up.
        if (p->posture == 1) {
            pl_act_set(p, (p->sw_mnow & 0x1000) ? ACT_CROUCHING : ACT_STAND_UP);
            return;
        }
        if (p->sw_mnow & 0x1000) {
            pl_act_set(p, ACT_CROUCH);
            return;
        }
    }
    if (p->sw_mnow & 0x0C00) {
        pl_act_set(p, ACT_WALK);
        return;
    }
    if ((p->sw_mnow & 0x120) && pl_cmd_atck_ck(p)) return;
    if ((p->sw_mnow & 0x360) && pl_nml_atck_ck(p)) return;
    pl_act_set(p, ACT_STAND);
}

void pl_stop_stand_ret(PlayerWork* p)
{
    // Cleared before the return, not after it, because pl_stand_ret may set gravity for a fighter
    // above the floor.
    p->spd[0] = p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    pl_stand_ret(p);
}

/* The fall of a fighter that goes on in the air. */
static void jump_ret_set(PlayerWork* p)
{
    // The speeds are kept, so the fighter carries on along its path with gravity added. The
    // animation must be picked before jump_dir is reset: 0 gives 10, 1 gives 11, and -1 gives 9.
    p->posture = 2;
    p->acc[1] = PL_GRAVITY;
    p->routine_no[1] = 0;
    pl_char_set(p, 1, 9 + dir_no(p));
    p->jump_dir = -1;
}

void pl_jump_ret(PlayerWork* p)
{
    // Turns towards the opponent first; pl_jump_ret2 alone keeps the present facing.
    pl_dir_set(p);
    pl_jump_ret2(p);
}

void pl_jump_ret2(PlayerWork* p)
{
    p->disp_on = 1;
    if (p->fly) {
        pl_act_set(p, ACT_FLY);
        return;
    }
    if (p->sjump) {
        pl_sjump_ret(p);
        return;
    }
    // Not pl_act_set: the set-up entry of this action is act_jump_init, which would reset the air
    // counters and give the take-off speed again.
    act_st_set(p, ACT_JUMP_AIR);
    p->routine_no[2] = 1;
    jump_ret_set(p);
}

void pl_sjump_ret(PlayerWork* p)
{
    act_st_set(p, ACT_SJUMP_AIR);
    p->routine_no[2] = 1;
    // 1 while still rising, 2 from the top on; a vertical speed of exactly 0 counts as 2.
    p->sjump = p->spd[1] > 0.0f ? 1 : 2;
    jump_ret_set(p);
}

/* ---- facing ----------------------------------------------------------------------------- */

/* Whether p should face the other way to face x: a dead zone of 14 design units. */
static s32 turn_need(const PlayerWork* p, f32 x)
{
    // With the target at 100, a fighter with face 1 turns once it is past 123.33 and one with face
    // 0 at 76.67 or less. Between the two each keeps its side, so close fighters do not flip every
    // frame.
    return p->face ? p->pos[0] > x + 23.333332f : p->pos[0] <= x - 23.333332f;
}

void pl_dir_set(PlayerWork* p)
{
    // Without an opponent face stays as it is and is only copied to facing.
    if (const PlayerWork* o = p->opp)
        if (turn_need(p, o->pos[0])) p->face ^= 1;
    p->facing = p->face;
}

void pl_at_dir_set(PlayerWork* p)
{
    // As pl_dir_set, but measured against at_pl instead of the opponent.
    if (const PlayerWork* a = p->at_pl)
        if (turn_need(p, a->pos[0])) p->face ^= 1;
    p->facing = p->face;
}

void pl_catch_dir_set(PlayerWork* p)
{
    // No dead zone here: the fighter looks straight at its partner, and equal positions give face
    // 1.
    if (const Work* q = p->catch_partner) p->face = p->pos[0] <= q->pos[0] ? 1 : 0;
    p->facing = p->face;
}

/* ---- input checks ----------------------------------------------------------------------- */

s32 pl_turn_ck(PlayerWork* p)
{
    // Only finds that a turn is due. The face itself flips in the set-up routine of the turn,
    // through pl_dir_set.
    p->facing = p->face;
    const PlayerWork* o = p->opp;
    if (!o || !turn_need(p, o->pos[0])) return 0;
    return pl_act_set(p, p->posture != 0 ? ACT_CROUCH_TURN : ACT_TURN);
}

s32 pl_walk_ck(PlayerWork* p, s32 use_new)
{
    // Walking itself asks for a new press, since a held lever would set the action again every
    // frame; the other actions accept a held one.
    if (!((use_new ? p->sw_new : p->sw_now) & 0x0C00)) return 0;
    return pl_act_set(p, ACT_WALK);
}

s32 pl_jump_ck(PlayerWork* p)
{
    if (!(p->sw_mnow & 0x2000)) return 0;
    return pl_act_set(p, ACT_JUMP);
}

s32 pl_crouch_ck(PlayerWork* p)
{
    if (p->posture == 2 || !(p->sw_mnow & 0x1000)) return 0;
    return pl_act_set(p, ACT_CROUCH);
}

s32 pl_crouch_now_ck(PlayerWork* p)
{
    // Needs a fresh press, so a lever already held down does not cut a dash short, as it would
    // with pl_crouch_ck.
    if (p->posture == 2 || !(p->sw_mnew & 0x1000)) return 0;
    return pl_act_set(p, ACT_CROUCH);
}

s32 pl_crouch_end_ck(PlayerWork* p)
{
    // The match control bit overrides a held lever: the fighter stands up even with down pressed.
    if (!(match_ctrl() & 0x02) && (p->sw_mnow & 0x1000)) return 0;
    return pl_act_set(p, ACT_STAND_UP);
}

s32 pl_stand_ck(PlayerWork* p)
{
    if (!p->stand_req) return 0;
    return pl_act_set(p, ACT_STAND);
}

s32 pl_fall_ck(PlayerWork* p)
{
    // An exact comparison, which works because the ground routines write floor_y itself into the
    // height. On the floor land_cnt goes back to 0, which jump_atck_ck requires for an attack from
    // an ordinary jump.
    if (p->pos[1] != p->floor_y) {
        pl_jump_ret(p);
        return 1;
    }
    p->land_cnt = 0;
    return 0;
}

s32 jump_atck_ck(PlayerWork* p)
{
    // Answers 1 if an attack may start. Ground, super jump and flight always allow it. An ordinary
    // jump needs both halves of air_atck nonzero: 0x11 passes, 0x10 and 0x01 do not.
    if (p->posture != 2 || p->sjump) return 1;
    if (p->fly) return 1;
    return !p->air_act_used && !p->land_cnt && (p->air_atck & 0x0F) && p->air_atck > 15;
}

s32 sjump_ck(PlayerWork* p)
{
    // Answers 1 when the fighter is too high for a ground start and has been put into the
    // super-jump fall; the caller must then stop its own set-up. Over a floor at 0, a height of 70
    // falls and 60 is snapped to 0.
    if (p->pos[1] >= p->floor_y + 68.57143f) {
        pl_sjump_ret(p);
        return 1;
    }
    p->pos[1] = p->floor_y;
    return 0;
}

/* The attack button taken from a press word: heavy kick, heavy punch, light kick, light
   punch (chain-table entries 3, 1, 2, 0). */
static u32 atck_button(u16 sw)
{
    // The callers rely on the numbering: bit 0 means heavy and 2 or more means kick. Pressing both
    // heavy buttons, 0x120, gives 3.
    return (sw & 0x20) ? 3 : (sw & 0x100) ? 1 : (sw & 0x40) ? 2 : 0;
}

s32 pl_nml_atck_ck(PlayerWork* p)
{
    // Serves both a fresh attack and a chain out of a running one. The locks come first, so a
    // locked fighter does not even reach the combo check.
    if (p->atck_lock || p->input_lock) return 0;
    pl_combo_ck(p);
    if (p->posture == 2 && p->pos[1] < p->floor_y) return 0;
    u32 button;
    u8 strength;
    if (p->act == ACT_NML_ATCK) {
        // A chain also takes a buffered press, but only with a chain table, after the attack has
        // touched something and while the frame does not forbid it.
        const u16 sw = (u16)(p->sw_new | p->buf_new);
        if (!(sw & 0x360) || !p->chain_tbl || (p->frame.cancel & 0x20) || p->hit_flag == 0)
            return 0;
        button = atck_button(sw);
        // The character's table gives the strength of the next attack for this button, and 0xFF
        // means that it may not follow.
        strength = p->chain_tbl.get()[button];
        if (strength == 0xFF) return 0;
        // Set before jump_atck_ck so that a chain in the air passes its air_atck test; the other
        // conditions there still apply.
        p->air_atck |= 0x11;
    } else {
        if (!(p->sw_new & 0x360)) return 0;
        button = atck_button(p->sw_new);
        // A fresh attack has two strengths: heavy punch 0x100 is button 1 and gives 2, light kick
        // 0x40 is button 2 and gives 0.
        strength = (button & 1) ? 2 : 0;
    }
    if (!jump_atck_ck(p)) return 0;
    p->strength = strength;
    p->atck_lever = (u16)(p->sw_mnow & 0x3C00);
    p->atck_kick = button >= 2;
    p->heavy_sw = p->sw_lv = button & 1;
    // The throw is tried before the attack begins, and a victim found here replaces the attack
    // altogether. Dashes and speed_up go straight to the attack.
    if (p->act != ACT_DASH && p->act != ACT_BACK_DASH && !p->speed_up) {
        if (PlayerWork* v = pl_tbl_catch_ck(p)) {
            pl_catch_set(p, v);
            return 1;
        }
    }
    atck_type_set(p);
    // An attack from an ordinary jump keeps its facing; ground, dash and super-jump attacks turn
    // to the opponent.
    if (p->atck_type != 1) pl_dir_set(p);
    nml_atck_set(p);
    return 1;
}

s32 pl_cmd_atck_ck(PlayerWork* p)
{
    if (p->atck_lock || p->input_lock) return 0;
    pl_combo_ck(p);
    // Only for a fighter on its feet or crouching, never in the air or down, and not on frames
    // whose cancel value is 0x20 or more.
    if (p->posture == 2 || p->posture == 3 || p->frame.cancel > 0x1F) return 0;
    const u16 hit = (u16)(p->sw_new & pl_cmd_atck_sw(p));
    // The lever must read exactly down and forward, 0x1000 with 0x0800; a further direction bit
    // makes the comparison fail.
    if (!hit || (p->sw_mnow & 0x3C00) != 0x1800 || !jump_atck_ck(p)) return 0;
    /* The boss forms have no command attack routine: nothing starts. */
    if (!has_slot(p, PLT_UPPER)) return 0;
    // Punch wins: if 0x100 is among the accepted buttons, the attack counts as a punch even with a
    // kick pressed too.
    p->atck_kick = (hit & 0x100) ? 0 : 1;
    atck_type_set(p);
    pl_dir_set(p);
    return pl_act_set(p, ACT_CMD_ATCK);
}

/* ---- attack start ----------------------------------------------------------------------- */

void atck_type_set(PlayerWork* p)
{
    // Gives 0 on the ground, 1 in a jump, 2 in a super jump and 3 out of a dash. It must run
    // before the action changes, because the dash is recognised by the action still set.
    if (p->posture == 2) {
        p->atck_type = p->sjump ? 2 : 1;
        return;
    }
    p->pos[1] = p->floor_y;
    p->posture = (p->sw_mnow & 0x1000) ? 1 : 0;
    p->atck_type = (p->act == ACT_DASH || p->act == ACT_BACK_DASH) ? 3 : 0;
}

void nml_atck_set(PlayerWork* p)
{
    p->routine_no[1] = 0;
    act_st_set(p, ACT_NML_ATCK);
    p->routine_no[2] = p->routine_no[3] = 0;
    // The buffer is emptied so that the press that started this attack cannot chain into the next
    // one as well.
    p->buf_now = p->buf_new = 0;
    slot_call(p, PLT_ATCK_SET);
    pl_atck_gauge_add(p);
}

void pl_atck_gauge_add(PlayerWork* p)
{
    u8 gain = atck_gauge_tbl[p->gain_class & 3];
    const u8 k = p->kind;
    // These characters earn half while speed_up is on: class 1 gives 3 instead of 6.
    if ((k == 0x07 || k == 0x0A || k == 0x31 || k == 0x39) && p->speed_up) gain >>= 1;
    p->gauge_gain = gain;
    pl_gauge_add(p, gain);
}

PlayerWork* pl_tbl_catch_ck(PlayerWork* p)
{
    // A character without this handler answers null, which pl_nml_atck_ck takes as no throw.
    if (!has_slot(p, PLT_CATCH_CK)) return nullptr;
    return pl_tbl_call_pl(p, PLT_CATCH_CK);
}

/* Light attacks that connect on the ground slow the attacker's forward slide. */
static void hit_brake(PlayerWork* p)
{
    if (p->posture == 2 || p->sw_lv == 1) return;
    // Bit 0x08 marks that the brake was applied. Without it the acceleration would be multiplied
    // again every frame, -0.5 becoming -2, then -8.
    if (p->hit_flag == 0 || (p->hit_flag & 0x09)) return;
    p->hit_flag |= 0x08;
    // Only a slide the way the fighter faces is slowed; one pushed backwards keeps its
    // acceleration.
    if (p->face ? p->spd[0] > 0.0f : p->spd[0] < 0.0f) p->acc[0] *= 4.0f;
}

/* ---- set-up routines -------------------------------------------------------------------- */

static void act_stand_init(PlayerWork* p)
{
    speeds_clr(p);
    // The present height becomes the centre of the hover, and act_stand measures the floor against
    // it.
    if (p->float_stance) {
        p->float_y = p->pos[1];
        p->bob[0] = p->bob[1] = 0;
    }
    p->sjump = 0;
    p->posture = 0;
    p->jump_dir = -1;
    if (p->kind == 0x38) {
        slot_call(p, PLT_HOOK2);
    } else if (p->kind == 0x3A) {
        slot_call(p, PLT_HOOK0);
    } else if (p->kind == 0x17) {
        // This character goes on with these animations if one is already running; any other is
        // replaced by the plain stand.
        const bool keep = (p->anim_set == 7 && (p->anim_no == 2 || p->anim_no == 3)) ||
                          (p->anim_set == 15 && p->anim_no == 1);
        if (!keep) pl_char_set(p, 0, 0);
    } else {
        pl_char_set(p, 0, armoured(p) ? 1 : 0);
    }
}

static void act_walk_init(PlayerWork* p)
{
    for (int i = 0; i < 3; i++) p->spd[i] = 0.0f;
    p->sjump = 0;
    p->posture = 0;
    p->jump_dir = (p->sw_mnow & 0x0400) ? 1 : 0;
    // Shown until the first frame of act_walk, which picks the animation again because
    // routine_no[2] is still 0 and then also considers the step mode.
    pl_char_set(p, 0, (u32)(armoured(p) ? 8 + p->jump_dir : 2 + p->jump_dir));
}

static void act_jump_init(PlayerWork* p)
{
    if (p->cpu) pl_dir_set(p);
    p->posture = 0;
    p->sjump_cnt = p->sjump = p->air_act_used = p->wall_jump_cnt = 0;
    // Both halves are filled, so the jump starts with its air attack available.
    p->air_atck = 0x11;
    p->air_jump = 0;
    // The fighter is already in the super-jump fall here, and the lines below would overwrite its
    // animation and speed.
    if (sjump_ck(p)) return;
    // The CPU's direction is taken as already set in jump_dir; a human's is read from the lever at
    // this moment.
    if (!p->cpu) p->jump_dir = lever_dir(p);
    pl_char_set(p, 1, dir_no(p));
    pl_jump_spd_set(p);
}

static void crouch_init(PlayerWork* p, u32 no)
{
    p->posture = 1;
    // Only the vertical motion stops. The horizontal speed is left to the brake, and the crouch
    // routines go on moving the fighter with it.
    p->spd[1] = p->acc[1] = 0.0f;
    pl_brake_set(p);
    if (!sjump_ck(p) && !pl_boss_char(p)) pl_char_set(p, 3, no);
}
static void act_crouch_init(PlayerWork* p)
{
    crouch_init(p, 0);
}
static void act_crouching_init(PlayerWork* p)
{
    crouch_init(p, 1);
}

static void act_stand_up_init(PlayerWork* p)
{
    p->posture = 0;
    speeds_clr(p);
    pl_char_set(p, 3, 2);
}

static void act_turn_init(PlayerWork* p)
{
    p->posture = 0;
    speeds_clr(p);
    // This is where the turn found by pl_turn_ck really changes the face.
    pl_dir_set(p);
    pl_char_set(p, 4, 0);
}
static void act_crouch_turn_init(PlayerWork* p)
{
    p->posture = 1;
    speeds_clr(p);
    pl_dir_set(p);
    pl_char_set(p, 4, 1);
}

static void act_dash_init(PlayerWork* p)
{
    if (p->cpu) pl_dir_set(p);
    p->posture = 0;
    p->jump_dir = 0;
    if (sjump_ck(p)) return;
    dash_ef_set(p);
    speeds_clr(p);
    if (p->kind == 0x22)
        slot_call(p, PLT_HOOK1);
    else
        pl_char_set(p, 2, 0);
    pl_se_req(p, 51);
}

static void act_back_dash_init(PlayerWork* p)
{
    if (p->cpu) pl_dir_set(p);
    p->posture = 0;
    p->jump_dir = 1;
    if (sjump_ck(p)) return;
    speeds_clr(p);
    if (p->kind == 0x22)
        slot_call(p, PLT_HOOK2);
    else
        pl_char_set(p, 2, 1);
}

static void act_dizzy_init(PlayerWork* p)
{
    p->dizzy_mark = 0xFF;
    p->hit_ok = 0x80;
    p->strike_safe = 0;
    // act_dizzy counts down before it tests, so 150 allows 150 frames and the next one ends the
    // state, unless stun reaches 0 earlier.
    p->dizzy_time = 150;
    p->stun = 90;
    speeds_clr(p);
    p->posture = 0;
    pl_char_set(p, 14, 0);
}

static void act_sjump_init(PlayerWork* p)
{
    p->posture = 0;
    p->sjump = 1;
    // air_atck is not filled here as it is for a jump, because jump_atck_ck lets a super jump
    // attack without looking at it.
    p->sjump_cnt = p->jump_hit = p->air_act_used = p->wall_jump_cnt = p->air_jump = 0;
    if (sjump_ck(p)) return;
    if (!p->cpu) p->jump_dir = lever_dir(p);
    pl_char_set(p, 1, 6 + dir_no(p));
    pl_jump_spd_set(p);
}

static void act_air_recover_init(PlayerWork* p)
{
    p->posture = 2;
    p->air_atck = 0xFF;
    p->routine_no[2] = 2;
    // Counts as a super jump from here on, so attacks are not limited by the jump rules, and the
    // recovery ends in the super-jump fall.
    p->sjump = 1;
    pl_char_set(p, 13, 30);
    combo_reset(p);
}

static void act_fall_init(PlayerWork* p)
{
    p->posture = 2;
    p->spd[1] = 0.0f;
    p->acc[1] = PL_GRAVITY;
    pl_char_set(p, 1, 9);
}

static void act_get_up_init0(PlayerWork* p)
{
    static const u8 no_tbl[3] = {0, 2, 3}; /* straight, forward, back */
    p->posture = 1;
    p->strike_safe = 1;
    p->hit_ok = 0;
    speeds_clr(p);
    pl_char_set(p, 17, no_tbl[dir_no(p)]);
}

static void act_win_init(PlayerWork* p)
{
    pl_tlocal_init(p);
    // 4 if nobody won; otherwise 0 for the winning side and 1 for the losing one, plus 2 with
    // finish set. A loser with finish gets 3.
    if (vs_sys_work.winner < 0)
        p->param = 4;
    else
        p->param = (u8)((vs_sys_work.winner != p->side ? 1 : 0) + (act_side_work.finish ? 2 : 0));
    p->posture = 0;
}

static void act_down_init(PlayerWork* p)
{
    p->posture = 3;
    speeds_clr(p);
    p->hit_ok = 0x80;
    p->strike_safe = 0;
    // In a running round a fighter not knocked out gets the other pair of values; after the round
    // or a knockout the first pair stays.
    if (match_state() <= 4 && !p->ko) {
        p->strike_safe = 2;
        p->hit_ok = 0;
    }
    if (p->down_time == 0) {
        p->down_time = p->down_val;
        // act_down lets the fighter rise as soon as stun is 0, so a new down time needs some stun
        // to last at all.
        if (p->stun == 0) p->stun = 10;
    }
    // Must follow the refill above, which would otherwise give the time back. With 0 the fighter
    // can rise on its first frame down.
    if (p->rise_flags[0] & 0x80) p->down_time = 0;
    // pl_act_set leaves the combo alone for this action, so a fighter with vitality left stays in
    // the running combo while it is down.
    if (p->vital <= 0) combo_reset(p);
    pl_char_set(p, 13, 31);
}

static void act_nothing(PlayerWork*) {}

/* ---- per-frame routines ----------------------------------------------------------------- */

static s32 act_stand_ck(PlayerWork* p)
{
    // The checks stop at the first that changes the action, so their order is their priority:
    // super jump and dash, the attacks, guard, then movement. In flight the first two are left
    // out.
    if (!p->fly && (sjump_set_ck(p) || dash_set_ck(p))) return 1;
    return pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) || pl_guard_req_ck(p) || pl_turn_ck(p) ||
           pl_jump_ck(p) || pl_crouch_ck(p) || pl_stand_ck(p) || pl_walk_ck(p, 0);
}

static void act_stand(PlayerWork* p)
{
    if (match_state() > 5 && !(p->win_hold & 0x80)) {
        p->win_hold = 0;
        pl_act_set(p, ACT_WIN);
        return;
    }
    if (act_stand_ck(p)) {
        // Near the floor the new action starts from the hover's centre, not from wherever the bob
        // had moved the fighter.
        if (p->float_stance && p->pos[1] < p->floor_y + 34.285713f) p->pos[1] = p->float_y;
        return;
    }
    if (p->anim_set == 24 && p->anim_no == 3) {
        if (anim_step(p) & 0x80) pl_char_set(p, 0, 0);
    } else if (anim_step2(p) & 0x80) {
        if (p->kind == 0x0A || p->kind == 0x38) slot_call(p, PLT_HOOK0);
    }
    // The animation test keeps a lasting call_req from starting the call over on every frame.
    if (p->call_req && !(p->anim_set == 24 && p->anim_no == 3)) pl_char_set(p, 24, 3);
    if (p->float_stance) {
        stand_bob(p);
        if (p->speed_up) stand_bob(p);
        /* The bob moves y about float_y: the fall test looks at the hover height. */
        const f32 y = p->pos[1];
        p->pos[1] = p->float_y;
        if (pl_fall_ck(p)) return;
        p->pos[1] = y;
        return;
    }
    if (p->kind == 0x0B) slot_call(p, PLT_HOOK0);
    pl_fall_ck(p);
}

static void act_walk(PlayerWork* p)
{
    const bool step_mode = (match_ctrl() & 0x04) != 0;
    const s8 dir = (p->sw_mnow & 0x0400) ? 1 : 0;
    // A new direction or the first frame sets the animation, so a steady walk is not restarted.
    // Forward and back use 8 and 9 with armour, 6 and 7 in step mode, 2 and 3 otherwise.
    if (dir != p->jump_dir || p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->jump_dir = dir;
        pl_char_set(p, 0, (u32)(armoured(p) ? 8 + dir : step_mode ? 6 + dir : 2 + dir));
    }
    if (dash_set_ck(p) || sjump_set_ck(p) || pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) ||
        pl_guard_req_ck(p) || pl_turn_ck(p) || pl_jump_ck(p) || pl_crouch_ck(p) || pl_stand_ck(p) ||
        pl_walk_ck(p, 1))
        return;
    if ((match_ctrl() & 0x02) || !(p->sw_now & 0x3C00)) {
        // Saved first, because the stand's set-up puts jump_dir back to -1 and the stopping
        // animation, 4 or 5, depends on the old direction.
        const s8 d = p->jump_dir;
        pl_act_set(p, ACT_STAND);
        if (!step_mode) {
            if (p->kind == 0x38)
                slot_call(p, PLT_HOOK1);
            else if (p->kind == 0x3A)
                slot_call(p, PLT_HOOK0);
            else
                pl_char_set(p, 0, (u32)(armoured(p) ? 1 : 4 + d));
        }
        return;
    }
    if (pl_fall_ck(p)) return;
    if (step_mode)
        pl_step_spd_set(p);
    else
        pl_walk_spd_set(p);
    anim_step2(p);
    p->pos[0] += p->spd[0];
    p->spd[0] += p->acc[0];
}

static void act_jump_air(PlayerWork* p);

static void act_jump(PlayerWork* p)
{
    p->posture = 0;
    if (pl_guard_req_ck(p)) return;
    // While the low half of the frame flag is set the fighter is still pushing off from the
    // ground. Once it is clear, the first airborne frame runs in the same call, so no frame is
    // lost.
    if (p->frame.flag != 0) {
        anim_step(p);
        if (p->frame.flag & 0x0F) return;
    }
    p->air_jump = 0;
    p->posture = 2;
    p->routine_no[2]++;
    act_st_set(p, ACT_JUMP_AIR);
    act_jump_air(p);
}

static s32 air_move_ck(PlayerWork* p)
{
    if (pl_wall_jump_char(p) && pl_wall_jump_ck(p)) return 1;
    if (pl_air_jump_char(p) && pl_air_jump_ck(p)) return 1;
    if (p->kind == 0x2A) slot_call(p, PLT_HOOK0);
    return 0;
}

static void act_jump_air(PlayerWork* p)
{
    if (pl_nml_atck_ck(p) || pl_guard_req_ck(p) || air_move_ck(p)) return;
    anim_step(p);
    // Moved before the landing test, so the landing is judged at this frame's height.
    pl_jump_move(p);
    if (pl_land_ck(p)) {
        if (pl_guard_req_ck(p)) return;
        if (p->cpu) pl_dir_set(p);
        pl_land_set(p);
    }
}

static void act_land(PlayerWork* p)
{
    // A landing after a special move takes no input and plays to its end.
    if (p->act_old != ACT_SPECIAL) {
        if (dash_set_ck(p) || sjump_set_ck(p) || pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) ||
            pl_guard_req_ck(p) || pl_turn_ck(p) || pl_crouch_ck(p) || (!p->fly && pl_jump_ck(p)) ||
            pl_walk_ck(p, 0))
            return;
    }
    if (anim_step(p) & 0x80) pl_act_set(p, ACT_STAND);
}

static void act_crouch(PlayerWork* p)
{
    if (!p->fly && (sjump_set_ck(p) || dash_set_ck(p) || pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) ||
                    pl_guard_req_ck(p) || pl_fall_ck(p)))
        return;
    if (!(p->sw_mnow & 0x1000)) {
        pl_act_set(p, ACT_STAND_UP);
        return;
    }
    move_spd(p);
    pl_brake_stop(p);
    if (anim_step(p) & 0x80) pl_act_set(p, ACT_CROUCHING);
}

static void act_crouching(PlayerWork* p)
{
    if (pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) || pl_guard_req_ck(p) ||
        (!p->fly && (sjump_set_ck(p) || dash_set_ck(p))) || pl_jump_ck(p) || pl_fall_ck(p))
        return;
    move_spd(p);
    pl_brake_stop(p);
    anim_step(p);
    // A turn has priority; standing up is considered only if the fighter did not turn.
    if (!pl_turn_ck(p)) pl_crouch_end_ck(p);
}

static void act_stand_up(PlayerWork* p)
{
    if (pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) || pl_guard_req_ck(p) ||
        (!p->fly && (sjump_set_ck(p) || dash_set_ck(p))) || pl_walk_ck(p, 0) || pl_jump_ck(p) ||
        pl_fall_ck(p))
        return;
    if (p->sw_mnow & 0x1000) {
        pl_act_set(p, ACT_CROUCH);
        return;
    }
    if (anim_step(p) & 0x80) pl_act_set(p, ACT_STAND);
}

static void act_turn(PlayerWork* p)
{
    if (pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) || pl_guard_req_ck(p) || pl_walk_ck(p, 0) ||
        pl_jump_ck(p) || pl_fall_ck(p))
        return;
    if (anim_step(p) & 0x80) pl_act_set(p, ACT_STAND);
}

static void act_crouch_turn(PlayerWork* p)
{
    if (pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) || pl_guard_req_ck(p) || pl_jump_ck(p) ||
        pl_fall_ck(p))
        return;
    if ((anim_step(p) & 0x80) || (p->sw_mnow & 0x0C00)) pl_act_set(p, ACT_CROUCHING);
}

static void act_dash(PlayerWork* p)
{
    if (p->kind != 0x01) p->catch_lock = 5;
    // On these frames the dash cannot be interrupted: every input check is skipped and only the
    // character's handler runs.
    if (p->kind == 0x35 && p->frame.jump == 0) {
        slot_call(p, PLT_DASH);
        return;
    }
    if (dash_set_ck(p) || sjump_set_ck(p)) return;
    if (p->fly) {
        if (pl_nml_atck_ck(p) || pl_guard_req_ck(p)) return;
        // In flight, jumping and crouching do not end the dash; a fresh press backwards does. In
        // the back dash a fresh press forwards has that effect.
        if (p->sw_mnew & 0x0400) {
            pl_act_set(p, ACT_STAND);
            return;
        }
    } else if (pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) || pl_guard_req_ck(p) || pl_jump_ck(p) ||
               pl_crouch_now_ck(p)) {
        return;
    }
    slot_call(p, PLT_DASH);
}

static void act_back_dash(PlayerWork* p)
{
    if (!(p->kind == 0x2D || (p->kind == 0x35 && p->frame.jump == 0))) {
        if (dash_set_ck(p) || sjump_set_ck(p) || pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) ||
            pl_guard_req_now_ck(p))
            return;
        if (!p->fly) {
            if (pl_jump_ck(p) || pl_crouch_now_ck(p)) return;
        } else if (p->sw_mnew & 0x0800) {
            pl_act_set(p, ACT_STAND);
            return;
        }
    }
    slot_call(p, PLT_NOKI);
}

static void act_dizzy(PlayerWork* p)
{
    p->dizzy_guard = 180;
    p->dizzy_mark = 0xFF;
    // After the round or without vitality the timer stands still, and the fighter stays dizzy.
    if (match_state() > 4 || p->vital <= 0) {
        anim_step(p);
        return;
    }
    p->dizzy_time--;
    if (p->dizzy_time >= 0 && p->stun != 0) {
        anim_step(p);
        return;
    }
    p->stun = 0;
    // Both attack checks refuse while this is nonzero.
    p->atck_lock = 8;
    pl_act_set(p, ACT_STAND);
}

static void act_sjump(PlayerWork* p)
{
    if (pl_guard_req_ck(p)) return;
    anim_step(p);
    if (p->frame.flag & 0x0F) return;
    p->posture = 2;
    // Set directly, because the set-up entry of the airborne action is the take-off's and would
    // start the super jump again.
    act_st_set(p, ACT_SJUMP_AIR);
    p->air_jump = 0;
    sjump_se_req(p);
    shock_set(p->pos);
}

static void act_sjump_air(PlayerWork* p)
{
    // Unlike an ordinary jump, a super jump turns to the opponent on every frame, before the
    // attack check.
    pl_dir_set(p);
    if (pl_nml_atck_ck(p) || air_move_ck(p)) return;
    anim_step(p);
    pl_sjump_ctrl(p);
    pl_jump_move(p);
    if (pl_guard_req_ck(p)) return;
    pl_fall_limit(p);
    pl_sjump_top_ck(p);
    if (pl_land_ck(p)) pl_land_set(p);
}

static void air_recover_end(PlayerWork* p)
{
    p->routine_no[1] = 0;
    // Chooses the backward fall: jump_ret_set turns 1 into animation 11 and then puts jump_dir
    // back to -1.
    p->jump_dir = 1;
    pl_sjump_ret(p);
}

/* Character 0x25 recovers in the air in its own colours after being knocked about. */
static void air_recover_25(PlayerWork* p)
{
    // Read before the animation steps, so that the end of this pose is recognised by what was
    // playing when the frame began.
    const bool pose = p->anim_set == 13 && p->anim_no == 27;
    if (anim_step(p) & 0x80) {
        if (pose) {
            pl_color_set(p, 1);
            pl_act_set(p, ACT_STAND);
        } else {
            air_recover_end(p);
        }
        return;
    }
    slot_call(p, PLT_HOOK0);
    if (!p->frame.flag) return;
    p->posture = pose ? 0 : 2;
    p->spd[0] = p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    if (pl_nml_atck_ck(p) || pl_guard_req_ck(p)) {
        pl_color_set(p, 1);
        if (pose) pl_act_set(p, ACT_STAND);
    }
}

static void act_air_recover(PlayerWork* p)
{
    if (p->kind == 0x25 && p->act_old == ACT_DAMAGE) {
        air_recover_25(p);
        return;
    }
    dm_blow_move(p);
    if (anim_step(p) & 0x80) {
        air_recover_end(p);
        return;
    }
    if (pl_nml_atck_ck(p) || pl_guard_req_ck(p)) return;
    if (pl_land_ck(p)) pl_land_set(p);
}

static void act_fall(PlayerWork* p)
{
    anim_step(p);
    move_spd(p);
    if (pl_guard_req_ck(p)) return;
    if (pl_land_ck(p)) pl_land_set(p);
}

/* Getting up: the start, the rise in place and the roll. */
static void act_get_up_rise(PlayerWork* p)
{
    // These are written on every frame of the rise, so they hold until it ends; the roll does the
    // same.
    p->strike_safe = 1;
    p->hit_ok = 0;
    p->recover_time = 4;
    p->posture = 0;
    if (anim_step(p) & 0x80) pl_stand_ret(p);
}

static void act_get_up_roll(PlayerWork* p)
{
    p->strike_safe = 1;
    p->hit_ok = 0;
    p->recover_time = 4;
    p->posture = 0;
    p->push_off = 1;
    // The roll moves at a constant speed, as no acceleration is added.
    p->pos[0] += p->spd[0];
    if (anim_step(p) & 0x80) {
        p->posture = 0;
        pl_stand_ret(p);
    }
}

static void act_get_up_init(PlayerWork* p)
{
    p->recover_time = 8;
    // Chooses between rising in place and rolling, and runs the chosen routine at once so that the
    // first frame already moves.
    if (p->jump_dir == -1) {
        p->routine_no[2] = 1;
        act_get_up_rise(p);
        return;
    }
    /* quirk: a CPU rolling forward draws a random number it does not use; the draw shifts
       the CPU's later random choices, so it stays. */
    if (p->cpu && p->jump_dir == 0) (void)Rnd();
    p->strike_safe = 1;
    p->hit_ok = 0;
    pl_dir_set(p);
    // Forward rolls go 15 a frame and backward ones 10. Facing face 1 that is +15 or -10, and with
    // face 0 the signs are reversed.
    const f32 v = p->jump_dir == 0 ? 15.0f : -10.0f;
    p->spd[0] = p->face ? v : -v;
    p->routine_no[2] = 2;
    act_get_up_roll(p);
}

static PlFn* const act_get_up_jmp[3] = {
    act_get_up_init, /* 0 */
    act_get_up_rise, /* 1 */
    act_get_up_roll, /* 2 */
};

static void act_get_up(PlayerWork* p)
{
    act_get_up_jmp[p->routine_no[2] % 3](p);
}

static void act_nml_atck(PlayerWork* p)
{
    if (sjump_set_ck(p)) return;
    hit_brake(p);
    // Checked before the attack's handler, so a chained attack gets its first step on this very
    // frame.
    pl_nml_atck_ck(p);
    slot_call(p, PLT_ATCK);
    // The second step is taken only if the attack is still running, since the first may have ended
    // it and set another action.
    if (p->speed_up && p->act == ACT_NML_ATCK) slot_call(p, PLT_ATCK);
}

static void act_special(PlayerWork* p)
{
    if (host_trace_cpu) move_trace(p, p->act);
    slot_call(p, PLT_SP_ATCK);
}

static void act_win(PlayerWork* p)
{
    slot_call(p, PLT_WIN);
}

static void act_down(PlayerWork* p)
{
    pl_down_team_ck(p);
    // The team check can put the fighter into another action, and the rise below must not
    // overwrite that.
    if (p->act != ACT_DOWN) return;
    // Either counter reaching 0 is enough to rise, but boss characters and fighters without
    // vitality stay down.
    if (p->vital > 0 && !pl_boss_char(p) && (p->stun == 0 || p->down_time == 0)) {
        p->jump_dir = -1;
        p->push_off = 0;
        p->stun = 0;
        pl_act_set(p, ACT_GET_UP);
    }
}

static void act_33(PlayerWork* p)
{
    if (pl_cmd_atck_ck(p) || pl_nml_atck_ck(p) || pl_guard_req_ck(p) || pl_jump_ck(p)) return;
    const PlayerWork* q = p->partner;
    if (q && q->act != 0) {
        p->jump_dir = -1;
        pl_act_set(p, ACT_JUMP);
        return;
    }
    anim_step(p);
    pl_fall_ck(p);
}

static void act_cmd_atck(PlayerWork* p)
{
    if (sjump_set_ck(p)) return;
    hit_brake(p);
    slot_call(p, PLT_UPPER);
    if (p->speed_up && p->act == ACT_CMD_ATCK) slot_call(p, PLT_UPPER);
}

// Indexed by the action number, so the order must match the ACT numbers and act_init_jmp. Specials
// and super moves share one routine, and the character's handler does the rest.
PlFn* const act_main_jmp[ACT_MAX] = {
    act_stand,       /* 0 stand */
    act_walk,        /* 1 walk */
    act_jump,        /* 2 jump take-off */
    act_jump_air,    /* 3 jump in the air */
    act_land,        /* 4 land */
    act_crouch,      /* 5 crouch down */
    act_crouching,   /* 6 crouching */
    act_stand_up,    /* 7 stand up */
    act_turn,        /* 8 turn */
    act_crouch_turn, /* 9 crouching turn */
    act_dash,        /* 10 dash */
    act_back_dash,   /* 11 back dash */
    act_dizzy,       /* 12 dizzy */
    act_sjump,       /* 13 super-jump take-off */
    act_sjump_air,   /* 14 super jump in the air */
    act_air_recover, /* 15 air recovery */
    act_fall,        /* 16 fall */
    act_get_up,      /* 17 get up */
    act_guard,       /* 18 guard */
    act_air_guard,   /* 19 air guard */
    act_nml_atck,    /* 20 normal attack */
    act_special,     /* 21 special move */
    act_win,         /* 22 win pose */
    act_down,        /* 23 down */
    pl_fly,          /* 24 flight */
    pl_wall_jump,    /* 25 wall jump */
    pl_air_dash,     /* 26 air dash */
    act_escape,      /* 27 throw escape */
    act_change,      /* 28 team change */
    act_special,     /* 29 super move */
    act_stand,       /* 30 throwing */
    act_stand,       /* 31 being thrown */
    act_stand,       /* 32 in damage */
    act_33,          /* 33 spare waiting action */
    act_cmd_atck,    /* 34 command attack */
};

// Jump, airborne jump and landing share one set-up, as do both super-jump actions, so code that
// enters an airborne action in mid-flight uses act_st_set instead. Normal attacks have an empty
// entry because nml_atck_set prepares them.
PlFn* const act_init_jmp[ACT_MAX] = {
    act_stand_init,       /* 0 */
    act_walk_init,        /* 1 */
    act_jump_init,        /* 2 */
    act_jump_init,        /* 3 */
    act_jump_init,        /* 4 */
    act_crouch_init,      /* 5 */
    act_crouching_init,   /* 6 */
    act_stand_up_init,    /* 7 */
    act_turn_init,        /* 8 */
    act_crouch_turn_init, /* 9 */
    act_dash_init,        /* 10 */
    act_back_dash_init,   /* 11 */
    act_dizzy_init,       /* 12 */
    act_sjump_init,       /* 13 */
    act_sjump_init,       /* 14 */
    act_air_recover_init, /* 15 */
    act_fall_init,        /* 16 */
    act_get_up_init0,     /* 17 */
    act_guard_init,       /* 18 guard */
    act_air_guard_init,   /* 19 air guard */
    act_nothing,          /* 20 normal attack */
    act_nothing,          /* 21 special move */
    act_win_init,         /* 22 */
    act_down_init,        /* 23 */
    pl_fly_init,          /* 24 flight */
    act_nothing,          /* 25 wall jump: set up on its first frame */
    pl_air_dash_init,     /* 26 air dash */
    act_escape_init,      /* 27 throw escape */
    act_change_init,      /* 28 team change */
    act_nothing,          /* 29 super move */
    act_stand_init,       /* 30 */
    act_stand_init,       /* 31 */
    act_stand_init,       /* 32 */
    act_stand_init,       /* 33 */
    act_nothing,          /* 34 command attack */
};
} /* namespace GAME_NS */
