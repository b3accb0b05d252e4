/* Messages and fonts: the queued texts, the picture messages and the side marks. */
#pragma once
#include "game/disp.h"

namespace GAME_NS {
void mes_font_disp(const StrEntry* e);
void spr_mes_put(s32 a, s32 b);
void spr_mark_disp();
void vs_record_disp();
} /* namespace GAME_NS */
