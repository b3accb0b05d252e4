/* The arcade build's texts and picture messages, at their own positions on the screen, and
   the points a side's card brought in. */
#include "game/mes.h"

#include "game/disp.h"
#include "game/system.h"

namespace GAME_NS {
void mes_font_disp(const StrEntry* e)
{
    mes_font_draw(e, 0.0f, 0.0f);
}

void spr_mes_put(s32 base, s32 n)
{
    spr_mes_draw(base, n, 0.0f, 0.0f);
}

/* Shown only while the cabinet writes the cards back: the number, then its unit and the
   cheer below it, left of the side's column by the number's width. */
void pts_get_disp(s32 side, s32 points)
{
    if (!Sys->vm_write) return;
    const s32 b = side ? 129 : 23;
    const s32 x = points <= 9 ? b : points <= 99 ? b - 3 : b - 6;
    STrPrint(x, 88, 20, "%d", points);
    STrPrint(b - 5, 96, 13, "N-pts.");
    STrPrint(b - 8, 102, 20, "GET!");
}
} /* namespace GAME_NS */
