/* The CPU opponent's level; not shown yet. */
#include "game/flow.h"

namespace GAME_NS {
void cpu_level_init() {}
} /* namespace GAME_NS */
