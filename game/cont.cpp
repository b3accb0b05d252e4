/* The continue and game-over screens; not shown yet: nobody continues, the game ends. */
#include "game/flow.h"
#include "game/system.h"

namespace GAME_NS {
void cont_main()
{
    game_end();
}
void over_main()
{
    game_end();
}
} /* namespace GAME_NS */
