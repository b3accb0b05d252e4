/* The attract task. Until the title sequence exists it waits for a start on either pad and
   hands the sides that pressed it to the home menu. */
#include "game/flow.h"
#include "game/system.h"

namespace GAME_NS {
static constexpr u32 PAD_START = 0x0008;

void task_attract()
{
    if (soft_reset_ck(1)) return;
    pdExecPeripheralServer();
    u8 sides = 0;
    if (pdGetPeripheral(0)->press & PAD_START) sides |= 1;
    if (pdGetPeripheral(6)->press & PAD_START) sides |= 2;
    if (!sides) return;
    Sys->players = sides;
    Sys->task = 3;
    Sys->mode = 0;
    Sys->step = 0;
}
} /* namespace GAME_NS */
