/* The home build's fight frame, with the pause and its menus, and the end of a match with
   the home points and counters; the reset of a versus or training game. */
#include "game/am_load.h"
#include "game/disp.h"
#include "game/flow.h"
#include "game/game_main.h"
#include "game/pause.h"
#include "game/ranking.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
void play_move()
{
    if (play_heart()) return;
    if (vs_sys_work.state == VS_FIGHT) pause_ck();
    if (pause_work.state) {
        pause_main();
        if (training_work.menu)
            disp_pause();
        else
            game_disp();
        return;
    }
    play_frame();
}

void play_end()
{
    play_end_result();
    const s8 w = vs_sys_work.winner;
    const int winner = w == 0 || w == 1 ? w : -1;
    const u8 mode = Sys->game_mode;
    if (mode == 0 && Sys->ending) {
        Sys->arcade_clear = 1;
        d_point_add((Sys->cpu_level + 1) * (Sys->entered ? 50 : 100));
    } else if (mode == 1 || mode == 2) {
        game_reset();
    } else if ((mode == 5 || mode == 7) && Sys->ending && winner >= 0 && rank_no_get(winner) == 0) {
        d_point_add(1000);
    }
    sound_all_off();
    se_all_off();
    vib_stop();
    play_disp();
}

void game_reset()
{
    game_reset_sides();
    load_stop();
    fight_load_start(12);
}
} /* namespace GAME_NS */
