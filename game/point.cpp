/* Play points collected during play, and the play time (not counted yet). */
#include "game/flow.h"
#include "game/vms.h"

namespace GAME_NS {
void d_point_add(s32 n)
{
    s32 p = vms_work.play_point + n;
    vms_work.play_point = p < 0 ? 0 : p > 9999 ? 9999 : p;
}

void play_time_ck() {}
} /* namespace GAME_NS */
