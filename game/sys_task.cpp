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

#include <cstring>

namespace GAME_NS {

/* The phase bytes are the design's small indices; a value past a table is a fault of the
   caller that set it. */
template <class T, size_t N> static void run_jmp(T (&tbl)[N], int i)
{
    GAME_ASSERT(i >= 0 && (size_t)i < N);
    if (i >= 0 && (size_t)i < N) tbl[i]();
}

static void task_game(), task_menu();
static void (*const sys_task_jmp[])() = {
    task_init,    /* 0 start-up */
    task_attract, /* 1 attract */
    task_game,    /* 2 game */
    task_menu,    /* 3 home menu */
};

static void (*const game_jmp[])() = {game_init, game_move};

void sys_task()
{
    if (task_wait == 0) {
        SysTransReset();
        bright_stop_set();
        run_jmp(sys_task_jmp, Sys->task);
        back_color_disp();
        fade_move();
    }
    if (!net_play_flag) {
        Sys->frame_cnt++;
        Sys->wave_cnt += 80;
        if (Sys->wave_cnt > 0xFFFF) Sys->wave_cnt = 0;
    }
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
    run_jmp(game_jmp, Sys->mode);
}

void game_init()
{
    reset_lock = 0;
    Sys->mode++;
    Sys->game_on = 1;
    memset(&Sys->game_frame, 0, sizeof(SysWork) / 2);
    memset(&vs_sys_work, 0, sizeof vs_sys_work);
    /* The sides that pressed start take part in the select; they become human sides when
       it ends. */
    Sys->sel_sides = Sys->players;
    Sys->demo_flag = 0;
    Sys->cpu_level = Sys->difficulty;
    Sys->menu_no = 6;
    Sys->entry_kind = 0;
    Sys->hud_row = option_w.video == 1 ? 7 : 3;
    if (Sys->game_mode == 0) d_point_add(Sys->players == 3 ? 200 : 100);
    if (Sys->game_mode == 2) {
        training_init();
        Sys->training = 1;
    }
    if (Sys->game_mode == 5) net_rule_set();
    Palette_Init();
    Texture_Init();
    fade_init();
    back_color_set(0);
    stream_stop();
    sound_all_off();
    total_vol_set(127);
    perspective_init();
    nlSetBackColor(0x808080, 128, 0x808080);
    nlInitDrawModel(CADDR(void, 0x0C2DF160), CADDR(void, 0x0C311DE0));
    nlLightInit();
    nlObjPutInit();
    work_init();
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork* p = &pl_work[i];
        p->be_flag = 1;
        p->disp_on = 0;
        p->slot = (u8)i;
        p->pl_slot = (u8)i;
        p->member = (u8)(i / 2);
        p->entry_st = 2;
    }
}

void game_start()
{
    Sys->step = 1;
    Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    Palette_Init();
    Texture_Init();
    back_color_set(0);
    vs_sys_init();
    cpu_level_init();
    side_sw_adrs[0] = &pl_work[0].sw_raw;
    side_sw_adrs[1] = &pl_work[1].sw_raw;
    pause_init();
    if (Sys->game_mode == 1 || Sys->game_mode == 7) d_point_add(100);
    if (Sys->game_mode == 5) {
        Sys->net_flags[0] = 1;
        net_play_flag = 1;
    }
}

void game_end()
{
    Sys->phase = 64;
    Sys->task = 1;
    Sys->mode = 0;
    Sys->step = 0;
    Sys->sub_step = 0;
    memset(&Sys->sub_step2, 0, 12);
    if (Sys->game_mode == 7) Sys->entry_kind = 2;
    work_init();
    bright_init();
    fog_init(10);
    fade_init();
    back_color_set(0);
}

} /* namespace GAME_NS */
