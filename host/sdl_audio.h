// Audio output: one frame of sound queued on an SDL audio stream each game frame, the queue
// held near three frames, and the optional WAV dump (ZELT_WAV).
#pragma once
#include "platform/types.h"
void sdl_audio_open();
// Renders the frame's sound and hands it on (once per game frame).
void sdl_audio_frame();
// Finishes the WAV file and closes the stream.
void sdl_audio_close();

// What the queue controller sees of the output: the stream's queue and the clock. The SDL
// stream is one; tests give their own.
struct AudioPort {
    int (*queued_bytes)(void* ctx);
    void (*put)(void* ctx, const void* data, int bytes);
    u64 (*now)(void* ctx);
    u64 (*frequency)(void* ctx);
    void (*sleep_ms)(void* ctx, u32 ms);
    void* ctx;
    int rate;
};
// Output through port (null: no stream).
void audio_attach(const AudioPort* port);
// One frame of n stereo sample frames: the WAV dump, then the queue control.
void audio_feed(const s16* samples, int n);

struct AudioStats {
    int played, dropped, dry, waited;
    double level, lo, hi;
};
AudioStats audio_stats();
// Finishes the WAV file, detaches the port and empties the controller's state (tests).
void audio_reset();
