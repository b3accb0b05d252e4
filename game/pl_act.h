/* The fighters' actions: their numbers, the two routine tables and the calls that change
   the action. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
enum PlAction {
    ACT_STAND = 0,
    ACT_WALK = 1,
    ACT_JUMP = 2,
    ACT_JUMP_AIR = 3,
    ACT_LAND = 4,
    ACT_CROUCH = 5,
    ACT_CROUCHING = 6,
    ACT_STAND_UP = 7,
    ACT_TURN = 8,
    ACT_CROUCH_TURN = 9,
    ACT_DASH = 10,
    ACT_BACK_DASH = 11,
    ACT_DIZZY = 12,
    ACT_SJUMP = 13,
    ACT_SJUMP_AIR = 14,
    ACT_AIR_RECOVER = 15,
    ACT_FALL = 16,
    ACT_GET_UP = 17,
    ACT_GUARD = 18,
    ACT_AIR_GUARD = 19,
    ACT_NML_ATCK = 20,
    ACT_SPECIAL = 21,
    ACT_WIN = 22,
    ACT_DOWN = 23,
    ACT_FLY = 24,
    ACT_WALL_JUMP = 25,
    ACT_AIR_DASH = 26,
    ACT_ESCAPE = 27,
    ACT_CHANGE = 28,
    ACT_HYPER = 29,
    ACT_CATCH = 30,
    ACT_CAUGHT = 31,
    ACT_DAMAGE = 32,
    ACT_33 = 33,
    ACT_CMD_ATCK = 34,
    ACT_MAX = 35,
};

typedef void PlFn(PlayerWork* p);

/* Indexed by act: the per-frame routine and the set-up run once by pl_act_set. */
extern PlFn* const act_main_jmp[ACT_MAX];
extern PlFn* const act_init_jmp[ACT_MAX];

void act_st_set(PlayerWork* p, s32 act);
s32 pl_act_set(PlayerWork* p, s32 act);

/* Returns to neutral. */
void pl_stand_ret(PlayerWork* p);
void pl_stop_stand_ret(PlayerWork* p);
void pl_jump_ret(PlayerWork* p);
void pl_jump_ret2(PlayerWork* p);
void pl_sjump_ret(PlayerWork* p);

/* Input checks: non-zero when an action started. */
s32 pl_walk_ck(PlayerWork* p, s32 use_new);
s32 pl_jump_ck(PlayerWork* p);
s32 pl_crouch_ck(PlayerWork* p);
s32 pl_crouch_now_ck(PlayerWork* p);
s32 pl_crouch_end_ck(PlayerWork* p);
s32 pl_stand_ck(PlayerWork* p);
s32 pl_fall_ck(PlayerWork* p);
s32 pl_turn_ck(PlayerWork* p);
s32 pl_nml_atck_ck(PlayerWork* p);
s32 pl_cmd_atck_ck(PlayerWork* p);
s32 pl_air_jump_ck(PlayerWork* p);
s32 jump_atck_ck(PlayerWork* p);
s32 sjump_ck(PlayerWork* p);

/* Facing. */
void pl_dir_set(PlayerWork* p);
void pl_at_dir_set(PlayerWork* p);
void pl_catch_dir_set(PlayerWork* p);

/* Attack start. */
void nml_atck_set(PlayerWork* p);
void atck_type_set(PlayerWork* p);
void pl_atck_gauge_add(PlayerWork* p);
PlayerWork* pl_tbl_catch_ck(PlayerWork* p);

/* Physics. */
void pl_walk_spd_set(PlayerWork* p);
void pl_step_spd_set(PlayerWork* p);
void pl_jump_spd_set(PlayerWork* p);
void pl_jump_move(PlayerWork* p);
void pl_sjump_ctrl(PlayerWork* p);
void pl_fall_limit(PlayerWork* p);
s32 pl_sjump_top_ck(PlayerWork* p);
void pl_jump_hit_ck(PlayerWork* p);
void pl_brake_set(PlayerWork* p);
void pl_brake_stop(PlayerWork* p);
s32 pl_land_ck(PlayerWork* p);
s32 pl_land_y_ck(PlayerWork* p, f32 height);
s32 pl_land_ck3(PlayerWork* p);
void pl_land_set(PlayerWork* p);
void pl_air_set(PlayerWork* p);
void stand_bob(PlayerWork* p);

/* Units: design units to screen units, the movement tables' 8 fraction bits, gravity. */
enum { PL_CHAR_CNT = 0x3B };
constexpr f32 PL_X_UNIT = 1.6666666f;
constexpr f32 PL_Y_UNIT = 2.142857f;
constexpr f32 PL_GRAVITY = -0.8035714f;
f32 pl_x_conv(s32 v); /* a table's x value: x 5/3 / 256 */
f32 pl_y_conv(s32 v); /* a table's y value: x 15/7 / 256 */
/* The table row of the fighter's character (character numbers past the roster take 0x00's). */
u32 pl_char_no(const PlayerWork* p);
/* The buttons that start the command attack with down-forward. */
u16 pl_cmd_atck_sw(const PlayerWork* p);

/* The engine's character groups. */
s32 pl_wall_jump_char(const PlayerWork* p);
s32 pl_air_jump_char(const PlayerWork* p);
s32 pl_air_jump_max(const PlayerWork* p);
s32 pl_boss_char(const PlayerWork* p);

/* The hyper-chain rule byte. No screen or rule of the game sets it: it stays 0, the rule
   off. */
extern u8 act_chain_rule;

/* The action code's own per-side bytes: the super-move chain and the win pose's finish. */
struct ActSideWork {
    /*0x0*/ u8 chain_bits[2]; /* per side: members whose super move is in the chain */
    /*0x2*/ u8 chain_cnt[2];  /* per side: super moves chained */
    /*0x4*/ u8 finish;        /* the round's finish byte, chosen by the win pose */
};
static_assert(sizeof(ActSideWork) == 5);
extern ActSideWork act_side_work;

/* Calls of the guard, combo, gauge, damage and team modules that the actions make. */
s32 pl_guard_req_ck(PlayerWork* p);
s32 pl_guard_req_now_ck(PlayerWork* p);
void pl_combo_ck(PlayerWork* p);
void combo_reset(PlayerWork* p);
void pl_hit_byte_clr(PlayerWork* p);
void pl_gauge_add(PlayerWork* p, s32 gain);
void dm_blow_move(PlayerWork* p);
void pl_tlocal_init(PlayerWork* p);
void pl_down_team_ck(PlayerWork* p);
} /* namespace GAME_NS */
