// SIGFPE handler for integer divides by zero in the program's own code (x86-64).
#include "platform/divzero.h"
#include <signal.h>
#include <ucontext.h>

#include <cstring>

extern "C" char __executable_start[], etext[];

namespace {
struct sigaction s_previous;
uintptr_t s_code_first, s_code_end;
volatile u32 s_fixed;

bool is_legacy_prefix(u8 b)
{
    switch (b) {
    case 0x26:
    case 0x2E:
    case 0x36:
    case 0x3E:
    case 0x64:
    case 0x65: // segment overrides
    case 0x66:
    case 0x67: // operand, address size
    case 0xF0:
    case 0xF2:
    case 0xF3: // lock, repeats
        return true;
    default:
        return false;
    }
}

void pass_on(int sig, siginfo_t* info, void* uc)
{
    if ((s_previous.sa_flags & SA_SIGINFO) && s_previous.sa_sigaction) {
        s_previous.sa_sigaction(sig, info, uc);
        return;
    }
    if (!(s_previous.sa_flags & SA_SIGINFO) && s_previous.sa_handler != SIG_DFL &&
        s_previous.sa_handler != SIG_IGN) {
        s_previous.sa_handler(sig);
        return;
    }
    // A signal sent by a process (kill, raise, sigqueue) rather than raised by a fault.
    const bool sent = info->si_code <= 0;
    if (sent && !(s_previous.sa_flags & SA_SIGINFO) && s_previous.sa_handler == SIG_IGN) return;
    // Default action: a faulting instruction faults again on return and the process ends; a
    // sent signal is not repeated, so it is raised again.
    signal(SIGFPE, SIG_DFL);
    if (sent) raise(sig);
}

void on_sigfpe(int sig, siginfo_t* info, void* ucv)
{
    auto* uc = static_cast<ucontext_t*>(ucv);
    greg_t* r = uc->uc_mcontext.gregs;
    auto rip = static_cast<uintptr_t>(r[REG_RIP]);
    int bits = 0;
    int len = 0;
    if (info->si_code == FPE_INTDIV && rip >= s_code_first && rip < s_code_end)
        len = divzero_decode(reinterpret_cast<const u8*>(rip), &bits);
    if (len == 0) {
        pass_on(sig, info, ucv);
        return;
    }
    switch (bits) {
    case 8:
        r[REG_RAX] &= ~static_cast<greg_t>(0xFFFF);
        break;
    case 16:
        r[REG_RAX] &= ~static_cast<greg_t>(0xFFFF);
        r[REG_RDX] &= ~static_cast<greg_t>(0xFFFF);
        break;
    default: // a 32-bit result clears the upper half as well
        r[REG_RAX] = 0;
        r[REG_RDX] = 0;
        break;
    }
    r[REG_RIP] = static_cast<greg_t>(rip + len);
    s_fixed = s_fixed + 1;
}
} // namespace

int divzero_decode(const u8* code, int* op_bits)
{
    int n = 0;
    bool opsize = false;
    while (n < 14 && is_legacy_prefix(code[n])) {
        if (code[n] == 0x66) opsize = true;
        ++n;
    }
    bool wide = false;
    if ((code[n] & 0xF0) == 0x40) { // REX must come right before the opcode
        wide = (code[n] & 0x08) != 0;
        ++n;
    }
    u8 op = code[n];
    if (op != 0xF6 && op != 0xF7) return 0;
    u8 modrm = code[n + 1];
    int reg = (modrm >> 3) & 7;
    if (reg != 6 && reg != 7) return 0; // DIV, IDIV
    int mod = modrm >> 6;
    int rm = modrm & 7;
    int len = n + 2;
    if (mod != 3) {
        if (rm == 4) {
            int base = code[n + 2] & 7;
            len += 1;
            if (mod == 0 && base == 5) len += 4;
        } else if (mod == 0 && rm == 5) {
            len += 4; // RIP-relative
        }
        if (mod == 1) len += 1;
        if (mod == 2) len += 4;
    }
    *op_bits = op == 0xF6 ? 8 : wide ? 64 : opsize ? 16 : 32;
    return len;
}

void host_divzero_install()
{
    s_code_first = reinterpret_cast<uintptr_t>(__executable_start);
    s_code_end = reinterpret_cast<uintptr_t>(etext);
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = on_sigfpe;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    struct sigaction old;
    if (sigaction(SIGFPE, &sa, &old) == 0 && old.sa_sigaction != on_sigfpe) s_previous = old;
}

u32 divzero_fixed()
{
    return s_fixed;
}
