/* The arcade build's fight frame (no pause, no training) and the end of a match, which
   stops the stage's stream once the cartridge's reads are done; the reset of the sides,
   with no loads queued (the fight's data is read when the fight starts). */
#include "game/disp.h"
#include "game/game_main.h"
#include "game/sound.h"
#include "vazir/vazir_cart.h"

namespace GAME_NS {
void play_move()
{
    if (play_heart()) return;
    play_frame();
}

void play_end()
{
    play_end_result();
    stream_stop();
    while (!nlaCheckWaitROMDMA()) {
    }
    sound_all_off();
    se_all_off();
    play_disp();
}

void game_reset()
{
    game_reset_sides();
}
} /* namespace GAME_NS */
