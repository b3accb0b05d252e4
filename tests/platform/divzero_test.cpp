// The divide-by-zero fix-up on real divides of every operand size and addressing form, and
// the signals it leaves to others.
#include "platform/divzero.h"
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

// Zero divisors the assembly below names directly.
extern "C" {
volatile u8 zero8;
volatile u16 zero16;
volatile u32 zero32;
volatile u64 zero64;
}

namespace {
struct DivzeroInstalled : ::testing::Test {
    static void SetUpTestSuite() { host_divzero_install(); }
};

} // namespace

TEST_F(DivzeroInstalled, EightBitRegisterClearsAxOnly)
{
    u64 rax = 0xAAAABBBBCCCC1234ull, rdx = 0x1111222233334444ull, after = 0;
    asm volatile("xor %%ecx, %%ecx\n\t"
                 "divb %%cl\n\t"
                 "mov $0x55, %2\n\t"
                 : "+a"(rax), "+d"(rdx), "=r"(after)
                 :
                 : "rcx", "cc");
    EXPECT_EQ(rax, 0xAAAABBBBCCCC0000ull);
    EXPECT_EQ(rdx, 0x1111222233334444ull);
    EXPECT_EQ(after, 0x55u);
}

TEST_F(DivzeroInstalled, EightBitWithRexPrefix)
{
    u64 rax = 0x1234, rdx = 7;
    asm volatile("xor %%esi, %%esi\n\t"
                 "divb %%sil\n\t" // 40 F6 F6
                 : "+a"(rax), "+d"(rdx)
                 :
                 : "rsi", "cc");
    EXPECT_EQ(rax, 0u);
    EXPECT_EQ(rdx, 7u);
}

TEST_F(DivzeroInstalled, SixteenBitSibDisp32KeepsUpperHalves)
{
    // 66 F7 BC 3E disp32: eight bytes.
    u64 rax = 0xDEAD1234, rdx = 0xBEEF5678;
    const volatile u16* base = &zero16;
    uintptr_t shifted = reinterpret_cast<uintptr_t>(base) + 0x1000000;
    u64 after = 0;
    asm volatile("xor %%edi, %%edi\n\t"
                 "idivw -0x1000000(%%rsi,%%rdi,1)\n\t"
                 "mov $0x66, %2\n\t"
                 : "+a"(rax), "+d"(rdx), "=r"(after)
                 : "S"(shifted)
                 : "rdi", "cc", "memory");
    EXPECT_EQ(rax, 0xDEAD0000u);
    EXPECT_EQ(rdx, 0xBEEF0000u);
    EXPECT_EQ(after, 0x66u);
}

TEST_F(DivzeroInstalled, ThirtyTwoBitRegisterAndDisp8)
{
    u64 rax = 0xFFFFFFFF12345678ull, rdx = 0xFFFFFFFF00000001ull;
    asm volatile("xor %%ecx, %%ecx\n\t"
                 "divl %%ecx\n\t"
                 : "+a"(rax), "+d"(rdx)
                 :
                 : "rcx", "cc");
    EXPECT_EQ(rax, 0u);
    EXPECT_EQ(rdx, 0u);

    rax = 99;
    rdx = 0;
    const volatile u32* p = &zero32;
    uintptr_t minus4 = reinterpret_cast<uintptr_t>(p) - 4;
    asm volatile("idivl 4(%2)\n\t" : "+a"(rax), "+d"(rdx) : "r"(minus4) : "cc", "memory");
    EXPECT_EQ(rax, 0u);
    EXPECT_EQ(rdx, 0u);
}

TEST_F(DivzeroInstalled, ThirtyTwoBitSibWithoutBase)
{
    // F7 34 3D disp32: index only, the absolute address of a static.
    u64 rax = 5, rdx = 5;
    asm volatile("xor %%edi, %%edi\n\t"
                 "divl zero32(,%%rdi,4)\n\t"
                 : "+a"(rax), "+d"(rdx)
                 :
                 : "rdi", "cc", "memory");
    EXPECT_EQ(rax, 0u);
    EXPECT_EQ(rdx, 0u);
}

TEST_F(DivzeroInstalled, SixtyFourBitRegisterAndRipRelative)
{
    u64 rax = ~0ull, rdx = ~0ull;
    asm volatile("xor %%ecx, %%ecx\n\t"
                 "divq %%rcx\n\t"
                 : "+a"(rax), "+d"(rdx)
                 :
                 : "rcx", "cc");
    EXPECT_EQ(rax, 0u);
    EXPECT_EQ(rdx, 0u);

    rax = 1234;
    rdx = 0;
    u64 after = 0;
    asm volatile("idivq zero64(%%rip)\n\t"
                 "mov $0x77, %2\n\t"
                 : "+a"(rax), "+d"(rdx), "=r"(after)
                 :
                 : "cc", "memory");
    EXPECT_EQ(rax, 0u);
    EXPECT_EQ(rdx, 0u);
    EXPECT_EQ(after, 0x77u);
}

TEST_F(DivzeroInstalled, SegmentPrefixedEightBitMemory)
{
    u64 rax = 0x4321, rdx = 3;
    const volatile u8* p = &zero8;
    asm volatile(".byte 0x3E\n\t" // a segment override before the opcode
                 "divb (%2)\n\t"
                 : "+a"(rax), "+d"(rdx)
                 : "r"(p)
                 : "cc", "memory");
    EXPECT_EQ(rax, 0u);
    EXPECT_EQ(rdx, 3u);
}

TEST(DivzeroDecode, InstructionLengths)
{
    struct Case {
        std::vector<u8> code;
        int len, bits;
    };
    const Case cases[] = {
        {{0xF6, 0xF1}, 2, 8},                          // div cl
        {{0x40, 0xF6, 0xF6}, 3, 8},                    // div sil
        {{0xF7, 0xF9}, 2, 32},                         // idiv ecx
        {{0x66, 0xF7, 0x33}, 3, 16},                   // div word [rbx]
        {{0x66, 0xF7, 0xBC, 0x3E, 0, 0, 0, 0}, 8, 16}, // idiv word [rsi+rdi+d32]
        {{0xF7, 0x34, 0x25, 0, 0, 0, 0}, 7, 32},       // div dword [d32] through SIB
        {{0xF7, 0x35, 0, 0, 0, 0}, 6, 32},             // div dword [rip+d32]
        {{0x48, 0xF7, 0x74, 0x24, 0x08}, 5, 64},       // div qword [rsp+8]
        {{0x49, 0xF7, 0xB4, 0x24, 0, 1, 0, 0}, 8, 64}, // div qword [r12+d32]
        {{0x64, 0x67, 0x66, 0xF7, 0x7E, 0x10}, 6, 16}, // fs: addr32 idiv word [rsi+8]
        {{0xF7, 0xE1}, 0, 0},                          // mul ecx: not a divide
        {{0x0F, 0xAF, 0xC1}, 0, 0},                    // imul: not F6/F7
    };
    for (const Case& c : cases) {
        std::vector<u8> code = c.code;
        code.resize(16, 0x90);
        int bits = 0;
        int len = divzero_decode(code.data(), &bits);
        EXPECT_EQ(len, c.len) << "first byte " << std::hex << int(c.code[0]);
        if (c.len) {
            EXPECT_EQ(bits, c.bits);
        }
    }
}

namespace {
// What a handler installed before the fix-up saw.
volatile sig_atomic_t s_passed_code;

void earlier_handler(int, siginfo_t* info, void*)
{
    s_passed_code = info->si_code;
    _exit(42);
}

// xor ecx, ecx; div ecx; ret: a divide by zero in code outside the program's own.
using Foreign = void (*)();
Foreign foreign_divide()
{
    static const u8 code[] = {0x31, 0xC9, 0xF7, 0xF1, 0xC3};
    void* p = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    memcpy(p, code, sizeof code);
    if (mprotect(p, 4096, PROT_READ | PROT_EXEC) != 0) return nullptr;
    return reinterpret_cast<Foreign>(p);
}

// A divide of the program's own code that the fix-up skips.
u32 own_divide()
{
    u64 rax = 9, rdx = 0;
    asm volatile("xor %%ecx, %%ecx\n\tdivl %%ecx\n\t" : "+a"(rax), "+d"(rdx) : : "rcx", "cc");
    return static_cast<u32>(rax);
}
} // namespace

// A SIGFPE the fix-up does not own is passed on: to the handler installed before it, or to the
// default action, which ends the process by the signal. Each case runs in a fresh process.
TEST(DivzeroForeign, SignalsItDoesNotOwnArePassedOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A divide outside the program's code, and a signal sent rather than raised by a fault.
    EXPECT_EXIT(
        {
            host_divzero_install();
            if (own_divide() != 0) _exit(3);
            Foreign f = foreign_divide();
            if (!f) _exit(4);
            f();
            _exit(0);
        },
        testing::KilledBySignal(SIGFPE), "");
    EXPECT_EXIT(
        {
            host_divzero_install();
            raise(SIGFPE);
            _exit(0);
        },
        testing::KilledBySignal(SIGFPE), "");
    // With a handler installed first, that handler gets them; the fix-up's own divides still
    // go past it.
    EXPECT_EXIT(
        {
            struct sigaction sa;
            memset(&sa, 0, sizeof sa);
            sa.sa_sigaction = earlier_handler;
            sa.sa_flags = SA_SIGINFO;
            sigaction(SIGFPE, &sa, nullptr);
            host_divzero_install();
            if (own_divide() != 0 || s_passed_code != 0) _exit(3);
            Foreign f = foreign_divide();
            if (!f) _exit(4);
            f();
            _exit(0);
        },
        testing::ExitedWithCode(42), "");
    EXPECT_EXIT(
        {
            struct sigaction sa;
            memset(&sa, 0, sizeof sa);
            sa.sa_sigaction = earlier_handler;
            sa.sa_flags = SA_SIGINFO;
            sigaction(SIGFPE, &sa, nullptr);
            host_divzero_install();
            kill(getpid(), SIGFPE);
            _exit(0);
        },
        testing::ExitedWithCode(42), "");
}
