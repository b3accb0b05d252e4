// Sound stream channels: up to eight double buffers at the top of sound RAM that a player
// keeps filling while the driver plays them, their slot table, the 64-byte stream headers
// and the start and stop requests.
#include "sound/snd.h"

#include "sound/aica.h"
#include "sound/arm7.h"

#include <cstring>

namespace {
// Divides the top of sound RAM into stream buffers and tracks each one's life in a table of eight
// slots. nlsndStreamInit lays out the buffers and tells the driver; a player then opens a slot,
// sets its header, starts it, stops it and closes it. State 0 is free, 1 is open and 255 has no
// buffer. Each slot also has an area of words in low sound RAM, shared with the driver. Calls made
// in the wrong state do nothing or return 0 or an error.
constexpr u32 SH4_TO_ARM = 0x5F800000;
// Eight areas of 96 bytes run from 0x100 to 0x400, where the request ring begins. The 64-byte
// header fills each area from offset 32 to its end.
constexpr u32 AREA = 0x100, AREA_STEP = 96;
constexpr u32 CODE_FLOOR = 0x8000; // the driver's code: no buffer may reach down into it

struct State {
    u32 stream_start;
    u32 ram_size;
    u32 stream_size;
    SndStreamSlot stream[8];
};
State s_state;

const u8 DEFAULT_HEADER[64] = {
    0x53, 0x50, 0x53, 0x44, 0x00, 0x01, 0x00, 0x04, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00,
    0xF7, 0x1F, 0xF7, 0x1F, 0xF7, 0x1F, 0xF7, 0x1F, 0xF7, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x04, 0x01,
    0x00, 0x00, 0x00, 0x78, 0xDF, 0x07, 0x1F, 0x3C, 0x00, 0x00, 0x22, 0x56, 0x00, 0x00, 0x00, 0x00,
    0x0F, 0x7F, 0x00, 0x00, 0x0F, 0x7F, 0x00, 0x00, 0x0F, 0x7F, 0x00, 0x00, 0x0F, 0x7F, 0x00, 0x00,
};

struct Hooks {
    Hooks() { snd_call_begin(); }
    ~Hooks() { snd_call_end(); }
};

// Only the low 16 bits count, so 0x10002 means slot 2; null for anything outside 0-7.
SndStreamSlot* slot(s32 n)
{
    s16 i = static_cast<s16>(n);
    return i >= 0 && i < 8 ? &s_state.stream[i] : nullptr;
}

void unavailable(SndStreamSlot& s)
{
    s.state = 255;
    s.started = 0;
    s.buffer[0] = s.buffer[1] = 0xFFFFFFFFu;
}

u32 area_word(const SndStreamSlot& s, u32 at)
{
    return snd_word(s.area + at);
}
} // namespace

void snd_stream_reset()
{
    s_state = State{};
    for (u32 i = 0; i < 8; ++i) {
        unavailable(s_state.stream[i]);
        s_state.stream[i].area = AREA + AREA_STEP * i;
    }
}

// reserved_word is the address of the word holding the reserved size, not the size itself;
// nlsndStreamInit reads it later.
void snd_stream_setup(u32 reserved_word, u32 ram_size)
{
    snd_stream_reset();
    s_state.stream_start = reserved_word;
    s_state.ram_size = ram_size;
}

const SndStreamSlot* snd_stream_slot(int n)
{
    return static_cast<u32>(n) < 8 ? &s_state.stream[n] : nullptr;
}

u32 snd_stream_size()
{
    return s_state.stream_size;
}

s32 nlsndStreamInit(s32 mono_in, s32 stereo_in, s32 flags)
{
    Hooks hooks;
    s32 mono = static_cast<s16>(mono_in), stereo = static_cast<s16>(stereo_in);
    if (static_cast<s16>(flags) != 0) return -2;
    // A negative count would hand out buffers below the others (into the driver's code) or
    // at wrapped addresses: refused like too many.
    if (mono < 0 || stereo < 0 || mono + 2 * stereo > 8) return -1;
    // The layout cannot change under an open stream; all must be closed first.
    for (const auto& s : s_state.stream)
        if (s.state == 1) return -3;
    bool on = snd_enabled() && snd_inited() && aica_ram;
    s32 count = mono + 2 * stereo;
    u32 size = 0, b = 0, top = 0;
    if (count > 0) {
        u32 space = on ? snd_word(0x8C) : 0;
        u32 c = static_cast<u32>(count);
        // The driver's space is shared evenly, less 64 bytes a buffer, and rounded down to 32:
        // 0x8000 bytes for four buffers give 0x1FC0 each, spaced 0x2000 apart. With sound off,
        // space is 0, the subtraction wraps and the cap gives 0x4000.
        u32 per = ((space - 64 * c) / c) & 0x7FFFFFE0u;
        size = per > 0x4000 ? 0x4000 : per;
        b = size + 64;
        u32 reserved = 0;
        if (on) reserved = (snd_word(s_state.stream_start & snd_ram_mask()) + 31) & ~31u;
        // The reserved size is the driver's word: buffers that would not fit between the
        // driver's code and its reserved area are refused.
        u64 need = static_cast<u64>(b) * c + reserved + CODE_FLOOR;
        if (need > s_state.ram_size) {
            for (auto& s : s_state.stream) unavailable(s);
            return -1;
        }
        // Start of the highest buffer; the loops below hand out buffers downwards from here.
        top = s_state.ram_size - b - reserved;
    }
    snd_set_word(0xA0, static_cast<u32>(mono));
    snd_set_word(0xA4, static_cast<u32>(stereo));
    s_state.stream_size = size;
    snd_set_word(0xA8, b);
    s32 n = 0;
    for (; n < mono && n < 8; ++n) {
        SndStreamSlot& s = s_state.stream[n];
        // The slot keeps the address as the SH4 side sees it, while the driver's words get the
        // plain offset. A second buffer of 0 marks the slot as mono, which nlsndStreamOpen relies
        // on. Bit size and rate carry over.
        s = {0, 0, s.bits, {top - SH4_TO_ARM, 0}, s.rate, AREA + AREA_STEP * static_cast<u32>(n)};
        snd_set_word(s.area + 12, top);
        snd_set_word(s.area + 16, 0);
        top -= b;
    }
    // A stereo stream takes one slot but two neighbouring buffers, the first at the lower address.
    for (s32 k = 0; k < stereo && n < 8; ++k, ++n) {
        SndStreamSlot& s = s_state.stream[n];
        s = {0,      0,
             s.bits, {top - b - SH4_TO_ARM, top - SH4_TO_ARM},
             s.rate, AREA + AREA_STEP * static_cast<u32>(n)};
        snd_set_word(s.area + 12, top - b);
        snd_set_word(s.area + 16, top);
        top -= 2 * b;
    }
    for (; n < 8; ++n) unavailable(s_state.stream[n]);
    // Sent last, so the counts, spacing and addresses are in place before the driver sees the
    // request.
    nlsndSeqRequest(0x000000A1);
    return 0;
}

s32 nlsndStreamOpen(s32 kind_in)
{
    Hooks hooks;
    s16 kind = static_cast<s16>(kind_in);
    if (kind != 1 && kind != 2) return -1;
    for (s32 n = 0; n < 8; ++n) {
        SndStreamSlot& s = s_state.stream[n];
        // Takes the first free slot whose buffer count matches: kind 1 needs one buffer, kind 2
        // needs two.
        if (s.state != 0 || (s.buffer[1] != 0) != (kind == 2)) continue;
        s.state = 1;
        s.started = 0;
        return n;
    }
    return -1;
}

void nlsndStreamClose(s32 n)
{
    Hooks hooks;
    SndStreamSlot* s = slot(n);
    // A started stream stays open; it has to be stopped first.
    if (s && s->state == 1 && !s->started) s->state = 0;
}

void nlsndStreamSetHdInfo(s32 n, const void* header)
{
    Hooks hooks;
    SndStreamSlot* s = slot(n);
    if (!s || s->state != 1 || s->started || !header) return;
    const u8* h = static_cast<const u8*>(header);
    if (aica_ram) {
        u32 o = (s->area + 32) & aica_ram_mask;
        memcpy(aica_ram + o, h, 64);
        arm7_code_written(o, 64);
    }
    // Little-endian rate: bytes 0x44 and 0xAC give 44100.
    s->rate = static_cast<u32>(h[42]) | static_cast<u32>(h[43]) << 8;
    static const s16 bits[4] = {16, 8, 4, 4};
    // Format bytes 0 to 3 give 16, 8, 4 and 4 bits; other values leave the old size.
    if (h[8] < 4) s->bits = bits[h[8]];
}

void nlsndStreamStart(s32 n)
{
    Hooks hooks;
    SndStreamSlot* s = slot(n);
    if (!s || s->state != 1 || s->started) return;
    // The slot number goes in from bit 12: slot 3 sends 0x31A1.
    nlsndSeqRequest(static_cast<u32>(static_cast<s16>(n)) * 0x1000 + 0x1A1);
    s->started = 1;
}

void nlsndStreamStop(s32 n)
{
    Hooks hooks;
    SndStreamSlot* s = slot(n);
    if (!s || s->state != 1 || !s->started) return;
    if (snd_enabled() && snd_inited() && aica_ram) {
        // Words 4 and 8 of the area hold chip register addresses, zero if there is none.
        u32 c = area_word(*s, 4);
        if (c) {
            u32 v = aica_sh4_read32(c) & 0x7FF;
            // The mask clears the key-on bit (14). Setting bit 15 makes key changes take effect,
            // so it is written last, after both registers are cleared, and both channels stop
            // together.
            aica_sh4_write32(c, v);
            u32 c2 = area_word(*s, 8);
            // Word 40 covers header bytes 8-11, so this tests the layout in byte 9, where 1 means
            // two channels.
            if (((area_word(*s, 40) >> 8) & 3) == 1 && c2)
                aica_sh4_write32(c2, aica_sh4_read32(c2) & 0x7FF);
            aica_sh4_write32(c, v | 0x8000);
        }
    }
    nlsndSeqRequest(static_cast<u32>(static_cast<s16>(n)) * 0x1000 + 0x2A1);
    s->started = 0;
}

// The address is the SH4 side's, and the size leaves out the 64 extra bytes between buffers. If
// the slot is not open, size_out is not written.
u32 nlsndStreamGetBufInfo(s32 n, s32 which, u32* size_out)
{
    SndStreamSlot* s = slot(n);
    if (!s || s->state != 1) return 0;
    if (size_out) *size_out = s_state.stream_size;
    return s->buffer[which ? 1 : 0];
}

u32 nlsndStreamGetFreq(s32 n)
{
    SndStreamSlot* s = slot(n);
    return s && s->state == 1 ? s->rate : 0;
}

s32 nlsndStreamGetBitSize(s32 n)
{
    SndStreamSlot* s = slot(n);
    return s && s->state == 1 ? s->bits : 0;
}

// The hooks sync first because the position is read from sound RAM, not from the slot.
u32 nlsndStreamGetPlayPos(s32 n)
{
    Hooks hooks;
    SndStreamSlot* s = slot(n);
    return s && s->state == 1 && s->started ? area_word(*s, 20) : 0;
}

void nlsndStreamGenerateHdInfo(void* header)
{
    memcpy(header, DEFAULT_HEADER, 64);
}

// Octave above bit 11, fns below: octave 1 with fns 0x100 stores 0x0900.
void nlsndStreamSetHdOctFns(void* header, s32 octave, s32 fns)
{
    u16 v = static_cast<u16>(octave * 2048 | fns);
    memcpy(static_cast<u8*>(header) + 34, &v, 2);
}

// Keeps bit 7 of the byte; counts other than 1, 2 and 4 change nothing.
void nlsndStreamSetHdChs(void* header, s32 channels)
{
    u8* h = static_cast<u8*>(header);
    int layout = channels == 1 ? 0 : channels == 2 ? 1 : channels == 4 ? 2 : -1;
    if (layout >= 0) h[9] = static_cast<u8>((h[9] & 0x80) | layout);
}

void nlsndStreamSetHdVol(void* header, s32 ch, s32 volume)
{
    // The unsigned test also refuses negative channels; channel 3 writes byte 61, inside the
    // 64-byte header.
    if (static_cast<u32>(ch) < 4) static_cast<u8*>(header)[49 + 4 * ch] = static_cast<u8>(volume);
}

void nlsndStreamSetHdPan(void* header, s32 ch, s32 pan)
{
    if (static_cast<u32>(ch) < 4) static_cast<u8*>(header)[50 + 4 * ch] = static_cast<u8>(pan);
}
