// The sound CPU's two ways out of an interrupt handler carried out natively: ending the rest
// of it in the interpreter (arm7_fiq_finish) and returning straight to the interrupted code
// (arm7_fiq_return). Each must leave the processor exactly as the handler run whole by the
// interpreter leaves it.
#include "cpu_util.h"

#include <gtest/gtest.h>

namespace {
constexpr u32 NOP = 0xE1A00000;      // mov r0, r0
constexpr u32 TAIL_PC = 0x218;       // where the native part hands over
constexpr u32 INTERRUPTED = 0x104;   // the main loop's branch
constexpr u32 OLD_CPSR = 0x6000001F; // system mode, Z and C set, interrupts on

// The main loop at 0x100, the vector at 0x1C and a handler at 0x200 that sets its banked
// registers as the driver's does: r8 the interrupted status word, r10 to r13, and r14 the
// interrupted address; its tail (from 0x218) counts in r9 when with_tail is set.
std::vector<u8> program(bool set_r13, bool with_tail)
{
    std::vector<u32> w(0x100, 0);
    w[0x1C / 4] = 0xEA000077;  // b 0x200
    w[0x100 / 4] = 0xE2800001; // add r0, r0, #1
    w[0x104 / 4] = 0xEAFFFFFD; // b 0x100
    const u32 handler[] = {
        0xE24EE004,                   // sub lr, lr, #4
        0xE14F8000,                   // mrs r8, spsr
        0xE3A0A040,                   // mov r10, #0x40
        0xE3A0BC28,                   // mov r11, #0x2800
        0xE3A0CCB2,                   // mov r12, #0xB200
        set_r13 ? 0xE3A0DCB2 : NOP,   // mov r13, #0xB200
        with_tail ? 0xE2899001 : NOP, // 0x218: add r9, r9, #1
        0xE1B0F00E,                   // movs pc, lr
    };
    for (size_t i = 0; i < sizeof handler / 4; ++i) w[0x200 / 4 + i] = handler[i];
    std::vector<u8> bytes(w.size() * 4);
    memcpy(bytes.data(), w.data(), bytes.size());
    return bytes;
}

// The program loaded, the processor in the main loop with distinct values in every register
// and bank, the interrupt line raised.
void start(const std::vector<u8>& prog, const CpuConfig& c)
{
    cpu_load(prog);
    cpu_apply(c);
    Arm7Regs r;
    arm7_get_regs(&r);
    for (u32 i = 0; i < 15; ++i) r.r[i] = 0x1000 + i * 0x11;
    r.r[15] = INTERRUPTED;
    r.cpsr = OLD_CPSR;
    for (u32 i = 0; i < 5; ++i) r.bank_r8[1][i] = 0x2000 + i; // FIQ's r8-r12
    for (u32 b = 0; b < 6; ++b) {
        r.bank_r13[b] = 0x3000 + b;
        r.bank_r14[b] = 0x4000 + b;
        r.bank_spsr[b] = 0x10;
    }
    r.fiq_line = 0;
    arm7_set_regs(&r);
    arm7_set_fiq(1);
}

std::string differences(const Arm7Regs& a, const Arm7Regs& b)
{
    std::string out;
    const u32* x = reinterpret_cast<const u32*>(&a);
    const u32* y = reinterpret_cast<const u32*>(&b);
    for (size_t i = 0; i < sizeof a / 4; ++i)
        if (x[i] != y[i])
            out += "word " + std::to_string(i) + ": " + std::to_string(x[i]) + " against " +
                   std::to_string(y[i]) + "\n";
    return out;
}
} // namespace

TEST(SoundCpuFiq, NativeHandlerEndsAsTheInterpretedOne)
{
    for (const CpuConfig& c : {CpuConfig{0, 0, 0, 1}, CpuConfig{1, 1, 1, 0}})
        for (int set_r13 = 0; set_r13 < 2; ++set_r13)
            for (int finish = 0; finish < 2; ++finish) {
                const std::string what = std::string(finish ? "finish" : "return") +
                                         (set_r13 ? ", r13 set" : "") +
                                         (c.dec8 ? ", compact decode" : "");
                const std::vector<u8> prog = program(set_r13, finish);
                // The reference: the interpreter takes the interrupt and runs the handler.
                start(prog, c);
                ASSERT_GT(arm7_run_fiq(1024), 0) << what;
                Arm7Regs want;
                arm7_get_regs(&want);
                ASSERT_EQ(want.r[15], INTERRUPTED) << what;
                ASSERT_EQ(want.cpsr, OLD_CPSR) << what;

                start(prog, c);
                const u64 before = arm7_cycles();
                if (finish) {
                    const int done = 50;
                    const int got =
                        arm7_fiq_finish(TAIL_PC, done, 1024, 0x40, 0x2800, 0xB200, set_r13, 0xB200);
                    EXPECT_EQ(static_cast<u64>(got - done), arm7_cycles() - before) << what;
                    EXPECT_GT(got, done) << what << ": the tail was run";
                } else {
                    arm7_fiq_return(0x40, 0x2800, 0xB200, set_r13, 0xB200);
                    EXPECT_EQ(arm7_cycles(), before) << what << ": nothing was run";
                }
                Arm7Regs got;
                arm7_get_regs(&got);
                EXPECT_EQ(differences(got, want), "") << what;

                // Both go on alike in the interrupted code once the line is low again.
                arm7_set_fiq(0);
                arm7_run(40);
                arm7_get_regs(&got);
                start(prog, c);
                arm7_run_fiq(1024);
                arm7_set_fiq(0);
                arm7_run(40);
                arm7_get_regs(&want);
                EXPECT_EQ(differences(got, want), "") << what << ", afterwards";
                EXPECT_GT(got.r[0], 0x1000u) << what << ": the main loop ran";
            }
}
