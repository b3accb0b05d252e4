/* The mirrored driver's command interpreter: notes and their voices on the chip's channels,
   controllers, program changes, pitch bends, the system controls and the stream commands.
   Every case the host's native driver gives up on is handled here in a simple way of this
   driver's own, noted where it happens. */
#include "mirror.h"

/* ---- slots, lists and chip channels -------------------------------------------------------- */

static u32 rec(u32 s)
{
    /* Slot s owns chip channel s, whose registers start at s * 128. Byte 0 of its record holds
       flags: 0x80 active, 0x40 on the layered list, 0x20 released, 0x10 stream voice, 8 ignores
       note-offs, 4 not to be cut or taken over, 2 note-off waiting for the hold to end, 1 held.
       The word at +4 is the request that started the voice; +12 and +28 point to its split and
       zone, +24 is its pitch, +48 its remaining slide, and bytes 16 and 17 are its list links. */
    return SLOTS + 64 * s;
}

/* Signed 7-bit value, bit 7 dropped: 0x3F is 63, 0x40 is -64 and 0x7F is -1. */
static s32 sx7(u32 v)
{
    return (s32)((v & 0x7F) ^ 0x40) - 0x40;
}

/* Bit 0x40 is the key state and 0x80 makes the chip act on it. The low three bits, which hold the
   loop flag and part of the format, are kept. */
static void key_off(u32 c)
{
    CB(c + 1) = (CB(c + 1) & 7) | 0x80;
}

/* A list header is three bytes: count, first slot, last slot. New slots go to the tail, so the
   first is the oldest, which slot_alloc relies on. A link of 255 ends the chain. */
static void list_add(u32 list, u32 s)
{
    u32 r = rec(s), n = B(list);
    if (n) {
        u32 last = B(list + 2);
        B(rec(last) + 17) = s;
        B(r + 16) = last;
    } else {
        B(list + 1) = s;
        B(r + 16) = 255;
    }
    B(r + 17) = 255;
    B(list + 2) = s;
    B(list) = n + 1;
}

/* The slot must be on this very list, as nothing here checks it. When the last one goes, the
   header's first and last bytes stay stale; list_add writes both anew. */
static void list_remove(u32 list, u32 s)
{
    u32 r = rec(s), n = B(list);
    if (n == 0) return;
    if (n == 1) {
        B(list) = 0;
        return;
    }
    u32 prev = B(r + 16), next = B(r + 17);
    if (B(list + 1) == s)
        B(list + 1) = next;
    else
        B(rec(prev) + 17) = next;
    if (B(list + 2) == s)
        B(list + 2) = prev;
    else
        B(rec(next) + 16) = prev;
    B(list) = n - 1;
}

/* The level goes to silence before the key-off, and register 0 is zeroed only after the write of
   0x80 has carried the key-off out. */
static void channel_clear(u32 c)
{
    static const u8 words[8] = {0, 4, 8, 12, 24, 28, 32, 36};
    CB(c + 41) = 255;
    CB(c + 40) = 32;
    CW(c + 64) = 0x1F1F;
    CW(c + 68) = 0x1F1F;
    CW(c + 20) = 0x3C1F;
    CB(c + 1) = 0x80;
    for (u32 i = 0; i < 8; i++) CW(c + words[i]) = 0;
}

/* Gives a voice's slot back: silences the channel, unlinks the record, clears its flags and puts
   the slot at the write end of the free ring. A slot that is not active is left alone, so ending
   it twice does not put it in the ring twice. */
void channel_end(u32 s)
{
    u32 r = rec(s), f = B(r);
    if (!(f & 0x80)) return;
    /* Such a voice has an entry word elsewhere that names it; the word gets the same ended mark
       that stream_voices_off writes. */
    if ((f & 0x0C) == 0x0C && W(r + 60)) W(W(r + 60)) = 0xFFFF0000;
    channel_clear(s * 128);
    /* The layered flag is tested first because a released layered voice carries 0x20 too but stays
       on the layered list. */
    list_remove(f & 0x40 ? L_LAYERED : f & 0x20 ? L_RELEASED : L_PLAYING, s);
    B(r) = 0;
    u32 at = B(V_FREE_WR);
    B(FREE_RING + (at & 63)) = s;
    B(V_FREE_WR) = (at + 1) & 63;
    B(V_USED) = B(V_USED) - 1;
}

/* A slot for a new voice, or 255. A full layered list and a protected victim start
   nothing here. */
static u32 slot_alloc(u32 kind)
{
    if ((kind & 1) && B(L_LAYERED) >= B(V_LAYERED_MAX)) return 255;
    u32 used = B(V_USED);
    /* While a slot is free it comes from the ring, and 255 marks the ring entry as taken. */
    if (used < 64) {
        B(V_USED) = used + 1;
        u32 at = B(V_FREE_RD) & 63, s = B(FREE_RING + at);
        B(FREE_RING + at) = 255;
        B(V_FREE_RD) = (at + 1) & 63;
        return s < 64 ? s : 255;
    }
    /* With all 64 in use the oldest released voice gives way, or else the oldest playing one;
       layered voices are not taken over. The slot passes straight to its new owner, so neither
       V_USED nor the ring changes. */
    u32 list = B(L_RELEASED) ? L_RELEASED : B(L_PLAYING) ? L_PLAYING : 0;
    if (!list) return 255;
    u32 s = B(list + 1);
    if (s >= 64 || (B(rec(s)) & 4)) return 255;
    list_remove(list, s);
    channel_clear(s * 128);
    return s;
}

/* Mask 0x14 spares stream voices and those marked as not to be cut. */
static void slot_end(u32 s)
{
    u32 f = B(rec(s));
    if ((f & 0x80) && !(f & 0x14)) channel_end(s);
}

/* As slot_end, but layered voices are spared too. */
static void slot_end_first(u32 s)
{
    u32 f = B(rec(s));
    if ((f & 0x80) && !(f & 0x54)) channel_end(s);
}

/* The counterpart of slot_end_first: ends layered voices only. */
static void slot_end_second(u32 s)
{
    u32 f = B(rec(s));
    if ((f & 0xC0) == 0xC0 && !(f & 0x14)) channel_end(s);
}

/* Applies fn (with value) to every active voice whose request agrees in the bits of mask. */
static void for_slots_with(void (*fn)(u32, u32), u32 value, u32 marker, u32 mask)
{
    /* The request compared is the word in V_REQUEST, not an argument, so it must hold the current
       command before any handler runs. A mask of 0 matches every request, 7 one port, and CHANNEL
       one channel of one port. The loop goes by slot number, not by list links, so fn may end the
       slot it is given. */
    W(V_ROUTINE) = marker;
    u32 request = W(V_REQUEST);
    for (u32 s = 0; s < 64; s++) {
        u32 r = rec(s);
        if ((B(r) & 0x94) == 0x80 && ((W(r + 4) ^ request) & mask) == 0) fn(s, value);
    }
}

static void call_plain(u32 s, u32 fn)
{
    ((void (*)(u32))fn)(s);
}

/* The plain function travels as the value argument, which works because pointers on the sound CPU
   are 32 bits wide. */
static void for_slots(void (*fn)(u32), u32 marker, u32 mask)
{
    for_slots_with(call_plain, (u32)fn, marker, mask);
}

/* ---- pitch, level and modulation ----------------------------------------------------------- */

u32 pitch_reg(s32 x)
{
    /* Pitch counts 256 to the semitone, so 3072 to the octave. The register takes the octave from
       bit 11 up and a fraction from the table, one halfword per 4 units: 3328 is octave 1 with
       remainder 256, table byte 128. */
    s32 oct, r;
    if (x >= 0) {
        oct = x / 3072;
        r = x - 3072 * oct;
    } else {
        /* Negative pitches round down to the octave below: -256 becomes octave -1 with remainder
           2816. An exact octave such as -3072 becomes octave -2 with remainder 3072, so it reads
           the table entry just past the 768 that the other remainders use. */
        r = x % 3072;
        if (r < 0) r += 3072;
        if (r == 0) r = 3072;
        oct = (x - r) / 3072;
    }
    return (((u32)oct * 2048) & 0x7800) + H(FREQ_TABLE + (u32)r / 2);
}

static s32 note_pitch(u32 P, u32 Wp, u32 Z, u32 n)
{
    /* Coarse tuning counts in semitones and fine tuning in 64ths of one, from the split and from
       the zone. */
    s32 x = sx7(B(Wp + 12)) * 256 + (s8)B(Z + 10) * 256 + sx7(B(Wp + 13)) * 4 + (s8)B(Z + 11) * 4;
    /* Only tones of kind 0 follow the key; note 60 plays their samples untransposed. */
    if (B(W(P + 4)) == 0) x += ((s32)n - 60) * 256;
    /* 64 is the centre. The upper side counts from 63 so that 127 reaches the whole range: with a
       range of 2, 64 * 2 * 4 = 512, two semitones. On the lower side 0 gives -512 for the same
       range. */
    s32 b = B(P + 18);
    if (b > 64)
        x += (b - 63) * (s32)B(Wp + 33) * 4;
    else if (b < 64)
        x += ((s32)B(Wp + 34) * 256 * (b - 64)) >> 6;
    return x;
}

void pitch_slide(u32 r, u32 c)
{
    if (!(B(r + 32) & 1)) return;
    /* Written before the flag is tested, so that a slide that has reached 0 sets the plain pitch
       once more and then switches itself off. */
    CW(c + 24) = pitch_reg((s32)((W(r + 48) + W(r + 24)) & ~3u));
    if (W(r + 48) == 0) B(r + 32) = B(r + 32) & ~1u;
}

static u32 voice_level(u32 P, u32 pr, u32 curve, u32 velocity, u32 zone_level)
{
    /* Returns a chip attenuation, where 255 is silence. Each stage scales by a factor over 128,
       and the + 1 before a stage keeps full scale from shrinking on the way. With the curve byte
       and the other levels at 127 and the master at 255, x stays 126, u becomes 254, then 253
       after the port, and the result is 1. */
    u32 r0 = W(pr), tbl = r0 + W(r0 + 40);
    /* The table's first word is its highest curve number; a curve beyond it falls back to curve 0. */
    u32 c = W(tbl) >= curve ? curve : 0;
    u32 x = (B(tbl + 4 + 128 * c + velocity) * zone_level * 2) >> 8;
    if (!x) return 255;
    x = ((x + 1) * 2 * B(P + 10)) >> 8;
    if (!x) return 255;
    x = ((x + 1) * 2 * B(P + 16)) >> 8;
    if (!x) return 255;
    u32 u = ((x + 1) * 2 * B(V_MASTER)) >> 8;
    if (!u) return 255;
    u += 1;
    /* Layered patches skip the port's level at +6. */
    if (!(B(P) & 1)) {
        u = (u * 2 * (B(pr + 6) & 0x7F)) >> 8;
        if (!u) return 255;
        u += 1;
    }
    return (u ^ 0xFF) >> 1;
}

/* The routes of types 10 and 16 (left to this driver) do nothing here. */
static void modulations(u32 P, u32 Wp, u32 Z, u32 c)
{
    /* Each pair is a route's offset in the split, where type and depth lie, and its source byte in
       the patch, which controllers 1 and 2 set. */
    static const u8 routes[4][2] = {{16, 20}, {18, 20}, {20, 21}, {22, 21}};
    for (u32 i = 0; i < 4; i++) {
        u32 type = B(Wp + routes[i][0]), depth = B(Wp + routes[i][0] + 1);
        if (!type || !depth || type != 15) continue;
        u32 h = B(Z + 48), src = B(P + routes[i][1]);
        /* A source of 127 counts as 128, so a full controller gives the full depth: depth 127 adds
           7 and depth 0x80 takes away 7. The result replaces the top three bits of the zone's
           byte. Each route starts again from the zone's value, so the last one that applies
           decides. */
        s32 s = (s32)(src + (src != 0)), d;
        if (depth & 0x80) {
            d = (s32)(h / 32) + ((s * (((s8)depth * 7) >> 7)) >> 7);
            if (d < 0) d = 0;
        } else {
            d = (s32)(h / 32) + s * (s32)((depth * 7 + 7) >> 7) / 128;
            if (d > 7) d = 7;
        }
        CB(c + 28) = (u32)(d * 32) | (h & 0x1F);
    }
}

/* ---- voices ---------------------------------------------------------------------------------- */

static u32 sample_entry(u32 r0, u32 Z)
{
    /* Sample numbers start at 256 and entries are 16 bytes long. voice_unusual turns away numbers
       below 256 before it looks one up. */
    return r0 + W(r0 + 60) + (H(Z + 2) - 256) * 16;
}

/* What the native driver leaves to this driver in a voice's data: such a voice is not
   started here. */
static int voice_unusual(u32 P, u32 Wp, u32 Z)
{
    u32 r0 = W(V_PORT_R0);
    if ((B(P + 1) & 1) || (H(Z + 16) & 0x7FF) || B(Z + 28)) return 1;
    if (!(B(Z + 6) & 0x80) && (B(Wp + 40) & 0x1F)) return 1;
    if ((s32)W(r0 + 80) < 0 || !(H(Z + 2) >> 8)) return 1;
    if (B(sample_entry(r0, Z) + 12) & 0x80) return 1;
    static const u8 at[4] = {16, 18, 20, 22};
    for (u32 i = 0; i < 4; i++) {
        u32 type = B(Wp + at[i]);
        if (B(Wp + at[i] + 1) && (type == 10 || type == 16)) return 1;
    }
    return 0;
}

/* Prepares one voice without keying it on: the record and the channel's registers are filled in
   and the slot is appended to NOTE_SLOTS. note_on keys the collected voices together once the last
   is ready. */
static void voice_on(u32 p, u32 Wp, u32 Z, u32 pr)
{
    u32 P = PATCHES + 64 * p;
    /* Refused before a slot is taken, so that no other voice is cut for nothing. */
    if (voice_unusual(P, Wp, Z)) return;
    u32 pf = B(P);
    u32 s = slot_alloc(pf);
    if (s == 255) return;
    list_add(pf & 1 ? L_LAYERED : L_PLAYING, s);
    u32 r = rec(s), c = s * 128;
    W(V_SPLIT) = Wp;
    W(V_ZONE) = Z;
    B(V_LAST_SLOT) = s;
    W(V_SLOT_REC) = r;
    /* Later commands find the voice by this word. Its bytes are read again too: +4 the port, +5
       the velocity and +6 the note. */
    W(r + 4) = W(V_REQUEST);
    B(r + 9) = B(V_NOTE_PATCH);
    W(r + 28) = Z;
    W(r + 12) = Wp;
    /* Bit 1 copies the patch's hold, so a voice started under hold has its note-off put aside as
       well. */
    B(r) = (pf & 1 ? 0xC0 : 0x80) | (B(Z + 1) & 0x80 ? 8 : 0) | (B(P + 19) ? 1 : 0);
    B(r + 2) = B(Z + 35);
    B(r + 3) = B(Z + 36) - 128;
    B(r + 1) = B(Z + 34) & 0x83;
    u32 slide = W(V_SLIDE_NEXT);
    W(r + 48) = slide;
    B(r + 32) = slide != 0;
    B(r + 11) = 0;
    B(r + 19) = 0;
    W(r + 60) = 0;
    CW(c + 16) = H(Z + 12);
    CW(c + 20) = H(Z + 14);
    CW(c + 28) = H(Z + 48);
    CB(c + 40) = 32;
    u32 pan = (B(Z + 6) & 0x80) ? B(P + 11) : B(Z + 6) & 0x1F;
    CB(c + 36) = pan;
    B(V_LAST_PAN) = pan;
    CB(c + 37) = B(Z + 7) & 0x80 ? B(P + 9) & 15 : B(Z + 7) & 15;
    CB(c + 32) = B(Z + 30) & 0x80 ? B(P + 8) : B(Z + 31);
    u32 r0 = W(V_PORT_R0), e = sample_entry(r0, Z);
    W(V_LAST_PITCHWORD) = e + 4;
    /* The entry's word is an offset from r0 with the format in bits 23 and 24 and the loop flag in
       bit 25. r0 is added to the whole word, so the address must stay below bit 23. */
    u32 a = r0 + W(e + 4), ls = H(e + 8), le = H(e + 10), fmt = (a >> 23) & 3, o = H(Z + 4);
    /* The zone's start offset counts samples, so its size in bytes depends on the format: 100
       samples move the address by 200 bytes at 16 bits, 100 at 8 and 50 at 4. The end, and the
       start of a loop, move back by the same number of samples. */
    if (o) {
        a += fmt == 0 ? 2 * o : fmt == 1 ? o : o / 2;
        le -= o;
        if ((a & (1u << 25)) && ls) ls -= o;
    }
    CW(c + 4) = a & 0xFFFF;
    /* The mask leaves the key bits clear, so the channel stays silent for now. */
    CW(c + 0) = (a >> 16) & 0x7FF;
    CW(c + 8) = ls;
    CW(c + 12) = le;
    W(V_LAST_PITCHWORD2) = W(V_LAST_PITCHWORD);
    s32 x = note_pitch(P, Wp, Z, B(V_REQUEST + 2));
    CW(c + 24) = pitch_reg(x);
    W(V_LAST_PITCH) = (u32)x;
    W(r + 24) = (u32)x;
    u32 tl = voice_level(P, pr, B(Wp + 6), B(V_REQUEST + 1), B(Z + 8) / 2);
    CB(c + 41) = tl;
    B(V_LAST_LEVEL) = ~tl;
    B(r + 21) = ~tl;
    B(r + 20) = B(V_LAST_PAN);
    /* slot_volume and slot_pan write to the chip only while this byte is 255. */
    B(r + 23) = 255;
    modulations(P, Wp, Z, c);
    pitch_slide(r, c);
    u32 k = B(V_NOTE_VOICES);
    B(NOTE_SLOTS + k) = s;
    B(V_NOTE_VOICES) = k + 1;
}

/* An exclusive mode other than 0x81 (left to this driver) cuts nothing. */
static void exclusive(u32 request, u32 Z)
{
    /* Ends the active voices of the same channel and port that have mode 0x81 and the group of the
       new zone. */
    if ((B(Z + 34) & 0x83) != 0x81) return;
    u32 group = B(Z + 35);
    for (u32 s = 0; s < 64; s++) {
        u32 r = rec(s);
        if ((B(r) & 0x94) == 0x80 && ((W(r + 4) ^ request) & CHANNEL) == 0 && B(r + 1) == 0x81 &&
            B(r + 2) == group)
            channel_end(s);
    }
}

/* Mono patches on split tones, left to this driver, play no voices here. */
static void patch_voices(u32 w, u32 p, u32 n, u32 vel, u32 pr)
{
    u32 P = PATCHES + 64 * p;
    if (!(B(P) & 0x80)) return;
    /* The range record limits the patch to keys from +4 to +5 and velocities from +6 to +7, both
       ends included. */
    u32 range = W(P + 28);
    if (n < B(range + 4) || n > B(range + 5) || vel < B(range + 6) || vel > B(range + 7)) return;
    W(V_SLIDE_NEXT) = 0;
    if (H(P + 32) & 0x8000) return;
    u32 t = W(P + 4), kind = B(t);
    /* A tone has up to four splits, given by offsets from its start, where 0 is an empty place.
       Its kind byte decides how a split finds the zone for the note. */
    for (u32 k = 0; k < 4; k++) {
        u32 off = H(t + 8 + 2 * k);
        if (!off) continue;
        u32 Wp = t + off, Z = 0;
        if (kind == 0) {
            if (vel < B(Wp + 2) || vel > B(Wp + 3)) continue;
            /* The split's first byte is the index of its last zone, and a zone's first byte is its
               highest key. With 47, 72 and 127, note 60 takes the second zone. */
            for (u32 z = 0; z <= B(Wp); z++) {
                if (B(Wp + 64 + 64 * z) >= n) {
                    Z = Wp + 64 + 64 * z;
                    break;
                }
            }
            if (Z && !(H(P + 32) & 0xC0C0)) voice_on(p, Wp, Z, pr);
            continue;
        }
        if (kind == 2) {
            /* Bits 4 to 7 of the port byte extend the note to 11 bits: port byte 0x12 and note 5
               give 0x85, or 133. The + 1 below steps over the split's own 64 bytes. */
            u32 key = n | (((w & 0xFF) * 8) & 0x780);
            if (H(Wp) < key) continue;
            Z = Wp + (key + 1) * 64;
        } else if (kind == 1) {
            /* The split lists its first and last key, then one zone offset per key; 0 means that
               the key has no zone. */
            u32 first = B(Wp + 64);
            if (n > B(Wp + 65) || n < first) continue;
            u32 zo = H(Wp + 66 + 2 * (n - first));
            if (!zo) continue;
            Z = Wp + zo;
        } else {
            continue;
        }
        if (vel < B(Z + 32) || vel > B(Z + 33)) continue;
        /* Done once per note, before its first voice of this kind starts; later on it would cut
           voices that the note itself has just started. */
        if (B(V_NOTE_LAYERED) == 0) {
            B(V_NOTE_LAYERED) = 1;
            exclusive(w, Z);
        }
        voice_on(p, Wp, Z, pr);
    }
}

static void note_on(u32 w)
{
    u32 n = (w >> 16) & 0xFF, vel = (w >> 8) & 0xFF, ch = (w >> 24) & 15, port = w & 7;
    u32 pr = PORTS + 32 * port;
    /* voice_unusual, voice_on and sample_entry's callers work from this copy, so it is set before
       any patch is tried. */
    W(V_PORT_R0) = W(pr);
    W(V_PORT_REC) = pr;
    B(V_NOTE_VOICES) = 0;
    B(V_NOTE_LAYERED) = 0;
    W(V_ROUTINE) = 13532;
    u32 at = LAYERS + 64 * port + 4 * ch;
    /* A channel plays up to four patches at once; the first number outside 0 to 63 ends the row. */
    for (u32 l = 0; l < 4; l++) {
        u32 p = B(at + l);
        if (p == 255 || p >= 64) break;
        B(V_NOTE_PATCH) = p;
        patch_voices(w, p, n, vel, pr);
    }
    u32 count = B(V_NOTE_VOICES);
    if (!count) return;
    /* The end mark becomes the last voice's link: byte 8 of a record names the next slot of the
       same note. */
    B(NOTE_SLOTS + count) = 255;
    for (u32 i = 0; i < count; i++) {
        u32 s = B(NOTE_SLOTS + i), c = s * 128;
        B(rec(s) + 8) = B(NOTE_SLOTS + i + 1);
        CB(c + 1) = CB(c + 1) | 0x40;
        u32 lfo = CB(c + 29);
        if (lfo & 0x80) CB(c + 29) = lfo & 0x7F;
    }
    /* The loop above set only the key bits. This one write of 0x80 makes the chip act on all of
       them, so the voices of the note start at the same moment. */
    u32 last = B(NOTE_SLOTS + count - 1) * 128;
    CB(last + 1) = CB(last + 1) | 0xC0;
}

/* A held voice only notes the release, which slot_hold carries out later. Any other is keyed off,
   and unless it is layered it moves to the released list, where slot_alloc looks first. */
static void slot_note_off(u32 s)
{
    u32 r = rec(s), f = B(r);
    if (f & 8) return;
    if (f & 1) {
        B(r) = f | 2;
        return;
    }
    if (f & 0x20) return;
    B(r) = f | 0x20;
    key_off(s * 128);
    if (!(f & 0x40)) {
        list_remove(L_PLAYING, s);
        list_add(L_RELEASED, s);
    }
}

static void patch_note_off(u32 w, u32 p)
{
    /* For mono patches: +40 to +43 are the notes held down, +36 their count and +37 the note
       compared as the current one. Taking 64 out of 60, 64, 67, 255 leaves 60, 67, 255, 255. */
    u32 P = PATCHES + 64 * p;
    if (!(H(P + 32) & 0xC0C0)) return;
    u32 note = (w >> 16) & 0xFF, found = 0;
    for (u32 i = 0; i < 4 && !found; i++) {
        if (B(P + 40 + i) != note) continue;
        for (u32 j = i; j < 3; j++) B(P + 40 + j) = B(P + 41 + j);
        B(P + 43) = 255;
        found = 1;
    }
    if (found && B(P + 36)) B(P + 36) = B(P + 36) - 1;
    /* When the current note goes while others are held, the first of those is started again
       through the queue, after a system command 56 that sets V_FLAG56. It uses the velocity kept
       at +39. */
    if (note == B(P + 37) && B(P + 36)) {
        queue_put(0xA0003800);
        queue_put((0x90 | ((w >> 24) & 15)) << 24 | B(P + 40) << 16 | B(P + 39) << 8 | (w & 0xFF));
    }
}

static void note_off(u32 w)
{
    /* The mask compares channel, note and the port byte without bit 3. The velocity is left out,
       since a note-off need not repeat the note-on's. */
    for_slots(slot_note_off, 13012, 0x0FFF00F7);
    W(V_ROUTINE) = 13092;
    u32 at = LAYERS + 64 * (w & 7) + 4 * ((w >> 24) & 15);
    for (u32 l = 0; l < 4; l++) {
        u32 p = B(at + l);
        if (p == 255 || p >= 64) break;
        patch_note_off(w, p);
    }
}

/* ---- controllers and the other channel commands --------------------------------------------- */

static void slot_volume(u32 s)
{
    /* Works the level out afresh from the stored request, so a change of any one factor needs no
       record of the old level. */
    u32 r = rec(s), P = PATCHES + 64 * (B(r + 9) & 63), Z = W(r + 28);
    u32 tl = voice_level(P, PORTS + 32 * (B(r + 4) & 7), B(W(r + 12) + 6), B(r + 5), B(Z + 8) / 2);
    B(r + 21) = ~tl;
    if (B(r + 23) == 255) CB(s * 128 + 41) = tl;
}

static void slot_modulation(u32 s)
{
    u32 r = rec(s);
    modulations(PATCHES + 64 * (B(r + 9) & 63), W(r + 12), W(r + 28), s * 128);
}

static void slot_pitch(u32 s)
{
    u32 r = rec(s), c = s * 128;
    s32 x = note_pitch(PATCHES + 64 * (B(r + 9) & 63), W(r + 12), W(r + 28), B(r + 6));
    W(r + 24) = (u32)x;
    /* The plain pitch goes out first; pitch_slide then replaces it if the voice is still sliding. */
    CW(c + 24) = pitch_reg(x);
    pitch_slide(r, c);
}

static void slot_pan(u32 s, u32 pan)
{
    u32 r = rec(s);
    /* A zone with its own fixed pan does not follow the controller. */
    if (!(B(W(r + 28) + 6) & 0x80)) return;
    B(r + 20) = pan;
    if (B(r + 23) == 255) CB(s * 128 + 36) = pan;
}

static void slot_hold(u32 s, u32 hold)
{
    u32 r = rec(s), f = B(r);
    if (hold) {
        B(r) = f | 1;
        return;
    }
    B(r) = f & ~1u;
    /* The end of the hold carries out the note-off that slot_note_off had put aside. */
    if (f & 2) key_off(s * 128);
}

static u32 controller_marker(u32 d1)
{
    /* 0 means that the controller is ignored. A number added here also needs its own case in
       controller, whose default ends the channel's voices. */
    switch (d1) {
    case 0:
        return 19164;
    case 1:
        return 19224;
    case 2:
        return 19280;
    case 7:
        return 19320;
    case 10:
        return 19348;
    case 39:
        return 19376;
    case 42:
        return 19404;
    case 64:
        return 19432;
    case 120:
        return 19472;
    default:
        return 0;
    }
}

static void controller(u32 w)
{
    u32 d1 = (w >> 16) & 0xFF, d2 = (w >> 8) & 0xFF, marker = controller_marker(d1);
    if (!marker) return;
    W(V_ROUTINE) = marker;
    u32 at = LAYERS + 64 * (w & 7) + 4 * ((w >> 24) & 15);
    for (u32 l = 0; l < 4; l++) {
        u32 p = B(at + l), P = PATCHES + 64 * p;
        if (p == 255 || p >= 64) break;
        switch (d1) {
        case 0:
            /* Has no effect until program_change next looks up a tone. */
            B(P + 2) = d2;
            break;
        case 1:
        case 2:
            B(P + (d1 == 1 ? 20 : 21)) = d2;
            /* Covers the voices of the whole channel for each layer, so the pass after the last
               layer sees every patch updated. */
            for_slots(slot_modulation, marker, CHANNEL);
            break;
        case 7:
            B(P + 10) = d2;
            for_slots(slot_volume, marker, CHANNEL);
            break;
        case 10:
            B(P + 11) = B(PAN_TABLE + d2 / 4);
            for_slots_with(slot_pan, B(PAN_TABLE + d2 / 4), marker, CHANNEL);
            break;
        /* Controllers 39 and 42 store the same fields as 7 and 10 but do not update the voices
           already sounding. */
        case 39:
            B(P + 10) = d2;
            break;
        case 42:
            B(P + 11) = B(PAN_TABLE + d2 / 4);
            break;
        case 64:
            B(P + 19) = d2;
            for_slots_with(slot_hold, d2, marker, CHANNEL);
            break;
        default:
            for_slots(slot_end, marker, CHANNEL);
            break;
        }
    }
}

/* A bank or program outside its table (left to this driver) keeps the patch's tone. */
static void program_change(u32 w)
{
    u32 prog = (w >> 16) & 0xFF, port = w & 7, r0 = W(PORTS + 32 * port);
    W(V_ROUTINE) = 15088;
    W(V_ROUTINE) = 15116;
    u32 at = LAYERS + 64 * port + 4 * ((w >> 24) & 15);
    for (u32 l = 0; l < 4; l++) {
        u32 p = B(at + l), P = PATCHES + 64 * p, tbl;
        if (p == 255 || p >= 64) break;
        B(P + 3) = prog;
        /* A patch with flag 2 takes its tone from a table of its own at +48; the others go through
           the bank chosen by controller 0. Either table starts with a count and then, from +2, has
           halfword offsets from its own start. */
        if (B(P) & 2) {
            tbl = r0 + W(r0 + 48);
        } else {
            u32 banks = r0 + W(r0 + 36), bank = B(P + 2);
            if (bank >= B(banks)) continue;
            tbl = banks + H(banks + 2 + 2 * bank);
        }
        if (prog >= B(tbl)) continue;
        u32 t = tbl + H(tbl + 2 + 2 * prog);
        W(P + 4) = t;
        W(V_TONE) = t;
    }
}

static void pitch_bend(u32 w)
{
    /* The bend is stored in every layer's patch before the voices are recomputed, so one pass over
       the slots is enough. */
    W(V_ROUTINE) = 15184;
    u32 at = LAYERS + 64 * (w & 7) + 4 * ((w >> 24) & 15);
    for (u32 l = 0; l < 4; l++) {
        u32 p = B(at + l);
        if (p == 255 || p >= 64) break;
        B(PATCHES + 64 * p + 18) = (w >> 8) & 0xFF;
    }
    for_slots(slot_pitch, 15440, CHANNEL);
}

void slot_slides(void)
{
    /* A call serves eight slots and eight calls go round all 64: a counter of 56 serves slots 56
       to 63, and the next call starts at 0 again. */
    u32 u = B(V_SLIDE_GROUP);
    B(V_SLIDE_GROUP) = u + 8;
    for (u32 s = u & 63; s < (u & 63) + 8 && s < 64; s++) {
        u32 r = rec(s);
        if (!(B(r) & 0x80) || !(B(r + 32) & 1)) continue;
        u32 p = B(r + 9);
        if (p >= 64) continue;
        /* The offset moves towards 0 by the patch's step and stops there instead of crossing: 100
           with a step of 64 goes to 36, then 0. pitch_slide must still be called with the 0, as
           that ends the slide. */
        s32 w = (s32)W(r + 48), step = (s32)W(PATCHES + 64 * p + 24), nw = 0;
        if (w > 0) {
            nw = (s32)((u32)w - (u32)step);
            if (nw < 0) nw = 0;
        } else if (w < 0) {
            nw = (s32)((u32)w + (u32)step);
            if (nw > 0) nw = 0;
        }
        W(r + 48) = (u32)nw;
        pitch_slide(r, s * 128);
    }
}

/* ---- patches and port levels ----------------------------------------------------------------- */

static void patch_level(u32 pr, u32 p)
{
    /* Bit 0 of the patch picks the port's second pair of levels. The byte at +22 or +23 is a trim
       with 64 as neutral: 127 + 2 * 64 - 128 gives 127, and a trim of 0 gives 0. */
    u32 P = PATCHES + 64 * p, e = B(P) & 1;
    s32 v = (s32)(B(pr + 20 + e) + 2 * B(pr + 22 + e)) - 128;
    B(P + 16) = v < 0 ? 0 : v > 127 ? 127 : (u32)v;
}

static void patch_reset(u32 pr, u32 p)
{
    static const u8 zero[5] = {19, 20, 21, 22, 36};
    u32 P = PATCHES + 64 * p;
    (void)pr;
    /* Controllers, the bend and the held notes go back to their start values, and +11 to +13 to
       those of the range record. The tone, bank, program and level at +10 stay. */
    for (u32 i = 0; i < 5; i++) B(P + zero[i]) = 0;
    B(P + 37) = 255;
    for (u32 o = 40; o <= 43; o++) B(P + o) = 255;
    B(P + 18) = 64;
    B(P + 38) = 60;
    u32 t = W(P + 4);
    for (u32 k = 0; k < 4; k++) {
        u32 o = H(t + 8 + 2 * k);
        if (!o) continue;
        B(t + o + 42) = 0;
        B(t + o + 43) = 0;
    }
    u32 range = W(P + 28);
    for (u32 o = 11; o <= 13; o++) B(P + o) = B(range + o);
}

static void for_track_patches(void (*fn)(u32, u32), u32 marker, u32 selector)
{
    W(V_ROUTINE) = marker;
    for (u32 port = 0; port < 8; port++) {
        u32 pr = PORTS + 32 * port;
        /* The selector is one port number, PORTS_ALL, or PORTS_USED for ports with a pack
           attached. A patch named by several layers is visited several times, so fn must bear
           being repeated. */
        if (!(selector == PORTS_ALL || (selector == PORTS_USED && W(pr)) || selector == port))
            continue;
        for (u32 ch = 0; ch < 16; ch++) {
            u32 at = LAYERS + 64 * port + 4 * ch;
            for (u32 l = 0; l < 4; l++) {
                u32 p = B(at + l);
                if (p == 255 || p >= 64) break;
                fn(pr, p);
            }
        }
    }
}

static void track_level(u32 w, u32 field)
{
    /* Bit 3 of the port byte means all ports in use. */
    u32 value = (w >> 8) & 0x7F, pb = w & 0xFF;
    if (pb & 8) {
        for (u32 port = 0; port < 8; port++)
            if (W(PORTS + 32 * port)) B(PORTS + 32 * port + field) = value;
    } else {
        B(PORTS + 32 * (pb & 7) + field) = value;
    }
    /* The patches come first, because voice_level reads the level that patch_level stores in them. */
    for_track_patches(patch_level, 18312, pb & 8 ? PORTS_USED : pb & 7);
    for_slots(slot_volume, 15216, pb & 8 ? 0 : 7);
}

/* ---- streams -------------------------------------------------------------------------------- */

static u32 table_level(s32 i)
{
    /* The index is kept within 0 to 127, and the table's value is inverted because the chip's
       register holds attenuation. */
    return ~B(LEVEL_TABLE + (u32)(i < 0 ? 0 : i > 127 ? 127 : i)) & 0xFF;
}

static u32 record_slot(u32 a, u32 b)
{
    /* Stream voices sit on the layered list, from which slot_alloc takes nothing over, and flag
       0x10 keeps them out of the note and controller passes. Even so, they count towards the
       layered limit. */
    u32 s = slot_alloc(1);
    if (s == 255) return 255;
    u32 r = rec(s);
    for (u32 i = 0; i < 64; i += 4) W(r + i) = 0;
    list_add(L_LAYERED, s);
    B(r) = 0xD0;
    B(r + 22) = s;
    B(r + 3) = a;
    B(r + 18) = b;
    return s;
}

static void record_pan(u32 area, u32 c, u32 o)
{
    CB(c + 37) = B(area + o);
    CB(c + 36) = B(area + o + 2);
    CB(c + 32) = B(area + o + 3);
    /* A clamped sum: a stream level of 64 and a side level of 100 look up entry 101. */
    CB(c + 41) = table_level((s32)(B(area + 1) + B(area + o + 1) + 1) - 64);
}

static void record_channel(u32 area, u32 c, u32 buffer)
{
    u32 f = B(area + 40) & 3;
    CW(c + 4) = buffer & 0xFFFF;
    /* 0x200 is the loop flag: the channel runs round the buffer until it is stopped. */
    CW(c + 0) = ((buffer | f << 23) >> 16) | 0x200;
    CW(c + 8) = 0;
    u32 bytes = W(M_STREAM_BUF) - 64;
    /* The loop ends 64 bytes short of the buffer's size, counted in samples: a buffer of 0x8000
       bytes gives 16352 samples at 16 bits, 32704 at 8 and 65408 at 4. */
    CW(c + 12) = f >= 2 ? bytes * 2 : f == 1 ? bytes : bytes / 2;
    u32 m = pitch_reg((s32)(B(area + 64) * 256 + B(area + 65) * 4)) + H(area + 66);
    /* If the added halfword carries the fraction past its ten bits, the pitch moves up an octave
       and bit 10 is cleared: 0x0410 becomes 0x0810. */
    if (m & 0x400) m = (m + 2048) & 0x7BFF;
    CW(c + 24) = m;
    CW(c + 16) = H(area + 68);
    CW(c + 20) = H(area + 70);
    CW(c + 64) = H(area + 58);
    CW(c + 68) = H(area + 60);
    if (B(area + 63) & 1) {
        CB(c + 40) = 32;
    } else {
        for (u32 i = 0; i < 5; i++) CW(c + 44 + 4 * i) = H(area + 48 + 2 * i);
        CB(c + 40) = B(area + 62);
    }
    record_pan(area, c, 80);
    /* Sets the key bit only; stream_control sends the 0x80 that starts it. */
    CB(c + 1) = CB(c + 1) | 0x40;
}

/* 255 stands for no slot, so a mono stream's second side is skipped here. */
static void end_slot_byte(u32 s)
{
    if (s < 64) channel_end(s);
}

static void stream_control(u32 w)
{
    u32 d1 = (w >> 16) & 0xFF, d2 = (w >> 8) & 0xFF, k = (d1 >> 4) & 7, a = STREAM_AREAS + 96 * k;
    if (d2 & 0x80) return;
    switch (d1 & 15) {
    case 0: {
        /* A stereo stream needs two buffers: 2 mono and 3 stereo streams take 8. The streams'
           share is then taken off the room reported for packs. */
        u32 bytes = (W(M_MONO) + 2 * W(M_STEREO)) * W(M_STREAM_BUF);
        W(V_STREAM_BYTES) = bytes;
        u32 u = W(V_SPACE1) - W(V_SPACE4) - W(V_SPACE0);
        W(M_STREAM_SPACE) = u - W(V_SPACE2);
        W(M_PACK_SPACE) = u - bytes;
        break;
    }
    case 1: {
        /* A stream that is already running ignores a second start; it has to be stopped first. */
        if (B(a) & 0x80) return;
        B(a) = B(a) | 0x80;
        u32 s1 = record_slot(k, 0);
        if (s1 == 255) return;
        B(a + 2) = s1;
        W(a + 4) = 0x700000 + s1 * 128;
        record_channel(a, s1 * 128, W(a + 12));
        u32 last = s1 * 128;
        if ((B(a + 41) & 3) == 1) {
            u32 s2 = record_slot(k, 1);
            if (s2 == 255) return;
            B(a + 3) = s2;
            W(a + 8) = 0x700000 + s2 * 128;
            record_channel(a, s2 * 128, W(a + 16));
            record_pan(a, s2 * 128, 84);
            last = s2 * 128;
        } else {
            B(a + 3) = 255;
            W(a + 8) = 0;
        }
        /* One write on the last channel starts both sides of a stereo stream together. */
        CB(last + 1) = CB(last + 1) | 0xC0;
        break;
    }
    case 2:
        if (!(B(a) & 0x80)) return;
        B(a) = B(a) & 0x7F;
        end_slot_byte(B(a + 2));
        end_slot_byte(B(a + 3));
        W(a + 4) = 0;
        W(a + 8) = 0;
        W(a + 20) = 0;
        B(a + 2) = 0;
        B(a + 3) = 0;
        break;
    default: /* 8 to 12, left to this driver: nothing */
        break;
    }
}

static void stream_level(u32 w)
{
    u32 d1 = (w >> 16) & 0xFF, d2 = (w >> 8) & 0xFF, a = STREAM_AREAS + 96 * ((d1 >> 4) & 7);
    if ((d2 & 0x80) || (d1 & 7)) return;
    u32 second = d1 & 8;
    /* Stored even when the stream is not playing, so that record_pan picks it up at the next
       start. */
    B(a + (second ? 85 : 81)) = d2;
    u32 ch = W(a + (second ? 8 : 4));
    if (ch == 0 || ch == 0xFFF00000) return;
    /* The low 15 bits of the address that stream_control stored are the channel's register offset. */
    CB((ch & 0x7FFF) + 0x29) = table_level((s32)(d2 + B(a + 1)) - 64);
}

/* ---- system controls --------------------------------------------------------------------------
 */

static void stream_voices_off(void)
{
    for (u32 n = 0; n < 16; n++) {
        u32 r = STREAM_VOICES + 96 * n, f = B(r);
        B(r) = f & 0x7F;
        /* Entry 0 is looked at only when the record itself was active. An entry can hold two
           slots, and its word is then marked as ended. */
        for (u32 e = (f & 0x80) ? 0 : 1; e < 16; e++) {
            u32 ent = r + 32 + 4 * e;
            if (!(B(ent) & 0x80)) continue;
            end_slot_byte(B(ent + 2));
            end_slot_byte(B(ent + 3));
            W(ent) = 0xFFFF0000;
        }
    }
}

static void system_command(u32 w)
{
    u32 d2 = (w >> 8) & 0xFF, pb = w & 0xFF;
    switch (d2) {
    case 1:
    case 4:
        stream_voices_off();
        /* Command 4 stops at the stream voices; command 1 also ends the other voices and resets
           the patches of every port. */
        if (d2 == 1) {
            for_slots(slot_end, 18192, 0);
            for_track_patches(patch_reset, 18252, PORTS_ALL);
        }
        break;
    case 2:
        for_slots(slot_end_first, 18208, 0);
        for_track_patches(patch_reset, 18252, PORTS_ALL);
        break;
    case 3:
    case 19:
        /* Command 19 is limited to the port of the request, while 3 reaches them all. */
        for_slots(slot_end_second, 18224, d2 == 19 ? 7 : 0);
        if (!(pb & 0x40)) driver_message(w);
        break;
    case 8:
    case 9:
        CB(0x2801) = (B(M_OUTPUT) & 0x7F) | (d2 == 9 ? 0x80 : 0);
        break;
    case 10:
        B(V_ECHO) = B(V_ECHO) | 2;
        break;
    case 11:
        B(V_ECHO) = B(V_ECHO) & ~2u;
        break;
    case 15:
        B(V_ECHO) = B(V_ECHO) | 1;
        break;
    case 16:
        B(V_ECHO) = B(V_ECHO) & ~1u;
        break;
    case 17:
    case 18:
        /* Commands 17 and 18 do for one port what 1 and 2 do for all, without touching the stream
           voices. */
        for_slots(d2 == 17 ? slot_end : slot_end_first, d2 == 17 ? 18192 : 18208, 7);
        for_track_patches(patch_reset, 18252, pb & 7);
        break;
    case 32:
        B(V_STATE2) = 1;
        break;
    case 56:
        B(V_FLAG56) = 1;
        break;
    default:
        break;
    }
}

/* Port set-up from the song data of a loaded pack (left to this driver, system control 48:
   the port byte's port takes the pack of slot d2). The song data's word +64 gives its layer
   table (16 channels x 4 patch numbers), +68 its patch list: count, then per patch {number,
   flags, offset of its range record}. */
static void port_attach(u32 port, u32 slot)
{
    u32 addr = W(M_PACK_AREA), r0 = 0;
    /* Packs lie one after another in slot order, and an empty slot takes no room. If the slot
       asked for is empty, r0 stays 0 and the port is left without a pack. */
    for (u32 s = 0; s < 8; s++) {
        u32 id = W(M_PACK_IDS + 4 * s);
        if (id == 0xFFFFFFFF) continue;
        if (s == slot) {
            r0 = addr + 16;
            break;
        }
        addr += W(addr + 8);
    }
    u32 pr = PORTS + 32 * port;
    W(pr) = r0;
    if (!r0) return;
    /* With these start values patch_level gives 127. */
    B(pr + 6) = 127;
    B(pr + 20) = 127;
    B(pr + 21) = 127;
    B(pr + 22) = 64;
    B(pr + 23) = 64;
    u32 layers = r0 + W(r0 + 64), list = r0 + W(r0 + 68);
    for (u32 i = 0; i < 64; i++) B(LAYERS + 64 * port + i) = B(layers + i);
    for (u32 i = 0, n = B(list); i < n; i++) {
        u32 e = list + 4 + 4 * i, p = B(e), P = PATCHES + 64 * (p & 63);
        /* The tone pointer is cleared as well, so a program change has to come before the patch's
           first note. */
        for (u32 o = 0; o < 64; o += 4) W(P + o) = 0;
        B(P) = B(e + 1);
        u32 range = r0 + H(e + 2);
        W(P + 28) = range;
        B(P + 10) = 127;
        B(P + 18) = 64;
        B(P + 37) = 255;
        B(P + 38) = 60;
        W(P + 40) = 0xFFFFFFFF;
        for (u32 o = 11; o <= 13; o++) B(P + o) = B(range + o);
        /* Comes after the flags are set, since bit 0 decides which pair of port levels counts. */
        patch_level(pr, p & 63);
    }
}

static void system_control(u32 w)
{
    u32 d1 = (w >> 16) & 0xFF, d2 = (w >> 8) & 0xFF, pb = w & 0xFF;
    switch (d1) {
    case 0:
        system_command(w);
        break;
    case 1: /* left to this driver: the master level */
        B(V_MASTER) = d2;
        break;
    case 24: /* left to this driver: the pack handshake starts */
        B(V_HANDSHAKE) = 1;
        W(M_PACK_ACK) = 1;
        break;
    case 3:
    case 6:
    case 9:
    case 10:
        if (!(pb & 0x40)) driver_message(w);
        break;
    case 4:
        /* Controls 4 and 5 set the level and trim for ordinary patches, 16 and 17 those for
           layered ones. */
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
        B(PORTS + 32 * (pb & 7) + 6) = d2;
        for_slots(slot_volume, 15216, 7);
        break;
    case 40: /* left to this driver: its own pass ends every voice */
        B(V_ARM_PASS) = 1;
        break;
    case 41: /* left to this driver: a state its own pass clears */
        B(V_STATE2) = 2;
        break;
    case 48:
        port_attach(pb & 7, d2);
        break;
    case 57: /* left to this driver: the last voice started slides into its pitch */
        if (B(rec(B(V_LAST_SLOT) & 63)) & 0x80) {
            u32 r = rec(B(V_LAST_SLOT) & 63);
            /* d2 counts semitones, and slot_slides takes off 64 at a visit, so each semitone lasts
               four visits. */
            W(r + 48) = d2 * 256;
            B(r + 32) = B(r + 32) | 1;
            W(PATCHES + 64 * (B(r + 9) & 63) + 24) = 64;
        }
        break;
    default:
        break;
    }
}

/* ---- the command interpreter -------------------------------------------------------------------
 */

void command(u32 w)
{
    /* A command word holds the status in its top byte, then two data bytes, with the port byte
       lowest. Words without the status bit and those from 0xF0 up are ignored. */
    u32 s = w >> 24;
    if (!(s & 0x80) || s >= 0xF0) return;
    switch (s >> 4) {
    case 0x8:
        note_off(w);
        break;
    case 0x9:
        /* As in MIDI, a note-on with velocity 0 is a note-off. */
        if (((w >> 8) & 0xFF) == 0)
            note_off(w);
        else
            note_on(w);
        break;
    case 0xA:
        /* Statuses 0xA8 to 0xAD start sounds unless bit 0x40 of the port byte is set; tracks runs
           at once only when sound_start returns 1. */
        if (s == 0xA0)
            system_control(w);
        else if (s == 0xA1)
            stream_control(w);
        else if (s == 0xA2)
            stream_level(w);
        else if (s >= 0xA8 && s <= 0xAD && !(w & 0x40) && sound_start(w) == 1)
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
}
