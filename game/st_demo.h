/* The team presentation's steps: what both builds share, and each build's own first step and
   frame (st_demo_step). */
#pragma once
#include "game/game.h"

namespace GAME_NS {
/* The presentation's set-up without its loads: the screen, its music and its objects. */
void st_demo_set();
/* One frame of the presentation; at its hold it goes on once loaded is non-zero. */
void st_demo_frame(s32 loaded);
void st_demo_init();
void st_demo_move();
} /* namespace GAME_NS */
