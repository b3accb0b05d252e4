/* The arcade build's seat rules, tied to the board's credits: an empty seat shows the credit
   state and joins on a held start that the credit check allows (it takes the price); the
   continue countdown keeps the side's money of its start and starts again when money comes
   in, and a continue takes the continue price. */
#include "game/book.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/system.h"

namespace GAME_NS {
enum {
    BLINK_FRAMES = 40, /* frames of each phase of the empty seat's prompts */
    SEQ_START = 0,
    SEQ_CONT = 1,
};

/* Each side's credits and coins when its countdown began or money last came in. */
struct CreditSnap {
    s32 credits, coins;
};
static GAME_VAR CreditSnap cont_snap[2];

static const CreditCount& side_count(s32 side)
{
    return credit_info.count[credit_conf[CONF_OWN_COUNTERS] ? side : 0];
}

static void snap_take(s32 side)
{
    const CreditCount& c = side_count(side);
    cont_snap[side] = {c.credits, c.coins};
}

void entry_main()
{
    Sys->cont_sides = 0;
    if (Sys->entry_flag) return;
    entry_move(&pl_work[0]);
    entry_move(&pl_work[1]);
}

/* Odd phases tell what the credit counter allows; even ones show its credits. */
static void entry_prompt(PlayerWork* p, s32 phase)
{
    const s32 side = entry_side(p);
    const s32 row = Sys->hud_row;
    const CreditCount& c = side_count(side);
    if (!(phase & 1)) {
        const char* str = side && credit_conf[CONF_OWN_COUNTERS] ? credit_str2 : credit_str1;
        STrPrint(entry_col(p, 12, 108), row, SEAT_COL, "%s", str);
        return;
    }
    switch (c.state) {
    case 2:
        STrPrint(entry_col(p, 4, 100), row, SEAT_COL, "PRESS START BUTTON");
        break;
    case 0:
        STrPrint(entry_col(p, 12, 108), row, SEAT_COL, "INSERT COIN(S)");
        break;
    default:
        if (phase == 3 && c.credits)
            STrPrint(entry_col(p, 4, 100), row, SEAT_COL, "%d CREDITS TO START",
                     credit_info.price[SEQ_START]);
        else
            STrPrint(entry_col(p, 4, 100), row, SEAT_COL, "INSERT MORE COIN(S)");
        break;
    }
}

/* The seat's timer counts the frames of a phase and its countdown word the phase (0-3). */
void entry_wait(PlayerWork* p)
{
    if (Sys->ending || Sys->game_on || Sys->entry_b || Sys->step == 5) return;
    if (Sys->play_flag) {
        STrPrint(entry_col(p, 8, 104), Sys->hud_row, SEAT_COL, "NO CHALLENGER");
        return;
    }
    EntryWork& e = p->entry;
    if (++e.timer2 >= BLINK_FRAMES) {
        e.timer2 = 0;
        e.timer = (s16)((e.timer + 1) & 3);
    }
    if (free_play_ck())
        STrPrint(entry_col(p, 12, 120), Sys->hud_row, SEAT_COL, "FREE PLAY");
    else
        entry_prompt(p, e.timer & 3);
    if ((entry_pad(p).now & SW_START) && credit_enough_ck(entry_side(p), SEQ_START)) {
        entry_init(p);
        entry_start(p);
    }
}

/* The countdown keeps the side's money of its start. */
void entry_cont_begin(PlayerWork* p)
{
    p->entry.sub_step = 0;
    snap_take(entry_side(p));
}

void entry_cont(PlayerWork* p)
{
    if (!entry_cont_tick(p)) return;
    EntryWork& e = p->entry;
    const s32 side = entry_side(p);
    const SwWork& sw = entry_pad(p);
    if ((sw.now & SW_START) && credit_enough_ck(side, SEQ_CONT)) {
        cont_add(p);
        entry_start(p);
        return;
    }
    const CreditCount& c = side_count(side);
    if (c.credits != cont_snap[side].credits || c.coins != cont_snap[side].coins) {
        snap_take(side);
        e.timer = SEAT_CONT_COUNT;
        e.timer2 = SEAT_CONT_FRAMES;
    }
    if (e.timer >= 1 && e.timer <= SEAT_CONT_FAST && (sw.trigger & SEAT_SW_ATCK)) e.timer--;
    if (e.timer <= 0) entry_cont_out(p);
}
} /* namespace GAME_NS */
