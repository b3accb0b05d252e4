// The sound chip's fast channel path for channels without LFO and filter: the chunk is
// rendered in a few simple passes (envelope gains, samples, then gain, mix and sends). It
// declines every chunk holding an event it does not model, and by default gives exactly
// the samples of the per-sample path. Its decode-then-resample renderer also serves the
// per-sample path for chunks without events.
#include "sound/aica_chan.h"

#include <type_traits>

namespace {

ARM7_CHAN_INLINE s32 gain_of(const AicaChannelParams& p, s32 level)
{
    if (p.voff) return 0x8000;
    s32 k = (level >> 16) + p.tl4;
    return k > 1023 ? 0 : g_att_gain[k];
}

// Decodes source samples first..last (inclusive) into out, continuing an ADPCM decoder.
template <u32 Pcms>
void plain_decode(AicaChannel& ch, const AicaChannelParams& p, u32 first, u32 last, s32* out)
{
    const u8* ram = p.data;
    const u32 mask = p.mask, sa = p.sa;
    if constexpr (Pcms == 0) {
        // The mask keeps the address even, so the word's both bytes lie in RAM.
        for (u32 n = first; n <= last; n++) {
            s16 w;
            memcpy(&w, ram + ((sa + 2 * n) & mask & ~1u), 2);
            *out++ = w;
        }
    } else if constexpr (Pcms == 1) {
        for (u32 n = first; n <= last; n++) *out++ = static_cast<s8>(ram[(sa + n) & mask]) * 256;
    } else {
        s32 value = ch.adpcm_value, step = ch.adpcm_step;
        u32 n = first;
        if (n & 1) {
            *out++ = adpcm_decode(value, step, ram[(sa + n / 2) & mask] >> 4);
            n++;
        }
        // Two nibbles of a byte per round.
        for (; n + 1 <= last; n += 2) {
            u32 byte = ram[(sa + n / 2) & mask];
            *out++ = adpcm_decode(value, step, byte & 15);
            *out++ = adpcm_decode(value, step, byte >> 4);
        }
        if (n == last) *out++ = adpcm_decode(value, step, ram[(sa + n / 2) & mask] & 15);
        ch.adpcm_value = value;
        ch.adpcm_step = step;
    }
}

// Gain and mix of the decode-then-resample mode; Unity picks the kernels that skip the
// multiplications by 0x8000 (bit 0 the gain, bit 1 left, bit 2 right).
template <int Unity>
void mix_exact(const s32* v, int count, s32 t, s32 lg, s32 rg, s32* ml, s32* mr)
{
    for (int i = 0; i < count; i++) {
        s32 h = (Unity & 1) ? v[i] : (t * v[i]) >> 15;
        ml[i] += (Unity & 2) ? h : (lg * h) >> 15;
        mr[i] += (Unity & 4) ? h : (rg * h) >> 15;
    }
}

void (*const MIX_EXACT[8])(const s32*, int, s32, s32, s32, s32*, s32*) = {
    mix_exact<0>, mix_exact<1>, mix_exact<2>, mix_exact<3>,
    mix_exact<4>, mix_exact<5>, mix_exact<6>, mix_exact<7>,
};

void mix_plain_each(const s32* v, const s32* g, int count, s32 lg, s32 rg, s32* ml, s32* mr)
{
    for (int i = 0; i < count; i++) {
        s32 h = (g[i] * v[i]) >> 15;
        ml[i] += (lg * h) >> 15;
        mr[i] += (rg * h) >> 15;
    }
}

// 16-bit multiply-high style mixing: gains limited to 0x7FFF (not exact).
void mix_simd(const s32* v, const s32* g, s32 t, int count, s32 lg, s32 rg, s32* ml, s32* mr)
{
    auto lim = [](s32 x) { return x > 0x7FFF ? 0x7FFF : x; };
    if (!g) {
        s32 l = lim((t * lg) >> 15), r = lim((t * rg) >> 15);
        for (int i = 0; i < count; i++) {
            ml[i] += (l * v[i]) >> 15;
            mr[i] += (r * v[i]) >> 15;
        }
        return;
    }
    s32 l = lim(lg), r = lim(rg);
    for (int i = 0; i < count; i++) {
        s32 h = (lim(g[i]) * v[i]) >> 15;
        ml[i] += (l * h) >> 15;
        mr[i] += (r * h) >> 15;
    }
}

template <u32 Pcms>
void interpolate(AicaChannel& chg, const AicaChannelParams& p, u32 step, int count, s32* v)
{
    // The fast path has declined every chunk in which the sample ends, so every advance
    // succeeds; the local copy stays in registers.
    AicaChannel ch = chg;
    for (int i = 0; i < count; i++) {
        v[i] = interp(ch.s0, ch.s1, ch.phase);
        ch.phase += step;
        if (ch.phase > 0xFFFF) chan_advance<Pcms>(ch, p);
    }
    chg = ch;
}

void interpolate_any(AicaChannel& ch, const AicaChannelParams& p, u32 step, int count, s32* v)
{
    switch (p.pcms) {
    case 0:
        interpolate<0>(ch, p, step, count, v);
        break;
    case 1:
        interpolate<1>(ch, p, step, count, v);
        break;
    case 2:
        interpolate<2>(ch, p, step, count, v);
        break;
    default:
        interpolate<3>(ch, p, step, count, v);
        break;
    }
}

} // namespace

bool env_gains(AicaChannel& ch, const AicaChannelParams& p, int count, s32* gains, s32* t)
{
    const u32 state = ch.env_state;
    const s32 step_now = p.rate_step[state];
    const bool constant = step_now == 0 && (state >= 2 || (state == 1 && ch.level < p.dl) ||
                                            (state == 0 && ch.level > 0));
    if (constant) {
        *t = gain_of(p, ch.level);
    } else {
        // The envelope in runs of one state each, so that the loops hold no state switch.
        s32 level = ch.level;
        u32 st = state;
        const s32 dl = p.dl;
        const s32* const att = g_att_gain + p.tl4;
        int i = 0;
        if (st == 0) {
            const s32 step = p.rate_step[0];
            while (i < count) {
                level += step;
                if (level <= 0) {
                    level = 0;
                    st = 1;
                }
                gains[i++] = att[level >> 16];
                if (st) break;
            }
        }
        if (st == 1) {
            const s32 step = p.rate_step[1];
            while (i < count) {
                level += step;
                if (level >= dl) st = 2;
                if (level > 0x3FEFFFF) level = 0x3FF0000;
                gains[i++] = att[level >> 16];
                if (st == 2) break;
            }
        }
        if (st >= 2) {
            const s32 step = p.rate_step[st];
            for (; i < count; i++) {
                level += step;
                if (level > 0x3FEFFFF) level = 0x3FF0000;
                gains[i] = att[level >> 16];
            }
        }
        if (p.voff)
            for (i = 0; i < count; i++) gains[i] = 0x8000;
        ch.level = level;
        ch.env_state = static_cast<u8>(st);
    }
    return constant;
}

int chan_resample(AicaChannel& ch, const AicaChannelParams& p, int count, s32* v)
{
    const u32 step = p.step, index = static_cast<u32>(ch.index);
    if (step > 0x20000 || ch.phase > 0xFFFF) return 0;
    const u64 span = (static_cast<u64>(ch.phase) + static_cast<u64>(count) * step) >> 16;
    if (index + span + 1 >= p.lea) return 0;
    if (p.pcms >= 2 && !(p.lsa < index + 2 || index + span + 1 < p.lsa)) return 0;
    const u32 x = static_cast<u32>(span);
    s32 buf[514];
    buf[0] = ch.s0;
    buf[1] = ch.s1;
    const u32 first = index + 2, last = index + x + 1;
    if (last >= first) {
        switch (p.pcms) {
        case 0:
            plain_decode<0>(ch, p, first, last, buf + 2);
            break;
        case 1:
            plain_decode<1>(ch, p, first, last, buf + 2);
            break;
        default:
            plain_decode<2>(ch, p, first, last, buf + 2);
            break;
        }
    }
    u32 ph = ch.phase;
    for (int i = 0; i < count; i++, ph += step) {
        u32 k = ph >> 16;
        // |difference| <= 65535, times at most 0x7FFF: inside 32 bits.
        v[i] = buf[k] + (((buf[k + 1] - buf[k]) * static_cast<s32>((ph >> 1) & 0x7FFF)) >> 15);
    }
    ch.index += static_cast<s32>(x);
    ch.phase = (ch.phase + static_cast<u32>(count) * step) & 0xFFFF;
    ch.s0 = buf[x];
    ch.s1 = buf[x + 1];
    return 1;
}

int render_quick(int n, int count, AicaChannelParams& pr)
{
    Chip& c = g_chip;
    AicaChannel& ch = c.ch[n];
    // A local copy of the parameters: the mix stores cannot touch it.
    const AicaChannelParams p = pr;
    const u32 state = ch.env_state;
    if (state == 0 && p.lpslnk) return 0;
    const u64 span = (static_cast<u64>(ch.phase) + static_cast<u64>(count) * p.step) >> 16;
    if (!p.lpctl && static_cast<u64>(ch.index) + span >= p.lea) return 0;
    if (state == 3 &&
        static_cast<s64>(ch.level) + static_cast<s64>(count) * p.rate_step[3] > 0x3FEFFFF)
        return 0;

    // Envelope over the chunk: one gain, or one per sample.
    s32 gains[CHUNK_MAX];
    s32 t = 0;
    const bool constant = env_gains(ch, p, count, gains, &t);

    const bool send = p.send_gain != 0 && (c.mixs_on || c.sends_on);
    if (p.send_gain) c.sent = 1;
    s32 v[CHUNK_MAX];
    s32* __restrict ml = c.mix_l;
    s32* __restrict mr = c.mix_r;
    const s32 lg = p.left_gain, rg = p.right_gain;

    if (c.half && constant && !(count & 1)) {
        // Half rate: every second sample at twice the step, each used twice (not exact).
        s32 hv[CHUNK_MAX / 2];
        interpolate_any(ch, p, p.step * 2, count / 2, hv);
        for (int i = 0; i < count; i++) {
            s32 h = (t * hv[i >> 1]) >> 15;
            v[i] = h;
            ml[i] += (lg * h) >> 15;
            mr[i] += (rg * h) >> 15;
        }
        if (send) {
            const s32 sg = p.send_gain;
            for (int i = 0; i < count; i++) {
                s32 sv = (sg * v[i]) >> 15;
                if (c.mixs_on) c.mixs[i][p.isel] += sv * 16;
                if (c.sends_on) c.sends[i] += sv;
            }
        }
    } else if (c.mix_fast && !send && chan_resample(ch, p, count, v)) {
        // Decoded once, then resampled; the mixing kernel by the mixing option.
        if (c.mix_simd == 1) {
            mix_simd(v, constant ? nullptr : gains, t, count, lg, rg, ml, mr);
        } else if (!constant) {
            mix_plain_each(v, gains, count, lg, rg, ml, mr);
        } else if (c.mix_simd == 2 && t <= 0x8000 && lg <= 0x8000 && rg <= 0x8000) {
            MIX_EXACT[(t == 0x8000) + 2 * (lg == 0x8000) + 4 * (rg == 0x8000)](v, count, t, lg, rg,
                                                                               ml, mr);
        } else {
            MIX_EXACT[0](v, count, t, lg, rg, ml, mr);
        }
        return 1;
    } else {
        // The same samples come from the resampler when the chunk allows it.
        if (!c.mix_fast || !chan_resample(ch, p, count, v))
            interpolate_any(ch, p, p.step, count, v);
        if (constant)
            for (int i = 0; i < count; i++) gains[i] = t;
        const s32 sg = p.send_gain;
        s32* bus = &c.mixs[0][p.isel];
        s32* sends = c.sends;
        // Gain, mix and sends, the send targets chosen once.
        auto mix = [&](auto to_mixs, auto to_sends) {
            for (int i = 0; i < count; i++) {
                s32 h = (gains[i] * v[i]) >> 15;
                ml[i] += (lg * h) >> 15;
                mr[i] += (rg * h) >> 15;
                s32 sv = (sg * h) >> 15;
                if constexpr (decltype(to_mixs)::value) bus[16 * i] += sv * 16;
                if constexpr (decltype(to_sends)::value) sends[i] += sv;
            }
        };
        using T = std::true_type;
        using F = std::false_type;
        if (!send)
            mix(F{}, F{});
        else if (c.mixs_on && c.sends_on)
            mix(T{}, T{});
        else if (c.mixs_on)
            mix(T{}, F{});
        else
            mix(F{}, T{});
    }
    return 1;
}
