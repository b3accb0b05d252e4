/* Stage design 04's second flowing surface: the cabinet's runs through once in 200 frames. */
#include "game/stage.h"

namespace GAME_NS {
void set04_06_main(Work* wk)
{
    if (++wk->timer >= 200) wk->timer = 0;
    set04_uv_walk(wk, wk->timer * 0.005f);
}
} /* namespace GAME_NS */
