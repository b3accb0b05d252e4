/* The arcade build's loads and music of the loading interlude: the fight's load was queued
   before it begins, so it abandons nothing the fight needs to wait for; it plays a
   sequenced song in place of a music stream and ends at its timer or a held attack button,
   whether the load has finished or not. */
#include "game/am_load.h"
#include "game/entry.h"
#include "game/sound.h"
#include "game/system.h"
#include "vazir/vazir_cart.h"

namespace GAME_NS {
enum { HEART_SONG = 3 };

void heart_load_stop()
{
    load_init();
    stream_stop();
    while (!nlaCheckWaitROMDMA()) {
    }
}

void heart_music()
{
    song_req(HEART_SONG);
}

void heart_load_start() {}

void heart_done()
{
    Sys->interlude_disp++;
}

void heart_load_end() {}
} /* namespace GAME_NS */
