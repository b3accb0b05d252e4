/* Turning the current matrix towards a direction (16-bit angles, 65536 to a turn). */
#pragma once
#include "game/game.h"

namespace GAME_NS {
/* Length, pitch from +y and yaw about y of a vector; returns the yaw. */
s32 vec_polar(const f32* v, f32* len, s32* pitch, s32* yaw);
/* The same with the pitch measured from the horizontal plane. */
s32 vec_polar2(const f32* v, f32* len, s32* pitch, s32* yaw);
/* Turns the current matrix so that its z axis points along v, twisted about it. */
void vec_rotate(const f32* v, s32 twist);
void look_rotate(const f32* from, const f32* to, s32 twist);
} /* namespace GAME_NS */
