// The sound chip: sound RAM, the register file seen from the game and from the sound CPU,
// timers and interrupts, 64 channels, the effect DSP and the frame render loop.
#pragma once
#include "platform/types.h"
#include <cstdio>

// Sound RAM as every side sees it: the block and the used size minus 1.
extern u8* aica_ram;
extern u32 aica_ram_mask;
// Grows on channel key and loop register writes, monitor selects, state loads and chunks.
extern u32 aica_watch_gen;
// Called first on every register write when set: (offset, value, mask).
extern void (*aica_write_log)(u32 offset, u32 value, u32 mask);

// The running state of one channel.
struct AicaChannel {
    s32 index;
    u32 phase;
    s32 s0, s1;
    s32 adpcm_value, adpcm_step;
    s32 loop_value, loop_step;
    s32 level;
    s32 filter_level;
    s32 y1, y2;
    u32 lfo_phase;
    u32 noise;
    u8 loop_saved;
    u8 env_state;
    u8 filter_env_state;
    u8 loop_flag;
};

// The chip snapshot of aica_state_save and aica_state_load.
struct AicaState {
    u8 reg[0x8000];
    AicaChannel ch[64];
    u8 ch_on[64];
    u8 par_ok[64];
    s32 scipd, mcipd, intreq;
    s32 timer_count[3];
    s32 timer_sub[3];
    s32 timer_load[3];
    s32 dsp_dirty;
    s32 cpu_reset;
    s32 cpu_debt;
};

struct AicaStats {
    u64 cycles;
    s32 last_active;
    s32 dsp_steps;
};

int aica_init(int eight_mb);
void aica_free();
u32 aica_ram_size();
// Back to the start state for a restart: closes the trace, frees the chip.
void aica_reset();

int aica_set_dsp(int on);
int aica_set_filter(int on);
int aica_set_half(int on);
int aica_set_mix_fast(int on);
int aica_set_mix_simd(int mode);
int aica_set_timer_fast(int on);
int aica_set_cpu_rate(int cycles);
int aica_set_chunk(int samples);
int aica_set_reverb(int on);
FILE* aica_trace(const char* path);
int aica_tracing();
int aica_cpu_running();
int aica_run_cpu(int cycles);

// The game's view (SH-4 addresses).
u32 aica_sh4_read32(u32 address);
void aica_sh4_write32(u32 address, u32 value);
u8* aica_sh4_ptr(u32 address);

// The sound CPU's view of the register window at 0x800000.
u32 aica_arm_read32(u32 address);
u32 aica_arm_read16(u32 address);
u32 aica_arm_read8(u32 address);
void aica_arm_write32(u32 address, u32 value);
void aica_arm_write16(u32 address, u32 value);
void aica_arm_write8(u32 address, u32 value);

AicaState* aica_state_new();
void aica_state_save(AicaState* state);
void aica_state_load(const AicaState* state);

void aica_render(s16* out, int frames);
void aica_stats(AicaStats* stats);
void aica_dump(void (*print)(const char* fmt, ...));
