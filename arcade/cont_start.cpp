/* The arcade build's continue screen goes straight to the game over in event mode or when
   the operator allows no continue; its music and the game-over screen's are sequenced songs,
   and nothing is loaded (the next fight loads from the cartridge when it starts). */
#include "game/entry.h"
#include "game/sound.h"
#include "game/system.h"

namespace GAME_NS {
enum { CONT_SONG = 4, OVER_SONG = 5 };

bool cont_skip_ck()
{
    return Sys->entry_flag || !Sys->rule_a;
}

void cont_music()
{
    /* quirk: the song is requested twice */
    song_req(CONT_SONG);
    song_req(CONT_SONG);
}

void over_music()
{
    song_req(OVER_SONG);
}
} /* namespace GAME_NS */
