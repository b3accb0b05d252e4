/* The time stage design 06's clock shows: the board's clock (the cabinet has no console
   one). */
#include "game/stage.h"

#include "vazir/nl_am.h"

namespace GAME_NS {
void set06_02_time(s32* hour, s32* minute)
{
    NlaRtc t;
    nlaGetRTC(&t);
    *hour = t.hour;
    *minute = t.minute;
}
} /* namespace GAME_NS */
