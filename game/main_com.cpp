/* What both builds' start-up runs alike: the palette rows the game's colour work starts
   from. */
#include "game/lib_stub.h"
#include "game/sprite.h"
#include "game/system.h"

namespace GAME_NS {
void Palette_Init()
{
    nlFreePaletteAll();
    for (int i = 0; i < COL_WORK_MAX; i++) {
        col_work[i].pal_no = i;
        col_work[i].count = 16;
        col_work[i].flag = 0;
    }
}
} /* namespace GAME_NS */
