/* The home build's continue screen skips to the game over in the event mode only, plays
   its music from the disc and starts loading the next fight at once; the game-over screen's
   music streams too. */
#include "game/am_load.h"
#include "game/entry.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
enum { CONT_STREAM = 23, OVER_STREAM = 25 };

bool cont_skip_ck()
{
    return Sys->entry_flag != 0;
}

void cont_music()
{
    stream_req(CONT_STREAM);
    s3l_fade_in_set(1);
    stream_start();
    load_stop();
    fight_load_start(8);
}

void over_music()
{
    stream_req(OVER_STREAM);
    s3l_fade_in_set(1);
    stream_start();
}
} /* namespace GAME_NS */
