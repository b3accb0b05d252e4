// The ADX stream player: reads a 4-bit ADX file (encoding 3, version 3 loop information)
// through the disc calls in 32 KiB windows, decodes 32-sample frames, holds each source
// sample to reach 44100 Hz and writes the result, at the output volume, into the stream mix.
#include "sound/dc_adx.h"

#include "board/board.h"
#include "dc/dc_gd.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "sound/snd.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Sixteen sectors of 2048 bytes, the count read_window asks for; the two must change together.
constexpr u32 WINDOW = 0x8000;

// position is the next source sample to take, frame_left the samples of the decoded frame still to
// come, and phase the 16.16 fraction that step advances for each output sample. cur_l and cur_r
// hold the last sample between steps.
struct AdxPlayer {
    s32 volume;
    s32 status;
    s32 pause;
    GDFS file;
    s32 channels;
    u32 rate;
    u32 total;
    s32 loop;
    u32 loop_start, loop_end;
    u32 data_start;
    s32 coef1, coef2;
    s32 hist[2][2];
    s16 frame[2][32];
    u32 position;
    s32 frame_left;
    u32 step;
    u32 phase;
    s16 cur_l, cur_r;
    u8 window[WINDOW];
    u32 window_start;
    u32 window_len;
};

namespace {
// gain is the cached result for last_volume. The start values agree, since volume 0 gives 32768.
struct State {
    AdxPlayer player;
    s32 last_volume;
    s32 gain = 32768;
};
State s_state;

u32 be16(const u8* p)
{
    return static_cast<u32>(p[0]) << 8 | p[1];
}

u32 be32(const u8* p)
{
    return be16(p) << 16 | be16(p + 2);
}

bool logging()
{
    return getenv("ZELT_SNDLOG") != nullptr;
}

// Clearing the handle makes a second close do nothing and turns later window reads into zeros.
void close_file(AdxPlayer* p)
{
    if (p->file) gdFsClose(p->file);
    p->file = nullptr;
}

// The window's bounds are set even when the read fails, so zeros stand in for that stretch and
// decode_frame does not ask for it again while it stays inside.
void read_window(AdxPlayer* p, u32 sector)
{
    p->window_start = sector * 2048;
    p->window_len = WINDOW;
    if (!p->file || gdFsSeek(p->file, static_cast<s32>(sector), 0) != 0 ||
        gdFsRead(p->file, 16, p->window) != 0)
        memset(p->window, 0, WINDOW);
}

// Decodes the whole frame that holds sample j. With two channels, sample 100 lies in frame 3, at
// byte 3 * 36 = 108 of the data. The history runs on from the frame decoded before.
void decode_frame(AdxPlayer* p, u32 j)
{
    u64 e = static_cast<u64>(j / 32) * 18 * static_cast<u32>(p->channels) + p->data_start;
    u64 end = e + 18 * static_cast<u32>(p->channels);
    // A frame that straddles the window's end is reloaded from its own sector, where it starts at
    // most 2047 bytes in and so fits whole.
    if (e < p->window_start || end > static_cast<u64>(p->window_start) + p->window_len)
        read_window(p, static_cast<u32>(e / 2048));
    for (s32 k = 0; k < p->channels; ++k) {
        const u8* f = p->window + (e - p->window_start) + 18 * static_cast<u32>(k);
        s32 scale = static_cast<s32>(be16(f) & 0x1FFF) + 1;
        s32 s1 = p->hist[k][0], s2 = p->hist[k][1];
        for (int i = 0; i < 32; ++i) {
            int b = f[2 + i / 2];
            int n = i & 1 ? b & 15 : b >> 4;
            // Four-bit two's complement: 15 becomes -1 and 8 becomes -8.
            if (n & 8) n -= 16;
            s32 v = n * scale + ((p->coef1 * s1) >> 12) + ((p->coef2 * s2) >> 12);
            // The clamped value enters the history, so the prediction follows what is output.
            v = v > 32767 ? 32767 : v < -32768 ? -32768 : v;
            s2 = s1;
            s1 = v;
            p->frame[k][i] = static_cast<s16>(v);
        }
        p->hist[k][0] = s1;
        p->hist[k][1] = s2;
    }
}

// The highest gain, 262144, times 32767 does not fit 32 bits. 0x3FFFFFFF is the largest product
// that shifts down to 32767.
s16 clamp_gain(s32 gain, s16 v)
{
    s64 prod = static_cast<s64>(gain) * v;
    if (prod > 0x3FFFFFFF) return 32767;
    s64 r = prod >> 15;
    return static_cast<s16>(r < -32768 ? -32768 : r);
}
} // namespace

// 40 bytes reach the end of the last header field read, the loop end at 36 to 39.
int adx_header_ok(const u8* h, u32 size)
{
    if (size < 40 || h[0] != 0x80 || h[1] != 0x00) return 0;
    if (h[4] != 3 || h[5] != 18 || h[6] != 4 || (h[7] != 1 && h[7] != 2)) return 0;
    // A rate of 0 gives no step, and one above 16 bits of 16.16 overflows it.
    u32 rate = be32(h + 8);
    return rate != 0 && rate <= 0xFFFF ? 1 : 0;
}

void adx_coefs(u32 cutoff, u32 rate, s32* coef1, s32* coef2)
{
    // A cut-off of 500 at 44100 Hz gives z of about 0.8953, hence 7334 and -3284; floor takes the
    // negative one away from zero.
    double a = std::sqrt(2.0) - std::cos(2.0 * M_PI * cutoff / rate);
    double b = std::sqrt(2.0) - 1.0;
    double z = (a - std::sqrt((a + b) * (a - b))) / b;
    *coef1 = static_cast<s32>(std::floor(z * 8192));
    *coef2 = static_cast<s32>(std::floor(z * z * -4096));
}

s32 adx_gain(s32 volume)
{
    // Volumes above 0 dB would overflow the products: the gain stops at unity times 8.
    double g = 32768.0 * std::pow(10.0, volume / 200.0);
    return g > 262144.0 ? 262144 : static_cast<s32>(g);
}

void ADXT_Init()
{
    snd_set_mixer(adx_mix);
}

// One static player answers every call, so creating again returns the one that may be playing.
AdxPlayer* ADXT_Create(s32, void*, s32)
{
    return &s_state.player;
}

void ADXT_StartFname(AdxPlayer* p, const char* name)
{
    if (!p) return;
    // Ending the old piece first leaves the player stopped when the new file fails a check below.
    close_file(p);
    p->status = ADX_STOPPED;
    if (!name) return;
    // The file is checked with the sound off too, so that a bad one is named in every run.
    p->file = gdFsOpen(name, nullptr);
    if (!p->file) return;
    s32 size = 0;
    if (!gdFsGetFileSize(p->file, &size) || size < 0) size = 0;
    read_window(p, 0);
    const u8* h = p->window;
    if (!adx_header_ok(h, static_cast<u32>(size) < WINDOW ? static_cast<u32>(size) : WINDOW)) {
        host_log("adx: %s is not a 4-bit ADX file", name);
        close_file(p);
        return;
    }
    p->channels = h[7];
    p->rate = be32(h + 8);
    p->total = be32(h + 12);
    p->data_start = be16(h + 2) + 4;
    // The frames the header claims lie in the file: a sample count past its end is garbage
    // (it would play silence for as long as it claims).
    u32 frame_bytes = 18 * static_cast<u32>(p->channels);
    // The 64-bit sum keeps a huge count from wrapping past the check. 100 stereo samples need 4
    // frames, 144 bytes.
    if (p->data_start + (static_cast<u64>(p->total) + 31) / 32 * frame_bytes >
        static_cast<u64>(size)) {
        host_log("adx: %s claims %u samples that its %d bytes do not hold", name, p->total, size);
        close_file(p);
        return;
    }
    if (!snd_enabled()) {
        close_file(p);
        return;
    }
    adx_coefs(be16(h + 16), p->rate, &p->coef1, &p->coef2);
    p->loop_start = be32(h + 28);
    p->loop_end = be32(h + 36);
    // A loop start below the loop end makes the jump in adx_mix land before the end again;
    // otherwise the piece plays once.
    p->loop =
        h[18] == 3 && be32(h + 24) != 0 && p->loop_start < p->loop_end && p->loop_end <= p->total;
    // 44100 Hz gives 65536, one source sample per output sample; 22050 Hz gives 32768, which holds
    // each sample twice.
    p->step = static_cast<u32>((static_cast<u64>(p->rate) * 65536) / 44100);
    p->position = 0;
    p->frame_left = 0;
    p->phase = 0;
    p->cur_l = p->cur_r = 0;
    memset(p->hist, 0, sizeof p->hist);
    p->status = ADX_PLAYING;
    p->pause = 0;
    if (logging())
        host_log("adx: %s, %u Hz, %d channels, %u samples, loop %d %u-%u (frame %u)", name, p->rate,
                 p->channels, p->total, p->loop, p->loop_start, p->loop_end, host_frame());
}

void ADXT_Stop(AdxPlayer* p)
{
    if (!p) return;
    if (logging() && p->status == ADX_PLAYING)
        host_log("adx: stopped at sample %u (frame %u)", p->position, host_frame());
    close_file(p);
    p->status = ADX_STOPPED;
}

void ADXT_Finish()
{
    close_file(&s_state.player);
    s_state.player.status = ADX_STOPPED;
}

s32 ADXT_GetStat(AdxPlayer* p)
{
    return p ? p->status : 0;
}

s32 ADXT_IsIbufSafety(AdxPlayer*)
{
    return 1;
}

void ADXT_Pause(AdxPlayer* p, s32 flag)
{
    // adx_mix returns before it advances, so the position is kept and the status stays
    // ADX_PLAYING.
    if (p) p->pause = flag;
}

void ADXT_SetOutVol(AdxPlayer* p, s32 volume)
{
    if (!p) return;
    if (logging() && volume != p->volume)
        host_log("adx: volume %d (frame %u)", static_cast<int>(volume), host_frame());
    p->volume = volume;
}

s32 ADXT_GetOutVol(AdxPlayer* p)
{
    return p ? p->volume : 0;
}

void ADXT_SetAutoRcvr(AdxPlayer*, s32) {}

// Nothing to do: adx_mix decodes on demand.
void ADXT_ExecServer() {}

// Writes over the buffer instead of adding to it. What it does not reach, when stopped, paused or
// at the end, keeps its contents.
void adx_mix(s16* out, int frames)
{
    AdxPlayer* p = &s_state.player;
    if (p->status != ADX_PLAYING || p->pause) return;
    if (p->volume != s_state.last_volume) {
        s_state.gain = adx_gain(p->volume);
        s_state.last_volume = p->volume;
    }
    const s32 gain = s_state.gain;
    const int last = p->channels - 1;
    for (int i = 0; i < frames; ++i) {
        p->phase += p->step;
        while (p->phase > 0xFFFF) {
            p->phase -= 0x10000;
            u32 j = p->position;
            // Tested before the total, so that a loop ending on the last sample still loops.
            // Clearing frame_left forces the loop start's frame to be decoded.
            if (p->loop && j >= p->loop_end) {
                j = p->loop_start;
                p->position = j;
                p->frame_left = 0;
            }
            if (j >= p->total) {
                close_file(p);
                p->status = ADX_ENDED;
                return;
            }
            if (p->frame_left > 0) {
                p->frame_left--;
            } else {
                decode_frame(p, j);
                // Entry can be in mid-frame: a loop start of 40 is sample 8 of frame 1 and leaves
                // 23.
                p->frame_left = static_cast<s32>(31 - j % 32);
            }
            p->cur_l = p->frame[0][j % 32];
            p->cur_r = p->frame[last][j % 32];
            p->position = j + 1;
        }
        out[2 * i] = clamp_gain(gain, p->cur_l);
        out[2 * i + 1] = clamp_gain(gain, p->cur_r);
    }
}

void adx_reset()
{
    // The disc layer has closed its files already.
    s_state = State{};
}
