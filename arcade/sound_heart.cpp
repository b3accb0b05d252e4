/* The arcade build's steps of the loading interlude: the fight's load was queued before it
   begins, so it abandons nothing the fight needs to wait for; it plays a sequenced song in
   place of a music stream and ends at its timer or a held attack button, whether the load
   has finished or not. */
#include "game/am_load.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "vazir/vazir_cart.h"

namespace GAME_NS {
enum { SW_ATCK_HOLD = 0x0360 }; /* the attack buttons that skip the interlude */
enum { HEART_SONG = 3 };

void heart_init()
{
    load_init();
    stream_stop();
    while (!nlaCheckWaitROMDMA()) {
    }
    Sys->interlude_disp++;
    Sys->wait_cnt = HEART_TIME;
    Sys->wait_cnt4 = HEART_WAIT;
    sound_all_off();
    se_all_off();
    work_list_kill(11);
    TexLoad(8);
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    song_req(HEART_SONG);
    na_req(47);
    sound_heart_ef0_set();
    for (s32 b = 0; b < 8; b++) sound_heart_ef1_set(b);
    work_list_move(8);
}

void heart_move()
{
    work_list_move(11);
    const s16 was = Sys->wait_cnt--;
    bool button = false;
    for (s32 side = 0; side < 2; side++)
        if ((Sys->human_sides & (1u << side)) && (sw_work[side].now & SW_ATCK_HOLD)) button = true;
    if (button || was == 1) Sys->interlude_disp++;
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
}
} /* namespace GAME_NS */
