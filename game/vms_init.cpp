/* The home build's memory-card service at start-up and once a frame: no card is looked for
   yet, so only the play-time clock runs. */
#include "game/flow.h"
#include "game/vms.h"

#include <cstring>

namespace GAME_NS {
void vms_init()
{
    memset(&vms_work, 0, sizeof vms_work);
}

void vms_check()
{
    play_time_ck();
}
} /* namespace GAME_NS */
