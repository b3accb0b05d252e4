/* The arcade build's texts and picture messages, at their own positions on the screen. */
#include "game/mes.h"

namespace GAME_NS {
void mes_font_disp(const StrEntry* e)
{
    mes_font_draw(e, 0.0f, 0.0f);
}

void spr_mes_put(s32 base, s32 n)
{
    spr_mes_draw(base, n, 0.0f, 0.0f);
}
} /* namespace GAME_NS */
