/* The cabinet's operating time: periods of the general timer counted into the bookkeeping
   record; every 36000 periods earn points. */
#include "game/book.h"
#include "game/flow.h"
#include "game/lib_stub.h"
#include "game/system.h"

namespace GAME_NS {
/* General-timer counts in one period. */
static constexpr u32 TMR_PERIOD = 48828;

void play_time_ck()
{
    if (syTmrGenGetCount() < TMR_PERIOD) return;
    syTmrGenSetCount(0);
    u32 t = vms_point.time_cnt + 1;
    if (t > TIME_CNT_MAX) {
        t = 0;
        point_add(Sys->region == 0 ? 10 : 100);
    }
    vms_point.time_cnt = t;
    book.time_count = t;
    book_save = -1;
}
} /* namespace GAME_NS */
