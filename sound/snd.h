// The sound emulation as the host sees it: one frame of samples per game frame.
#pragma once
#include "host/platform/types.h"

constexpr int SND_RATE = 44100;

// Renders one game frame of sound; *out gets interleaved stereo 16-bit samples valid until
// the next call. Gives the number of sample frames (735 or 736 for a 16683 us frame).
int snd_frame(const s16** out);
// 1 when sound is emulated and played.
int snd_enabled();
// Releases the emulation's state for a restart.
void snd_free();
// At shutdown.
void snd_close();
// Back to the start state (restart).
void snd_reset();
