/* The opening scene of the attract. */
#include "game/attract.h"
#include "game/system.h"

namespace GAME_NS {
void attract_opening_main()
{
    Sys->mode++;
    Sys->step = 0;
}
} /* namespace GAME_NS */
