// Console main RAM at its fixed address, and the check that the program lives below 4 GiB.
#pragma once
#include "platform/types.h"
constexpr u32 MAIN_RAM_BASE = 0x0C000000;
constexpr u32 MAIN_RAM_SIZE = 0x02000000;
constexpr u32 MAIN_RAM_END = MAIN_RAM_BASE + MAIN_RAM_SIZE;

// Raised by every bulk fill of main RAM from storage.
extern u32 host_fills;

// Reserves 32 MiB read-write at exactly MAIN_RAM_BASE; 1 on success, 0 otherwise.
int vazir_map_ram();
inline u8* main_ram()
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(MAIN_RAM_BASE));
}
// True when [addr, addr + len) lies inside main RAM (no wrap-around).
inline bool ram_range_ok(u64 addr, u64 len)
{
    return addr >= MAIN_RAM_BASE && addr <= MAIN_RAM_END && len <= MAIN_RAM_END - addr;
}

// Stack memory below 2 GiB, so game-stack addresses fit in 32 bits; null on failure.
void* low_stack_alloc(size_t size);
void low_stack_free(void* p, size_t size);

// Null when the program's code and data, and the stack at stack_probe (when not null), lie
// below 4 GiB, else a sentence saying which one does not.
const char* host_low_address_problem(const void* stack_probe);
