/* The mirrored driver's main-loop pass: the request path (internal queue, request ring,
   reply ring), the pass's fixed steps (pack handshake, block move, the channel watch, the
   tick work) and the song tracks. The assembly head (mirror_head.S) strings the steps
   together at their fixed addresses. */
#include "mirror.h"

/* Turns a ring word, whose status sits in the low byte, into the status-first order that the
   internal queue and the replies use: 0x037F07A0 becomes 0xA0077F03. */
static u32 bswap(u32 w)
{
    return w >> 24 | (w >> 8 & 0xFF00) | (w << 8 & 0xFF0000) | w << 24;
}

/* ---- start-up ---------------------------------------------------------------------------- */

void drv_init(void)
{
    u32 ram_size = (W(M_MODE) & 0x200) ? 0x800000 : 0x200000;
    /* The clear has to come first: the nonzero starting values below would be lost if it ran over
       them afterwards. */
    for (u32 a = 0xB200; a < WORK_END; a += 4) W(a) = 0;
    for (u32 a = LAYERS; a < LAYERS + 0x200; a += 4) W(a) = 0xFFFFFFFF;
    for (u32 s = 0; s < 64; s++) B(FREE_RING + s) = s;
    for (u32 l = L_PLAYING; l <= L_RELEASED; l += 4) {
        B(l + 1) = 255;
        B(l + 2) = 255;
    }
    /* watch_next reads this index back as the number of the next stream to watch. */
    for (u32 n = 0; n < 8; n++) B(STREAM_AREAS + 96 * n + 24) = n;
    B(V_QUEUE_PER_PASS) = 7;
    B(V_MASTER) = 127;
    B(V_WATCH_LEVEL) = 0x30;
    B(V_HEARTBEAT) = 250;
    /* The counters below are reloaded by pass_ticks with these same values, so the first period is
       as long as the later ones. */
    B(V_LOAD_COUNT) = 50;
    B(V_VOICE_COUNT1) = 25;
    B(V_VOICE_COUNT2) = 10;
    B(V_LAYERED_MAX) = 24;
    /* The space words: packs from the pack area up to 16 KiB below the top, 128 KiB of
       that offered to the stream buffers. */
    W(V_SPACE0) = W(M_PACK_AREA);
    W(V_SPACE1) = ram_size - 0x4000;
    u32 u = W(V_SPACE1) - W(V_SPACE0);
    W(V_SPACE2) = u - 0x20000;
    W(M_PACK_SPACE) = u;
    W(M_STREAM_SPACE) = 0x20000;
    CW(0x2800) = (CW(0x2800) & 0x200) | 15;
    CW(0x289C) = 0x80; /* timer B's interrupt, at level 1 */
    CW(0x28A8) = 0x80;
    CW(0x28AC) = 0;
    CW(0x28B0) = 0;
    CW(0x2894) = 212;
    /* Set last, so that whoever waits for this word finds the tables, counters and space words
       already filled in. */
    W(M_READY) = 1;
}

/* ---- the request path -------------------------------------------------------------------- */

void queue_put(u32 w)
{
    u32 fill = W(V_QUEUE_FILL);
    if (fill >= 256) return;
    u32 at = W(V_QUEUE_WR) & 0x3FC;
    W(QUEUE + at) = w;
    W(V_QUEUE_FILL) = fill + 1;
    W(V_QUEUE_WR) = at == 1020 ? 0 : at + 4;
}

/* Fill and write offset are single bytes counting in fours. The ring holds at most 63 words,
   because a fill of 256 would wrap to 0 and look empty; the offset wraps by itself, 252 + 4 giving
   0. A reply that does not fit is dropped. */
void reply(u32 w)
{
    u32 fill = B(V_REPLY_FILL);
    if (fill >= 252) return;
    u32 at = B(V_REPLY_WR);
    W(REPLIES + (at & 0xFC)) = w;
    B(V_REPLY_WR) = at + 4;
    B(V_REPLY_FILL) = fill + 4;
}

/* The next internal-queue entry: 0 when the queue is empty, 1 for a word that is no
   command, else the command word (stored as the request being executed). */
u32 queue_take(void)
{
    u32 fill = W(V_QUEUE_FILL);
    if (fill == 0) return 0;
    u32 at = W(V_QUEUE_RD) & 0x3FC;
    u32 w = W(QUEUE + at);
    W(V_QUEUE_FILL) = fill - 1;
    W(V_QUEUE_RD) = at == 1020 ? 0 : at + 4;
    /* Stored even when the word has bit 31 clear and the caller only gets 1; such a word is
       consumed as well. */
    W(V_REQUEST) = w;
    return (w & 0x80000000) ? w : 1;
}

/* The next ring word (0: none, or the internal queue is full), queued as its status asks. */
u32 ring_take(void)
{
    /* Tested before the ring is touched, so with the queue full the word stays in the ring for a
       later call. */
    if (W(V_QUEUE_FILL) >= 256) return 0;
    u32 at = W(M_RING_RD) & 0xFC;
    u32 w = W(RING + at);
    if (!w) return 0;
    W(M_LAST) = w;
    /* Zero is the only mark of an empty entry, so the entry must be cleared once read or it would
       be taken again on the next lap of the 64 words. */
    W(RING + at) = 0;
    W(M_RING_RD) = (at + 4) & 0xFC;
    u32 rev = bswap(w);
    W(M_LAST_REV) = rev;
    u32 s = w & 0xFF;
    /* A control is queued with bit 0x40 added, 0xA0077F03 going in as 0xA0077F43, while M_LAST_REV
       keeps the plain form. Statuses 0xA8 to 0xAD are not queued at all, but the word is still
       returned to the caller. */
    if (s == 0xA0)
        queue_put(rev | 0x40);
    else if (s < 0xA8 || s > 0xAD)
        queue_put(rev);
    return w;
}

/* Relies on ring_take having handled the same word first, since the byte compared for controls
   comes from M_LAST_REV. When that byte differs from the last one echoed, an 0xA01A reply
   announcing it goes out ahead of the control itself. */
void ring_echo(u32 w)
{
    if (B(V_ECHO) != 1) return;
    u32 rev = bswap(w);
    if ((w & 0xFF) == 0xA0) {
        u32 pb = B(M_LAST_REV);
        if (pb != B(V_LAST_ECHO)) {
            B(V_LAST_ECHO) = pb;
            reply(0xA01A0000 | pb << 8);
        }
    }
    reply(rev);
}

/* A system control's immediate part, or a sound start, from the ring. */
void long_message(u32 rev)
{
    if ((rev >> 24) == 0xA0)
        driver_message(rev);
    else if (sound_start(rev) == 1)
        tracks();
}

/* ---- the pass's fixed steps ---------------------------------------------------------------- */

/* Pack handshake: the library's "pack data in place" moves state 1 on to 2. */
void pass_handshake(void)
{
    if (B(V_HANDSHAKE) == 1 && W(M_PACK_IN_PLACE)) {
        B(V_HANDSHAKE) = 2;
        W(M_PACK_ACK) = 0;
    }
}

/* The block move the library asked for (system command 32), or a second state's end. */
void pass_state(void)
{
    u32 s = B(V_STATE2);
    if (s == 1) {
        u32 from = W(M_MOVE_FROM), to = W(M_MOVE_TO), n = W(M_MOVE_LEN);
        u32 size = (W(M_MODE) & 0x200) ? 0x800000 : 0x200000;
        /* Start addresses are checked before the lengths, so neither subtraction can wrap;
           comparing n with the room left also avoids overflow in from + n. A move outside the RAM
           is skipped, yet its length is still zeroed and the state still ends. */
        if (from < size && to < size && n <= size - from && n <= size - to) {
            /* Moving upwards copies from the last byte down, since the areas may overlap: 8 bytes
               from 0x1000 to 0x1004 would otherwise overwrite 0x1004 to 0x1007 before they were
               read. */
            if (to > from)
                while (n--) B(to + n) = B(from + n);
            else
                for (u32 i = 0; i < n; i++) B(to + i) = B(from + i);
        }
        W(M_MOVE_LEN) = 0;
    }
    if (s == 1 || s == 2) B(V_STATE2) = 0;
}

/* Work left to this driver's own pass: every voice ends. */
void pass_arm(void)
{
    if (!B(V_ARM_PASS)) return;
    for (u32 s = 0; s < 64; s++) channel_end(s);
    B(V_ARM_PASS) = 0;
}

void pass_irq9(void)
{
    if (CW(0x28A0) & 0x200) CW(0x28A4) = 0x200;
}

/* ---- the channel watch --------------------------------------------------------------------- */

static void watch_select(u32 kind, u32 slot)
{
    CB(0x280D) = slot;
    B(V_WATCH_KIND) = kind;
}

/* Advances to the next active stream, or back to stream 0 after the last, and selects the first
   active slot from V_WATCH_SLOT up. The slot scan does not wrap: when it finds none it restarts at
   0 and leaves kind 0, so the next pass has no reading to evaluate. */
static void watch_next(void)
{
    u32 k = B(V_WATCH_STREAM) & 7, next = 0;
    for (u32 n = k + 1; n < 8; n++) {
        u32 a = STREAM_AREAS + 96 * n;
        if (B(a) & 0x80) {
            next = B(a + 24);
            break;
        }
    }
    B(V_WATCH_STREAM) = next;
    for (u32 s = B(V_WATCH_SLOT); s < 64; s++) {
        if (B(SLOTS + 64 * s) & 0x80) {
            B(V_WATCH_SLOT) = s;
            watch_select(2, s);
            return;
        }
    }
    B(V_WATCH_SLOT) = 0;
    B(V_WATCH_KIND) = 0;
}

static void envelope_ends(u32 slot)
{
    u32 e = CW(0x2810);
    /* The level is compared in units of 16: the starting 0x30 gives 0x300, so a reading of 0x301
       ends the channel and 0x300 does not. With both 0x6000 bits clear the channel is kept
       whatever the level. */
    if ((e & 0x6000) && B(V_WATCH_LEVEL) * 16u < (e & 0x1FFF)) channel_end(slot);
}

/* Evaluates what the previous pass selected, then selects the next thing to measure. With a stream
   and a slot active the two alternate: a slot reading is followed by selecting the stream, a
   stream reading by watch_next selecting a slot. */
void pass_watch(void)
{
    u32 kind = B(V_WATCH_KIND);
    if (kind == 2) {
        u32 s = B(V_WATCH_SLOT) & 63, r = SLOTS + 64 * s, c = s * 128;
        if (CW(c) & 0x200) {
            if ((B(r) & 8) && B(r + 19) != 1) {
                u32 pos = CW(0x2814);
                if (pos != 0) {
                    /* Once the position reaches the value at c + 8, the control byte keeps its low
                       three bits, gains 0x80 and loses the others. Byte 19 makes this happen once;
                       from then on the envelope decides when the channel ends. */
                    if (pos >= CW(c + 8)) {
                        CB(c + 1) = (CB(c + 1) & 7) | 0x80;
                        B(r + 19) = 1;
                    }
                } else {
                    envelope_ends(s);
                }
            } else {
                envelope_ends(s);
            }
        } else if ((CW(0x2814) & 0xFFFF) == 0 && (CW(0x2810) & 0x6000)) {
            channel_end(s);
        }
        B(V_WATCH_SLOT) = (s + 1) & 63;
        /* The slot reading is used up, so control falls through to the stream part below as if
           nothing had been measured. */
        kind = 0;
    }
    u32 a = STREAM_AREAS + 96 * (B(V_WATCH_STREAM) & 7);
    if (kind == 1) {
        W(a + 20) = CW(0x2814) & 0xFFFF;
        watch_next();
    } else if (B(a) & 0x80) {
        watch_select(1, B(a + 2));
    } else {
        watch_next();
    }
}

/* ---- the tick work and the end of the pass ------------------------------------------------- */

void pass_ticks(void)
{
    if (!W(V_TICKS)) return;
    W(V_TICKS) = W(V_TICKS) - 1;
    slot_slides();
    if (B(M_HEARTBEAT) == 1) {
        u32 h = B(V_HEARTBEAT);
        B(V_HEARTBEAT) = h - 1;
        /* Testing the value before the decrement makes the period exactly 250 ticks, and the
           stored count never stays at 0. */
        if (h == 1) {
            B(V_HEARTBEAT) = 250;
            reply(0xFE000000);
        }
    }
    u32 a = B(V_VOICE_COUNT1);
    B(V_VOICE_COUNT1) = a - 1;
    if (a == 1) {
        B(V_VOICE_COUNT1) = 25;
        u32 b = B(V_VOICE_COUNT2);
        B(V_VOICE_COUNT2) = b - 1;
        if (b == 1) {
            B(V_VOICE_COUNT2) = 10;
            /* Reached every 25 * 10 = 250 ticks. The finished peak is published and a new one
               starts at 0; the voices in use are compared again from the next tick on. */
            W(M_PEAK_VOICES) = B(V_PEAK_VOICES);
            B(V_PEAK_VOICES) = 0;
            return;
        }
    }
    if (B(V_USED) > B(V_PEAK_VOICES)) B(V_PEAK_VOICES) = B(V_USED);
}

void pass_end(void)
{
    u32 v = W(V_LOAD_RUNNING);
    /* The load figures are latched before the handshake test, so they stay current even while the
       tracks are held back. */
    W(V_LOAD_LATCHED) = v;
    W(V_LOAD_RUNNING) = 0;
    if (W(M_PEAK_LOAD) < v) W(M_PEAK_LOAD) = v;
    /* While packs move the song data may not be read. */
    if (B(V_HANDSHAKE) == 1 && !W(M_PACK_IN_PLACE)) return;
    tracks();
}

/* ---- song tracks --------------------------------------------------------------------------- */

#define STEP_MAX 1024

static u32 track(u32 t)
{
    return TRACKS + 48 * t;
}

/* Bit 0x40 sends the request to the internal queue and bit 0x20 to the reply ring. Both may be
   set; with neither, the request goes nowhere. */
static void send(u32 t, u32 req)
{
    u32 routing = B(track(t) + 1);
    if (routing & 0x40) queue_put(req);
    if (routing & 0x20) reply(req);
}

/* Tracks of the same group that are still held (bit 0x20) go too. Only a playing track's control
   32 releases them, so they must not outlive the track they wait for. */
static void track_end(u32 t)
{
    u32 group = B(track(t) + 40);
    for (u32 u = 0; u < 16; u++) {
        if (u == t) continue;
        u32 st = B(track(u));
        if ((st & 0x80) && (st & 0x20) && B(track(u) + 40) == group) B(track(u)) = 0;
    }
    B(track(t)) = 0;
}

/* Handles the controls a track gives to the driver itself. Nonzero means a released track takes
   this one's place: the caller then stops the track without sending the request. Bit 0x80, set on
   every request passing through, is what driver_message reads as "from a track". */
static int track_control(u32 t, u32* request)
{
    *request |= 0x80;
    u32 T = track(t), d1 = (*request >> 16) & 0xFF, d2 = (*request >> 8) & 0xFF;
    u32 k = d1 & 0x7F, v = d2 & 0x7F;
    if (k == 36) {
        /* The first marker is kept until the word is zero again; later ones are ignored. */
        if (!W(V_MARKER)) W(V_MARKER) = v;
        return 0;
    }
    if (k == 32 && d2) {
        u32 group = B(T + 40), routing = B(T + 1);
        int match = 0;
        for (u32 u = 0; u < 16; u++) {
            u32 U = track(u), st = B(U);
            /* Releases only held tracks of the same group whose byte 41 is at least the control's
               value: with value 3, a track holding 3 or 5 starts and one holding 2 stays held. */
            if (u == t || !(st & 0x80) || !(st & 0x20) || B(U + 40) != group || B(U + 41) < d2)
                continue;
            B(U) = st & ~0x20u;
            u32 ru = B(U + 1);
            /* A released track counts as the replacement when both have routing bit 0x80 and equal
               low five bits, or when both lack it and share the port. */
            if (routing & 0x80) {
                if ((ru & 0x80) && (ru & 0x1F) == (routing & 0x1F)) match = 1;
            } else if (!(ru & 0x80) && B(U + 2) == B(T + 2)) {
                match = 1;
            }
        }
        return match;
    }
    /* Values 12, 13 and 14 add the queue, the replies, or both to the track's routing; nothing is
       removed. As this runs before send, the control itself already takes the new route. */
    if (k == 0 && v >= 12 && v <= 14)
        B(T + 1) = B(T + 1) | (v == 12 ? 0x40 : v == 13 ? 0x20 : 0x60);
    return 0;
}

/* Sends events until one is followed by a delay, then saves the position and returns. An 0xFF in
   place of an event ends the block, and the block list, if there is one, supplies the next. */
static void play(u32 t)
{
    u32 T = track(t), addr = W(T + 24);
    for (int steps = 0;; steps++) {
        if (steps >= STEP_MAX) {
            B(T) = 0;
            return;
        }
        u32 port = B(T + 2);
        u32 b = B(addr++);
        if (b == 0xFF) {
            u32 lp = W(T + 16);
            /* This value stands for "no list, or its last block has been played", so the end of
               the block is the end of the track. */
            if (lp == 0xFF000000) {
                track_end(t);
                return;
            }
            for (;; steps++) {
                if (steps >= STEP_MAX) {
                    B(T) = 0;
                    return;
                }
                u32 w = W(lp);
                lp += 4;
                /* A word below 0x01000000 is a block's offset from the base at +12. Top byte 0x80
                   embeds a request, 0x90 moves the list position, and any other ends the list:
                   offset 0 at once, otherwise after one last block. */
                if (w < 0x01000000) {
                    addr = W(T + 12) + w;
                    break;
                }
                u32 top = w >> 24, low = w & 0xFFFFFF;
                if (top == 0x80) {
                    /* The low 24 bits become the request's upper three bytes: 0x80A01C40 on port 2
                       gives 0xA01C4002. */
                    u32 req = low << 8 | port;
                    if ((req >> 24) == 0xA0 && track_control(t, &req)) {
                        B(T) = 0;
                        return;
                    }
                    send(t, req);
                    u32 st = B(T);
                    /* The first embedded request starts a pending fade: status 0x88 becomes 0x82,
                       and the volume is sent as 0 after the request. Bit 0x10 instead sends full
                       volume, once. */
                    if (st & 8) {
                        B(T) = (st & ~8u) ^ 2;
                        send(t, 0xA01C0000 | port);
                    } else if (st & 0x10) {
                        B(T) = st & ~0x10u;
                        send(t, 0xA01C7F00 | port);
                    }
                } else if (top == 0x90) {
                    lp = W(T + 12) + low;
                } else {
                    if (!low) {
                        track_end(t);
                        return;
                    }
                    lp = 0xFF000000;
                    addr = W(T + 12) + low;
                    break;
                }
            }
            W(T + 16) = lp;
            continue;
        }
        u32 status;
        /* A byte below 0x80 is already data, and the event reuses the status remembered at +3. */
        if (b & 0x80) {
            status = b;
            B(T + 3) = b;
            b = B(addr++);
        } else {
            status = B(T + 3);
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
            /* For tracks with routing bit 0x80 this status carries three data bytes and goes out
               as 0x9n: D3 3C 64 85 on port 0 becomes 0x933C6450. The mask drops bit 7 of the last
               byte, which is only the delay flag. */
            if (B(T + 1) & 0x80) {
                u32 b2 = B(addr++), b3 = B(addr++);
                req =
                    (0x90 | (status & 15)) << 24 | (b & 0x7F) << 16 | b2 << 8 | ((b3 * 16) & 0x7F0);
                last = b3;
            } else {
                req = status << 24 | (b & 0x7F) << 16;
                last = b;
            }
            break;
        default: {
            u32 b2 = B(addr++);
            req = status << 24 | (b & 0x7F) << 16 | (b2 & 0x7F) << 8;
            last = b2;
            break;
        }
        }
        req |= port;
        if (status == 0xA0 && track_control(t, &req)) {
            B(T) = 0;
            return;
        }
        send(t, req);
        /* Bit 7 of the last data byte means another event follows at the same moment. When clear,
           a delay of one or two bytes follows: 0x81 0x10 is 1 * 128 + 16 = 144. */
        if (!(last & 0x80)) {
            u32 d = B(addr++);
            if (d & 0x80) d = (d & 0x7F) << 7 | (B(addr++) & 0x7F);
            /* Added in 16.16 steps rather than stored, so the remainder of the previous wait
               carries over and the timing does not drift. */
            W(T + 20) = W(T + 20) + d * 0x10000;
            W(T + 24) = addr;
            return;
        }
    }
}

void tracks(void)
{
    for (u32 t = 0; t < 16; t++) {
        u32 T = track(t), st = B(T);
        /* Free tracks are skipped, as are those with bit 0x20 (held) or bit 1 set. */
        if (!st || (st & 0x21)) continue;
        if (st & 2) {
            u32 level = W(T + 28) & 0x7F0000;
            /* Only whole volume steps are sent, and only when changed: 0x408000 is sent as 0x40.
               Reaching 0 ends the track, while reaching 0x7F0000 ends the fade and lets it play
               on. */
            if (level != W(T + 36)) {
                W(T + 36) = level;
                send(t, 0xA01C0000 | level >> 8 | B(T + 2));
                if (level == 0) {
                    track_end(t);
                    continue;
                }
                if (level == 0x7F0000) B(T) = B(T) & ~6u;
            }
        }
        /* Signed, so a counter that has run below zero counts as due. */
        if ((s32)W(T + 20) >= 0x10000) continue;
        play(t);
    }
}

/* Starts a song or effect; the native driver leaves a full track table and sequences of
   other kinds to this code, which then takes the last track. A sequence with routing bit 4
   plays a block list: its offset from the sound table in the word at +4, the first event
   at +8; with bit 3 as well it fades in from its first embedded request. */
int sound_start(u32 request)
{
    u32 key = request >> 16, number = (request >> 8) & 0xFF;
    for (u32 port = 0; port < 8; port++) {
        u32 r0 = W(PORTS + 32 * port);
        if (!r0) continue;
        u32 st = r0 + W(r0 + 44), n = B(st);
        /* The count byte holds the number of entries less one, hence the inclusive end. The first
           port with a matching key decides: if its list lacks the number, later ports are not
           tried. */
        for (u32 i = 0; i <= n; i++) {
            u32 e = st + 4 + 4 * i;
            if (H(e + 2) != key) continue;
            u32 list = st + H(e);
            if (B(list) < number) return 0;
            u32 so = W(list + 4 + 4 * number);
            if (!so) return 0;
            u32 seq = st + so, routing = B(seq);
            /* The search stops at 15 without testing it, so with tracks 0 to 14 busy the last
               track is taken over even while playing. */
            u32 t = 0;
            while (t < 15 && B(track(t))) t++;
            u32 T = track(t);
            B(T + 1) = routing | 0x80;
            B(T + 2) = port;
            W(T + 4) = 0x10000;
            W(T + 8) = request & 0x0FFFFFFF;
            W(T + 20) = 0;
            B(T + 40) = 0;
            B(T + 41) = 0;
            B(T) = 0x80;
            W(T + 16) = 0xFF000000;
            W(T + 24) = seq + 1;
            if (routing & 0x10) {
                W(T + 12) = st;
                W(T + 16) = st + W(seq + 4);
                W(T + 24) = seq + 8;
                if (routing & 0x08) {
                    B(T) = 0x88;
                    W(T + 28) = 0;
                    /* Half a volume step at a time, so 0x7F0000 is 254 steps away. The last sent
                       level at +36 must start at 0 too, or tracks would see a change to level 0
                       and end the track. */
                    W(T + 32) = 0x8000;
                    W(T + 36) = 0;
                }
            }
            return 1;
        }
    }
    return 0;
}

/* The track side of a system control. The fades the native driver leaves here (9 fade in,
   10 fade out, the value the speed) run on the handler's fade step. */
int driver_message(u32 request)
{
    u32 d1 = (request >> 16) & 0xFF, d2 = (request >> 8) & 0xFF, port = request & 7;
    int from_track = (request & 0x80) != 0;
    if (d1 == 9 || d1 == 10) {
        for (u32 t = 0; t < 16; t++) {
            u32 T = track(t);
            if (!(B(T) & 0x80) || B(T + 2) != port) continue;
            /* Value 127 gives 0x8000, half a volume step, and value 0 gives 0x100. A fade out
               stores the negative in two's complement. */
            W(T + 32) = d1 == 9 ? (d2 + 1) * 0x100 : 0u - (d2 + 1) * 0x100;
            /* A track already fading keeps its present level, so reversing a fade does not make
               the volume jump. */
            if (!(B(T) & 2)) W(T + 28) = d1 == 9 ? 0 : 0x7F0000;
            B(T) = B(T) | 2;
        }
        return 0;
    }
    if (d1 != 0) return 0;
    for (u32 t = 0; t < 16; t++) {
        u32 T = track(t), routing = B(T + 1);
        int same = B(T + 2) == port, own = (routing & 0x80) != 0, end;
        /* Decides per track whether it ends, by port, by routing bit 0x80 and by where the request
           came from. For example, 2 ends the tracks without that bit, but one sent by a track
           spares those on its own port; 18 does nothing when sent by a track. */
        switch (d2) {
        case 1:
            if (!from_track) {
                W(T) = 0;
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
            /* Left on the first track, before any has been changed, so an unknown value has no
               effect. */
            return 0;
        }
        if (end && B(T)) B(T) = 0;
    }
    return 0;
}
