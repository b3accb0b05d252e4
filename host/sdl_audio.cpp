// Audio output: once per game frame the frame's sound goes to an SDL audio stream whose
// queue is held near three frames. An early frame waits while the queue is too full, a late
// one is dropped when it is far too full, silence fills a queue that ran dry, and otherwise
// the frame is stretched or squeezed by at most 0.5 % so the queue drifts back.
#include "host/sdl_audio.h"

#include "platform/file.h"
#include "platform/log.h"
#include "sound/snd.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr double FRAME_HZ = 59.94;
constexpr int OUT_MAX = 4096;
// This limit and the next three count game frames of sound, as queue_frames returns them, so they
// hold at any port rate.
constexpr double TARGET = 3.0;
constexpr double DRY_BELOW = 0.25;
constexpr double WAIT_ABOVE = 5.5;
constexpr double DROP_ABOVE = 12.0;
constexpr int WARMUP_FRAMES = 120;

struct Wav {
    FILE* file;
    u32 frames;
    bool looked;
};

// A level below 0 means nothing was measured yet. pos and in_last carry the resampler over the
// border between two input frames; last is the clock at the previous frame, 0 before the first.
struct State {
    AudioPort port;
    bool attached;
    u64 last;
    double level = -1;
    double lo = 99, hi = 0;
    int played, dropped, dry, waited;
    double pos;
    s16 in_last[2];
    s16 out[OUT_MAX * 2];
    Wav wav;
};
State s_state;
SDL_AudioStream* s_stream;

bool debug()
{
    static const bool s_debug = getenv("ZELT_SNDDBG") != nullptr;
    return s_debug;
}

void put_le(u8* p, u32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<u8>(v >> (8 * i));
}

// Runs twice for a dump: with 0 frames to reserve the 44 bytes before the samples, then at the end
// with the real count. At 4 bytes a sample frame, 100 frames give a data size of 400 and a RIFF
// size of 436.
bool write_wav_header(FILE* f, u32 frames)
{
    u8 h[44];
    u32 data = frames * 4;
    memcpy(h, "RIFF", 4);
    put_le(h + 4, data + 36, 4);
    memcpy(h + 8, "WAVEfmt ", 8);
    put_le(h + 16, 16, 4);
    put_le(h + 20, 1, 2); // PCM
    put_le(h + 22, 2, 2);
    put_le(h + 24, SND_RATE, 4);
    put_le(h + 28, SND_RATE * 4, 4);
    put_le(h + 32, 4, 2);
    put_le(h + 34, 16, 2);
    memcpy(h + 36, "data", 4);
    put_le(h + 40, data, 4);
    return fseek(f, 0, SEEK_SET) == 0 && fwrite(h, 1, sizeof h, f) == sizeof h;
}

void wav_frame(const s16* samples, int n)
{
    Wav& w = s_state.wav;
    if (!w.looked) {
        // Set before the open is tried, so a failed path is not tried again each frame and a
        // finished file is not reopened until audio_reset.
        w.looked = true;
        const char* path = getenv("ZELT_WAV");
        if (path && *path) {
            const char* why = nullptr;
            w.file = host_fopen_write(path, &why);
            if (!w.file)
                host_log("audio: cannot write the sound to %s: %s", path, why);
            else if (!write_wav_header(w.file, 0))
                host_log("audio: cannot write to %s", path);
        }
    }
    if (!w.file) return;
    // A RIFF size is 32 bits: the dump stops short of 4 GiB.
    if (w.frames + static_cast<u64>(n) > (0xFFFFFFFFu - 36) / 4) return;
    w.frames += static_cast<u32>(fwrite(samples, 4, n, w.file));
}

void wav_close()
{
    Wav& w = s_state.wav;
    if (!w.file) return;
    bool ok = write_wav_header(w.file, w.frames);
    // fclose stands first so that the file is closed even when the header failed.
    ok = fclose(w.file) == 0 && ok;
    if (!ok) host_log("audio: the WAV file could not be finished");
    w.file = nullptr;
}

// Four bytes make one stereo sample frame. At a rate of 44100 a game frame is about 735.7 of them,
// so 8828 queued bytes are 2207 sample frames, or 3.0 game frames.
double queue_frames()
{
    const AudioPort& p = s_state.port;
    return p.queued_bytes(p.ctx) * 0.25 / (p.rate / FRAME_HZ);
}

// The queue ran dry: two frames of silence first.
double fill_dry()
{
    const AudioPort& p = s_state.port;
    int n = std::min(static_cast<int>(2.0 * p.rate / FRAME_HZ), OUT_MAX);
    memset(s_state.out, 0, sizeof(s16) * 2 * n);
    p.put(p.ctx, s_state.out, n * 4);
    double level = queue_frames();
    s_state.level = level;
    s_state.dry++;
    if (s_state.dry > 1 && debug())
        fprintf(stderr, "audio: ran dry after %d frames\n", s_state.played);
    return level;
}

void control_and_queue(const s16* in, int n, double queued)
{
    if (s_state.played >= WARMUP_FRAMES) {
        s_state.lo = std::min(s_state.lo, queued);
        s_state.hi = std::max(s_state.hi, queued);
    }
    s_state.level = s_state.level < 0 ? queued : s_state.level + (queued - s_state.level) * 0.05;
    // The limit is reached two frames from the target: a level of 1 gives 0.005. With equal rates
    // the step is then about 0.995, and 735 input samples become 739 output ones, which lets the
    // queue grow; a level of 5 does the opposite.
    double adj = std::clamp((TARGET - s_state.level) * 0.0025, -0.005, 0.005);
    double step = static_cast<double>(SND_RATE) / (s_state.port.rate * (1 + adj));

    int k = 0;
    double pos = s_state.pos;
    for (; k < OUT_MAX; ++k, pos += step) {
        int i = static_cast<int>(pos);
        if (i >= n) break;
        double frac = pos - i;
        for (int c = 0; c < 2; ++c) {
            // Interpolates from the sample before i to the one at i, so a frame never needs the
            // first sample of the next; at i = 0 the one before comes from the previous frame.
            int prev = i == 0 ? s_state.in_last[c] : in[(i - 1) * 2 + c];
            s_state.out[k * 2 + c] = static_cast<s16>(lround(prev + (in[i * 2 + c] - prev) * frac));
        }
    }
    s_state.in_last[0] = in[(n - 1) * 2];
    s_state.in_last[1] = in[(n - 1) * 2 + 1];
    // A frame longer than the output buffer leaves the position behind; it restarts at 0.
    s_state.pos = std::max(0.0, pos - n);
    s_state.port.put(s_state.port.ctx, s_state.out, k * 4);
    s_state.played++;
}

int stream_queued(void*)
{
    return SDL_GetAudioStreamQueued(s_stream);
}
void stream_put(void*, const void* data, int bytes)
{
    SDL_PutAudioStreamData(s_stream, data, bytes);
}
u64 sdl_now(void*)
{
    return SDL_GetPerformanceCounter();
}
u64 sdl_frequency(void*)
{
    return SDL_GetPerformanceFrequency();
}
void sdl_sleep(void*, u32 ms)
{
    SDL_Delay(ms);
}
} // namespace

// Copies the port, so the caller's may be a local, but ctx has to stay valid while attached.
// Detaching keeps the counters for audio_stats.
void audio_attach(const AudioPort* port)
{
    s_state.attached = port != nullptr;
    if (port) s_state.port = *port;
}

void audio_feed(const s16* samples, int n)
{
    if (n <= 0) return;
    // The dump comes before the port check and the drop decisions, so it works without an output
    // device and holds dropped frames too.
    if (snd_enabled()) wav_frame(samples, n);
    if (!s_state.attached) return;
    const AudioPort& p = s_state.port;
    const u64 period = static_cast<u64>(p.frequency(p.ctx) / FRAME_HZ);
    double queued = queue_frames();
    u64 now = p.now(p.ctx);

    // Early means less than one period after the last frame; the first frame, with last at 0,
    // takes the other branch.
    if (s_state.last != 0 && now < s_state.last + period) {
        bool late = false;
        if (queued > WAIT_ABOVE) {
            s_state.waited++;
            // Waits in 1 ms steps until the queue falls to 5.5 frames or the period is over, so a
            // queue that does not drain cannot hold the game much longer than one frame.
            for (;;) {
                queued = queue_frames();
                if (queued <= WAIT_ABOVE) break;
                p.sleep_ms(p.ctx, 1);
                now = p.now(p.ctx);
                if (now >= s_state.last + period) {
                    late = true;
                    break;
                }
            }
        }
        s_state.last = now;
        // A timed-out wait alone does not lose the frame: with 8 frames queued it is still played,
        // with 13 it is dropped. The average then restarts at the target, so the old excess does
        // not squeeze later frames.
        if (late && queued > DROP_ABOVE) {
            s_state.dropped++;
            s_state.level = TARGET;
            return;
        }
        if (!late && queued < DRY_BELOW) queued = fill_dry();
    } else {
        s_state.last = now;
        if (queued < DRY_BELOW) {
            queued = fill_dry();
        } else if (queued > DROP_ABOVE) {
            s_state.dropped++;
            s_state.level = TARGET;
            return;
        }
    }
    control_and_queue(samples, n, queued);
}

AudioStats audio_stats()
{
    return {s_state.played, s_state.dropped, s_state.dry, s_state.waited,
            s_state.level,  s_state.lo,      s_state.hi};
}

void audio_reset()
{
    // Comes first because the assignment below would lose the open FILE pointer.
    wav_close();
    s_state = State{};
}

void sdl_audio_open()
{
    if (!snd_enabled()) return;
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_SAMPLE_FRAMES, "512");
    if (!SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        host_log("audio: cannot start: %s", SDL_GetError());
        return;
    }
    SDL_AudioSpec format{SDL_AUDIO_S16LE, 2, SND_RATE};
    s_stream =
        SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &format, nullptr, nullptr);
    if (!s_stream) {
        host_log("audio: no output: %s", SDL_GetError());
        return;
    }
    SDL_ResumeAudioStreamDevice(s_stream);
    AudioPort port{stream_queued, stream_put, sdl_now, sdl_frequency, sdl_sleep, nullptr, SND_RATE};
    audio_attach(&port);
}

void sdl_audio_frame()
{
    const s16* samples = nullptr;
    int n = snd_frame(&samples);
    audio_feed(samples, n);
}

void sdl_audio_close()
{
    // Done before the stream check, so the dump is finished even when no device was opened.
    wav_close();
    if (!s_stream) return;
    if (debug())
        fprintf(stderr,
                "audio: %d frames played at %d Hz, %d dropped, %d ran dry, %d waited, queue %.2f "
                "to %.2f frames (%.2f at the end)\n",
                s_state.played, s_state.port.rate, s_state.dropped, s_state.dry, s_state.waited,
                s_state.lo, s_state.hi, s_state.level);
    // Detached before the stream goes, so a later audio_feed cannot reach a destroyed stream.
    audio_attach(nullptr);
    SDL_DestroyAudioStream(s_stream);
    s_stream = nullptr;
}
