// The sound chip's internal state, shared by its register, channel and DSP files.
#pragma once
#include "sound/aica.h"

#include <cstring>

constexpr int CHUNK_MAX = 256;

// A channel's parameters derived from its registers, rebuilt when a register changes.
struct AicaChannelParams {
    const u8* data;
    u32 mask;
    u32 sa, lsa, lea, lpctl;
    u32 step;
    s32 left_gain, right_gain;
    s32 send_gain;
    s32 tl4, q28;
    s32 dl;
    s32 rate_step[4];
    u32 lfo;
    u8 pcms, voff, lpoff, isel, plfos, alfos, plfows, alfows, lpslnk;
    u8 flat;
};

// One DSP program step, resolved once per program change: the fields that choose what the
// step does make up its kind (the specialised step code that runs it); the others are turned
// into indices and masks, the writes a step does not do going to scratch slots.
struct DspStep {
    s32 coef;  // Y for YSEL 1, a signed 13-bit value
    s32 b_neg; // -1 when B is negated
    u32 madrs; // the MADRS word the step addresses with
    u32 adreb; // 0xFFF with ADREB
    u16 kind;  // SHIFT, YSEL, FRCL, ADRL, B and XSEL
    u8 mem;    // 0 without MRD and MWT, else MRD + 2 MWT + 4 NOFL: the access's step code
    u8 table, nxadr;
    u8 ira;     // input read: 0-31 memory inputs, 32-47 mixing buses, 48-63 zero
    u8 iwa;     // memory input written with the memory value, 64 (scratch) without IWT
    u8 iw_same; // IWT writes the input being read: INPUTS is the memory value
    u8 yrl;
    u8 tra, twa; // temporary registers read and written
    u8 tw_off;   // 128 (a scratch half of temp) without TWT
    u8 ewa;      // result register added to, 16 (scratch) without EWT
};

struct Chip {
    alignas(16) u8 reg[0x8000];
    AicaChannel ch[64];
    u8 ch_on[64];
    u8 par_ok[64];
    AicaChannelParams par[64];
    s32 scipd, mcipd, intreq;
    s32 timer_count[3], timer_sub[3], timer_load[3] = {-1, -1, -1};
    s32 dsp_dirty = 1;
    s32 cpu_reset = 1;
    s32 cpu_cycles = 64;
    s32 cpu_debt;
    s32 in_cpu;
    FILE* trace;
    s32 trace_time;
    // options
    int dsp_on = 1, filter_on = 1, rv_on = 0, chunk = 16, mix_fast = 1, mix_simd = 0, half = 0,
        timer_fast = 1;
    int tables;
    // per-chunk buffers
    s32 mix_l[CHUNK_MAX], mix_r[CHUNK_MAX];
    s32 mixs[CHUNK_MAX][16];
    s32 sends[CHUNK_MAX];
    int sent, mixs_on, sends_on, last_active;
    // DSP
    DspStep prog[128];
    int dsp_last;
    // temp[128..255] and the slots past mems and efreg take the writes of steps without them.
    s32 temp[256], mems[32], memval, adrs_reg, y_reg, frc_reg, mdec, efreg[16];
    // built-in reverb
    s32 rv_ring[8192];
    int rv_pos, rv_odd;
    s32 rv_in[2];
    s32 rv_l[2], rv_r[2]; // [0] previous, [1] current
    s32 rv_damp[4], rv_fb[4];
    int rv_idle = 176400;
};

extern Chip g_chip;
// Test switch: 1 renders every channel through the per-sample path.
extern int g_aica_quick_off;

// Conversion tables.
extern s32 g_attack_step[64], g_decay_step[64];
extern u32 g_lfo_step[32];
// g_att_gain[1024..2047] are 0: an attenuation with TL added past 1023 is silence.
extern s32 g_att_gain[2048], g_level_gain[16], g_pan_gain[16];
extern u32 g_plfo_tab[8][256];
extern s32 g_alfo_tab[8][256];

inline u32 reg16(u32 r)
{
    u16 v;
    memcpy(&v, g_chip.reg + r, 2);
    return v;
}

inline void reg16_set(u32 r, u32 v)
{
    u16 h = static_cast<u16>(v);
    memcpy(g_chip.reg + r, &h, 2);
}

inline s32 clamp16(s64 v)
{
    return v < -32768 ? -32768 : v > 32767 ? 32767 : static_cast<s32>(v);
}

void aica_tables_init();
int eff_rate(int n, u32 rate);
void params_update(int n);
void key_on(int n);
void channel_stop(int n);
void channel_render(int n, int count);
int render_quick(int n, int count, AicaChannelParams& p);
int chan_resample(AicaChannel& ch, const AicaChannelParams& p, int count, s32* v);
bool env_gains(AicaChannel& ch, const AicaChannelParams& p, int count, s32* gains, s32* t);
void dsp_decode();
void dsp_run(int count);
void reverb_run(int count);
void reverb_gains();
void dsp_clear();
s32 dsp_float_decode(u32 word);
u32 dsp_float_encode(s32 value);
