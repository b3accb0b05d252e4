/* The arcade build's task dispatcher with its four top tasks (the fourth the board's test
   menu), the game task and the start and end of a game. */
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/game_main.h"
#include "game/jamma.h"
#include "game/lib_stub.h"
#include "game/obj_sub.h"
#include "game/pl_main.h"
#include "game/select.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {

static void task_game();
static void (*const sys_task_jmp[])() = {
    task_init,      /* 0 start-up */
    task_attract,   /* 1 attract */
    task_game,      /* 2 game */
    test_mode_jump, /* 3 the board's test menu */
};

void sys_task()
{
    task_step(sys_task_jmp, sizeof sys_task_jmp / sizeof sys_task_jmp[0]);
    sys_frame_count();
    vib_move();
}

static void task_game()
{
    entry_main();
    Sys->game_frame++;
    pl_sw_copy();
    game_task_move();
    test_sw_ck();
}

void game_init()
{
    game_work_init();
    Sys->hud_row = 3;
    game_screen_init();
    se_all_off();
    game_draw_init(0x0C358480, 0x0C38B100);
    game_pl_init();
    for (int i = 0; i < PL_MAX; i++) pl_work[i].team_pos = (u8)(i / 2);
}

void game_start()
{
    game_start_com();
}

void game_end()
{
    game_end_com();
}
} /* namespace GAME_NS */
