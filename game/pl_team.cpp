/* Team play: the team changes a fighter asks for (tag, next member, variable counter, team
   and delayed super moves, snapback, assist), the team-change action and its entries and
   exits, the frame's team checks, and the super-move start. */
#include "game/pl_team.h"
#include "game/effect.h"
#include "game/hud.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_combo.h"
#include "game/pl_damage.h"
#include "game/pl_fly.h"
#include "game/pl_gauge.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "platform/log.h"

#include <cstring>
#include <utility>

namespace GAME_NS {
// Carries out team changes in two stages. A request in change, or call_req for an assist, is
// turned by team_change_ck into new positions and an ACT_CHANGE action; act_change then runs each
// fighter's change_step frame by frame, flying partners in and hopping leavers out until
// pl_change_out parks them. The frame checks count finished partners, replace a knocked-out point
// and offer the delayed super. team_pos and vs_sys_work.team have to agree, so positions are moved
// through pos_set. The super-move starts at the end handle gauge, effects and the stop.
GAME_VAR u8 team_auto_gauge;

/* The entry arcs start this far behind the fighter's place and fly for about 21 frames. */
constexpr f32 IN_DIST = 640.0f;
constexpr f32 IN_SHIFT = 26.666666f;
constexpr f32 IN_HEIGHT = 137.14285f;
constexpr f32 IN_GRAVITY = -1.6071428f;
constexpr f32 OFF_SCREEN = 133.33333f;
constexpr f32 OFF_STAGE = 106.666664f;

/* A character's assist approach offset by assist type, in design units. The character data
   gives none, so every character arcs in as a delayed-super partner does. */
static u8 change_in_ofs(const PlayerWork*)
{
    return 16;
}

/* ---- helpers ---------------------------------------------------------------------------- */

/* The team moves' log (ZELT_TRACE_TEAM=1): one line as each runs, "team: side S what". */
static void team_trace(const PlayerWork* p, const char* what, const PlayerWork* other)
{
    if (!host_trace_team) return;
    if (other)
        host_log("team: side %d %s %02X with %02X (frame %u)", p->side & 1, what, p->kind,
                 other->kind, host_frame());
    else
        host_log("team: side %d %s %02X (frame %u)", p->side & 1, what, p->kind, host_frame());
}

static PlayerWork* member_at(s32 side, s32 pos)
{
    return vs_sys_work.team[(side & 1) * 3 + pos % 3];
}
static s32 alive(const PlayerWork* r)
{
    return r && r->vital > 0;
}
static s32 free_partner(const PlayerWork* r)
{
    return alive(r) && r->partner_busy == 0;
}
// Moves one record only: its former entry in the table still names it until another record is
// written there, so a swap takes a call for each member.
static void pos_set(PlayerWork* p, s32 pos)
{
    p->team_pos = (u8)pos;
    vs_sys_work.team[(p->side & 1) * 3 + pos % 3] = p;
}
static void routine_set(PlayerWork* p, u8 r0, u8 r1, u8 r2, u8 r3)
{
    p->routine_no[0] = r0;
    p->routine_no[1] = r1;
    p->routine_no[2] = r2;
    p->routine_no[3] = r3;
}
static f32 dir_x(const PlayerWork* p)
{
    return p->face == 1 ? 1.0f : -1.0f;
}
static void speeds_clr(PlayerWork* p)
{
    for (int i = 0; i < 3; i++) p->spd[i] = p->acc[i] = 0.0f;
}
// Position moves before speed, so a launch speed acts in full on its first frame. The frame count
// of in_arc_set's arc rests on this order.
static void move_spd(PlayerWork* p)
{
    for (int i = 0; i < 2; i++) {
        p->pos[i] += p->spd[i];
        p->spd[i] += p->acc[i];
    }
}
static void sw_clr(PlayerWork* p)
{
    p->sw_now = p->sw_old = p->sw_old2 = p->sw_old3 = p->sw_new = 0;
    p->sw_mnow = p->sw_mold = p->sw_mnew = 0;
}
static s32 has_slot(const PlayerWork* p, s32 slot)
{
    return p->tbl && pl_tbl_entry(p, slot) != nullptr;
}
/* The character's part of a team move; without one the fighter returns to neutral. */
static void team_slot_call(PlayerWork* p, s32 slot)
{
    if (has_slot(p, slot))
        pl_tbl_call(p, slot);
    else
        pl_stand_ret(p);
}
static void unhittable(PlayerWork* p)
{
    p->hit_ok = 0;
    p->strike_safe = 3;
}
/* A partner called onto the field: active, not yet drawn, in the team-change action. */
static void partner_wake(PlayerWork* r, u8 step, u8 move)
{
    r->be_flag = 1;
    r->disp_on = 0;
    routine_set(r, 1, 0, 0, 0);
    act_st_set(r, ACT_CHANGE);
    r->change_step = step;
    r->team_move = move;
}
static void place_as(PlayerWork* r, const PlayerWork* p)
{
    r->face = p->face;
    r->facing = p->facing;
    r->pos[0] = p->pos[0];
    r->pos[1] = p->pos[1];
    r->pos[2] = p->pos[2];
    r->frame.shadow = 0xFF;
}
static void opp_darken(PlayerWork* p)
{
    for (s32 m = 0; m < 3; m++) pl_color_set(&pl_work[m * 2 + ((p->side & 1) ^ 1)], 2);
}
static void flash_at(PlayerWork* p, const f32* ofs, void (*set)(const f32*))
{
    // Offsets are given for a fighter facing left, so facing 1 flips x. A null offset puts the
    // flash on the fighter's own position.
    f32 pos[3] = {p->pos[0], p->pos[1], p->pos[2]};
    if (ofs) {
        pos[0] += p->facing == 1 ? -ofs[0] : ofs[0];
        pos[1] += ofs[1];
    }
    set(pos);
}
static void show_set(PlayerWork* p, u8 level)
{
    p->hyper_show = level;
    p->hyper_show_time = 16;
    // Side in the high nibble, level in the low one: side 1 at level 4 gives 0x14, and
    // hyper_bg_se_ck takes the side out again.
    vs_sys_work.hyper_flag = (u8)((p->side & 1) * 16 + level);
}

/* ---- changing places -------------------------------------------------------------------- */

void pl_change_set(PlayerWork* in, PlayerWork* out)
{
    out->red_wait = 300;
    combo_reset(out);
    pl_voice_req(out, 43);
    pl_tlocal_init(out);
    /* The input words, buffers, command states and the timers after them; the chain table
       of the normal attacks is the character's and stays. */
    u8* b = reinterpret_cast<u8*>(out);
    memset(b + offsetof(PlayerWork, sw_now), 0,
           offsetof(PlayerWork, chain_tbl) - offsetof(PlayerWork, sw_now));
    // Stops short of gauge_val, because that pointer to the side's gauge must outlive the change.
    // Both clears depend on the field order in PlayerWork.
    memset(b + offsetof(PlayerWork, delay_time), 0,
           offsetof(PlayerWork, gauge_val) - offsetof(PlayerWork, delay_time));
    pl_sw_set(in);
    // Red vitality beyond what the entering fighter really has is given up here.
    in->vital_red = in->vital;
    in->hit_flag = 0xFF;
    in->partner_busy = 0;
    in->drain_wait = 100;
    em_round_init(in);
}

void pl_change_out(PlayerWork* p)
{
    // Drops the action, inputs, locks, boosts and freeze, so that none of them comes back with the
    // fighter's next entry. Vitality and team position are left as they are.
    team_trace(p, "out", nullptr);
    p->be_flag = 0;
    p->disp_on = 0;
    routine_set(p, 1, 0, 0, 0);
    p->stage_end_flag = 0;
    combo_reset(p);
    p->act_old = p->act = 0;
    p->input_lock = p->sp_lock = 0;
    p->frame.cancel = 0;
    p->posture = 0;
    memset(p->eng_com, 0, sizeof p->eng_com);
    com_char_clr(p);
    sw_clr(p);
    p->pos[1] = p->floor_y;
    // Parked outside the stage, 106.67 units past the limit at its back.
    p->pos[0] = p->facing == 1 ? scr_work.limit_left - OFF_STAGE : scr_work.limit_right + OFF_STAGE;
    p->hyper_show = p->hyper_show_time = 0;
    p->speed_up = 0;
    p->atck_up_time = p->def_up_time = 0;
    p->atck_up = p->def_up = 0;
    p->speed_time[0] = p->speed_time[1] = 0;
    p->delay_on = p->delay_time = 0;
    p->freeze_move = p->freeze_move_time = 0;
}

/* ---- the entries ------------------------------------------------------------------------ */

/* After a knock-out and a snapback: the member drops in from above the screen behind the
   opponent's back. */
void change_in(PlayerWork* p)
{
    pos_set(p, 0);
    p->disp_on = 1;
    p->be_flag = 1;
    p->team_move = 2;
    const PlayerWork* o = p->opp;
    p->pos[0] = (o && o->face == 1) ? scr_work.right + OFF_SCREEN : scr_work.left - OFF_SCREEN;
    p->pos[1] = p->floor_y;
    // The direction is settled before the member is lifted 411 units, and before dir_x needs it
    // for the sideways speed of 13.33 per frame.
    pl_dir_set(p);
    p->pos[1] += 411.42856f;
    p->spd[1] = -8.571428f;
    p->acc[1] = PL_GRAVITY;
    p->spd[0] = 13.333333f * dir_x(p);
    p->acc[0] = 0.0f;
    p->routine_no[0] = 1;
    p->routine_no[1] = 0;
    act_st_set(p, ACT_JUMP_AIR);
    p->routine_no[2] = p->routine_no[3] = 1;
    p->air_atck = 0x11;
    p->air_act_used = 0;
    p->wall_jump_cnt = 1;
    // 4 is more than pl_air_jump_max returns (1 or 2), so the drop-in allows no air jump.
    p->air_jump = 4;
    p->posture = 2;
    p->wall_off = 18;
    p->sp_lock = 22;
    p->recover_time = 30;
    p->jump_dir = 0;
    pl_char_set(p, 1, 10);
    pl_color_set(p, 1);
}

static s32 at_front_limit(const PlayerWork* p)
{
    return (p->wall_hit & (p->face == 1 ? 1 : 2)) != 0;
}

/* The arc from 640 units behind: shift is how far behind its place the fighter lands. */
static void in_arc_set(PlayerWork* p, f32 shift)
{
    // x covers the 640 units in 21 moves of 30.48. The upward speed starts at -137.14 / 20 + 16.07
    // = 9.21 and loses 1.607 per move: the height is still 16.07 after 20 moves and -6.86 after
    // 21, so the landing falls on the move that reaches the place aimed for.
    const f32 d = -IN_DIST * dir_x(p);
    // A fighter at the limit ahead lands on the place itself, without the shift, so wall_hit must
    // hold the wanted value before the call.
    if (!at_front_limit(p)) p->pos[0] -= shift * dir_x(p);
    p->pos[0] += d;
    p->spd[0] = -d / 21.0f;
    p->acc[0] = 0.0f;
    p->pos[1] = p->floor_y + IN_HEIGHT;
    p->acc[1] = IN_GRAVITY;
    p->spd[1] = (p->floor_y - p->pos[1]) / 20.0f + 16.071428f;
}

void pl_change_in_set(PlayerWork* p)
{
    // Partners land in a row: position 1 is 26.67 units behind the place, position 2 is 53.33.
    in_arc_set(p, p->team_pos * IN_SHIFT);
}
void pl_change_in_set2(PlayerWork* p)
{
    in_arc_set(p, IN_SHIFT);
}
void pl_assist_in_set(PlayerWork* p)
{
    in_arc_set(p, change_in_ofs(p) * PL_X_UNIT);
}

/* ---- the change kinds ------------------------------------------------------------------- */

void change_tag(PlayerWork* p)
{
    // The partner takes the point at once and starts beyond the screen edge behind the leaver, 137
    // units up, in the CHG_T_KICK step. The leaver stays in its own action, which takes it out.
    // Kinds 7 and 8 run the same way and differ only in the team_move they leave.
    PlayerWork* r = member_at(p->side, p->partner_no);
    if (!r || r == p) return;
    pos_set(p, p->partner_no);
    pos_set(r, 0);
    r->be_flag = 1;
    r->disp_on = 1;
    routine_set(r, 1, 0, 0, 0);
    act_st_set(r, ACT_CHANGE);
    r->change_step = CHG_T_KICK;
    p->team_move = r->team_move = p->change;
    r->pos[0] = p->face == 1 ? scr_work.left - OFF_SCREEN : scr_work.right + OFF_SCREEN;
    r->pos[1] = r->floor_y + IN_HEIGHT;
    r->wall_off = 8;
    r->frame.shadow = 0xFF;
    pl_dir_set(r);
    unhittable(p);
    combo_reset(p);
    pl_change_set(r, p);
    team_trace(r, "tag in", p);
}

void change_next(PlayerWork* p)
{
    const s32 s = p->side & 1;
    // A member that was not the point only leaves. If it is knocked out in position 1 it trades
    // with a living member in 2, so the next in line is alive.
    if (p->team_pos != 0) {
        p->be_flag = 0;
        p->disp_on = 0;
        PlayerWork* m2 = member_at(s, 2);
        if (p->team_pos == 1 && p->vital <= 0 && alive(m2) && m2 != p) {
            pos_set(p, 2);
            pos_set(m2, 1);
        }
        return;
    }
    PlayerWork* m1 = member_at(s, 1);
    PlayerWork* m2 = member_at(s, 2);
    if (!alive(m1) && alive(m2)) { /* only the last member lives: it comes in */
        pos_set(m2, 1);
        pos_set(m1, 2);
        std::swap(m1, m2);
    }
    if (!alive(m1)) return;
    // The old point goes behind the living: with both partners alive A B C becomes B C A, with C
    // out it becomes B A C. change_in gives the newcomer position 0 afterwards.
    if (alive(m2)) {
        pos_set(p, 2);
        pos_set(m2, 1);
    } else {
        pos_set(p, 1);
    }
    p->be_flag = 0;
    p->disp_on = 0;
    change_in(m1);
    pl_change_set(m1, p);
}

void change_vcounter(PlayerWork* p)
{
    PlayerWork* r = member_at(p->side, p->partner_no);
    if (!free_partner(r) || r == p) return;
    partner_wake(r, CHG_ZERO, 3);
    r->freeze_move = 0xFF;
    r->freeze_move_time = 16;
    pos_set(r, 0);
    pos_set(p, p->partner_no);
    place_as(r, p);
    pl_dir_set(r);
    pl_change_in_set2(r);
    pl_change_set(r, p);
    pl_hyper_scr_flash(r);
}

void change_unison(PlayerWork* p)
{
    // Kept in advance, because a start that goes through team_hyper_flash overwrites change with
    // 5.
    const u8 kind = p->change;
    if (has_slot(p, PLT_SP_UNISON)) pl_tbl_call(p, PLT_SP_UNISON);
    p->team_move = kind;
    team_trace(p, "team super", nullptr);
}

void change_gattai(PlayerWork* p)
{
    const s32 s = p->side & 1;
    // n counts the leader. team_cnt comes in as the number wanted and goes out as the number
    // found, and the gauge pays by that: 3 wanted with one partner busy gives 2 fighters and 2
    // levels.
    s32 n = 1;
    p->gattai_bits = (u8)(1u << ((p->slot >> 1) & 7));
    for (s32 pos = 1; pos <= 2 && n < p->team_cnt; pos++) {
        PlayerWork* r = member_at(s, pos);
        if (!free_partner(r) || r == p) continue;
        partner_wake(r, CHG_GATTAI, 5);
        r->freeze_move = 0xFF;
        r->freeze_move_time = 16;
        place_as(r, p);
        sw_clr(r);
        // team_flags goes by team position, for team_end_ck; gattai_bits goes by member number
        // (slot / 2), which stays the same when positions change.
        vs_sys_work.team_flags[s] |= (u8)(1u << pos);
        n++;
        p->gattai_bits |= (u8)(1u << ((r->slot >> 1) & 7));
        team_trace(r, "team super joined by", p);
    }
    p->team_cnt = (u8)n;
    pl_gauge_sub(p, n);
}

void change_hyper(PlayerWork* p)
{
    const s32 s = p->side & 1;
    PlayerWork* r = member_at(s, p->partner_no);
    if (!free_partner(r) || r == p) return;
    catch_ko_ck(p); /* victims it still holds fly off knocked out */
    scr_excep_clr();
    partner_wake(r, CHG_HYPER, 6);
    r->freeze_move = 0xFF;
    r->freeze_move_time = 16;
    unhittable(r);
    r->delay_on = r->delay_time = 0;
    const u8 from = p->partner_no;
    pos_set(r, 0);
    PlayerWork* m2 = member_at(s, 2);
    // With the partner from position 1 and C alive, A B C becomes B C A; with C out, B A C. A
    // partner from position 2 is still listed there after pos_set(r, 0), so r is ruled out here
    // and the leaver takes that place.
    if (alive(m2) && m2 != r && m2 != p) {
        pos_set(p, 2);
        pos_set(m2, 1);
    } else {
        pos_set(p, from);
    }
    routine_set(p, 1, 0, 0, 0);
    act_st_set(p, ACT_CHANGE);
    p->change_step = CHG_OUT;
    unhittable(p);
    combo_reset(p);
    place_as(r, p);
    // pl_change_in_set2 asks at_front_limit, so the partner needs the leaver's wall contact before
    // its arc is set.
    r->wall_hit = p->wall_hit;
    pl_dir_set(r);
    pl_change_in_set2(r);
    pl_change_set(r, p);
    // Takes no gauge: the levels are paid when the partner's move reaches pl_hyper_start with
    // team_move 6.
    pl_hyper_lvup_flash(r);
    combo_dm_clr(r);
    team_trace(r, "delayed super", p);
}

void change_snap(PlayerWork* p)
{
    if (p->team_pos != 0) return;
    const s32 s = p->side & 1;
    PlayerWork* r = member_at(s, p->partner_no);
    // partner_no ^ 3 turns 1 into 2 and 2 into 1: if the member asked for is knocked out, the
    // other one is forced in.
    if (!alive(r) || r == p) r = member_at(s, (p->partner_no ^ 3) & 3);
    if (!alive(r) || r == p) return;
    // Has to come before change_in, which overwrites r->team_pos with 0.
    pos_set(p, r->team_pos);
    p->be_flag = 0;
    p->disp_on = 0;
    change_in(r);
    pl_change_set(r, p);
    pl_change_out(p);
}

void change_delay(PlayerWork* point)
{
    const s32 s = point->side & 1;
    PlayerWork* r = member_at(s, point->partner_no);
    if (!free_partner(r) || r == point) return;
    partner_wake(r, CHG_ASSIST, 8);
    place_as(r, point);
    sw_clr(r);
    // An assist keeps its team position; this flag and team_cnt 1 let team_end_ck count it off
    // when it has finished.
    vs_sys_work.team_flags[s] |= (u8)(1u << r->team_pos);
    point->team_cnt = 1;
    team_trace(r, "assist", point);
}

typedef void ChangeFn(PlayerWork* p);
static ChangeFn* const change_jmp[10] = {
    nullptr,         /* 0 none */
    change_tag,      /* 1 tag */
    change_next,     /* 2 next member after a knock-out */
    change_vcounter, /* 3 variable counter */
    change_unison,   /* 4 team super move */
    change_gattai,   /* 5 its partners join */
    change_hyper,    /* 6 delayed super move */
    change_tag,      /* 7 */
    change_tag,      /* 8 */
    change_snap,     /* 9 snapback */
};

void team_change_ck()
{
    for (PlayerWork& p : pl_work) {
        const u8 kind = p.change;
        if (kind == 0) continue;
        if (kind < 10) change_jmp[kind](&p);
        /* A kind may ask for the next one (the team super's leader asks its partners in). */
        if (p.change == kind) p.change = 0;
    }
    // Assists come after the changes, so the request is read from whoever is the point by now.
    for (s32 s = 0; s < 2; s++) {
        PlayerWork* pt = member_at(s, 0);
        if (!pt || !pt->call_req) continue;
        change_delay(pt);
        pt->call_req = 0;
    }
}

/* ---- the team-change action ------------------------------------------------------------- */

static u8 anim_end(PlayerWork* p)
{
    // Steps the animation as well as reporting its end, so it stands in for pl_char_move; calling
    // both in one frame would advance twice.
    return pl_char_move(p) & 0x80;
}

static void act_change_tag(PlayerWork* p)
{
    // Timer 16 runs out on the 17th call of step 1. The tag asked for then is carried out by
    // team_change_ck, while this fighter plays its animation to the end and then leaves.
    switch (p->routine_no[2]) {
    case 0:
        p->timer = 16;
        p->pos[1] = p->floor_y;
        p->posture = 0;
        pl_dir_set(p);
        pl_char_set(p, 24, 0);
        p->routine_no[2] = 1;
        break;
    case 1:
        pl_char_move(p);
        if (--p->timer < 0) {
            p->change = 1;
            p->routine_no[2] = 2;
        }
        break;
    default:
        if (anim_end(p)) {
            p->change_step = CHG_OUT;
            p->routine_no[2] = 0;
        }
        break;
    }
}

static void act_change_tag_air(PlayerWork* p)
{
    p->change = 1;
    p->change_step = CHG_OUT;
    p->routine_no[2] = 0;
}

static void act_change_out_init(PlayerWork* p)
{
    p->fly = 0;
    pl_color_set(p, 1);
    pl_voice_req(p, 43);
    // In the air the fighter recovers and falls first (steps 1 and 2); on the floor it goes
    // straight to the bound (3). A special or super move loses its momentum here, other actions
    // keep drifting.
    if (p->pos[1] > p->floor_y) {
        p->routine_no[2] = 1;
        pl_char_set(p, 13, 30);
        if (p->act_old == ACT_SPECIAL || p->act_old == ACT_HYPER) {
            speeds_clr(p);
            p->acc[1] = PL_GRAVITY;
        }
    } else {
        speeds_clr(p);
        p->pos[1] = p->floor_y;
        p->routine_no[2] = 3;
    }
}
static void act_change_out_recover(PlayerWork* p)
{
    move_spd(p);
    pl_fall_limit(p);
    if (anim_end(p)) {
        // From here the fall is treated as a super jump: sjump 1 selects pl_jump_move's limits and
        // lets pl_sjump_top_ck change the gravity.
        p->routine_no[2] = 2;
        p->jump_dir = 1;
        p->sjump = 1;
        p->posture = 2;
        p->acc[1] = PL_GRAVITY;
        pl_char_set(p, 1, 11);
    }
    if (p->spd[1] <= 0.0f && pl_land_ck(p)) p->routine_no[2] = 3;
}
static void act_change_out_fall(PlayerWork* p)
{
    pl_char_move(p);
    pl_jump_move(p);
    pl_fall_limit(p);
    pl_sjump_top_ck(p);
    if (p->spd[1] <= 0.0f && pl_land_ck(p)) p->routine_no[2] = 3;
}
static void act_change_out_bound(PlayerWork* p)
{
    // Starts a backward hop whenever the fighter is on the floor and not rising, so it hops on
    // until scr_in_ck finds it off the screen and pl_change_out parks it. The launch speed of
    // 17.14 makes the test fail while it rises.
    if (p->pos[1] <= p->floor_y && p->spd[1] <= 0.0f) {
        p->pos[1] = p->floor_y;
        p->spd[0] = -16.666666f * dir_x(p);
        p->spd[1] = 17.142857f;
        p->acc[0] = 0.0f;
        p->acc[1] = PL_GRAVITY;
        p->posture = 2;
        pl_char_set(p, 24, 2);
    }
    move_spd(p);
    pl_char_move(p);
    if (!scr_in_ck(p)) {
        p->be_flag = 0;
        p->disp_on = 0;
        pl_change_out(p);
        team_mark_set(p);
    }
}
static void act_change_out_hop(PlayerWork* p)
{
    act_change_out_bound(p);
}
static PlFn* const act_change_out_jmp[5] = {
    act_change_out_init,  act_change_out_recover, act_change_out_fall,
    act_change_out_bound, act_change_out_hop,
};
static void act_change_out(PlayerWork* p)
{
    /* The screen wall would hold the fighter on screen for good: it is off while it leaves. */
    p->push_off = 2;
    p->wall_off = 2;
    if (p->routine_no[2] == 0) act_change_out_init(p);
    if (p->routine_no[2] == 0) return;
    act_change_out_jmp[p->routine_no[2] % 5](p);
}

/* The entering partners: an arc in with the fighter drawn again, then the landing. */
static void enter_init(PlayerWork* p, bool arc)
{
    p->freeze_move = 0xFF;
    p->freeze_move_time = 16;
    // Cleared before the arc, so at_front_limit is false there and the shift applies. Callers pass
    // arc as false when the change itself has already set the arc.
    p->wall_hit = 0;
    p->disp_on = 1;
    if (arc) pl_change_in_set(p);
    p->stun_res = STUN_RES;
    pl_char_set(p, 1, 1);
    pl_color_set(p, 1);
    p->timer = 0;
    p->routine_no[2] = 1;
}
/* 1 on the frame the entering fighter lands. */
static s32 enter_move(PlayerWork* p)
{
    if (p->timer > 0) {
        p->timer--;
        return 0;
    }
    pl_char_move(p);
    move_spd(p);
    if (p->spd[1] > 0.0f || p->pos[1] > p->floor_y) return 0;
    p->pos[1] = p->floor_y;
    p->posture = 0;
    speeds_clr(p);
    p->freeze_move = 0;
    return 1;
}
static void land_ef(PlayerWork* p)
{
    const f32 pos[3] = {p->pos[0], p->floor_y, p->pos[2]};
    land_ef_set(pos, 0);
}

static void act_change_gattai(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        enter_init(p, true);
        // Set after enter_init, which zeroes timer: position 1 starts at once and position 2 ten
        // frames later.
        p->timer = (s16)(p->team_pos * 10 - 10);
        return;
    }
    if (!enter_move(p)) return;
    pl_char_set(p, 0, 0);
    land_ef(p);
    team_slot_call(p, PLT_SP_GATTAI);
}

static void act_change_vcounter(PlayerWork* p)
{
    // The defender's half of the counter: it asks for the partner with change 3 and from its next
    // call is on its way out. The partner's half runs in act_change_zero.
    if (p->routine_no[2] == 0) {
        p->pos[1] = p->floor_y;
        p->posture = 0;
        pl_char_set(p, 24, 1);
        p->change = 3;
        clash_ef_set(p->contact, p->facing == 1);
        pl_se_req(p, 63);
        p->routine_no[2] = 1;
        return;
    }
    p->change_step = CHG_OUT;
    p->routine_no[2] = 0;
}

static void act_change_zero(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        enter_init(p, false);
        return;
    }
    if (!enter_move(p)) return;
    pl_char_set(p, 0, 0);
    land_ef(p);
    p->counter_banner = 60;
    team_slot_call(p, PLT_SP_ZERO);
}

static void act_change_assist(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->wall_hit = 0;
        p->disp_on = 1;
        pl_assist_in_set(p);
        p->stun_res = STUN_RES;
        pl_char_set(p, 1, 1);
        pl_color_set(p, 1);
        p->timer = 0;
        p->routine_no[2] = 1;
        return;
    }
    if (!enter_move(p)) return;
    pl_char_set(p, 0, 0);
    land_ef(p);
    const PlayerWork* pt = member_at(p->side, 0);
    if (pt && pt->routine_no[1] > 1) { /* the point is thrown or hit: the assist gives up */
        pl_act_set(p, ACT_STAND);
        return;
    }
    team_slot_call(p, PLT_SP_ASSIST);
}

static void act_change_hyper(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        enter_init(p, false);
        return;
    }
    if (!enter_move(p)) return;
    // The sub-steps go back to 0 for the new action, and the move to perform is the one put by in
    // sp_no_keep.
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    p->sp_no = p->sp_no_keep;
    act_st_set(p, ACT_HYPER);
    land_ef(p);
}

static void act_change_t_kick(PlayerWork* p)
{
    if (has_slot(p, PLT_T_KICK)) {
        pl_tbl_call(p, PLT_T_KICK);
        return;
    }
    /* Without an entry attack the partner drops to the floor where it stands. */
    p->acc[1] = PL_GRAVITY;
    move_spd(p);
    if (p->pos[1] <= p->floor_y) {
        speeds_clr(p);
        p->pos[1] = p->floor_y;
        pl_stand_ret(p);
    }
}

static void act_change_call(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        pl_char_set(p, 24, 3);
        if (p->float_stance) p->pos[1] = p->float_y;
        p->routine_no[2] = 1;
        return;
    }
    if (anim_end(p)) pl_stand_ret(p);
}

static void act_change_assist_end(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        speeds_clr(p);
        p->timer = 40;
        pl_char_set(p, 24, 4);
        p->routine_no[2] = 1;
        return;
    }
    pl_char_move(p);
    if (--p->timer <= 0) {
        p->change_step = CHG_OUT;
        p->routine_no[2] = 0;
    }
}

static PlFn* const act_change_jmp[CHG_STEP_MAX] = {
    act_change_tag,        /* 0 */
    act_change_tag_air,    /* 1 */
    act_change_out,        /* 2 */
    act_change_gattai,     /* 3 */
    act_change_vcounter,   /* 4 */
    act_change_zero,       /* 5 */
    act_change_out,        /* 6 */
    act_change_assist,     /* 7 */
    act_change_hyper,      /* 8 */
    act_change_t_kick,     /* 9 */
    act_change_call,       /* 10 */
    act_change_assist_end, /* 11 */
};

void act_change(PlayerWork* p)
{
    // Renewed on each call, so strike_safe is at least 2 throughout the change, while a larger
    // value such as unhittable's 3 is kept.
    if (p->strike_safe < 2) p->strike_safe = 2;
    const u8 step = p->change_step;
    // Entering fighters can start beyond the screen edge, where its wall would hold them, so
    // wall_off is renewed for them; for leaving ones it is push_off.
    if (step == CHG_GATTAI || step == CHG_ZERO || step == CHG_ASSIST || step == CHG_HYPER ||
        step == CHG_T_KICK)
        p->wall_off = 2;
    else if (step == CHG_OUT || step == CHG_OUT2 || step == CHG_TAG || step == CHG_ASSIST_END)
        p->push_off = 2;
    act_change_jmp[step % CHG_STEP_MAX](p);
}

void act_change_init(PlayerWork* p)
{
    p->routine_no[2] = p->routine_no[3] = 0;
}

/* ---- the knocked-out point ------------------------------------------------------------- */

void pl_down_team_ck(PlayerWork* p)
{
    if (p->vital > 0) return;
    VsSysWork& vs = vs_sys_work;
    const s32 s = p->side & 1;
    if (vs.state <= 4) {
        switch (p->routine_no[2]) {
        case 0: {
            const bool partner = alive(member_at(s, 1)) || alive(member_at(s, 2));
            // The point's 60 is first counted down in this same call, so the change can follow on
            // the 61st. Other members do not wait.
            p->timer2 = p->team_pos == 0 ? 60 : 0;
            if (partner) p->strike_safe = 2;
            p->routine_no[2] = 1;
            [[fallthrough]];
        }
        case 1:
            if (p->timer2 > 0) {
                p->timer2--;
                return;
            }
            // Stays in step 1 until one member of the side is left on the field and the lock is
            // gone. With three knocked out nobody remains to bring in.
            if (vs.members[s] != 1 || p->team_lock || vs.ko_cnt[s] >= 3) return;
            pl_appear_set(p);
            p->change = 2;
            p->routine_no[2] = 2;
            return;
        default:
            return;
        }
    }
    // After the fight a knocked-out fighter of the winning side gets up, the point after a wait of
    // 4 frames; one of the other side stays as it is.
    if (vs.winner != s) return;
    if (p->routine_no[2] < 3) {
        p->timer2 = p->team_pos == 0 ? 4 : 0;
        p->routine_no[2] = 3;
    }
    if (p->timer2 > 0) {
        p->timer2--;
        return;
    }
    p->jump_dir = -1;
    pl_act_set(p, ACT_GET_UP);
}

/* ---- the frame's team checks ------------------------------------------------------------ */

void team_hyper_ck()
{
    VsSysWork& vs = vs_sys_work;
    const u8 was = vs.team_sides;
    u8 hyper = 0, assist = 0;
    for (const PlayerWork& p : pl_work) {
        if (!p.be_flag) continue;
        const u8 bit = (u8)(1u << (p.side & 1));
        if (p.team_move == 4 || p.team_move == 5) hyper |= bit;
        if (p.team_move == 8) assist |= bit;
    }
    vs.team_sides = hyper;
    vs.team_sides2 = assist;
    for (s32 s = 0; s < 2; s++) {
        // Picks the sides whose team move has just ended: was 3 with hyper 1 leaves bit 1, so side
        // 1 is treated.
        if (!(was & ~hyper & (1u << s))) continue;
        /* Buttons held through the team move are not new presses. */
        if (PlayerWork* pt = member_at(s, 0)) pt->sw_now = pt->sw_old = pt->sw_raw & SW_MASK;
    }
}

// ACT_CHANGE counts as busy, which also keeps a partner that team_end_ck has just sent off from
// being counted twice.
static s32 partner_done(const PlayerWork* r)
{
    return r->routine_no[1] == 0 && r->act != ACT_SPECIAL && r->act != ACT_DOWN &&
           r->act != ACT_CHANGE && r->act != ACT_HYPER && r->pos[1] <= r->floor_y;
}

// Takes fighters that have finished off the point's team_cnt and sends the partners among them
// away. With no partner on the field the side's marks are cleared at once, except while the
// point's team_move is 4, when the count decides.
void team_end_ck(PlayerWork* point, PlayerWork* m1, PlayerWork* m2)
{
    /* A record bound to no character is no fighter: nothing to revive or end. */
    if (!point || !point->tbl) return;
    VsSysWork& vs = vs_sys_work;
    const s32 s = point->side & 1;
    const u8 bit = (u8)(1u << s);
    // An inactive point is put back on the field standing, and a nonzero team_lock holds off the
    // change in pl_down_team_ck.
    if (!point->be_flag) {
        point->team_lock = 60;
        point->be_flag = 1;
        point->routine_no[0] = 1;
        point->routine_no[1] = 0;
        act_st_set(point, ACT_STAND);
        return;
    }
    const u8 j = vs.team_flags[s];
    s32 n = 0;
    if ((j & 1) && point->routine_no[1] == 0 && point->act != ACT_SPECIAL &&
        point->act != ACT_HYPER)
        n = 1;
    bool any = false;
    for (PlayerWork* r : {m1, m2}) {
        if (!r || !r->be_flag) continue;
        any = true;
        if (!partner_done(r)) continue;
        if (j & (1u << (r->team_pos & 7))) n++;
        if (r->team_move == 8) {
            r->change_step = CHG_ASSIST_END;
        } else {
            r->change_step = CHG_OUT;
        }
        pl_act_set(r, ACT_CHANGE);
        if (r->change_step == CHG_OUT) unhittable(r);
        combo_reset(r);
    }
    if (!any) {
        vs.team_sides2 &= (u8)~bit;
        if (point->team_move != 4) {
            vs.team_sides &= (u8)~bit;
            vs.team_flags[s] = 0;
            return;
        }
    }
    // The point can be counted again on later frames while it stands idle, so the subtraction
    // stops at 0.
    point->team_cnt = (u8)(point->team_cnt > n ? point->team_cnt - n : 0);
    if (point->team_cnt == 0) {
        vs.team_sides &= (u8)~bit;
        vs.team_sides2 &= (u8)~bit;
    }
}

void team_end_ck_all()
{
    if (vs_sys_work.state > 4) return;
    for (s32 s = 0; s < 2; s++) team_end_ck(member_at(s, 0), member_at(s, 1), member_at(s, 2));
}

void pl_delay_hyper_ck(PlayerWork* p)
{
    const VsSysWork& vs = vs_sys_work;
    if (p->act != ACT_HYPER || (vs.ctrl & 0x04) || p->change || p->team_pos != 0) return;
    const s32 s = p->side & 1;
    PlayerWork* q = member_at(s, 1);
    if (!q || q == p || q->be_flag || !free_partner(q)) return;
    // chain_bits goes by member number, so a member marked there cannot follow again: slot 2 is
    // bit 1.
    if (act_side_work.chain_bits[s] & (1u << ((q->slot >> 1) & 7))) return;
    if (!has_slot(q, PLT_DELAY_CK)) return;
    // The point's input words are lent to the partner, so that the partner's own check can judge
    // what the player is pressing.
    q->sw_now = p->sw_now;
    q->sw_old = p->sw_old;
    q->sw_old2 = p->sw_old2;
    q->sw_old3 = p->sw_old3;
    q->sw_new = p->sw_new;
    q->sw_mnow = p->sw_mnow;
    q->sw_mold = p->sw_mold;
    q->sw_mnew = p->sw_mnew;
    if (pl_tbl_call_pl(q, PLT_DELAY_CK)) {
        p->change = 6;
        p->partner_no = 1;
    }
}

void gauge_auto_add()
{
    if (!team_auto_gauge || vs_sys_work.freeze) return;
    for (s32 s = 0; s < 2; s++)
        if (PlayerWork* pt = member_at(s, 0)) pl_gauge_add(pt, 4);
}

void hyper_bg_se_ck()
{
    VsSysWork& vs = vs_sys_work;
    // Copied before the flag is cleared below, so the background still holds on the frame that
    // ends the show.
    Sys->hyper_bg = vs.hyper_flag;
    if (!vs.hyper_flag) return;
    for (const PlayerWork& p : pl_work)
        if (p.hyper_show_time) return;
    if (PlayerWork* pt = member_at((vs.hyper_flag >> 4) & 1, 0)) pl_se_req(pt, 31);
    vs.hyper_flag = 0;
}

/* ---- the super-move start --------------------------------------------------------------
   Each start marks the show and the sound byte and pays its gauge before it makes its
   effect object: when the pool cannot supply the effect the start ends there, with the
   levels spent and no freeze. */

s32 pl_hyper_start(PlayerWork* p, const f32* offset, s32 levels)
{
    // team_move tells which start this is. A team super (4) pays nothing here, since change_gattai
    // charges for those who join. A delayed super (6) pays but makes no flash, which change_hyper
    // has already asked for. 0 to 2 are ordinary supers. Other values start nothing and return 0.
    switch (p->team_move) {
    case 4:
        show_set(p, 4);
        if (!team_hyper_flash(p, offset)) return 0;
        pl_se_req(p, 30);
        pl_voice_req(p, 43);
        return 1;
    case 6: {
        hyper_wave_start(p, offset);
        pl_gauge_sub(p, levels);
        p->delay_on = 0xFF;
        p->delay_time = 16;
        vib_req(p->side & 1, 5);
        const s32 n = act_side_work.chain_cnt[p->side & 1];
        hyper_se_req(p, n > 0 ? n - 1 : 0);
        return 1;
    }
    case 0:
    case 1:
    case 2:
        if (!pl_hyper_flash(p, offset, levels)) return 0;
        p->delay_on = 0xFF;
        p->delay_time = 16;
        team_trace(p, "super", nullptr);
        return 1;
    default:
        return 0;
    }
}

s32 pl_hyper_flash(PlayerWork* p, const f32* offset, s32 levels)
{
    show_set(p, 1);
    pl_gauge_sub(p, levels);
    if (!hyper_ef_set(p, 0)) return 0;
    flash_at(p, offset, hyper_flash_set);
    vib_req(p->side & 1, 5);
    hyper_se_req(p, 0);
    pl_se_req(p, 30);
    pl_voice_req(p, 43);
    hyper_stop_set(p);
    pl_pic_set(nullptr, p, 0);
    opp_darken(p);
    return 1;
}

s32 pl_hyper_flash3(PlayerWork* p, const f32* offset)
{
    show_set(p, 1);
    if (!hyper_ef_set(p, 2)) return 0;
    flash_at(p, offset, hyper_flash_set);
    vib_req(p->side & 1, 5);
    hyper_se_req(p, 0);
    pl_se_req(p, 30);
    pl_voice_req(p, 43);
    hyper_stop_set(p);
    scr_work.freeze_x_mode = scr_work.freeze_y_mode = 9;
    pl_pic_set(nullptr, p, 0);
    opp_darken(p);
    return 1;
}

s32 pl_hyper_lvup_flash(PlayerWork* p)
{
    const u8 lv = (u8)(act_side_work.chain_cnt[p->side & 1] + 1);
    p->hyper_show = lv;
    p->hyper_show_time = 16;
    vs_sys_work.hyper_flag = (u8)(((p->side & 1) * 16) | lv);
    if (!hyper_ef_set(p, 1)) return 0;
    hyper_stop_set(p);
    pl_se_req(p, 30);
    pl_voice_req(p, 43);
    pl_pic_set(nullptr, p, 0);
    scr_work.freeze_x_mode = 1;
    scr_work.freeze_y_mode = 7;
    opp_darken(p);
    return 1;
}

s32 pl_hyper_scr_flash(PlayerWork* p)
{
    pl_gauge_sub(p, 1);
    if (!hyper_ef_set(p, 4)) return 0;
    hyper_stop_set(p);
    scr_work.freeze_x_mode = scr_work.freeze_y_mode = 1;
    opp_darken(p);
    return 1;
}

s32 team_hyper_flash(PlayerWork* p, const f32* offset)
{
    if (!hyper_ef_set(p, 5)) return 0;
    flash_at(p, offset, hyper_flash_set);
    vib_req(p->side & 1, 7);
    // The sound goes by the number taking part: three fighters ask for 2, and a team_cnt of 0
    // still asks for 0.
    hyper_se_req(p, p->team_cnt > 0 ? p->team_cnt - 1 : 0);
    pl_se_req(p, 30);
    pl_voice_req(p, 43);
    hyper_stop_set(p);
    pl_pic_set(nullptr, p, 1);
    opp_darken(p);
    // Reached only when the effect was made. If this runs inside change_unison, team_change_ck
    // finds 5 instead of 4, leaves it standing, and the partners join on its next pass.
    p->change = 5;
    return 1;
}

s32 pl_snap_flash(PlayerWork* p, const f32* offset)
{
    pl_gauge_sub(p, 1);
    if (!hyper_ef_set(p, 6)) return 0;
    flash_at(p, offset, snap_flash_set);
    pl_se_req(p, 64);
    hyper_stop_set(p);
    opp_darken(p);
    return 1;
}
} /* namespace GAME_NS */
