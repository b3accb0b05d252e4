/* The steered hypers characters 0x1C and 0x1D play alike, each with colour sequences of its
   own: the drill, 180 frames on the ground steering a drill machine (walking, backing off,
   jumping, lunging), and the beat, 180 frames of free flight in eight directions with two
   guns firing. A human steers with the lever and the attack buttons; a CPU follows one of
   three styles by its strength byte, one of them a script drawn at random. */
#include "game/chars/common/chr_move.h"
#include "game/chars/g14/pl1c.h"
#include "game/hud.h"
#include "game/obj_sub.h"
#include "game/pl_com.h"
#include "game/pl_guard.h"
#include "game/sound.h"
#include "game/vs_sys.h"

#include <cassert>

namespace GAME_NS {
namespace pl1c {
/* ---- the CPU's scripts -----------------------------------------------------------------------
   The drill's: {steering action, frames}; the beat's: {fire buttons, direction, frames}, the
   direction for a player facing -x. The frames are kept in a byte: the closing entries' 0x7FFF
   are 255 frames, more than a steering run lasts, so that no cursor passes one. */
enum : u16 { HOLD = 0x7FFF };
static const u16 cpu_tbl_0[] = {DR_WALK,   32, DR_BACK,   32, DR_JUMP,  1,
                                DR_JUMP_F, 1,  DR_JUMP_B, 1,  DR_STAND, HOLD};
static const u16 cpu_tbl_1[] = {DR_SHOT, 1, DR_JUMP_B, 1, DR_BACK, HOLD};
static const u16 cpu_tbl_2[] = {DR_JUMP_F, 1, DR_JUMP_F, 1, DR_JUMP_B, 1, DR_WALK, HOLD};
static const u16 cpu_tbl_3[] = {DR_BACK, 32, DR_JUMP_B, 1, DR_SHOT, 1, DR_WALK, HOLD};
static const u16* const cpu_tbl[4] = {cpu_tbl_0, cpu_tbl_1, cpu_tbl_2, cpu_tbl_3};
static const u16 cpu_beat_tbl_0[] = {0xFF, 24, 16, 0xFF, 28, 16, 0xFF, 0,  16,
                                     0xFF, 4,  16, 0xFF, 8,  16, 0xFF, 12, 16,
                                     0xFF, 16, 16, 0xFF, 20, 16, 0xFF, 24, HOLD};
static const u16 cpu_beat_tbl_1[] = {0xFF, 28, 48, 0xFF, 16, 16, 0xFF, 4, 16,
                                     0xFF, 16, 16, 0xFF, 4,  16, 0xFF, 8, HOLD};
static const u16 cpu_beat_tbl_2[] = {0xFF, 0,  48, 0xFF, 16, 16, 0xFF, 24, 16,
                                     0xFF, 16, 16, 0xFF, 0,  16, 0xFF, 24, HOLD};
static const u16 cpu_beat_tbl_3[] = {0xFF, 20, 16, 0xFF, 24, 16, 0xFF, 0, 48,
                                     0xFF, 12, 16, 0xFF, 8,  16, 0xFF, 4, HOLD};
static const u16* const cpu_beat_tbl[4] = {cpu_beat_tbl_0, cpu_beat_tbl_1, cpu_beat_tbl_2,
                                           cpu_beat_tbl_3};

/* The script's next entry of n words: read where the cursor stands; the cursor moves on
   unless the entry is the closing one. */
static const u16* cpu_next(PlayerWork* p, u32 n)
{
    Local* l = local(p);
    const u16* e = reinterpret_cast<const u16*>(l->cpu.get());
    const u16 frames = e[n - 1];
    l->cpu_cnt = static_cast<u8>(frames);
    if (frames != HOLD) l->cpu = reinterpret_cast<const u8*>(e + n);
    return e;
}
/* One frame of the script: 1 when its count ran out (the entry's steps then apply). */
static bool cpu_step(PlayerWork* p)
{
    Local* l = local(p);
    assert(l->cpu.get() && "a script drawn at the charge");
    if (!l->cpu.get()) return false;
    return --l->cpu_cnt == 0;
}

/* ---- common to the two ---------------------------------------------------------------------- */
/* The opponent stands on the side the player does not face (no dead zone). */
static bool foe_behind(PlayerWork* p)
{
    const PlayerWork* o = p->opp.get();
    if (!o) return false;
    return p->face ? o->pos[0] < p->pos[0] : o->pos[0] > p->pos[0];
}
/* The fight is over, or the steering timer ran out. */
static bool steer_over(PlayerWork* p)
{
    return vs_sys_work.state > 4 || local(p)->steer_time == 0;
}
static void steer_start(PlayerWork* p, u8 mark, const SteerRows* r)
{
    if (r->rule & STR_FREEZE_KEEP) chr_freeze_keep(p);
    if (chr_flag_held(p, pl_char_move(p))) return;
    local(p)->hyper_mark = mark;
    local(p)->signal = 0xFF;
    color_start(p, r->col_start);
    if (!chr_hyper_start(p, -13.333333f, 105.0f, 1)) {
        local(p)->hyper_mark = MARK_NONE;
        return;
    }
    p->routine_no[2]++;
}
/* The steering run's end: the finish animation no. */
static void steer_finish_start(PlayerWork* p, const ColRec* col, u8 no)
{
    Local* l = local(p);
    l->steer_time = 0;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
    l->turn = 0;
    chr_hyper_close(p);
    color_start(p, col);
    pl_char_set(p, PL1C_SET_HYPER, no);
}
static void steer_finish(PlayerWork* p)
{
    color_move(p);
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[2]++;
    p->routine_no[3] = 0;
}
/* The steering run's start: the timer and its gauge, a script drawn for every player. */
static void steer_begin(PlayerWork* p, const u16* const* tbls)
{
    Local* l = local(p);
    p->routine_no[2]++;
    l->signal = 0;
    l->turn = 0;
    l->steer_time = 180;
    Timer_Gauge_Set(p, reinterpret_cast<s16*>(&l->steer_time), 6);
    l->cpu = reinterpret_cast<const u8*>(tbls[Rnd() & 3]);
    l->cpu_cnt = 1;
    pl_dir_set(p);
    pl_color_set(p, 0);
}

/* ---- the drill ------------------------------------------------------------------------------ */
enum { DI_INIT, DI_WAIT, DI_CHARGE, DI_MAIN, DI_FINISH, DI_END, DI_PHASES };
enum { DJ_INIT, DJ_WAIT, DJ_RISE, DJ_FALL, DJ_LAND };
enum { DS_INIT, DS_WAIT, DS_SLIDE, DS_STOP, DS_END };

/* A steering action chosen: a change starts it from its first step; the walk, the back-off
   and the stand chosen again go on, a jump or a lunge starts over. */
static void drill_pick(PlayerWork* p, u8 action)
{
    if (action == p->routine_no[3] &&
        (action == DR_STAND || action == DR_WALK || action == DR_BACK))
        return;
    p->routine_no[3] = action;
    local(p)->steer_step = 0;
}
/* A human's steering by the held (facing-mirrored) lever and buttons: a new attack press
   lunges, up jumps (forward or back with the lever), forward walks, back backs off. */
static void drill_ctrl(PlayerWork* p)
{
    const u16 held = p->sw_mnow, fresh = p->sw_mnew;
    if (held & 0x3F60) {
        if (fresh & 0x0360) {
            drill_pick(p, DR_SHOT);
            return;
        }
        if (held & 0x2000) {
            drill_pick(p, (held & 0x0800) ? DR_JUMP_F : (held & 0x0400) ? DR_JUMP_B : DR_JUMP);
            return;
        }
        if (held & 0x0800) {
            drill_pick(p, DR_WALK);
            return;
        }
        if (held & 0x0400) {
            drill_pick(p, DR_BACK);
            return;
        }
    }
    if (local(p)->turn == 0) drill_pick(p, DR_STAND);
}
static void drill_cpu_chase(PlayerWork* p)
{
    const PlayerWork* o = p->opp.get();
    if (!o) return;
    const f32 dx = o->pos[0] - p->pos[0];
    if (dx > 160.0f || dx < -160.0f)
        drill_pick(p, DR_SHOT);
    else if (o->pos[1] - p->pos[1] >= 68.571426f)
        drill_pick(p, DR_JUMP_F);
    else
        drill_pick(p, DR_WALK);
}
static void drill_cpu_tbl(PlayerWork* p)
{
    if (!cpu_step(p)) return;
    const u16* e = cpu_next(p, 2);
    p->routine_no[3] = static_cast<u8>(e[0]);
    local(p)->steer_step = 0;
}
static void drill_cpu_back(PlayerWork* p)
{
    drill_pick(p, DR_BACK);
}
static ChrFn* const drill_cpu_jmp[3] = {drill_cpu_chase, drill_cpu_tbl, drill_cpu_back};
/* The steering, the human's or the CPU's by its strength byte (a script may set any). */
static void drill_control(PlayerWork* p)
{
    if (p->cpu)
        CHR_PICK_DATA(drill_cpu_jmp, p->sw_lv, drill_cpu_chase)(p);
    else
        drill_ctrl(p);
}

static void drill_turn_now(PlayerWork* p);
/* The turn when the opponent is behind (1), else nothing. */
static bool drill_turn_ck(PlayerWork* p)
{
    if (!foe_behind(p)) return false;
    p->routine_no[3] = DR_TURN;
    local(p)->steer_step = 0;
    drill_turn_now(p);
    return true;
}
static void drill_stand(PlayerWork* p, const SteerRows*)
{
    if (drill_turn_ck(p)) return;
    drill_control(p);
}
static void drill_walk_by(PlayerWork* p, f32 dx)
{
    if (drill_turn_ck(p)) return;
    Local* l = local(p);
    if (l->steer_step == 0) {
        l->steer_step = 1;
        l->turn = 0;
        pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_DRILL_RUN);
    }
    p->pos[0] += chr_fwd(p, dx);
    drill_control(p);
}
static void drill_walk(PlayerWork* p, const SteerRows*)
{
    drill_walk_by(p, 5.0f);
}
static void drill_back(PlayerWork* p, const SteerRows*)
{
    drill_walk_by(p, -4.1666665f);
}
static void drill_turn_now(PlayerWork* p)
{
    Local* l = local(p);
    if (l->steer_step == 0) {
        l->steer_step = 1;
        chr_turn(p, TURN_SHOWN);
        l->turn = 1;
        pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_DRILL_TURN);
    }
    if (foe_behind(p)) {
        l->steer_step = 0; /* crossed over again: the turn starts over */
        return;
    }
    if (!(pl_char_move(p) & 0x80)) return;
    p->routine_no[3] = DR_STAND;
    l->steer_step = 0;
    l->turn = 0;
    pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_DRILL_RUN);
    drill_control(p);
}
static void drill_turn(PlayerWork* p, const SteerRows*)
{
    drill_turn_now(p);
}
/* The three jumps: straight up, forward or back, each with its drill pieces. */
static void drill_jump_by(PlayerWork* p, f32 dx, u8 piece)
{
    Local* l = local(p);
    switch (l->steer_step) {
    case DJ_INIT:
        l->steer_step++;
        p->timer = 6;
        l->turn = 0;
        p->spd[0] = chr_fwd(p, dx);
        p->acc[0] = 0.0f;
        pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_DRILL_RUN);
        return;
    case DJ_WAIT:
        if (--p->timer > 0) return;
        l->steer_step++;
        p->spd[1] = 17.142857f;
        p->acc[1] = -0.8035714f;
        for (u8 k = 0; k < 3; k++) shl1c_07_set(p, static_cast<u8>(piece + k));
        return;
    case DJ_RISE:
        chr_motion(p);
        if (p->spd[1] > 0.0f) return;
        l->steer_step++;
        p->acc[1] = -1.6071428f;
        return;
    case DJ_FALL:
        chr_motion(p);
        if (p->floor_y < p->pos[1]) return;
        l->steer_step++;
        p->timer = 10;
        p->pos[1] = p->floor_y;
        pl_land_ef_set(p);
        return;
    default:
        if (p->timer > 0 && --p->timer > 0) return;
        drill_control(p);
        return;
    }
}
static void drill_jump(PlayerWork* p, const SteerRows*)
{
    drill_jump_by(p, 0.0f, 5);
}
static void drill_jump_f(PlayerWork* p, const SteerRows*)
{
    drill_jump_by(p, 5.0f, 8);
}
static void drill_jump_b(PlayerWork* p, const SteerRows*)
{
    drill_jump_by(p, -4.1666665f, 11);
}
/* The lunge: 6 frames standing, 24 at 13.333333 forward, 10 braking, 10 at a dead stop. A
   row without STR_BRAKE_BACK brakes toward +x whatever the facing, so that facing +x the
   braking speeds the lunge up. */
static void drill_shot(PlayerWork* p, const SteerRows* r)
{
    Local* l = local(p);
    switch (l->steer_step) {
    case DS_INIT:
        l->steer_step++;
        p->timer = 6;
        l->turn = 0;
        p->spd[0] = chr_fwd(p, 13.333333f);
        p->acc[0] = 0.0f;
        pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_DRILL_RUN);
        shl1c_07_set(p, 2);
        return;
    case DS_WAIT:
        if (--p->timer > 0) return;
        l->steer_step++;
        p->timer = 24;
        return;
    case DS_SLIDE:
        if (--p->timer <= 0) {
            l->steer_step++;
            p->timer = 10;
            p->acc[0] = (r->rule & STR_BRAKE_BACK) ? chr_fwd(p, -0.41666666f) : 0.41666666f;
        }
        chr_motion_x(p);
        return;
    case DS_STOP:
        if (--p->timer <= 0) {
            l->steer_step++;
            p->timer = 10;
        }
        chr_motion_x(p);
        return;
    default:
        if (p->timer > 0 && --p->timer > 0) return;
        if (drill_turn_ck(p)) return;
        drill_control(p);
        return;
    }
}
typedef void StFn(PlayerWork* p, const SteerRows* r);
static StFn* const drill_main_jmp[DR_ACTIONS] = {
    drill_stand,  /* 0 */
    drill_walk,   /* 1 */
    drill_back,   /* 2 */
    drill_jump,   /* 3 */
    drill_jump_f, /* 4 */
    drill_jump_b, /* 5 */
    drill_turn,   /* 6 */
    drill_shot,   /* 7 */
};

static void drill_init(PlayerWork* p, const SteerRows* r)
{
    chr_delay_freeze(p);
    p->routine_no[2] = DI_WAIT;
    Local* l = local(p);
    l->steer_step = 0;
    l->ball_burst = 0xFF;
    chr_land(p, 0, LAND_BARE);
    p->sjump = 0;
    chr_speeds_clr(p);
    chr_arm(p, PL1C_ATCK_DRILL);
    if (r->fig != STEER_NO_FIG) pls1c_07_set2(p, r->fig);
    pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_DRILL);
    pl_sp_ef_set(p);
}
static void drill_wait(PlayerWork* p, const SteerRows* r)
{
    steer_start(p, MARK_DRILL, r);
}
static void drill_charge(PlayerWork* p, const SteerRows* r)
{
    if (color_move(p)) return;
    steer_begin(p, cpu_tbl);
    for (u8 k : {0, 1, 3, 4}) shl1c_07_set(p, k);
    color_start(p, r->col_charge);
    pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_DRILL_RUN);
    pl_voice_req(p, 30);
}
static void drill_main(PlayerWork* p, const SteerRows* r)
{
    color_move(p);
    if (steer_over(p)) {
        steer_finish_start(p, r->col_finish, PL1C_HY_DRILL_FINISH);
        pl_voice_req(p, 43);
        return;
    }
    CHR_PICK(drill_main_jmp, p->routine_no[3], drill_stand)(p, r);
}
static void drill_finish(PlayerWork* p, const SteerRows*)
{
    steer_finish(p);
}
static void drill_end(PlayerWork* p, const SteerRows* r)
{
    hyper_end(p, r->col_end, PL1C_HY_DRILL_END_AIR, PL1C_HY_DRILL_END);
}
static StFn* const drill_jmp[DI_PHASES] = {drill_init, drill_wait,   drill_charge,
                                           drill_main, drill_finish, drill_end};
/* A steered hyper's phases (the drill's, and the beat's in the same order): the marks kept
   from the wait to the finish, the init followed by the wait in its frame; past the end,
   neutral. */
static void steer_run(PlayerWork* p, const SteerRows* r, StFn* const (&jmp)[DI_PHASES])
{
    const u8 ph = p->routine_no[2];
    if (ph >= DI_PHASES) {
        chr_neutral(p);
        return;
    }
    if (ph != DI_INIT && ph < DI_FINISH) chr_hyper_keep(p);
    jmp[ph](p, r);
    if (ph == DI_INIT) jmp[DI_WAIT](p, r);
}
void sp_drill(PlayerWork* p, const SteerRows* r)
{
    steer_run(p, r, drill_jmp);
}

/* ---- the beat ------------------------------------------------------------------------------- */
/* The human's direction by the unmirrored lever (bit 0 right, 1 left, 2 down, 3 up): screen
   directions, 0xFF none. */
static const u8 dir_tbl[16] = {0xFF, 8, 24, 8, 16, 12, 20, 12, 0, 4, 28, 4, 0, 4, 28, 4};
static u8 beat_foe_dir(PlayerWork* p)
{
    const PlayerWork* o = p->opp.get();
    if (!o) return p->dir;
    return static_cast<u8>((caldir_pos_256(p->pos, o->pos) & 0xFF) / 8);
}
static u8 beat_cpu_chase(PlayerWork* p)
{
    local(p)->fire = 0xFF;
    return beat_foe_dir(p);
}
static u8 beat_cpu_tbl(PlayerWork* p)
{
    if (!cpu_step(p)) return p->dir;
    const u16* e = cpu_next(p, 3);
    local(p)->fire = static_cast<u8>(e[0]);
    const u8 d = static_cast<u8>(e[1] & 31);
    return p->face ? static_cast<u8>((32 - d) & 31) : d;
}
static u8 beat_cpu_away(PlayerWork* p)
{
    local(p)->fire = 0xFF;
    return static_cast<u8>((beat_foe_dir(p) - 16) & 31);
}
typedef u8 BeatFn(PlayerWork* p);
static BeatFn* const beat_cpu_jmp[3] = {beat_cpu_chase, beat_cpu_tbl, beat_cpu_away};
static u8 beat_dir(PlayerWork* p)
{
    if (p->cpu) return CHR_PICK_DATA(beat_cpu_jmp, p->sw_lv, beat_cpu_chase)(p);
    const u16 fresh = p->sw_new;
    local(p)->fire = static_cast<u8>(((fresh & 0x0300) ? 1 : 0) + ((fresh & 0x0060) ? 2 : 0));
    return dir_tbl[(p->sw_now >> 10) & 15];
}

enum { BE_INIT_, BE_WAIT, BE_CHARGE, BE_MAIN, BE_FINISH, BE_END, BE_PHASES };
static void beat_init(PlayerWork* p, const SteerRows* r)
{
    chr_delay_freeze(p);
    p->routine_no[2] = BE_WAIT;
    Local* l = local(p);
    l->steer_step = 0;
    l->ball_burst = 0xFF;
    l->signal = 0xFF;
    chr_speeds_clr(p);
    chr_arm(p, PL1C_ATCK_BEAT);
    if (r->fig != STEER_NO_FIG) pls1c_07_set2(p, r->fig);
    pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_BEAT);
    if (!airborne(p)) pl_sp_ef_set(p);
}
static void beat_wait(PlayerWork* p, const SteerRows* r)
{
    steer_start(p, MARK_BEAT, r);
}
static void beat_charge(PlayerWork* p, const SteerRows* r)
{
    if (color_move(p)) return;
    steer_begin(p, cpu_beat_tbl);
    Local* l = local(p);
    l->firing = 0;
    p->fly = 1;
    for (u8 k = 0; k < 5; k++) shl1c_08_set(p, k);
    color_start(p, r->col_charge);
    pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_BEAT_FLY);
}
static void beat_main(PlayerWork* p, const SteerRows* r)
{
    color_move(p);
    if (steer_over(p)) {
        steer_finish_start(p, r->col_finish, PL1C_HY_BEAT_FINISH);
        return;
    }
    Local* l = local(p);
    if (l->firing == 0 && foe_behind(p)) {
        l->steer_step = 1;
        chr_turn(p, TURN_SHOWN);
        l->turn = 1;
        pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_BEAT_TURN);
    }
    if (l->steer_step == 1 && (pl_char_move(p) & 0x80)) {
        l->steer_step = 0;
        l->turn = 0;
        pl_char_set(p, PL1C_SET_HYPER, PL1C_HY_BEAT_FLY);
    }
    const u8 d = beat_dir(p);
    if (d != 0xFF) {
        p->dir = d;
        dir_move(p, 700);
    }
    if (p->pos[1] < p->floor_y) p->pos[1] = p->floor_y;
}
static void beat_finish(PlayerWork* p, const SteerRows*)
{
    steer_finish(p);
}
static void beat_end(PlayerWork* p, const SteerRows* r)
{
    if (p->routine_no[3] == 0) {
        p->fly = 0;
        local(p)->fire = local(p)->firing = 0; /* no gun is left marked firing */
    }
    hyper_end(p, r->col_end, PL1C_HY_BEAT_END_AIR, PL1C_HY_BEAT_END);
}
static StFn* const beat_jmp[BE_PHASES] = {beat_init, beat_wait,   beat_charge,
                                          beat_main, beat_finish, beat_end};
static_assert(BE_INIT_ == DI_INIT && BE_WAIT == DI_WAIT && BE_FINISH == DI_FINISH &&
              BE_PHASES == DI_PHASES);
void sp_beat(PlayerWork* p, const SteerRows* r)
{
    steer_run(p, r, beat_jmp);
}
} /* namespace pl1c */
} /* namespace GAME_NS */
