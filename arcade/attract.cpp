/* The arcade build's attract task: while no game runs it watches the credits and the start
   buttons. In coin play a credit or a coin brings up the coin screen, which waits for a
   start; in free play a start is taken on any screen. A start with credit hands over to the
   game task. The attract's scenes are not built yet: its screens are black under the coin
   prompts. */
#include "game/attract.h"

#include "game/book.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/jamma.h"
#include "game/obj_sub.h"
#include "game/pad.h"
#include "game/ranking.h"
#include "game/sound.h"
#include "game/sys_set.h"
#include "game/system.h"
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
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork* p = &pl_work[i];
        memset(p, 0, PL_CLEAR_SIZE);
        p->slot = (u8)i;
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

/* ---- the steps ---------------------------------------------------------------------------- */

static void attract_init()
{
    Sys->mode = 1;
    Sys->phase = 0x40;
    Sys->task_skip = 0;
    Sys->entry_b = 0;
    coin_blink.shown = 1;
    coin_blink.count = BLINK_ON;
    Palette_Init();
    Texture_Init();
    memset(&Sys->game_frame, 0, sizeof(SysWork) / 2);
    memset(&vs_sys_work, 0, sizeof vs_sys_work);
    work_init();
    total_vol_init();
    rank_name_chk();
}

/* The screens of the attract loop until its scenes come: a black screen with the prompts. */
static void attract_screen()
{
    coin_disp();
    credit_disp();
}

static void attract_coin()
{
    coin_disp();
    credit_disp();
    start_ck();
}

static void (*const attract_jmp[])() = {
    attract_init,   /* 0 */
    attract_screen, /* 1 logo */
    attract_screen, /* 2 opening */
    attract_screen, /* 3 title */
    attract_screen, /* 4 copyright */
    attract_screen, /* 5 demo */
    attract_screen, /* 6 ranking */
    attract_coin,   /* 7 the coin screen */
};

static void sound_reset()
{
    stream_stop();
    sound_all_off();
    se_all_off();
    total_vol_set(127);
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    s3l_fade_in_set(1);
}

void task_attract()
{
    Sys->demo_flag = 0;
    const s32 mode = Sys->mode;
    GAME_ASSERT(mode >= 0 && mode < (s32)(sizeof attract_jmp / sizeof attract_jmp[0]));
    if (mode >= 0 && mode < (s32)(sizeof attract_jmp / sizeof attract_jmp[0])) attract_jmp[mode]();
    nlRand();
    Rnd();
    if (test_sw_ck()) return;
    if (Sys->phase != 0x40) return;
    if (free_play_ck()) {
        const u16 started = (sw_work[0].trigger | sw_work[1].trigger) & SW_START;
        start_ck();
        if (!started) return;
        sound_reset();
        work_init();
        back_color_set(0);
        return;
    }
    const CreditCount* c = credit_info.count;
    if (!(c[0].credits | c[0].coins | c[1].credits | c[1].coins) || Sys->mode == ATTRACT_COIN)
        return;
    Sys->mode = ATTRACT_COIN;
    Sys->step = 0;
    sound_reset();
}
} /* namespace GAME_NS */
