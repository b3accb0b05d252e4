/* The home build's loads and music of the loading interlude: it stops the queued loads,
   plays its own music stream and queues the joining side's data itself, and it ends only
   when the loads have finished. */
#include "game/am_load.h"
#include "game/entry.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
void heart_load_stop()
{
    load_stop();
}

void heart_music()
{
    stream_req(24);
    s3l_fade_in_set(1);
    stream_start();
}

void heart_load_start()
{
    fight_load_start(11);
    fight_load_start(12);
}

/* The time is up or a button skipped it: the last frame is held until the loads are in. */
void heart_done()
{
    Sys->wait_cnt = 1;
    if (load_ck()) Sys->interlude_disp++;
}

void heart_load_end()
{
    load_side_set(Sys->human_sides);
}
} /* namespace GAME_NS */
