/* The pads' switch words; they are not read yet. */
#include "game/pad.h"

namespace GAME_NS {
GAME_VAR SwWork sw_work;

void pad_read() {}
void key_repeat(s32) {}
} /* namespace GAME_NS */
