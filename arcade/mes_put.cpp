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

/* The attract demo's mark in three pieces of its picture: {x, y, the picture's rectangle
   left, top, right, bottom}; each piece is drawn at its rectangle's size. */
static const f32 mark_piece_tbl[3][6] = {
    {40.0f, 394.0f, 0.0f, 0.0f, 1.0f, 0.625f},
    {222.0f, 448.0f, 0.0f, 0.625f, 1.0f, 0.75f},
    {350.0f, 448.0f, 0.0f, 0.75f, 0.5f, 0.875f},
};

void spr_mark_disp()
{
    NlSpriteRec& s = mes_spr;
    s.texture = 3408;
    s.z = 0.96f;
    s.alpha = 1.0f;
    s.mode = -1;
    s.flags = 5;
    s.colour = 0xFFFFFFFF;
    for (const f32* p : mark_piece_tbl) {
        s.x = p[0];
        s.y = p[1];
        s.ua = p[2];
        s.va = p[3];
        s.ub = p[4];
        s.vb = p[5];
        s.scale_x = p[4] - p[2];
        s.scale_y = p[5] - p[3];
        nlSprPut(&s);
    }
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
