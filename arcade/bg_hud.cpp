/* The arcade build's fight clock: a round always runs on the clock, so both digits show. */
#include "game/hud.h"

namespace GAME_NS {
void bg_hud_set()
{
    bg_clock_set(0);
    bg_clock_set(1);
    bg_lv_set(0);
    bg_lv_set(1);
}

void bg_clock_set(s32 n)
{
    hud_clock_set(n, true);
}
} /* namespace GAME_NS */
