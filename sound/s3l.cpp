// The arcade ROM stream player: each port owns a stream channel (16 KiB a channel, played in
// a loop by the driver); once a vertical blank the half not being played is refilled with
// the next 8 KiB block from the ROM. Each sound frame stages the next block beforehand so
// that the vertical-blank work only copies.
#include "sound/s3l.h"

#include "platform/frame.h"
#include "platform/log.h"
#include "sound/snd.h"
#include "vazir/vazir_rom.h"

#include <cstdlib>
#include <cstring>

namespace {
// Feeds ROM stream data to the driver's channel buffers through a small state machine in each of
// eight ports. A set-port call loads the 64-byte header and works out the length, s3lStartPort
// arms state 0, and successive s3lIntr calls copy at most one 8 KiB block per port, first filling
// the buffers and then following the play position. s3l_stage reads the coming block ahead, keyed
// by its ROM position. Volume, pan and effect settings go out as driver requests while a port is
// active and into its header copy while it is idle. s3lInit must come first, since it opens the
// streams and finds their buffers.
constexpr u32 BLOCK = 8192;
const s32 s3l_bits[4] = {16, 8, 4, 4};
// Log2 of the samples in one 8 KiB half, so a play position shifted by it has the half's number in
// bit 0. 16-bit data holds 8192 / 2 = 4096 = 2^12 samples, 4-bit data 2^14.
const u32 s3l_shift[4] = {12, 13, 14, 14};

struct S3lPort {
    u8 header[64];
    // -1 is idle. Low values are the filling steps (0-1 mono, 0-3 stereo); from 16 on both halves
    // are filled and the play position is followed.
    s16 state = -1;
    s16 channels;
    s16 stream;
    // Channel 0's halves are entries 0 and 1, channel 1's are 2 and 3.
    u32 buf[4];
    u32 ring_samples;
    u32 half_bit;
    u32 length;
    // Samples in the completed laps of the ring; position is added to it for the total.
    u32 played;
    u32 position, last_position;
    u32 rom_start, rom_pos;
    s32 loop;
    // size counts the bytes of all channels together, remaining those left for one channel. The
    // mono path does not count remaining down.
    u32 size, remaining;
};

struct State {
    S3lPort port[8];
    // A staged block is used only while next_rom equals the port's rom_pos, so moving rom_pos is
    // enough to retire it.
    u8 next_ok[8];
    u32 next_rom[8];
    u8 next[8][BLOCK];
};
State s_state;

// Brackets a library call; the destructor closes it on early returns too.
struct Hooks {
    Hooks() { snd_call_begin(); }
    ~Hooks() { snd_call_end(); }
};

u32 le32(const u8* p)
{
    return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
           static_cast<u32>(p[3]) << 24;
}

S3lPort* port_at(s32 n)
{
    return static_cast<u32>(n) < 8 ? &s_state.port[n] : nullptr;
}

// ZELT_SNDLOG: each port start is logged with the ROM place of its stream, so that a test run
// can tell which music played when.
bool logging()
{
    static const bool s_log = getenv("ZELT_SNDLOG") != nullptr;
    return s_log;
}

void rom_block(u32 pos, u8* out)
{
    // The position is rounded down to 32 bytes. A failed read gives a block of zeros, so old data
    // is not replayed.
    if (!vazir_rom_read(pos & ~31u, out, BLOCK)) memset(out, 0, BLOCK);
}

void s3l_read(int n, u32 address)
{
    S3lPort& p = s_state.port[n];
    u8* dst = snd_sh4_ptr(address);
    if (!dst) return;
    // Without a matching staged block, as when the port started after the last staging, the ROM is
    // read here instead.
    if (s_state.next_ok[n] && s_state.next_rom[n] == p.rom_pos)
        memcpy(dst, s_state.next[n], BLOCK);
    else
        rom_block(p.rom_pos, dst);
    snd_sh4_written(address, BLOCK);
}

s32 set_port(s32 n, u32 address, s32 loop, int channels)
{
    S3lPort* p = port_at(n);
    if (!p) return -1;
    Hooks hooks;
    if (!vazir_rom_read(address, p->header, 64)) memset(p->header, 0, 64);
    if (p->state != -1) nlsndStreamStop(p->stream);
    // Bit 7 is kept and the rest is replaced by the channel flag, so the caller's choice overrides
    // the ROM header's.
    p->header[9] = static_cast<u8>((p->header[9] & 0x80) | (channels == 2 ? 1 : 0));
    nlsndStreamSetHdInfo(p->stream, p->header);
    u32 format = p->header[8] & 3;
    u32 bits = static_cast<u32>(s3l_bits[format]);
    p->rom_start = p->rom_pos = address + 64;
    // A channel's 16 KiB ring is 0x20000 bits: 8192 samples at 16 bits, 32768 at 4 bits.
    p->ring_samples = 0x20000 / bits;
    p->half_bit = s3l_shift[format];
    p->size = le32(p->header + 12);
    p->remaining = channels == 2 ? p->size / 2 : p->size;
    p->loop = loop;
    // The count is taken off the data once per channel; a count larger than the data would
    // wrap the length so that the stream never ends: such a stream has no samples.
    u32 c46 = static_cast<u32>(p->header[46]) | static_cast<u32>(p->header[47]) << 8;
    u32 cut = c46 * static_cast<u32>(channels);
    u32 data = p->size > cut ? p->size - cut : 0;
    // Samples per channel. Stereo 16-bit data of 80000 bytes with a count of 100 leaves 79800
    // bytes, which is 39900 samples or 19950 a channel.
    p->length = channels == 2 ? (data * 8 / bits) / 2 : data * 8 / bits;
    p->state = -1;
    return 0;
}

void intr_port(int n)
{
    S3lPort& p = s_state.port[n];
    // The position is followed only from state 16, so a stream cannot end while its buffers are
    // first being filled. A length of 0 ends at the first call here.
    if (p.state >= 16) {
        p.position = nlsndStreamGetPlayPos(p.stream);
        // A position lower than the last one means the ring wrapped: 8000 then 100 in a ring of
        // 8192 gives 8192 + 100 played. Calls must come more than once a lap, or a lap goes
        // uncounted.
        if (p.position < p.last_position) p.played += p.ring_samples;
        p.last_position = p.position;
        if (static_cast<u64>(p.position) + p.played >= p.length) {
            nlsndStreamStop(p.stream);
            p.played = 0;
            p.rom_pos = p.rom_start;
            p.remaining = p.size / static_cast<u32>(p.channels);
            // A looping port goes back to state 0 and refills from the start on the next call;
            // otherwise it falls idle.
            p.state = p.loop ? 0 : -1;
            return;
        }
    }
    bool second = (p.position >> p.half_bit) & 1;
    if (p.channels == 1) {
        switch (p.state) {
        case 0:
            // Playback starts with just the first half filled; the next call must supply the
            // second before the driver reaches it.
            s3l_read(n, p.buf[0]), p.rom_pos += BLOCK, p.state = 1, p.last_position = 0;
            nlsndStreamStart(p.stream);
            break;
        case 1:
            s3l_read(n, p.buf[1]), p.rom_pos += BLOCK, p.state = 16;
            break;
        case 16:
            // The comma expression puts the copy, the advance and the state change all under the
            // condition, so the port waits here until the second half is playing.
            if (second) s3l_read(n, p.buf[0]), p.rom_pos += BLOCK, p.state = 17;
            break;
        case 17:
            if (!second) s3l_read(n, p.buf[1]), p.rom_pos += BLOCK, p.state = 16;
            break;
        }
        return;
    }
    // Stereo ROM data alternates 8 KiB blocks of channel 0 and channel 1, with a shorter last
    // pair. With 20000 bytes a channel the steps are 8192, 8192 and 3616. Both channels use the
    // same take, so remaining drops only after channel 1's block.
    u32 take = p.remaining < BLOCK ? p.remaining : BLOCK;
    switch (p.state) {
    case 0:
        s3l_read(n, p.buf[0]), p.rom_pos += BLOCK, p.state = 1;
        break;
    case 1:
        s3l_read(n, p.buf[2]), p.rom_pos += BLOCK, p.remaining -= take, p.state = 2;
        // Both channels have their first half by now, so they start together.
        nlsndStreamStart(p.stream);
        break;
    case 2:
        s3l_read(n, p.buf[1]), p.rom_pos += BLOCK, p.state = 3;
        break;
    case 3:
        s3l_read(n, p.buf[3]), p.rom_pos += BLOCK, p.remaining -= take, p.state = 16;
        p.last_position = 0;
        break;
    case 16:
        if (second) s3l_read(n, p.buf[0]), p.rom_pos += take, p.state = 17;
        break;
    case 17:
        // Channel 1 follows one call later without testing the position; its half is the one
        // channel 0 just refilled.
        s3l_read(n, p.buf[2]), p.rom_pos += take, p.remaining -= take, p.state = 18;
        break;
    case 18:
        if (!second) s3l_read(n, p.buf[1]), p.rom_pos += take, p.state = 19;
        break;
    case 19:
        s3l_read(n, p.buf[3]), p.rom_pos += take, p.remaining -= take, p.state = 16;
        p.last_position = 0;
        break;
    }
}

// The unused arguments give it the signature snd_defer takes.
int s3l_intr(int, int)
{
    for (int n = 0; n < 8; ++n)
        if (s_state.port[n].state != -1) intr_port(n);
    return 0;
}

u8 clamp_u(s32 v, s32 lo, s32 hi)
{
    return static_cast<u8>(v < lo ? lo : v > hi ? hi : v);
}

// value x 65536 + (stream x 16 + command) x 256 + status.
void send(const S3lPort& p, u32 status, u32 command, u32 value)
{
    // Stream 1, command 8, value 127 and status 0xA2 give 0x7F18A2.
    nlsndSeqRequest(value << 16 | ((static_cast<u32>(p.stream) * 16 + command) & 0xFF) << 8 |
                    status);
}

int s3l_set_volume(int n, int v)
{
    // n is used unchecked, so callers must have validated it.
    S3lPort& p = s_state.port[n];
    u8 vol = clamp_u(v, 0, 127);
    if (p.state >= 0) {
        send(p, 0xA2, 0, vol);
        if (p.channels == 2) send(p, 0xA2, 8, vol);
    } else {
        // An idle port keeps the volume in its header. Setting a new stream reloads that header
        // from ROM, so settings for it belong after the set-port call.
        p.header[49] = vol;
        if (p.channels == 2) p.header[53] = vol;
        nlsndStreamSetHdInfo(p.stream, p.header);
    }
    return 0;
}
} // namespace

void s3l_reset()
{
    for (auto& p : s_state.port) p = S3lPort{};
    // The staged bytes themselves can stay, as a cleared next_ok keeps them from being used.
    memset(s_state.next_ok, 0, sizeof s_state.next_ok);
    memset(s_state.next_rom, 0, sizeof s_state.next_rom);
}

s32 s3lInit(s32 mono, s32 stereo, s32 flags)
{
    Hooks hooks;
    s32 m = mono < 0 ? 0 : mono, st = stereo < 0 ? 0 : stereo;
    nlsndStreamInit(m, st, flags);
    for (auto& p : s_state.port) p.state = -1;
    int n = 0;
    // Mono ports take the low numbers and stereo ports follow, up to eight in all.
    for (int i = 0; i < m + st && n < 8; ++i, ++n) {
        S3lPort& p = s_state.port[n];
        int ch = i < m ? 1 : 2;
        p.channels = static_cast<s16>(ch);
        p.stream = static_cast<s16>(nlsndStreamOpen(ch));
        nlsndStreamGenerateHdInfo(p.header);
        nlsndStreamSetHdChs(p.header, ch);
        nlsndStreamSetHdOctFns(p.header, 0, 0);
        nlsndStreamSetHdVol(p.header, 0, 127);
        nlsndStreamSetHdPan(p.header, 0, ch == 2 ? 31 : 0);
        if (ch == 2) {
            nlsndStreamSetHdVol(p.header, 1, 127);
            nlsndStreamSetHdPan(p.header, 1, 15);
        }
        for (int c = 0; c < ch; ++c) {
            u32 size = 0;
            p.buf[2 * c] = nlsndStreamGetBufInfo(p.stream, c, &size);
            p.buf[2 * c + 1] = p.buf[2 * c] + 0x2000;
            // The refill depends on two halves of exactly 8 KiB, so any other buffer size fails
            // the set-up.
            if (size != 0x4000) return -1;
        }
    }
    // Mono count in the low byte, stereo count above it: 2 mono and 1 stereo give 258.
    return stereo <= 0 ? m : m + stereo * 256;
}

s32 s3lSetStereoPort(s32 port, u32 address, s32 loop)
{
    return set_port(port, address, loop, 2);
}

s32 s3lSetMonoPort(s32 port, u32 address, s32 loop)
{
    return set_port(port, address, loop, 1);
}

s32 s3lStartPort(s32 n)
{
    S3lPort* p = port_at(n);
    if (!p) return -1;
    Hooks hooks;
    // This only arms the port; the first copy and the stream start happen in s3lIntr.
    p->state = 0;
    p->played = 0;
    p->position = 0;
    p->rom_pos = p->rom_start;
    if (logging())
        host_log("s3l: port %d starts the stream at ROM %08X (frame %u)", n, p->rom_start - 64,
                 host_frame());
    return 0;
}

s32 s3lStopPort(s32 n)
{
    S3lPort* p = port_at(n);
    if (!p) return -1;
    Hooks hooks;
    p->state = -1;
    nlsndStreamStop(p->stream);
    return 0;
}

s32 s3lIntr()
{
    // A nonzero result means the call was taken over, so it must not also run here.
    if (snd_defer(s3l_intr, 0, 0)) return 0;
    Hooks hooks;
    s3l_intr(0, 0);
    return 0;
}

void s3l_stage()
{
    for (int n = 0; n < 8; ++n) {
        const S3lPort& p = s_state.port[n];
        // A port waiting for its half to come free keeps the same rom_pos, so its block is not
        // read again each frame.
        if (p.state == -1 || (s_state.next_ok[n] && s_state.next_rom[n] == p.rom_pos)) continue;
        rom_block(p.rom_pos, s_state.next[n]);
        s_state.next_ok[n] = 1;
        s_state.next_rom[n] = p.rom_pos;
    }
}

void s3lGetHeader(u32 address, void* out)
{
    Hooks hooks;
    if (!vazir_rom_read(address, out, 64)) memset(out, 0, 64);
}

s32 s3lSetVolume(s32 n, s32 v)
{
    // The check comes before deferring because s3l_set_volume indexes the ports directly.
    if (!port_at(n)) return -1;
    if (snd_defer(s3l_set_volume, n, v)) return 0;
    Hooks hooks;
    return s3l_set_volume(n, v);
}

s32 s3lSetPanpot(s32 n, s32 pan)
{
    S3lPort* p = port_at(n);
    if (!p) return -1;
    Hooks hooks;
    // Division truncates toward zero, so -3 to 3 counts as centre. On a mono port -20 gives 5 and
    // 20 gives 5 + 16 = 21. On a stereo port -20 gives 5 and 0x1F, 20 gives 0x0F and 21: one side
    // moves while the other stays at its limit.
    s32 q = pan / 4;
    u8 a, b;
    if (p->channels == 2) {
        a = pan > -64 && pan <= -4 ? static_cast<u8>(-q) : 0x0F;
        b = pan >= 4 && pan < 64 ? static_cast<u8>(q + 16) : 0x1F;
    } else {
        a = pan <= -64  ? 0x0F
            : pan >= 64 ? 0x1F
            : pan <= -4 ? static_cast<u8>(-q)
            : pan < 4   ? 0
                        : static_cast<u8>(q + 16);
        b = a;
    }
    if (p->state >= 0) {
        send(*p, 0xA2, 1, a);
        if (p->channels == 2) send(*p, 0xA2, 9, b);
    } else {
        p->header[50] = a;
        if (p->channels == 2) p->header[54] = b;
        nlsndStreamSetHdInfo(p->stream, p->header);
    }
    return 0;
}

s32 s3lSetFx(s32 n, s32 a_in, s32 b_in)
{
    S3lPort* p = port_at(n);
    if (!p) return -1;
    Hooks hooks;
    u8 a = clamp_u(a_in, 0, 15), b = clamp_u(b_in, 0, 15);
    if (p->state >= 0) {
        send(*p, 0xA2, 3, a), send(*p, 0xA2, 2, b);
        if (p->channels == 2) send(*p, 0xA2, 11, a), send(*p, 0xA2, 10, b);
    } else {
        // Two 4-bit values share a byte, a on top: 3 and 5 give 0x35. The clamp keeps them from
        // spilling into each other.
        p->header[51] = p->header[55] = static_cast<u8>(a * 16 + b);
        nlsndStreamSetHdInfo(p->stream, p->header);
    }
    return 0;
}

s32 s3lSetFxCh(s32 n, s32 ch, s32 a_in, s32 b_in)
{
    S3lPort* p = port_at(n);
    if (!p) return -1;
    Hooks hooks;
    u32 c = ch ? 1 : 0;
    u8 a = clamp_u(a_in, 0, 15), b = clamp_u(b_in, 0, 15);
    if (p->state >= 0) {
        // Channel 1's commands lie 8 above channel 0's.
        send(*p, 0xA2, 3 + 8 * c, a), send(*p, 0xA2, 2 + 8 * c, b);
    } else {
        p->header[51 + 4 * c] = static_cast<u8>(a * 16 + b);
        nlsndStreamSetHdInfo(p->stream, p->header);
    }
    return 0;
}

namespace {
s32 stream_cmd(s32 n, u32 command, s32 value, s32 lo, s32 hi)
{
    S3lPort* p = port_at(n);
    if (!p) return -1;
    Hooks hooks;
    // An idle port drops the value and still reports success, so these settings must follow
    // s3lStartPort.
    if (p->state >= 0) send(*p, 0xA1, command, clamp_u(value, lo, hi));
    return 0;
}
} // namespace

s32 s3lSetTranspose(s32 n, s32 t)
{
    // Centred on 64: -64 to 63 maps to 0-127, and -70 is held at 0.
    return stream_cmd(n, 8, t + 64, 0, 127);
}

s32 s3lSetDetune(s32 n, s32 d)
{
    return stream_cmd(n, 9, d + 64, 0, 127);
}

s32 s3lSetVolumeBias(s32 n, s32 b)
{
    // Limiting b before the addition keeps the sum from overflowing.
    return stream_cmd(n, 12, (b < -64 ? -64 : b > 63 ? 63 : b) + 64, 0, 127);
}

s32 s3lSetFilter(s32 n, s32 a, s32 b)
{
    S3lPort* p = port_at(n);
    if (!p) return -1;
    Hooks hooks;
    if (p->state >= 0)
        send(*p, 0xA1, 10, clamp_u(a, 0, 127)), send(*p, 0xA1, 11, clamp_u(b, 0, 31));
    return 0;
}

s32 s3lReq(u32 a, u32 b)
{
    u32 x = a * 4096 + b;
    // Swaps the low and third bytes into the request layout: a = 0xA20 and b = 0x0864 make x =
    // 0xA20864 and the code 0x6408A2.
    return nlsndSeqRequest((x & 0xFF00) | (x & 0xFF) << 16 | ((x >> 16) & 0xFF));
}

S3lView s3l_view(int n)
{
    // The mask wraps a port number outside 0-7 instead of rejecting it.
    const S3lPort& p = s_state.port[n & 7];
    return {p.state,  p.channels, p.stream,       p.length,
            p.played, p.rom_pos,  p.ring_samples, p.half_bit};
}
