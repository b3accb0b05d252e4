/* The six fighters' records and the players' share of the frame: the move lists, each
   fighter's phase and fight frame, the input words, the team table, the draw priorities,
   the display pass and the super-move freeze. */
#include "game/pl_main.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <utility>

namespace GAME_NS {
// Once a frame pl_work_move sorts the active fighters into two lists and runs player_move on them,
// which picks the entrance or fight handler from routine_no[0]; the fight handler in turn picks
// the action from routine_no[1]. The team table and the draw priorities are worked out after the
// moves, so the next frame's lists are read from a table that already reflects them. A frame held
// by slow motion skips all of this but still runs the vitality and gauge steps. A super-move
// freeze is kept both in the starter's stop_bits and in the shared vs_sys_work.freeze, and
// player_move tests both.
GAME_VAR PlayerWork pl_work[PL_MAX];
GAME_VAR Cptr<u16> side_sw_adrs[2];
GAME_VAR Cptr<PlayerWork> pl_list_top, pl_list_end, pl_list2_top, pl_list2_end;

/* Actions that keep the air-juggle count: the jumps, the air recovery, the air guard, lying
   down, flight, wall jump, air dash and throw escape. */
const u8 act_23a_tbl[ACT_MAX] = {
    0, 0, 1, 1, 1, 0, 0, 0, 0, 0, /*  0-9 */
    0, 0, 0, 1, 1, 1, 0, 0, 0, 1, /* 10-19 */
    0, 0, 0, 1, 1, 1, 1, 1, 0, 0, /* 20-29 */
    0, 0, 0, 0, 0,                /* 30-34 */
};

// The downcast holds because list_add links nothing but PlayerWork records.
static PlayerWork* next_pl(const PlayerWork* p)
{
    return static_cast<PlayerWork*>(p->next.get());
}

static bool slow_held()
{
    // The mask is a 16-step pattern in which a set bit holds the frame: 0x5555 holds every even
    // step, and step 16 wraps back to bit 0.
    return (vs_sys_work.slow_mask >> (vs_sys_work.slow_step & 15)) & 1;
}

/* ---- the frame ------------------------------------------------------------------------- */

static void move_twice_on_repeat(PlayerWork* p)
{
    vs_sys_work.act_flag = 0;
    player_move(p);
    // The flag is not tested again after this call, so a fighter repeats at most once however
    // often the flag is raised.
    if (vs_sys_work.act_flag) player_move(p);
}

void pl_work_move()
{
    VsSysWork& vs = vs_sys_work;
    team_hyper_ck();
    team_end_ck_all();
    // The lists are built once, before any move, so a fighter thrown during this frame stays in
    // the first list until the next build.
    pl_list_set();
    if (!slow_held()) {
        vs.move_again = 0x3F;
        for (PlayerWork* p = pl_list_top; p; p = next_pl(p)) {
            // The fighter's own bit is cleared just before its turn, so a bit found set in the
            // next loop was raised during or after that turn. A request for a fighter still
            // waiting for its turn is dropped, since it is about to move anyway.
            vs.move_again &= (u8) ~(1u << p->slot);
            move_twice_on_repeat(p);
        }
        for (PlayerWork* p = pl_list_top; p; p = next_pl(p))
            if (vs.move_again & (1u << p->slot)) player_move(p);
        // Thrown fighters go last, after the repeats above, so they step from where the fighters
        // of the first list ended up this frame.
        for (PlayerWork* p = pl_list2_top; p; p = next_pl(p)) move_twice_on_repeat(p);
        pl_prio_set(pl_list_top, pl_list2_top);
        team_change_ck();
        team_w_set();
        hyper_bg_se_ck();
        pl_push_ck();
    }
    vital_red_recover();
    vital_red_timer();
    vital_drain_move();
    cpu_level_set();
    gauge_auto_add();
}

static void list_add(Cptr<PlayerWork>& top, Cptr<PlayerWork>& end, PlayerWork* p)
{
    p->next = nullptr;
    if (end)
        end->next = p;
    else
        top = p;
    end = p;
}

void pl_list_set()
{
    pl_list_top = pl_list_end = pl_list2_top = pl_list2_end = nullptr;
    // The side that moves first alternates with the frame count, so neither side keeps the
    // advantage of order. On an odd frame first is 1 and the loop visits side 1, then side 0.
    const s32 first = (s32)(Sys->frame_cnt & 1);
    for (s32 k = 0; k < 2; k++) {
        const s32 side = first ^ k;
        for (s32 pos = 0; pos < 3; pos++) {
            PlayerWork* p = vs_sys_work.team[side * 3 + pos];
            if (!p || !p->be_flag) continue;
            if (p->routine_no[1] == 2)
                list_add(pl_list2_top, pl_list2_end, p);
            else
                list_add(pl_list_top, pl_list_end, p);
        }
    }
}

static void pl_move_2(PlayerWork*) {}
static void pl_move_3(PlayerWork*) {}
static PlFn* const player_jmp[4] = {
    pl_move_appear, /* 0 entrance */
    pl_move_fight,  /* 1 fight */
    pl_move_2,      /* 2 */
    pl_move_3,      /* 3 */
};

void player_move(PlayerWork* p)
{
    if (!p->be_flag) return;
    if (p->opp && p->opp->stop_bits) return;
    if (const u8 stop = vs_sys_work.freeze) {
        // A fighter tests the other side's bit: when side 0 freezes, stop is 1, side 1 tests bit 0
        // and halts, while side 0 tests bit 1 and goes on.
        if (stop & (1u << ((p->side & 1) ^ 1))) return;
        if (!p->freeze_move) {
            // The freezing side only advances its animation frame unless freeze_move lets it act
            // in full.
            pl_frame_jump(p);
            return;
        }
    }
    player_jmp[p->routine_no[0] & 3](p);
}

/* ---- entrance -------------------------------------------------------------------------- */

static void appear_move(PlayerWork* p)
{
    p->hit_ok = 0;
    pl_hit_class_set(p);
    pl_tbl_call(p, PLT_APPEAR);
    if (p->routine_no[1]) pl_char_set(p, 0, 0);
}

static void appear_wait(PlayerWork* p)
{
    pl_char_move(p);
    /* The fight begins at state 3; a later state must not leave the fighter waiting. */
    if (vs_sys_work.state < 3) return;
    p->routine_no[0] = 1;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->hit_ok = 0x80;
    // hit_class is a copy, so it has to be set again after each change of hit_ok or it would keep
    // the entrance's zero.
    pl_hit_class_set(p);
    // Side 0 gets 1, facing +x, and side 1 gets 0; the two excepted kinds keep the facing they
    // entered with.
    if (p->kind != 0x19 && p->kind != 0x1A) p->face = p->facing = (u8)((p->side & 1) ^ 1);
    p->act = ACT_STAND;
    pl_act_set(p, ACT_STAND);
}

static PlFn* const appear_jmp[2] = {appear_move, appear_wait};

void pl_move_appear(PlayerWork* p)
{
    appear_jmp[p->routine_no[1] ? 1 : 0](p);
}

/* ---- fight ----------------------------------------------------------------------------- */

static PlFn* const pl_jmp[4] = {
    pl_normal,  /* 0 normal */
    pl_catch,   /* 1 throwing */
    pl_caught,  /* 2 being thrown */
    pl_dm_move, /* 3 damage */
};

/* The armour rule of the network rules: every fighter keeps its armour processing on. */
static u8 armor_rule()
{
    return Sys->armor_rule;
}

static void dec8(u8& v)
{
    if (v) v--;
}

static void timers_step(PlayerWork* p)
{
    // These timers run only outside hit stop, so a protection or lock lasts longer by the length
    // of any hit stop that falls within it.
    dec8(p->strike_safe);
    dec8(p->recover_time);
    dec8(p->catch_lock);
    dec8(p->throw_safe);
    dec8(p->dizzy_guard);
    dec8(p->atck_lock);
    dec8(p->counter_banner);
    dec8(p->guard_lock);
    dec8(p->team_lock);
    dec8(p->sp_lock);
    dec8(p->input_lock);
    if (p->hyper_show_time && --p->hyper_show_time == 0) p->hyper_show = 0;
    for (s16& t : p->speed_time)
        if (t) t--;
    // Two separate timers feed one flag, so the speed-up ends only when both have run out.
    p->speed_up = p->speed_time[0] > 0 || p->speed_time[1] > 0;
    if (p->atck_up_time && --p->atck_up_time == 0) p->atck_up = 0;
    if (p->def_up_time && --p->def_up_time == 0) p->def_up = 0;
    if (p->freeze_move_time && --p->freeze_move_time == 0) p->freeze_move = 0;
    if (p->delay_time && --p->delay_time == 0) p->delay_on = 0;
    dec8(p->sp_window);
}

static void armor_step(PlayerWork* p)
{
    if (p->armor) {
        armor_move(p);
    } else if (p->armor_time && !p->catch_cnt) {
        // With armor_time at 2, the first frame leaves 1 and keeps armor_on set; the second
        // reaches 0, sets the armour up anew and restores the colour. Hit stop pauses the count.
        if (--p->armor_time <= 0) {
            p->armor_on = 0;
            armor_init(p);
            pl_color_set(p, 1);
            if (p->armor || armor_rule()) {
                if (!p->armor) p->armor_on = 1;
                armor_move(p);
            }
        } else {
            p->armor_on = 1;
        }
    } else if (armor_rule()) {
        p->armor_on = 1;
        armor_move(p);
    } else if (p->armor_on) {
        armor_move(p);
    }
    armor_back_move(p);
}

void pl_move_fight(PlayerWork* p)
{
    if (p->kind == 0x1A) {
        pl_tbl_call(p, PLT_HOOK0);
        return;
    }
    pl_move_fight_main(p);
}

void pl_move_fight_main(PlayerWork* p)
{
    const VsSysWork& vs = vs_sys_work;
    pl_em_dist_set(p);
    em_near_set(p);
    if (p->cpu) em_play(p);
    if (p->team_pos == 0) pl_sw_set(p);
    if ((vs.ctrl & 0x02) || (vs.team_sides & (1u << (p->side & 1)))) {
        // The masked word becomes the next frame's previous input, so a button held throughout the
        // block counts as newly pressed on the first frame after it.
        p->sw_now &= SW_START;
        p->sw_new = p->sw_mnow = p->sw_mnew = 0;
    } else if (vs.ctrl & 0x04) {
        for (u16* w : {&p->sw_now, &p->sw_old, &p->sw_new, &p->sw_mnow, &p->sw_mold, &p->sw_mnew})
            *w &= SW_LEVER_X;
    }
    p->change = 0;
    pl_wait_com_ck(p);
    if (p->delay_on) pl_delay_hyper_ck(p);
    dec8(p->char_time);
    const bool carried = p->opp && p->opp->stage_end_flag;
    if (carried) pl_stage_end_ck(p);
    // A pending team change ends the frame here, leaving the hit flags as the previous frame set
    // them.
    if (p->change) return;
    pl_tbl_call(p, PLT_MAIN);
    p->jump_moved = 0;
    pl_renda_ck(p);
    if (p->down_time) p->down_time--;
    if (p->catch_cnt) {
        p->catch_cnt--;
        // Presses made during hit stop are gathered rather than lost, because the action that
        // would read them does not run until catch_cnt is spent.
        p->buf_now |= p->sw_now;
        p->buf_new |= p->sw_new;
        dm_ko_shake(p);
        // A fighter in the damage state holds its pose through hit stop; the others still advance
        // their animation frame.
        if (p->routine_no[1] != 3) {
            pl_frame_jump(p);
            if (p->routine_no[1] == 1) p->throwing = 1;
        }
    } else {
        timers_step(p);
        pl_jmp[p->routine_no[1] & 3](p);
        dec8(p->wall_off);
        dec8(p->edge_time);
    }
    // The flag is read again instead of using carried, so a change made by the steps in between
    // counts in this same frame.
    if (!(p->opp && p->opp->stage_end_flag)) {
        pl_wall_ck(p);
        pl_wall_wide_ck(p);
    }
    armor_step(p);
    // This follows the timers, so a throw_safe of 1 drops to 0 and the fighter can be thrown in
    // the same frame.
    p->catch_ok = p->throw_safe ? 0 : 0x80;
    const bool no_hit =
        p->strike_safe || p->routine_no[1] == 1 || (p->routine_no[1] == 2 && p->throw_kind == 0);
    p->hit_ok = no_hit ? 0 : 0x80;
    pl_hit_class_set(p);
}

/* The flags are the fighter's attack and body classes of the frame's hit check. */
void pl_hit_class_set(PlayerWork* p)
{
    p->hit_class[0] = p->catch_ok;
    p->hit_class[1] = p->hit_ok;
}

void pl_wait_com_ck(PlayerWork* p)
{
    if ((vs_sys_work.ctrl & 0x04) || p->team_pos != 0) return;
    pl_tbl_call(p, PLT_COM_CK);
}

void pl_normal(PlayerWork* p)
{
    if (p->stun_res_wait && --p->stun_res_wait == 0) p->stun_res = STUN_RES;
    p->struck = 0;
    GAME_ASSERT(p->act < ACT_MAX);
    // The remainder keeps both table reads below in range should the assertion not stop a bad
    // value.
    const u8 act = (u8)(p->act % ACT_MAX);
    if (!act_23a_tbl[act]) p->juggle = 0;
    act_main_jmp[act](p);
}

/* Left and right exchanged; both held give neither. */
static u16 sw_mirror(u16 w)
{
    const u16 x = w & SW_LEVER_X;
    w &= (u16)~SW_LEVER_X;
    if (x == SW_FORWARD) return w | SW_BACK;
    if (x == SW_BACK) return w | SW_FORWARD;
    return w;
}

void pl_sw_set(PlayerWork* p)
{
    const u16 old = p->sw_now;
    // The history shifts from the oldest word first; the other order would copy one frame into all
    // of them.
    p->sw_old3 = p->sw_old2;
    p->sw_old2 = p->sw_old;
    p->sw_old = p->sw_mold = old;
    p->sw_now = p->sw_mnow = p->sw_raw & SW_MASK;
    // Only bits absent from the previous frame survive: 0x0410 now after 0x0400 before gives
    // 0x0010.
    p->sw_new = p->sw_mnew = p->sw_now & (u16)~old;
    if (p->face == 1) {
        p->sw_mnow = sw_mirror(p->sw_mnow);
        p->sw_mnew = sw_mirror(p->sw_mnew);
        // The previous word is mirrored by the present facing, so turning round does not make a
        // steadily held lever look reversed between the two frames.
        p->sw_mold = sw_mirror(p->sw_mold);
    }
}

/* ---- team table and draw priorities ----------------------------------------------------- */

void team_w_set()
{
    VsSysWork& vs = vs_sys_work;
    vs.members[0] = vs.members[1] = 0;
    for (PlayerWork& p : pl_work) {
        const u8 side = p.side & 1;
        GAME_ASSERT(p.team_pos < 3);
        // Inactive fighters are entered too, so readers must test be_flag; only the active ones
        // are counted in members.
        vs.team[side * 3 + p.team_pos % 3] = &p;
        if (p.be_flag) vs.members[side]++;
    }
    // A second pass is needed because the opposing point member may sit later in the array than
    // the fighter pointing to it.
    for (PlayerWork& p : pl_work) p.opp = vs.team[(p.side & 1) ? 0 : 3];
}

static s32 prio_h(const PlayerWork* p)
{
    // The action outranks the throw and posture tests below, so an airborne fighter in a special
    // gets 32, not 8.
    switch (p->act) {
    case ACT_GUARD:
    case ACT_AIR_GUARD:
    case ACT_DOWN:
    case ACT_DAMAGE:
        return -32;
    case ACT_SPECIAL:
    case ACT_HYPER:
        return 32;
    case ACT_NML_ATCK:
        return 16;
    default:
        break;
    }
    if (p->routine_no[1] == 2) return -16;
    if (p->posture == 2) return 8;
    if (p->routine_no[1] == 1) return -8;
    return 0;
}

void pl_prio_set(PlayerWork* list1, PlayerWork* list2)
{
    PlayerWork* f[PL_MAX];
    u8 key[PL_MAX];
    s8 prev[PL_MAX] = {};
    s32 n = 0;
    for (PlayerWork* top : {list1, list2})
        for (PlayerWork* p = top; p && n < PL_MAX; p = next_pl(p)) {
            // The old buckets are saved by slot before they are overwritten, for the throw check
            // at the end.
            prev[p->slot % PL_MAX] = p->prio_bucket;
            // Negative sums wrap to high bytes and sort last. With frame priority and bias at 0, a
            // standing point fighter of side 0 has key 0, while a guarding one of side 1 has -33,
            // stored as 223; they get buckets 6 and 5.
            key[n] = (u8)(p->team_pos * 5 - p->side + p->frame.prio - p->prio_bias + prio_h(p));
            f[n++] = p;
        }
    /* Ascending keys as unsigned bytes; on equal keys the higher slot first. */
    for (s32 i = 1; i < n; i++)
        for (s32 j = i; j > 0; j--) {
            const bool swap =
                key[j] < key[j - 1] || (key[j] == key[j - 1] && f[j]->slot > f[j - 1]->slot);
            if (!swap) break;
            std::swap(key[j], key[j - 1]);
            std::swap(f[j], f[j - 1]);
        }
    for (s32 i = 0; i < n; i++) f[i]->prio_bucket = (s8)(6 - i);
    /* A thrown fighter keeps its side of the thrower from one frame to the next. */
    for (PlayerWork* t = list2; t; t = next_pl(t)) {
        Work* kw = t->catch_partner;
        // The partner of a throw need not be a fighter, so a pointer outside pl_work is skipped
        // before the cast.
        if (!kw || kw < pl_work || kw >= pl_work + PL_MAX) continue;
        PlayerWork* k = static_cast<PlayerWork*>(kw);
        const bool was_front = prev[t->slot % PL_MAX] >= prev[k->slot % PL_MAX];
        // If the thrown fighter was at 6 and its thrower at 5, and the sort now gives 5 and 6, the
        // two are exchanged back. Equal old buckets count as the thrown fighter being in front.
        if (was_front ? t->prio_bucket < k->prio_bucket : t->prio_bucket > k->prio_bucket)
            std::swap(t->prio_bucket, k->prio_bucket);
    }
}

void pl_work_disp()
{
    for (PlayerWork& p : pl_work) {
        // Drawing depends on disp_on alone, not on be_flag or the move lists.
        if (!p.disp_on) continue;
        sprite_tex_set(&p);
        disp_prio_set(&p);
    }
}

void pl_hit_work_set()
{
    for (PlayerWork* top : {pl_list_top.get(), pl_list2_top.get()})
        for (PlayerWork* p = top; p; p = next_pl(p)) hit_work_set(p);
}

/* ---- super-move freeze ------------------------------------------------------------------ */

void hyper_stop_set(PlayerWork* p)
{
    p->stop_bits |= (u8)(1u << (p->side & 1));
    vs_sys_work.freeze = p->stop_bits;
    p->stop_time = 0;
    scr_hyper_stop_set(0, 1, 10, 10);
}

void pl_hyper_stop_ck(PlayerWork* p)
{
    /* Starting at 0 the first step gives 255: a freeze lasts at most 256 frames. */
    p->stop_time--;
    // The freeze also ends early as soon as the fighter leaves the normal routine or both of these
    // actions, for instance when it is hit.
    if (p->stop_time && p->routine_no[1] == 0 && (p->act == ACT_CHANGE || p->act == ACT_HYPER))
        return;
    p->stop_bits = 0;
    for (PlayerWork& q : pl_work) pl_color_set(&q, 1);
}

void pl_hyper_stop_clr(PlayerWork* p)
{
    p->stop_bits &= (u8) ~(1u << (p->side & 1));
    // Records alternate between the sides, so for side 0 this reaches records 1, 3 and 5, the
    // whole opposing team.
    for (s32 m = 0; m < 3; m++) pl_color_set(&pl_work[m * 2 + ((p->side & 1) ^ 1)], 10);
}

} /* namespace GAME_NS */
