/* The home build's texts and picture messages, moved by the screen adjustment of its
   options. */
#include "game/mes.h"

#include "game/system.h"

namespace GAME_NS {
void mes_font_disp(const StrEntry* e)
{
    mes_font_draw(e, option_w.scr_ofs_x, option_w.scr_ofs_y);
}

void spr_mes_put(s32 base, s32 n)
{
    spr_mes_draw(base, n, option_w.scr_ofs_x, option_w.scr_ofs_y);
}

/* The points a card brings in are the cabinet's alone. */
void pts_get_disp(s32, s32) {}
} /* namespace GAME_NS */
