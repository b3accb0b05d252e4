// Audio output: the frame's sound is rendered and, until the output stream is written,
// dropped.
#include "host/sdl_audio.h"

#include "sound/snd.h"

void sdl_audio_open() {}

void sdl_audio_frame()
{
    const s16* samples;
    snd_frame(&samples);
}

void sdl_audio_close() {}
