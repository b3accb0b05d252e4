/* The attract task: the loop of screens shown while no game runs (logo scene, opening,
   title, rights notice, demo fight, ranking), the press-start title that leads into the
   home menu, and the card load at start-up and the point save after a game. Each screen
   starts the load of the next one and holds its last frame until that load is done. */
#include "game/attract.h"
#include "game/am_load.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/game_main.h"
#include "game/mes.h"
#include "game/obj_sub.h"
#include "game/pad.h"
#include "game/ranking.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR CoinBlink coin_blink;

static constexpr u32 WHITE = 0xFFFFFFFF;

/* The rights notice: {column, row, font colour, text}, ended by a column of 100 or more. */
static const StrEntry copyright_mes_0[] = {
    {12, 20, 0, "ZELT PLAYS THE GAME DATA YOU PROVIDE"},
    {14, 24, 0, "NO GAME DATA IS INCLUDED"},
    {100, 0, 0, ""},
};
static const StrEntry copyright_mes_1[] = {
    {12, 20, 0, "ZELT PLAYS THE GAME DATA YOU PROVIDE"},
    {14, 24, 0, "NO GAME DATA IS INCLUDED"},
    {100, 0, 0, ""},
};

void attract_demo_load()
{
    fight_load_start(4);
}

void credit_disp() {}

void coin_disp()
{
    CoinBlink& b = coin_blink;
    if (b.count) b.count--;
    if (b.count == 0) {
        b.shown ^= 1;
        b.count = b.shown ? 20 : 15;
    }
    if (b.shown) STrPrint(52, 98, 11, "PRESS START BUTTON");
}

void start_ck()
{
    u8 sides = 0;
    if (sw_work[0].trigger & SW_START) sides |= 1;
    if (sw_work[1].trigger & SW_START) sides |= 2;
    if (!sides) return;
    if (Sys->entry_flag) sides = 3;
    Sys->players = sides;
    Sys->sel_sides = sides;
    Sys->phase = 96;
    /* entry_init gives each record its index and the first two their side bits */
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork* p = &pl_work[i];
        /* The record's per-game part; its tail keeps the character-data slot and the
           pointers into the data that the loads set up (the entry fields there are reset
           by entry_init). */
        memset(p, 0, PL_CLEAR_SIZE);
        p->slot = (u8)i;
        p->level_pt = 0; /* the side's CPU level points start the game from none */
        entry_init(p);
    }
    for (int side = 0; side < 2; side++)
        if (sides & (1 << side)) pl_work[side].entry.step = ENTRY_PLAY;
    Sys->task = 3;
    Sys->mode = 0;
    attract_steps_clr();
    Sys->wait_cnt = Sys->wait_cnt2 = Sys->wait_cnt3 = Sys->wait_cnt4 = 0;
}

/* ---- 0: the attract's start ---- */

void attract_init()
{
    reset_lock = 0;
    Sys->mode++;
    Sys->phase = 64;
    Sys->task_skip = 0;
    Sys->entry_b = 0; /* the join-in flag */
    if ((s8)Sys->last_menu < 0) {
        if (Sys->menu_no) {
            Sys->mode = (s8)Sys->menu_no;
            Sys->menu_no = 0;
        }
    } else if (Sys->last_menu <= 2 || Sys->last_menu == 7) {
        Sys->mode = 10;
        Sys->step = 0;
    }
    coin_blink.shown = 1;
    coin_blink.count = 20;
    Sys->entry_flag = 0;
    Sys->play_flag = 0;
    pause_init();
    attract_start_set();
}

/* ---- 1: the company logo scene ---- */

static void logo_init()
{
    if (!load_ck()) return;
    Sys->step = 1;
    Sys->wait_cnt = 480;
    logo_screen_set();
    stream_req(21);
    s3l_fade_in_set(60);
    stream_start();
    demo_pl_set();
    fight_load_start(7);
}

static void logo_move()
{
    /* The last frame is held while the next screen still loads. */
    if (Sys->wait_cnt > 1 || load_ck()) Sys->wait_cnt--;
    if (Sys->wait_cnt == 335) fade_set(0, 60, 1);
    if (Sys->wait_cnt == 235) {
        fade_set(0, 60, 0);
        sys_mode_ef0_set();
    }
    if (Sys->wait_cnt > 0) return;
    Sys->mode = 2;
    Sys->step = 0;
    stream_stop();
}

static void (*const attract_logo_jmp[])() = {logo_init, logo_move};

void attract_logo()
{
    const s32 moving = Sys->step != 0;
    attract_logo_jmp[Sys->step != 0]();
    if (!moving) return;
    work_list_move(5);
    scr_move();
    fog_set();
    SysTransSet(disp_stage_obj);
}

/* ---- 3: the title ---- */

void title_init()
{
    if (!load_ck()) return;
    Sys->step = 1;
    Sys->wait_cnt = 840;
    Sys->wait_cnt2 = -90;
    title_screen_set(25);
}

void title_move()
{
    if (Sys->wait_cnt > 0) {
        Sys->wait_cnt--;
        coin_disp();
    }
    if (Sys->wait_cnt <= 0 && load_ck()) {
        Sys->mode = 4;
        Sys->step = 0;
    }
    attract_title_event(++Sys->wait_cnt2);
}

/* ---- 4: the rights notice ---- */

static void copyright_disp()
{
    const StrEntry* e = Sys->region == 1 ? copyright_mes_1 : copyright_mes_0;
    for (; e->x < 100; e++) mes_font_disp(e);
}

void copyright_init()
{
    Sys->step = 1;
    Sys->wait_cnt = 60;
    Palette_Init();
    Texture_Init();
    attract_screen_reset();
    attract_light(1.0f);
    fade_set(WHITE, 20, 0);
}

void copyright_move()
{
    if (Sys->wait_cnt > 0) {
        Sys->wait_cnt--;
        SysTransSet(copyright_disp);
        if (Sys->wait_cnt == 35) demo_init();
    }
    if (Sys->wait_cnt <= 0 && load_ck()) {
        Sys->mode = 5;
        Sys->step = 0;
    }
}

/* ---- 5: the demo fight; 6: the ranking ---- */

void attract_demo()
{
    demo_main();
    coin_disp();
}

/* ---- 7: the press-start title ---- */

static void coin_init()
{
    Sys->step = 1;
    Sys->wait_cnt = 1800;
    Sys->game_mode = 0;
    attract_per_screen_clr();
    Palette_Init();
    Texture_Init();
    ex_sound_load();
    TexLoad(11);
    attract_screen_reset();
    coin_screen_set();
    fight_load_start(6);
}

static void coin_move()
{
    if (!fade_cnt()) coin_disp();
    if (--Sys->wait_cnt < 0) {
        Sys->mode = 1;
        attract_steps_clr();
        work_init();
        return;
    }
    work_list_move(11);
    if (fade_cnt()) return;
    start_ck();
    if (Sys->task == 3) {
        se_all_off();
        na_req(2);
    }
}

static void (*const attract_coin_jmp[])() = {coin_init, coin_move};

void attract_coin()
{
    attract_coin_jmp[Sys->step != 0]();
    fog_set();
    SysTransSet(disp_front_info);
}

/* ---- 8: the card load at start-up; 9: the restart; 10: the point save ---- */

void attract_08()
{
    vms_boot_load();
    work_list_move(11);
    SysTransSet(disp_front_obj2);
}

void attract_09()
{
    Sys->mode = 0;
    Sys->step = 0;
    fight_load_start(6);
}

void attract_10()
{
    vms_point_save();
    work_list_move(11);
    SysTransSet(disp_front_obj2);
}

void task_attract()
{
    attract_step();
    if (Sys->mode != 10 && soft_reset_ck(0)) return;
    if (Sys->phase != 64) return;
    if (!((sw_work[0].trigger | sw_work[1].trigger) & SW_START)) return;
    if (Sys->mode == 7 || Sys->mode == 8 || Sys->mode == 10) return;
    Sys->mode = 7;
    Sys->step = 0;
    attract_sound_reset();
    na_req(0);
    load_stop();
}

} /* namespace GAME_NS */
