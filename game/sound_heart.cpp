/* The steps of the loading interlude: its pictures, sounds and timer, skipped by a held
   attack button. How it stops and starts the loads and which music it plays are each
   build's own (sound_heart_load). */
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"

namespace GAME_NS {
enum { SW_ATCK_HOLD = 0x0360 }; /* the attack buttons that skip the interlude */

void heart_init()
{
    heart_load_stop();
    Sys->interlude_disp++;
    Sys->wait_cnt = HEART_TIME;
    Sys->wait_cnt4 = HEART_WAIT;
    sound_all_off();
    se_all_off();
    work_list_kill(11);
    TexLoad(8);
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    heart_music();
    na_req(47);
    sound_heart_ef0_set();
    for (s32 b = 0; b < 8; b++) sound_heart_ef1_set(b);
    work_list_move(8);
    heart_load_start();
}

void heart_move()
{
    work_list_move(11);
    const s16 was = Sys->wait_cnt--;
    bool button = false;
    for (s32 side = 0; side < 2; side++)
        if ((Sys->human_sides & (1u << side)) && (sw_work[side].now & SW_ATCK_HOLD)) button = true;
    if (button || was == 1) heart_done();
}

void heart_end()
{
    Sys->step = 0;
    Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    Sys->entry_b = 0;
    Sys->interlude_disp = 0;
    Sys->game_on = 1;
    work_init();
    back_color_set(0xFF000000);
    sound_all_off();
    se_all_off();
    stream_stop();
    heart_load_end();
}
} /* namespace GAME_NS */
