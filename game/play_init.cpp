/* The fight's set-up once its loads are in: the textures, the fighters bound to their
   loaded data, the stage and the round. */
#include "game/am_load.h"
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
// Returns with nothing changed while load_ck() answers 0; once it passes, the whole set-up runs in
// one call and sub_step2 moves on by one. Phase 64 takes its own textures and also loads the
// fighters' sounds here.
void play_init()
{
    if (!load_ck()) return;
    Sys->sub_step2++;
    Sys->game_on = 1;
    Sys->play_frames = 0;
    // Mode 5 seeds with the constant 1 before the rest of the set-up, so nlRandom starts from the
    // same point each time.
    if (Sys->game_mode == 5) {
        rnd_init();
        nlRandomSeed(1);
    }
    Palette_Init();
    Texture_Init();
    const bool demo = Sys->phase == 64;
    if (demo) {
        TexLoad(24);
        TexLoad(23);
    } else {
        TexLoad(2);
        TexLoad(4);
        TexLoad(1);
    }
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork* p = &pl_work[i];
        // The data follows the fighter's own load_slot, while the sprite set goes by the index i;
        // the two numbers need not match.
        pl_data_load(p, p->load_slot);
        sprite_set_load(p, i);
    }
    if (demo) pl_sound_load();
    stream_req(stage_no);
    play_round_set(demo);
    // Skipped in phase 64 and in mode 5.
    if (!demo && Sys->game_mode != 5) rand_pic_set();
}

} /* namespace GAME_NS */
