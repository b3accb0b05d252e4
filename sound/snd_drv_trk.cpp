// The native driver's song tracks: starting a song or an effect from a port's sound tables
// on one of 16 tracks, playing each track's events as they come due into the internal queue
// (and the reply ring), and the track side of the system controls.
#include "platform/log.h"
#include "sound/snd_drv_int.h"

namespace drv {

namespace {

// Events and block-list words one track may play in one step: song data that loops on
// itself without a delta time stops its track instead of holding the sound CPU's time.
constexpr int STEP_MAX = 1024;
// Set by the first runaway and cleared by track_reset, so a song that keeps running away is logged
// once and not at every step.
int s_runaway_logged;

// Each track has a 48-byte record: byte 0 is its state (0 free, 0x80 in use, 0x20 held back), byte
// 1 its routing, 2 its port, 3 its running status, word 16 its place in the block list, word 20
// the time left in 16.16 fixed point, word 24 its next event and byte 40 its group.
u32 track(u32 t)
{
    return TRACKS + 48 * t;
}

// The routing byte is read again at each send, so a control event that adds routing bits in
// track_control is itself sent by the new routing. With neither bit set the request is dropped.
void send(u32 t, u32 request)
{
    u32 routing = m8(track(t) + 1);
    if (routing & 0x40) queue_put(request);
    if (routing & 0x20) reply(request);
}

// Held tracks of the same group end with this one, since they wait for a control event from their
// group to let them play. Members that already play are left alone.
void track_end(u32 t)
{
    u32 group = m8(track(t) + 40);
    for (u32 u = 0; u < 16; u++) {
        if (u == t) continue;
        u32 st = m8(track(u));
        if ((st & 0x80) && (st & 0x20) && m8(track(u) + 40) == group) wr8(track(u), 0);
    }
    wr8(track(t), 0);
}

// A track's system-control event; non-zero stops the track.
int track_control(u32 t, u32& request)
{
    // The bit is set in the caller's request, so the copy that is sent afterwards carries it too;
    // driver_message reads it as the sign that a track sent the message.
    request |= 0x80;
    const u32 T = track(t), d1 = (request >> 16) & 0xFF, d2 = (request >> 8) & 0xFF;
    const u32 k = d1 & 0x7F, v = d2 & 0x7F;
    if (k == 36) {
        // A marker that is still pending is kept, and a new one is taken only once the word is
        // back at zero.
        if (!m32(V_MARKER)) wr32(V_MARKER, v);
        return 0;
    }
    if (k == 32 && d2) {
        const u32 group = m8(T + 40), routing = m8(T + 1);
        int match = 0;
        for (u32 u = 0; u < 16; u++) {
            u32 U = track(u), st = m8(U);
            // Lets go the held tracks of this group whose byte 41 is at least d2; with d2 = 2, a
            // track numbered 1 stays held and tracks 2 and 3 start playing.
            if (u == t || !(st & 0x80) || !(st & 0x20) || m8(U + 40) != group || m8(U + 41) < d2)
                continue;
            wr8(U, st & ~0x20u);
            u32 ru = m8(U + 1);
            // The result is 1 when a released track plays to the same place as this one: the same
            // low five routing bits if both have 0x80, the same port if neither has. The caller
            // then stops this track, so the released one takes over from it.
            if (routing & 0x80) {
                if ((ru & 0x80) && (ru & 0x1F) == (routing & 0x1F)) match = 1;
            } else if (!(ru & 0x80) && m8(U + 2) == m8(T + 2)) {
                match = 1;
            }
        }
        return match;
    }
    if (k == 0 && v >= 12 && v <= 14) {
        static constexpr u8 TO[3] = {0x40, 0x20, 0x60};
        wr8(T + 1, m8(T + 1) | TO[v - 12]);
    }
    return 0;
}

void runaway(u32 t)
{
    if (!s_runaway_logged)
        host_log("sound driver: song track %u plays more than %d events at once; it is stopped", t,
                 STEP_MAX);
    s_runaway_logged = 1;
    // Unlike track_end, this stops track t alone and leaves the held tracks of its group as they
    // are.
    wr8(track(t), 0);
}

// Plays the events of track t that are due, up to its next delta time.
void play(u32 t)
{
    // The event address is written back only when a delta time is reached, as every other way out
    // stops the track.
    const u32 T = track(t);
    u32 addr = m32(T + 24);
    for (int steps = 0;; steps++) {
        if (steps >= STEP_MAX) return runaway(t);
        const u32 port = m8(T + 2);
        u32 b = m8(addr++);
        if (b == 0xFF) {
            // The block's end: on along the block list.
            u32 lp = m32(T + 16);
            // 0xFF000000 stands for an exhausted list, so the end of this block is the end of the
            // track.
            if (lp == 0xFF000000) return track_end(t);
            for (;; steps++) {
                if (steps >= STEP_MAX) return runaway(t);
                // The top byte of a list word selects its meaning: 0 is a block's offset from the
                // base at T + 12, 0x80 a request to send, 0x90 a jump within the list, and other
                // values name the last block, or the end if the offset is zero.
                u32 w = m32(lp);
                lp += 4;
                if (w < 0x01000000) {
                    addr = m32(T + 12) + w;
                    break;
                }
                u32 top = w >> 24, low = w & 0xFFFFFF;
                if (top == 0x80) {
                    // The word's low 24 bits become the request's upper three bytes: 0x80A02405
                    // gives 0xA0240500 plus the port, a control 36 that sets marker 5.
                    u32 req = low << 8 | port;
                    if ((req >> 24) == 0xA0 && track_control(t, req)) {
                        wr8(T, 0);
                        return;
                    }
                    send(t, req);
                    u32 st = m8(T);
                    if (st & 8) {
                        wr8(T, (st & ~8u) ^ 2);
                        send(t, 0xA01C0000 | port);
                    } else if (st & 0x10) {
                        wr8(T, st & ~0x10u);
                        send(t, 0xA01C7F00 | port);
                    }
                } else if (top == 0x90) {
                    lp = m32(T + 12) + low;
                } else {
                    if (!low) return track_end(t);
                    // The list is marked exhausted before the last block plays, so that block's
                    // 0xFF ends the track.
                    lp = 0xFF000000;
                    addr = m32(T + 12) + low;
                    break;
                }
            }
            wr32(T + 16, lp);
            continue;
        }
        u32 status;
        if (b & 0x80) {
            status = b;
            // The status is kept in the record because an event after a delta time, played by a
            // later call, may leave it out.
            wr8(T + 3, b);
            b = m8(addr++);
        } else {
            status = m8(T + 3);
        }
        u32 req, last;
        switch (status >> 4) {
        case 0x8:
        case 0xC:
            req = status << 24 | (b & 0x7F) << 16;
            last = b;
            break;
        case 0xE:
            req = status << 24 | (b & 0x7F) << 8;
            last = b;
            break;
        case 0xD:
            // On a track with routing 0x80, status 0xDn is a note with a third data byte. The low
            // four bits of that byte land in bits 4 to 7 of the request, where patch_voices looks
            // for the upper part of a kind 2 key.
            if (m8(T + 1) & 0x80) {
                u32 b2 = m8(addr++), b3 = m8(addr++);
                req =
                    (0x90 | (status & 15)) << 24 | (b & 0x7F) << 16 | b2 << 8 | ((b3 * 16) & 0x7F0);
                last = b3;
            } else {
                req = status << 24 | (b & 0x7F) << 16;
                last = b;
            }
            break;
        default: {
            u32 b2 = m8(addr++);
            req = status << 24 | (b & 0x7F) << 16 | (b2 & 0x7F) << 8;
            last = b2;
            break;
        }
        }
        req |= port;
        if (status == 0xA0 && track_control(t, req)) {
            wr8(T, 0);
            return;
        }
        send(t, req);
        // The top bit of an event's last data byte means that another event follows at the same
        // time; when it is clear, a delta time comes next.
        if (!(last & 0x80)) {
            u32 d = m8(addr++);
            // A delta time takes one byte up to 127, else two with seven bits each: 0x81 0x10 is
            // 128 + 16 = 144. It is added to the time left, not stored over it, so the fraction of
            // a step carries on.
            if (d & 0x80) d = (d & 0x7F) << 7 | (m8(addr++) & 0x7F);
            wr32(T + 20, m32(T + 20) + d * 0x10000);
            wr32(T + 24, addr);
            return;
        }
    }
}

} // namespace

int sound_start(u32 request)
{
    // The upper half of the request is the key to look up and bits 8 to 15 the number within that
    // key's list. The first port that has the key decides: if the number is not there, later ports
    // are not tried.
    const u32 key = request >> 16, number = (request >> 8) & 0xFF;
    for (u32 port = 0; port < 8; port++) {
        const u32 r0 = m32(PORTS + 32 * port);
        if (!r0) continue;
        const u32 st = r0 + m32(r0 + 44), n = m8(st);
        // The count byte holds the last index, so n = 0 still means one entry.
        for (u32 i = 0; i <= n; i++) {
            u32 e = st + 4 + 4 * i;
            if (m16(e + 2) != key) continue;
            u32 list = st + m16(e);
            if (m8(list) < number) return 0;
            u32 so = m32(list + 4 + 4 * number);
            if (!so) return 0;
            u32 seq = st + so, routing = m8(seq);
            // The first event must bring its own status byte, since the record's running status is
            // not set here.
            if (!(routing & 0x80) || (routing & 0x10) || !(m8(seq + 1) & 0x80)) {
                give_up();
                return 0;
            }
            u32 t = 0;
            while (t < 16 && m8(track(t))) t++;
            if (t == 16) {
                give_up();
                return 0;
            }
            const u32 T = track(t);
            wr8(T + 1, routing);
            wr8(T + 2, port);
            wr32(T + 4, 0x10000);
            wr32(T + 8, request & 0x0FFFFFFF);
            wr32(T + 20, 0);
            wr8(T + 40, 0);
            wr8(T + 41, 0);
            wr8(T, 0x80);
            // A sound started here is one block without a list, so its first 0xFF ends the track.
            // The time left is zero, which makes it due at the next call of tracks.
            wr32(T + 16, 0xFF000000);
            wr32(T + 24, seq + 1);
            return 1;
        }
    }
    return 0;
}

void tracks()
{
    for (u32 t = 0; t < 16 && !gave_up(); t++) {
        const u32 T = track(t), st = m8(T);
        // Bit 0x20 is a track still held for its group; bit 1 also keeps a track from playing.
        if (!st || (st & 0x21)) continue;
        if (st & 2) {
            u32 level = m32(T + 28) & 0x7F0000;
            // The level is sent only when its seven whole bits change, as control 28: 0x400000
            // goes out as value 0x40. Reaching zero ends the track and its held group, and
            // reaching 0x7F0000 clears the state bits that keep the level under watch.
            if (level != m32(T + 36)) {
                wr32(T + 36, level);
                send(t, 0xA01C0000 | level >> 8 | m8(T + 2));
                if (level == 0) {
                    track_end(t);
                    continue;
                }
                if (level == 0x7F0000) wr8(T, m8(T) & ~6u);
            }
        }
        // The track is due once less than one whole step is left; the signed test counts a time
        // below zero as due too.
        if (static_cast<s32>(m32(T + 20)) >= 0x10000) continue;
        play(t);
    }
}

// Asks whether tracks would have anything to do, without changing a record. Its tests must stay
// the same as those in tracks, or due events are missed or reported for nothing.
bool track_due()
{
    for (u32 t = 0; t < 16; t++) {
        const u32 T = track(t), st = m8(T);
        if (!st || (st & 0x21)) continue;
        if (static_cast<s32>(m32(T + 20)) < 0x10000) return true;
        if ((st & 2) && (m32(T + 28) & 0x7F0000) != m32(T + 36)) return true;
    }
    return false;
}

int driver_message(u32 request)
{
    // For d1 = 0, d2 chooses which tracks end, by their port and by routing bit 0x80. A track's
    // own message often has a narrower reach than one from outside: 17 from a track ends only
    // tracks with 0x80 on its port, 17 from outside ends both sorts there.
    const u32 d1 = (request >> 16) & 0xFF, d2 = (request >> 8) & 0xFF, port = request & 7;
    const bool from_track = request & 0x80;
    if (d1 == 2 || d1 == 3 || d1 == 6 || d1 == 9 || d1 == 10 ||
        (d1 == 0 && (d2 == 24 || d2 == 25))) {
        give_up();
        return 0;
    }
    if (d1 != 0) return 0;
    for (u32 t = 0; t < 16; t++) {
        const u32 T = track(t), routing = m8(T + 1);
        const bool same = m8(T + 2) == port, own = routing & 0x80;
        bool end;
        switch (d2) {
        case 1:
            if (!from_track) {
                // Clears state, routing, port and running status together, on all 16 tracks in
                // turn.
                wr32(T, 0);
                continue;
            }
            end = !(same && !own);
            break;
        case 2:
            end = !own && !(from_track && same);
            break;
        case 3:
            end = own;
            break;
        case 17:
            end = same && (!from_track || own);
            break;
        case 18:
            end = !from_track && same && !own;
            break;
        case 19:
            end = same && own;
            break;
        default:
            return 0;
        }
        if (end && m8(T)) wr8(T, 0);
    }
    return 0;
}

void track_reset()
{
    s_runaway_logged = 0;
}

} // namespace drv
