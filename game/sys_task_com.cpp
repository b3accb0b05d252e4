/* What both builds' task dispatchers run alike: a frame of the top task, the game task's
   steps from the start of a game to its end, the screen, records and first step a game
   starts with, and the projection it starts from. */
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/lib_stub.h"
#include "game/pl_main.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"

#include <cstring>

namespace GAME_NS {

/* The phase bytes are the design's small indices; a value past a table is a fault of the
   caller that set it. */
static void run_jmp(void (*const* tbl)(), u32 n, s32 i)
{
    GAME_ASSERT(i >= 0 && (u32)i < n);
    if (i >= 0 && (u32)i < n) tbl[i]();
}

/* A frame of the top task in tbl (n of them) once the start-up wait is over, between the
   reset of the deferred drawing and the back colour and fade. */
void task_step(void (*const* tbl)(), u32 n)
{
    if (task_wait != 0) return;
    SysTransReset();
    bright_stop_set();
    run_jmp(tbl, n, Sys->task);
    back_color_disp();
    fade_move();
}

/* The frame counter and the wave counter, which wraps at 0x10000. */
void sys_frame_count()
{
    Sys->frame_cnt++;
    Sys->wave_cnt += 80;
    if (Sys->wave_cnt > 0xFFFF) Sys->wave_cnt = 0;
}

static void (*const game_jmp[])() = {game_init, game_move};

void game_task_move()
{
    run_jmp(game_jmp, sizeof game_jmp / sizeof game_jmp[0], Sys->mode);
}

/* The game's step on, the game half of the system record and the match record cleared, and
   the game's sides, CPU level and menu. */
void game_work_init()
{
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
}

/* A game's screen state: colours, textures, the fade and back colour, no music, no sound. */
void game_screen_init()
{
    Palette_Init();
    Texture_Init();
    fade_init();
    back_color_set(0);
    stream_stop();
    sound_all_off();
}

/* Full volume, the game's projection, grey back colours and the model drawing's two work
   areas (each build's own places). */
void game_draw_init(u32 model_work, u32 model_work2)
{
    total_vol_set(127);
    perspective_init();
    nlSetBackColor(0x808080, 0x80, 0x808080);
    nlInitDrawModel(CADDR(void, model_work), CADDR(void, model_work2));
    nlLightInit();
    nlObjPutInit();
}

/* The six records as a game starts: present, not drawn, each in its own slot and member. */
void game_pl_init()
{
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

/* The first step of a game: the select, with the screen, the match record, the CPU's level
   and each side's switch word set up. */
void game_start_com()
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
}

static void (*const game_move_jmp[])() = {
    game_start,        /* 0 */
    SelectMainMove_yu, /* 1 select */
    game_main,         /* 2 play */
    cont_main,         /* 3 continue */
    staff_main,        /* 4 staff credits */
    over_main,         /* 5 game over */
    game_end,          /* 6 */
};

/* The step byte is the design's small index; a value past the table is a fault of the
   caller that set it. */
void game_move()
{
    const s32 i = Sys->step;
    constexpr s32 n = sizeof game_move_jmp / sizeof game_move_jmp[0];
    GAME_ASSERT(i >= 0 && i < n);
    if (i >= 0 && i < n) game_move_jmp[i]();
    light_dummy();
}

/* The end of a game: back to the attract with its steps cleared and the screen reset. */
void game_end_com()
{
    Sys->phase = 0x40;
    Sys->task = 1;
    Sys->mode = 0;
    Sys->step = 0;
    Sys->sub_step = 0;
    memset(&Sys->sub_step2, 0, 12);
    work_init();
    bright_init();
    fog_init(10);
    fade_init();
    back_color_set(0);
}

void perspective_init()
{
    nlMatrixMode(3);
    nlUnitMatrix();
    nlPerspective(7464, 1.3333334f, 0.3f, 12000.0f);
    nlMatrixMode(1);
}
} /* namespace GAME_NS */
