// The native driver's request path: the internal queue and the request ring taken in each
// main-loop pass, the reply ring, and the command interpreter with the system controls and
// the stream commands. Anything it does not implement gives up to the driver's own routine.
#include "sound/arm7.h"
#include "sound/snd_drv_int.h"

namespace drv {

namespace {

// Ring words carry the status in their lowest byte, and reversing puts it on top, where the
// command code expects it: 0x407F3C90 becomes 0x903C7F40, status 0x90, data 0x3C and 0x7F, last
// byte 0x40.
u32 bswap(u32 w)
{
    return __builtin_bswap32(w);
}

// The driver's own command routine for a queued request the native code gave up on: the
// stack as the driver's queue loop has it, then the routine on the interpreter.
void queued_by_arm(u32 word, u32 left)
{
    // r8 and the stack word below hold how many requests this pass may still take: with a limit of
    // 4 and the second one handed over, left is 2.
    Arm7Regs r;
    arm7_get_regs(&r);
    r.r[8] = left;
    arm7_set_regs(&r);
    wr32(g_pass.sp - 4, 0x604);
    wr32(g_pass.sp - 8, left);
    arm_call(0x41C4, 0x6C4, g_pass.sp - 8, word);
}

// Tracks are stepped only after a start that returned 1 and did not give up, so an abandoned start
// does not go on changing state.
int long_body(u32 rev)
{
    if ((rev >> 24) == 0xA0) return driver_message(rev);
    int r = sound_start(rev);
    if (r == 1 && !gave_up()) tracks();
    return r;
}

// A system control's immediate part, or a sound start, straight from the ring.
void long_message(u32 rev, u32 ring_index)
{
    // A negative result sends the word to the interpreter instead. The registers and stack word
    // set below are the ring loop's, with r5 the read offset already moved past this word.
    if (journaled(long_body, rev) >= 0) return;
    Arm7Regs r;
    arm7_get_regs(&r);
    r.r[5] = ring_index;
    r.r[6] = 1024;
    r.r[7] = 64;
    arm7_set_regs(&r);
    wr32(g_pass.sp - 4, 0x610);
    arm_call(0x6D6C, 0x7C8, g_pass.sp - 20, rev);
}

void echo(u32 status, u32 rev)
{
    // The test is for exactly 1: system command 10 sets bit 1, making the value 3, which silences
    // the echo until command 11 clears it.
    if (m8(V_ECHO) != 1) return;
    if (status == 0xA0) {
        // This is the low byte of the reversed word that requests() has just stored. When it
        // changes, an extra reply goes out ahead of the echo; a new value of 3 gives 0xA01A0300.
        u32 pb = m8(M_LAST_REV);
        if (pb != m8(V_LAST_ECHO)) {
            wr8(V_LAST_ECHO, pb);
            reply(0xA01A0000 | pb << 8);
        }
    }
    reply(rev);
}

// Bits 4 to 6 pick one of eight 96-byte areas: 0x21 gives area 2, 192 bytes in.
u32 area(u32 d1)
{
    return STREAM_AREAS + 96 * ((d1 >> 4) & 7);
}

// 255 stands for no slot, as stream_start stores it for a stream without a second channel.
void end_slot_byte(u32 s)
{
    if (s != 255) channel_end(s);
}

// The inverted level-table byte at a clamped index: a total level.
u32 table_level(s32 index)
{
    if (index < 0) index = 0;
    if (index > 127) index = 127;
    return ~m8(LEVEL_TABLE + static_cast<u32>(index)) & 0xFF;
}

// Starting a stream whose active bit is already set does nothing, so its slots are not taken
// twice. The slot numbers and channel addresses kept in the area are what stream_stop and
// stream_level work from later.
void stream_start(u32 d1)
{
    u32 a = area(d1), k = (d1 >> 4) & 7;
    if (m8(a) & 0x80) return;
    wr8(a, m8(a) | 0x80);
    u32 s1 = record_slot(k, 0);
    if (s1 == 255 || gave_up()) return;
    wr8(a + 2, s1);
    wr32(a + 4, 0x700000 + s1 * 128);
    record_channel(a, s1 * 128, m32(a + 12));
    u32 last = s1 * 128;
    if ((m8(a + 41) & 3) == 1) {
        u32 s2 = record_slot(k, 1);
        if (s2 == 255 || gave_up()) return;
        wr8(a + 3, s2);
        wr32(a + 8, 0x700000 + s2 * 128);
        record_channel(a, s2 * 128, m32(a + 16));
        record_pan(a, s2 * 128, 84);
        last = s2 * 128;
    } else {
        wr8(a + 3, 255);
        wr32(a + 8, 0);
    }
    // On the AICA, one write with the key-on execute bit acts on the key-on bits of all channels,
    // so it comes last, once both channels of a pair are set up.
    chip_wr8(last + 1, chip_rd8(last + 1) | 0xC0);
}

// The slot bytes must be used before they are cleared. Zeroed channel addresses make a later
// stream_level store its value without touching the chip.
void stream_stop(u32 d1)
{
    u32 a = area(d1);
    if (!(m8(a) & 0x80)) return;
    wr8(a, m8(a) & 0x7F);
    end_slot_byte(m8(a + 2));
    end_slot_byte(m8(a + 3));
    wr32(a + 4, 0);
    wr32(a + 8, 0);
    wr32(a + 20, 0);
    wr8(a + 2, 0);
    wr8(a + 3, 0);
}

void streams_set_up()
{
    // A stereo stream counts as two buffers: 2 mono and 1 stereo with 0x1000-byte buffers need
    // 0x4000 bytes.
    u32 bytes = (m32(M_MONO) + 2 * m32(M_STEREO)) * m32(M_STREAM_BUF);
    wr32(V_STREAM_BYTES, bytes);
    u32 u = m32(V_SPACE1) - m32(V_SPACE4) - m32(V_SPACE0);
    wr32(M_STREAM_SPACE, u - m32(V_SPACE2));
    wr32(M_PACK_SPACE, u - bytes);
}

// The low four bits of the first data byte are the operation, the next three the stream. Codes
// without a case count as done and change nothing.
void stream_control(u32 w)
{
    u32 d1 = (w >> 16) & 0xFF, d2 = (w >> 8) & 0xFF;
    if (d2 & 0x80) return give_up();
    switch (d1 & 15) {
    case 0:
        streams_set_up();
        break;
    case 1:
        stream_start(d1);
        break;
    case 2:
        stream_stop(d1);
        break;
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        give_up();
        break;
    default:
        break;
    }
}

void stream_level(u32 w)
{
    u32 d1 = (w >> 16) & 0xFF, d2 = (w >> 8) & 0xFF;
    if ((d2 & 0x80) || (d1 & 7)) return give_up();
    u32 a = area(d1);
    bool second = d1 & 8;
    // The level is stored before the channel check, so it is kept even when no channel is running.
    wr8(a + (second ? 85 : 81), d2);
    u32 ch = m32(a + (second ? 8 : 4));
    if (ch == 0 || ch == 0xFFF00000) return;
    // 64 in the area's byte is neutral. The sum is made signed before subtracting, so 10 + 20 - 64
    // gives -34 and clamps to index 0 instead of wrapping to a huge one.
    u32 level = table_level(static_cast<s32>(d2 + m8(a + 1)) - 64);
    if (g_fault == 3) {
        level = 0x20;
        g_fault = 0;
    }
    // The mask leaves the channel's register offset: slot 3 is stored as 0x700180, so the write
    // goes to 0x180 + 0x29 = 0x1A9.
    chip_wr8((ch & 0x7FFF) + 0x29, level);
}

// Every stream-voice record loses its active bit and ends its entries' voices.
void stream_voices_off()
{
    for (u32 n = 0; n < 16; n++) {
        u32 rec = STREAM_VOICES + 96 * n, f = m8(rec);
        wr8(rec, f & 0x7F);
        // Entry 0 is passed over when the record was not active; the others are examined either
        // way.
        for (u32 e = (f & 0x80) ? 0 : 1; e < 16; e++) {
            u32 ent = rec + 32 + 4 * e;
            if (!(m8(ent) & 0x80)) continue;
            end_slot_byte(m8(ent + 2));
            end_slot_byte(m8(ent + 3));
            // In little-endian order this clears the entry's flag byte and sets both slot bytes to
            // 255, no slot.
            wr32(ent, 0xFFFF0000);
        }
    }
}

void system_command(u32 w)
{
    u32 d2 = (w >> 8) & 0xFF, pb = w & 0xFF;
    switch (d2) {
    case 1:
    case 4:
        stream_voices_off();
        if (d2 == 1) {
            for_slots(slot_end, 18192, 0);
            reset_patches(PORTS_ALL);
        }
        break;
    case 2:
        for_slots(slot_end_first, 18208, 0);
        reset_patches(PORTS_ALL);
        break;
    case 3:
    case 19:
        for_slots(slot_end_second, 18224, d2 == 19 ? 7 : 0);
        // Bit 0x40 marks a word that requests() already ran through long_message when it came off
        // the ring; without the test its message would be carried out twice.
        if (!(pb & 0x40)) driver_message(w);
        break;
    case 8:
    case 9:
        chip_wr8(0x2801, (m8(M_OUTPUT) & 0x7F) | (d2 == 9 ? 0x80 : 0));
        break;
    case 10:
        wr8(V_ECHO, m8(V_ECHO) | 2);
        break;
    case 11:
        wr8(V_ECHO, m8(V_ECHO) & ~2u);
        break;
    case 15:
        wr8(V_ECHO, m8(V_ECHO) | 1);
        break;
    case 16:
        wr8(V_ECHO, m8(V_ECHO) & ~1u);
        break;
    case 17:
        for_slots(slot_end, 18192, 7);
        // The mask also drops the 0x40 mark that requests() adds to ring words.
        reset_patches(pb & 7);
        break;
    case 18:
        for_slots(slot_end_first, 18208, 7);
        reset_patches(pb & 7);
        break;
    case 32:
        wr8(V_STATE2, 1);
        break;
    case 56:
        wr8(V_FLAG56, 1);
        break;
    default:
        break;
    }
}

void system_control(u32 w)
{
    u32 d1 = (w >> 16) & 0xFF, d2 = (w >> 8) & 0xFF, pb = w & 0xFF;
    switch (d1) {
    case 0:
        system_command(w);
        break;
    case 1:
    case 2:
    case 7:
    case 24:
    case 25:
    case 26:
    case 27:
    case 40:
    case 41:
    case 48:
    case 56:
    case 57:
        give_up();
        break;
    case 3:
    case 6:
    case 9:
    case 10:
        if (!(pb & 0x40)) driver_message(w);
        break;
    case 4:
        track_level(w, 20);
        break;
    case 5:
        track_level(w, 22);
        break;
    case 16:
        track_level(w, 21);
        break;
    case 17:
        track_level(w, 23);
        break;
    case 28:
        wr8(PORTS + 32 * (pb & 7) + 6, d2);
        for_slots(slot_volume, 15216, 7);
        break;
    default:
        break;
    }
}

} // namespace

// The queue holds 256 words, with byte offsets wrapping from 1020 to 0. A word arriving when it is
// full is dropped.
void queue_put(u32 word)
{
    u32 fill = m32(V_QUEUE_FILL);
    if (fill >= 256) return;
    u32 at = m32(V_QUEUE_WR) & 0x3FC;
    wr32(QUEUE + at, word);
    wr32(V_QUEUE_FILL, fill + 1);
    wr32(V_QUEUE_WR, at == 1020 ? 0 : at + 4);
}

void reply(u32 word)
{
    u32 fill = m8(V_REPLY_FILL);
    // Fill and position are byte counts kept in single bytes. Stopping at 252, or 63 words, keeps
    // the fill from reaching 256, which would read back as empty.
    if (fill >= 252) return;
    u32 at = m8(V_REPLY_WR);
    wr32(REPLIES + (at & 0xFC), word);
    wr8(V_REPLY_WR, at + 4);
    wr8(V_REPLY_FILL, fill + 4);
}

// The result is 1 even after giving up; that is signalled through give_up() and not by the return
// value.
int command_c(u32 w)
{
    u32 s = w >> 24;
    if (!(s & 0x80) || s >= 0xF0) {
        give_up();
        return 1;
    }
    switch (s >> 4) {
    case 0x8:
        note_off(w);
        break;
    case 0x9:
        if (((w >> 8) & 0xFF) == 0)
            note_off(w);
        else
            note_on(w);
        break;
    case 0xA:
        if (s == 0xA0)
            system_control(w);
        else if (s == 0xA1)
            stream_control(w);
        else if (s == 0xA2)
            stream_level(w);
        else if (s <= 0xA7)
            give_up();
        else if (s <= 0xAD && !(w & 0x40) && sound_start(w) == 1 && !gave_up())
            tracks();
        break;
    case 0xB:
        controller(w);
        break;
    case 0xC:
        program_change(w);
        break;
    case 0xE:
        pitch_bend(w);
        break;
    default:
        break;
    }
    return 1;
}

// Queued requests run first, then the ring is drained into the queue, so ordinary ring words wait
// for a later pass, while system controls and sound starts also or instead act at once.
void requests()
{
    // The stored limit is one less than the count, so 0 still takes one request.
    const u32 n = m8(V_QUEUE_PER_PASS) + 1;
    for (u32 i = 0; i < n; i++) {
        u32 fill = m32(V_QUEUE_FILL);
        if (fill == 0) break;
        u32 at = m32(V_QUEUE_RD) & 0x3FC;
        u32 w = m32(QUEUE + at);
        // The entry is removed before its command runs, so the queue is already consistent if the
        // command goes to the interpreter.
        wr32(V_QUEUE_FILL, fill - 1);
        wr32(V_QUEUE_RD, at == 1020 ? 0 : at + 4);
        wr32(V_REQUEST, w);
        if ((w & 0x80000000) && journaled(command_c, w) < 0) {
            queued_by_arm(w, n - i - 1);
            if (g_pass.stopped) return;
        }
    }
    // Testing for room before taking a word means queue_put cannot drop it; what does not fit
    // stays in the ring.
    while (m32(V_QUEUE_FILL) < 256) {
        u32 at = m32(M_RING_RD) & 0xFC;
        u32 w = m32(RING + at);
        if (!w) break;
        wr32(M_LAST, w);
        // A zero word ends the drain, so a taken entry must be cleared or it would be read again
        // after the 64-word ring wraps.
        wr32(RING + at, 0);
        at = (at + 4) & 0xFC;
        wr32(M_RING_RD, at);
        u32 rev = bswap(w);
        wr32(M_LAST_REV, rev);
        u32 s = w & 0xFF;
        if (s == 0xA0) {
            // The queued copy carries the mark and long_message gets the plain word, so the
            // immediate part runs now and the rest from the queue.
            queue_put(rev | 0x40);
            long_message(rev, at);
        } else if (s >= 0xA8 && s <= 0xAD) {
            long_message(rev, at);
        } else {
            queue_put(rev);
        }
        if (g_pass.stopped) return;
        echo(s, rev);
    }
}

} // namespace drv
