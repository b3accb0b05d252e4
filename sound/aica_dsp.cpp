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

} // namespace

inline __attribute__((always_inline)) s32 float_decode(u32 w)
{
    u32 s = (w >> 15) & 1, e = (w >> 11) & 15, m = w & 0x7FF;
    u32 b22 = e <= 11 ? s ^ 1 : s;
    s32 v = sext(static_cast<s32>((s << 23) | (b22 << 22) | (m << 11)), 24);
    return v >> (e < 11 ? e : 11);
}

inline __attribute__((always_inline)) u32 float_encode(s32 v)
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

s32 dsp_float_decode(u32 w)
{
    return float_decode(w);
}

u32 dsp_float_encode(s32 v)
{
    return float_encode(v);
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
        const bool odd = i & 1; // memory is accessed only in odd steps
        const u8 iwt = (w1 >> 6) & 1, twt = (w0 >> 8) & 1, ewt = (w2 >> 12) & 1;
        const u8 zero = (w2 >> 1) & 1, bsel = w2 & 1, shift = (w2 >> 4) & 3;
        const u32 ysel = (w1 >> 13) & 3, ira = (w1 >> 7) & 0x3F;
        const u32 mrd = odd ? (w2 >> 13) & 1 : 0, mwt = odd ? (w2 >> 14) & 1 : 0;
        st = DspStep{};
        st.coef = ysel == 1 ? static_cast<s16>(reg16(0x3000 + 4 * i)) >> 3 : 0;
        st.b_neg = (w2 >> 2) & 1 ? -1 : 0;
        st.madrs = reg16(0x3200 + 4 * ((w3 >> 9) & 0x1F));
        st.adreb = (w3 >> 8) & 1 ? 0xFFF : 0;
        const u32 bmode = zero ? 0 : bsel ? 1 : 2;
        st.kind = static_cast<u16>(shift | ysel << 2 | ((w2 >> 6) & 1) << 4 | ((w2 >> 7) & 1) << 5 |
                                   bmode << 6 | ((w1 >> 15) & 1) << 8);
        st.mem = static_cast<u8>(mrd | mwt ? mrd | mwt << 1 | ((w3 >> 15) & 1) << 2 : 0);
        st.table = static_cast<u8>((w2 >> 15) & 1);
        st.nxadr = static_cast<u8>((w3 >> 7) & 1);
        st.ira = static_cast<u8>(ira);
        st.iwa = static_cast<u8>(iwt ? (w1 >> 1) & 0x1F : 64);
        st.iw_same = st.iwa == ira;
        st.yrl = static_cast<u8>((w2 >> 3) & 1);
        st.tra = static_cast<u8>((w0 >> 9) & 0x7F);
        st.twa = static_cast<u8>((w0 >> 1) & 0x7F);
        st.tw_off = twt ? 0 : 128;
        st.ewa = static_cast<u8>(ewt ? (w2 >> 8) & 15 : 16);
        if (w0 | w1 | w2 | w3) c.dsp_last = static_cast<int>(i) + 1;
    }
    c.dsp_dirty = 0;
}

namespace {

// The running registers of a pass.
struct DspRegs {
    s32 acc, memval, adrs_reg, y_reg, fy;
    u32 md, ring_mask, rbase, ram_mask;
    u8* ram;
    s32* temp;
    s32* in;
    s32* efreg;
    s32 shifted, adrs_old; // of the step whose memory access follows
};

// One step of kind K: SHIFT in bits 0-1, YSEL in bits 2-3, FRCL bit 4, ADRL bit 5, B bits 6-7
// (0 zero, 1 the accumulator, 2 the temporary register), XSEL bit 8.
template <int K> inline __attribute__((always_inline)) void dsp_step(DspRegs& r, const DspStep* st)
{
    constexpr int SHIFT = K & 3, YSEL = (K >> 2) & 3, BM = (K >> 6) & 3;
    constexpr bool FRCL = K & 16, ADRL = K & 32, XSEL = K & 256;
    r.in[st->iwa] = r.memval;
    s32 inputs = st->iw_same ? r.memval : r.in[st->ira];
    s32 t = r.temp[(st->tra + r.md) & 0x7F];
    s32 b = BM == 0 ? 0 : BM == 1 ? r.acc : t;
    if (BM)
        b = static_cast<s32>((static_cast<u32>(b) ^ static_cast<u32>(st->b_neg)) -
                             static_cast<u32>(st->b_neg));
    s32 x = XSEL ? inputs : t;
    s32 y;
    if constexpr (YSEL == 0)
        y = r.fy;
    else if constexpr (YSEL == 1)
        y = st->coef;
    else if constexpr (YSEL == 2)
        y = r.y_reg >> 11;
    else
        y = (r.y_reg >> 4) & 0xFFF;
    if (st->yrl) r.y_reg = inputs;
    s32 shifted;
    if constexpr (SHIFT == 0)
        shifted = r.acc < -0x800000 ? -0x800000 : r.acc > 0x7FFFFF ? 0x7FFFFF : r.acc;
    else if constexpr (SHIFT == 1)
        shifted = r.acc < -0x400000 ? -0x800000 : r.acc > 0x3FFFFF ? 0x7FFFFF : r.acc * 2;
    else if constexpr (SHIFT == 2)
        shifted = sext(static_cast<s32>(static_cast<u32>(r.acc) * 2), 24);
    else
        shifted = sext(r.acc, 24);
    r.acc =
        static_cast<s32>(static_cast<u32>((static_cast<s64>(y) * x) >> 12) + static_cast<u32>(b));
    r.temp[((st->twa + r.md) & 0x7F) | st->tw_off] = shifted;
    if constexpr (FRCL) r.fy = SHIFT == 3 ? shifted & 0xFFF : shifted >> 11;
    // The memory access, if any, follows in its own step code, with the address register as
    // it was before this step.
    r.shifted = shifted;
    r.adrs_old = r.adrs_reg;
    if constexpr (ADRL) r.adrs_reg = SHIFT == 3 ? (shifted >> 12) & 0xFFF : inputs >> 16;
    r.efreg[st->ewa] += shifted >> 8;
}

// The memory access of a step, kind M: bit 0 MRD, bit 1 MWT, bit 2 NOFL (M 1 to 7).
template <int M> inline __attribute__((always_inline)) void dsp_mem(DspRegs& r, const DspStep* st)
{
    constexpr bool MRD = M & 1, MWT = M & 2, NOFL = M & 4;
    u32 a = st->madrs + (static_cast<u32>(r.adrs_old) & st->adreb) + st->nxadr;
    a = st->table ? a & 0xFFFF : (a + r.md) & r.ring_mask;
    u32 byte = ((a + r.rbase) * 2) & r.ram_mask; // even, so both bytes lie in RAM
    if constexpr (MRD) {
        u16 w;
        memcpy(&w, r.ram + byte, 2);
        r.memval = NOFL ? sext(static_cast<s32>(static_cast<u32>(w) << 8), 24) : float_decode(w);
    }
    if constexpr (MWT) {
        u16 w = static_cast<u16>(NOFL ? static_cast<u32>(r.shifted >> 8) : float_encode(r.shifted));
        memcpy(r.ram + byte, &w, 2);
        if (byte < 0x8000) [[unlikely]]
            arm7_code_written(byte, 2);
    }
}

} // namespace

// Every step kind: SHIFT, YSEL, FRCL, ADRL, the three B choices and XSEL (B never takes its
// fourth code, so kinds 192-255 do not occur).
// clang-format off
#define DSP_KINDS(X) \
    X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) \
    X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) \
    X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) \
    X(48) X(49) X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(63) \
    X(64) X(65) X(66) X(67) X(68) X(69) X(70) X(71) X(72) X(73) X(74) X(75) X(76) X(77) X(78) X(79) \
    X(80) X(81) X(82) X(83) X(84) X(85) X(86) X(87) X(88) X(89) X(90) X(91) X(92) X(93) X(94) X(95) \
    X(96) X(97) X(98) X(99) X(100) X(101) X(102) X(103) X(104) X(105) X(106) X(107) X(108) X(109) X(110) X(111) \
    X(112) X(113) X(114) X(115) X(116) X(117) X(118) X(119) X(120) X(121) X(122) X(123) X(124) X(125) X(126) X(127) \
    X(128) X(129) X(130) X(131) X(132) X(133) X(134) X(135) X(136) X(137) X(138) X(139) X(140) X(141) X(142) X(143) \
    X(144) X(145) X(146) X(147) X(148) X(149) X(150) X(151) X(152) X(153) X(154) X(155) X(156) X(157) X(158) X(159) \
    X(160) X(161) X(162) X(163) X(164) X(165) X(166) X(167) X(168) X(169) X(170) X(171) X(172) X(173) X(174) X(175) \
    X(176) X(177) X(178) X(179) X(180) X(181) X(182) X(183) X(184) X(185) X(186) X(187) X(188) X(189) X(190) X(191) \
    X(256) X(257) X(258) X(259) X(260) X(261) X(262) X(263) X(264) X(265) X(266) X(267) X(268) X(269) X(270) X(271) \
    X(272) X(273) X(274) X(275) X(276) X(277) X(278) X(279) X(280) X(281) X(282) X(283) X(284) X(285) X(286) X(287) \
    X(288) X(289) X(290) X(291) X(292) X(293) X(294) X(295) X(296) X(297) X(298) X(299) X(300) X(301) X(302) X(303) \
    X(304) X(305) X(306) X(307) X(308) X(309) X(310) X(311) X(312) X(313) X(314) X(315) X(316) X(317) X(318) X(319) \
    X(320) X(321) X(322) X(323) X(324) X(325) X(326) X(327) X(328) X(329) X(330) X(331) X(332) X(333) X(334) X(335) \
    X(336) X(337) X(338) X(339) X(340) X(341) X(342) X(343) X(344) X(345) X(346) X(347) X(348) X(349) X(350) X(351) \
    X(352) X(353) X(354) X(355) X(356) X(357) X(358) X(359) X(360) X(361) X(362) X(363) X(364) X(365) X(366) X(367) \
    X(368) X(369) X(370) X(371) X(372) X(373) X(374) X(375) X(376) X(377) X(378) X(379) X(380) X(381) X(382) X(383) \
    X(384) X(385) X(386) X(387) X(388) X(389) X(390) X(391) X(392) X(393) X(394) X(395) X(396) X(397) X(398) X(399) \
    X(400) X(401) X(402) X(403) X(404) X(405) X(406) X(407) X(408) X(409) X(410) X(411) X(412) X(413) X(414) X(415) \
    X(416) X(417) X(418) X(419) X(420) X(421) X(422) X(423) X(424) X(425) X(426) X(427) X(428) X(429) X(430) X(431) \
    X(432) X(433) X(434) X(435) X(436) X(437) X(438) X(439) X(440) X(441) X(442) X(443) X(444) X(445) X(446) X(447)
// clang-format on

// The DSP passes of a chunk, one per sample, their outputs added to the chunk's mix.
//
// Every value a pass keeps is a sign-extended 24-bit number (the memory inputs, the
// temporary registers, the memory value and Y register; FRC and the coefficients are 13-bit),
// so the pass reads them without extending them again; FRC is kept as its 13-bit Y value.
void dsp_run(int count)
{
    Chip& c = g_chip;
    static void* LABELS[448];
    if (!LABELS[0]) {
#define DSP_LABEL(k) LABELS[k] = &&kind_##k;
        DSP_KINDS(DSP_LABEL)
#undef DSP_LABEL
    }
    static void* const MEM_LABELS[8] = {nullptr, &&mem_1, &&mem_2, &&mem_3,
                                        nullptr, &&mem_5, &&mem_6, &&mem_7};
    const u32 r2804 = reg16(0x2804);
    // The results with a level, and their gains.
    int outs = 0;
    u8 out_i[16];
    s32 out_g[16], out_p[16];
    u8 out_right[16];
    for (u32 i = 0; i < 16; i++) {
        u32 r = reg16(0x2000 + 4 * i);
        s32 g = g_level_gain[(r >> 8) & 15];
        if (!g) continue;
        out_i[outs] = static_cast<u8>(i);
        out_g[outs] = g;
        out_p[outs] = g_pan_gain[r & 15];
        out_right[outs] = (r & 0x10) ? 0 : 1; // the full level on the right
        outs++;
    }
    // Inputs 0..31 the memory inputs, 32..47 this sample's mixing buses, 48..63 zero, 64 a
    // scratch slot for steps without IWT.
    s32 in[65];
    memcpy(in, c.mems, sizeof c.mems);
    memset(in + 48, 0, 17 * sizeof(s32));
    s32 efreg[17];
    DspRegs r;
    r.memval = c.memval;
    r.adrs_reg = c.adrs_reg;
    r.y_reg = c.y_reg;
    r.fy = sext(c.frc_reg, 13);
    r.ring_mask = (8192u << ((r2804 >> 13) & 3)) - 1;
    r.rbase = (r2804 & 0xFFF) * 1024;
    r.ram = aica_ram;
    r.ram_mask = aica_ram_mask;
    r.temp = c.temp;
    r.in = in;
    r.efreg = efreg;
    r.shifted = r.adrs_old = 0;
    s32 mdec = c.mdec;
    const DspStep* const prog = c.prog;
    const DspStep* const end = prog + c.dsp_last;
    if (prog == end) return;
    for (int j = 0; j < count; j++) {
        for (int i = 0; i < 16; i++) in[32 + i] = sext(c.mixs[j][i], 20) * 16;
        memset(efreg, 0, sizeof efreg);
        r.acc = 0;
        r.md = static_cast<u32>(mdec);
        // Threaded dispatch: each step kind's code jumps straight to the next step's, so
        // every kind has its own indirect jump, each predicted on its own.
        const DspStep* st = prog;
        goto* LABELS[st->kind];
#define DSP_CASE(k)                                                                                \
    kind_##k : dsp_step<k>(r, st);                                                                 \
    if (st->mem) goto* MEM_LABELS[st->mem];                                                        \
    if (++st == end) goto pass_end;                                                                \
    goto* LABELS[st->kind];
        DSP_KINDS(DSP_CASE)
#undef DSP_CASE
#define DSP_MEM(m)                                                                                 \
    mem_##m : dsp_mem<m>(r, st);                                                                   \
    if (++st == end) goto pass_end;                                                                \
    goto* LABELS[st->kind];
        DSP_MEM(1)
        DSP_MEM(2)
        DSP_MEM(3)
        DSP_MEM(5)
        DSP_MEM(6)
        DSP_MEM(7)
#undef DSP_MEM
    pass_end:
        mdec--;
        memcpy(c.efreg, efreg, sizeof c.efreg);
        s32 left = 0, right = 0;
        for (int k = 0; k < outs; k++) {
            s32 e = efreg[out_i[k]];
            s32 v = static_cast<s32>((static_cast<s64>(e) * out_g[k]) >> 15);
            s32 p = static_cast<s32>((static_cast<s64>(out_p[k]) * v) >> 15);
            left += out_right[k] ? p : v;
            right += out_right[k] ? v : p;
        }
        c.mix_l[j] += left;
        c.mix_r[j] += right;
    }
    memcpy(c.mems, in, sizeof c.mems);
    c.mdec = mdec;
    c.memval = r.memval;
    c.adrs_reg = r.adrs_reg;
    c.y_reg = r.y_reg;
    c.frc_reg = r.fy & 0x1FFF;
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
