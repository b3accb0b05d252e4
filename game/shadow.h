/* The drop shadow: an object of list 6 that follows another object's position and its
   current frame's shadow byte. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
/* The shadow of wk, or null when the pool is exhausted. */
Work* pl_shadow_set(Work* wk);
void shadow_main(Work* sh);
} /* namespace GAME_NS */
