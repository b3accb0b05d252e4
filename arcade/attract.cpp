/* The arcade build's attract task: the loop of the attract's screens (logo scene, opening,
   title, rights notice, demo fight, ranking) while it watches the credits and the start
   buttons. In coin play a credit or a coin brings up the coin screen, which waits for a
   start; in free play a start is taken on any screen. A start with credit hands over to the
   game task. Unlike the home loop, no screen waits for a load but the rights notice, which
   holds its last frame until the demo fight's data is in. */
#include "game/attract.h"

#include "game/am_load.h"

#include "game/book.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/game_main.h"
#include "game/jamma.h"
#include "game/mes.h"
#include "game/obj_sub.h"
#include "game/pad.h"
#include "game/ranking.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/sys_set.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR CoinBlink coin_blink;

enum {
    ATTRACT_COIN = 7, /* the coin screen's step */
    BLINK_ON = 20,    /* frames the prompt shows */
    BLINK_OFF = 15,   /* and hides */
    PROMPT_STYLE = 11,
    CARD_STYLE = 22,
};

/* ---- the prompts -------------------------------------------------------------------------- */

void credit_disp()
{
    if (free_play_ck()) return;
    STrPrint(4, 108, PROMPT_STYLE, "%s", credit_str1);
    if (credit_conf[CONF_OWN_COUNTERS])
        STrPrint(2 * (70 - (s32)strlen(credit_str2)), 108, PROMPT_STYLE, "%s", credit_str2);
}

/* Columns of one side's prompts: press start, insert more, insert, the card mark with some
   credit and with none. */
struct PromptCol {
    u8 start, more, insert, mark_some, mark_none;
};
static const PromptCol prompt_one = {52, 52, 56, 70, 70};
static const PromptCol prompt_side[2] = {{4, 4, 4, 18, 14}, {102, 100, 114, 122, 126}};

static void prompt_disp(const CreditCount& c, const PromptCol& col)
{
    const bool shown = coin_blink.shown;
    const bool cards = Sys->vms_mode != 0;
    switch (c.state) {
    case 2:
        if (shown) STrPrint(col.start, 98, PROMPT_STYLE, "PRESS START BUTTON");
        break;
    case 1:
        if (shown) {
            STrPrint(col.more, 98, PROMPT_STYLE, "INSERT MORE COIN(S)");
            if (c.credits)
                STrPrint(col.more, 102, PROMPT_STYLE, "%d CREDITS TO START", credit_info.price[0]);
        } else if (cards) {
            STrPrint(col.mark_some, 98, CARD_STYLE, "^N");
        }
        break;
    default:
        if (shown)
            STrPrint(col.insert, 98, PROMPT_STYLE, "INSERT COIN(S)");
        else if (cards)
            STrPrint(col.mark_none, 98, CARD_STYLE, "^N");
        break;
    }
}

void coin_disp()
{
    CoinBlink& b = coin_blink;
    if (b.count-- == 1) {
        b.shown ^= 1;
        b.count = b.shown ? BLINK_ON : BLINK_OFF;
    }
    if (free_play_ck()) {
        if (b.shown) STrPrint(64, 98, PROMPT_STYLE, "FREE PLAY");
        return;
    }
    if (!credit_conf[CONF_OWN_COUNTERS]) {
        prompt_disp(credit_info.count[0], prompt_one);
        return;
    }
    for (int side = 0; side < 2; side++) prompt_disp(credit_info.count[side], prompt_side[side]);
}

/* ---- the start ---------------------------------------------------------------------------- */

void start_ck()
{
    u8 sides = 0;
    if ((sw_work[0].trigger & SW_START) && credit_enough_ck(0, 0)) {
        sides = 1;
        if (!conf_no_challenge_flag && (sw_work[1].trigger & SW_START))
            sides |= (u8)credit_enough_ck(1, 0);
    } else if (sw_work[1].trigger & SW_START) {
        sides = (u8)credit_enough_ck(1, 0);
    }
    if (!sides) return;
    if (Sys->entry_flag) sides = 3;
    Sys->players = sides;
    Sys->sel_sides = sides;
    Sys->phase = 0x60;
    /* A run starts with its records clear up to the pointers the loads set: the scores, the
       streaks and the beaten characters the ranking demo or the last game left there are
       not the new player's. */
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork* p = &pl_work[i];
        memset(p, 0, offsetof(PlayerWork, data_base));
        p->slot = (u8)i;
        p->level_pt = 0; /* the side's CPU level points start the game from none */
        entry_init(p);
    }
    for (int side = 0; side < 2; side++)
        if (sides & (1 << side)) pl_work[side].entry.step = ENTRY_PLAY;
    Sys->task = 2;
    Sys->mode = Sys->step = Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    Sys->wait_cnt = Sys->wait_cnt2 = Sys->wait_cnt3 = Sys->wait_cnt4 = 0;
    stream_stop();
}

/* The demo fight's data, queued while the title runs. */
void attract_demo_load()
{
    fight_load_start(0);
}

/* ---- 0: the attract's start ----------------------------------------------------------- */

static constexpr u32 WHITE = 0xFFFFFFFF;

/* After a game the loop starts where the game's start left it (the ranking). The price of
   a play is taken by the start itself, never here. */
void attract_init()
{
    Sys->mode = 1;
    if (Sys->menu_no) {
        Sys->mode = Sys->menu_no;
        Sys->menu_no = 0;
    }
    Sys->phase = 0x40;
    Sys->task_skip = 0;
    Sys->entry_b = 0;
    coin_blink.shown = 1;
    coin_blink.count = BLINK_ON;
    attract_start_set();
}

/* ---- 1: the company logo scene ---------------------------------------------------------- */

enum { LOGO_TIME = 480, LOGO_FADE_OUT = 335, LOGO_FADE_IN = 235, LOGO_SONG = 13 };

static void logo_init()
{
    Sys->step = 1;
    Sys->wait_cnt = LOGO_TIME;
    logo_screen_set();
    stream_req(LOGO_SONG);
    s3l_fade_in_set(1);
    stream_start();
    demo_pl_set();
}

static void logo_move()
{
    const s16 t = --Sys->wait_cnt;
    if (t == LOGO_FADE_OUT) fade_set(WHITE, 60, 1);
    if (t == LOGO_FADE_IN) {
        fade_set(WHITE, 60, 0);
        sys_mode_ef0_set();
    }
    if (t > 0) return;
    Sys->mode = 2;
    Sys->step = 0;
    stream_stop();
}

static void (*const attract_logo_jmp[])() = {logo_init, logo_move};

void attract_logo()
{
    attract_logo_jmp[Sys->step != 0]();
    work_list_move(5);
    scr_move();
    fog_set();
    SysTransSet(disp_stage_obj);
}

/* ---- 3: the title ----------------------------------------------------------------------- */

enum { TITLE_TIME = 840, TITLE_COUNT0 = -90 };

void title_init()
{
    Sys->step = 1;
    Sys->wait_cnt = TITLE_TIME;
    Sys->wait_cnt2 = TITLE_COUNT0;
    title_screen_set(11);
}

void title_move()
{
    if (--Sys->wait_cnt <= 0) {
        Sys->mode = 4;
        Sys->step = 0;
    } else {
        coin_disp();
        credit_disp();
    }
    attract_title_event(++Sys->wait_cnt2);
}

/* ---- 4: the rights notice --------------------------------------------------------------- */

enum { COPYRIGHT_TIME = 180, COPYRIGHT_DEMO = 155, COPYRIGHT_STYLE = 18 };

/* {column, row, style, text}, ended by a column of 100 or more; region 1 has a ninth line. */
static const StrEntry copyright_mes_tbl[] = {
    {16, 28, COPYRIGHT_STYLE, "ZELT PLAYS THE DATA"},
    {16, 36, COPYRIGHT_STYLE, "YOU PROVIDE"},
    {16, 44, COPYRIGHT_STYLE, "NO GAME DATA INCLUDED"},
    {16, 52, COPYRIGHT_STYLE, "ITS CODE IS REWRITTEN"},
    {16, 60, COPYRIGHT_STYLE, "TO RUN ON THIS MACHINE"},
    {16, 68, COPYRIGHT_STYLE, "USE ONLY DATA YOU OWN"},
    {16, 76, COPYRIGHT_STYLE, "ITS RIGHTS STAY WITH"},
    {16, 84, COPYRIGHT_STYLE, "THEIR HOLDERS"},
    {16, 92, COPYRIGHT_STYLE, "NOT MADE BY THEM"},
    {100, 0, 0, ""},
};

static void copyright_disp()
{
    const s32 lines = Sys->region == 1 ? 9 : 8;
    for (s32 i = 0; i < lines && copyright_mes_tbl[i].x < 100; i++)
        mes_font_disp(&copyright_mes_tbl[i]);
}

void copyright_init()
{
    Sys->step = 1;
    Sys->wait_cnt = COPYRIGHT_TIME;
    Palette_Init();
    Texture_Init();
    work_init();
    scr_work_init();
    bright_init();
    fog_init(0);
    attract_light(1.0f);
    back_color_set(0);
    fade_set(WHITE, 20, 0);
}

void copyright_move()
{
    const s16 t = --Sys->wait_cnt;
    SysTransSet(copyright_disp);
    if (t == COPYRIGHT_DEMO) demo_init();
    if (t > 0) return;
    /* the last frame is held while the demo fight's data still comes in */
    if (load_ck()) {
        Sys->wait_cnt = 1;
        return;
    }
    Sys->mode = 5;
    Sys->step = 0;
}

/* ---- 5: the demo fight; 6: the ranking -------------------------------------------------- */

void attract_demo()
{
    demo_main();
    coin_disp();
    credit_disp();
}

/* ---- 7: the coin screen, until a start -------------------------------------------------- */

static void coin_init()
{
    Sys->step = 1;
    attract_per_screen_clr();
    Palette_Init();
    Texture_Init();
    ex_sound_load();
    TexLoad(11);
    work_init();
    bright_init();
    scr_work_init();
    fade_init();
    back_color_set(0);
    coin_screen_set();
    load_init(); /* the demo fight's load is abandoned */
}

static void coin_move()
{
    work_list_move(11);
}

static void (*const attract_coin_jmp[])() = {coin_init, coin_move};

void attract_coin()
{
    coin_disp();
    credit_disp();
    attract_coin_jmp[Sys->step != 0]();
    fog_set();
    SysTransSet(disp_front_info);
    start_ck();
}

/* ---- 8-10: the steps after a game's card work: none in the cabinet ---------------------- */

void attract_08()
{
    Sys->mode++;
}

void attract_09()
{
    Sys->mode = 0;
    Sys->step = 0;
}

void attract_10()
{
    Sys->mode = 0;
}

void task_attract()
{
    attract_step();
    if (test_sw_ck()) return;
    if (Sys->phase != 0x40) return;
    if (free_play_ck()) {
        const u16 started = (sw_work[0].trigger | sw_work[1].trigger) & SW_START;
        start_ck();
        if (!started) return;
        attract_sound_reset();
        work_init();
        back_color_set(0);
        return;
    }
    const CreditCount* c = credit_info.count;
    if (!(c[0].credits | c[0].coins | c[1].credits | c[1].coins) || Sys->mode == ATTRACT_COIN)
        return;
    Sys->mode = ATTRACT_COIN;
    Sys->step = 0;
    attract_sound_reset();
}
} /* namespace GAME_NS */
