/* The attract task. Until the title sequence exists it waits for a start on either pad and
   hands the sides that pressed it to the home menu. */
#include "game/flow.h"
#include "game/pad.h"
#include "game/system.h"

namespace GAME_NS {
static constexpr u16 SW_START = 0x8000;

void task_attract()
{
    if (soft_reset_ck(1)) return;
    u8 sides = 0;
    if (sw_work[0].trigger & SW_START) sides |= 1;
    if (sw_work[1].trigger & SW_START) sides |= 2;
    if (!sides) return;
    Sys->players = sides;
    Sys->task = 3;
    Sys->mode = 0;
    Sys->step = 0;
}
} /* namespace GAME_NS */
