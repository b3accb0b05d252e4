/* The pause, button configuration and training menus; not shown yet. */
#include "game/flow.h"
#include "game/pad.h"

namespace GAME_NS {
GAME_VAR PauseWork pause_work;

void pause_init() {}
/* Each frame every record takes its side's pad through the button configuration; the
   training dummy's own input is not made yet. */
void pl_sw_copy()
{
    pl_sw_config();
}
void training_init() {}
void net_rule_set() {}
} /* namespace GAME_NS */
