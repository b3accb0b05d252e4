/* The home build's memory-card service at start-up and once a frame: the service starts on
   the card library, and each frame the play-time clock runs and one drive at most is
   mounted. The console's cards are always on, and no drive is reported for the checks that
   only the cabinet answers. */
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

s32 vms_cards_off()
{
    return 0;
}

s32 vms_ports_ck6()
{
    return vms_check_unit() < 0 ? -1 : 0;
}

s32 vms_ports_save_ck()
{
    return vms_check_unit() < 0 ? -1 : 0;
}
} /* namespace GAME_NS */
