/* Stage design 04's second flowing surface: its texture runs through once in 1000 frames. */
#include "game/stage.h"

namespace GAME_NS {
void set04_06_main(Work* wk)
{
    if (++wk->timer >= 1000) wk->timer = 0;
    set04_uv_walk(wk, wk->timer * 0.001f);
}
} /* namespace GAME_NS */
