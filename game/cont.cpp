/* The continue and game-over screens; not shown yet. */
#include "game/flow.h"

namespace GAME_NS {
void cont_main() {}
void over_main() {}
} /* namespace GAME_NS */
