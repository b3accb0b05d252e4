/* The damage reactions: the set-ups chosen by posture and reaction kind when a fighter is
   hit, the push and blow speeds, and the per-frame reaction routines of the damage mode. */
#pragma once
#include "game/pl_act.h"

namespace GAME_NS {
struct AttackRecord;

enum {
    DM_KIND_MAX = 22, /* reaction kinds of an attack record */
    DM_JMP_MAX = 25,  /* dm_kind values with a per-frame routine */
    DM_POSTURE_MAX = 4,
};

typedef void DmSetFn(PlayerWork* d, Work* a);

/* The reaction set-up by posture x 22 + kind, and the per-frame routine by dm_kind. */
extern DmSetFn* const dm_tbl[DM_POSTURE_MAX * DM_KIND_MAX];
extern PlFn* const dm_jmp[DM_JMP_MAX];
extern const s16 dm_pow_tbl[16];

/* Runs the set-up of the fighter's posture and an attack record's reaction kind (byte 1 &
   0x1F). Kinds 22-31 have no set-up: they react as kind 0 (logged once). */
void dm_react_set(PlayerWork* d, Work* a, u32 kind);

/* The damage mode's routine of the fighter's frame. */
void pl_dm_move(PlayerWork* p);

/* Speeds. */
void dm_spd_get(f32* xy, s32 angle, s32 power);
u32 dm_back_no_get(PlayerWork* d, PlayerWork* at);
void dm_blow_spd_set(PlayerWork* d, Work* a);
void blow_spd_nml(PlayerWork* d, s32 power);
void blow_spd_fix(PlayerWork* d, s32 power);
void blow_spd_push(PlayerWork* d, s32 power);
void blow_spd_catch(PlayerWork* d, s32 power);
void catch_blow_spd_set(PlayerWork* d);
void catch_blow_spd_fix(PlayerWork* d, s32 power);
void catch_blow_spd_nml(PlayerWork* d, s32 power);
void dm_spd_y_limit(PlayerWork* p);

/* The damage mode: routine 1 = 3 with its phases cleared, no wall contact, shown upright at
   the base scale, action 32. */
void dm_mode_set(PlayerWork* d);
/* The step-list push of a slide or a guard: the list by the hit bits' reaction height (bit
   0x08 the last list) or else by the power; the x speed stops. */
void dm_back_list_set(PlayerWork* d, u32 hit_bits, u32 power);
/* The ground push: the speed push in the x speed and acceleration (a is the attacking
   work), its steps, and the step-list push. */
void dm_back_set(PlayerWork* d, Work* a);
void back_set_nml(PlayerWork* d, s32 power);
void back_set_fix(PlayerWork* d, s32 power);
void back_set_turn(PlayerWork* d, s32 power);
void back_set_push(PlayerWork* d, s32 power);
void back_set_catch(PlayerWork* d, s32 power);
/* One step of the step list at guard_back_ptr; 0 once the list has ended. */
s32 dm_back_move(PlayerWork* d);
/* d moved by dx, or, at the limit behind d, the attacking fighter moved back by dx instead. */
void back_push_step(PlayerWork* d, f32 dx);
void back_move_wall(PlayerWork* d);
void dm_blow_move(PlayerWork* p);

/* Poses of set 13. */
void dm_char_set(PlayerWork* d);
void dm_air_char_set(PlayerWork* d);
void dm_blow_char_set(PlayerWork* d);
void dm_fall_char_set(PlayerWork* d);

void dm_elem_set(PlayerWork* d, Work* a);
void dm_blow_set(PlayerWork* d, Work* a);

/* Knock-out blows. */
void dm_ko_set(PlayerWork* d);
void dm_ko_dir_set(PlayerWork* d, s32 power, s32 angle);
void dm_ko_set3(PlayerWork* d);
void dm_ko_blow(PlayerWork* d, s32 power);

/* The set-ups of dm_tbl. */
void dm_nop(PlayerWork* d, Work* a);
void dm_zuri(PlayerWork* d, Work* a);
void dm_buttobi(PlayerWork* d, Work* a);
void dm_buttobi_ng(PlayerWork* d, Work* a);
void dm_buttobi_ukemi_ng(PlayerWork* d, Work* a);
void dm_piyo(PlayerWork* d, Work* a);
void dm_sweep(PlayerWork* d, Work* a);
void dm_hold(PlayerWork* d, Work* a);
void dm_07(PlayerWork* d, Work* a);
void dm_08(PlayerWork* d, Work* a);
void dm_freeze(PlayerWork* d, Work* a);
void dm_freeze_air(PlayerWork* d, Work* a);
void dm_away(PlayerWork* d, Work* a);
void dm_bound(PlayerWork* d, Work* a);
void dm_snap(PlayerWork* d, Work* a);
void dm_spark(PlayerWork* d, Work* a);
void dm_dizzy(PlayerWork* d, Work* a);
void dm_slam(PlayerWork* d, Work* a);
void dm_slam_ng(PlayerWork* d, Work* a);
void dm_sandbag(PlayerWork* d, Work* a);
void dm_curse(PlayerWork* d, Work* a);
void dm_air(PlayerWork* d, Work* a);

/* The CPU's rate check (game/em_main.cpp) and the combo and match fields the reactions read. */
s32 em_rate_ck(PlayerWork* p, s32 rate, s32 level);
u16 pl_combo_kind(const PlayerWork* p);
void pl_air_finish_add(PlayerWork* p);
u8 vs_ko_cnt(s32 side);
} /* namespace GAME_NS */
