/* Small helpers of every object: the game's random numbers, the screen position and the
   on-screen checks, movement along a direction and the speed integration. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
extern u8 rnd_hi, rnd_lo;
extern s32 sort_mode;

void rnd_init();
u8 Rnd();
void SortModeSet(s32 mode);
void get_2d_pos(const f32* pos, f32* out);
s32 scr_in_ck(Work* wk);
s32 scr_in_x_ck(Work* wk);
s32 scr_in_y_ck(Work* wk);
s32 scr_top_ck(Work* wk);
s32 scr_bottom_ck(Work* wk);
s32 ground_ck(Work* wk);
s32 caldir_pos_256(const f32* from, const f32* to);
void dir_spd_move(Work* wk, s16 speed);
void dir_move(Work* wk, s16 distance);
void pos_add(Work* wk);
void spd_add(Work* wk);
void move_pos_spd(Work* wk);
} /* namespace GAME_NS */
