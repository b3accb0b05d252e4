/* The fight's standing texts: the win streaks, the player's score and, in the one-member
   rule, the fighters' names. */
#include "game/vs_mes.h"

#include "game/disp.h"
#include "game/fade.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
enum { STATE_END = 9 };
enum { COL_SCORE = 0x15, COL_NAME = 0x37 };

// Draws nothing in state 9, while the flash flag is up or in training. In one-player play the lone
// human is side 0 if bit 0 of human_sides is set, else side 1.
void vazir_level_disp()
{
    if (vs_sys_work.state == STATE_END || flash_flag_get() || Sys->training) return;
    const s32 row = Sys->hud_row;
    if (!Sys->vs_play) {
        const s32 s = Sys->human_sides & 1 ? 0 : 1;
        pl_wins_disp(s, row);
        const PlayerWork* p = &pl_work[s];
        // Hex formats print the score words' digits as stored. With a high word, the low word
        // needs its leading zeros: 1 and 0x5000 give "1" and "00005000".
        if (p->score[1]) {
            STrPrint(s ? 117 : 36, row, COL_SCORE, "%3x", p->score[1]);
            STrPrint(s ? 126 : 45, row, COL_SCORE, "%08x", p->score[0]);
        } else {
            STrPrint(s ? 126 : 45, row, COL_SCORE, "%8x", p->score[0]);
        }
        if (Sys->game_mode == 7) {
            // Frames at 60 a second: 5445 gives 01`30'75. It stands on the side opposite the
            // score.
            const u32 f = p->play_clock;
            STrPrint(Sys->human_sides & 1 ? 126 : 45, row, COL_SCORE, "%02u`%02u'%02u", f / 3600,
                     f / 60 % 60, f % 60 * 100 / 60);
        }
    } else {
        vs_wins_disp(row);
    }
    if (Sys->rule_m) {
        // pl_name_tbl holds pairs, left-aligned then right-aligned, so e picks the pair and s the
        // alignment.
        const s32 e = Sys->region ? 2 : 0;
        for (s32 s = 0; s < 2; s++) {
            const u8 slot = vs_sys_work.single_slot[s];
            if (slot >= PL_MAX || pl_work[slot].kind >= PL_NAME_MAX) continue;
            STrPrint(s ? 105 : 6, row + 25, COL_NAME, "%s", pl_name_tbl[e + s][pl_work[slot].kind]);
        }
    }
}
} /* namespace GAME_NS */
