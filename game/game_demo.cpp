/* The attract's demo fight as both builds run it: its set-up, its frames and its end, and the
   hidden model the cabinet shows over it. The teams and the draw area are each build's own
   (demo_set). */
#include "game/am_load.h"
#include "game/disp.h"
#include "game/effect.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/game_main.h"
#include "game/hit.h"
#include "game/hud.h"
#include "game/lib_stub.h"
#include "game/obj_sub.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/stage.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlmath.h"
#include "graphics/nlproj.h"

#include <cstring>

namespace GAME_NS {
// Runs a fight that ends on a clock, not on a result. demo_init binds the teams; demo_main then
// runs once a frame, calling demo_start or demo_move by Sys->step before it moves and draws the
// works. demo_fight_set loads wait_cnt and advances step, demo_move counts wait_cnt down and tears
// the fight down at 0, and demo_main reads the same counter before moving or drawing. The
// s_play_ef0 pair stands apart.
enum { ST_FIGHT = 4, DEMO_TIME = 1080 };

template <class T, size_t N> static void run_jmp(T (&tbl)[N], int i)
{
    GAME_ASSERT(i >= 0 && (size_t)i < N);
    if (i >= 0 && (size_t)i < N) tbl[i]();
}

static void sub_steps_clr()
{
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
}

static void per_game_clr()
{
    // Clears half of SysWork's size starting at game_frame, so the order of the struct's fields
    // decides what survives; those before game_frame are untouched.
    memset(&Sys->game_frame, 0, sizeof(SysWork) / 2);
}

/* ---- the attract's demo fight ----------------------------------------------------------- */

void demo_init()
{
    per_game_clr();
    Sys->players = 3;
    // With no side bit set, game_pl_set leaves cpu at 1 on all records; a 3 here would clear it on
    // both sides, so 3 is written only after the binding.
    Sys->human_sides = 0;
    Sys->demo_flag = 1;
    Sys->game_mode = 0;
    vs_sys_init();
    cpu_level_init();
    pl_restart();
    game_pl_set();
    demo_pl_set();
    Sys->human_sides = 3;
    play_init();
    total_vol_init();
    vs_sys_work.gauge_lv[0] = vs_sys_work.gauge_lv[1] = 5;
    Sys->sub_step = 0;
    sub_steps_clr();
}

void demo_team_set(const u8* team)
{
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork& p = pl_work[i];
        p.be_flag = 1;
        p.disp_on = 0;
        p.sel_slot = (u8)i;
        p.char_sel = team[i];
        p.assist_type = 0;
        p.col_sel = 0;
        p.team_order = (u8)(i / 2);
    }
    // Only the low three bits count: an entry_kind of 10 gives stage and match 2.
    stage_no = Sys->match_no = (u8)(Sys->entry_kind & 7);
}

/* The demo fight's set-up after its draw area: the stage, the fight's start and the round
   already at its fight state, the points on their feet. */
void demo_fight_set()
{
    VsSysWork& vs = vs_sys_work;
    nlObjPutInit();
    nlLightInit();
    stage_set();
    play_start();
    Sys->step++;
    Sys->sub_step = 0;
    sub_steps_clr();
    Sys->wait_cnt = DEMO_TIME;
    Sys->hyper_bg = 0;
    vs_sys_w = &vs_sys_work;
    vs.ctrl = 0x01;
    vs.first_hit = vs.time_over = vs.ko_atck_no = vs.win_cancel = 0;
    vs.ko_atck = nullptr;
    vs.ko_by = nullptr;
    // pl_hit_ck ignores hits below this state, and a grab needs exactly this one.
    vs.state = ST_FIGHT;
    vs.timer = 0;
    work_pool_trace("demo start");
    scr_work.x_mode = scr_work.y_mode = 0;
    for (int i = 0; i < 2; i++) {
        PlayerWork* p = &pl_work[i];
        p->routine_no[0] = 0;
        p->routine_no[1] = 1;
        p->routine_no[2] = p->routine_no[3] = 0;
        pl_work_init(p);
    }
}

static void demo_move()
{
    Sys->wait_cnt--;
    // Reached on the 1020th call, so the 60-frame fade fills the rest of the countdown.
    if (Sys->wait_cnt == 60) {
        fade_set(0xFF000000, 60, 1);
        s3l_fade_out_set(60);
    }
    if (Sys->wait_cnt != 0) return;
    Sys->mode++;
    Sys->step = Sys->sub_step = 0;
    sub_steps_clr();
    Sys->demo_flag = 3;
    work_init();
    per_game_clr();
    memset(&vs_sys_work, 0, sizeof vs_sys_work);
    sound_all_off();
    se_all_off();
    stream_stop();
}

static void (*const demo_jmp[])() = {demo_start, demo_move};

void demo_main()
{
    Sys->demo_flag = 1;
    Sys->game_frame++;
    run_jmp(demo_jmp, Sys->step);
    // Refilled before the works move, so vitality lost to this frame's hits is back on the next.
    // vs_sys_move is not called here either; wait_cnt ends the fight.
    for (PlayerWork& p : pl_work) p.vital = p.vital_red = VITAL_MAX;
    play_frames_inc();
    VsSysWork& vs = vs_sys_work;
    side_flag_clr();
    vs.slow_step = (u8)((vs.slow_step + 1) & 15);
    // On the frame demo_move reaches 0 it has already reset the works and zeroed vs_sys_work, so
    // nothing may move or be drawn.
    if (Sys->wait_cnt) {
        all_work_move();
        hit_ck0();
    }
    flash_move();
    disp_prio_clr();
    if (Sys->wait_cnt) {
        pl_work_disp();
        for (int list : {3, 4, 1, 2}) work_list_disp(list);
    }
    game_disp();
}

/* ---- the hidden model of the arcade's attract ------------------------------------------ */

enum { S_PLAY_EF0_WAIT = 480 };

static void s_play_ef0_main(Work* wk)
{
    // The 480th call shows the model; the test for a positive timer then keeps the count at 0 and
    // the model stays on.
    if (wk->timer > 0 && --wk->timer == 0) wk->disp_on = 1;
}

void s_play_ef0_set(s32 index)
{
    Work* wk = work_get(nullptr, 11, 0);
    if (!wk) return;
    wk->be_flag = 1;
    wk->disp_on = 0;
    wk->model = obj_model(obj_dm0a, index);
    for (f32& s : wk->scale) s = 1.0f;
    wk->trnsl = 1.0f;
    wk->timer = S_PLAY_EF0_WAIT;
    wk->routine = s_play_ef0_main;
}

} /* namespace GAME_NS */
