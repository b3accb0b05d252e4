/* The home build's team presentation: it starts once the loads before it are in and queues the
   fight's, and holds its last part until they are in too. */
#include "game/am_load.h"
#include "game/st_demo.h"

namespace GAME_NS {
void st_demo_init()
{
    if (!load_ck()) return;
    st_demo_set();
    fight_load_start(10);
    fight_load_start(3);
    fight_load_start(9);
}

void st_demo_move()
{
    st_demo_frame(load_ck());
}
} /* namespace GAME_NS */
