// Fixed-address main RAM and low stacks, on POSIX mmap.
#include "platform/ram.h"
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>

#ifndef MAP_FIXED_NOREPLACE
// Stands in for C library headers that lack the flag; the value is the Linux kernel's.
#define MAP_FIXED_NOREPLACE 0x100000
#endif

u32 host_fills;

int vazir_map_ram()
{
    void* want = main_ram();
    void* p = mmap(want, MAIN_RAM_SIZE, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE | MAP_NORESERVE, -1, 0);
    // With the no-replace flag an address range already in use makes the call fail instead of
    // wiping what is mapped there.
    if (p == MAP_FAILED) return 0;
    if (p != want) {
        // Old kernels ignore the no-replace flag and treat the address as a hint.
        munmap(p, MAIN_RAM_SIZE);
        return 0;
    }
    return 1;
}

void* low_stack_alloc(size_t size)
{
    // MAP_32BIT asks for an address in the low 2 GiB, which x86-64 Linux offers.
    void* p =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void low_stack_free(void* p, size_t size)
{
    if (p) munmap(p, size);
}

extern "C" char __executable_start[], _end[];

const char* host_low_address_problem(const void* stack_probe)
{
    // The first address that needs a 33rd bit; a null stack_probe counts as address 0 and passes.
    constexpr uintptr_t limit = 0x100000000ull;
    if (reinterpret_cast<uintptr_t>(_end) >= limit ||
        reinterpret_cast<uintptr_t>(__executable_start) >= limit)
        return "the program was loaded above 4 GiB: it must be linked without position "
               "independence";
    if (reinterpret_cast<uintptr_t>(stack_probe) >= limit)
        return "the game's stack lies above 4 GiB";
    return nullptr;
}

// Stops at once, since a pointer cut to 32 bits would point at other memory.
[[noreturn]] void cptr_wide_address(const void* p)
{
    fprintf(stderr, "console pointer: address %p does not fit in 32 bits\n", p);
    fflush(stderr);
    abort();
}
