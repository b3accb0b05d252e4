/* The arcade build's team presentation: it starts at once and queues the fight's data from the
   cartridge; it never holds, the fight's set-up waits for the data instead. */
#include "game/am_load.h"
#include "game/st_demo.h"

namespace GAME_NS {
void st_demo_init()
{
    st_demo_set();
    fight_load_start(0);
}

void st_demo_move()
{
    st_demo_frame(1);
}
} /* namespace GAME_NS */
