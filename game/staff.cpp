/* The staff credits; not shown yet. */
#include "game/flow.h"

namespace GAME_NS {
void staff_main() {}
} /* namespace GAME_NS */
