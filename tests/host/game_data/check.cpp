/* A small game object for the build check on game data, in one of four forms: clean (its
   variables in the build's own section, its tables read-only) or with one stray variable
   in .data, in .bss, or as a function's static. */
#include "game/game.h"

namespace GAME_NS {
static GAME_VAR s32 rounds;
GAME_VAR s32 score_tbl[4] = {1, 2, 3, 4};
const s32 bonus_tbl[4] = {10, 20, 30, 40};

#if defined(CHECK_data)
s32 stray = 5;
#elif defined(CHECK_bss)
s32 stray;
#else
GAME_VAR s32 stray;
#endif

s32 check_round(s32 k)
{
#if defined(CHECK_local)
    static s32 calls;
    ++calls;
#else
    const s32 calls = 0;
#endif
    rounds++;
    stray += k;
    return score_tbl[k & 3] + bonus_tbl[k & 3] + rounds + calls;
}
} /* namespace GAME_NS */
