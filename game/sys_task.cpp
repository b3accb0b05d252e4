/* The home build's task dispatcher with its four top tasks (the fourth the home menu), the
   game task and the start and end of a game. */
#include "game/am_load.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/lib_stub.h"
#include "game/obj_sub.h"
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/vms.h"
#include "game/vs_sys.h"

namespace GAME_NS {

static void task_game(), task_menu();
static void (*const sys_task_jmp[])() = {
    task_init,    /* 0 start-up */
    task_attract, /* 1 attract */
    task_game,    /* 2 game */
    task_menu,    /* 3 home menu */
};

void sys_task()
{
    task_step(sys_task_jmp, sizeof sys_task_jmp / sizeof sys_task_jmp[0]);
    if (!net_play_flag) sys_frame_count();
    vib_move();
}

static void task_menu()
{
    home_menu();
}

static void task_game()
{
    entry_main();
    if (!net_play_flag) {
        Sys->game_frame++;
        pl_sw_copy();
    }
    if (soft_reset_ck(1)) return;
    game_task_move();
}

void game_init()
{
    reset_lock = 0;
    game_work_init();
    Sys->hud_row = option_w.video == 1 ? 7 : 3;
    if (Sys->game_mode == 0) d_point_add(Sys->players == 3 ? 200 : 100);
    if (Sys->game_mode == 2) {
        training_init();
        Sys->training = 1;
    }
    if (Sys->game_mode == 5) net_rule_set();
    game_screen_init();
    game_draw_init(0x0C2DF160, 0x0C311DE0);
    game_pl_init();
}

void game_start()
{
    game_start_com();
    pause_init();
    if (Sys->game_mode == 1 || Sys->game_mode == 7) d_point_add(100);
    if (Sys->game_mode == 5) {
        Sys->net_flags[0] = 1;
        net_play_flag = 1;
    }
}

void game_end()
{
    game_end_com();
    if (Sys->game_mode == 7) Sys->entry_kind = 2;
}

} /* namespace GAME_NS */
