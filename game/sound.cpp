/* The game's sound requests, streams and pad vibration; none is made yet. */
#include "game/sound.h"

namespace GAME_NS {
GAME_VAR u8 stream_start_flag;

void sound_init() {}
void sound_vsync() {}
void com_sound_load(s32) {}
void stereo_set() {}
void mono_set() {}
void stream_stop() {}
void sound_all_off() {}
void se_all_off() {}
void se_vol_up(s32, s32) {}
void total_vol_set(s32) {}
void s3l_fade_in_set(s32) {}
void s3l_fade_out_set(s32) {}
void pack_set(const u8*) {}
void vib_init() {}
void vib_stop() {}
void vib_move() {}
void vib_req(s32, s32) {}
} /* namespace GAME_NS */
