/* The opening scene of the attract. */
#include "game/am_load.h"
#include "game/attract.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"

namespace GAME_NS {
void attract_opening_main()
{
    if (Sys->step == 0) {
        Palette_Init();
        Texture_Init();
        work_init();
        ex_sound_load2();
        total_vol_init();
        TexLoad(12);
        fight_load_start(5);
        Sys->step++;
        return;
    }
    Sys->mode++;
    Sys->step = 0;
}
} /* namespace GAME_NS */
