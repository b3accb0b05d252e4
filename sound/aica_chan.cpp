// The sound chip's channels: conversion tables, derived parameters, key on, the three
// sample formats with the 4-bit ADPCM decoder and loops, envelopes, LFOs, the resonant
// filter, levels, pan and sends, rendered sample by sample.
#include "sound/aica_chan.h"

#include <cmath>

// Turns a channel's registers into ready-made numbers and adds its sound to the chip's mix and
// send buffers. aica_tables_init has to run first, since rates, gains and LFOs come from the
// tables it fills. params_update caches the registers in g_chip.par, key_on primes the running
// state in g_chip.ch, and channel_render then works in chunks, through render_quick if that takes
// the channel and otherwise through one of the render_exact builds. Levels are attenuations in
// 16.16 fixed point, from 0 (loudest) to 0x3FF0000 (silent), so attack counts down while decay and
// release count up.
s32 g_attack_step[64], g_decay_step[64];
u32 g_lfo_step[32];
s32 g_att_gain[2048], g_level_gain[16], g_pan_gain[16];
u32 g_plfo_tab[8][256];
s32 g_alfo_tab[8][256];
int g_aica_quick_off;

namespace {

// The chip's published rate tables.
const float ATTACK_MS[64] = {
    0,    0,    8100, 6900,  6000,  4800,  4000,  3400,  3000,  2400,  2000, 1700, 1500,
    1200, 1000, 860,  760,   600,   500,   430,   380,   300,   250,   220,  190,  150,
    130,  110,  95,   76,    63,    55,    47,    38,    31,    27,    24,   19,   15,
    13,   12,   9.4f, 7.9f,  6.8f,  6.0f,  4.7f,  3.8f,  3.4f,  3.0f,  2.4f, 2.0f, 1.8f,
    1.6f, 1.3f, 1.1f, 0.93f, 0.85f, 0.65f, 0.53f, 0.44f, 0.40f, 0.35f, 0,    0,
};
// A time of 0 becomes a step of 0, so the level stands still at rates 0 and 1.
const float DECAY_MS[64] = {
    0,     0,     118200, 101300, 88600, 70900, 59100, 50700, 44300, 35500, 29600, 25300, 22200,
    17700, 14800, 12700,  11100,  8900,  7400,  6300,  5500,  4400,  3700,  3200,  2800,  2200,
    1800,  1600,  1400,   1100,   920,   790,   690,   550,   460,   390,   340,   270,   230,
    200,   170,   140,    110,    98,    85,    68,    57,    49,    43,    34,    28,    25,
    22,    18,    14,     12,     11,    8.5f,  7.1f,  6.1f,  5.4f,  4.3f,  3.6f,  3.1f,
};
const float LFO_HZ[32] = {
    0.17f, 0.19f, 0.23f, 0.27f, 0.34f, 0.39f, 0.45f, 0.55f, 0.68f, 0.78f,  0.92f,
    1.10f, 1.39f, 1.60f, 1.87f, 2.27f, 2.87f, 3.31f, 3.92f, 4.79f, 6.15f,  7.18f,
    8.60f, 10.8f, 14.4f, 17.2f, 21.5f, 28.7f, 43.1f, 57.4f, 86.1f, 172.3f,
};
const float PLFO_CENTS[8] = {0, 3.378f, 6.755f, 13.51f, 27.02f, 54.04f, 108.1f, 216.2f};
const float ALFO_DB[8] = {0, 0.4f, 0.8f, 1.5f, 3, 6, 12, 24};

// Rounds to nearest for values of zero and up only, because the cast cuts toward zero; the tables
// pass no negative values.
s32 round_d(double v)
{
    return static_cast<s32>(static_cast<s64>(v + 0.5));
}

} // namespace

void aica_tables_init()
{
    for (int r = 0; r < 64; r++) {
        double a = ATTACK_MS[r], d = DECAY_MS[r];
        // 67108864 is the whole range of 1024 levels in 16.16, spread over the samples in the
        // given time: 8100 ms is 357210 samples, a step of 188. The zeros at rates 62 and 63 mean
        // instant, so they get the full range in one step, while rates 0 and 1 never move.
        g_attack_step[r] = a > 0 ? round_d(67108864.0 / (a * 44.1)) : r >= 2 ? 0x4000000 : 0;
        g_decay_step[r] = d > 0 ? round_d(67108864.0 / (d * 44.1)) : 0;
    }
    // One LFO cycle is 256 table positions in 8.16 fixed point. At 172.3 Hz the step is a little
    // over 65536, about one position per sample.
    for (int f = 0; f < 32; f++)
        g_lfo_step[f] = static_cast<u32>(round_d(double(LFO_HZ[f]) * 256 * 65536 / 44100));
    // Every 64 steps of attenuation halve the gain: 0 gives 32768 (unity), 64 gives 16384. Entries
    // from 1024 up are not filled and stay zero.
    for (int k = 0; k < 1024; k++) g_att_gain[k] = round_d(32768.0 * std::pow(2.0, -k / 64.0));
    for (int l = 0; l < 16; l++)
        g_level_gain[l] = l ? round_d(32768.0 * std::pow(2.0, (l - 15) / 2.0)) : 0;
    // Each pan step takes off about 3 dB, and 15 mutes the side completely instead of following
    // the curve.
    for (int p = 0; p < 16; p++)
        g_pan_gain[p] = p < 15 ? round_d(32768.0 * std::pow(2.0, -p / 2.0)) : 0;
    for (int d = 0; d < 8; d++) {
        for (int w = 0; w < 256; w++) {
            // A pitch factor in 16.16 with wave value 128 as the centre, which gives exactly
            // 65536, no change. Wave 0 lowers the pitch by the full depth.
            g_plfo_tab[d][w] = static_cast<u32>(
                round_d(65536.0 * std::pow(2.0, ((w - 128) / 128.0) * PLFO_CENTS[d] / 1200.0)));
            // Converts dB to attenuation units of 0.09375 dB, so the deepest setting adds 24 /
            // 0.09375 = 256 units at wave 255.
            g_alfo_tab[d][w] = round_d((w / 255.0) * ALFO_DB[d] / 0.09375);
        }
    }
}

// Maps a 5-bit register rate to a 0 to 63 table index, raised or lowered by the channel's pitch.
// Rate 0 stays 0 whatever the pitch. Rate 10 with key scaling 2, octave 1 and the top pitch bit
// set gives 20 + 1 + 1 + 4 = 26.
int eff_rate(int n, u32 rate)
{
    if (!rate) return 0;
    u32 b = static_cast<u32>(n) * 0x80;
    int r = 2 * static_cast<int>(rate);
    u32 krs = (reg16(b + 0x14) >> 10) & 15;
    // A scaling value of 15 turns scaling off, leaving just the doubled rate.
    if (krs != 15) {
        u32 r18 = reg16(b + 0x18);
        int oct = static_cast<int>((r18 >> 11) & 15);
        // The octave is a signed 4-bit number, so 8 to 15 stand for -8 to -1.
        if (oct >= 8) oct -= 16;
        r += oct + static_cast<int>((r18 >> 9) & 1) + 2 * static_cast<int>(krs);
    }
    return r < 0 ? 0 : r > 63 ? 63 : r;
}

ChanSource chan_source(int n)
{
    u32 b = static_cast<u32>(n) * 0x80;
    u32 r0 = reg16(b);
    ChanSource s;
    s.sa = ((r0 & 0x7F) << 16) | reg16(b + 4);
    s.lsa = reg16(b + 8);
    s.lea = reg16(b + 12);
    s.lpctl = (r0 & 0x200) ? 0x200 : 0;
    s.pcms = (r0 >> 7) & 3;
    return s;
}

// Recomputes the cached parameters from the registers and marks them valid in par_ok. The running
// state in g_chip.ch is not touched, so it can be used on a sounding channel.
void params_update(int n)
{
    Chip& c = g_chip;
    AicaChannelParams& p = c.par[n];
    u32 b = static_cast<u32>(n) * 0x80;
    ChanSource src = chan_source(n);
    p.data = aica_ram;
    p.mask = aica_ram_mask;
    p.sa = src.sa;
    p.lsa = src.lsa;
    p.lea = src.lea;
    p.lpctl = src.lpctl;
    p.pcms = static_cast<u8>(src.pcms);
    u32 r18 = reg16(b + 0x18);
    int oct = static_cast<int>((r18 >> 11) & 15);
    if (oct >= 8) oct -= 16;
    u32 base = 1024 + (r18 & 0x3FF);
    // Sample step per output sample in 16.16. Octave 0 with a zero fraction gives 1024 << 6 =
    // 65536, one sample each; octave -8 needs the right shift and gives 256.
    p.step = oct + 6 >= 0 ? base << (oct + 6) : base >> -(oct + 6);
    u32 r24 = reg16(b + 0x24);
    s32 lv = g_level_gain[(r24 >> 8) & 15];
    s32 pg = g_pan_gain[r24 & 15];
    p.left_gain = p.right_gain = lv;
    // Pan only weakens one side: bit 4 picks the right, otherwise the left, and the other keeps
    // the full level.
    if (r24 & 0x10)
        p.right_gain = (lv * pg) >> 15;
    else
        p.left_gain = (lv * pg) >> 15;
    u32 r20 = reg16(b + 0x20);
    p.send_gain = g_level_gain[(r20 >> 4) & 15];
    p.isel = static_cast<u8>(r20 & 15);
    u32 r28 = reg16(b + 0x28);
    p.tl4 = static_cast<s32>(r28 >> 8) * 4;
    p.q28 = static_cast<s32>(r28 & 0x1F) * 28;
    p.voff = static_cast<u8>((r28 >> 6) & 1);
    p.lpoff = static_cast<u8>((r28 >> 5) & 1);
    u32 r14 = reg16(b + 0x14), r10 = reg16(b + 0x10);
    p.dl = static_cast<s32>(((r14 >> 5) & 0x1F) * 32) << 16;
    p.lpslnk = static_cast<u8>((r14 >> 14) & 1);
    // Negative because attack lowers the attenuation; the three other steps raise it.
    p.rate_step[0] = -g_attack_step[eff_rate(n, r10 & 0x1F)];
    p.rate_step[1] = g_decay_step[eff_rate(n, (r10 >> 6) & 0x1F)];
    p.rate_step[2] = g_decay_step[eff_rate(n, (r10 >> 11) & 0x1F)];
    p.rate_step[3] = g_decay_step[eff_rate(n, r14 & 0x1F)];
    p.lfo = reg16(b + 0x1C);
    p.plfows = static_cast<u8>((p.lfo >> 8) & 3);
    p.plfos = static_cast<u8>((p.lfo >> 5) & 7);
    p.alfows = static_cast<u8>((p.lfo >> 3) & 3);
    p.alfos = static_cast<u8>(p.lfo & 7);
    // The loop start may lie beyond the end, so the larger of the two bounds the bytes that can be
    // read.
    u32 top = p.lsa > p.lea ? p.lsa : p.lea;
    // Offset of the last byte used: two bytes per 16-bit sample, one per 8-bit sample, half a byte
    // per ADPCM sample.
    u32 span = p.pcms == 0 ? 2 * top + 1 : p.pcms == 1 ? top : top / 2;
    // Flat means an even start address and no wrap at the end of sound RAM, so addresses need no
    // masking.
    p.flat = !(p.sa & 1) && static_cast<u64>(p.sa) + span <= p.mask ? 1 : 0;
    c.par_ok[n] = 1;
}

// Silences the channel and clears its key bit in the register. loop_flag is left alone, and
// chan_end sets it afterwards.
void channel_stop(int n)
{
    Chip& c = g_chip;
    AicaChannel& ch = c.ch[n];
    c.ch_on[n] = 0;
    ch.index = 0;
    ch.phase = 0;
    ch.env_state = 3;
    ch.filter_env_state = 3;
    ch.level = 0x3FF0000;
    u32 b = static_cast<u32>(n) * 0x80;
    reg16_set(b, reg16(b) & ~0x4000u);
}

void key_on(int n)
{
    Chip& c = g_chip;
    AicaChannel& ch = c.ch[n];
    ch = AicaChannel{};
    ch.level = 0x3FF0000;
    // 127 is the decoder's smallest step and its starting point; a step of 0 would decode to no
    // change.
    ch.adpcm_step = 127;
    c.ch_on[n] = 1;
    ch.env_state = 0;
    ch.filter_env_state = 0;
    u32 b = static_cast<u32>(n) * 0x80;
    // At the instant attack rates the channel starts at full volume rather than one sample later.
    if (eff_rate(n, reg16(b + 0x10) & 0x1F) > 61) ch.level = 0;
    ch.filter_level = static_cast<s32>((reg16(b + 0x2C) << 16) & 0x1FFF0000);
    ChanSource src = chan_source(n);
    // s0 has to be read before s1, because each ADPCM read advances the decoder held in ch.
    ch.s0 = sample_at(ch, src, aica_ram, aica_ram_mask, 0, 0);
    u32 next;
    int looped;
    // A sample with nothing after its first value and no loop fades towards 0.
    ch.s1 = next_index(src, 0, &next, &looped)
                ? sample_at(ch, src, aica_ram, aica_ram_mask, next, looped)
                : 0;
}

namespace {

// The filter envelope over a chunk of count samples.
void filter_env(int n, AicaChannel& ch, int count)
{
    u32 b = static_cast<u32>(n) * 0x80;
    u32 s = ch.filter_env_state;
    u32 r40 = reg16(b + 0x40), r44 = reg16(b + 0x44);
    u32 rate = s == 0   ? (r40 >> 8) & 0x1F
               : s == 1 ? r40 & 0x1F
               : s == 2 ? (r44 >> 8) & 0x1F
                        : r44 & 0x1F;
    // The four targets lie in consecutive registers from 0x30, one per envelope state.
    s64 target = static_cast<s64>((reg16(b + 0x30 + 4 * s) << 16) & 0x1FFF0000);
    // Filter values have 13 bits against 10 for levels, so the factor 8 crosses the full range in
    // the same time. The product is 64-bit because a long chunk could overflow 32 bits.
    s64 delta = static_cast<s64>(count) * g_decay_step[eff_rate(n, rate)] * 8;
    s64 lv = ch.filter_level;
    if (lv < target)
        lv = lv + delta > target ? target : lv + delta;
    else if (lv > target)
        lv = lv - delta < target ? target : lv - delta;
    ch.filter_level = static_cast<s32>(lv);
    // Only states 0 and 1 move on by themselves; 2 and 3 hold at their target. A chunk takes at
    // most one such step, and any movement left over is dropped.
    if (lv == target && s <= 1) ch.filter_env_state = static_cast<u8>(s + 1);
}

// Returns 0 to 255 for position p: a rising ramp, a square, a triangle (127 gives 254, 128 gives
// 255, 255 gives 1) or the top byte of the noise.
ARM7_CHAN_INLINE u32 lfo_wave(u32 ws, u32 p, u32 noise)
{
    switch (ws) {
    case 0:
        return p;
    case 1:
        return p < 128 ? 255 : 0;
    case 2:
        return p < 128 ? 2 * p : 511 - 2 * p;
    default:
        return noise >> 24;
    }
}

// The exact path: every stage sample by sample.
// Pre: the chunk's interpolated samples come first from the resampler (when the chunk holds
// no loop wrap, sample end, release end, loop-start attack change or pitch LFO).
template <bool Filter, bool Lfo, int Pcms, bool Pre>
void render_exact(int n, int count, const AicaChannelParams& pr)
{
    Chip& c = g_chip;
    // The channel and its parameters are worked on in local copies, which the mix stores
    // cannot touch.
    AicaChannel ch = c.ch[n];
    const AicaChannelParams p = pr;
    s32 pre[Pre ? CHUNK_MAX : 1];
    if constexpr (Pre) {
        // On refusal the plain build starts over from g_chip.ch, which the local copy has not
        // changed.
        if (!chan_resample(ch, p, count, pre)) {
            render_exact<Filter, Lfo, Pcms, false>(n, count, pr);
            return;
        }
    }
    const u32 lfo_step = g_lfo_step[(p.lfo >> 10) & 0x1F];
    const bool send = p.send_gain != 0;
    if (send) c.sent = 1;
    const bool to_mixs = send && c.mixs_on, to_sends = send && c.sends_on;
    // The channel's running values stay in locals; the mix stores cannot touch them.
    s32 level = ch.level;
    u32 env = ch.env_state;
    u32 phase = ch.phase;
    s32 s0 = ch.s0, s1 = ch.s1;
    s32 y1 = ch.y1, y2 = ch.y2;
    u32 lfo_phase = ch.lfo_phase, noise = ch.noise;
    // The three filter weights add up to 4096 (fb - q + f), so a steady input passes at unity gain
    // after the shift by 12. The cutoff f stays fixed for the whole chunk.
    const s64 f = ch.filter_level >> 17, q = p.q28, fb = 4096 + q - f;
    const s32 lg = p.left_gain, rg = p.right_gain, sg = p.send_gain, tl4 = p.tl4;
    s32* __restrict ml = c.mix_l;
    s32* __restrict mr = c.mix_r;
    s32* __restrict sends = c.sends;
    s32(*__restrict mixs)[16] = c.mixs;
    // s0 and s1 are missing here because ch already holds their current values.
    auto save = [&] {
        ch.level = level;
        ch.env_state = static_cast<u8>(env);
        ch.phase = phase;
        ch.y1 = y1;
        ch.y2 = y2;
        ch.lfo_phase = lfo_phase;
        ch.noise = noise;
        c.ch[n] = ch;
    };
    for (int j = 0; j < count; j++) {
        switch (env) {
        case 0:
            level += p.rate_step[0];
            if (level <= 0) {
                level = 0;
                // With the loop link set, attack stays at full volume until chan_advance reaches
                // the loop start and moves to decay.
                if (!p.lpslnk) env = 1;
            }
            break;
        case 1:
            level += p.rate_step[1];
            if (level >= p.dl) env = 2;
            break;
        case 2:
            level += p.rate_step[2];
            break;
        default:
            level += p.rate_step[3];
            break;
        }
        // Reaching attenuation 1023 ends the channel only in release. In other states it is held
        // there and keeps running silently.
        if (level > 0x3FEFFFF) {
            level = 0x3FF0000;
            if (env == 3) {
                // The copy must be stored before the stop, or it would overwrite the stopped
                // state.
                save();
                channel_stop(n);
                return;
            }
        }
        s32 a = level >> 16;
        u32 step = p.step;
        if constexpr (Lfo) {
            u32 ph = (lfo_phase >> 16) & 0xFF;
            if (p.plfos)
                step = static_cast<u32>(
                    (static_cast<u64>(step) * g_plfo_tab[p.plfos][lfo_wave(p.plfows, ph, noise)]) >>
                    16);
            if (p.alfos) a += g_alfo_tab[p.alfos][lfo_wave(p.alfows, ph, noise)];
            lfo_phase += lfo_step;
            noise = noise * 1103515245u + 12345u;
        }
        s32 s = Pre ? pre[j] : interp(s0, s1, phase);
        if constexpr (Filter) {
            s32 y = clamp16((fb * y1 - q * y2 + f * s) >> 12);
            y2 = y1;
            y1 = y;
            s = y;
        }
        if (!p.voff) {
            s32 k = a + tl4;
            // Envelope, LFO and total level can add up past the table's 2048 entries, so this test
            // also guards the index.
            s = k > 1023 ? 0 : (s * g_att_gain[k]) >> 15;
        }
        // Channels add up in these buffers, so the values already there are kept.
        ml[j] += (lg * s) >> 15;
        mr[j] += (rg * s) >> 15;
        if (send) {
            s32 v = (sg * s) >> 15;
            if (to_mixs) mixs[j][p.isel] += v * 16;
            if (to_sends) sends[j] += v;
        }
        if constexpr (Pre) continue;
        phase += step;
        if (phase > 0xFFFF) {
            // chan_advance reads the envelope state and may change it, so it goes in through ch
            // and is read back below.
            ch.env_state = static_cast<u8>(env);
            ch.phase = phase;
            ch.s1 = s1;
            if (!chan_advance<Pcms>(ch, p)) {
                // The level is not stored because channel_stop, called by chan_end, overwrites it.
                ch.y1 = y1;
                ch.y2 = y2;
                ch.lfo_phase = lfo_phase;
                ch.noise = noise;
                chan_end(n, ch);
                return;
            }
            phase = ch.phase;
            env = ch.env_state;
            s0 = ch.s0;
            s1 = ch.s1;
        }
    }
    save();
}

using ExactFn = void (*)(int, int, const AicaChannelParams&);
// Lists the four sample formats in order, so that the format can serve as the offset within a
// block.
#define EXACT_FOUR(f, l, pre)                                                                      \
    render_exact<f, l, 0, pre>, render_exact<f, l, 1, pre>, render_exact<f, l, 2, pre>,            \
        render_exact<f, l, 3, pre>
// Indexed by resampled * 16 + filter * 8 + LFO * 4 + sample format.
const ExactFn EXACT[32] = {
    EXACT_FOUR(false, false, false), EXACT_FOUR(false, true, false), EXACT_FOUR(true, false, false),
    EXACT_FOUR(true, true, false),   EXACT_FOUR(false, false, true), EXACT_FOUR(false, true, true),
    EXACT_FOUR(true, false, true),   EXACT_FOUR(true, true, true),
};
#undef EXACT_FOUR

} // namespace

// Renders the next count samples of channel n from g_chip.par, which must be up to date. An ended
// sample or a finished release stops the channel partway through the chunk.
void channel_render(int n, int count)
{
    Chip& c = g_chip;
    AicaChannelParams& p = c.par[n];
    AicaChannel& ch = c.ch[n];
    // While this bit is set the LFO restarts with every chunk.
    if (p.lfo & 0x8000) ch.lfo_phase = 0;
    const bool filter = !p.lpoff && c.filter_on;
    // Runs before rendering, as render_exact takes its cutoff from the level set here.
    if (filter) filter_env(n, ch, count);
    if (!filter && !p.plfos && !p.alfos && !g_aica_quick_off && render_quick(n, count, p)) return;
    const int lfo = p.plfos || p.alfos ? 1 : 0;
    const u32 env = ch.env_state;
    // Resampling ahead is allowed only if the chunk cannot change course midway: no pitch LFO, no
    // attack waiting for the loop start, and no release that would reach silence within count
    // samples. Checking the state once is enough, since rendering never enters release by itself.
    const bool pre =
        c.mix_fast && !p.plfos && !(env == 0 && p.lpslnk) &&
        !(env == 3 &&
          static_cast<s64>(ch.level) + static_cast<s64>(count) * p.rate_step[3] > 0x3FEFFFF);
    // Filter and LFO on with format 2 and no resampling gives 8 + 4 + 2 = 14, so the block order
    // in EXACT must match this sum.
    EXACT[(pre ? 16 : 0) + (filter ? 8 : 0) + lfo * 4 + p.pcms](n, count, p);
}
