// Audio output: one frame of sound queued on an SDL audio stream each game frame.
#pragma once

void sdl_audio_open();
void sdl_audio_frame();
void sdl_audio_close();
