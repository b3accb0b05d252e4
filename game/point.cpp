/* Play points and play time; they are not counted yet. */
#include "game/flow.h"

namespace GAME_NS {
void d_point_add(s32) {}
void play_time_ck() {}
} /* namespace GAME_NS */
