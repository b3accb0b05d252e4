// The cartridge start: the header's "VAZIR" magic and its load table, then the board; and
// the game's DMA and packed reads from the ROM set.
#include "vazir/vazir_cart.h"

#include "platform/log.h"
#include "platform/ram.h"
#include "vazir/vazir_m1.h"
#include "vazir/vazir_rom.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr u32 LOAD_TABLE = 0x360;
constexpr int LOAD_ENTRIES = 8;

struct State {
    u8 header[CART_HEADER_SIZE];
};
State s_state;

u32 rd32(const u8* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<u32>(p[3]) << 24;
}

bool trace_rom()
{
    static bool s_trace = getenv("ZELT_TRACE_ROM") != nullptr;
    return s_trace;
}
} // namespace

int vazir_init(const GameProgram* program, const char* folder)
{
    if (!vazir_rom_open(folder)) return 0;
    u8* h = s_state.header;
    if (!vazir_rom_read(0, h, CART_HEADER_SIZE) || memcmp(h, "VAZIR", 5) != 0) {
        host_log("not a VAZIR cartridge");
        return 0;
    }
    for (int i = 0; i < LOAD_ENTRIES; ++i) {
        const u8* e = h + LOAD_TABLE + 12 * i;
        u32 rom = rd32(e), ram = rd32(e + 4), len = rd32(e + 8);
        if (rom == 0xFFFFFFFFu) break;
        // The end is computed in 64 bits: a length near 4 GiB must not wrap into RAM.
        if (ram < MAIN_RAM_BASE || static_cast<u64>(ram) + len > MAIN_RAM_END ||
            !vazir_rom_read(rom, reinterpret_cast<void*>(static_cast<uintptr_t>(ram)), len)) {
            host_log("cartridge: load table entry %d (%X bytes from ROM %08X to %08X) lies outside "
                     "main RAM or the ROM",
                     i, len, rom, ram);
            return 0;
        }
        host_fills++;
    }
    board_start(program);
    return 1;
}

const u8* board_cart_header()
{
    return s_state.header;
}

void vazir_cart_reset()
{
    s_state = State{};
}

int nlaReadROMDMA(u32 rom_offset, void* dest, u32 length)
{
    if (trace_rom())
        host_log("rom %08X -> %08X %X", rom_offset,
                 static_cast<u32>(reinterpret_cast<uintptr_t>(dest)), length);
    host_fills++;
    if (!vazir_rom_read(rom_offset, dest, length)) {
        host_log("ROM read past the end: %08X + %X", rom_offset, length);
        return -1;
    }
    return 0;
}

int nlaCheckWaitROMDMA()
{
    return 1;
}

int nlaNRSDecodeRead(u32 rom_offset, void* dest, u32 length)
{
    if (trace_rom())
        host_log("packed %08X -> %08X %X", rom_offset,
                 static_cast<u32>(reinterpret_cast<uintptr_t>(dest)), length);
    host_fills++;
    return vazir_m1_read(rom_offset, dest, length);
}
