/* The time stage design 06's clock shows: the console's clock. */
#include "game/stage.h"

namespace GAME_NS {
void set06_02_time(s32* hour, s32* minute)
{
    SyRtcDate d;
    syRtcGetDate(&d);
    *hour = d.hour;
    *minute = d.minute;
}
} /* namespace GAME_NS */
