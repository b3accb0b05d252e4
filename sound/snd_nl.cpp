// The sound library's host side. The sound CPU and chip are not emulated yet: every frame
// is silence of the right length.
#include "sound/snd.h"

#include "host/host.h"
#include "host/vazir_board.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr int MAX_FRAME_SAMPLES = 4096;
struct State {
    u64 micro_rest;  // microsamples carried to the next frame
    u32 frames;
    s16 buffer[MAX_FRAME_SAMPLES * 2];
};
State s_state;
}  // namespace

int snd_enabled()
{
    static int s_enabled = [] {
        if (const char* s = getenv("ZELT_SOUND"); s && *s) return atoi(s) != 0 ? 1 : 0;
        if (host_test_run() && !getenv("ZELT_WAV")) return 0;
        return 1;
    }();
    return s_enabled;
}

int snd_frame(const s16** out)
{
    u64 micro = static_cast<u64>(FRAME_MICROS) * SND_RATE + s_state.micro_rest;
    int n = static_cast<int>(micro / 1000000);
    s_state.micro_rest = micro % 1000000;
    if (n > MAX_FRAME_SAMPLES) n = MAX_FRAME_SAMPLES;
    memset(s_state.buffer, 0, sizeof(s16) * 2 * n);
    s_state.frames++;
    *out = s_state.buffer;
    return n;
}

void snd_free()
{
    s_state.micro_rest = 0;
}

void snd_reset()
{
    u32 frames = s_state.frames;  // the shutdown report counts every frame of the run
    s_state = State{};
    s_state.frames = frames;
}

void snd_close()
{
    if (getenv("ZELT_SNDDBG") && s_state.frames)
        host_log("sound: %.3f ms a frame over %u frames", 0.0, s_state.frames);
}
