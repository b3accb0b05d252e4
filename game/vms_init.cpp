/* The home build's memory-card service at start-up and once a frame: the service starts on
   the card library, and each frame the play-time clock runs and one drive at most is
   mounted. */
#include "game/flow.h"
#include "game/vms.h"

namespace GAME_NS {
void vms_init()
{
    vms_start();
}

void vms_check()
{
    play_time_ck();
    vms_mount_next();
}
} /* namespace GAME_NS */
