/* The memory-card service of the front end. No card is looked for yet: every slot reads as
   empty and nothing is loaded or saved. */
#include "game/vms.h"

#include "game/flow.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR VmsWork vms_work;

void vms_init()
{
    memset(&vms_work, 0, sizeof vms_work);
}

void vms_check()
{
    play_time_ck();
}

s32 vms_ports_card_now_ck()
{
    return 0;
}

s32 vms_check_unit()
{
    return 0;
}

s32 vms_check_datafile()
{
    return 0;
}

s32 vms_check_execfile()
{
    return 0;
}

s32 vms_check_free_data()
{
    return 0;
}

s32 vms_ports_net_ck()
{
    return 0;
}

s32 vms_ports_dow_ck()
{
    return 0;
}
} /* namespace GAME_NS */
