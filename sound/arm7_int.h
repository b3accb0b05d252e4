// The sound CPU's state and the operations its interpreter loops share.
#pragma once
#include "platform/types.h"
#include <array>

#define ARM7_INLINE inline __attribute__((always_inline))

constexpr u32 F_BIT = 0x40;
constexpr u32 I_BIT = 0x80;
constexpr u32 Z_FLAG = 0x40000000;
constexpr u32 CODE_WORDS = 0x8000 / 4;

// Full decode entry: the handler is an index into the loop's handler table (0 = not decoded).
struct DecEntry {
    u32 instruction;
    u32 handler;
    u32 operand;
    u8 rd, rn, rm, cond;
};
static_assert(sizeof(DecEntry) == 16);

struct DecEntry8 {
    u32 instruction;
    u32 handler;
};
static_assert(sizeof(DecEntry8) == 8);

// A recognised polling loop.
struct FastLoop {
    u32 pc;
    u32 address[8];
    u32 word[8];
    u32 count;
    u32 type;
    u32 cost;
    u32 handler8;
    u32 handler16;
    u8 rd, rn, rk, movs;
    u32 offset;
    u32 step;
    u32 mask;
    u32 limit;
};

struct Arm7State {
    u32 r[16];
    u32 cpsr;
    u32 spsr;
    u32 bank_r8[2][5];
    u32 bank_r13[6];
    u32 bank_r14[6];
    u32 bank_spsr[6];
    u32 fiq_line;
    u16 cond_ok[16];
    u32 dec_live[CODE_WORDS / 32];
    u32 code_gen;
    u32 code_changes;
    int run_left;
    int event;
    int fiq_run;
    u64 cycles_run;
    int dec8_on;
    int code_track = 1;
    int fast_on;
    int step_small;
    int fiq_fast;
    FastLoop fast[16];
    int fasts;
    DecEntry dec[CODE_WORDS];
    DecEntry8 dec8[CODE_WORDS];
};

extern Arm7State g_arm;

// Handler numbers of the decode kinds: kind + 1; the fast-loop handler after them, then
// the run loop's handlers for common forms of the generic kind. An instruction with a
// condition other than AL has its handler's number plus the number of handlers (a B with
// a condition has a handler of its own for each condition code instead).
constexpr u32 H_FASTLOOP = 27;

ARM7_INLINE u32 ror32(u32 v, u32 n)
{
    n &= 31;
    return n ? (v >> n) | (v << (32 - n)) : v;
}

int arm7_bank(u32 cpsr);
void set_cpsr(u32 value);
void psr_transfer(u32 insn);
u32 shifter(u32 insn, u32* carry);
int multiply(u32 insn);
int half_transfer(u32 insn, int* wrote);
int block_transfer(u32 insn, int* wrote);
void exception(u32 mode, u32 vector, u32 ret);
u32 rd32(u32 a);
u32 rd16(u32 a);
u32 rd8(u32 a);
void wr32(u32 a, u32 v);
void wr16(u32 a, u32 v);
void wr8(u32 a, u32 v);
void code_invalidate_word(u32 word);
int step_one(u32 insn, u32 address, int* written);
int exec_generic(u32 insn, u32 pc, int* wrote);
void take_fiq();
int arm7_run16(int cycles);
int arm7_run8(int cycles);
int fast_find(u32 pc);
// The native version of the driver's interrupt handler, entered right after a FIQ was taken
// (r15 = 0x1C, the entry's cycles in *cycles): 0 budget used up, 1 interpret on at r15, 2 a
// stop was asked for.
int fiq_native(int* cycles, int budget, int track);

// After a processor store to the masked RAM offset o.
ARM7_INLINE void code_track_write(u32 o)
{
    if (o < 0x8000) {
        u32 w = o >> 2;
        if (g_arm.dec_live[w >> 5] & (1u << (w & 31))) code_invalidate_word(w);
    }
}
