/* The home build's seat rules: an empty seat joins on start alone, and a join or a continue
   earns play points. */
#include "game/disp.h"
#include "game/entry.h"
#include "game/flow.h"
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/system.h"

namespace GAME_NS {
// Runs both seats and decides what the start button does for an empty seat and for one counting
// down. Either way entry_start follows, after entry_init for a newcomer or cont_add for a
// continue.
enum { JOIN_POINTS = 100 };

void entry_main()
{
    // Cleared before the return, so it is zero even on frames when no seat runs.
    Sys->cont_sides = 0;
    if (Sys->entry_flag || Sys->game_mode == 2) return;
    entry_move(&pl_work[0]);
    entry_move(&pl_work[1]);
}

void entry_wait(PlayerWork* p)
{
    if (Sys->ending || Sys->game_on || Sys->entry_b || Sys->step == 5) return;
    const s8 play = (s8)Sys->play_flag;
    if (play > 0) {
        STrPrint(entry_col(p, 8, 104), Sys->hud_row, SEAT_COL, "NO CHALLENGER");
        return;
    }
    if (play < 0) return;
    STrPrint(entry_col(p, 4, 100), Sys->hud_row, SEAT_COL, "PRESS START BUTTON");
    if (entry_pad(p).now & SW_START) {
        entry_init(p);
        entry_start(p);
        d_point_add(JOIN_POINTS);
    }
}

void entry_cont_begin(PlayerWork*) {}

void entry_cont(PlayerWork* p)
{
    if (!entry_cont_tick(p)) return;
    EntryWork& e = p->entry;
    const SwWork& sw = entry_pad(p);
    if (sw.now & SW_START) {
        cont_add(p);
        entry_start(p);
        d_point_add(JOIN_POINTS);
    }
    // The step is tested again in case start has just moved the seat on. At timer 1 a press makes
    // 0, so the countdown ends below in the same frame.
    if (e.timer >= 1 && e.timer <= SEAT_CONT_FAST && e.step == ENTRY_CONT &&
        (sw.trigger & SEAT_SW_ATCK))
        e.timer--;
    if (e.step == ENTRY_CONT && e.timer <= 0) entry_cont_out(p);
}
} /* namespace GAME_NS */
