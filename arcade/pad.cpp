/* The arcade build's players: once a frame, in the vertical blank, the JVS I/O board's
   switch replies become the players' switch records, with a console pad on a card port
   merged in when the cabinet uses them; the board's own and the JVS system switches give the
   test switch, which stops the game for the board's test menu. Also the I/O board's probe at
   start-up, its error screens and the connection check, and the power-on title and region
   warning. */
#include "game/jamma.h"

#include "game/book.h"
#include "game/cart.h"
#include "game/fade.h"
#include "game/lib_stub.h"
#include "game/mes.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/sys_set.h"
#include "game/system.h"
#include "graphics/nl_sys.h"
#include "vazir/nl_am.h"

namespace GAME_NS {
GAME_VAR s32 jamma_cnt, jamma_err, jamma_err_timer;
GAME_VAR u32 jamma_err_cnt1[JAMMA_ERR_CNT], jamma_err_cnt2[JAMMA_ERR_CNT];
GAME_VAR JammaSw sys_sw, board_sw;
static GAME_VAR u8 test_jumped;

static constexpr u32 RED = 0xFFFF0000;
/* The board keeps no error counts of its nodes: each node reads as eight zero counters. */
static const u32 jamma_err_zero[JAMMA_ERR_CNT] = {};
/* What a board must offer: players, switches per player, coin slots. */
static constexpr u8 NEED_PLAYERS = 2, NEED_SWITCHES = 10, NEED_COINS = 2;

/* ---- the I/O board ----------------------------------------------------------------------- */

static bool node_short(s32 node)
{
    const NlaJammaInfo& f = nlaJAMMAInfo[node];
    return f.players < NEED_PLAYERS || f.switches < NEED_SWITCHES || f.coin_slots < NEED_COINS;
}

void jamma_init()
{
    jamma_cnt = nlaJAMMANodes;
    if (jamma_cnt <= 0) {
        jamma_err = JAMMA_NONE;
        return;
    }
    jamma_err = JAMMA_OK;
    nlaJAMMASetPrimaryNode(1);
    if (node_short(1) || (jamma_cnt >= 2 && node_short(2))) jamma_err = JAMMA_SHORT;
}

static const u8* node_reply(s32 node)
{
    return nlaJAMMAInput + node * NLA_JAMMA_REPLY + nlaJAMMAAcknowledgeIndex[node][0];
}

static u8 node_status2(s32 node)
{
    return nlaJAMMAInput[node * NLA_JAMMA_REPLY + nlaJAMMAAcknowledgeIndex[node][1]];
}

static void sw_edges(JammaSw& s, u16 now)
{
    s.old = s.now;
    s.now = now;
    s.trigger = s.now & (u16)~s.old;
    s.release = s.old & (u16)~s.now;
}

/* A failed reply keeps the word held as it was and reports no edges. */
static void sw_hold(u16& now, u16& old, u16& trigger, u16& release)
{
    old = now;
    trigger = release = 0;
}

/* The player's word from a reply's two bytes at p, then the card-port pad. */
static void player_set(s32 player, const u8* p)
{
    SwWork& s = sw_work[player];
    s.old = s.now;
    s.now = (u16)(p[0] << 8 | p[1]);
    pad_read(player);
    s.trigger = s.now & (u16)~s.old;
    s.release = s.old & (u16)~s.now;
}

static void player_hold(s32 player)
{
    SwWork& s = sw_work[player];
    sw_hold(s.now, s.old, s.trigger, s.release);
}

static void stick_clear(s32 player)
{
    sw_work[player].analog_x = sw_work[player].analog_y = 0;
}

static void read_one_node()
{
    const u8* r = node_reply(1);
    if (node_status2(1) == 1) stick_clear(0), stick_clear(1);
    if (r[0] != 1) {
        sw_hold(sys_sw.now, sys_sw.old, sys_sw.trigger, sys_sw.release);
        player_hold(0);
        player_hold(1);
        return;
    }
    sw_edges(sys_sw, r[1]);
    player_set(0, r + 2);
    player_set(1, r + 4);
}

/* Two boards: node 2 drives player 1 and node 1 player 2, each from its first player's
   bytes; the system word is both boards' system bytes. */
static void read_two_nodes()
{
    u16 sys = 0;
    for (s32 player = 0; player < 2; player++) {
        const s32 node = 2 - player;
        const u8* r = node_reply(node);
        if (node_status2(node) == 1) stick_clear(player);
        if (r[0] != 1) {
            player_hold(player);
            continue;
        }
        sys |= r[1];
        player_set(player, r + 2);
    }
    sw_edges(sys_sw, sys);
}

void jamma_read()
{
    sw_edges(board_sw, (u8)~nlaInput6149[5]);
    if (jamma_cnt <= 0) return;
    if (jamma_cnt == 1)
        read_one_node();
    else
        read_two_nodes();
}

/* ---- a console pad on a card port -------------------------------------------------------- */

struct PadBit {
    u32 pad;
    u16 sw;
};

/* pad bit -> JVS bit: the directions */
static const PadBit pad_dir_tbl[] = {
    {0x0010, 0x2000}, /* up */
    {0x0020, 0x1000}, /* down */
    {0x0040, 0x0800}, /* left */
    {0x0080, 0x0400}, /* right */
};

/* pad bit -> JVS bit: start and the buttons (the triggers' buttons with Z and C) */
static const PadBit pad_btn_tbl[] = {
    {0x0008, 0x8000},  /* start */
    {0x0400, 0x0200},  /* X: button 1 */
    {0x0200, 0x0100},  /* Y: button 2 */
    {0x0100, 0x0080},  /* Z: button 3 */
    {0x20000, 0x0080}, /* the left trigger */
    {0x0004, 0x0040},  /* A: button 4 */
    {0x0002, 0x0020},  /* B: button 5 */
    {0x0001, 0x0010},  /* C: button 6 */
    {0x10000, 0x0010}, /* the right trigger */
};

/* stick sector of 45 degrees, from straight down turning toward right -> lever bits */
static const u16 lever_tbl[8] = {0x1000, 0x1400, 0x0400, 0x2400, 0x2000, 0x2800, 0x0800, 0x1800};

static constexpr s32 STICK_DEAD2 = 6400;

void pad_read(s32 player)
{
    if (conf_vms_mode != 2 || rom_dma_flag) return;
    const PdPeripheral* peri = pdGetPeripheral(player ? 12 : 6);
    if (!peri || !peri->info || !(peri->info->type & 1)) return;
    SwWork& s = sw_work[player];
    s.trigger_r = peri->r;
    s.trigger_l = peri->l;
    s.analog_x = peri->x1;
    s.analog_y = peri->y1;
    if (!(s.now & JV_LEVER)) {
        u16 dir = 0;
        for (const PadBit& b : pad_dir_tbl)
            if (peri->on & b.pad) dir |= b.sw;
        const s32 x = peri->x1, y = peri->y1;
        if (!dir && x * x + y * y > STICK_DEAD2) {
            /* The angle runs 0-0xFFFF; the half sector past the last rounds into sector 0. */
            const u32 a = (u32)(nlArcTan2((f32)x, (f32)y) + 0x1000) & 0xFFFF;
            dir = lever_tbl[a >> 13];
        }
        s.now = (u16)((s.now & 0x83F0) | dir);
    }
    for (const PadBit& b : pad_btn_tbl)
        if (peri->on & b.pad) s.now |= b.sw;
}

/* ---- the test switch --------------------------------------------------------------------- */

s32 test_sw_ck()
{
    if (!(board_sw.now & BD_TEST) && !(sys_sw.now & JV_TEST)) return 0;
    task_wait = 3;
    Sys->phase = 0x80;
    Sys->task = 3;
    Sys->mode = Sys->step = Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = 0;
    sound_reset();
    return 1;
}

/* The board's test menu takes over: on this host it is the host's own, so the game stops
   reading its switches and waits, a black screen, for the restart the menu makes. */
void test_mode_jump()
{
    if (test_jumped) return;
    test_jumped = 1;
    nlSetFontSize(16, 16);
    nlLocate(8, 10);
    nlPrintColor(0xFFFFFFFF);
    nlSetBackColor(0, 0, 0);
    nlPrintf("LOADING TEST MODE NOW...\n");
    nlWaitVSync();
    nlInitInterrupt();
    nlSetIntrFunction(1, nullptr);
    nlSetFontSize(8, 8);
    nlaJumpTestMode();
}

/* ---- the error screens ------------------------------------------------------------------- */

void err_screen(const char* line1, s32 x1, const char* line2, s32 x2)
{
    for (;;) {
        if (test_sw_ck()) test_mode_jump();
        nlSetFontSize(16, 16);
        nlPrintColor(RED);
        nlLocate(18, 10);
        nlPrintf("ERROR.");
        nlLocate(x1, 12);
        nlPrintf("%s", line1);
        if (line2) {
            nlLocate(x2, 13);
            nlPrintf("%s", line2);
        }
        nlWaitVSync();
    }
}

void jamma_err_init()
{
    jamma_err_timer = JAMMA_ERR_TIME;
    for (int i = 0; i < JAMMA_ERR_CNT; i++) {
        jamma_err_cnt1[i] = jamma_err_zero[i];
        if (jamma_cnt >= 2) jamma_err_cnt2[i] = jamma_err_zero[i];
    }
}

static bool err_rose(const u32* now, const u32* then)
{
    for (int i = 0; i < JAMMA_ERR_CNT; i++)
        if (now[i] - then[i] > JAMMA_ERR_RISE) return true;
    return false;
}

/* Once, a minute after start-up: a connection whose error counts rose too far stops the
   game. */
void jamma_err_ck()
{
    if (jamma_err_timer == 0) return;
    if (--jamma_err_timer != 0) return;
    const bool bad = (jamma_cnt >= 2 && err_rose(jamma_err_zero, jamma_err_cnt2)) ||
                     err_rose(jamma_err_zero, jamma_err_cnt1);
    if (!bad) return;
    nlSetBackColor(0, 0, 0);
    err_screen(" JAMMA I/O BOARD(S)", 11, "BAD CONNECTION ERROR.", 11);
}

/* ---- the power-on screens ---------------------------------------------------------------- */

void msg_disp(const StrEntry* list)
{
    for (const StrEntry* e = list; e->x <= 99; e++) mes_font_disp(e);
}

/* Up to POWER_ON_TIME frames of a message list; buttons 1, 2, 4 or 5 of player 1 leave
   early. */
static void power_on_screen(const StrEntry* list)
{
    for (s32 t = 0; t < POWER_ON_TIME; t++) {
        if (test_sw_ck()) test_mode_jump();
        msg_disp(list);
        nlWaitVSync();
        if (sw_work[0].now & JV_SKIP) break;
    }
}

/* The board region; one past the tables reads as the first. */
static u32 region()
{
    const u32 r = sys_flag ? sys_flag[0] : 0;
    return r < REGION_MAX ? r : 0;
}

void warning_disp()
{
    Palette_Init();
    Texture_Init();
    if (jamma_err == JAMMA_OK) {
        nlWaitVSync();
        book_clear_ck();
        nlWaitVSync();
    }
    power_on_screen(title_tbl[region()]);
    if (jamma_err == JAMMA_NONE) err_screen("JAMMA I/O BOARD NOT FOUND.", 9, nullptr, 0);
    if (jamma_err == JAMMA_SHORT)
        err_screen("JAMMA I/O BOARD(S) DON'T HAVE", 6, "ENOUGH SWITCHES OR FUNCTIONS.", 6);
    power_on_screen(warning_tbl[region()]);
}

/* ---- the region texts: {column, row, style, text}, ended by a column above 99 ------------ */

static const StrEntry title_jpn[] = {
    {11, 8, 0, "ZORVAN VS. BRENIX 2"},
    {11, 10, 0, "CLASH OF THE TWO CREWS"},
    {11, 12, 0, "       0 0 0 2 2 4"},
    {11, 14, 0, "        J A P A N"},
    {100, 0, 0, ""},
};
static const StrEntry title_usa[] = {
    {11, 8, 1, "ZORVAN VS. BRENIX 2"},
    {11, 10, 1, "CLASH OF THE TWO CREWS"},
    {11, 12, 1, "       0 0 0 2 2 4"},
    {11, 14, 1, "          U S A"},
    {100, 0, 0, ""},
};
static const StrEntry title_euro[] = {
    {11, 8, 5, "ZORVAN VS. BRENIX 2"},
    {11, 10, 5, "CLASH OF THE TWO CREWS"},
    {11, 12, 5, "       0 0 0 2 2 4"},
    {11, 14, 5, "         E U R O"},
    {100, 0, 0, ""},
};
static const StrEntry title_asia[] = {
    {11, 8, 4, "ZORVAN VS. BRENIX 2"},
    {11, 10, 4, "CLASH OF THE TWO CREWS"},
    {11, 12, 4, "       0 0 0 2 2 4"},
    {11, 14, 4, "         A S I A"},
    {100, 0, 0, ""},
};

static const StrEntry warning_jpn[] = {
    {16, 6, 0, "WARNING"},
    {4, 10, 0, "THIS PROGRAM PLAYS THE GAME DATA"},
    {4, 12, 0, "ITS OWNER PROVIDES. NO GAME DATA"},
    {4, 14, 0, "COMES WITH IT."},
    {4, 18, 0, "SET FOR CABINETS IN JAPAN."},
    {100, 0, 0, ""},
};

static const StrEntry warning_usa[] = {
    {16, 6, 1, "WARNING"},
    {4, 10, 1, "THIS PROGRAM PLAYS THE GAME DATA"},
    {4, 12, 1, "ITS OWNER PROVIDES. NO GAME DATA"},
    {4, 14, 1, "COMES WITH IT."},
    {4, 18, 1, "SET FOR CABINETS IN THE U.S.A."},
    {100, 0, 0, ""},
};

static const StrEntry warning_euro[] = {
    {16, 6, 5, "WARNING"},
    {4, 10, 5, "THIS PROGRAM PLAYS THE GAME DATA"},
    {4, 12, 5, "ITS OWNER PROVIDES. NO GAME DATA"},
    {4, 14, 5, "COMES WITH IT."},
    {4, 18, 5, "SET FOR CABINETS IN EUROPE."},
    {100, 0, 0, ""},
};

static const StrEntry warning_asia[] = {
    {16, 6, 4, "WARNING"},
    {4, 10, 4, "THIS PROGRAM PLAYS THE GAME DATA"},
    {4, 12, 4, "ITS OWNER PROVIDES. NO GAME DATA"},
    {4, 14, 4, "COMES WITH IT."},
    {4, 18, 4, "SET FOR CABINETS IN ASIA."},
    {100, 0, 0, ""},
};

/* board region -> its texts; regions 4-7 take the first row's */
const StrEntry* const title_tbl[REGION_MAX] = {
    title_jpn, title_usa, title_euro, title_asia, title_jpn, title_jpn, title_jpn, title_jpn,
};
const StrEntry* const warning_tbl[REGION_MAX] = {
    warning_jpn, warning_usa, warning_euro, warning_asia,
    warning_jpn, warning_jpn, warning_jpn,  warning_jpn,
};
} /* namespace GAME_NS */
