/* The standing texts of a fight that both builds draw alike: each side's win streak, or a
   new hero's call, in versus play, and the lone player's streak. */
#include "game/vs_mes.h"

#include "game/disp.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
enum { STATE_FIGHT = 4 };
enum { COL_WINS = 0x13 };

void vs_wins_disp(s32 row)
{
    static const u8 wins_x[2] = {45, 96}, hero_x[2] = {42, 93};
    for (s32 s = 0; s < 2; s++) {
        if (vs_sys_work.win_streak[s])
            STrPrint(wins_x[s], row, COL_WINS, "WINS %2d", vs_sys_work.win_streak[s]);
        else if (!vs_sys_work.decided && vs_sys_work.state <= STATE_FIGHT)
            STrPrint(hero_x[s], row, COL_WINS, "NEW HERO");
    }
}

void pl_wins_disp(s32 s, s32 row)
{
    if (vs_sys_work.win_streak[s])
        STrPrint(s ? 90 : 9, row, COL_WINS, "WINS %2d", vs_sys_work.win_streak[s]);
}
} /* namespace GAME_NS */
