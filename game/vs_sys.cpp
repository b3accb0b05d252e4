/* The round rules: the phases of a round from the entrance to the bonus screen, the
   knock-out and time-over judgement, the finish bonus, the win counts and the play points,
   and the final boss's form changes. */
#include "game/vs_sys.h"
#include "game/game_main.h"
#include "game/vs_mes.h"

#include "game/chars/chars.h"
#include "game/effect.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_combo.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/work.h"
#include "platform/env.h"

#include <cstdio>
#include <cstring>

namespace GAME_NS {
GAME_VAR VsSysWork vs_sys_work;
GAME_VAR Cptr<VsSysWork> vs_sys_w;

static const u8 win_pts_tbl[7] = {100, 120, 150, 200, 50, 0, 0};

enum { BOSS_STAGE = 8, VITAL_FULL = 144, CHAR_BOSS_A = 0x18 };

// The point fighter is position 0 of the side's three slots, so side 1 reads team[3]. The mask
// turns a draw's -1 into side 1, so callers test the winner before asking for a winner or loser.
// The slot may be null.
static PlayerWork* point_of(const VsSysWork* vs, s32 side)
{
    return vs->team[(side & 1) * 3];
}

static s32 boss_stage(const VsSysWork* vs)
{
    return vs->stage == BOSS_STAGE && Sys->boss_match;
}

/* The object pool at a round's start (the fight begins) and end (its last frame, before the
   next round or the match's end), for the roster tools: a round that ends with more records
   of the fighters than it began with, apart from those of the win poses, lost them to an
   object that outlived its move. */
static void pools_trace(s32 round, const char* when)
{
    if (!host_trace_pools) return;
    char what[32];
    snprintf(what, sizeof what, "round %d %s", round, when);
    work_pool_trace(what);
}

/* ---- set-up ----------------------------------------------------------------------------- */

static void team_file()
{
    VsSysWork& vs = vs_sys_work;
    for (PlayerWork& p : pl_work)
        p.team_pos = (u8)(p.member % 3); /* the select keeps the member order */
    // A fighter on side 1 at team position 2 lands in slot 1 * 3 + 2 = 5. vs_round_init has just
    // cleared these pointers, so they must be filled again before a phase reads them.
    for (PlayerWork& p : pl_work) vs.team[(p.side & 1) * 3 + p.team_pos % 3] = &p;
}

void vs_sys_init()
{
    memset(&vs_sys_work, 0, sizeof vs_sys_work);
    // vs_sys_move works through this pointer, so vs_sys_init must have run before the first frame
    // of the rules.
    vs_sys_w = &vs_sys_work;
    for (PlayerWork& p : pl_work)
        p.team_pos = (u8)(p.member % 3); /* the select keeps the member order */
    // Slots alternate between the sides here: pl_work[3] is side 1, second member, and goes to
    // team[1 * 3 + 1], which is team[4].
    for (s32 i = 0; i < PL_MAX; i++) vs_sys_work.team[(i & 1) * 3 + i / 2] = &pl_work[i];
    vs_sys_work.speed_step = 6;
    vs_sys_work.speed_cnt = 1;
}

void vs_round_init()
{
    VsSysWork& vs = vs_sys_work;
    // The clear stops before no_loss_wins at 0x81, so that the win counts and streaks carry over
    // to the next match. It has to come first, because the lines below fill fields inside the
    // cleared region.
    memset(&vs, 0, VS_MATCH_END);
    vs.speed_step = 6;
    vs.speed_cnt = 1;
    vs.stage = stage_no;
    round_time_init();
    team_file();
}

// A smaller step gives extra logic frames more often, so speed setting 2 (every 2 frames) is the
// fastest, 1 uses 4, and any other value keeps 6.
void vs_rule_set(VsSysWork* vs)
{
    vs->speed_step = 6;
    vs->speed_cnt = 1;
    vs->speed_frame = 0;
    if (Sys->game_speed == 1) vs->speed_step = 4;
    if (Sys->game_speed == 2) vs->speed_step = 2;
}

/* ---- round end -------------------------------------------------------------------------- */

void pl_round_end_clr(PlayerWork* p)
{
    /* the engine's dash, super-jump and recovery recognisers, so that no command half
       entered in this round completes in the next */
    memset(p->eng_com, 0, sizeof p->eng_com);
    p->win_hold = 0;
    p->fly = 0;
    // pl_win_end_ck uses up one count per call that reaches its wait, so Start is ignored for four
    // such calls before it can end the win pose.
    p->win_wait = 4;
}

// Reads the attack record without testing it, so ko_finish must rule out a null ko_atck first.
static s32 super_finish(const VsSysWork* vs)
{
    const u8* r = vs->ko_atck;
    if (r[2] & 0x20) return 1;
    PlayerWork* by = vs->ko_by;
    return by && by->kind == 0x12 && pl12_free_ck(by);
}

// Returns the finish kind for a round with a winner; a draw must not reach it. Only a super finish
// earns a bonus, and the first matching case decides: a team move with three active members gives
// BCD 50000000, with two 30000000, then the chain move 70000000, and any other super 10000000.
static s32 ko_finish(VsSysWork* vs)
{
    PlayerWork* w = point_of(vs, vs->winner);
    if (!vs->ko_atck) return FINISH_NORMAL; /* a blow without an attack record: no sounds */
    if (!super_finish(vs)) {
        if (w) pl_se_req(w, 66);
        na_req(31);
        return FINISH_NORMAL;
    }
    flash_finish_set();
    finish_ef_set();
    s32 kind;
    u32 bonus;
    const s32 side = vs->winner & 1;
    if (vs->team_sides && vs->members[side] >= 2) {
        kind = FINISH_TEAM;
        bonus = vs->members[side] >= 3 ? 0x50000000 : 0x30000000;
    } else if (w && w->team_move == 6) {
        kind = FINISH_CHAIN;
        bonus = 0x70000000;
    } else {
        kind = FINISH_SUPER;
        bonus = 0x10000000;
    }
    vs->finish_score = bonus;
    vs->finish_score_hi = 0;
    if (w) score_add(w, vs->finish_score_hi, vs->finish_score);
    if (PlayerWork* by = vs->ko_by) {
        if (by->kind == 0x1E && vs->ko_atck_no == 0x22)
            pl_voice_req(by, 32);
        else
            pl_se_req(by, 65);
    }
    na_req(32);
    return kind;
}

// Runs once as the fight phase ends, after the winner and time_over have been settled. It picks
// the finish kind, hands out the points and sets up the timers that vs_move_end_wait counts down.
void round_end_set(VsSysWork* vs)
{
    vs->ctrl = 0x02;
    vs->state = VS_END_WAIT;
    vs->timer2 = 150;
    vs->timer = 360;
    vs->win_flag = 1; /* the long and team win poses may play */
    /* The finish byte the win action reads: a round that ran out of time plays the time-over
       win and loss poses, a knock-out the others. */
    act_side_work.finish = vs->time_over ? 1 : 0;
    for (PlayerWork& p : pl_work) pl_round_end_clr(&p);
    s32 kind;
    if (vs->time_over) {
        vs_res_set(2);
        kind = vs->winner < 0 ? FINISH_TIME_DRAW : FINISH_TIME;
    } else {
        vs_msg_set(2);
        kind = vs->winner < 0 ? FINISH_DOUBLE_KO : ko_finish(vs);
        // Every second bit is set, so 8 of the 16 steps stand still and the knock-out plays at
        // half speed until vs_move_end_wait clears the mask.
        vs->slow_mask = 0xAAAA;
        Sys->hyper_bg = 0;
        vs->hyper_flag = 0;
    }
    vs->finish_kind = (u8)kind;
    round_pts_add(kind);
    // win_cnt_set at the end returns without counting unless this is set.
    vs->decided = 1;
    Sys->game_on = 1;
    PlayerWork* w = vs->winner >= 0 ? point_of(vs, vs->winner) : nullptr;
    if (w && !w->cpu && boss_stage(vs)) {
        // round_no is raised only later, in vs_move_win, so 0 and 1 here are the first two boss
        // rounds and 2 is the third, whose win starts the ending outside versus play.
        if (vs->round_no < 2) {
            boss_round_on(vs);
        } else if (!Sys->vs_play) {
            Sys->ending = 1;
            Sys->ending_ef = 1;
            vs->ending_wait = 1;
            vs->ending_cnt = 60;
            hyper_ef_set(w, 7);
            flash_ending_set();
        }
    }
    win_cnt_set(vs);
}

// In versus play a draw clears both streaks, a human win adds one up to 99 and clears the other
// side's, and a CPU win changes neither. Elsewhere a draw changes nothing, and a win extends the
// winner's no-loss count only if that side has had no member knocked out; otherwise the count
// returns to 0.
void win_cnt_set(VsSysWork* vs)
{
    if (!vs->decided) return;
    const s32 w = vs->winner;
    if (Sys->vs_play) {
        if (w < 0) {
            vs->win_streak[0] = vs->win_streak[1] = 0;
        } else if (!pl_work[w].cpu) {
            if (vs->win_streak[w] < 99) vs->win_streak[w]++;
            vs->win_streak[w ^ 1] = 0;
        }
        return;
    }
    if (w < 0) return;
    vs->no_loss_wins[w] = vs->ko_cnt[w] == 0 ? (u8)(vs->no_loss_wins[w] + 1) : 0;
}

// kind indexes the table unchecked and must be 0 to 6. In modes 0 and 7 the winner also gets 100
// less 50 per member lost: a super finish with one member lost gives 120 + 50 = 170.
void win_pts_add(s32 kind)
{
    const VsSysWork& vs = vs_sys_work;
    const u8 mode = Sys->game_mode;
    if (mode == 1 || mode == 5 || vs.winner < 0 || pl_work[vs.winner].cpu) return;
    d_point_add(win_pts_tbl[kind]);
    if (mode == 0 || mode == 7) d_point_add(100 - 50 * vs.ko_cnt[vs.winner]);
}

// human_sides holds one bit per side. With 3 both are human and the banner names the winning side;
// with 2 and winner 1, (2 >> 1) & 1 is 1 and the human win banner shows.
void win_mes_set()
{
    const VsSysWork& vs = vs_sys_work;
    if (vs.winner < 0)
        vs_res_set(0);
    else if (Sys->human_sides == 3)
        vs_res_set(6 + vs.winner);
    else
        vs_res_set((Sys->human_sides >> vs.winner) & 1 ? 4 : 5);
}

/* ---- the players at round end ----------------------------------------------------------- */

s32 pl_end_wait_ck(const PlayerWork* p)
{
    if (!p->be_flag) return 0;
    if (p->kind == CHAR_BOSS_A && p->vital <= 0) return p->act != ACT_DOWN;
    if (p->routine_no[1] != 0) return 1;
    return p->act != ACT_STAND && p->act != ACT_WIN && p->act != ACT_DOWN;
}

static s32 any_busy()
{
    for (const PlayerWork& p : pl_work)
        if (pl_end_wait_ck(&p)) return 1;
    return 0;
}

void pl_stand_all()
{
    for (PlayerWork& p : pl_work)
        if (p.act == ACT_WIN) pl_stand_ret(&p);
}

static void win_end_face(PlayerWork* p)
{
    pl_dir_set(p);
    pl_color_set(p, 1);
    scr_excep_set(p, 0, 0);
}

s32 pl_win_end_ck(PlayerWork* p)
{
    VsSysWork& vs = vs_sys_work;
    // Relies on the order of the phase enum: every phase up to the end wait returns 1 at once, and
    // only the later ones go through the checks below.
    if (vs.state <= VS_END_WAIT) {
        win_end_face(p);
        return 1;
    }
    if (Sys->ending || Sys->rule_m) {
        p->strike_safe = 3;
        p->hit_ok = 0;
        return 0;
    }
    const PlayerWork* o = p->opp;
    // The pose can be cut short only by the side that won by knock-out with exactly one active
    // member, and only while none of the opponent's PL_ST_WIN_CK bits are set.
    if (vs.winner != (p->side & 1) || vs.time_over || vs.members[p->side & 1] != 1 ||
        (o && (o->status & PL_ST_WIN_CK)))
        return 0;
    if (p->win_wait != 0) {
        p->win_wait--;
        p->strike_safe = 3;
        p->hit_ok = 0;
        return 0;
    }
    if (!(p->sw_now & 0x8000)) return 0;
    vs.ctrl = 0x01;
    vs.win_cancel = 1;
    p->win_hold |= 0x80;
    win_end_face(p);
    return 1;
}

/* ---- the phases ------------------------------------------------------------------------- */

static s32 timer_out(VsSysWork* vs)
{
    return --vs->timer <= 0;
}

// Clears the last knock-out's record, so that ko_finish judges only a blow of this round. Round 0
// waits a single frame, as do later rounds off the boss stage; a boss round after the first waits
// 420 or 300 frames.
static void vs_move_init(VsSysWork* vs)
{
    Sys->game_on = 1;
    Sys->hyper_bg = 0;
    vs->ctrl = 0x0A;
    vs->first_hit = vs->time_over = vs->ko_atck_no = 0;
    vs->ko_atck = nullptr;
    vs->ko_by = nullptr;
    vs->timer = 1;
    if (vs->round_no == 0) {
        scr_excep_set(nullptr, 11, 11);
    } else {
        if (boss_stage(vs)) {
            Sys->game_on = 0;
            vs->timer = vs->round_no == 1 ? 420 : 300;
            stage_work.level = vs->round_no == 1 ? 1 : 2;
        }
        pl_stand_all();
    }
    vs->state = VS_WAIT;
}

static void vs_move_wait(VsSysWork* vs)
{
    if (!timer_out(vs)) return;
    vs_rule_set(vs);
    vs->timer = vs->round_no == 0 ? 120 : 1;
    Sys->game_on = 0;
    vs->state = VS_APPEAR;
}

static void vs_move_appear(VsSysWork* vs)
{
    // Slots 0 and 3 are the point fighters of the two sides.
    for (s32 e : {0, 3})
        if (PlayerWork* p = vs->team[e]) p->push_off = 1;
    if (!timer_out(vs)) return;
    vs->timer = 250;
    vs->ctrl = 0x04;
    vs_msg_set(0);
    vs->state = VS_READY;
}

static void vs_move_ready(VsSysWork* vs)
{
    // Tested before the count: the phase starts at 250, so the fight message appears on the 191st
    // call, and the fight itself starts on the 250th.
    if (vs->timer == 60) vs_msg_set(1);
    if (!timer_out(vs)) return;
    scr_excep_clr();
    for (s32 i = 0; i < 2; i++) {
        /* held buttons do not count as new presses */
        const u16 w = side_sw_adrs[i] ? (u16)(*side_sw_adrs[i] & 0xBFF0) : 0;
        pl_work[i].sw_now = pl_work[i].sw_old = w;
    }
    // Fight with throws barred; vs_move_fight drops the bar when the 60-frame timer set below
    // reaches 0.
    vs->ctrl = 0x09;
    vs->timer = 60;
    vs->win_cancel = 0;
    if (boss_stage(vs) && vs->round_no >= 1) boss_stream_set(vs);
    vs->state = VS_FIGHT;
    pools_trace(vs->round_no, "start");
}

static void vs_move_fight(VsSysWork* vs)
{
    if (vs->timer != 0 && --vs->timer == 0) vs->ctrl = 0x01;
    // The knock-out is judged first, so one that falls on the frame the clock runs out still
    // counts as a knock-out. time_over_ck is reached only when there is none and round_time_ck
    // returns 0.
    if (!ko_ck(vs)) {
        if (round_time_ck(vs)) return;
        time_over_ck(vs);
    }
    round_end_set(vs);
}

// A freeze, the ending countdown, the flash and the super backdrop each hold the phase without
// using up its timers. After that the slow motion lasts until timer2 runs out, and the phase then
// waits for the fighters to settle. The 360-frame timer caps this, so a fighter who never settles
// cannot block the match.
static void vs_move_end_wait(VsSysWork* vs)
{
    if (vs->freeze) return;
    if (vs->ending_wait) {
        if (--vs->ending_cnt != 0) return;
        vs->ending_wait = 0;
    }
    if (flash_flag_get() || Sys->hyper_bg) return;
    if (!timer_out(vs)) {
        if (vs->timer2 != 0) vs->timer2--;
        if (vs->timer2 > 0) return;
        vs->slow_mask = 0;
        if (any_busy()) return;
    }
    vs->slow_mask = 0;
    win_mes_set();
    cpu_level_perfect();
    if (vs->winner == 1 || vs->time_over) vs->ctrl = 0x0A;
    vs->state = VS_WIN;
    vs->timer = 130;
}

static s32 boss_next(const VsSysWork* vs)
{
    if (vs->winner < 0 || !boss_stage(vs)) return 0;
    const PlayerWork* l = point_of(vs, vs->winner ^ 1);
    return l && (l->status & PL_ST_BOSS_NEXT);
}

static void vs_move_win(VsSysWork* vs)
{
    if (!timer_out(vs)) return;
    for (PlayerWork& p : pl_work) combo_reset(&p);
    // Raised before the branches below, so from here on the round just played is round_no - 1, as
    // the pool traces write it, and the third round reads as 3.
    vs->round_no++;
    if (boss_next(vs)) {
        vs->ctrl = 0x02;
        vs->timer = 360;
        vs->state = VS_BOSS;
        return;
    }
    vs->timer = 120;
    vs->state = VS_BONUS;
    s3l_fade_out_set(60);
    const PlayerWork* w = vs->winner >= 0 ? point_of(vs, vs->winner) : nullptr;
    // Without a human winner there is no bonus screen: the bonus phase set above is replaced by
    // the exit, which keeps the 120-frame timer, or 210 after the third boss round.
    if (!w || w->cpu) {
        vs->state = VS_EXIT;
        if (boss_stage(vs) && vs->round_no == 3) vs->timer += 90;
        return;
    }
    s32 sum = 0;
    for (s32 i = 0; i < 3; i++)
        if (const PlayerWork* p = vs->team[(vs->winner & 1) * 3 + i]) sum += p->vital;
    // Full vitality for all three is 3 * 144 = 432. Any other sum sends 0x83, the same banner with
    // VS_RES_NOW set, so it ends at once and goes straight to the bonus screen.
    vs_res_set(sum == 3 * VITAL_FULL ? 3 : 0x83); /* the perfect banner opens the bonus screen */
}

// Leaves as soon as no fighter is busy, or after 360 frames at the latest. It returns to VS_INIT
// with the match record kept, so the raised round_no makes the next set-up a later boss round.
static void vs_move_boss(VsSysWork* vs)
{
    if (!timer_out(vs) && any_busy()) return;
    round_time_init();
    if (boss_next(vs)) {
        pl_boss_change(point_of(vs, vs->winner ^ 1)->kind == CHAR_BOSS_A ? 0 : 1);
        s3l_fade_out_set(60);
    }
    pools_trace(vs->round_no - 1, "end");
    vs->state = VS_INIT;
}

static void vs_move_bonus(VsSysWork* vs)
{
    if (!timer_out(vs)) return;
    // A step of 0 turns the extra logic frames off for the rest of the match.
    vs->speed_step = vs->speed_cnt = vs->speed_frame = 0;
    // With 0 the exit phase passes on its first call, since timer_out counts to -1; the ending
    // replaces it with a 390-frame wait.
    vs->timer = 0;
    if (Sys->ending) {
        vs->timer = 390;
        work_list_kill(11);
        work_list_kill(12);
    }
    vs->state = VS_EXIT;
}

static void vs_move_exit(VsSysWork* vs)
{
    if (!timer_out(vs)) return;
    pools_trace(vs->round_no - 1, "end");
    play_step_set(3);
}

typedef void VsMoveFn(VsSysWork* vs);
// Indexed by state, so the order must match the phase enum.
static VsMoveFn* const vs_jmp[10] = {
    vs_move_init,     vs_move_wait, vs_move_appear, vs_move_ready, vs_move_fight,
    vs_move_end_wait, vs_move_win,  vs_move_boss,   vs_move_bonus, vs_move_exit,
};

// Runs one phase per call, so a phase chosen now first runs on the next call. A round goes from
// init through wait, appear, ready, fight and end wait to win; from there a further boss form
// leads back to init, a human winner goes on to bonus and exit, and any other result goes to exit
// directly. The texts are drawn after the phase and so show its changes.
void vs_sys_move()
{
    VsSysWork* vs = vs_sys_w;
    if (vs->state < 10) vs_jmp[vs->state](vs);
    vazir_level_disp();
    if (Sys->training) training_disp();
}

/* ---- dust flags of the stage objects ---------------------------------------------------- */

u8 land_flag_get()
{
    return vs_sys_work.land_flag;
}
u8 wall_flag_get()
{
    return vs_sys_work.wall_flag;
}

typedef u8 SideFlagFn();
static SideFlagFn* const side_flag_jmp[2] = {land_flag_get, wall_flag_get};

u8 side_flag_get(s32 kind)
{
    // Only the low bit counts: even kinds read the landing flag, odd ones the wall flag.
    return side_flag_jmp[kind & 1]();
}

void side_flag_clr()
{
    vs_sys_work.land_flag = vs_sys_work.wall_flag = 0;
}
} /* namespace GAME_NS */
