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

/* The attract demo's mark: one piece, moved by the screen adjustment. */
void spr_mark_disp()
{
    NlSpriteRec& s = mes_spr;
    s.texture = 3408;
    s.x = 40.0f + option_w.scr_ofs_x;
    s.y = 394.0f + option_w.scr_ofs_y;
    s.z = 0.96f;
    s.ua = 0.0f;
    s.va = 0.0f;
    s.ub = 1.0f;
    s.vb = 0.625f;
    s.scale_x = 1.0f;
    s.scale_y = 0.625f;
    s.alpha = 1.0f;
    s.mode = -1;
    s.flags = 5;
    s.colour = 0xFFFFFFFF;
    nlSprPut(&s);
}

/* The points a card brings in are the cabinet's alone. */
void pts_get_disp(s32, s32) {}
} /* namespace GAME_NS */
