/* The character select screen; not shown yet: every record takes a default team, and a
   playing side's Start confirms it. */
#include "game/am_load.h"
#include "game/flow.h"
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/system.h"

namespace GAME_NS {
void SelectMainMove_yu()
{
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork& p = pl_work[i];
        p.char_sel = (u8)i;
        p.assist_type = 0;
        p.col_sel = (u8)(i & 1);
        p.team_order = (u8)(i / 2);
        p.sel_slot = (u8)i;
        p.load_slot = (u8)i;
        p.speed_sel = 1;
    }
    stage_no = 0;
    bool start = false;
    for (int side = 0; side < 2; side++)
        if ((Sys->human_sides & (1u << side)) && (sw_work[side].trigger & SW_START)) start = true;
    if (!start) return;
    /* the select screen's loads: the fight's screen files and effects, then the faces */
    fight_load_start(0);
    fight_load_start(2);
    fight_load_start(13);
    fight_load_start(14);
    Sys->step = 2;
    Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
}
} /* namespace GAME_NS */
