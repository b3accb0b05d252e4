/* The pause, button configuration and training menus; not shown yet. */
#include "game/flow.h"

namespace GAME_NS {
GAME_VAR PauseWork pause_work;

void pause_init() {}
void pl_sw_copy() {}
void training_init() {}
void net_rule_set() {}
} /* namespace GAME_NS */
