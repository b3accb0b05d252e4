// Sample addressing, the ADPCM decoder, looping and the channel advance, shared by the
// exact and the fast channel paths.
#pragma once
#include "sound/aica_int.h"

#define ARM7_CHAN_INLINE inline __attribute__((always_inline))

struct ChanSource {
    u32 sa, lsa, lea, lpctl, pcms;
};

ChanSource chan_source(int n);

constexpr s32 ADPCM_SCALE[8] = {230, 230, 230, 230, 307, 409, 512, 614};

ARM7_CHAN_INLINE s32 adpcm_decode(s32& value, s32& step, u32 nib)
{
    u32 m = nib & 7;
    s32 delta = (step * static_cast<s32>(2 * m + 1)) >> 3;
    if (delta > 0x7FFF) delta = 0x7FFF;
    s32 v = (nib & 8) ? value - delta : value + delta;
    value = v < -32768 ? -32768 : v > 32767 ? 32767 : v;
    s32 st = (step * ADPCM_SCALE[m]) >> 8;
    step = st < 127 ? 127 : st > 0x6000 ? 0x6000 : st;
    return value;
}

// The value of sample n; ADPCM advances the decoder (looped: n was reached by a wrap).
template <int Pcms = -1, typename P>
ARM7_CHAN_INLINE s32 sample_at(AicaChannel& ch, const P& p, const u8* ram, u32 mask, u32 n,
                               int looped)
{
    const u32 pcms = Pcms >= 0 ? static_cast<u32>(Pcms) : p.pcms;
    switch (pcms) {
    case 0: {
        u32 a = (p.sa + 2 * n) & mask & ~1u;
        return static_cast<s16>(ram[a] | (ram[a + 1] << 8));
    }
    case 1:
        return static_cast<s8>(ram[(p.sa + n) & mask]) * 256;
    default: {
        if (n == p.lsa) {
            if (looped && pcms == 2 && ch.loop_saved) {
                ch.adpcm_value = ch.loop_value;
                ch.adpcm_step = ch.loop_step;
            } else if (!ch.loop_saved) {
                ch.loop_value = ch.adpcm_value;
                ch.loop_step = ch.adpcm_step;
                ch.loop_saved = 1;
            }
        }
        u32 byte = ram[(p.sa + n / 2) & mask];
        u32 nib = (n & 1) ? byte >> 4 : byte & 15;
        return adpcm_decode(ch.adpcm_value, ch.adpcm_step, nib);
    }
    }
}

template <typename P> ARM7_CHAN_INLINE int next_index(const P& p, u32 n, u32* next, int* looped)
{
    if (n + 1 < p.lea) {
        *next = n + 1;
        *looped = 0;
        return 1;
    }
    if (p.lpctl) {
        *next = p.lsa;
        *looped = 1;
        return 1;
    }
    return 0;
}

ARM7_CHAN_INLINE s32 interp(s32 s0, s32 s1, u32 phase)
{
    return s0 + static_cast<s32>((static_cast<s64>(s1 - s0) * (phase >> 1)) >> 15);
}

// Moves the channel on while its phase is past a whole sample; 0 when the sample ended, and
// then the caller stops the channel (chan_end). ch may be a local copy of the channel.
template <int Pcms = -1>
ARM7_CHAN_INLINE int chan_advance(AicaChannel& ch, const AicaChannelParams& p)
{
    do {
        ch.phase -= 0x10000;
        u32 next;
        int looped;
        if (!next_index(p, static_cast<u32>(ch.index), &next, &looped)) return 0;
        ch.loop_flag |= static_cast<u8>(looped);
        ch.index = static_cast<s32>(next);
        ch.s0 = ch.s1;
        if (ch.env_state == 0 && p.lpslnk && next >= p.lsa) ch.env_state = 1;
        u32 n2;
        int l2;
        ch.s1 = next_index(p, next, &n2, &l2) ? sample_at<Pcms>(ch, p, p.data, p.mask, n2, l2) : 0;
    } while (ch.phase > 0xFFFF);
    return 1;
}

// Stores a local copy of channel n and stops the channel at the end of its sample.
inline void chan_end(int n, const AicaChannel& local)
{
    g_chip.ch[n] = local;
    channel_stop(n);
    g_chip.ch[n].loop_flag = 1;
}
