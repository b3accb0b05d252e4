/* The arcade build's standing texts of a fight: the win streaks and the player's score; no
   names and no clock of its own. */
#include "game/vs_mes.h"

#include "game/disp.h"
#include "game/fade.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
enum { STATE_END = 9 };
enum { COL_SCORE = 0x15 };

void vazir_level_disp()
{
    if (vs_sys_work.state == STATE_END || flash_flag_get()) return;
    const s32 row = Sys->hud_row;
    if (Sys->vs_play) {
        vs_wins_disp(row);
        return;
    }
    const s32 s = Sys->human_sides & 1 ? 0 : 1;
    pl_wins_disp(s, row);
    /* the score is BCD: its hexadecimal digits are the decimal ones */
    const PlayerWork* p = &pl_work[s];
    if (p->score[1]) {
        STrPrint(s ? 126 : 45, row, COL_SCORE, "%08x", p->score[0]);
        STrPrint(s ? 117 : 36, row, COL_SCORE, "%3x", p->score[1]);
    } else {
        STrPrint(s ? 126 : 45, row, COL_SCORE, "%8x", p->score[0]);
    }
}
} /* namespace GAME_NS */
