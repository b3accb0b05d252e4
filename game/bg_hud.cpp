/* The home build's fight clock: with the unlimited round time one no-limit sign in place of
   the two digits. */
#include "game/hud.h"
#include "game/system.h"

namespace GAME_NS {
enum { ROUND_TIME_NO_LIMIT = 3 };

void bg_hud_set()
{
    if (Sys->round_time == ROUND_TIME_NO_LIMIT) {
        bg_clock_set(1);
    } else {
        bg_clock_set(0);
        bg_clock_set(1);
    }
    bg_lv_set(0);
    bg_lv_set(1);
}

void bg_clock_set(s32 n)
{
    hud_clock_set(n, Sys->round_time != ROUND_TIME_NO_LIMIT);
}
} /* namespace GAME_NS */
