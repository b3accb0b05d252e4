/* Free flight steered in eight directions, the five air dashes and the characters' own,
   the kick off a screen edge, and the remains of a knocked-out point member that blink
   away while the next member comes in. */
#include "game/pl_fly.h"
#include "game/chars/chars.h"
#include "game/effect.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sound.h"

#include <cstring>

namespace GAME_NS {
/* By lever code: the direction in 1/32 turns for a fighter facing -x (8 is +x, 0 up, 16
   down), the flight animation and the stopping animation of set 26. */
static const u8 fly_ang_tbl[16] = {24, 8, 24, 0, 16, 12, 20, 0, 0, 4, 28, 0, 0, 0, 0, 0};
static const u8 fly_char_tbl[16] = {8, 4, 8, 8, 6, 5, 7, 2, 2, 3, 9, 2, 2, 2, 2, 2};
static const u8 fly_stop_tbl[16] = {10, 12, 16, 16, 14, 13, 15, 10, 10, 11, 17, 10, 10, 10, 10, 10};

enum { FLY_SET = 26 };
constexpr f32 FLY_Y_MIN = 34.285713f;
constexpr f32 WALL_Y_MIN = 240.0f;
constexpr f32 WALL_Y_MAX = 1028.5714f;

/* ---- helpers ---------------------------------------------------------------------------- */

static u8 anim_step(PlayerWork* p)
{
    return pl_char_move(p);
}
static void speeds_clr(PlayerWork* p)
{
    for (int i = 0; i < 3; i++) p->spd[i] = p->acc[i] = 0.0f;
}
static void move_spd(PlayerWork* p)
{
    for (int i = 0; i < 2; i++) {
        p->pos[i] += p->spd[i];
        p->spd[i] += p->acc[i];
    }
}
/* The table's direction for this fighter: mirrored for one facing +x. */
static u32 fly_value(const PlayerWork* p, u32 value)
{
    return p->face ? (32 - value) & 31 : value & 31;
}
static s32 fly_angle(u32 value)
{
    return (s32)(((40 - value) * 2048) & 0xFFFF);
}

u32 pl_lever_code(const PlayerWork* p)
{
    return (p->sw_mnow >> 10) & 0xF;
}

/* ---- flight ----------------------------------------------------------------------------- */

void fly_end(PlayerWork* p)
{
    p->spd[0] = p->spd[1] = p->acc[0] = 0.0f;
    p->acc[1] = PL_GRAVITY;
    pl_jump_ret(p);
}

void fly_dir_set(PlayerWork* p, u32 code)
{
    code &= 0xF;
    p->dir = (u8)code;
    p->posture = 2;
    pl_char_set(p, FLY_SET, fly_char_tbl[code]);
}

void fly_stop_set(PlayerWork* p, u32 code)
{
    pl_char_set(p, FLY_SET, fly_stop_tbl[code & 0xF]);
}

void fly_y_ck(PlayerWork* p)
{
    if (p->pos[1] < p->floor_y + FLY_Y_MIN) p->pos[1] = p->floor_y + FLY_Y_MIN;
}

/* A speed of s is s / 100 design units a frame along x and s / 125 along y. */
void fly_pos_move(PlayerWork* p, s32 speed, u32 value)
{
    const s32 a = fly_angle(fly_value(p, value));
    p->pos[0] += nlCos(a) * (f32)speed / 100.0f * PL_X_UNIT;
    p->pos[1] += nlSin(a) * (f32)speed / 125.0f * PL_Y_UNIT;
}

/* A dash along the flown direction that slows down: the acceleration points the other
   way. */
void fly_spd_set(PlayerWork* p, s32 speed, s32 decel)
{
    const u32 v = fly_value(p, fly_ang_tbl[p->dir & 0xF]);
    const s32 a = fly_angle(v);
    const s32 b = (s32)(((24 - v) * 2048) & 0xFFFF);
    p->spd[0] = nlCos(a) * (f32)speed / 100.0f * PL_X_UNIT;
    p->spd[1] = nlSin(a) * (f32)speed / 125.0f * PL_Y_UNIT;
    p->acc[0] = nlCos(b) * (f32)decel / 100.0f * PL_X_UNIT;
    p->acc[1] = nlSin(b) * (f32)decel / 125.0f * PL_Y_UNIT;
}

void pl_fly_init(PlayerWork* p)
{
    p->posture = 2;
    p->air_act_used = 0;
    p->wall_jump_cnt = 0;
    p->jump_dir = 0;
    speeds_clr(p);
    pl_char_set(p, FLY_SET, 1);
}

void pl_fly(PlayerWork* p)
{
    if (p->fly == 0) {
        fly_end(p);
        return;
    }
    pl_dir_set(p);
    if (pl_nml_atck_ck(p) || pl_guard_req_ck(p) || pl_air_dash_sw_ck(p)) return;
    const u32 code = pl_lever_code(p);
    p->fly_lever = (u8)code;
    if (p->routine_no[2] == 0) {
        anim_step(p);
        if (code != 0) {
            p->routine_no[2] = 1;
            fly_dir_set(p, code);
        }
        return;
    }
    anim_step(p);
    if (code == 0) {
        /* The stop plays code 0's animation whatever the last direction was. */
        p->routine_no[2] = 0;
        fly_stop_set(p, 0);
        return;
    }
    if (code != p->dir) fly_dir_set(p, code);
    fly_pos_move(p, p->kind == 0x34 ? 800 : 600, fly_ang_tbl[p->dir & 0xF]);
    p->posture = 2;
    fly_y_ck(p);
}

/* ---- air dashes ------------------------------------------------------------------------- */

/* The generic forward dash: level, slowing down, then a glide to the animation's end. */
static void fly_start_init(PlayerWork* p)
{
    p->timer = 16;
    p->acc[1] = PL_GRAVITY;
    p->spd[1] = 0.0f;
    p->spd[0] = -15.833333f;
    p->acc[0] = 0.3125f;
    if (p->face) {
        p->spd[0] = -p->spd[0];
        p->acc[0] = -p->acc[0];
    }
    pl_char_set(p, 2, 4);
    p->routine_no[2]++;
}
static void fly_start_move(PlayerWork* p)
{
    anim_step(p);
    p->pos[0] += p->spd[0];
    p->spd[0] += p->acc[0];
    if (--p->timer <= 0) {
        p->acc[0] = 0.0f;
        p->routine_no[2]++;
    }
}
static void fly_start_fall(PlayerWork* p)
{
    p->pos[0] += p->spd[0];
    if (anim_step(p) & 0x80) pl_jump_ret(p);
}
static PlFn* const fly_start_jmp[3] = {
    fly_start_init, /* 0 */
    fly_start_move, /* 1 */
    fly_start_fall, /* 2 */
};
static void fly_start(PlayerWork* p)
{
    fly_start_jmp[p->routine_no[2] % 3](p);
}

/* As the generic dash, with specials and input locked for its start. */
static void fly_start2_init(PlayerWork* p)
{
    fly_start_init(p);
    p->sp_lock = 10;
    p->input_lock = 10;
}
static PlFn* const fly_start2_jmp[3] = {
    fly_start2_init, /* 0 */
    fly_start_move,  /* 1 */
    fly_start_fall,  /* 2 */
};
static void fly_start2(PlayerWork* p)
{
    fly_start2_jmp[p->routine_no[2] % 3](p);
}

/* A pause, then a slowing dash along the lever's direction. */
static void fly_start3_init(PlayerWork* p)
{
    p->timer = 4;
    fly_dir_set(p, p->dir);
    if (p->kind == 0x2E) {
        if (!p->fly) pls2e_00_set(p, 4, 0);
        pl_voice_req(p, 34);
    } else if (p->kind == 0x33) {
        pl_voice_req(p, 34);
    } else if (p->kind == 0x0F) {
        pl_voice_req(p, 36);
    }
    p->routine_no[2]++;
}
static void fly_start3_wait(PlayerWork* p)
{
    anim_step(p);
    if (--p->timer > 0) return;
    p->timer = 24;
    fly_spd_set(p, 1000, 10);
    p->routine_no[2]++;
}
static void fly_start3_move(PlayerWork* p)
{
    anim_step(p);
    move_spd(p);
    fly_y_ck(p);
    if (--p->timer > 0) return;
    fly_stop_set(p, p->dir);
    p->routine_no[2]++;
}
static void fly_start3_end(PlayerWork* p)
{
    if (!(anim_step(p) & 0x80)) return;
    speeds_clr(p);
    pl_jump_ret(p);
}
static PlFn* const fly_start3_jmp[4] = {
    fly_start3_init, /* 0 */
    fly_start3_wait, /* 1 */
    fly_start3_move, /* 2 */
    fly_start3_end,  /* 3 */
};
static void fly_start3(PlayerWork* p)
{
    fly_start3_jmp[p->routine_no[2] % 4](p);
}

/* A faster slowing dash along the lever's direction, ended by its timer. */
static void fly_start4(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->timer = 24;
        fly_spd_set(p, 1250, 20);
        fly_dir_set(p, p->dir);
    }
    anim_step(p);
    move_spd(p);
    fly_y_ck(p);
    if (--p->timer < 0) {
        speeds_clr(p);
        pl_jump_ret(p);
    }
}

/* A hop forward or back, ended by its animation. */
static void fly_start5(PlayerWork* p)
{
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->spd[1] = 6.4285712f;
        p->acc[1] = -0.26785713f;
        if ((p->dir & 3) == 1) {
            pl_char_set(p, 20, 3);
            p->spd[0] = 13.333333f;
            p->acc[0] = 0.3125f;
        } else {
            pl_char_set(p, 20, 2);
            p->spd[0] = -13.333333f;
            p->acc[0] = -0.3125f;
        }
        if (p->face) {
            p->spd[0] = -p->spd[0];
            p->acc[0] = -p->acc[0];
        }
    }
    if (anim_step(p) & 0x80) {
        speeds_clr(p);
        pl_jump_ret(p);
        return;
    }
    move_spd(p);
    fly_y_ck(p);
}

void pl_fly_start(PlayerWork* p)
{
    switch (p->kind) {
    case 0x03:
    case 0x10:
    case 0x14:
    case 0x30:
    case 0x0C:
    case 0x0E:
        /* The character's own dash or swing. One without it goes on falling rather than
           hang in the dash for good. */
        if (p->tbl && pl_tbl_entry(p, PLT_AIR_MOVE))
            pl_tbl_call(p, PLT_AIR_MOVE);
        else
            pl_jump_ret(p);
        return;
    case 0x0A:
        fly_start2(p);
        return;
    case 0x0F:
    case 0x2E:
    case 0x33:
        fly_start3(p);
        return;
    case 0x25:
    case 0x2A:
    case 0x2C:
        fly_start4(p);
        return;
    case 0x35:
        fly_start5(p);
        return;
    default:
        fly_start(p);
        return;
    }
}

void pl_air_dash_init(PlayerWork* p)
{
    p->posture = 2;
    p->input_lock = 2;
    p->jump_dir = 0;
}

void pl_air_dash(PlayerWork* p)
{
    if (pl_nml_atck_ck(p)) return;
    pl_fly_start(p);
}

/* ---- wall jump -------------------------------------------------------------------------- */

s32 pl_wall_jump_ck(PlayerWork* p)
{
    const u8 edge = p->wall_hit; /* 1 right limit, 2 left limit */
    if (edge != 1 && edge != 2) return 0;
    if (p->kind == 0x20) {
        if (!(p->sw_new & (edge == 1 ? 0x0400 : 0x0800))) return 0;
    } else {
        if (!(p->sw_now & (edge == 1 ? 0x0800 : 0x0400))) return 0;
    }
    if (p->wall_jump_cnt != 0) return 0;
    const f32 h = p->pos[1] - p->floor_y;
    if (!(h >= WALL_Y_MIN && h < WALL_Y_MAX)) return 0;
    if (p->sw_mnow & 0x2000) {
        p->spd[0] = 5.0f;
        p->spd[1] = 21.42857f;
        p->acc[1] = -1.0714285f;
    } else {
        p->spd[0] = 8.333333f;
        p->spd[1] = 12.857142f;
        p->acc[1] = -0.9375f;
    }
    if (edge == 1) p->spd[0] = -p->spd[0];
    p->acc[0] = 0.0f;
    /* Facing away from the wall, drawn facing it until the kick ends. */
    p->face = edge == 2 ? 1 : 0;
    p->facing = p->face ^ 1;
    act_st_set(p, ACT_WALL_JUMP);
    p->routine_no[2] = p->routine_no[3] = 0;
    return 1;
}

void pl_wall_jump(PlayerWork* p)
{
    if (p->kind == 0x20) {
        if (p->tbl && pl_tbl_entry(p, PLT_TJUMP))
            pl_tbl_call(p, PLT_TJUMP);
        else
            pl_jump_ret2(p);
        return;
    }
    if (p->routine_no[2] == 0) {
        p->routine_no[2] = 1;
        p->wall_jump_cnt++;
        p->air_act_used = 0;
        p->air_atck = 0x11;
        p->posture = 2;
        pl_char_set(p, 1, 12);
    }
    const u8 end = anim_step(p);
    if (p->frame.flag != 0) {
        /* The kick pushes the fighter off the wall once by the frame's distance. */
        const f32 d = (f32)p->frame.flag * PL_X_UNIT;
        p->pos[0] += p->face ? d : -d;
        p->frame.flag = 0;
    }
    if (!(end & 0x80)) return;
    act_st_set(p, ACT_JUMP);
    p->routine_no[2] = 1;
    p->posture = 2;
    p->facing = p->face;
    if (p->kind == 0x07 || p->kind == 0x39)
        pl_char_set2(p, 1, 1, 2);
    else
        pl_char_set(p, 1, 9);
}

/* ---- knock-out remains ------------------------------------------------------------------ */

static void pl_appear_init(Work*wk), pl_appear_move(Work*wk), pl_appear_end(Work*wk),
    pl_appear_free(Work*wk);
static void (*const pl_appear_jmp[4])(Work*) = {
    pl_appear_init, /* 0 */
    pl_appear_move, /* 1 */
    pl_appear_end,  /* 2 */
    pl_appear_free, /* 3 */
};

Work* pl_appear_set(PlayerWork* p)
{
    Work* wk = work_get(nullptr, 4, 0);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->kind = p->kind;
    wk->side = p->side;
    wk->pl_slot = p->pl_slot;
    wk->owner = p;
    wk->routine = pl_appear_main;
    memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
           reinterpret_cast<const u8*>(static_cast<Work*>(p)) + SPRITE_BLOCK_FIRST,
           SPRITE_BLOCK_SIZE);
    wk->prio_bucket = p->prio_bucket;
    for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    wk->pos[1] = p->floor_y;
    wk->disp_on = 0;
    return wk;
}

void pl_appear_main(Work* wk)
{
    pl_appear_jmp[wk->routine_no[0] & 3](wk);
}

static void pl_appear_init(Work* wk)
{
    wk->box_bottom = 0x40;
    wk->box_top = 0x40;
    wk->box_front = 0x20;
    wk->box_back = 0x80;
    wk->prio_bucket = 15;
    wk->timer = 60;
    wk->routine_no[0]++;
}

/* The characters whose remains are an object of their own, or who burst in armour: the
   plain remains end at once. */
static s32 appear_hand_over(Work* wk)
{
    PlayerWork* o = static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
    if (!o) return 0;
    if (o->kind == 0x05) {
        pls05_01_set(o);
        return 1;
    }
    if (o->kind == 0x1C || o->kind == 0x1D) {
        pls1c_06_start(o);
        return 1;
    }
    if (o->armor & 0x80) {
        const f32 pos[3] = {o->pos[0], o->floor_y, o->pos[2]};
        burst_set(o, pos, 1, 377);
        scr_quake_set(3);
        return 1;
    }
    if (o->kind == 0x3A) {
        pls3a_02_set(o, 0);
        return 1;
    }
    return 0;
}

static void pl_appear_move(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        wk->disp_on = scr_in_ck(wk) ? 1 : 0;
        if (--wk->timer > 0) return;
        wk->timer = 60;
        wk->routine_no[1] = 1;
        if (appear_hand_over(wk)) wk->routine_no[0]++;
        return;
    }
    /* Off screen the remains vanish without blinking. */
    if (!scr_in_ck(wk)) {
        wk->routine_no[0]++;
        return;
    }
    wk->disp_on = wk->timer & 1;
    if (--wk->timer <= 0) wk->routine_no[0]++;
}

static void pl_appear_end(Work* wk)
{
    wk->disp_on = 0;
    wk->routine_no[0]++;
}

static void pl_appear_free(Work* wk)
{
    work_free(wk);
}
} /* namespace GAME_NS */
