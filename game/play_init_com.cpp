/* What both builds' fight set-up does once the fighters are bound to their data: the round,
   the works, the fighters' and hits' records, the screen, the fog and the brightness, and
   outside the attract's demo the stage with its background. */
#include "game/fade.h"
#include "game/game_main.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/stage.h"
#include "game/vs_sys.h"
#include "game/work.h"

namespace GAME_NS {
void play_round_set(bool demo)
{
    vs_round_init();
    work_init();
    pl_init();
    hit_work_init();
    scr_work_init();
    fog_init(0);
    bright_init();
    if (!demo) {
        stage_set();
        bg_init();
    }
}
} /* namespace GAME_NS */
