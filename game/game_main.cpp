/* The match sequence; not shown yet. */
#include "game/flow.h"

namespace GAME_NS {
void game_main() {}
} /* namespace GAME_NS */
