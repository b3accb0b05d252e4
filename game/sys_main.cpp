/* What the tasks of both builds share: the frame's task step, the start-up task, the checks
   of the game task's step, and the home build's soft reset. */
#include "game/am_load.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/obj_sub.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/vms.h"

namespace GAME_NS {

// Runs the current top task once a frame and changes tasks by rewriting the task, mode and step
// bytes of the system record. Start-up spends one call on each of its two modes, then hands over
// to task 1. A soft reset writes the same bytes, so it shows at the next dispatch.
static void task_init_rnd(), task_init_end();
static void (*const task_00_jmp[])() = {task_init_rnd, task_init_end};

void System_Main()
{
    // One-shot: the task misses a single frame, while col_send still runs.
    if (Sys->task_skip)
        Sys->task_skip = 0;
    else
        sys_task();
    col_send();
}

void task_init()
{
    const s32 i = Sys->mode;
    GAME_ASSERT(i >= 0 && i < 2);
    if (i >= 0 && i < 2) task_00_jmp[i]();
}

static void task_init_rnd()
{
    Sys->mode++;
    rnd_init();
}

static void task_init_end()
{
    Sys->phase = 64;
    Sys->task = 1;
    Sys->mode = 0;
    Sys->step = 0;
}

s32 game_play_ck()
{
    return Sys->task == 2 && Sys->mode == 1 && Sys->step == 2;
}

s32 game_staff_ck()
{
    return Sys->task == 2 && Sys->mode == 1 && Sys->step == 4;
}

s32 cpu_max_ck()
{
    return Sys->demo_flag & 1;
}

static constexpr u16 RESET_CHORD = 0x8360;

s32 soft_reset_ck(s32 how)
{
    if (reset_lock || vms_work.running) return 0;
    s32 fired = 0;
    for (int pad = 0; pad < 2; pad++) {
        // All five bits must be held together; further buttons do not matter.
        if ((sw_work[pad].now & RESET_CHORD) != RESET_CHORD) continue;
        if (net_play_flag && pad != net_side) continue;
        fired = 1;
        // If both pads hold the chord, soft_reset runs twice, but the first call leaves phase at
        // 64, so the points are taken off once.
        if (how == 0)
            exit_req = 1;
        else
            soft_reset(1);
    }
    return fired;
}

void soft_reset_point(s32 clear_texts)
{
    switch (Sys->game_mode) {
    case 0:
        d_point_add(-100);
        // With both sides human this makes 200, the amount game_init adds for two players.
        if (Sys->human_sides == 3) d_point_add(-100);
        break;
    case 1:
    case 7:
        d_point_add(-100);
        break;
    }
    if (clear_texts) {
        vms_work.play_point = 0;
        vms_work.vs_point = 0;
    }
}

void soft_reset(s32 clear_texts)
{
    // Must come first, as it needs the phase and game_mode overwritten below.
    if (Sys->phase == 96) soft_reset_point(clear_texts);
    task_wait = 30;
    Sys->phase = 64;
    Sys->task = 1;
    Sys->mode = Sys->step = Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    Sys->reset_b[0] = Sys->reset_b[1] = 0;
    Sys->game_mode = 0;
    Sys->attract_start = 1;
    Sys->menu_no = 7;
    Sys->last_menu = 0xFF;
    back_color_set(0);
    // Drops what this frame has already queued, so SysTrans does not draw the abandoned game.
    if (clear_texts) SysTransReset();
    sound_reset();
    load_stop();
    load_stop2();
    vib_stop();
}
} /* namespace GAME_NS */
