// The sound library's core: the driver's start, the request ring and its codes, the waits
// on the driver's mailbox words, the sound options and the per-frame output (chip render
// plus the stream mix).
#include "sound/snd.h"

#include "board/board.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/ram.h"
#include "sound/aica.h"
#include "sound/arm7.h"
#include "sound/dc_adx.h"
#include "sound/s3l.h"
#include "sound/snd_drv.h"

#include <SDL3/SDL.h>

#include <cstdlib>
#include <cstring>

namespace {
// Brings up the sound driver image in sound RAM, posts request codes to it and produces each
// frame's samples. Game calls build a code, which seq_put stores in a ring of words that the
// driver empties, either at once or through the defer hook. Waits run the emulated sound CPU in
// slices until a word changes. Each frame, snd_prepare fills the stream mix and snd_frame renders
// the chip and adds that mix. s_state holds all of this, so nlsndInit must succeed before requests
// go out.
constexpr u32 SH4_TO_ARM = 0x5F800000;
constexpr u32 RING_FIRST = 0x400, RING_LAST = 0x4FC;
constexpr u32 FRAME_US_MIN = 16683, FRAME_US_MAX = 33366;
constexpr int WAIT_TRIES = 11025, WAIT_SLICE = 2048;
constexpr u32 DRIVER_VERSION_MIN = 1760;

struct State {
    // -1 means not decided yet; snd_enabled settles it on its first call and the answer holds
    // until snd_reset.
    int sound_on = -1;
    int snd_log;
    int inited;
    u32 ring;
    u32 ram_size;
    u32 frame_us = FRAME_US_MIN;
    // Remainder of the last frame's sample count, in millionths of a sample frame, carried over so
    // that rounding never accumulates.
    u32 frac;
    // Set once mix_buf holds the coming frame's stream mix; snd_frame clears it again.
    int prepared;
    int dbg = -1;
    u32 render_frames;
    u64 render_time;   // performance-counter ticks
    int driver_silent; // a wait timed out: later waits look once instead of spinning
    void (*call_begin_fn)();
    void (*call_end_fn)();
    void (*sync_fn)();
    SndDeferFn defer_fn;
    SndMixFn mixer;
    alignas(16) s16 mix_buf[SND_BUF_FRAMES * 2];
    alignas(16) s16 frame_buf[SND_BUF_FRAMES * 2];
};
State s_state;

u32 le32(const u8* p)
{
    return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
           static_cast<u32>(p[3]) << 24;
}

// The begin hook runs before the sync hook, so the sync happens inside the bracket that hooks_end
// closes.
void hooks_begin()
{
    if (s_state.call_begin_fn) s_state.call_begin_fn();
    if (s_state.sync_fn) s_state.sync_fn();
}

void hooks_end()
{
    if (s_state.call_end_fn) s_state.call_end_fn();
}

// Scope guard, so early returns also run the end hook. Guards nest: a stream call holds one while
// nlsndSeqRequest opens its own, so the begin and end hooks must bear nested calls.
struct Hooks {
    Hooks() { hooks_begin(); }
    ~Hooks() { hooks_end(); }
};

// A nonzero word at the ring position is a request not yet taken, so the ring is full and nothing
// is written. Otherwise the position moves on by one word, and from 0x4FC back to 0x400.
int seq_put(u32 code)
{
    if (snd_word(s_state.ring) != 0) return -1;
    if (s_state.snd_log) host_log("sound: request %08X (frame %u)", code, host_frame());
    snd_set_word(s_state.ring, code);
    s_state.ring = s_state.ring == RING_LAST ? RING_FIRST : s_state.ring + 4;
    return 0;
}

// The form of seq_put that the defer hook can call later; the second argument is unused.
int seq_work(int code, int)
{
    return seq_put(static_cast<u32>(code));
}

// Reports a driver that stopped answering once; later time-outs stay quiet.
void driver_silent(const char* what, u32 offset)
{
    if (!s_state.driver_silent) {
        if (what)
            host_log("sound: %s", what);
        else
            host_log("sound: the driver did not answer at %X", offset);
    }
    s_state.driver_silent = 1;
}

int tries()
{
    // After one time-out the driver gets one slice per wait: the results stay those of a
    // time-out, but no call burns the full wait again.
    return s_state.driver_silent ? 1 : WAIT_TRIES;
}

void apply_options()
{
    // Options tested with getenv first leave the chip code's current setting alone when the
    // variable is unset; the others are set on every start.
    if (getenv("ZELT_DSP")) aica_set_dsp(static_cast<int>(host_env_long("ZELT_DSP", 1)));
    if (getenv("ZELT_REVERB")) aica_set_reverb(static_cast<int>(host_env_long("ZELT_REVERB", 0)));
    if (getenv("ZELT_ARMRATE"))
        aica_set_cpu_rate(static_cast<int>(host_env_long("ZELT_ARMRATE", 64)));
    if (host_env_long("ZELT_ARMJIT", 0)) arm7_translate();
    if (host_env_long("ZELT_ARMJIT2", 0)) arm7_translate2();
    arm7_fast(host_env_long("ZELT_ARMFAST", 0) != 0);
    arm7_small(static_cast<int>(host_env_long("ZELT_ARMSMALL", 0)));
    arm7_dec8(host_env_long("ZELT_ARMDEC8", 0) != 0);
    arm7_track(host_env_long("ZELT_ARMTRACK", 1) != 0);
    arm7_fiq_fast(host_env_long("ZELT_FIQFAST", 1) != 0);
    // The native driver's modes are 0-4; anything else leaves it off, with a line.
    const char* native_s = getenv("ZELT_SNDNATIVE");
    // A set, non-empty variable falls back to -1 rather than 0, so text that yields no number
    // reaches the range check and its log line.
    long native = host_env_long("ZELT_SNDNATIVE", native_s && *native_s ? -1 : 0);
    if (native < 0 || native > 4) {
        host_log("sound: ZELT_SNDNATIVE=%s is not a mode (0-4): the native driver stays off",
                 native_s);
        native = 0;
    }
    snd_drv_set(static_cast<int>(native));
    if (const char* path = getenv("ZELT_SNDTRACE")) aica_trace(path);
    aica_set_mix_fast(host_env_long("ZELT_MIXFAST", 1) != 0);
    aica_set_timer_fast(host_env_long("ZELT_TIMERFAST", 1) != 0);
    aica_set_mix_simd(static_cast<int>(host_env_long("ZELT_MIXSIMD", 0)));
    if (getenv("ZELT_SNDCHUNK"))
        aica_set_chunk(static_cast<int>(host_env_long("ZELT_SNDCHUNK", 16)));
    if (getenv("ZELT_SNDHALF")) aica_set_half(static_cast<int>(host_env_long("ZELT_SNDHALF", 0)));
    if (getenv("ZELT_FILTER")) aica_set_filter(static_cast<int>(host_env_long("ZELT_FILTER", 1)));
}

// Clamps instead of wrapping: 30000 + 10000 gives 32767, where a plain cast would turn the peak
// into a negative sample.
s16 sat16(int v)
{
    return static_cast<s16>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

void add_mix(s16* out, const s16* mix, int samples)
{
    for (int i = 0; i < samples; ++i) out[i] = sat16(out[i] + mix[i]);
}

// Only looks ahead: the remainder stays in place, so snd_frame later arrives at the same count if
// the frame time has not changed.
u32 frames_due()
{
    return (s_state.frame_us * static_cast<u32>(SND_RATE) + s_state.frac) / 1000000u;
}

void clear(s16* buf, u32 frames)
{
    // Four bytes a frame: two 16-bit samples.
    memset(buf, 0, static_cast<size_t>(frames) * 4);
}
} // namespace

// ---- shared with the library's other files -------------------------------------------------

u32 snd_ram_mask()
{
    return aica_ram_mask;
}

int snd_inited()
{
    return s_state.inited;
}

// Limits a read only when it starts inside main RAM: 64 bytes wanted 16 bytes before the end give
// 16. For pointers elsewhere the size comes back unchanged.
u32 snd_source_bytes(const void* from, u32 want)
{
    uintptr_t at = reinterpret_cast<uintptr_t>(from);
    if (at >= MAIN_RAM_BASE && at < MAIN_RAM_END && want > MAIN_RAM_END - at)
        return static_cast<u32>(MAIN_RAM_END - at);
    return want;
}

// The offset is wrapped into sound RAM and rounded down to a word, so no offset can read outside
// it. Without sound RAM the result is 0.
u32 snd_word(u32 offset)
{
    if (!aica_ram) return 0;
    u32 v;
    memcpy(&v, aica_ram + (offset & aica_ram_mask & ~3u), 4);
    return v;
}

void snd_set_word(u32 offset, u32 value)
{
    if (!aica_ram) return;
    u32 o = offset & aica_ram_mask & ~3u;
    memcpy(aica_ram + o, &value, 4);
    // The memcpy goes straight into sound RAM, so the ARM7 side has to be told that the word
    // changed.
    arm7_code_written(o, 4);
}

// Waits for the word to become zero if until_zero is set, otherwise for it to become nonzero. The
// look comes before the slice, so a word that is already right costs no CPU time. With sound off
// or the CPU stopped it reports success at once.
int snd_wait_for(u32 offset, int until_zero)
{
    if (!snd_enabled() || !aica_cpu_running()) return 0;
    int n = tries();
    for (int i = 0; i < n; ++i) {
        u32 w = snd_word(offset);
        if ((w == 0) == (until_zero != 0)) {
            // An answer restores the full number of tries for later waits.
            s_state.driver_silent = 0;
            return 0;
        }
        aica_run_cpu(WAIT_SLICE);
    }
    driver_silent(nullptr, offset);
    return SND_TIMEOUT;
}

// Bypasses the defer hook and retries while the ring is full, since callers such as the pack
// loader go on to wait for the driver's answer.
int snd_request_now(u32 code)
{
    if (!snd_enabled() || !s_state.inited) return 0;
    int n = tries();
    for (int i = 0; i < n; ++i) {
        if (seq_put(code) == 0) return 0;
        aica_run_cpu(WAIT_SLICE);
    }
    driver_silent("the driver's requests stay full", 0);
    return SND_TIMEOUT;
}

// ---- game-facing calls ---------------------------------------------------------------------

s32 nlsndInit(const void* image, s32 mode)
{
    Hooks hooks;
    const u8* img = static_cast<const u8*>(image);
    // The null test must come first, as the version is read from the image itself.
    if (!img || le32(img + 0xC4) < DRIVER_VERSION_MIN) return -1;
    // Only 0 and 0x200 pass; they select 2 MiB and 8 MiB of sound RAM.
    if (static_cast<u32>(mode) & ~0x200u) return -2;
    s_state.ram_size = mode == 0x200 ? 0x800000 : 0x200000;
    if (!aica_init(mode != 0)) {
        host_log("sound: no memory for the sound RAM");
        s_state.inited = 0;
        return -1;
    }
    apply_options();
    aica_sh4_write32(0x00702800, static_cast<u32>(mode));
    // The image's own size word is untrusted: the copy stays inside sound RAM.
    u32 size = le32(img + 0x54) & ~3u;
    if (size > s_state.ram_size) size = s_state.ram_size;
    // Rounded again because the cut at the end of main RAM can leave a length that is not a
    // multiple of four.
    size = snd_source_bytes(img, size) & ~3u;
    memcpy(aica_ram, img, size);
    arm7_code_written(0, size);
    // These words must be written after the image copy, which starts at offset 0 and would
    // overwrite them.
    snd_set_word(0x50, static_cast<u32>(mode));
    snd_pack_setup(le32(img + 0x84), s_state.ram_size);
    snd_stream_setup(le32(img + 0x80) + 16, s_state.ram_size);
    s_state.ring = RING_FIRST;
    s_state.inited = 1;
    s_state.driver_silent = 0;
    // With sound off the tables are still set up, so pack and stream calls keep their bookkeeping,
    // but the driver is never started.
    if (!snd_enabled()) return 0;
    // Releases the ARM7 from reset, so everything the driver reads at its start must be in place
    // by now. Word 0x5C turning nonzero is its sign of life.
    aica_sh4_write32(0x00702C00, 0);
    snd_wait_for(0x5C, 0);
    u32 scieb = aica_sh4_read32(0x0070289C);
    // Clears bit 3 and everything above bit 10, keeping the other bits as they were.
    aica_sh4_write32(0x0070289C, scieb & 0x7F7);
    if (snd_word(0x88) != snd_pack_mem_size())
        host_log("sound: the driver gives the packs %X, not %X", snd_word(0x88),
                 snd_pack_mem_size());
    return 0;
}

// Bit 0x80 is required, which also keeps a zero code, the mark of a free ring word, out of the
// ring. A deferred code skips the hooks here. If the ring is full the code is dropped and the
// result is still 0.
s32 nlsndSeqRequest(u32 code)
{
    if (!(code & 0x80)) return -2;
    if (!snd_enabled() || !s_state.inited) return 0;
    if (s_state.defer_fn && s_state.defer_fn(seq_work, static_cast<int>(code), 0)) return 0;
    Hooks hooks;
    seq_put(code);
    return 0;
}

// Packs the port into bits 24-27 and the value from bit 16 up: port 2, command 0x01A0, value 100
// gives 0x026401A0. Commands with a zero second byte are sent without the value.
s32 nlsndSystemControl(s32 port, u32 command, s32 value)
{
    u32 code = (static_cast<u32>(port) & 0xF) << 24 | command;
    u32 v = static_cast<u32>(value);
    if ((command & 0xFF00) == 0) return nlsndSeqRequest(code);
    switch (command) {
    case 0x02A0:
    case 0x03A0:
        break;
    case 0x01A0:
    case 0x04A0:
    case 0x09A0:
    case 0x0AA0:
    case 0x10A0:
        code += (v & 0x7F) << 16;
        break;
    case 0x05A0:
    case 0x06A0:
    case 0x07A0:
    case 0x11A0:
        // Signed values are centred on 64: -64 becomes 0, 0 becomes 64 and 63 becomes 127.
        code += ((v + 64) & 0x7F) << 16;
        break;
    case 0x1BA0:
        code += (v & 0xF) << 16;
        break;
    case 0x28A0:
    case 0x29A0:
    case 0x30A0:
        // Counts from one: 1 to 16 become 0 to 15.
        code += ((v - 1) & 0xF) << 16;
        break;
    default:
        return -2;
    }
    return nlsndSeqRequest(code);
}

// Channels count from 1 and land in the low four bits, which are zero in every accepted
// controller. Port 1, channel 3, controller 0x07B0, value 100 gives 0x016407B2.
s32 nlsndControlChange(s32 port, s32 channel, u32 controller, s32 value)
{
    u32 code =
        ((static_cast<u32>(port) << 24) & 0x0F000000) | ((static_cast<u32>(channel) - 1) & 0xF);
    u32 v = static_cast<u32>(value);
    switch (controller) {
    case 0x01B0:
    case 0x02B0:
    case 0x07B0:
    case 0x27B0:
        code += controller + ((v & 0x7F) << 16);
        break;
    case 0x0AB0:
    case 0x2AB0:
        code += controller + (((v + 64) & 0x7F) << 16);
        break;
    default:
        return -2;
    }
    return nlsndSeqRequest(code);
}

const char* nlsndVersion()
{
    return "libsnd0.93-19990920";
}

// ---- host-facing calls ---------------------------------------------------------------------

int snd_enabled()
{
    if (s_state.sound_on < 0) {
        // Test runs are silent unless ZELT_WAV is set; ZELT_SOUND overrides either default.
        const int by_default = host_test_run() && !getenv("ZELT_WAV") ? 0 : 1;
        s_state.sound_on = host_env_long("ZELT_SOUND", by_default) != 0 ? 1 : 0;
        s_state.snd_log = getenv("ZELT_SNDLOG") != nullptr;
    }
    return s_state.sound_on;
}

// May run ahead of snd_frame, which calls it itself if nobody has.
void snd_prepare()
{
    u32 frames = frames_due();
    if (frames > SND_BUF_FRAMES) frames = SND_BUF_FRAMES;
    clear(s_state.mix_buf, frames);
    if (snd_enabled()) {
        if (s_state.mixer) s_state.mixer(s_state.mix_buf, static_cast<int>(frames));
        s3l_stage();
    }
    s_state.prepared = 1;
}

int snd_frame(const s16** out)
{
    if (!s_state.prepared) snd_prepare();
    // At 16683 us and 44100 Hz the total is 735720300: 735 frames now and 720300 carried. The next
    // total, 736440600, gives 736.
    u32 total = s_state.frame_us * static_cast<u32>(SND_RATE) + s_state.frac;
    u32 frames = total / 1000000u;
    s_state.frac = total % 1000000u;
    s_state.prepared = 0;
    *out = s_state.frame_buf;
    // Silent frames keep the same length and remainder as audible ones, so the caller's timing
    // does not depend on sound being on.
    if (!snd_enabled()) {
        clear(s_state.frame_buf, frames);
        return static_cast<int>(frames);
    }
    if (!s_state.inited || !aica_ram) {
        // Only the chip part is silent without a started driver; the stream mix is still added
        // below.
        clear(s_state.frame_buf, frames);
    } else {
        if (s_state.dbg < 0) s_state.dbg = static_cast<int>(host_env_long("ZELT_SNDDBG", 0));
        if (s_state.dbg > 0 && host_frame() % static_cast<u32>(s_state.dbg) == 0) {
            AicaStats st;
            aica_stats(&st);
            host_log("frame %u: %llu ARM cycles", host_frame(),
                     static_cast<unsigned long long>(st.cycles));
            aica_dump(host_log);
        }
        u64 t0 = SDL_GetPerformanceCounter();
        aica_render(s_state.frame_buf, static_cast<int>(frames));
        s_state.render_time += SDL_GetPerformanceCounter() - t0;
        s_state.render_frames++;
    }
    add_mix(s_state.frame_buf, s_state.mix_buf, static_cast<int>(frames) * 2);
    return static_cast<int>(frames);
}

// Renders one more chip-only frame into the same buffer, overwriting the last output. Returns 0
// and leaves out untouched while a mixer is set.
int snd_frame_extra(const s16** out)
{
    if (!snd_enabled() || !s_state.inited || s_state.mixer || !aica_ram) return 0;
    // 16683 * 44100, the shortest frame time, whatever frame_us says; the remainder is shared with
    // snd_frame.
    u32 total = 735720300u + s_state.frac;
    u32 frames = total / 1000000u;
    s_state.frac = total % 1000000u;
    aica_render(s_state.frame_buf, static_cast<int>(frames));
    *out = s_state.frame_buf;
    return static_cast<int>(frames);
}

void snd_close()
{
    // The frame count is tested first because it is the divisor below.
    if (s_state.render_frames && getenv("ZELT_SNDDBG")) {
        double ms = static_cast<double>(s_state.render_time) * 1000.0 /
                    static_cast<double>(SDL_GetPerformanceFrequency()) / s_state.render_frames;
        host_log("sound: %.3f ms a frame over %u frames", ms, s_state.render_frames);
    }
}

void snd_free()
{
    // The sync hook has to run while sound RAM still exists.
    if (s_state.sync_fn) s_state.sync_fn();
    aica_free();
    // Sound RAM is gone: nothing may reach it until the next start.
    s_state.inited = 0;
}

// Also drops the hooks, the mixer and the cached sound switch, so they must be set again. It does
// not free sound RAM; that is snd_free's work.
void snd_reset()
{
    s_state = State{};
    snd_pack_reset();
    snd_stream_reset();
    adx_reset();
    s3l_reset();
}

// ---- calls for the stream players ----------------------------------------------------------

void snd_set_mixer(SndMixFn fn)
{
    s_state.mixer = fn;
}

// Writes through this pointer bypass snd_set_word, so they need reporting with snd_sh4_written.
u8* snd_sh4_ptr(u32 address)
{
    if (s_state.sync_fn) s_state.sync_fn();
    return aica_ram ? aica_sh4_ptr(address) : nullptr;
}

void snd_sh4_written(u32 address, u32 length)
{
    arm7_code_written(address & aica_ram_mask & 0xFFFFFF, length);
}

int snd_call_begin()
{
    hooks_begin();
    return 0;
}

void snd_call_end()
{
    hooks_end();
}

// 1 means the hook took the work; on 0 the caller must do it itself.
int snd_defer(int (*fn)(int, int), int a, int b)
{
    return s_state.defer_fn && s_state.defer_fn(fn, a, b) ? 1 : 0;
}

void snd_set_calls(void (*begin)(), void (*end)())
{
    s_state.call_begin_fn = begin;
    s_state.call_end_fn = end;
}

void snd_set_sync(void (*fn)())
{
    s_state.sync_fn = fn;
}

void snd_sync()
{
    if (s_state.sync_fn) s_state.sync_fn();
}

void snd_set_defer(SndDeferFn fn)
{
    s_state.defer_fn = fn;
}

void snd_set_frame_us(u32 us)
{
    // The upper limit also keeps the 32-bit product with the sample rate from overflowing: 33366 *
    // 44100 is about 1.47 billion.
    s_state.frame_us = us < FRAME_US_MIN ? FRAME_US_MIN : us > FRAME_US_MAX ? FRAME_US_MAX : us;
}

u32 snd_ring_pos()
{
    return s_state.ring;
}

u32 snd_frame_rest()
{
    return s_state.frac;
}

u32 snd_frame_us()
{
    return s_state.frame_us;
}
