/* Fades, flashes, brightness, the background colour, fog and light. Only the records and
   their neutral state are here yet: nothing fades, flashes or fogs. */
#include "game/fade.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR FadeWork fade_work;
GAME_VAR BrightWork bright_work;
GAME_VAR FogWork fog_work;
GAME_VAR FlashWork flash_work;

void fade_init()
{
    memset(&fade_work, 0, sizeof fade_work);
    fade_work.col[0] = fade_work.col[1] = fade_work.col[2] = 1.0f;
}

void fade_move() {}

void bright_init()
{
    memset(&bright_work, 0, sizeof bright_work);
    bright_work.now = bright_work.goal = 1.0f;
}

void bright_set(f32 b)
{
    bright_work.goal = b;
}

void bright_stop_set() {}
void fog_init(s32) {}
void fog_set() {}
void fog_disp() {}
void back_color_set(u32) {}
void back_color_disp() {}

s32 flash_flag_get()
{
    return flash_work.flag;
}

void light_dummy() {}
void light_init() {}
} /* namespace GAME_NS */
