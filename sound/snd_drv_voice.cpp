// The native driver's voices: a note on one of a port's MIDI-like channels plays through up
// to four layer patches, each choosing a split and a zone of its tone and starting a voice
// on a chip channel (a voice slot). Slot allocation with its voice lists, starting and
// ending voices, levels, pitch and the modulation routes, over the driver's own records.
#include "sound/snd_drv_int.h"

#include <initializer_list>

namespace drv {

namespace {

// Bits 24 to 27 are the channel and bits 0 to 2 the port. As a mask in for_slots it picks the
// voices of the request's channel, whatever their note.
constexpr u32 CHANNEL = 0x0F000007; // a request's port and MIDI channel

struct Voice {
    u32 p;  // patch number
    u32 P;  // its record
    u32 W;  // split
    u32 Z;  // zone
    u32 pr; // port record
};

// Driver data indices are bounded by their tables; out of range gives up.
u32 slot_rec(u32 s)
{
    if (s < 64) return SLOTS + 64 * s;
    give_up();
    // Record 0 is returned so that the caller's next reads and writes stay inside the table until
    // it looks at gave_up.
    return SLOTS;
}

u32 patch_rec(u32 p)
{
    if (p < 64) return PATCHES + 64 * p;
    give_up();
    return PATCHES;
}

// Sign-extends a 7-bit value: 0x3F gives 63, 0x40 gives -64 and 0x7F gives -1.
s32 sx7(u32 v)
{
    return static_cast<s32>(((v & 0x7F) ^ 0x40)) - 0x40;
}

// Rebuilds the note's choices from the slot record that voice_on filled. The request is stored
// with its low byte first, so byte 4 holds the port, 5 the velocity and 6 the note. A bad patch
// number gives up, so callers check gave_up before they write.
Voice slot_voice(u32 r)
{
    u32 p = m8(r + 9);
    return {p, patch_rec(p), m32(r + 12), m32(r + 28), PORTS + 32 * (m8(r + 4) & 7)};
}

// Drops the 0x40 that note_on set and writes 0x80 with it, keeping the low three bits, which
// belong to the sample address word.
void key_off(u32 c)
{
    chip_wr8(c + 1, (chip_rd8(c + 1) & 7) | 0x80);
}

// A list is a count, a first and a last slot; the slots link to each other through bytes 16
// (before) and 17 (after), with 255 at the ends. New slots go last, so the first is the one that
// joined earliest, which slot_alloc relies on when it takes a slot over.
void list_add(u32 list, u32 s)
{
    u32 r = slot_rec(s), n = m8(list);
    if (n) {
        u32 last = m8(list + 2);
        wr8(slot_rec(last) + 17, s);
        wr8(r + 16, last);
    } else {
        wr8(list + 1, s);
        wr8(r + 16, 255);
    }
    wr8(r + 17, 255);
    wr8(list + 2, s);
    wr8(list, n + 1);
}

// An emptied list keeps its stale first and last.
void list_remove(u32 list, u32 s)
{
    // The caller must name the list that s is on: a list of one is emptied without a look at s.
    // Since first and last go stale then, only the count tells whether a list has slots.
    u32 r = slot_rec(s), n = m8(list);
    if (n == 0) return;
    if (n == 1) {
        wr8(list, 0);
        return;
    }
    u32 prev = m8(r + 16), next = m8(r + 17);
    if (m8(list + 1) == s)
        wr8(list + 1, next);
    else
        wr8(slot_rec(prev) + 17, next);
    if (m8(list + 2) == s)
        wr8(list + 2, prev);
    else
        wr8(slot_rec(next) + 16, prev);
    wr8(list, n - 1);
}

void channel_clear(u32 c)
{
    // The level goes to 255 first, the value voice_level gives for silence. The 0x80 for key off
    // is written before the loop, whose word at c + 0 would wipe it.
    chip_wr8(c + 41, 255);
    chip_wr8(c + 40, 32);
    chip_wr32(c + 64, 0x1F1F);
    chip_wr32(c + 68, 0x1F1F);
    chip_wr32(c + 20, 0x3C1F);
    chip_wr8(c + 1, 0x80);
    for (u32 o : {0u, 4u, 8u, 12u, 24u, 28u, 32u, 36u}) chip_wr32(c + o, 0);
}

s32 note_pitch(const Voice& v, u32 n)
{
    // Pitch is counted in 256ths of a semitone, with key 60 as zero. The terms are all multiples
    // of 4, which pitch_reg needs for its table.
    if (m8(v.Z + 28)) give_up();
    s32 x = sx7(m8(v.W + 12)) * 256 + s8v(m8(v.Z + 10)) * 256 + sx7(m8(v.W + 13)) * 4 +
            s8v(m8(v.Z + 11)) * 4;
    // Only a tone of kind 0 follows the key; in the other kinds the zone was chosen for its key
    // and gives the pitch by itself.
    if (m8(m32(v.P + 4)) == 0) x += (static_cast<s32>(n) - 60) * 256;
    s32 b = static_cast<s32>(m8(v.P + 18));
    if (b > 64)
        x += (b - 63) * static_cast<s32>(m8(v.W + 33)) * 4;
    else if (b < 64)
        x += (static_cast<s32>(m8(v.W + 34)) * 256 * (b - 64)) >> 6;
    return x;
}

// Sends the slid pitch while a slide runs; value otherwise.
u32 pitch_slide(u32 r, u32 c, u32 value)
{
    if (!(m8(r + 32) & 1)) return value;
    // Word 48 is the distance still to go and word 24 the pitch aimed at. The sum is cut to a
    // multiple of 4 for the table in pitch_reg. At distance zero the final pitch has just been
    // sent, so the flag is dropped.
    u32 v = pitch_reg(static_cast<s32>((m32(r + 48) + m32(r + 24)) & ~3u));
    chip_wr32(c + 24, v);
    if (m32(r + 48) == 0) wr8(r + 32, m8(r + 32) & ~1u);
    return v;
}

void modulations(const Voice& v, u32 c)
{
    // Each row pairs a type and depth in the split with the patch byte that drives it: 20 is set
    // by controller 1 and 21 by controller 2.
    static constexpr u32 ROUTES[4][2] = {{16, 20}, {18, 20}, {20, 21}, {22, 21}};
    for (const auto& route : ROUTES) {
        u32 type = m8(v.W + route[0]), depth = m8(v.W + route[0] + 1);
        if (!type || !depth) continue;
        if (type == 10 || type == 16) return give_up();
        if (type != 15) continue;
        u32 h = m8(v.Z + 48), src = m8(v.P + route[1]);
        // One is added to a source other than zero so that 127 counts as a full 128.
        s32 s = static_cast<s32>(src + (src != 0));
        s32 d;
        if (depth & 0x80) {
            d = static_cast<s32>(h / 32) + ((s * ((s8v(depth) * 7) >> 7)) >> 7);
            if (d < 0) d = 0;
        } else {
            // The zone's top three bits are the base and the route adds up to 7. With a zone byte
            // of 0x43, depth 64 and source 127: 2 + 128 * 3 / 128 = 5, and 5 * 32 | 3 is written.
            // Each route starts from the zone again, so the last one of type 15 stands.
            d = static_cast<s32>(h / 32) + s * static_cast<s32>((depth * 7 + 7) >> 7) / 128;
            if (d > 7) d = 7;
        }
        chip_wr8(c + 28, static_cast<u32>(d * 32) | (h & 0x1F));
    }
}

u32 level_of(const Voice& v, u32 velocity)
{
    return voice_level(v.p, v.pr, m8(v.W + 6), velocity, m8(v.Z + 8) / 2);
}

void voice_on(const Voice& v)
{
    if (m8(v.P + 1) & 1) return give_up();
    const u32 pf = m8(v.P);
    u32 s = slot_alloc(pf);
    if (s == 255 || gave_up()) return;
    // The list must match the 0x40 bit written to the state below, because channel_end picks the
    // list to remove the slot from by that bit.
    list_add(pf & 1 ? L_LAYERED : L_PLAYING, s);
    const u32 r = slot_rec(s), c = s * 128;
    wr32(V_SPLIT, v.W);
    wr32(V_ZONE, v.Z);
    wr8(V_LAST_SLOT, s);
    wr32(V_SLOT_REC, r);
    wr32(r + 4, m32(V_REQUEST));
    wr8(r + 9, m8(V_NOTE_PATCH));
    wr32(r + 28, v.Z);
    wr32(r + 12, v.W);
    // State bits: 0x80 in use, 0x40 on the layered list, 8 the voice ignores note off, 1 the
    // channel's hold is on, taken from the byte that controller 64 sets.
    wr8(r, (pf & 1 ? 0xC0 : 0x80) | (m8(v.Z + 1) & 0x80 ? 8 : 0) | (m8(v.P + 19) ? 1 : 0));
    wr8(r + 2, m8(v.Z + 35));
    wr8(r + 3, m8(v.Z + 36) - 128);
    wr8(r + 1, m8(v.Z + 34) & 0x83);
    u32 slide = m32(V_SLIDE_NEXT);
    wr32(r + 48, slide);
    wr8(r + 32, slide != 0);
    wr8(r + 11, 0);
    wr8(r + 19, 0);
    wr32(r + 60, 0);
    // the chip channel
    chip_wr32(c + 16, m16(v.Z + 12));
    chip_wr32(c + 20, m16(v.Z + 14));
    chip_wr32(c + 28, m16(v.Z + 48));
    if (m16(v.Z + 16) & 0x7FF) return give_up();
    chip_wr8(c + 40, 32);
    u32 pan;
    // The zone's 0x80 bit hands the pan over to the patch; slot_pan tests the same bit, so later
    // pan changes reach just those voices.
    if (m8(v.Z + 6) & 0x80) {
        pan = m8(v.P + 11);
    } else {
        if (m8(v.W + 40) & 0x1F) return give_up();
        pan = m8(v.Z + 6) & 0x1F;
    }
    chip_wr8(c + 36, pan);
    wr8(V_LAST_PAN, pan);
    chip_wr8(c + 37, m8(v.Z + 7) & 0x80 ? m8(v.P + 9) & 15 : m8(v.Z + 7) & 15);
    chip_wr8(c + 32, m8(v.Z + 30) & 0x80 ? m8(v.P + 8) : m8(v.Z + 31));
    // the sample
    const u32 r0 = m32(V_PORT_R0), sn = m16(v.Z + 2);
    if (static_cast<s32>(m32(r0 + 80)) < 0 || !(sn >> 8)) return give_up();
    // Sample numbers start at 256, and each sample has a 16-byte entry.
    const u32 e = r0 + m32(r0 + 60) + (sn - 256) * 16;
    wr32(V_LAST_PITCHWORD, e + 4);
    u32 a = r0 + m32(e + 4), ls = m16(e + 8), le = m16(e + 10);
    const u32 fmt = (a >> 23) & 3;
    if (u32 o = m16(v.Z + 4)) {
        // A start offset of o samples moves the address by 2 bytes, 1 byte or half a byte for
        // each, by format: o = 100 adds 200, 100 or 50. The end, and the loop start if the sample
        // loops, count from the new start and shrink by o.
        a += fmt == 0 ? 2 * o : fmt == 1 ? o : o / 2;
        le -= o;
        if ((a & (1u << 25)) && ls) ls -= o;
    }
    chip_wr32(c + 4, a & 0xFFFF);
    // The word at c + 0 also covers the key bits in c + 1, so the voice can be keyed on only after
    // this; note_on does it once all voices are set up.
    chip_wr32(c + 0, (a >> 16) & 0x7FF);
    chip_wr32(c + 8, ls);
    chip_wr32(c + 12, le);
    wr32(V_LAST_PITCHWORD2, m32(V_LAST_PITCHWORD));
    // pitch and level
    s32 x = note_pitch(v, m8(V_REQUEST + 2));
    chip_wr32(c + 24, pitch_reg(x));
    wr32(V_LAST_PITCH, static_cast<u32>(x));
    wr32(r + 24, static_cast<u32>(x));
    u32 tl = level_of(v, m8(V_REQUEST + 1));
    chip_wr8(c + 41, tl);
    wr8(V_LAST_LEVEL, ~tl);
    wr8(r + 21, ~tl);
    wr8(r + 20, m8(V_LAST_PAN));
    // 255 lets slot_pan and slot_volume write to the chip directly; with 254 they only update the
    // record.
    wr8(r + 23, 255);
    modulations(v, c);
    pitch_slide(r, c, 0);
    u32 k = m8(V_NOTE_VOICES);
    // The slot is entered for note_on, which links the note's voices and keys them on.
    wr8(NOTE_SLOTS + k, s);
    wr8(V_NOTE_VOICES, k + 1);
    if (m8(e + 12) & 0x80) give_up();
}

// Ends the exclusive group of a key-mapped zone among the channel's voices.
void exclusive(u32 request, u32 zone)
{
    u32 ex = m8(zone + 34) & 0x83;
    if (!ex) return;
    if (ex != 0x81) return give_up();
    u32 group = m8(zone + 35);
    for (u32 s = 0; s < 64 && !gave_up(); s++) {
        u32 r = SLOTS + 64 * s;
        // The state test takes slots in use with neither 4 nor 0x10 set, the same choice as in
        // for_slots.
        if ((m8(r) & 0x94) == 0x80 && ((m32(r + 4) ^ request) & CHANNEL) == 0 &&
            m8(r + 1) == 0x81 && m8(r + 2) == group)
            channel_end(s);
    }
}

// The voices of one layer patch for note n, velocity v.
void patch_voices(u32 w, u32 p, u32 n, u32 vel, u32 pr)
{
    Voice v{p, patch_rec(p), 0, 0, pr};
    if (!(m8(v.P) & 0x80)) return;
    u32 range = m32(v.P + 28);
    // Bytes 4 to 7 of the range record are the lowest and highest key and the lowest and highest
    // velocity, both ends included.
    if (n < m8(range + 4) || n > m8(range + 5) || vel < m8(range + 6) || vel > m8(range + 7))
        return;
    wr32(V_SLIDE_NEXT, 0);
    if (m16(v.P + 32) & 0x8000) return give_up();
    const u32 t = m32(v.P + 4), kind = m8(t);
    for (u32 k = 0; k < 4 && !gave_up(); k++) {
        u32 off = m16(t + 8 + 2 * k);
        if (!off) continue;
        v.W = t + off;
        if (kind == 0) {
            if (vel < m8(v.W + 2) || vel > m8(v.W + 3)) continue;
            v.Z = 0;
            for (u32 z = 0; z <= m8(v.W); z++) {
                // Zones are in rising order of their top key, and the first that reaches the note
                // is taken: with tops 47, 71 and 127, note 60 gets the second. The zone count byte
                // holds the last index.
                if (m8(v.W + 64 + 64 * z) >= n) {
                    v.Z = v.W + 64 + 64 * z;
                    break;
                }
            }
            if (!v.Z) continue;
            if (m16(v.P + 32) & 0xC0C0) return give_up();
            voice_on(v);
            continue;
        }
        if (kind == 2) {
            // The key is the note plus 128 for each step of the request's bits 4 to 7: note 60
            // with 0x50 gives 60 + 640 = 700. The zone index is one higher, since the split's own
            // 64 bytes come first.
            u32 key = n | (((w & 0xFF) * 8) & 0x780);
            if (m16(v.W) < key) continue;
            v.Z = v.W + (key + 1) * 64;
        } else if (kind == 1) {
            u32 first = m8(v.W + 64);
            if (n > m8(v.W + 65) || n < first) continue;
            // One 16-bit offset for each key from first on; zero marks a key without a sound.
            u32 zo = m16(v.W + 66 + 2 * (n - first));
            if (!zo) continue;
            v.Z = v.W + zo;
        } else {
            return give_up();
        }
        if (vel < m8(v.Z + 32) || vel > m8(v.Z + 33)) continue;
        // note_on clears this flag, so the group is ended once for the whole note, before its
        // first voice starts. Done for each voice, it would cut off the note's own earlier layers.
        if (m8(V_NOTE_LAYERED) == 0) {
            wr8(V_NOTE_LAYERED, 1);
            exclusive(w, v.Z);
            if (gave_up()) return;
        }
        voice_on(v);
    }
}

u32 s_value; // the value a slot routine applies (pan, hold)

void slot_note_off(u32 s)
{
    u32 r = slot_rec(s), f = m8(r);
    if (f & 8) return;
    // While hold is on, the note off is only remembered in bit 2, and slot_hold acts on it when
    // the hold ends.
    if (f & 1) {
        wr8(r, f | 2);
        return;
    }
    if (f & 0x20) return;
    wr8(r, f | 0x20);
    key_off(s * 128);
    // Released voices move to their own list, from which slot_alloc takes slots first. Layered
    // voices stay on theirs, and channel_end finds them by the same bits.
    if (!(f & 0x40)) {
        list_remove(L_PLAYING, s);
        list_add(L_RELEASED, s);
    }
}

void patch_note_off(u32 w, u32 p)
{
    u32 P = patch_rec(p);
    // Only patches with one of these bits keep the list of held keys in bytes 40 to 43, where 255
    // is an empty place.
    if (!(m16(P + 32) & 0xC0C0)) return;
    u32 note = (w >> 16) & 0xFF;
    bool found = false;
    for (u32 i = 0; i < 4 && !found; i++) {
        if (m8(P + 40 + i) != note) continue;
        // Closes the gap: 60, 64, 67, 255 without 64 becomes 60, 67, 255, 255.
        for (u32 j = i; j < 3; j++) wr8(P + 40 + j, m8(P + 41 + j));
        wr8(P + 43, 255);
        found = true;
    }
    if (found && m8(P + 36)) wr8(P + 36, m8(P + 36) - 1);
    // When the released key is the one in byte 37 and others are still down, the first held key is
    // played again through the queue, on the same channel and port. This must follow the removal,
    // or byte 40 could still be the released key.
    if (note == m8(P + 37) && m8(P + 36)) {
        queue_put(0xA0003800);
        queue_put((0x90 | ((w >> 24) & 15)) << 24 | m8(P + 40) << 16 | m8(P + 39) << 8 |
                  (w & 0xFF));
    }
}

void slot_modulation(u32 s)
{
    Voice v = slot_voice(slot_rec(s));
    if (!gave_up()) modulations(v, s * 128);
}

void slot_pitch(u32 s)
{
    u32 r = slot_rec(s), c = s * 128;
    Voice v = slot_voice(r);
    s32 x = note_pitch(v, m8(r + 6));
    if (gave_up()) return;
    // The new pitch is stored before pitch_slide, which adds the remaining distance to it and
    // replaces the plain pitch on the chip while a slide runs.
    wr32(r + 24, static_cast<u32>(x));
    chip_wr32(c + 24, pitch_reg(x));
    pitch_slide(r, c, 0);
}

void slot_pan(u32 s)
{
    u32 r = slot_rec(s);
    if (!(m8(m32(r + 28) + 6) & 0x80)) return;
    wr8(r + 20, s_value);
    u32 b = m8(r + 23);
    if (b == 255)
        chip_wr8(s * 128 + 36, s_value);
    else if (b != 254)
        give_up();
}

void slot_hold(u32 s)
{
    u32 r = slot_rec(s), f = m8(r);
    if (s_value) {
        wr8(r, f | 1);
        return;
    }
    wr8(r, f & ~1u);
    if (f & 2) key_off(s * 128);
}

void patch_level(u32 pr, u32 p)
{
    u32 P = patch_rec(p), e = m8(P) & 1;
    // The two port levels are added with 64 as the neutral value of the second: 100 and 64 give
    // 100, while 100 and 127 give 226, cut to 127. Patches with bit 1 use the second byte of each
    // pair.
    s32 v = static_cast<s32>(m8(pr + 20 + e) + 2 * m8(pr + 22 + e)) - 128;
    wr8(P + 16, v < 0 ? 0 : v > 127 ? 127 : static_cast<u32>(v));
}

void patch_reset(u32, u32 p)
{
    // Puts hold, modulation sources and held keys back to none and the bend to its centre, 64; pan
    // comes from the range record again. The volume in byte 10 is not touched.
    u32 P = patch_rec(p);
    for (u32 o : {19u, 20u, 21u, 22u, 36u}) wr8(P + o, 0);
    wr8(P + 37, 255);
    for (u32 o = 40; o <= 43; o++) wr8(P + o, 255);
    wr8(P + 18, 64);
    wr8(P + 38, 60);
    u32 t = m32(P + 4);
    for (u32 k = 0; k < 4; k++) {
        u32 o = m16(t + 8 + 2 * k);
        if (!o) continue;
        wr8(t + o + 42, 0);
        wr8(t + o + 43, 0);
    }
    u32 range = m32(P + 28);
    for (u32 o = 11; o <= 13; o++) wr8(P + o, m8(range + o));
}

// The layer patches of a port's MIDI channel, up to 4, up to the first 255.
template <typename F> void each_layer(u32 port, u32 ch, F f)
{
    u32 at = LAYERS + 64 * port + 4 * ch;
    for (u32 l = 0; l < 4 && !gave_up(); l++) {
        u32 p = m8(at + l);
        if (p == 255) break;
        // Checked here so that f may use the record without a check of its own.
        if (p >= 64) return give_up();
        f(p, PATCHES + 64 * p);
    }
}

void for_track_patches(void (*fn)(u32 pr, u32 p), u32 marker, u32 selector)
{
    wr32(V_ROUTINE, marker);
    for (u32 port = 0; port < 8; port++) {
        u32 pr = PORTS + 32 * port;
        bool take =
            selector == PORTS_ALL || (selector == PORTS_USED && m32(pr)) || selector == port;
        if (!take) continue;
        // A patch that is listed on two channels is visited twice, so fn must give the same result
        // when repeated.
        for (u32 ch = 0; ch < 16; ch++) each_layer(port, ch, [&](u32 p, u32) { fn(pr, p); });
        if (gave_up()) return;
    }
}

// Besides giving the marker, this decides which controllers are handled: controller ignores those
// with a zero here.
u32 controller_marker(u32 d1)
{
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

} // namespace

// Turns a pitch into the chip's register: the octave, 3072 units, in bits 11 to 14 and a table
// value below. The table has a 16-bit entry for every 4 units, so x should be a multiple of 4.
u32 pitch_reg(s32 x)
{
    s32 oct, r;
    if (x >= 0) {
        oct = x / 3072;
        r = x - 3072 * oct;
    } else {
        r = x % 3072;
        if (r < 0) r += 3072;
        // A negative whole octave takes the table's end entry, one octave lower: -3072 gives
        // remainder 3072 and octave -2. The 64-bit subtraction keeps values near the lowest s32
        // from overflowing.
        if (r == 0) r = 3072;
        oct = static_cast<s32>((static_cast<s64>(x) - r) / 3072);
    }
    return ((static_cast<u32>(oct) * 2048) & 0x7800) + m16(FREQ_TABLE + static_cast<u32>(r) / 2);
}

u32 voice_level(u32 p, u32 pr, u32 curve, u32 velocity, u32 zone_level)
{
    u32 P = patch_rec(p), r0 = m32(pr), tbl = r0 + m32(r0 + 40);
    // A curve number beyond the last in the table falls back to curve 0.
    u32 c = m32(tbl) >= curve ? curve : 0;
    u32 x = (m8(tbl + 4 + 128 * c + velocity) * zone_level * 2) >> 8;
    // Each stage multiplies by a 7-bit factor, and the 1 added before the next makes up for
    // rounding. Zero must leave at once, or that 1 would turn silence into a faint sound.
    if (!x) return 255;
    x = ((x + 1) * 2 * m8(P + 10)) >> 8;
    if (!x) return 255;
    x = ((x + 1) * 2 * m8(P + 16)) >> 8;
    if (!x) return 255;
    u32 u = ((x + 1) * 2 * m8(V_MASTER)) >> 8;
    if (!u) return 255;
    u += 1;
    // Layered patches skip the port's level in byte 6.
    if (!(m8(P) & 1)) {
        u = (u * 2 * (m8(pr + 6) & 0x7F)) >> 8;
        if (!u) return 255;
        u += 1;
    }
    // The chip wants attenuation, so louder is smaller: with every factor at 127 each stage yields
    // 126, u ends at 127, and (127 ^ 255) >> 1 is 64.
    return (u ^ 0xFF) >> 1;
}

u32 slot_alloc(u32 kind)
{
    if ((kind & 1) && m8(L_LAYERED) >= m8(V_LAYERED_MAX)) {
        give_up();
        return 255;
    }
    u32 used = m8(V_USED);
    if (used < 64) {
        wr8(V_USED, used + 1);
        u32 at = m8(V_FREE_RD) & 63, s = m8(FREE_RING + at);
        // The entry read is overwritten with 255, so reading it again before a slot is returned
        // there fails the test below.
        wr8(FREE_RING + at, 255);
        wr8(V_FREE_RD, (at + 1) & 63);
        if (s >= 64) {
            give_up();
            return 255;
        }
        return s;
    }
    // With no slot free, the earliest released voice is taken over, else the earliest playing one;
    // layered voices are never taken. V_USED stays at 64, as the slot passes straight to the new
    // voice.
    u32 list = m8(L_RELEASED) ? L_RELEASED : m8(L_PLAYING) ? L_PLAYING : 0;
    if (!list) return 255;
    u32 s = m8(list + 1), r = slot_rec(s);
    list_remove(list, s);
    channel_clear(s * 128);
    if (m8(r) & 4) give_up();
    return gave_up() ? 255 : s;
}

void channel_end(u32 s)
{
    u32 r = slot_rec(s), f = m8(r);
    if (!(f & 0x80) || gave_up()) return;
    if ((f & 0x0C) == 0x0C) {
        if (u32 a = m32(r + 60)) {
            // The stored address is sound memory below 0x800000 and a chip register from there on.
            if (a < 0x800000)
                wr32(a, 0xFFFF0000);
            else
                chip_wr32(a - 0x800000, 0xFFFF0000);
        }
    }
    channel_clear(s * 128);
    // The state bits name the list the slot is on, so the record may be cleared only after the
    // removal.
    list_remove(f & 0x40 ? L_LAYERED : f & 0x20 ? L_RELEASED : L_PLAYING, s);
    wr8(r, 0);
    u32 at = m8(V_FREE_WR);
    wr8(FREE_RING + (at & 63), s);
    wr8(V_FREE_WR, (at + 1) & 63);
    wr8(V_USED, m8(V_USED) - 1);
}

void slot_end(u32 s)
{
    // Slots with 4 or 0x10 are passed over, among them those made by record_slot. slot_end_first
    // also spares layered voices, and slot_end_second ends just those.
    u32 f = m8(slot_rec(s));
    if ((f & 0x80) && !(f & 0x14)) channel_end(s);
}

void slot_end_first(u32 s)
{
    u32 f = m8(slot_rec(s));
    if ((f & 0x80) && !(f & 0x54)) channel_end(s);
}

void slot_end_second(u32 s)
{
    u32 f = m8(slot_rec(s));
    if ((f & 0xC0) == 0xC0 && !(f & 0x14)) channel_end(s);
}

void slot_volume(u32 s)
{
    u32 r = slot_rec(s);
    Voice v = slot_voice(r);
    u32 tl = level_of(v, m8(r + 5));
    if (gave_up()) return;
    wr8(r + 21, ~tl);
    u32 b = m8(r + 23);
    if (b == 255)
        chip_wr8(s * 128 + 41, tl);
    else if (b != 254)
        give_up();
}

void for_slots(void (*fn)(u32 slot), u32 marker, u32 mask)
{
    wr32(V_ROUTINE, marker);
    // Voices are matched against V_REQUEST, not an argument, so it must hold the request being
    // handled. Mask 0 matches every usable slot. Going by slot number lets fn end a voice and
    // change the lists on the way.
    const u32 request = m32(V_REQUEST);
    for (u32 s = 0; s < 64 && !gave_up(); s++) {
        u32 r = SLOTS + 64 * s;
        if ((m8(r) & 0x94) == 0x80 && ((m32(r + 4) ^ request) & mask) == 0) fn(s);
    }
}

void reset_patches(u32 selector)
{
    for_track_patches(patch_reset, 18252, selector);
}

void track_level(u32 w, u32 field)
{
    u32 value = (w >> 8) & 0x7F, pb = w & 0xFF;
    if (pb & 8) {
        for (u32 port = 0; port < 8; port++)
            if (m32(PORTS + 32 * port)) wr8(PORTS + 32 * port + field, value);
    } else {
        wr8(PORTS + 32 * (pb & 7) + field, value);
    }
    // The patch levels have to be worked out first, since slot_volume reads them for the voices
    // that already sound.
    for_track_patches(patch_level, 18312, pb & 8 ? PORTS_USED : pb & 7);
    if (!gave_up()) for_slots(slot_volume, 15216, pb & 8 ? 0 : 7);
}

void note_on(u32 w)
{
    const u32 n = (w >> 16) & 0xFF, vel = (w >> 8) & 0xFF, ch = (w >> 24) & 15, port = w & 7;
    const u32 pr = PORTS + 32 * port;
    wr32(V_PORT_R0, m32(pr));
    wr32(V_PORT_REC, pr);
    wr8(V_NOTE_VOICES, 0);
    wr8(V_NOTE_LAYERED, 0);
    wr32(V_ROUTINE, 13532);
    each_layer(port, ch, [&](u32 p, u32) {
        wr8(V_NOTE_PATCH, p);
        patch_voices(w, p, n, vel, pr);
    });
    u32 count = m8(V_NOTE_VOICES);
    if (!count || gave_up()) return;
    // Four patches with four splits each make at most 16 voices. The closing 255 becomes the link
    // of the last voice, so byte 8 of each record leads to the note's next slot.
    wr8(NOTE_SLOTS + count, 255);
    for (u32 i = 0; i < count; i++) {
        u32 s = m8(NOTE_SLOTS + i), c = s * 128;
        wr8(slot_rec(s) + 8, m8(NOTE_SLOTS + i + 1));
        chip_wr8(c + 1, chip_rd8(c + 1) | 0x40);
        u32 lfo = chip_rd8(c + 29);
        if (lfo & 0x80) chip_wr8(c + 29, lfo & 0x7F);
    }
    // Every voice has its 0x40 by now, and the 0x80 goes to the last one alone, so that all layers
    // of the note start together.
    u32 last = m8(NOTE_SLOTS + count - 1) * 128;
    chip_wr8(last + 1, chip_rd8(last + 1) | 0xC0);
}

void note_off(u32 w)
{
    // The mask compares channel, note, port and bits 4 to 7, and leaves out the velocity, which
    // may differ between note on and note off.
    for_slots(slot_note_off, 13012, 0x0FFF00F7);
    if (gave_up()) return;
    wr32(V_ROUTINE, 13092);
    each_layer(w & 7, (w >> 24) & 15, [&](u32 p, u32) { patch_note_off(w, p); });
}

void program_change(u32 w)
{
    const u32 prog = (w >> 16) & 0xFF, port = w & 7, r0 = m32(PORTS + 32 * port);
    wr32(V_ROUTINE, 15088);
    wr32(V_ROUTINE, 15116);
    each_layer(port, (w >> 24) & 15, [&](u32, u32 P) {
        wr8(P + 3, prog);
        u32 tbl;
        // Bit 2 takes the tone from a single table; otherwise the bank set by controller 0 picks
        // one of several. Counts are one past the last index here, unlike in the zone and sound
        // tables.
        if (m8(P) & 2) {
            tbl = r0 + m32(r0 + 48);
        } else {
            u32 banks = r0 + m32(r0 + 36), bank = m8(P + 2);
            if (bank >= m8(banks)) return give_up();
            tbl = banks + m16(banks + 2 + 2 * bank);
        }
        if (prog >= m8(tbl)) return give_up();
        u32 t = tbl + m16(tbl + 2 + 2 * prog);
        // Later notes use the new tone; voices that sound keep the split and zone stored in their
        // slots.
        wr32(P + 4, t);
        wr32(V_TONE, t);
    });
}

void pitch_bend(u32 w)
{
    wr32(V_ROUTINE, 15184);
    // The byte must be in the patch before slot_pitch runs, as note_pitch reads it from there.
    each_layer(w & 7, (w >> 24) & 15, [&](u32, u32 P) { wr8(P + 18, (w >> 8) & 0xFF); });
    if (!gave_up()) for_slots(slot_pitch, 15440, CHANNEL);
}

void controller(u32 w)
{
    const u32 d1 = (w >> 16) & 0xFF, d2 = (w >> 8) & 0xFF;
    const u32 marker = controller_marker(d1);
    if (!marker) return;
    wr32(V_ROUTINE, marker);
    each_layer(w & 7, (w >> 24) & 15, [&](u32, u32 P) {
        switch (d1) {
        case 0:
            wr8(P + 2, d2);
            break;
        case 1:
        case 2:
            wr8(P + (d1 == 1 ? 20 : 21), d2);
            for_slots(slot_modulation, marker, CHANNEL);
            break;
        case 7:
            wr8(P + 10, d2);
            for_slots(slot_volume, marker, CHANNEL);
            break;
        case 10:
            // The table has one entry for four controller values, so 64 reads entry 16.
            s_value = m8(PAN_TABLE + d2 / 4);
            wr8(P + 11, s_value);
            for_slots(slot_pan, marker, CHANNEL);
            break;
        // Sets the same byte as controller 7 but leaves the sounding voices at their level; 42
        // does likewise for the pan of controller 10.
        case 39:
            wr8(P + 10, d2);
            break;
        case 42:
            wr8(P + 11, m8(PAN_TABLE + d2 / 4));
            break;
        case 64:
            wr8(P + 19, d2);
            s_value = d2;
            for_slots(slot_hold, marker, CHANNEL);
            break;
        default: // 120
            for_slots(slot_end, marker, CHANNEL);
            break;
        }
    });
}

// One tick of the pitch slides: a group of 8 slots, the next group at the next tick.
void slot_slides()
{
    u32 u = m8(V_SLIDE_GROUP);
    // The counter runs on past 64 and is masked on use, so each slot is served every eighth tick.
    wr8(V_SLIDE_GROUP, u + 8);
    for (u32 s = u & 63; s < (u & 63) + 8 && s < 64; s++) {
        u32 r = SLOTS + 64 * s;
        if (!(m8(r) & 0x80) || !(m8(r + 32) & 1)) continue;
        u32 p = m8(r + 9);
        if (p >= 64) continue;
        s32 w = static_cast<s32>(m32(r + 48)), step = static_cast<s32>(m32(PATCHES + 64 * p + 24));
        s32 nw = 0;
        if (w > 0) {
            // The distance moves towards zero by the patch's step and stops there: -1000 with step
            // 300 goes to -700, -400, -100 and 0. The unsigned arithmetic avoids signed overflow.
            nw = static_cast<s32>(static_cast<u32>(w) - static_cast<u32>(step));
            if (nw < 0) nw = 0;
        } else if (w < 0) {
            nw = static_cast<s32>(static_cast<u32>(w) + static_cast<u32>(step));
            if (nw > 0) nw = 0;
        }
        wr32(r + 48, static_cast<u32>(nw));
        pitch_slide(r, s * 128, 0);
    }
}

u32 record_slot(u32 a, u32 b)
{
    u32 s = slot_alloc(1);
    if (s == 255 || gave_up()) return 255;
    u32 r = slot_rec(s);
    for (u32 i = 0; i < 64; i += 4) wr32(r + i, 0);
    list_add(L_LAYERED, s);
    // In use, layered and 0x10: the last bit keeps note off, controllers and the slot_end routines
    // away from this slot, so it has to be ended through channel_end.
    wr8(r, 0xD0);
    wr8(r + 22, s);
    wr8(r + 3, a);
    wr8(r + 18, b);
    return s;
}

void record_pan(u32 area, u32 c, u32 o)
{
    chip_wr8(c + 37, m8(area + o));
    chip_wr8(c + 36, m8(area + o + 2));
    chip_wr8(c + 32, m8(area + o + 3));
    // The two levels are added with 63 as the neutral value of the second: 100 and 63 give index
    // 100. Results outside the table are cut to 0 and 127.
    s32 i = static_cast<s32>(m8(area + 1) + m8(area + o + 1) + 1) - 64;
    chip_wr8(c + 41, ~m8(LEVEL_TABLE + static_cast<u32>(i < 0 ? 0 : i > 127 ? 127 : i)) & 0xFF);
}

void record_channel(u32 area, u32 c, u32 buffer)
{
    u32 f = m8(area + 40) & 3;
    chip_wr32(c + 4, buffer & 0xFFFF);
    // Sets the format bits and the loop bit, which is bit 25 of the address word as in voice_on,
    // so the channel goes round the buffer from 0 to its end.
    chip_wr32(c + 0, ((buffer | f << 23) >> 16) | 0x200);
    chip_wr32(c + 8, 0);
    u32 bytes = m32(M_STREAM_BUF) - 64;
    // The end is counted in samples: 4096 bytes are 2048 samples in format 0, 4096 in format 1 and
    // 8192 in the others.
    chip_wr32(c + 12, f >= 2 ? bytes * 2 : f == 1 ? bytes : bytes / 2);
    u32 m = pitch_reg(static_cast<s32>(m8(area + 64) * 256 + m8(area + 65) * 4)) + m16(area + 66);
    // The added offset may carry out of the ten fraction bits into bit 10; the carry is moved to
    // the octave above it: 0x0420 becomes 0x0820.
    if (m & 0x400) m = (m + 2048) & 0x7BFF;
    chip_wr32(c + 24, m);
    chip_wr32(c + 16, m16(area + 68));
    chip_wr32(c + 20, m16(area + 70));
    chip_wr32(c + 64, m16(area + 58));
    chip_wr32(c + 68, m16(area + 60));
    if (m8(area + 63) & 1) {
        chip_wr8(c + 40, 32);
    } else {
        for (u32 i = 0; i < 5; i++) chip_wr32(c + 44 + 4 * i, m16(area + 48 + 2 * i));
        chip_wr8(c + 40, m8(area + 62));
    }
    record_pan(area, c, 80);
    // Only 0x40 is set; the 0x80 that note_on writes last is not written here.
    chip_wr8(c + 1, chip_rd8(c + 1) | 0x40);
}

} // namespace drv
