/* The arcade build's card service at start-up and once a frame: the home service's start,
   then the cabinet's points, operating time and unlocks from the bookkeeping record; each
   frame the operating time, and the card mount only when the cabinet uses cards. */
#include "game/book.h"
#include "game/flow.h"
#include "game/lib_stub.h"
#include "game/system.h"
#include "game/vms.h"

#include <cstring>

namespace GAME_NS {
static void bu_init_done() {}

void vms_init()
{
    memset(&vms_work, 0, sizeof vms_work);
    buInit(122, 255, nullptr, bu_init_done);
    Sys->unlock[0] |= book.unlock_a;
    Sys->unlock[1] |= book.unlock_b;
    Sys->unlock[2] = book.unlock2_a;
    Sys->unlock[3] = book.unlock2_b;
    vms_point.point = (s32)book.points;
    vms_point.time_cnt = book.time_count;
    point_lv_set();
}

/* The cabinet's cards are mounted only in a card mode, between card operations and
   cartridge reads; no card service is offered to this build, so there is nothing to mount. */
void vms_check()
{
    play_time_ck();
}
} /* namespace GAME_NS */
