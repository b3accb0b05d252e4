/* The character select screen; not shown yet. */
#include "game/flow.h"

namespace GAME_NS {
void SelectMainMove_yu() {}
} /* namespace GAME_NS */
