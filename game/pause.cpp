/* The pause: either side's start holds the fight, a pulled pad holds it with a message, and
   the window offers going on, the button configuration and the way back to the mode menu;
   in training it also opens the training menus, whose settings drive the dummy and the
   training rules. Also the network game's rules and forced pause. */
#include "game/pause.h"

#include "game/am_load.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/mes.h"
#include "game/pad.h"
#include "game/pl_com.h"
#include "game/pl_damage.h"
#include "game/pl_main.h"
#include "game/pl_team.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "game/vs_sys.h"
#include "graphics/nl_strip.h"
#include "sound/dc_adx.h"

#include <cstring>

namespace GAME_NS {
// The pause's whole state. pause_ck turns the pads' requests into pw.state, and pause_main picks
// the routine to run from state, cfg_on and the training menu's flag.
GAME_VAR PauseWork pause_work;
GAME_VAR TrainingWork training_work;
// Working copies for the configuration page, filled from option_w by btn_config_back and written
// back by btn_config_keep.
GAME_VAR BtnCfgWork btn_cfg[2];
GAME_VAR NetRuleWork net_rule_work;
// Counts the calls for which a network message has stood in its fully opened window; net_pause_set
// and the end of the hold clear it.
static GAME_VAR s16 net_pause_time;

enum : u16 {
    SW_UP = 0x2000,
    SW_DOWN = 0x1000,
    SW_LEFT = 0x0800,
    SW_RIGHT = 0x0400,
    SW_LEVER = 0x3C00,
    SW_LK = 0x0040,
    SW_HK = 0x0020,
    SW_RESET = 0x8360, /* start with the four attack buttons: the soft-reset chord */
    SW_BUTTONS = 0x03F0,
};
// The times count calls of the move routines. DIM_MAX is added to the 0x60 of the background's
// alpha in pause_disp, so the sum stays within one byte.
enum { IDLE_TIME = 18000, OPEN_TIME = 10, DIM_MAX = 96, NET_PAUSE_HOLD = 240 };
enum { PHASE_GAME = 96 };
enum { MODE_ARCADE = 0, MODE_VERSUS = 1, MODE_TRAINING = 2, MODE_NET = 5, MODE_SCORE = 7 };
// A side's request, kept from call to call: REQ_OUT stands until that side's pad is back,
// REQ_PAUSE until the side ends its pause.
enum { REQ_NONE = 0, REQ_OUT = 1, REQ_PAUSE = 2 };
// Bits of pw.state: the low two name the side that paused, ST_OUT is added for a pulled pad. State
// 5 means side 0 had paused and then a pad went missing.
enum : u8 { ST_SIDES = 3, ST_OUT = 4 };
enum { PG_MENU = 0, PG_QUIT = 1, PG_TRAINING = 2 };
// Items 0 to 5 of the configuration are the buttons, so an item number below CFG_VIB also indexes
// BtnCfgWork's button array.
enum { CFG_ITEMS = 10, CFG_VIB = 6, CFG_COMMAND = 7, CFG_DEFAULT = 8, CFG_EXIT = 9, FUNCS = 12 };
// Side 1's column is side 0's moved right by CFG_SIDE_X units of 4 pixels, which is 212 pixels.
enum { CFG_X = 33, CFG_SIDE_X = 53 };
enum : u32 { FADE_BLACK = 0xFF000000u };

/* x, y, right end of the highlight bar (4-pixel units), colour, text */
const PauseMes pause_mes[PAUSE_MES_MAX] = {
    {68, 54, 94, 0, "CONTINUE"},            /* 0 the pause menu */
    {68, 60, 94, 0, "BUTTON CONFIG."},      /* 1 */
    {68, 66, 94, 0, "MODE MENU"},           /* 2 */
    {68, 52, 94, 0, "QUIT GAME?"},          /* 3 the quit page */
    {76, 60, 86, 0, "YES"},                 /* 4 */
    {76, 66, 86, 0, "NO"},                  /* 5 */
    {68, 52, 94, 0, "CONTINUE"},            /* 6 the training pause menu */
    {68, 57, 94, 0, "TRAINING MENU"},       /* 7 */
    {68, 62, 94, 0, "BUTTON CONFIG."},      /* 8 */
    {68, 67, 94, 0, "MODE MENU"},           /* 9 */
    {CFG_X, 44, 75, 0, "X  <           >"}, /* 10 the button configuration, side 0's column */
    {CFG_X, 48, 75, 0, "Y  <           >"}, /* 11 */
    {CFG_X, 52, 75, 0, "A  <           >"}, /* 12 */
    {CFG_X, 56, 75, 0, "B  <           >"}, /* 13 */
    {CFG_X, 68, 75, 0, "VIBRATE  <     >"}, /* 14 */
    {CFG_X, 72, 75, 0, "COMMAND <      >"}, /* 15 */
    {CFG_X, 76, 75, 0, "DEFAULT SETTINGS"}, /* 16 */
    {CFG_X, 80, 75, 0, "EXIT"},             /* 17 */
    {CFG_X, 60, 75, 0, "L  <           >"}, /* 18 */
    {CFG_X, 64, 75, 0, "R  <           >"}, /* 19 */
    {0, 0, 0, 0, "L.PUNCH"},                /* 20 the functions, inside the brackets */
    {0, 0, 0, 0, "H.PUNCH"},                /* 21 */
    {0, 0, 0, 0, "L.KICK"},                 /* 22 */
    {0, 0, 0, 0, "H.KICK"},                 /* 23 */
    {0, 0, 0, 0, "PARTNER-A"},              /* 24 */
    {0, 0, 0, 0, "PARTNER-B"},              /* 25 */
    {0, 0, 0, 0, "L.P+H.P"},                /* 26 */
    {0, 0, 0, 0, "L.K+H.K"},                /* 27 */
    {0, 0, 0, 0, "L.P+L.K"},                /* 28 */
    {0, 0, 0, 0, "H.P+H.K"},                /* 29 */
    {0, 0, 0, 0, "PARTNER-A+B"},            /* 30 */
    {0, 0, 0, 0, "TAUNT"},                  /* 31 */
    {0, 0, 0, 0, "OFF"},                    /* 32 */
    {0, 0, 0, 0, "ON"},                     /* 33 */
    {0, 0, 0, 0, "NORMAL"},                 /* 34 */
    {0, 0, 0, 0, "LONG"},                   /* 35 */
    {CFG_X, 60, 75, 0, "Z  <           >"}, /* 36 L on a six-button pad */
    {CFG_X, 64, 75, 0, "C  <           >"}, /* 37 R on a six-button pad */
};

/* the configuration's item -> its text; a six-button pad names its last two buttons Z, C */
static const u8 cfg_item_mes[CFG_ITEMS] = {10, 11, 12, 13, 18, 19, 14, 15, 16, 17};
// Must keep the order of cfg_item_mes: both are indexed by the cursor, and only entries 4 and 5
// differ.
static const u8 cfg_item_mes6[CFG_ITEMS] = {10, 11, 12, 13, 36, 37, 14, 15, 16, 17};

/* the network rule byte -> its highest value */
static const u8 net_rule_max[NET_RULES] = {
    3,   /* 0 damage setting */
    3,   /* 1 timer speed */
    3,   /* 2 round time */
    2,   /* 3 game speed */
    1,   /* 4 auto gauge */
    1,   /* 5 double gauge */
    1,   /* 6 no red recovery */
    1,   /* 7 drain */
    2,   /* 8 red rule */
    2,   /* 9 chip rule */
    1,   /* 10 shared vitality */
    3,   /* 11 bit 0 one-on-one, bit 1 the further flag */
    1,   /* 12 the further option */
    1,   /* 13 armour rule */
    1,   /* 14 */
    255, /* 15 assists: 1 none, 2 free, other values neither */
};

// Only the first four rules are spelled out; the other twelve start at 0, so neither assist
// setting is chosen.
static const u8 net_rule_default[NET_RULES] = {1, 1, 2, 1};

/* the special characters: their unlock bit and character number */
static const struct {
    u32 bit;
    u8 chr;
} net_special_tbl[NET_SPECIALS] = {
    {0x80000, 19}, {0x100000, 20}, {0x200000, 21}, {0x800000, 23}, {0x400000, 22}, {0x40, 6},
};

// What is open without any save data; net_rule_init adds the card's and the system's unlock bits
// to it.
static const u32 unlock_default[4] = {0x00FFFF77, 0x02000004, 0, 0};

/* ---- input ------------------------------------------------------------------------------ */

static bool pad_present(s32 side)
{
    // A port without a peripheral or without its info counts as no pad, and so does a device whose
    // type lacks bit 0.
    const PdPeripheral* p = port_peri[side];
    const PdPeripheralInfo* info = p ? p->info.get() : nullptr;
    return info && (info->type & 1);
}

static bool pad_six_button(s32 side)
{
    const PdPeripheral* p = port_peri[side];
    // Either of the two support bits is enough; an empty port counts as an ordinary pad.
    return p && (p->support & 0x101);
}

/* The menus' word of a pad: new presses and the repeated lever. */
static u16 menu_trg(s32 side)
{
    // Only the lever repeats while held. A held button gives one press, so a menu cannot run
    // through several choices on one push.
    const SwWork& sw = sw_work[side];
    return (u16)(sw.trigger | (sw.repeat & SW_LEVER));
}

static bool decide_on(s32 side)
{
    // The mask of deciding buttons is asked for per side, so the two pads may decide with
    // different buttons.
    return (sw_work[side].trigger & decide_sw_get(side)) != 0;
}

/* Up and down move a cursor over n items with wrap-around; 1 when it moved. */
static bool cursor_move(u8& cursor, s32 n, u16 trg)
{
    // Up wins when both directions are set. With n = 3, up from 0 gives 2 and down from 2 gives 0.
    if (trg & SW_UP)
        cursor = (u8)(cursor == 0 ? n - 1 : cursor - 1);
    else if (trg & SW_DOWN)
        cursor = (u8)(cursor + 1 >= n ? 0 : cursor + 1);
    else
        return false;
    // The sound belongs to the move itself; value_move stays silent and leaves the sound to its
    // callers.
    na_req(1);
    return true;
}

/* Left and right step a value over n choices with wrap-around; 1 when it changed. */
static bool value_move(u8& v, s32 n, u16 trg)
{
    // A value already out of range is brought back by the first step: with n = 4, a 9 goes to 3 on
    // left and to 0 on right.
    if (trg & SW_LEFT)
        v = (u8)(v == 0 || v >= n ? n - 1 : v - 1);
    else if (trg & SW_RIGHT)
        v = (u8)(v + 1 >= n ? 0 : v + 1);
    else
        return false;
    return true;
}

static s32 pause_side()
{
    // Side 0 if its bit is set, otherwise side 1. The answer means something only while one of the
    // ST_SIDES bits is set.
    return pause_work.state & 1 ? 0 : 1;
}

s32 pl_button_ck(const PlayerWork* p)
{
    // Returns the masked bits, not 0 or 1, so a caller can also tell which buttons are down.
    return p->sw_raw & SW_BUTTONS;
}

void adx_pause(s32 flag)
{
    // The flag is recorded even when there is no player, because the pause routines test it to
    // decide whether the sound still has to be held or released.
    Sys->adx_paused = (u8)flag;
    if (AdxPlayer* h = adx_handle()) ADXT_Pause(h, flag);
}

/* ---- pausing ---------------------------------------------------------------------------- */

static void window_set(PauseWork& pw, f32 x, f32 y)
{
    pw.win_x = x;
    pw.win_y = y;
}

static void window_reset(PauseWork& pw)
{
    // Starts the opening again: the text, input and bar wait until open has run from 10 down to 0.
    pw.dim = 0;
    pw.opened = 0;
    pw.idle = IDLE_TIME;
    pw.open = OPEN_TIME;
    window_set(pw, 80.0f, 80.0f);
}

void pause_init()
{
    PauseWork& pw = pause_work;
    pw = {};
    adx_pause(0);
    pw.idle = IDLE_TIME;
    pw.open = OPEN_TIME;
    window_set(pw, 80.0f, 80.0f);
    // Outside the fight sides stays 0, and pause_sw_ck then ignores both pads.
    if (Sys->phase != PHASE_GAME) return;
    switch (Sys->game_mode) {
    case MODE_ARCADE:
        pw.sides = Sys->players;
        break;
    case MODE_VERSUS:
    case MODE_NET:
        pw.sides = 3;
        pw.connect[0] = pw.connect[1] = 1;
        return;
    case MODE_TRAINING:
        pw.page = PG_TRAINING;
        pw.sides = Sys->human_sides;
        // Zero makes pause_main build the menu's background when the training menu is next
        // entered.
        training_work.obj_step = 0;
        break;
    case MODE_SCORE:
        pw.sides = Sys->human_sides;
        break;
    default:
        return;
    }
    // A playing side starts as connected, so a pad that is missing at the very first check already
    // counts as pulled. Sides = 2 gives connect 0 and 1.
    for (int side = 0; side < 2; side++) pw.connect[side] = (u8)((pw.sides >> side) & 1);
}

void pause_sw_ck(s32 side)
{
    PauseWork& pw = pause_work;
    // Sides that do not play cannot pause. While the training menu is up neither start nor a
    // pulled pad is looked at.
    if (!(pw.sides & (1 << side)) || training_work.menu) return;
    const SwWork& sw = sw_work[side];
    if (!pad_present(side)) {
        // Raised only on the change from present to missing; connect still holds the result of the
        // previous pause_ck. The request then stays until the pad returns.
        if (pw.connect[side]) pw.req[side] = REQ_OUT;
        return;
    }
    // During the pulled-pad hold start does nothing; only a pad coming back can change that side's
    // request.
    if (pw.state & ST_OUT) {
        /* A pad plugged back in: the side that had paused takes its pause back. */
        if (!pw.connect[side]) pw.req[side] = (pw.state & (1 << side)) ? REQ_PAUSE : REQ_NONE;
        return;
    }
    // The full reset chord contains start, so it is kept from opening or closing the pause on its
    // way to the reset.
    if (!(sw.trigger & SW_START) || (sw.now & SW_RESET) == SW_RESET) return;
    if (pw.state & (1 << side)) {
        // Start closes the pause only from its own pages. In the button configuration sub_busy is
        // set and the press is ignored.
        if (!pw.sub_busy) pw.req[side] = REQ_NONE;
    } else if (pw.req[side ^ 1] != REQ_PAUSE && !(sw.now & SW_LK)) {
        /* Start with light kick held is the taunt. */
        pw.req[side] = REQ_PAUSE;
    }
}

void pause_ck()
{
    PauseWork& pw = pause_work;
    // Both sides are polled before anything is decided. Side 0 goes first, so if both press start
    // in the same call side 1 finds the request taken and is refused.
    for (int side = 0; side < 2; side++) pause_sw_ck(side);
    // A pulled pad goes before any pause request in the branches below.
    const bool out = pw.req[0] == REQ_OUT || pw.req[1] == REQ_OUT;
    if (pw.state == 0) {
        if (out) {
            pw.state = ST_OUT;
            pause_out_set(&pw, 0);
        } else if (pw.req[0] == REQ_PAUSE) {
            pw.state = 1;
            pw.req[0] = REQ_PAUSE;
            pw.req[1] = REQ_NONE;
            pause_start();
        } else if (pw.req[1] == REQ_PAUSE) {
            pw.state = 2;
            pw.req[0] = REQ_NONE;
            pw.req[1] = REQ_PAUSE;
            pause_start();
        }
    } else if (pw.state & ST_OUT) {
        if (!out) {
            // Dropping ST_OUT uncovers the earlier state: 5 becomes 1 and the pause goes on, 4
            // becomes 0 and the fight resumes. This must come before pause_out_set, which tests
            // state to decide about the music.
            pw.state &= ST_SIDES;
            Sys->pause_flag = 0;
            pause_out_set(&pw, 1);
        }
    } else if (out) {
        // The side bit is kept under ST_OUT, so the pause returns to its owner when the pad does.
        pw.state |= ST_OUT;
        pause_out_set(&pw, 0);
    } else if (pw.req[pause_side()] == REQ_NONE) {
        // Only the owner's request counts here, since the other side's start is not accepted while
        // a pause is held.
        pause_end();
    }
    // Stored last, because pause_sw_ck compares the pad's presence with the value from the call
    // before.
    for (int side = 0; side < 2; side++) pw.connect[side] = pad_present(side);
}

void pause_start()
{
    PauseWork& pw = pause_work;
    pw.page = PG_MENU;
    pw.cursor = 0;
    pw.opened = pw.sub_busy = pw.cfg_on = pw.cfg_opened = 0;
    // The music may already be held; then neither it nor the sound effects are stopped a second
    // time.
    if (!Sys->adx_paused) {
        adx_pause(1);
        se_all_off();
    }
    na_req(57);
    window_reset(pw);
    vib_stop();
    if (Sys->game_mode == MODE_TRAINING) pw.page = PG_TRAINING;
}

void pause_end()
{
    PauseWork& pw = pause_work;
    pw.state = 0;
    pw.req[0] = pw.req[1] = REQ_NONE;
    Sys->pause_flag = 0;
    // Resumes the music only if it is held, so the routine can also be called when no pause is on,
    // as training_restart may do.
    if (Sys->adx_paused) adx_pause(0);
}

// on = 0 puts up the message window, on = 1 takes it down again. Either way the window opens
// afresh, so the text of the page beneath waits for it too.
void pause_out_set(PauseWork* pw, s32 on)
{
    pw->dim = 0;
    pw->opened = 0;
    pw->cfg_opened = 0;
    pw->idle = IDLE_TIME;
    pw->open = OPEN_TIME;
    if (on) {
        // If the pad was pulled during the button configuration, its wide window comes back, since
        // cfg_on was left untouched.
        if (pw->cfg_on)
            window_set(*pw, 200.0f, 100.0f);
        else
            window_set(*pw, 80.0f, 80.0f);
        // The music stays held if a side's own pause is still beneath the message.
        if (Sys->adx_paused && pw->state == 0) adx_pause(0);
        return;
    }
    window_set(*pw, 192.0f, 32.0f);
    vib_stop();
    if (!Sys->adx_paused) {
        adx_pause(1);
        se_all_off();
    }
    na_req(57);
}

/* The idle timer runs down while nobody touches the pad, then the screen dims. */
static void idle_run(PauseWork& pw, bool input)
{
    // After an input the 18000th idle call makes the first step of dimming, and 95 more reach
    // DIM_MAX. Any input brings the full brightness back at once.
    if (input) {
        pw.dim = 0;
        pw.idle = IDLE_TIME - 1;
    } else if (pw.idle > 0) {
        pw.idle--;
    } else if (pw.dim < DIM_MAX) {
        pw.dim++;
    }
}

static void open_run(PauseWork& pw, u8& opened)
{
    // Sets opened once, on the call that takes the count from 1 to 0. With the count already at 0
    // the flag is left as it is.
    if (pw.open > 0 && --pw.open == 0) opened = 1;
}

/* ---- the pause pages -------------------------------------------------------------------- */

static void quit_game()
{
    // Read before the pause and the game are torn down and written after the reset, so last_menu
    // gets the mode being left whatever the reset does to either field.
    const u8 mode = Sys->game_mode;
    pause_end();
    Sys->pause_quit_flag = 1;
    soft_reset(0);
    Sys->last_menu = mode; /* the attract hands over to this mode's menu */
}

static void cfg_open(PauseWork& pw)
{
    pw.cfg_on = 1;
    pw.cfg_opened = 0;
    // Clearing opened keeps pause_disp from drawing the pause menu's bar behind the configuration,
    // which draws its own.
    pw.opened = 0;
    pw.open = OPEN_TIME;
    window_set(pw, 200.0f, 100.0f);
    // The page works on copies, so they are reloaded from the options each time it opens.
    btn_config_back();
}

static void pause_menu(s32 side)
{
    PauseWork& pw = pause_work;
    if (pw.cursor >= 3) pw.cursor = 0;
    cursor_move(pw.cursor, 3, menu_trg(side));
    pw.mes_no = (u8)(0 + pw.cursor);
    if (!decide_on(side)) return;
    na_req(2);
    switch (pw.cursor) {
    case 0:
        pause_end();
        break;
    case 1:
        cfg_open(pw);
        break;
    default:
        pw.page = PG_QUIT;
        // The quit page starts on NO. mes_no is set here as well, since the bar is drawn from it
        // before the quit page has run once.
        pw.cursor = 1;
        pw.mes_no = 5;
        break;
    }
}

static void pause_quit(s32 side)
{
    PauseWork& pw = pause_work;
    if (pw.cursor >= 2) pw.cursor = 1;
    cursor_move(pw.cursor, 2, menu_trg(side));
    pw.mes_no = (u8)(4 + pw.cursor);
    // The question is not a selectable item, so it is printed here and not with the page's lines
    // in pause_move.
    STrPrint(pause_mes[3].x, pause_mes[3].y, pause_mes[3].col, "%s", pause_mes[3].text);
    if (!decide_on(side)) return;
    na_req(2);
    if (pw.cursor == 0) {
        quit_game();
        return;
    }
    const bool training = Sys->game_mode == MODE_TRAINING;
    pw.page = training ? PG_TRAINING : PG_MENU;
    // NO goes back to the MODE MENU line, which is item 3 in training and item 2 elsewhere.
    pw.cursor = training ? 3 : 2;
}

static void pause_menu_training(s32 side)
{
    PauseWork& pw = pause_work;
    if (pw.cursor >= 4) pw.cursor = 0;
    cursor_move(pw.cursor, 4, menu_trg(side));
    pw.mes_no = (u8)(6 + pw.cursor);
    if (!decide_on(side)) return;
    na_req(2);
    TrainingWork& tw = training_work;
    switch (pw.cursor) {
    case 0:
        pause_end();
        break;
    case 1:
        // From the next call pause_main runs the training menu in place of this page.
        tw.menu = 1;
        tw.page = 0;
        tw.cursor = 0;
        tw.fade = 0;
        tw.obj_step = 0;
        // The fight's freeze setting is put aside while the menu is up; trn_close writes it back
        // when its restore argument is set.
        pw.freeze = vs_sys_work.freeze;
        vs_sys_work.freeze = 0;
        break;
    case 2:
        cfg_open(pw);
        break;
    default:
        pw.page = PG_QUIT;
        pw.cursor = 1;
        pw.mes_no = 5;
        break;
    }
}

// Indexed by the page number, so the order must follow PG_MENU, PG_QUIT and PG_TRAINING.
static void (*const pause_page_jmp[])(s32) = {
    pause_menu,          /* 0 */
    pause_quit,          /* 1 */
    pause_menu_training, /* 2 */
};

/* The items of a page: consecutive texts of pause_mes. */
static void mes_line(s32 first, s32 count, s32 dx)
{
    for (int i = first; i < first + count; i++) {
        const PauseMes& m = pause_mes[i];
        STrPrint(m.x + dx, m.y, m.col, "%s", m.text);
    }
}

void pause_move()
{
    PauseWork& pw = pause_work;
    Sys->pause_flag = 1;
    // Cleared on each call here and set by the sub-pages, so start can end the pause again as soon
    // as the player is back on these pages.
    pw.sub_busy = 0;
    open_run(pw, pw.opened);
    const s32 side = pause_side();
    if (pw.opened) {
        STrPrint(68, 44, side ? 33 : 32, "%dP PAUSE", side + 1);
        // The page is held in a local: the lines printed and the routine called belong together
        // even though that routine may change pw.page.
        const u8 page = pw.page < 3 ? pw.page : (u8)PG_MENU;
        if (page == PG_MENU) mes_line(0, 3, 0);
        if (page == PG_QUIT) mes_line(4, 2, 0);
        if (page == PG_TRAINING) mes_line(6, 4, 0);
        pause_page_jmp[page](side);
    }
    // Only the pad of the side that paused keeps the screen bright.
    idle_run(pw, sw_work[side].now != 0);
    SysTransSet(pause_disp);
}

void pause_out_move()
{
    PauseWork& pw = pause_work;
    Sys->pause_flag = 1;
    // The count stops at 1 and not at 0, so opened is set here directly and not by open_run.
    if (pw.open > 1) {
        pw.open--;
    } else {
        /* Held at 1: the window keeps its plain size and no bar is drawn. */
        pw.open = 1;
        pw.opened = 1;
    }
    idle_run(pw, false);
    SysTransSet(pause_out_disp);
}

void pause_out_disp()
{
    pause_disp();
    // The message picture is picked by Sys->mes_no, counted from 13, and waits for the window to
    // be fully open.
    if (pause_work.opened) spr_mes_put(13, 13 + Sys->mes_no);
}

/* An untextured quad from (x0, y0) to (x1, y1), its top and bottom edges' colours. */
static void quad(f32 x0, f32 y0, f32 x1, f32 y1, f32 z, u32 top, u32 bottom)
{
    // Strip order: the two top corners, then the two bottom ones, so that the two triangles share
    // the diagonal.
    const NlStripVertex v[4] = {
        {x0, y0, z, top},
        {x1, y0, z, top},
        {x0, y1, z, bottom},
        {x1, y1, z, bottom},
    };
    nlDispStripTrnsl(4, v);
}

static constexpr u32 BAR_COL = 0xFF00FF15;

void pause_disp()
{
    const PauseWork& pw = pause_work;
    const f32 ox = option_w.scr_ofs_x, oy = option_w.scr_ofs_y;
    const f32 hx = pw.win_x, hy = pw.win_y;
    // The window grows with the countdown: 0.1 of its size at open = 10, 1.0 at 1 and 1.1 at 0. A
    // message window, held at 1, therefore stays at its plain size.
    const f32 s = (f32)(11 - pw.open) / 10.0f;
    nlDispStripCoordMode(0);
    const u32 dark = (u32)(0x60 + pw.dim) << 24;
    // Smaller z lies in front here, as the bar at 0.96 does over the window at 0.97. Once dimming
    // starts the dark quad moves to 0.8 and covers the window as well.
    quad(0.0f, 0.0f, 640.0f, 480.0f, pw.dim ? 0.8f : 0.99f, dark, dark);
    // A white quad 4 pixels larger on each side lies behind the coloured one and shows as its
    // border.
    quad(ox + 316.0f - s * hx, oy + 236.0f - s * hy, ox + 324.0f + s * hx, oy + 244.0f + s * hy,
         0.98f, 0xFFFFFFFF, 0xFFFFFFFF);
    quad(ox + 320.0f - s * hx, oy + 240.0f - s * hy, ox + 320.0f + s * hx, oy + 240.0f + s * hy,
         0.97f, 0xFF0000EE, 0xFF00B4FF);
    if (pw.open == 0 && pw.opened) {
        const PauseMes& m = pause_mes[pw.mes_no < PAUSE_MES_MAX ? pw.mes_no : 0];
        // The text's units become pixels with a margin. CONTINUE at x 68, y 54, end 94 gives a bar
        // from 268 to 384 across and 214 to 233 down, before the screen offset.
        quad(ox + 4.0f * m.x - 4.0f, oy + 4.0f * m.y - 2.0f, ox + 4.0f * m.end + 8.0f,
             oy + 4.0f * m.y + 17.0f, 0.96f, BAR_COL, BAR_COL);
    }
}

/* ---- the button configuration ----------------------------------------------------------- */

void btn_config_back()
{
    for (int side = 0; side < 2; side++) {
        BtnCfgWork& c = btn_cfg[side];
        // Also puts the cursor back on the first item, for both sides.
        c = {};
        c.side = (u8)side;
        c.vib = (u8)((option_w.vibration >> side) & 1);
        c.command = option_w.com_window[side] ? 1 : 0;
        for (int i = 0; i < 6; i++) {
            /* The assignments come back from the memory card: one past the table is the
               button's own function. */
            const u16 f = option_w.button[side][i];
            c.button[i] = (u8)(f < FUNCS ? f : i);
        }
    }
}

void btn_config_keep()
{
    // Only the two sides' bits are rebuilt and the higher ones are kept. From 7, with side 0 on
    // and side 1 off, the result is 5.
    u8 vib = option_w.vibration & (u8)~3;
    for (int side = 0; side < 2; side++) {
        const BtnCfgWork& c = btn_cfg[side];
        if (c.vib) vib |= (u8)(1 << side);
        option_w.com_window[side] = c.command;
        for (int i = 0; i < 6; i++) option_w.button[side][i] = c.button[i];
    }
    option_w.vibration = vib;
}

static void btn_config_close()
{
    PauseWork& pw = pause_work;
    pw.cfg_on = 0;
    pw.cfg_opened = 0;
    // The pause window opens again from its small size, and the pause menu takes input only after
    // that.
    window_reset(pw);
    btn_config_keep();
}

static void btn_config_line(const BtnCfgWork& c, s32 first, s32 count)
{
    mes_line(first, count, CFG_SIDE_X * c.side);
}

/* One side's column: its items, their values, and its input. */
static void btn_config_pl(s32 side)
{
    BtnCfgWork& c = btn_cfg[side];
    const s32 dx = CFG_SIDE_X * c.side;
    const bool six = pad_six_button(side);
    const u8* item_mes = six ? cfg_item_mes6 : cfg_item_mes;
    STrPrint(CFG_X + dx, 39, 51, "PLAYER%d", side + 1);
    // Texts 10 to 17 are the same for both kinds of pad; the fifth and sixth button lines are
    // added by pad type just below.
    btn_config_line(c, 10, 8);
    btn_config_line(c, six ? 36 : 18, 1);
    btn_config_line(c, six ? 37 : 19, 1);
    // The last two items, DEFAULT SETTINGS and EXIT, have no value to show.
    for (int i = 0; i < CFG_ITEMS - 2; i++) {
        const PauseMes& m = pause_mes[item_mes[i]];
        s32 v;
        // Function numbers follow the texts from 20 on: a button set to 3 shows text 23, H.KICK.
        if (i < 6)
            v = 20 + c.button[i];
        else if (i == CFG_VIB)
            v = 32 + c.vib;
        else
            v = 34 + c.command;
        STrPrint(m.x + dx + 5, m.y, 0, "%s", pause_mes[v].text);
    }

    if (c.cursor >= CFG_ITEMS) c.cursor = 0;
    const u16 trg = menu_trg(side);
    cursor_move(c.cursor, CFG_ITEMS, trg);
    c.mes_no = item_mes[c.cursor];
    bool changed = false;
    if (c.cursor < 6) {
        // Nothing keeps the six buttons distinct, so two of them may carry the same function.
        changed = value_move(c.button[c.cursor], FUNCS, trg);
    } else if (c.cursor == CFG_VIB) {
        changed = value_move(c.vib, 2, trg);
    } else if (c.cursor == CFG_COMMAND) {
        changed = value_move(c.command, 2, trg);
    } else if (decide_on(side)) {
        if (c.cursor == CFG_DEFAULT) {
            c.vib = c.command = 0;
            // By default each button has the function of its own number, the same fallback
            // btn_config_back uses.
            for (int i = 0; i < 6; i++) c.button[i] = (u8)i;
            changed = true;
        } else {
            na_req(2);
            // EXIT on either pad closes the page for both sides and stores both columns.
            btn_config_close();
            return;
        }
    }
    if (changed) {
        // Each change goes into the options at once, so leaving the page has nothing to confirm or
        // undo.
        btn_config_keep();
        na_req(4);
        /* Switching vibration on shakes the pad; after the store, since a pad whose
           vibration is off takes no request. */
        if (c.cursor == CFG_VIB && c.vib) vib_req(side, 8);
    }
}

void btn_config_move()
{
    PauseWork& pw = pause_work;
    Sys->pause_flag = 1;
    pw.sub_busy = 1;
    open_run(pw, pw.cfg_opened);
    if (pw.cfg_opened) {
        STrPrint(60, 34, 51, "BUTTON CONFIG.");
        // cfg_on is tested again for each side: if side 0 has just chosen EXIT, side 1's column is
        // no longer run.
        for (int side = 0; side < 2 && pw.cfg_on; side++) btn_config_pl(side);
    }
    // Both players use this page, so input on either pad holds off the dimming.
    idle_run(pw, (sw_work[0].now | sw_work[1].now) != 0);
    SysTransSet(pw.cfg_on ? btn_config_disp : pause_disp);
}

void btn_config_disp()
{
    pause_disp();
    const PauseWork& pw = pause_work;
    if (!pw.cfg_opened) return;
    const f32 ox = option_w.scr_ofs_x, oy = option_w.scr_ofs_y;
    for (const BtnCfgWork& c : btn_cfg) {
        const PauseMes& m = pause_mes[c.mes_no < PAUSE_MES_MAX ? c.mes_no : 10];
        const f32 dx = (f32)(CFG_SIDE_X * (c.side & 1));
        // The row comes from the cursor, not from the text's y. Cursor 0 gives 176, which is 4
        // times the 44 of the X line; cursor 4 gives 240, the L line.
        const f32 y = 16.0f * (f32)(c.cursor % CFG_ITEMS + 11);
        quad(ox + 4.0f * (dx + m.x) - 4.0f, oy + y - 2.0f, ox + 4.0f * (dx + m.end) + 8.0f,
             oy + y + 17.0f, 0.96f, BAR_COL, BAR_COL);
    }
}

/* ---- the training menus ----------------------------------------------------------------- */

enum { TF_START, TF_IN, TF_INPUT, TF_OUT };
// Lies outside each page's cursor range, so a back-out cannot be taken for an item.
enum { TI_BACK = 0xFF };

/* Each page fades in from black and takes input once the fade has ended; a choice that
   leaves it fades out first. 1: take input now; 2: the chosen item takes effect now. */
static s32 trn_fade_step(TrainingWork& tw)
{
    // The state moves from start through fading in to input; trn_leave sets the last one. After
    // the fade-out 2 is returned until the page's routine sets tw.fade anew.
    switch (tw.fade) {
    case TF_START:
        fade_set(FADE_BLACK, 10, 0);
        tw.fade = TF_IN;
        return 0;
    case TF_IN:
        if (fade_cnt() > 0) return 0;
        tw.fade = TF_INPUT;
        return 1;
    case TF_INPUT:
        return 1;
    default:
        return fade_cnt() > 0 ? 0 : 2;
    }
}

static void trn_leave(TrainingWork& tw, u8 item)
{
    // The choice is kept here until the fade has ended, when the page's routine reads it and acts.
    tw.item = item;
    tw.fade = TF_OUT;
    fade_set(FADE_BLACK, 10, 1);
}

/* page -> the window state it shows: main, sub, the configuration page (the background
   alone: the page byte keeps its objects), yes/no, options */
static const u8 trn_win_state[5] = {2, 3, 1, 5, 4};

/* The windows of the page: the old page's free themselves as the state changes. */
static void trn_win_open(TrainingWork& tw)
{
    const u8 page = tw.page < 5 ? tw.page : 0;
    // The value tells the window objects which page is up. It has to agree with tw.page, so both
    // tables are in page order.
    tw.obj_step = trn_win_state[page];
    switch (page) {
    case 0:
        pause_win_set();
        pause_cursor_set();
        break;
    case 1:
        pause_sub_win_set();
        pause_sub_cursor_set();
        break;
    case 2:
        pause_cfg_set();
        break;
    case 3:
        pause_yn_win_set();
        pause_yn_cursor_set();
        break;
    default:
        pause_opt_set();
        break;
    }
}

// Page and cursor are set before the windows open, since trn_win_open chooses them by tw.page. The
// cursor argument lets a page return to the item it was entered from.
static void trn_page_go(TrainingWork& tw, u8 page, u8 cursor)
{
    tw.page = page;
    tw.cursor = cursor;
    tw.fade = TF_START;
    trn_win_open(tw);
}

/* The page's input: 1 when a choice or a back-out was made (tw.item set). */
static bool trn_input(TrainingWork& tw, s32 side, s32 items)
{
    const u16 trg = menu_trg(side);
    if (tw.cursor >= items) tw.cursor = 0;
    cursor_move(tw.cursor, items, trg);
    // Heavy kick backs out and is tested before the deciding button, so it wins if both are
    // pressed together.
    if (sw_work[side].trigger & SW_HK) {
        na_req(3);
        tw.item = TI_BACK;
        return true;
    }
    if (decide_on(side)) {
        na_req(2);
        tw.item = tw.cursor;
        return true;
    }
    return false;
}

/* A value item under left and right. */
static void trn_value(u8& v, s32 n, s32 side)
{
    if (value_move(v, n, menu_trg(side))) na_req(4);
}

static void trn_close(TrainingWork& tw, bool restore)
{
    // This also clears tw.menu, so the next pause_main goes back to the pause page. Changes made
    // in the menu reach the game's own settings only here or on a restart.
    training_rule_set(&tw);
    tw.fade = TF_START;
    // The EXIT choice has faded to black by now and needs the fade back in; the heavy-kick
    // back-out comes without a fade.
    if (restore) {
        vs_sys_work.freeze = pause_work.freeze;
        fade_set(FADE_BLACK, 10, 0);
    }
}

static void trn_restart(TrainingWork& tw)
{
    Sys->entering = 0;
    // The new fight takes its players from the human sides, so a caller changing the dummy kind
    // must set those first.
    Sys->players = Sys->sel_sides = Sys->human_sides;
    tw.fade = TF_START;
    training_restart();
    fade_set(FADE_BLACK, 10, 0);
}

static void trn_page0(s32 side)
{
    TrainingWork& tw = training_work;
    const s32 st = trn_fade_step(tw);
    if (st == 1 && trn_input(tw, side, 5)) {
        if (tw.item == TI_BACK)
            trn_close(tw, false); /* at once, without a fade */
        else
            trn_leave(tw, tw.item);
        return;
    }
    if (st != 2) return;
    switch (tw.item) {
    case 0:
        trn_close(tw, true);
        break;
    case 1:
        tw.kind_sel = tw.dummy;
        // The cursor starts on the present kind, or on the first item if the kind is not one of
        // the three.
        trn_page_go(tw, 1, tw.dummy < 3 ? tw.dummy : 0);
        break;
    case 2:
        trn_page_go(tw, 2, 0);
        break;
    case 3:
        trn_restart(tw);
        break;
    default:
        // The question opens on its second item, so a repeated press of the deciding button does
        // not quit.
        trn_page_go(tw, 3, 1);
        break;
    }
}

/* The dummy kind changes: its actions reset, the human sides follow, the fight restarts. */
static void trn_kind_set(TrainingWork& tw, u8 kind, s32 human)
{
    tw.dummy = kind;
    tw.action = tw.guard = tw.ukemi = tw.auto_tag = 0;
    const u8 hbit = (u8)(1 << human);
    // With the human on side 1, kind 0 gives dummy_side 2 and human_sides 2, kind 1 gives 0xFF and
    // 2, and kind 2 gives 0 and 3.
    tw.dummy_side = kind == 0 ? hbit : kind == 1 ? 0xFF : 0;
    Sys->human_sides = Sys->human_sides0 = kind == 2 ? 3 : hbit;
    // The low bit of a player number is its side. Kind 1 hands the players of the other side to
    // the CPU, and the other kinds clear the flag for all.
    for (int i = 0; i < PL_MAX; i++) pl_work[i].cpu = (u8)(kind == 1 && (i & 1) != human);
    trn_restart(tw);
}

static void trn_page1(s32 side)
{
    TrainingWork& tw = training_work;
    const s32 st = trn_fade_step(tw);
    if (st == 1 && trn_input(tw, side, 4)) {
        trn_leave(tw, tw.item);
        return;
    }
    if (st != 2) return;
    switch (tw.item) {
    case 0:
        // Choosing the kind already in use opens its action page; changing to it restarts the
        // fight.
        if (tw.dummy == 0)
            trn_page_go(tw, 4, 0);
        else
            trn_kind_set(tw, 0, side);
        break;
    case 1:
    case 2:
        // The kind is unchanged, so the menu goes back without a restart and the dummy's settings
        // are kept.
        if (tw.dummy == tw.item)
            trn_page_go(tw, 0, 1);
        else
            trn_kind_set(tw, tw.item, side);
        break;
    default:
        // Both the last item and a back-out, TI_BACK, end up here.
        trn_page_go(tw, 0, 1);
        break;
    }
}

static void trn_page2(s32 side)
{
    TrainingWork& tw = training_work;
    const s32 st = trn_fade_step(tw);
    if (st == 1) {
        // The value is stepped before trn_input may move the cursor, so left and right act on the
        // item that was selected when the call began.
        switch (tw.cursor) {
        case 0:
            trn_value(tw.auto_gauge, 2, side);
            break;
        case 1:
            trn_value(tw.option, 2, side);
            break;
        case 2:
            trn_value(tw.disp, 2, side);
            break;
        case 3:
            trn_value(tw.cpu_diff, 8, side);
            break;
        case 4:
            trn_value(tw.damage, 4, side);
            break;
        case 5:
            trn_value(tw.speed, 3, side);
            break;
        }
        if (!trn_input(tw, side, 8)) return;
        if (tw.item == 6) {
            // The same values training_init starts with: 1 for difficulty, damage and speed, 0 for
            // the rest.
            tw.cpu_diff = tw.damage = tw.speed = 1;
            tw.auto_gauge = tw.option = tw.disp = 0;
        } else if (tw.item == 7 || tw.item == TI_BACK) {
            trn_leave(tw, TI_BACK);
        }
        // Deciding on one of the value items, 0 to 5, changes nothing and the page stays.
        return;
    }
    if (st == 2) trn_page_go(tw, 0, 2);
}

static void trn_page3(s32 side)
{
    TrainingWork& tw = training_work;
    const s32 st = trn_fade_step(tw);
    if (st == 1 && trn_input(tw, side, 2)) {
        trn_leave(tw, tw.item);
        return;
    }
    if (st != 2) return;
    if (tw.item == 0) {
        // The menu is closed before quit_game, or its flag would go on blocking pause_sw_ck and
        // send pause_main back here.
        tw.menu = 0;
        tw.obj_step = 0;
        tw.fade = TF_START;
        quit_game();
    } else {
        trn_page_go(tw, 0, 4);
    }
}

static void trn_page4(s32 side)
{
    TrainingWork& tw = training_work;
    const s32 st = trn_fade_step(tw);
    if (st == 1) {
        switch (tw.cursor) {
        case 0:
            trn_value(tw.action, 4, side);
            break;
        case 1:
            trn_value(tw.guard, 3, side);
            break;
        case 2:
            trn_value(tw.ukemi, 2, side);
            break;
        case 3:
            trn_value(tw.auto_tag, 2, side);
            break;
        }
        if (!trn_input(tw, side, 6)) return;
        if (tw.item == 4)
            tw.action = tw.guard = tw.ukemi = tw.auto_tag = 0;
        else if (tw.item == 5 || tw.item == TI_BACK)
            trn_leave(tw, TI_BACK);
        return;
    }
    // This page was opened from the dummy kinds and goes back there, not to the main training
    // menu.
    if (st == 2) trn_page_go(tw, 1, 0);
}

// Indexed by tw.page, in the same order as trn_win_state and the cases of trn_win_open.
static void (*const trn_page_jmp[])(s32) = {
    trn_page0, /* 0 the training menu */
    trn_page1, /* 1 dummy kind */
    trn_page2, /* 2 options */
    trn_page3, /* 3 quit */
    trn_page4, /* 4 dummy actions */
};

// Does nothing on purpose: training_menu hands it to SysTransSet where the other pages hand over
// pause_disp, so the pause window is not drawn.
void training_exit() {}

void training_menu()
{
    PauseWork& pw = pause_work;
    TrainingWork& tw = training_work;
    Sys->pause_flag = 1;
    pw.sub_busy = 1;
    if (tw.page >= 5) tw.page = 0;
    trn_page_jmp[tw.page](pause_side());
    SysTransSet(training_exit);
}

void pause_main()
{
    PauseWork& pw = pause_work;
    TrainingWork& tw = training_work;
    // A pulled pad comes first and leaves cfg_on as it is, so the page beneath carries on once the
    // pad is back.
    if (pw.state & ST_OUT) {
        pause_out_move();
    } else if (pw.cfg_on) {
        btn_config_move();
    } else if (!tw.menu) {
        if (pw.state & ST_SIDES) pause_move();
    } else {
        if (tw.obj_step == 0) {
            pause_bg_set();
            // Leftovers from the last visit would make the first page act on an old choice, so
            // fade and item start at 0.
            tw.fade = tw.item = 0;
            tw.obj_step = 1;
        } else if (tw.obj_step == 1 && tw.page != 2) {
            // The call after the background was made opens the page's window and moves obj_step
            // past 1. The options page has 1 as its own state, and without the page test its
            // windows would be made again on each call.
            trn_win_open(tw);
        }
        training_menu();
        work_list_move(13);
    }
}

/* ---- the training rules ----------------------------------------------------------------- */

void training_rule_set(TrainingWork* tw)
{
    // Applying the rules always closes the menu too, so this is not for use while a page should
    // stay open.
    tw->menu = 0;
    tw->obj_step = 0; /* the windows close with the menu */
    dm_training_guard = tw->guard;
    Sys->trn_ukemi = tw->ukemi;
    Sys->trn_tag = tw->auto_tag;
    team_auto_gauge = tw->auto_gauge;
    Sys->cpu_level = tw->cpu_diff; /* the game's CPU difficulty */
    Sys->damage_level = tw->damage;
    Sys->game_speed = tw->speed;
    Sys->training_dm = tw->disp;
    Sys->trn_option = tw->option;
    // Comes last, when the values above are already in place.
    vs_rule_set(&vs_sys_work);
}

void training_init()
{
    TrainingWork& tw = training_work;
    tw = {};
    tw.cpu_diff = tw.damage = tw.speed = 1;
    // Runs before the mode is looked at, so these starting values are written in each mode.
    training_rule_set(&tw);
    if (Sys->game_mode == MODE_TRAINING) {
        Sys->training = 1;
        /* At the game's start the human sides are not set yet (the select sets them), so
           the select sees no dummy and runs once; the fight's set-up names the dummy's
           opponent (game_pl_set). */
        tw.dummy_side = Sys->human_sides;
    } else {
        Sys->training = 0;
    }
}

void training_restart()
{
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    Sys->wait_cnt = Sys->wait_cnt2 = 0;
    Sys->pause_flag = 0;
    Sys->game_on = 1;
    work_init();
    // training_work is not cleared by this routine, so the settings chosen in the menu carry over
    // into the new fight.
    training_rule_set(&training_work);
    // Releases the held music and clears the requests; the sounds and streams are then stopped for
    // good below, before the fight loads again.
    pause_end();
    back_color_set(0);
    sound_all_off();
    se_all_off();
    stream_stop();
    vib_stop();
    load_stop();
    fight_load_start(12);
}

/* ---- the network game ------------------------------------------------------------------- */

void net_rule_init()
{
    NetRuleWork& n = net_rule_work;
    n = {};
    std::memcpy(n.rule, net_rule_default, sizeof net_rule_default);
    for (int i = 0; i < 4; i++) {
        // All bits set: until a mask is received or set, nothing is kept out of n.avail.
        n.mask[i] = 0xFFFFFFFFu;
        n.unlock[i] = unlock_default[i] | vms_work.unlock[i] | Sys->unlock[i];
    }
    for (int i = 0; i < NET_SPECIALS; i++) {
        n.sp_bit[i] = net_special_tbl[i].bit;
        n.sp_chr[i] = net_special_tbl[i].chr;
    }
}

void net_rule_set()
{
    NetRuleWork& n = net_rule_work;
    /* The bytes come from the other console: each is held to its range, since the rules
       index tables. */
    u8 r[NET_RULES];
    // Too high a value becomes the highest allowed, not the default: a game speed of 9 is read as
    // 2. n.rule itself is left as it came.
    for (int i = 0; i < NET_RULES; i++)
        r[i] = n.rule[i] <= net_rule_max[i] ? n.rule[i] : net_rule_max[i];
    Sys->damage_level = r[0];
    Sys->rule_c = r[1];
    Sys->round_time = r[2];
    Sys->speed_rule = r[3];
    team_auto_gauge = r[4];
    Sys->rule_g = r[5];
    Sys->rule_h = r[6];
    Sys->rule_i = r[7];
    Sys->rule_j = r[8];
    Sys->rule_k = r[9];
    Sys->rule_l = r[10];
    // One byte carries two switches: 2 gives rule_m 0 and net_flag2 1, and 3 sets both.
    Sys->rule_m = r[11] & 1;
    Sys->net_flag2 = (r[11] >> 1) & 1;
    training_work.option = r[12];
    Sys->trn_option = r[12];
    Sys->armor_rule = r[13];
    Sys->net_rule_o = r[14];
    Sys->no_assist = r[15] == 1;
    Sys->free_assist = r[15] == 2;
    // With both of the first two words empty the default set is put in, so there is something to
    // choose from.
    if (n.unlock[0] == 0 && n.unlock[1] == 0) {
        n.unlock[0] = unlock_default[0];
        n.unlock[1] = unlock_default[1];
    }
    // An entry opened by any of the three sources is available, but a cleared mask bit takes it
    // away again.
    for (int i = 0; i < 4; i++)
        n.avail[i] = (vms_work.unlock[i] | Sys->unlock[i] | n.unlock[i]) & n.mask[i];
}

void net_pause_set(s32 message)
{
    PauseWork& pw = pause_work;
    // Also the switch for net_pause_move, which does nothing while the number is 0.
    Sys->mes_no = (u8)message;
    // Assigned, not added: a side's own pause is dropped, so the state falls to 0 and the music
    // resumes when the message ends.
    pw.state = ST_OUT;
    pause_out_set(&pw, 0);
    vib_stop();
    net_pause_time = 0;
    /* The message's text is drawn from the message pictures. */
    if (Sys->phase == PHASE_GAME) rand_pic_set();
}

void net_pause_move()
{
    if (Sys->game_mode != MODE_NET || !Sys->mes_no) return;
    PauseWork& pw = pause_work;
    Sys->pause_flag = 1;
    if (pw.open > 1) {
        pw.open--;
    } else {
        pw.open = 1;
        pw.opened = 1;
        // The hold counts only once the window is open. Nine calls take open from 10 to 1, so the
        // message ends on the 249th call.
        if (++net_pause_time >= NET_PAUSE_HOLD) {
            Sys->mes_no = 0;
            net_pause_time = 0;
            // Must come before pause_out_set, which releases the music only when state is 0.
            pw.state &= ST_SIDES;
            Sys->pause_flag = 0;
            pause_out_set(&pw, 1);
            return;
        }
    }
    SysTransSet(pause_out_disp);
}
} /* namespace GAME_NS */
