// The sound chip's effect DSP (a program of up to 128 steps run once per output sample,
// with its delay ring of 16-bit float words in sound RAM) and the built-in reverb that can
// take its place.
#include "sound/aica_int.h"
#include "sound/arm7.h"

#include <cmath>

namespace {

inline s32 sext(s32 v, int bits)
{
    return static_cast<s32>(static_cast<u32>(v) << (32 - bits)) >> (32 - bits);
}

inline s32 clamp24(s64 v)
{
    return v < -0x800000 ? -0x800000 : v > 0x7FFFFF ? 0x7FFFFF : static_cast<s32>(v);
}

} // namespace

s32 dsp_float_decode(u32 w)
{
    u32 s = (w >> 15) & 1, e = (w >> 11) & 15, m = w & 0x7FF;
    u32 b22 = e <= 11 ? s ^ 1 : s;
    s32 v = sext(static_cast<s32>((s << 23) | (b22 << 22) | (m << 11)), 24);
    return v >> (e < 11 ? e : 11);
}

u32 dsp_float_encode(s32 v)
{
    u32 u = static_cast<u32>(v) & 0xFFFFFF;
    u32 s = (u >> 23) & 1;
    // Bits below the sign that equal it: leading zeros of bits 22..11 after folding the sign.
    u32 x = ((u ^ (0u - s)) << 9) | 0x80000;
    u32 l = static_cast<u32>(__builtin_clz(x));
    if (l > 12) l = 12;
    u32 m = l < 12 ? ((u << l) >> 11) & 0x7FF : u & 0x7FF;
    return s * 32768 + l * 2048 + m;
}

void dsp_clear()
{
    Chip& c = g_chip;
    memset(c.temp, 0, sizeof c.temp);
    memset(c.mems, 0, sizeof c.mems);
    memset(c.efreg, 0, sizeof c.efreg);
    c.memval = c.adrs_reg = c.y_reg = c.frc_reg = c.mdec = 0;
}

void dsp_decode()
{
    Chip& c = g_chip;
    c.dsp_last = 0;
    for (u32 i = 0; i < 128; i++) {
        u32 b = 0x3400 + 16 * i;
        u32 w0 = reg16(b), w1 = reg16(b + 4), w2 = reg16(b + 8), w3 = reg16(b + 12);
        DspStep& st = c.prog[i];
        st.tra = static_cast<u8>((w0 >> 9) & 0x7F);
        st.twt = static_cast<u8>((w0 >> 8) & 1);
        st.twa = static_cast<u8>((w0 >> 1) & 0x7F);
        st.xsel = static_cast<u8>((w1 >> 15) & 1);
        st.ysel = static_cast<u8>((w1 >> 13) & 3);
        st.ira = static_cast<u8>((w1 >> 7) & 0x3F);
        st.iwt = static_cast<u8>((w1 >> 6) & 1);
        st.iwa = static_cast<u8>((w1 >> 1) & 0x1F);
        st.table = static_cast<u8>((w2 >> 15) & 1);
        bool odd = i & 1;
        st.mwt = static_cast<u8>(odd ? (w2 >> 14) & 1 : 0);
        st.mrd = static_cast<u8>(odd ? (w2 >> 13) & 1 : 0);
        st.ewt = static_cast<u8>((w2 >> 12) & 1);
        st.ewa = static_cast<u8>((w2 >> 8) & 15);
        st.adrl = static_cast<u8>((w2 >> 7) & 1);
        st.frcl = static_cast<u8>((w2 >> 6) & 1);
        st.shift = static_cast<u8>((w2 >> 4) & 3);
        st.yrl = static_cast<u8>((w2 >> 3) & 1);
        st.negb = static_cast<u8>((w2 >> 2) & 1);
        st.zero = static_cast<u8>((w2 >> 1) & 1);
        st.bsel = static_cast<u8>(w2 & 1);
        st.nofl = static_cast<u8>((w3 >> 15) & 1);
        st.masa = static_cast<u8>((w3 >> 9) & 0x1F);
        st.adreb = static_cast<u8>((w3 >> 8) & 1);
        st.nxadr = static_cast<u8>((w3 >> 7) & 1);
        st.coef = static_cast<s16>(reg16(0x3000 + 4 * i)) >> 3;
        st.madrs = reg16(0x3200 + 4 * st.masa);
        st.keep_b = st.zero ? 0 : -1;
        st.neg_b = st.negb ? -1 : 0;
        st.sel_acc = st.bsel ? -1 : 0;
        st.sel_inputs = st.xsel ? -1 : 0;
        st.keep_y_reg = st.yrl ? 0 : -1;
        st.keep_frc = st.frcl ? 0 : -1;
        st.keep_adrs = st.adrl ? 0 : -1;
        st.mem = static_cast<u8>(st.mrd | st.mwt);
        if (w0 | w1 | w2 | w3) c.dsp_last = static_cast<int>(i) + 1;
    }
    c.dsp_dirty = 0;
}

void dsp_pass(int j, s32* left, s32* right)
{
    Chip& c = g_chip;
    s32 efreg[16] = {};
    s32 acc = 0;
    const u32 r2804 = reg16(0x2804);
    const u32 ring_mask = (8192u << ((r2804 >> 13) & 3)) - 1;
    const u32 rbp = r2804 & 0xFFF;
    const s32 mdec = c.mdec;
    s32 memval = c.memval, adrs_reg = c.adrs_reg, y_reg = c.y_reg, frc_reg = c.frc_reg;
    s32* __restrict temp = c.temp;
    // Inputs 0..31 the memory inputs, 32..47 this sample's mixing buses, 48..63 zero.
    s32 in[64];
    memcpy(in, c.mems, sizeof c.mems);
    for (int i = 0; i < 16; i++) in[32 + i] = sext(c.mixs[j][i], 20) * 16;
    memset(in + 48, 0, 16 * sizeof(s32));
    u8* const ram = aica_ram;
    const u32 ram_mask = aica_ram_mask;
    const DspStep* st = c.prog;
    const DspStep* const end = st + c.dsp_last;
    for (; st != end; st++) {
        s32 inputs = sext(in[st->ira], 24);
        if (st->iwt) {
            in[st->iwa] = memval;
            if (st->iwa == st->ira) inputs = memval;
        }
        s32 t = sext(temp[(st->tra + mdec) & 0x7F], 24);
        s32 b = ((acc & st->sel_acc) | (t & ~st->sel_acc)) & st->keep_b;
        b = static_cast<s32>((static_cast<u32>(b) ^ static_cast<u32>(st->neg_b)) -
                             static_cast<u32>(st->neg_b));
        s32 x = (inputs & st->sel_inputs) | (t & ~st->sel_inputs);
        const s32 ys[4] = {frc_reg, st->coef, (y_reg >> 11) & 0x1FFF, (y_reg >> 4) & 0xFFF};
        s32 y = ys[st->ysel];
        y_reg = (y_reg & st->keep_y_reg) | (inputs & ~st->keep_y_reg);
        s32 shifted;
        switch (st->shift) {
        case 0:
            shifted = clamp24(acc);
            break;
        case 1:
            shifted = clamp24(static_cast<s64>(acc) * 2);
            break;
        case 2:
            shifted = sext(static_cast<s32>(static_cast<u32>(acc) * 2), 24);
            break;
        default:
            shifted = sext(acc, 24);
            break;
        }
        acc = static_cast<s32>(((static_cast<s64>(sext(y, 13)) * x) >> 12) + b);
        if (st->twt) temp[(st->twa + mdec) & 0x7F] = shifted;
        const bool s3 = st->shift == 3;
        s32 frc = s3 ? shifted & 0xFFF : (shifted >> 11) & 0x1FFF;
        frc_reg = (frc_reg & st->keep_frc) | (frc & ~st->keep_frc);
        if (st->mem) {
            u32 a = st->madrs;
            u32 ad = st->adreb ? static_cast<u32>(adrs_reg) & 0xFFF : 0;
            if (!st->table)
                a = (a + static_cast<u32>(mdec) + ad + st->nxadr) & ring_mask;
            else
                a = (a + ad + st->nxadr) & 0xFFFF;
            u32 byte = ((a + rbp * 1024) * 2) & ram_mask;
            if (st->mrd) {
                u32 w = ram[byte] | (ram[byte + 1] << 8);
                memval = st->nofl ? sext(static_cast<s32>(w << 8), 24) : dsp_float_decode(w);
            }
            if (st->mwt) {
                u32 w = st->nofl ? static_cast<u32>(shifted >> 8) : dsp_float_encode(shifted);
                ram[byte] = static_cast<u8>(w);
                ram[byte + 1] = static_cast<u8>(w >> 8);
                if (byte < 0x8000) arm7_code_written(byte, 2);
            }
        }
        s32 adr = s3 ? (shifted >> 12) & 0xFFF : inputs >> 16;
        adrs_reg = (adrs_reg & st->keep_adrs) | (adr & ~st->keep_adrs);
        if (st->ewt) efreg[st->ewa] += shifted >> 8;
    }
    memcpy(c.mems, in, sizeof c.mems);
    c.mdec = mdec - 1;
    c.memval = memval;
    c.adrs_reg = adrs_reg;
    c.y_reg = y_reg;
    c.frc_reg = frc_reg;
    memcpy(c.efreg, efreg, sizeof efreg);
    for (u32 i = 0; i < 16; i++) {
        if (!efreg[i]) continue;
        u32 r = reg16(0x2000 + 4 * i);
        s32 g = g_level_gain[(r >> 8) & 15];
        if (!g) continue;
        s32 v = static_cast<s32>((static_cast<s64>(efreg[i]) * g) >> 15);
        s32 p = static_cast<s32>((static_cast<s64>(g_pan_gain[r & 15]) * v) >> 15);
        if (r & 0x10) {
            *left += v;
            *right += p;
        } else {
            *left += p;
            *right += v;
        }
    }
}

// ---- built-in reverb -------------------------------------------------------------------------

void reverb_gains()
{
    static const int LEN[4] = {558, 638, 711, 778};
    for (int i = 0; i < 4; i++)
        g_chip.rv_fb[i] = static_cast<s32>(4096.0 * std::pow(10.0, -3.0 * LEN[i] / 33075.0) + 0.5);
}

namespace {

constexpr int RV_WINDOW = 3432;

inline s64 g(s64 v)
{
    return (v >> 1) + (v >> 3);
}

void reverb_step(s32 s)
{
    Chip& c = g_chip;
    s32* ring = c.rv_ring + c.rv_pos;
    auto R = [&](int o) -> s64 { return ring[o]; };
    auto W = [&](int o, s64 v) { ring[o] = static_cast<s32>(v); };
    W(48, clamp16((static_cast<s64>(c.rv_in[0]) + 2 * static_cast<s64>(c.rv_in[1]) + s) >> 2));
    s64 a = R(49), b = R(1);
    s64 cc = R(121), d = R(175), e = R(365);
    W(120, b + g(a));
    W(174, (a - b) + g(cc));
    W(364, (b + cc - a) + g(d));
    W(504, (a + d - b - cc) + g(e));
    s64 f = (e - d + b + cc - a) >> 5;
    static const int RD[4] = {505, 1064, 1703, 2415};
    static const int WR[4] = {1063, 1702, 2414, 3193};
    s64 z[4];
    for (int i = 0; i < 4; i++) {
        z[i] = R(RD[i]);
        s64 dmp = z[i] + ((c.rv_damp[i] - z[i]) >> 4);
        c.rv_damp[i] = static_cast<s32>(dmp);
        W(WR[i], ((static_cast<s64>(c.rv_damp[i]) * c.rv_fb[i]) >> 12) + f);
    }
    s64 ml = (z[0] - z[1] + z[2] - z[3]) >> 2, mr = (z[0] + z[1] - z[2] - z[3]) >> 2;
    s64 h = R(3194), k = R(3307);
    W(3306, ml + g(h));
    W(3431, mr + g(k));
    s64 yl = h - ml, yr = k - mr;
    c.rv_l[1] = static_cast<s32>(yl + (yl >> 2) + (yl >> 3) + g(b));
    c.rv_r[1] = static_cast<s32>(yr + (yr >> 2) + (yr >> 3) + g(b));
    int old = c.rv_pos;
    c.rv_pos++;
    if (old + RV_WINDOW > 8191) {
        // The window's last cell lies past the ring here; it is written before it is read.
        memmove(c.rv_ring, c.rv_ring + old + 1, sizeof(s32) * (RV_WINDOW - 1));
        c.rv_ring[RV_WINDOW - 1] = 0;
        c.rv_pos = 0;
    }
}

} // namespace

void reverb_run(int count)
{
    Chip& c = g_chip;
    if (!c.sent && c.rv_idle > 176399) return;
    for (int k = 0; k < count; k++) {
        s32 s = c.sends[k];
        if (!c.rv_odd) {
            c.mix_l[k] += static_cast<s32>((static_cast<s64>(c.rv_l[1]) + c.rv_l[0]) >> 1);
            c.mix_r[k] += static_cast<s32>((static_cast<s64>(c.rv_r[1]) + c.rv_r[0]) >> 1);
            c.rv_in[1] = s;
        } else {
            c.mix_l[k] += c.rv_l[1];
            c.mix_r[k] += c.rv_r[1];
            c.rv_l[0] = c.rv_l[1];
            c.rv_r[0] = c.rv_r[1];
            reverb_step(s);
            c.rv_in[0] = s;
        }
        c.rv_odd ^= 1;
    }
    if (c.sent)
        c.rv_idle = 0;
    else
        c.rv_idle += count;
    if (c.rv_idle > 176399) {
        memset(c.rv_ring, 0, sizeof c.rv_ring);
        c.rv_l[0] = c.rv_l[1] = c.rv_r[0] = c.rv_r[1] = 0;
        memset(c.rv_damp, 0, sizeof c.rv_damp);
    }
}
