/* The stand-in sound driver: speaks the library's side of the mailbox. It takes the request
   ring, answers the pack handshake and the block move, plays stream channels and keys a chip
   channel for each effect request.

   Stand-in pack layout after the 12-byte header: a count word, then per sound 16 bytes
   {offset from the pack's start, length in samples, pitch word, format 0 or 1}. An effect
   request (status 0xA9 or 0xAA: the game's effects and voices alike) plays sound data-byte-2
   of the pack whose id is the bank; when no pack has that id, or the pack has no such sound,
   it plays the driver's own tone instead, pitched by the sound's number, so that every
   request is heard and one can be told from another. */
typedef unsigned int u32;
typedef unsigned char u8;

#define W(o) (*(volatile u32*)(o))
#define REG(r) (*(volatile u32*)(0x800000u + (r)))
#define CH(n, r) REG((u32)(n)*0x80u + (r))

enum { FX_CHANNELS = 16, STREAM_CH0 = 48, STREAM_SPACE = 0x20000 };
/* The tone: a square wave of 64-sample periods (689 Hz at the chip's 44100 Hz), 16-bit,
   about a tenth of a second long. */
enum { TONE_SAMPLES = 4096, TONE_HALF = 32, TONE_LEVEL = 8000 };

static short tone[TONE_SAMPLES];

static u32 ram_size;
static u32 stopped;
static u32 next_fx;
static u32 fx_pan;

static void key_off(u32 ch)
{
    CH(ch, 0) = (CH(ch, 0) & 0x07FF) | 0x8000;
}

static void key_on(u32 ch, u32 addr, u32 samples, u32 format, u32 loop, u32 pitch, u32 tl, u32 pan)
{
    CH(ch, 0) = CH(ch, 0) & 0x07FF;
    CH(ch, 0x04) = addr & 0xFFFF;
    CH(ch, 0x08) = 0;
    CH(ch, 0x0C) = samples > 0xFFFF ? 0xFFFF : samples;
    CH(ch, 0x10) = 0x1F; /* fastest attack, no decay */
    CH(ch, 0x14) = 0x1F; /* fastest release */
    CH(ch, 0x18) = pitch & 0x7BFF;
    CH(ch, 0x1C) = 0;
    CH(ch, 0x20) = 0;
    CH(ch, 0x24) = 0x0F00 | (pan & 0x1F);
    CH(ch, 0x28) = (tl & 0xFF) << 8 | 0x20; /* filter off */
    CH(ch, 0) = 0xC000 | (loop ? 0x200 : 0) | (format & 3) << 7 | ((addr >> 16) & 0x7F);
}

static void block_move(void)
{
    u32 src = W(0x90), dst = W(0x94), n = W(0x98);
    if (src < ram_size && dst < ram_size && n <= ram_size - src && n <= ram_size - dst) {
        volatile u8* s = (volatile u8*)src;
        volatile u8* d = (volatile u8*)dst;
        if (d > s)
            while (n--) d[n] = s[n];
        else
            for (u32 i = 0; i < n; i++) d[i] = s[i];
    }
    W(0x98) = 0;
}

static u32 find_pack(u32 id)
{
    u32 addr = W(0x84);
    for (u32 s = 0; s < 8; s++) {
        u32 pid = W(0x60 + 4 * s);
        if (pid == 0xFFFFFFFFu) continue;
        if (addr + 16 > ram_size) return 0;
        if (pid == id) return addr;
        addr += W(addr + 8);
    }
    return 0;
}

static void tone_make(void)
{
    for (u32 i = 0; i < TONE_SAMPLES; i++)
        tone[i] = (short)((i / TONE_HALF) & 1 ? TONE_LEVEL : -TONE_LEVEL);
}

static void effect(u32 bank, u32 number)
{
    u32 pack = find_pack(bank);
    u32 ch = next_fx;
    next_fx = (next_fx + 1) % FX_CHANNELS;
    if (!pack || number >= W(pack + 12)) {
        /* The pitch word's fraction (its low ten bits) steps with the number: up to an
           octave above the tone. */
        key_on(ch, (u32)tone, TONE_SAMPLES, 0, 0, (number * 37) & 0x3FF, 0, fx_pan);
        return;
    }
    u32 e = pack + 16 + 16 * number;
    key_on(ch, pack + W(e), W(e + 4), W(e + 12) ? 1 : 0, 0, W(e + 8), 0, fx_pan);
}

static void stream_start(u32 n)
{
    u32 area = 0x100 + 96 * n;
    volatile u8* h = (volatile u8*)(area + 32);
    u32 format = h[8] & 3, stereo = (h[9] & 0x7F) == 1;
    u32 bits = format == 0 ? 16 : format == 1 ? 8 : 4;
    u32 samples = (W(0xA8) - 64) * 8 / bits;
    u32 pitch = h[34] | (u32)h[35] << 8;
    for (u32 c = 0; c <= stereo; c++) {
        u32 ch = STREAM_CH0 + 2 * n + c;
        key_on(ch, W(area + 12 + 4 * c), samples, format, 1, pitch, (127 - (h[49 + 4 * c] & 0x7F)),
               h[50 + 4 * c]);
        W(area + 4 + 4 * c) = 0x00700000u + ch * 0x80u;
    }
    if (!stereo) W(area + 8) = 0;
}

static void stream_stop(u32 n)
{
    u32 area = 0x100 + 96 * n;
    key_off(STREAM_CH0 + 2 * n);
    key_off(STREAM_CH0 + 2 * n + 1);
    W(area + 4) = 0;
    W(area + 8) = 0;
    W(area + 20) = 0;
}

static void request(u32 w)
{
    u32 status = w & 0xFF, d1 = (w >> 8) & 0xFF, d2 = (w >> 16) & 0xFF;
    if (status == 0xA0) {
        if (d1 == 0x18) {
            for (u32 c = 0; c < FX_CHANNELS; c++) key_off(c);
            stopped = 1;
            W(0xB4) = 1;
        } else if (d1 == 0 && d2 == 0x20) {
            block_move();
        } else if (d1 == 0 && d2 == 0x01) {
            for (u32 c = 0; c < 64; c++) key_off(c);
        }
    } else if (status == 0xA1) {
        u32 n = d1 >> 4;
        if (d1 == 0) {
            W(0x88) = ram_size - W(0x84) - 0x4000;
            W(0x8C) = STREAM_SPACE;
        } else if (n < 8 && (d1 & 15) == 1) {
            stream_start(n);
        } else if (n < 8 && (d1 & 15) == 2) {
            stream_stop(n);
        }
    } else if (status == 0xA9 || status == 0xAA) {
        effect(d1, d2);
    } else if ((status & 0xF0) == 0xB0 && (d1 == 0x2A || d1 == 0x0A)) {
        u32 p = d2 < 64 ? 64 - d2 : d2 - 64; /* 0x40 centre */
        p = p > 15 ? 15 : p;
        fx_pan = d2 < 64 ? p : d2 == 64 ? 0 : 0x10 | p;
    }
}

static void positions(void)
{
    for (u32 n = 0; n < 8; n++) {
        u32 area = 0x100 + 96 * n;
        if (!W(area + 4)) continue;
        REG(0x280C) = (STREAM_CH0 + 2 * n) << 8;
        W(area + 20) = REG(0x2814) & 0xFFFF;
    }
}

int main(void)
{
    ram_size = (W(0x50) & 0x200) ? 0x800000 : 0x200000;
    W(0x88) = ram_size - W(0x84) - 0x4000;
    W(0x8C) = STREAM_SPACE;
    tone_make();
    REG(0x2800) = (REG(0x2800) & 0x200) | 15; /* master volume */
    W(0x5C) = 1;
    for (;;) {
        W(0x40) = W(0x40) + 1;
        if (stopped && W(0xB0)) {
            stopped = 0;
            W(0xB4) = 0;
        }
        u32 idx = W(0x44) & 0xFC;
        u32 w;
        while ((w = W(0x400 + idx)) != 0) {
            W(0x48) = w;
            W(0x4C) = w >> 24 | (w >> 8 & 0xFF00) | (w << 8 & 0xFF0000) | w << 24;
            W(0x400 + idx) = 0;
            idx = (idx + 4) & 0xFC;
            W(0x44) = idx;
            request(w);
        }
        positions();
    }
}
