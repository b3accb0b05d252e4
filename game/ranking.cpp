/* The ranking; not shown yet. */
#include "game/flow.h"

namespace GAME_NS {
void rank_data_init() {}
} /* namespace GAME_NS */
