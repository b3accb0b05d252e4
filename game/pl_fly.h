/* Free flight, the air dashes, the wall jump and the remains a knocked-out point member
   leaves behind. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
/* The 4-bit lever code of the mirrored now word: 1 back, 2 forward, 4 down, 8 up. */
u32 pl_lever_code(const PlayerWork* p);

/* Flight (action 24). */
void pl_fly_init(PlayerWork* p);
void pl_fly(PlayerWork* p);
void fly_end(PlayerWork* p);
void fly_dir_set(PlayerWork* p, u32 code);
void fly_stop_set(PlayerWork* p, u32 code);
void fly_y_ck(PlayerWork* p);
void fly_pos_move(PlayerWork* p, s32 speed, u32 value);
void fly_spd_set(PlayerWork* p, s32 speed, s32 decel);

/* Air dash (action 26): the set-up, the frame and the per-character dash. */
void pl_air_dash_init(PlayerWork* p);
void pl_air_dash(PlayerWork* p);
void pl_fly_start(PlayerWork* p);

/* Wall jump: the check of the air actions (1 when the kick started) and action 25. */
s32 pl_wall_jump_ck(PlayerWork* p);
void pl_wall_jump(PlayerWork* p);

/* The remains of a knocked-out point member, or null when the pool is exhausted. */
Work* pl_appear_set(PlayerWork* p);
void pl_appear_main(Work* wk);
} /* namespace GAME_NS */
