/* The home menu task: the nine modes as lines on two arcs, the cursor that moves between
   them, the decision that writes the chosen mode's rules into the system record, and the
   hand-over to the mode: the fight modes start the game task, the others run their screens
   inside this task and come back to the selection. Also the input helpers of every home
   screen: the menu switch word and the value steppers. The system record's first 16-bit
   word is the menu's cursor, the second its wait. */
#include "game/home_menu.h"

#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/net.h"
#include "game/pad.h"
#include "game/pause.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR u16 menu_trg, menu_now;

enum { PHASE_MENU = 64, PHASE_GAME = 96 };
enum { ATTRACT_COIN = 7, MENU_MUSIC = 28 };
enum : u32 { FADE_BLACK = 0xFF000000u };
/* Modes after which the menu starts its music again: the fight modes 0, 1, 2, 5 and 7. */
enum : u32 { MUSIC_AGAIN_MASK = 0xA7 };
enum { UPPER_LAST = 4, LOWER_FIRST = 5, LOWER_LAST = 8, OPEN_WAIT = 8, MOVE_WAIT = 4 };

/* Up or down from a line: lines 0-4 (the upper arc) take entry 5 + line, lines 5-8 entry
   line - 5. */
static const s8 ud_tbl[10] = {4, 2, 1, 0, 0, 8, 7, 6, 6, 6};

static void home_menu_init(), home_menu_select(), home_menu_mode();
static void (*const home_menu_jmp[])() = {
    home_menu_init,   /* 0 */
    home_menu_select, /* 1 */
    home_menu_mode,   /* 2 */
};

static void (*const home_mode_jmp[HM_MODES])() = {
    home_game_start, /* 0 arcade */
    home_game_start, /* 1 versus */
    home_game_start, /* 2 training */
    option_main,     /* 3 options */
    vm_menu,         /* 4 memory card */
    home_game_start, /* 5 network (played as arcade) */
    secret_factor,   /* 6 shop */
    home_game_start, /* 7 score attack */
    mode8_main,      /* 8 records */
};

static void steps_clr()
{
    Sys->step = Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
}

static void words_clr()
{
    Sys->wait_cnt = Sys->wait_cnt2 = Sys->wait_cnt3 = Sys->wait_cnt4 = 0;
}

void home_menu()
{
    if (Sys->game_mode == HM_NETWORK && net_ctrl) {
        net_lobby_main();
        return;
    }
    if (soft_reset_ck(1)) return;
    menu_trg = sw_work[0].trigger | sw_work[1].trigger;
    menu_now = sw_work[0].now | sw_work[1].now;
    const s32 mode = Sys->mode;
    GAME_ASSERT(mode >= 0 && mode < 3);
    if (mode >= 0 && mode < 3) home_menu_jmp[mode]();
    work_list_move(11);
    work_list_move(12);
    SysTransSet(disp_menu);
}

/* ---- init, over two frames ---- */

static void home_menu_init()
{
    if (Sys->step == 0) {
        Sys->step = 1;
        Palette_Init();
        Texture_Init();
        TexLoad(16);
        work_init();
        scr_work_init();
        fade_init();
        back_color_set(0);
        light_dir_set(light_dir);
        light_amb_set(1.0f);
        Sys->wait_cnt = 0;
        home_menu_set();
        dm0c_wall_paper(0);
        fade_set(FADE_BLACK, 25, 0);
        return;
    }
    /* After the options, the card, the shop or the records the music goes on. */
    const u8 last = Sys->last_menu;
    if ((s8)last < 0 || (last < 8 && ((MUSIC_AGAIN_MASK >> last) & 1))) {
        stream_req(MENU_MUSIC);
        s3l_fade_in_set(1);
        stream_start();
    }
    Sys->mode = 1;
    Sys->step = 0;
}

/* ---- selection ---- */

static bool upper(s32 c)
{
    return c <= UPPER_LAST;
}

static s32 cursor_left(s32 c, s32 skip)
{
    if (upper(c)) {
        c--;
        if (c == HM_VERSUS && skip) c = HM_ARCADE;
        if (c < 0) c = UPPER_LAST;
    } else {
        c++;
        if (c > LOWER_LAST) c = HM_SHOP;
    }
    return c;
}

static s32 cursor_right(s32 c, s32 skip)
{
    if (upper(c)) {
        c++;
        if (c == HM_VERSUS && skip) c = HM_TRAINING;
        if (c > UPPER_LAST) c = HM_ARCADE;
    } else {
        c--;
        if (c <= LOWER_FIRST) c = LOWER_LAST;
    }
    return c;
}

static s32 cursor_ud(s32 c, s32 skip)
{
    const bool from_lower = !upper(c);
    c = ud_tbl[upper(c) ? LOWER_FIRST + c : c - LOWER_FIRST];
    if (from_lower && c == HM_VERSUS && skip) c = HM_ARCADE;
    return c;
}

static void cursor_moved()
{
    na_req(1);
    Sys->wait_cnt2 = MOVE_WAIT;
}

/* The menu reads new presses only: a held direction moves the cursor once. */
static void cursor_move()
{
    const s32 skip = home_menu_2p_ck();
    s32 c = Sys->wait_cnt;
    if (c < 0 || c >= HM_MODES || c == HM_NETWORK) c = HM_ARCADE;
    if (menu_trg & MSW_LEFT) {
        c = cursor_left(c, skip);
        cursor_moved();
    }
    if (menu_trg & MSW_RIGHT) {
        c = cursor_right(c, skip);
        cursor_moved();
    }
    if (menu_trg & (MSW_UP | MSW_DOWN)) {
        c = cursor_ud(c, skip);
        cursor_moved();
    }
    if (c == HM_VERSUS && skip) c = HM_ARCADE;
    Sys->wait_cnt = (s16)c;
    Sys->game_mode = (u8)c;
}

/* Clears each player record's per-game part, gives it its slot and its seat, and seats the
   joined sides. The tail is kept: its character-data slot is given once at start-up, and
   the select gives it again only to the computer's side, so a cleared tail would load a
   player's three characters into one slot. */
static void pl_work_seat()
{
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork* p = &pl_work[i];
        memset(p, 0, PL_CLEAR_SIZE);
        p->slot = (u8)i;
        p->level_pt = 0; /* the side's CPU level points start the game from none */
        entry_init(p);
    }
    for (int side = 0; side < 2; side++)
        if (Sys->players & (1u << side)) pl_work[side].entry.step = ENTRY_PLAY;
}

static void home_menu_rule_set()
{
    switch (Sys->game_mode) {
    case HM_ARCADE:
        sys_set_load();
        break;
    case HM_VERSUS:
        Sys->entry_flag = 1; /* versus */
        Sys->damage_level = 1;
        break;
    case HM_TRAINING:
        Sys->play_flag = 0xFF; /* no challenger */
        Sys->round_time = 3;
        Sys->speed_rule = 1;
        training_work.menu = 0;
        mode_cnt_up();
        break;
    case HM_NETWORK:
        Sys->game_mode = HM_ARCADE;
        sys_set_load();
        break;
    case HM_SCORE:
        Sys->rule_a = 0; /* no continue */
        Sys->play_flag = 0xFF;
        Sys->difficulty = 1;
        Sys->round_time = 2;
        Sys->damage_level = 1;
        Sys->speed_rule = 1;
        mode_cnt_up();
        break;
    default:
        break;
    }
}

static void home_menu_decide()
{
    const s32 d1 = (sw_work[0].trigger & MSW_START) || home_menu_sw_ck(0);
    const s32 d2 = (sw_work[1].trigger & MSW_START) || home_menu_sw_ck(1);
    if (!d1 && !d2) {
        if ((sw_work[0].trigger | sw_work[1].trigger) & MSW_CANCEL) {
            Sys->step = 2;
            na_req(3);
            fade_set(FADE_BLACK, 10, 1);
        }
        return;
    }
    u8 joined = (u8)((d1 ? 1 : 0) | (d2 ? 2 : 0));
    Sys->mode = 2;
    steps_clr();
    words_clr();
    Sys->players = 0;
    sys_set_load();
    training_init();
    home_menu_rule_set();
    Sys->last_menu = Sys->game_mode;
    if (Sys->play_flag) joined = d2 ? 2 : 1;
    if (Sys->entry_flag) joined = 3;
    Sys->players = Sys->sel_sides = joined;
    Sys->phase = PHASE_GAME;
    pl_work_seat();
    na_req(2);
    fade_set(FADE_BLACK, 10, 1);
}

static void home_menu_select()
{
    switch (Sys->step) {
    case 0:
        if (fade_cnt()) return;
        Sys->step = 1;
        Sys->wait_cnt2 = OPEN_WAIT;
        Sys->wait_cnt = Sys->game_mode < HM_MODES ? Sys->game_mode : (s32)HM_ARCADE;
        break;
    case 1:
        if (Sys->wait_cnt2 > 0) {
            Sys->wait_cnt2--;
            return;
        }
        cursor_move();
        home_menu_decide();
        break;
    default:
        if (fade_cnt()) return;
        Sys->task = 1;
        Sys->mode = ATTRACT_COIN;
        Sys->phase = PHASE_MENU;
        steps_clr();
        words_clr();
        Sys->game_mode = 0;
        Sys->last_menu = 0;
        break;
    }
}

static void home_menu_mode()
{
    if (fade_cnt()) return;
    const u8 mode = Sys->game_mode;
    GAME_ASSERT(mode < HM_MODES);
    if (mode < HM_MODES) home_mode_jmp[mode]();
}

void home_game_start()
{
    Sys->task = 2;
    Sys->mode = 0;
    steps_clr();
    words_clr();
    Sys->phase = PHASE_GAME;
    pl_work_seat();
    stream_stop();
}

void home_menu_return()
{
    fade_set(FADE_BLACK, 10, 0);
    work_list_kill(11);
    work_list_kill(12);
    Sys->mode = 1;
    steps_clr();
    home_menu_set();
    dm0c_wall_paper(0);
}

/* ---- input helpers ---- */

/* Whether the pad newly pressed decide, by its own buttons, whatever the mode. */
s32 home_menu_sw_ck(s32 pad)
{
    if (pad < 0 || pad >= 2) return 0;
    return (sw_work[pad].trigger & decide_sw_pad(pad)) != 0;
}

/* A step of value by the lever in sw: only a lever of exactly one of the two directions
   moves it. */
static s32 select_step(s32 dir, s32 value, s32 max, s32 flags)
{
    if (dir == 0) return value;
    value += dir;
    if (value < 0) {
        if (flags & SEL_STOP) return 0;
        value = max;
    } else if (value > max) {
        if (flags & SEL_STOP) return max;
        value = 0;
    }
    na_req(flags & SEL_VALUE_SE ? 4 : 1);
    return value;
}

s32 lr_select(u16 sw, s32 value, s32 max, s32 flags)
{
    const u16 lever = sw & MSW_LEVER;
    return select_step(lever == MSW_LEFT ? -1 : lever == MSW_RIGHT ? 1 : 0, value, max, flags);
}

s32 lr_select_loop(u16 sw, s32 value, s32 max)
{
    return lr_select(sw, value, max, 0);
}

s32 lr_select_stop(u16 sw, s32 value, s32 max)
{
    return lr_select(sw, value, max, SEL_STOP);
}

s32 ud_select(u16 sw, s32 value, s32 max, s32 flags)
{
    const u16 lever = sw & MSW_LEVER;
    return select_step(lever == MSW_UP ? -1 : lever == MSW_DOWN ? 1 : 0, value, max, flags);
}

s32 ud_select_loop(u16 sw, s32 value, s32 max)
{
    return ud_select(sw, value, max, 0);
}

s32 ud_select_stop(u16 sw, s32 value, s32 max)
{
    return ud_select(sw, value, max, SEL_STOP);
}
} /* namespace GAME_NS */
