/* The arcade build's front objects of the title and its screens, and the select screen's
   display, with the cabinet's points panel on boards outside Japan or with the cards on, and
   on the select the players' card messages. */
#include "game/panel.h"

#include "game/book.h"
#include "game/disp.h"
#include "game/mes.h"
#include "game/sel_card.h"
#include "game/system.h"
#include "graphics/nl_sprite.h"

namespace GAME_NS {
enum { PANEL_TEX = 1 };
static constexpr f32 PANEL_Y = 426.0f, FRAME_Z = 0.96f, DIGIT_Z = 0.95f, CELL = 0.25f;

/* The frame's pieces: x, the texture rectangle, the scale. */
static const struct {
    f32 x, ua, va, ub, vb, sx, sy;
} panel_piece_tbl[5] = {
    {194.0f, 0.0f, 0.0f, 0.75f, 0.25f, 0.75f, 0.25f},
    {274.0f, 0.75f, 0.0f, 1.0f, 0.25f, 0.25f, 0.25f},
    {298.0f, 0.0f, 0.0f, 0.25f, 0.25f, 0.25f, 0.25f},
    {314.0f, 0.0f, 0.25f, 0.5f, 0.5f, 0.5f, 0.25f},
    {442.0f, 0.75f, 0.0f, 1.0f, 0.25f, 0.25f, 0.25f},
};

static void panel_put(f32 x, f32 z, f32 ua, f32 va, f32 ub, f32 vb, f32 sx, f32 sy)
{
    NlSpriteRec& s = mes_spr;
    s = NlSpriteRec{};
    s.texture = PANEL_TEX;
    s.x = x;
    s.y = PANEL_Y;
    s.z = z;
    s.ua = ua;
    s.va = va;
    s.ub = ub;
    s.vb = vb;
    s.scale_x = sx;
    s.scale_y = sy;
    s.alpha = 1.0f;
    s.mode = -1;
    s.flags = 5;
    s.colour = 0xFFFFFFFF;
    nlSprPut(&s);
}

/* n digits of v right to left, the first left of x. */
static void digits_put(f32 x, u32 v, s32 n)
{
    for (s32 i = 0; i < n; i++) {
        const u32 d = v % 10 + 2;
        v /= 10;
        x -= 16.0f;
        const f32 u = (f32)(d % 4) * CELL, t = (f32)(d / 4 + 1) * CELL;
        panel_put(x, DIGIT_Z, u, t, u + CELL, t + CELL, CELL, CELL);
    }
}

void spr_num_disp(s32 level, s32 points)
{
    for (const auto& p : panel_piece_tbl)
        panel_put(p.x, FRAME_Z, p.ua, p.va, p.ub, p.vb, p.sx, p.sy);
    /* a value below 0 shows as its digits of the 32-bit pattern, never an index past the
       picture */
    digits_put(274.0f, (u32)level, 2);
    digits_put(442.0f, (u32)points, 6);
}

void disp_front_info()
{
    disp_front_obj();
    if (Sys->region || Sys->vms_mode) spr_num_disp(vms_point.point_lv, vms_point.point);
}

void disp_all()
{
    if (!disp_sel_lists()) return;
    if (!(Sys->region || Sys->vms_mode) || Sys->step != 1 || Sys->interlude_disp != 0) return;
    if (Sys->vms_mode) sel_mes_disp();
    spr_num_disp(vms_point.point_lv, vms_point.point);
}
} /* namespace GAME_NS */
