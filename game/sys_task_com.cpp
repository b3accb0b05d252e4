/* The game task's steps from the start of a game to its end, and the projection a game
   starts from: what both builds' task dispatchers run alike. */
#include "game/fade.h"
#include "game/flow.h"
#include "game/lib_stub.h"
#include "game/system.h"

namespace GAME_NS {

static void (*const game_move_jmp[])() = {
    game_start,        /* 0 */
    SelectMainMove_yu, /* 1 select */
    game_main,         /* 2 play */
    cont_main,         /* 3 continue */
    staff_main,        /* 4 staff credits */
    over_main,         /* 5 game over */
    game_end,          /* 6 */
};

/* The step byte is the design's small index; a value past the table is a fault of the
   caller that set it. */
void game_move()
{
    const s32 i = Sys->step;
    constexpr s32 n = sizeof game_move_jmp / sizeof game_move_jmp[0];
    GAME_ASSERT(i >= 0 && i < n);
    if (i >= 0 && i < n) game_move_jmp[i]();
    light_dummy();
}

void perspective_init()
{
    nlMatrixMode(3);
    nlUnitMatrix();
    nlPerspective(7464, 1.3333334f, 0.3f, 12000.0f);
    nlMatrixMode(1);
}
} /* namespace GAME_NS */
