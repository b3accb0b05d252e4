/* Messages and fonts; no text is drawn yet. */
#include "game/mes.h"

namespace GAME_NS {
void mes_font_disp(const StrEntry*) {}
void spr_mes_put(s32, s32) {}
void spr_mark_disp() {}
void vs_record_disp() {}
} /* namespace GAME_NS */
