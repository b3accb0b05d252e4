/* The arcade build's fight set-up once the fight's loads are in: the stage's music at once,
   the textures, the six fighters bound to the data of their slots, the stage and the round.
   No random picture, no sound load: the fight load brought the packs. */
#include "game/am_load.h"
#include "game/cart.h"
#include "game/disp.h"
#include "game/effect.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/game_main.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/obj_sub.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/stage.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlmath.h"
#include "graphics/nlproj.h"

#include <cstring>

namespace GAME_NS {
void play_init()
{
    if (load_ck()) return;
    Sys->sub_step2++;
    Sys->game_on = 1;
    Sys->play_frames = 0;
    stream_req(stage_no);
    Palette_Init();
    Texture_Init();
    TexLoad(1);
    TexLoad(2);
    const bool demo = Sys->phase == 64;
    if (!demo) TexLoad(4);
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork* p = &pl_work[i];
        pl_data_set(p, i);
        sprite_set_load(p, i);
    }
    play_round_set(demo);
}
} /* namespace GAME_NS */
