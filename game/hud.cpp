/* The fight HUD; not shown yet. */
#include "game/flow.h"

namespace GAME_NS {
void bg_move() {}
} /* namespace GAME_NS */
