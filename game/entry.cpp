/* The join-in, continue and name entry of the game task; not shown yet. */
#include "game/flow.h"

namespace GAME_NS {
void entry_main() {}
} /* namespace GAME_NS */
