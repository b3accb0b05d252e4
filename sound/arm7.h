// The sound chip's ARM7 processor: an interpreter with a decode cache over the program area,
// run for budgets of cycles by the chip's render loop and the sound library's waits.
#pragma once
#include "platform/types.h"
// The whole register file: current r0..r15, cpsr, spsr, the banked copies and the FIQ line.
struct Arm7Regs {
    u32 r[16];
    u32 cpsr;
    u32 spsr;
    u32 bank_r8[2][5];
    u32 bank_r13[6];
    u32 bank_r14[6];
    u32 bank_spsr[6];
    u32 fiq_line;
};
static_assert(sizeof(Arm7Regs) == 47 * 4);

void arm7_reset();
int arm7_run(int cycles);
int arm7_run_interpreted(int cycles);
int arm7_run_fiq(int cycles);
void arm7_stop();
int arm7_set_fiq(int level);
int arm7_fiq_line();
int arm7_fiq_due();
u32 arm7_pc();
u64 arm7_cycles();
void arm7_code_written(u32 offset, u32 length);
u32 arm7_code_changes();
Arm7Regs* arm7_get_regs(Arm7Regs* regs);
void arm7_set_regs(const Arm7Regs* regs);
int arm7_fiq_finish(u32 pc, int done, int budget, u32 r10, u32 r11, u32 r12, int set_r13, u32 r13);
void arm7_fiq_return(u32 r10, u32 r11, u32 r12, int set_r13, u32 r13);
void arm7_dec8(int on);
void arm7_track(int on);
void arm7_translate();
void arm7_translate2();
int arm7_small(int mode);
int arm7_fast(int on);
// 1: a taken FIQ runs the driver's handler natively when its code is the known one.
int arm7_fiq_fast(int on);

// Test and statistics views of the decode state.
u32 arm7_code_gen();
int arm7_fast_count();
