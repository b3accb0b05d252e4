/* The cabinet's points panel: its level and points total in a frame along the screen's
   bottom. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
/* The frame, then the level's two lowest digits and the points' six lowest. */
void spr_num_disp(s32 level, s32 points);
} /* namespace GAME_NS */
