/* The home build's play-time clock: the general timer's seconds, counted into the shop
   record's hours, minutes and seconds. */
#include "game/attract.h"
#include "game/flow.h"
#include "game/system.h"
#include "game/vms.h"

namespace GAME_NS {
GAME_VAR u32 tmr_count;

enum { HOUR_MAX = 99 };
/* General-timer counts in one second. */
static constexpr u32 TMR_SECOND = 48827;

void play_time_ck()
{
    tmr_count = syTmrGenGetCount();
    if (tmr_count <= TMR_SECOND) return;
    syTmrGenSetCount(0);
    CsSecretWork& cs = cs_secret_work;
    if (cs.hour >= HOUR_MAX && cs.minute >= 59 && cs.second >= 59) return;
    if (++cs.second < 60) return;
    cs.second = 0;
    if (++cs.minute < 60) return;
    cs.minute = 0;
    cs.hour++;
}

} /* namespace GAME_NS */
