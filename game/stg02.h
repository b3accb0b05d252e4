/* Stage design 02's objects beyond the creators of the stage's table (game/stage.h): the makers of
   its parts, for the tests and for one another. */
#pragma once
#include "game/stage.h"

namespace GAME_NS {
Work* set02_00_part1_set();
Work* set02_set(Work* owner);
Work* set02_rise_set(Work* owner);
Work* set02_spin_y_set(Work* rise);
Work* set02_spin_z_set(Work* turn);
Work* set02_02_parts(s32 i);
Work* set02_04_make(s32 j);
Work* set02_04_sub_set(Work* arm, s32 pose);
Work* set02_05_make();
Work* set02_05_lamp_set(Work* lift);
Work* set02_05_glow_set(Work* lift);
Work* set02_05_glow2_set(Work* lift);
Work* set02_05_pole_make();
Work* set02_07_make();
Work* set02_03_make(s32 i);
Work* set02_03_wing_set(Work* animal);
Work* set02_03_fly_make();

/* The shared helpers of the design's two files. */
Work* stg02_work_get(WorkFn* routine, s32 model, u32 disp, const f32* pos);
Work* stg02_first(Work* first, Work* wk);
Work* stg02_child_get(Work* parent, WorkFn* routine, s32 model, u32 disp, const f32* pos);
} /* namespace GAME_NS */
