/* Boss form 0x1A's own fight frame, which the engine runs in place of its own (slot 24): the
   boss's CPU, its input and command check, its main routine, the armour, a subset of the
   engine's timers, its small action table (stand, glide, special, win pose, defeat) and its
   damage phase. Then its CPU opponent: a byte-coded script machine of its own with three
   cursors (the normal script, the range scripts picked by distance, the event scripts), a level
   0-3 by the vitality difference and the round timer, and rate tables by the engine's dynamic
   difficulty. Its commands wait, glide, rest and name a special move to the command matcher. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1a.h"
#include "game/em.h"
#include "game/fade.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_dm.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "platform/env.h"

namespace GAME_NS {
namespace pl1a {
/* ---- the script tables ----------------------------------------------------------------------
   Opcodes: 0 n wait, 1 n glide forward, 10 n glide back, 2 m special, 4 n s rest, 3 range
   test, 5 range or normal, 6 end, 7 lock, 8 unlock, 9 events and lock cleared; 11-255 end. */
enum : u8 {
    OP_WAIT = 0,
    OP_WALK = 1,
    OP_SP = 2,
    OP_RANGE = 3,
    OP_REST = 4,
    OP_AGAIN = 5,
    OP_END = 6,
    OP_LOCK = 7,
    OP_UNLOCK = 8,
    OP_CLEAR = 9,
    OP_BACK = 10,
    OP_EOS = 99,
};
// CMD_ values index cmd_jmp and MODE_ values index cpu_jmp, so their order must match those
// tables.
enum { CMD_WAIT = 0, CMD_WALK = 1, CMD_SP = 2, CMD_REST = 3 };
enum { MODE_NORM = 0, MODE_RANGE = 1, MODE_EVENT = 2 };
// A mode enters at ST_START, which loads its cursor. ST_READ decodes one command and ST_RUN
// repeats it frame by frame until the command itself sets ST_READ.
enum { ST_START = 0, ST_READ = 1, ST_RUN = 2 };
// Bits of ev_done. Once a bit is set its event is not tested again until to_norm or OP_CLEAR
// clears it.
enum { EV_NEAR = 0x01, EV_EDGE = 0x02 };

// The third byte is the random spread. At 0 the roll in cmd_rest is taken modulo 1, so these rests
// have no random part.
#define REST(n) OP_REST, n, 0
#define SP(m) OP_SP, m

// A failed OP_RANGE roll just reads on, so one pass offers three chances to enter a range script.
// OP_EOS goes through to_norm, which starts this script again from its head.
const u8 norm_cmd[] = {OP_WAIT, 10, OP_WALK,  10,      OP_WAIT, 10,       OP_RANGE,
                       OP_WAIT, 10, OP_RANGE, OP_BACK, 10,      OP_RANGE, OP_EOS};

// Event scripts end with OP_EOS, not OP_AGAIN. That path reaches to_norm, which also releases the
// lock event_start took.
static const u8 far_cmd0[] = {SP(1), SP(2), OP_EOS};
static const u8 far_cmd1[] = {SP(2), SP(1), OP_EOS};
static const u8 far_cmd2[] = {SP(2), SP(1), OP_EOS};
static const u8 far_cmd3[] = {SP(1), SP(2), SP(3), OP_EOS};
static const u8* const far_cmd[4] = {far_cmd0, far_cmd1, far_cmd2, far_cmd3};

static const u8 edge_cmd0[] = {OP_WALK, 50, OP_EOS};
static const u8 edge_cmd1[] = {OP_WALK, 50, OP_EOS};
static const u8 edge_cmd2[] = {OP_WALK, 20, SP(1), OP_EOS};
static const u8 edge_cmd3[] = {OP_WALK, 30, SP(1), OP_EOS};
static const u8* const edge_cmd[4] = {edge_cmd0, edge_cmd1, edge_cmd2, edge_cmd3};

static const u8 r0_cmd0[] = {REST(30), SP(2), REST(30), SP(1), OP_AGAIN};
// Between OP_LOCK and OP_UNLOCK neither an event nor a level change can replace the script, so the
// moves inside run as one sequence.
static const u8 r0_cmd1[] = {REST(30), OP_LOCK, REST(10),  SP(3),
                             REST(10), SP(2),   OP_UNLOCK, OP_AGAIN};
static const u8 r0_cmd2[] = {REST(30), OP_LOCK, SP(2), OP_UNLOCK, OP_AGAIN};
static const u8 r0_cmd3[] = {REST(30), SP(4), REST(30), SP(2), OP_AGAIN};
static const u8 r1_cmd0[] = {REST(20), SP(4), REST(10), SP(3), OP_AGAIN};
static const u8 r1_cmd1[] = {REST(10), SP(3), SP(4), REST(10), SP(1), OP_AGAIN};
static const u8 r1_cmd2[] = {REST(10), SP(2), REST(10), SP(4), OP_AGAIN};
static const u8 r1_cmd3[] = {REST(10), SP(3), REST(10), SP(1), OP_AGAIN};
static const u8 r2_cmd0[] = {REST(10), SP(3),    REST(10), SP(2),   REST(8),
                             SP(5),    REST(10), SP(1),    OP_AGAIN};
static const u8 r2_cmd1[] = {REST(10), SP(1), REST(10), SP(4), REST(10), SP(3), OP_AGAIN};
static const u8 r2_cmd2[] = {SP(4), REST(10), SP(1), OP_AGAIN};
static const u8 r2_cmd3[] = {REST(10), SP(2), REST(10), SP(3), REST(8), SP(0), OP_AGAIN};
static const u8 r3_cmd0[] = {REST(10), SP(3), REST(10), SP(0), REST(10), SP(1), OP_AGAIN};
static const u8 r3_cmd1[] = {REST(10), SP(3), REST(8), SP(1), REST(10), SP(3), OP_AGAIN};
static const u8 r3_cmd2[] = {REST(10), SP(2),   REST(8), SP(4),     REST(10), SP(5),
                             REST(8),  OP_LOCK, SP(0),   OP_UNLOCK, OP_AGAIN};
static const u8 r3_cmd3[] = {REST(10), SP(2),    REST(10), SP(4),   REST(10),
                             SP(3),    REST(10), SP(1),    OP_AGAIN};
static const u8 r4_cmd0[] = {OP_LOCK, REST(10), SP(2), REST(10), SP(1), OP_UNLOCK, OP_AGAIN};
static const u8 r4_cmd1[] = {OP_LOCK,  REST(10), SP(2),     REST(10), SP(1),
                             REST(10), SP(0),    OP_UNLOCK, OP_AGAIN};
static const u8 r4_cmd2[] = {OP_LOCK, REST(10), SP(2), REST(10),  SP(1),   REST(10),
                             SP(2),   REST(10), SP(1), OP_UNLOCK, OP_AGAIN};
static const u8 r4_cmd3[] = {OP_LOCK, REST(10), SP(2), SP(1),     REST(10),
                             SP(4),   REST(10), SP(1), OP_UNLOCK, OP_AGAIN};
#undef REST
#undef SP

static const u8* const r0_cmd[4] = {r0_cmd0, r0_cmd1, r0_cmd2, r0_cmd3};
static const u8* const r1_cmd[4] = {r1_cmd0, r1_cmd1, r1_cmd2, r1_cmd3};
static const u8* const r2_cmd[4] = {r2_cmd0, r2_cmd1, r2_cmd2, r2_cmd3};
static const u8* const r3_cmd[4] = {r3_cmd0, r3_cmd1, r3_cmd2, r3_cmd3};
static const u8* const r4_cmd[4] = {r4_cmd0, r4_cmd1, r4_cmd2, r4_cmd3};
// Indexed by em_range, 0 to 5. Classes 4 and 5 share one set, here and in range_sel.
static const u8* const* const range_cmd[6] = {r0_cmd, r1_cmd, r2_cmd, r3_cmd, r4_cmd, r4_cmd};

/* Every level row of every class picks the four scripts alike. */
#define SEL_ROW 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3
// Four level rows of 16 random columns, indexed by level * 16 + (Rnd() & 15). A script filling 4
// of the 16 columns is picked one time in four.
static const u8 r0_sel[64] = {SEL_ROW, SEL_ROW, SEL_ROW, SEL_ROW};
static const u8 r1_sel[64] = {SEL_ROW, SEL_ROW, SEL_ROW, SEL_ROW};
static const u8 r2_sel[64] = {SEL_ROW, SEL_ROW, SEL_ROW, SEL_ROW};
static const u8 r3_sel[64] = {SEL_ROW, SEL_ROW, SEL_ROW, SEL_ROW};
static const u8 r4_sel[64] = {SEL_ROW, SEL_ROW, SEL_ROW, SEL_ROW};
#undef SEL_ROW
static const u8* const range_sel[6] = {r0_sel, r1_sel, r2_sel, r3_sel, r4_sel, r4_sel};

// Lengths for a wait whose operand is 0: the row comes from cpu_time_lv, the column from a random
// number 0-15.
const u8 wait_time_tbl[3][16] = {
    {180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 180, 120, 120, 60, 60},
    {180, 180, 180, 180, 180, 180, 180, 180, 120, 120, 120, 120, 60, 60, 60, 60},
    {120, 120, 120, 120, 120, 120, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60},
};
// Frames added to a rest by level: level 0 pauses 30 frames longer between moves, level 3 not at
// all.
static const u8 wait_tbl[4] = {30, 15, 10, 0};
// Indexed by 9 minus the tens of seconds left: 95 seconds reads entry 0, 47 reads entry 5 (level
// 2), 8 reads entry 9 (level 3).
const u8 time_lv_tbl[10] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3};
// The index grows as the boss falls behind in vitality, so a losing boss gets the higher level.
const u8 vital_lv_tbl[42] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
};
// Chances out of 32, compared with Rnd() & 31: 17 passes 17 times in 32, 28 passes 28 in 32.
const u8 cpu_rate0[12] = {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
const u8 cpu_rate1[12] = {24, 24, 24, 26, 26, 26, 28, 28, 28, 30, 30, 30};
const u8 cpu_rate2[12] = {24, 24, 24, 24, 24, 24, 26, 26, 28, 28, 30, 30};
static const u8 cpu_rate3[12] = {24, 24, 24, 24, 26, 26, 26, 26, 28, 28, 28, 28};
static const u8 cpu_rate4[12] = {20, 20, 22, 22, 24, 24, 24, 24, 26, 26, 26, 26};
/* Only the first entry is read. */
static const u8* const rate_tbl[6] = {cpu_rate2, cpu_rate2, cpu_rate3,
                                      cpu_rate3, cpu_rate2, cpu_rate4};

/* ---- the boss's actions ---------------------------------------------------------------------- */

static void speeds_xy_clr(PlayerWork* p)
{
    p->spd[0] = p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
}

// Starts an action from its first step. Clearing routine_no[1] is also what takes the boss out of
// the damage phase, since ctrl_jmp then selects ctrl_act again.
s32 act_set(PlayerWork* p, u8 act)
{
    p->disp_on = 1;
    act_st_set(p, act);
    p->routine_no[3] = p->routine_no[2] = p->routine_no[1] = 0;
    p->rot[2] = 0;
    for (int i = 0; i < 3; i++) p->scale[i] = p->base_scale[i];
    vs_sys_work.act_flag = 1;
    switch (act) {
    // No animation is set here because act_walk does it in GL_INIT. jump_dir is left alone, as
    // cmd_walk keeps the script's direction in it.
    case ACT_WALK:
        speeds_xy_clr(p);
        p->sjump = 0;
        p->posture = 0;
        break;
    case ACT_WIN:
        // param is 4 for a negative winner. Otherwise bit 0 says the winner is not this side and
        // bit 1 that finish is set: winner 1, side 0 and finish set give 1 + 2 = 3.
        if (vs_sys_work.winner < 0)
            p->param = 4;
        else
            p->param = static_cast<u8>((vs_sys_work.winner != (p->side & 1) ? 1 : 0) +
                                       (act_side_work.finish ? 2 : 0));
        p->posture = 0;
        break;
    default:
        speeds_xy_clr(p);
        p->jump_dir = -1;
        p->sjump = 0;
        p->posture = 0;
        // Armour bit 0x80 picks the second of the two standing animations.
        pl_char_set(p, PL1A_SET_BASE, (p->armor & 0x80) ? 1 : 0);
        break;
    }
    return 1;
}

void stand_ret(PlayerWork* p)
{
    act_set(p, ACT_STAND);
}

// With news nonzero a fresh lever press is needed; with 0 a held lever is enough. A return of 1
// means the action has already changed, so the caller must stop its own step.
s32 walk_ck(PlayerWork* p, s32 news)
{
    const u16 w = news ? p->sw_new : p->sw_now;
    if (!(w & SW_LEVER_X)) return 0;
    act_set(p, ACT_WALK);
    return 1;
}

/* The fraction of the frame shown that is still to run. */
static f32 frame_left(const PlayerWork* p)
{
    // Byte 2 of the frame record is its duration. With 3 of 12 frames left the result is 0.25; a
    // null record or a zero duration gives 0, which avoids the division.
    const u8* f = p->frame_ptr.get();
    const u8 dur = f ? f[2] : 0;
    return dur ? static_cast<f32>(p->frame.time) / static_cast<f32>(dur) : 0.0f;
}

static void act_stand(PlayerWork* p)
{
    // Bit 0x80 of win_hold latches the win pose, so returning to stand later does not start it a
    // second time.
    if (vs_sys_work.state > 5 && !(p->win_hold & 0x80)) {
        p->win_hold |= 0x80;
        act_set(p, ACT_WIN);
        return;
    }
    if (walk_ck(p, 0)) return;
    pl_char_move(p);
    if (p->pos[1] > p->floor_y) p->pos[1] = p->floor_y;
}

/* The glide: it fades out between the start's two flags (the animation's end stands for the
   second), glides 30 frames hidden, then walks while the lever is held. */
enum { GL_INIT, GL_FADE, GL_GLIDE, GL_WALK, GL_END };
static void act_walk(PlayerWork* p)
{
    // routine_no[2] holds the step and routine_no[3], within the fade, whether the first flag has
    // passed. hide is set again on each frame of the first three steps and dropped when the walk
    // begins.
    Local* l = local(p);
    switch (p->routine_no[2]) {
    case GL_INIT:
        l->hide = 1;
        p->routine_no[2] = GL_FADE;
        pl_char_set(p, PL1A_SET_BASE, PL1A_GLIDE);
        return;
    case GL_FADE: {
        l->hide = 1;
        const u8 moved = pl_char_move(p);
        if (p->routine_no[3] == 0) {
            if (chr_sig_or_end(&p->frame.flag, moved)) p->routine_no[3] = 1;
            return;
        }
        // Until the second flag or the animation's end, the sprite's alpha follows the share of
        // the current frame still to run.
        if (!p->frame.flag && !(moved & 0x80)) {
            p->spr.alpha = frame_left(p);
            return;
        }
        p->frame.flag = 0;
        p->routine_no[2] = GL_GLIDE;
        p->routine_no[3] = 0;
        p->timer = 30;
        p->spd[0] = p->facing ? 13.333333f : -13.333333f;
        p->acc[0] = 0.0f;
        return;
    }
    case GL_GLIDE:
        l->hide = 1;
        p->timer--;
        pl_walk_spd_set(p);
        chr_motion_x(p);
        // Falls from 29/30 on the first hidden frame to 0 on the last.
        l->glide = static_cast<f32>(p->timer) / 30.0f;
        if (p->timer <= 0) {
            p->routine_no[2] = GL_WALK;
            l->hide = 0;
        }
        return;
    case GL_WALK:
        // Control bit 0x02 ends the walk even with the lever held. The boss turns before the
        // closing animation starts, and that animation's end returns him to stand.
        if ((vs_sys_work.ctrl & 0x02) || !(p->sw_now & SW_LEVER_X)) {
            p->routine_no[2] = GL_END;
            pl_dir_set(p);
            pl_char_set(p, PL1A_SET_BASE, PL1A_GLIDE_END);
            return;
        }
        pl_walk_spd_set(p);
        chr_motion_x(p);
        return;
    default:
        if (pl_char_move(p) & 0x80) stand_ret(p);
        return;
    }
}

/* The defeat: hidden beside the camera until the fight's end, then the pieces and, 220 frames
   on, a white fade that holds. */
static void act_lose(PlayerWork* p)
{
    p->disp_on = 0;
    // Reloaded each frame so that timers_step cannot run it out. pl1a_ctrl recomputes hit_ok after
    // the action, and a nonzero strike_safe is what keeps it 0 there.
    p->strike_safe = 16;
    p->hit_ok = 0;
    p->frame.shadow = 0xFF;
    switch (p->routine_no[2]) {
    case 0:
        // The offset of 40 is scaled by the boss's size and taken from the camera's x, so he
        // follows the camera while he waits.
        p->pos[0] = scr_work.eye[0] + (p->facing ? -40.0f : 40.0f) * p->scale[0];
        local(p)->hide = 1;
        if (vs_sys_work.state > 8) {
            p->routine_no[2] = 1;
            local(p)->hide = 0;
            shl1a_02_set(p);
            p->timer = 220;
        }
        return;
    case 1:
        // The fade is requested once, on the frame the count reaches 0; step 2 then does nothing.
        if (--p->timer <= 0) {
            p->routine_no[2] = 2;
            fade_set(0xFFFFFFFFu, 32, 1);
        }
        return;
    default:
        return;
    }
}

static void act_special(PlayerWork* p)
{
    pl1a_sp_atck(p);
}
static void act_win(PlayerWork* p)
{
    pl1a_win(p);
}

// Slots 21 and 29 both run act_special. The two numbers differ just in bit 0x08, which cmd_special
// masks off in its test.
static ChrFn* const act_jmp[34] = {
    act_stand,   act_walk,    act_stand, act_stand, act_stand, act_stand, act_stand,
    act_stand,   act_stand,   act_stand, act_stand, act_stand, act_stand, act_stand, /* 13 */
    act_stand,   act_stand,   act_stand, act_stand, act_stand, act_stand, act_stand, /* 20 */
    act_special, act_win,     act_lose,  act_stand, act_stand, act_stand, act_stand, /* 27 */
    act_stand,   act_special, act_stand, act_stand, act_stand, act_stand,            /* 33 */
};

static void ctrl_act(PlayerWork* p)
{
    // Reaching this phase means he is not in the damage phase, so any combo count against him ends
    // here.
    combo_reset(p);
    p->combo_cnt = 0;
    CHR_PICK(act_jmp, p->act, act_stand)(p);
}

/* The damage phase the damage code starts (routine byte 1 = 3). */
static void ctrl_damage(PlayerWork* p)
{
    local(p)->dm_on = 1;
    local(p)->glide = 1.0f;
    // Runs on the first damage frame alone: vertical motion left from the interrupted action is
    // dropped before the push back. The animation's end leads to stand_ret, which leaves the
    // phase.
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->spd[1] = p->acc[1] = 0.0f;
    }
    dm_back_move(p);
    if (pl_char_move(p) & 0x80) stand_ret(p);
}

static ChrFn* const ctrl_jmp[4] = {ctrl_act, ctrl_act, ctrl_act, ctrl_damage};

static void dec8(u8& v)
{
    // Stops at 0; a plain decrement would wrap the byte to 255 and restart the timer.
    if (v) v--;
}
static void timers_step(PlayerWork* p)
{
    dec8(p->strike_safe);
    dec8(p->recover_time);
    dec8(p->catch_lock);
    dec8(p->throw_safe);
    dec8(p->sp_lock);
    dec8(p->atck_lock);
    if (p->hyper_show_time && --p->hyper_show_time <= 0) p->hyper_show = 0;
    if (p->atck_up_time && --p->atck_up_time == 0) p->atck_up = 0;
    if (p->def_up_time && --p->def_up_time == 0) p->def_up = 0;
}

static void armor_step(PlayerWork* p)
{
    // Active armour is stepped first and armor_time waits. Once armour is 0, armor_time counts
    // down with armor_on held at 1; on reaching 0, armor_init and the colour are set again, and
    // the armour steps that frame just if it came back on.
    if (p->armor) {
        armor_move(p);
    } else if (p->armor_time) {
        if (--p->armor_time > 0) {
            p->armor_on = 1;
            armor_move(p);
        } else {
            p->armor_on = 0;
            armor_init(p);
            pl_color_set(p, 1);
            if (p->armor || p->armor_on) armor_move(p);
        }
    } else if (p->armor_on) {
        armor_move(p);
    }
    armor_back_move(p);
}
} /* namespace pl1a */

using namespace pl1a;

void pl1a_ctrl(PlayerWork* p)
{
    // The CPU must run before pl_sw_set: its lever request goes in as raw input, so it takes the
    // same input and command path as a player's.
    if (p->cpu) {
        cpu_ctrl(p);
        p->sw_raw = p->req_lever;
    }
    pl_sw_set(p);
    pl_wait_com_ck(p);
    pl1a_main(p);
    armor_step(p);
    // During this freeze neither the timers nor the action advance. Input is ORed into the
    // buffers, so a press made in these frames is kept.
    if (p->catch_cnt) {
        p->catch_cnt--;
        p->buf_now |= p->sw_now;
        p->buf_new |= p->sw_new;
        dm_ko_shake(p);
        if (p->routine_no[1] != 3) {
            pl_frame_jump(p);
            if (p->routine_no[1] == 1) p->throwing = 1;
        }
    } else {
        timers_step(p);
        // The mask keeps the index inside the four-entry table.
        ctrl_jmp[p->routine_no[1] & 3](p);
        PlayerWork* o = p->opp;
        if (o && o->stage_end_flag && o->routine_no[1] == 0) o->stage_end_flag = 0;
    }
    p->catch_ok = p->throw_safe ? 0 : 0x80;
    // Worked out after the action and timers, so protection set or expired this frame counts at
    // once. Routine byte 1 at 1 blocks hits outright; at 2 it does so when throw_kind is 0.
    const bool no_hit =
        p->strike_safe || p->routine_no[1] == 1 || (p->routine_no[1] == 2 && p->throw_kind == 0);
    p->hit_ok = no_hit ? 0 : 0x80;
    pl_hit_class_set(p);
    p->frame.shadow = 0xFF;
}

namespace pl1a {
/* ---- the script machine -------------------------------------------------------------------- */

u8 em_range(PlayerWork* p)
{
    // The distance is turned so that negative means in front. Classes 0 to 3 run from near to far
    // in front, 4 is close or just behind, 5 further behind; no opponent gives 0. Facing right at
    // scale 1, an opponent 350 to the right gives -350, which passes two of the three limits:
    // class 2.
    const PlayerWork* o = p->opp;
    if (!o) return 0;
    f32 a = o->pos[0] - p->pos[0];
    if (p->facing) a = -a;
    const f32 s = p->scale[0];
    if (a > -133.33333f * s) return a > 160.0f * s ? 5 : 4;
    return static_cast<u8>((a < -226.66666f * s) + (a < -320.0f * s) + (a < -400.0f * s));
}

s32 cpu_time_lv()
{
    // Levels 20 to 31 map to rows 0 to 2, four levels to a row, and values outside are clamped.
    // Level 27 gives 7 >> 2 = 1.
    s32 k = cpu_level_work.level - 20;
    if (k < 0) k = 0;
    if (k > 11) k = 11;
    return (k >> 2) % 3;
}

s32 cpu_rate_ck(const u8* tbl)
{
    // Level 25 reads entry 5; in cpu_rate1 that is 26, a chance of 26 in 32. The remainder keeps
    // the index within the twelve entries.
    s32 k = cpu_level_work.level - 20;
    if (k < 0) k = 0;
    return (Rnd() & 31) < tbl[k % 12];
}

s32 cpu_lv_ck(PlayerWork* p)
{
    CpuState& c = cpu_of(p);
    // Returns 1 when the level changed, which makes cpu_mode restart its script. A locked script
    // keeps its level and gets 0.
    if (c.lock) return 0;
    const PlayerWork* o = p->opp;
    const s16 d = static_cast<s16>(p->vital + VITAL_MAX - (o ? o->vital : 0));
    // The sum shrinks as the boss loses vitality and a missing opponent counts as 0. A sum of 205
    // gives q = 20, index 20 and level 2. The higher of this and the timer's level wins.
    const s32 q = d / 10;
    GAME_ASSERT(40 - q >= 0 && 40 - q < 42);
    const u8 a = vital_lv_tbl[(40 - q) % 42];
    const s32 t = static_cast<s8>(vs_sys_work.time_sec);
    GAME_ASSERT(9 - t / 10 >= 0 && 9 - t / 10 < 10);
    const u8 b = time_lv_tbl[(9 - t / 10) % 10];
    const u8 lv = static_cast<u8>((a > b ? a : b) & 3);
    const u8 old = c.level;
    c.level = lv;
    return lv != old;
}

const u8* cpu_cmd_get(PlayerWork* p)
{
    CpuState& c = cpu_of(p);
    const u8 k = em_range(p);
    // The range is measured afresh at each pick. Level 2 with a random 6 reads entry 38, which
    // holds 1, so the second script of that range is taken.
    c.pick = range_sel[k][(c.level & 3) * 16 + (Rnd() & 15)];
    return range_cmd[k][c.pick & 3];
}

static void to_mode(CpuState& c, u8 mode)
{
    // The lock and ev_done are left as they are; to_norm clears them as well. ST_START makes the
    // new mode load its cursor on its next run.
    c.mode = mode;
    c.state = ST_START;
    c.step = c.step2 = 0;
}
static void to_norm(CpuState& c)
{
    to_mode(c, MODE_NORM);
    c.ev_done = 0;
    c.lock = 0;
}
static void cmd_new(CpuState& c, u8 kind)
{
    c.kind_old = c.kind;
    c.kind = kind;
    c.step = c.step2 = 0;
}

const u8* cpu_cmd_read(PlayerWork* p, const u8* cur)
{
    CpuState& c = cpu_of(p);
    // Locks, clears and a failed range roll take no frame: the loop reads on until a command that
    // needs time or a mode change. Nothing bounds the cursor, so a script must end in a code that
    // returns.
    for (;;) {
        const u8 op = *cur++;
        switch (op) {
        case OP_WAIT:
            c.cnt = *cur++;
            cmd_new(c, CMD_WAIT);
            return cur;
        case OP_WALK:
        case OP_BACK:
            c.cnt = *cur++;
            // jump_dir carries the direction to cmd_walk: 0 forward, 1 back.
            p->jump_dir = op == OP_WALK ? 0 : 1;
            cmd_new(c, CMD_WALK);
            return cur;
        case OP_SP:
            p->req_flag = 1;
            p->req_move = static_cast<s8>(*cur++);
            cmd_new(c, CMD_SP);
            return cur;
        case OP_REST:
            c.cnt = cur[0];
            c.spread = static_cast<s8>(cur[1]);
            cur += 2;
            cmd_new(c, CMD_REST);
            return cur;
        case OP_RANGE:
            if (cpu_rate_ck(cpu_rate1)) {
                // The cursor returned here no longer matters, since the new mode loads its own at
                // ST_START.
                to_mode(c, MODE_RANGE);
                return cur;
            }
            break;
        case OP_AGAIN:
            // On a pass another range script is picked for the current distance; otherwise control
            // goes back to the normal script with events allowed again.
            if (cpu_rate_ck(rate_tbl[0]))
                to_mode(c, MODE_RANGE);
            else
                to_norm(c);
            return cur;
        case OP_LOCK:
            c.lock = 1;
            break;
        case OP_UNLOCK:
            c.lock = 0;
            break;
        case OP_CLEAR:
            c.ev_done = 0;
            c.lock = 0;
            break;
        default: /* 6 and 11-255 */
            to_norm(c);
            return cur;
        }
    }
}

/* The commands. */
static void cmd_wait(PlayerWork* p)
{
    CpuState& c = cpu_of(p);
    if (c.step == 0) {
        c.step = 1;
        if (c.cnt == 0) c.cnt = wait_time_tbl[cpu_time_lv()][Rnd() & 15];
    }
    // The first frame counts too, so a wait of 10 ends on its tenth frame and the next command is
    // read on the one after.
    if (--c.cnt == 0) c.state = ST_READ;
}
static void cmd_walk(PlayerWork* p)
{
    CpuState& c = cpu_of(p);
    switch (c.step) {
    case 0:
        c.step = 1;
        // Limits the frames spent outside the walking step, so a glide that cannot start or is
        // interrupted does not hold the script forever.
        c.walk_lim = 480;
        return;
    case 1:
        // The script's count runs just while the boss is really walking; the fade and the hidden
        // glide do not use it up.
        if (p->act == ACT_WALK && p->routine_no[2] == GL_WALK) {
            if (--c.cnt == 0) {
                c.step = 2;
                return;
            }
        } else if (--c.walk_lim < 0) {
            c.step = 2;
            return;
        }
        // The lever works in screen directions, so facing flips it: forward with facing 0 gives
        // SW_FORWARD, forward with facing 1 gives SW_BACK.
        p->req_lever = (p->jump_dir == 0) == (p->facing == 0) ? SW_FORWARD : SW_BACK;
        return;
    default:
        // No lever is sent in this step, so act_walk sees it released and plays its end. The next
        // command waits for that to finish.
        if (p->act != ACT_WALK) c.state = ST_READ;
        return;
    }
}
static void cmd_special(PlayerWork* p)
{
    CpuState& c = cpu_of(p);
    // The request lasts one frame, as cpu_ctrl clears req_flag on the next. If no special has
    // started by then, the test below moves the script on instead of waiting.
    if (c.step == 0) {
        p->req_flag = 1;
        c.step = 1;
        return;
    }
    if ((p->act & 0xF7) != ACT_SPECIAL) c.state = ST_READ;
}
static void cmd_rest(PlayerWork* p)
{
    CpuState& c = cpu_of(p);
    if (c.step == 0) {
        c.step = 1;
        // The random part is 0 to spread; a spread below 0 skips the modulo. REST(10) at level 1
        // gives 10 + 15 + 0 + 1 = 26, counted down from the next frame.
        const s32 m = c.spread + 1;
        const s32 r = m > 0 ? Rnd() % m : 0;
        c.cnt = static_cast<u8>(c.cnt + wait_tbl[c.level & 3] + r + 1);
        return;
    }
    if (--c.cnt == 0) c.state = ST_READ;
}
static ChrFn* const cmd_jmp[4] = {cmd_wait, cmd_walk, cmd_special, cmd_rest};

/* A mode's frame: its start, the next command read, the command run. */
static void cpu_mode(PlayerWork* p, Cptr<const u8>& cur, u8 mode)
{
    CpuState& c = cpu_of(p);
    if (c.state == ST_START) {
        // An event's cursor is not loaded here because event_start has already set it.
        c.state = ST_READ;
        if (mode == MODE_NORM) cur = norm_cmd;
        if (mode == MODE_RANGE) cur = cpu_cmd_get(p);
    }
    if (c.state == ST_READ) {
        c.state = ST_RUN;
        // A level change takes effect between commands: the normal script restarts and a range
        // script is picked again. Events are excluded and run to their end.
        if (mode != MODE_EVENT && cpu_lv_ck(p)) cur = mode == MODE_NORM ? norm_cmd : cpu_cmd_get(p);
        cur = cpu_cmd_read(p, cur);
        // The read may have switched mode. The new mode then starts on the next frame, and no
        // stale command is run in this one.
        if (c.mode != mode || c.state != ST_RUN) return;
    }
    if (c.state == ST_RUN) CHR_PICK(cmd_jmp, c.kind, cmd_wait)(p);
}
static void cpu_norm(PlayerWork* p)
{
    cpu_mode(p, cpu_of(p).norm, MODE_NORM);
}
static void cpu_range(PlayerWork* p)
{
    cpu_mode(p, cpu_of(p).range, MODE_RANGE);
}
static void cpu_event(PlayerWork* p)
{
    cpu_mode(p, cpu_of(p).event, MODE_EVENT);
}
static ChrFn* const cpu_jmp[3] = {cpu_norm, cpu_range, cpu_event};

static void event_start(CpuState& c, u8 kind, const u8* script)
{
    to_mode(c, MODE_EVENT);
    c.ev_kind = kind;
    // Blocks other events and level changes until the script's end reaches to_norm.
    c.lock = 1;
    c.event = script;
}
static s32 cpu_far_ck(PlayerWork* p)
{
    CpuState& c = cpu_of(p);
    // Ranges 4 and 5 trigger this: the opponent close in front or behind.
    if ((c.ev_done & EV_NEAR) || em_range(p) <= 3) return 0;
    // Marked before the roll, so a failed roll is not repeated on each following frame.
    c.ev_done |= EV_NEAR;
    if (!cpu_rate_ck(cpu_rate0)) return 0;
    event_start(c, 0, far_cmd[Rnd() & 3]);
    return 1;
}
static s32 cpu_edge_ck(PlayerWork* p)
{
    CpuState& c = cpu_of(p);
    // Fires with the boss at or beyond either stage limit. Unlike cpu_far_ck it makes no chance
    // roll.
    if ((c.ev_done & EV_EDGE) ||
        (p->pos[0] > scr_work.limit_left && p->pos[0] < scr_work.limit_right))
        return 0;
    c.ev_done |= EV_EDGE;
    event_start(c, 1, edge_cmd[Rnd() & 3]);
    return 1;
}
static void cpu_event_ck(PlayerWork* p)
{
    // Events start from stand alone, so they do not cut into a glide or a special. The edge is
    // tested just when the range event did not start.
    if (cpu_of(p).lock || p->act != ACT_STAND) return;
    if (!cpu_far_ck(p)) cpu_edge_ck(p);
}

void cpu_ctrl(PlayerWork* p)
{
    if (vs_sys_work.state != 4 || p->catch_cnt) return;
    // Requests are rebuilt each frame, so a command must ask again to keep the lever held. Events
    // are checked before the mode runs, so a new one starts in this same frame.
    p->req_lever = 0;
    p->req_flag = 0;
    cpu_event_ck(p);
    CHR_PICK(cpu_jmp, cpu_of(p).mode, cpu_norm)(p);
    if (host_trace_cpu) em_req_trace(p);
}
} /* namespace pl1a */
} /* namespace GAME_NS */
