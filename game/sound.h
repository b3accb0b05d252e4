/* The game's sound requests, streams and pad vibration. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
extern u8 stream_start_flag;

void sound_init();
void sound_vsync();
void com_sound_load(s32 n);
void stereo_set();
void mono_set();
void stream_stop();
void sound_all_off();
void se_all_off();
void se_vol_up(s32 port, s32 speed);
void total_vol_set(s32 vol);
void s3l_fade_in_set(s32 speed);
void s3l_fade_out_set(s32 speed);
void pack_set(const u8* map);
void vib_init();
void vib_stop();
void vib_move();
void vib_req(s32 side, s32 kind);
} /* namespace GAME_NS */
