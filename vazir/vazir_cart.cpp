// The cartridge start: the header's "VAZIR" magic and its load table, then the board; and
// the game's DMA and packed reads from the ROM set.
#include "vazir/vazir_cart.h"

#include "platform/frame.h"
#include "platform/log.h"
#include "platform/ram.h"
#include "vazir/stream_map.h"
#include "vazir/vazir_m1.h"
#include "vazir/vazir_rom.h"

#include <array>
#include <utility>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
constexpr u32 LOAD_TABLE = 0x360;
constexpr int LOAD_ENTRIES = 8;

// The roles of the file table's rows that its shape is told by.
constexpr int MUSIC_FIRST = 124, MUSIC_LAST = 137;
constexpr int NAME_FIRST = 141, NAME_LAST = 196;
constexpr int RESIDENT_FIRST = 787, RESIDENT_LAST = 833;
constexpr u32 NAME_BLOCK = 0x23AC520, NAME_BLOCK_SIZE = 0x200000;
constexpr u32 STREAM_HEADER = 64;
constexpr u32 ROW_BYTES = CART_FILE_ROWS * sizeof(CartFileRow);

struct State {
    u8 header[CART_HEADER_SIZE];
    bool table_searched;
    bool table_found;
    CartFileRow table[CART_FILE_ROWS];
};
State s_state;

// Why the last check refused the set, shown on the start screen.
char s_problem[300];

void set_problem(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void set_problem(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(s_problem, sizeof s_problem, fmt, ap);
    va_end(ap);
}

u32 rd32(const u8* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<u32>(p[3]) << 24;
}

CartFileRow row_at(const u8* p, int n)
{
    return {rd32(p + 8 * n), rd32(p + 8 * n + 4)};
}

bool in_set(const CartFileRow& r)
{
    const u32 rom = r.rom & ~CART_FILE_PACKED;
    return rom <= VAZIR_ROM_SIZE && r.size <= VAZIR_ROM_SIZE - rom;
}

// A stream header the sound library plays: its magic, a sample format and channel layout it
// knows, and its samples inside the set.
bool stream_at(const CartFileRow& r)
{
    if (r.rom & CART_FILE_PACKED || r.size < STREAM_HEADER || !in_set(r)) return false;
    u8 h[STREAM_HEADER];
    if (!vazir_rom_read(r.rom, h, STREAM_HEADER)) return false;
    return memcmp(h, "SPSD", 4) == 0 && h[8] < 4 && (h[9] & 0x7F) <= 2 &&
           rd32(h + 12) <= VAZIR_ROM_SIZE - r.rom - STREAM_HEADER;
}

// The cheap rules first: most places fail on the name pictures' first row.
bool table_shape(const u8* p)
{
    for (int n = NAME_FIRST; n <= NAME_LAST; ++n) {
        const CartFileRow r = row_at(p, n);
        const u32 rom = r.rom & ~CART_FILE_PACKED;
        if (rom < NAME_BLOCK || rom > NAME_BLOCK + NAME_BLOCK_SIZE ||
            r.size > NAME_BLOCK + NAME_BLOCK_SIZE - rom)
            return false;
    }
    for (int n = RESIDENT_FIRST; n <= RESIDENT_LAST; ++n) {
        const CartFileRow r = row_at(p, n);
        if (r.size == 0 || !in_set(r)) return false;
    }
    for (int n = 0; n < CART_FILE_ROWS; ++n)
        if (!in_set(row_at(p, n))) return false;
    for (int n = MUSIC_FIRST; n <= MUSIC_LAST; ++n)
        if (!stream_at(row_at(p, n))) return false;
    return true;
}

void table_search()
{
    s_state.table_searched = true;
    std::vector<u8> program(CART_PROGRAM_SIZE);
    if (!vazir_rom_read(0, program.data(), CART_PROGRAM_SIZE)) return;
    u32 at = 0;
    const int found = vazir_cart_file_table_find(program.data(), CART_PROGRAM_SIZE, &at);
    if (found == 1) {
        for (int n = 0; n < CART_FILE_ROWS; ++n) s_state.table[n] = row_at(&program[at], n);
        s_state.table_found = true;
        host_log("cartridge: its file table is at %06X of the program ROM", at);
    } else if (found > 1) {
        host_log("cartridge: %d places of the program ROM look like its file table; none is used",
                 found);
    }
}

bool trace_rom()
{
    static bool s_trace = getenv("ZELT_TRACE_ROM") != nullptr;
    return s_trace;
}
} // namespace

const char* vazir_cart_header_problem(const u8* h)
{
    s_problem[0] = 0;
    if (memcmp(h, "VAZIR", 5) != 0) {
        host_log("not a VAZIR cartridge");
        set_problem("its program ROM (%s) does not begin with a VAZIR cartridge header",
                    vazir_rom_image_in_use() ? "tavok.bin" : vazir_rom_files[0].name);
        return s_problem;
    }
    for (int i = 0; i < LOAD_ENTRIES; ++i) {
        const u8* e = h + LOAD_TABLE + 12 * i;
        u32 rom = rd32(e), ram = rd32(e + 4), len = rd32(e + 8);
        if (rom == 0xFFFFFFFFu) break;
        // The ends are computed in 64 bits: a length near 4 GiB must not wrap.
        if (ram >= MAIN_RAM_BASE && static_cast<u64>(ram) + len <= MAIN_RAM_END &&
            static_cast<u64>(rom) + len <= VAZIR_ROM_SIZE)
            continue;
        host_log("cartridge: load table entry %d (%X bytes from ROM %08X to %08X) lies outside "
                 "main RAM or the ROM",
                 i, len, rom, ram);
        set_problem("entry %d of its cartridge header's load table (%X bytes from ROM %08X to "
                    "RAM %08X) lies outside main RAM or the ROM",
                    i, len, rom, ram);
        return s_problem;
    }
    return nullptr;
}

const char* vazir_cart_check(const char* folder)
{
    s_problem[0] = 0;
    s_state.table_searched = s_state.table_found = false;
    if (!vazir_rom_open(folder)) {
        set_problem("%s", vazir_rom_problem() ? vazir_rom_problem() : "its files cannot be opened");
        return s_problem;
    }
    if (!vazir_rom_read(0, s_state.header, CART_HEADER_SIZE)) {
        set_problem("its program ROM cannot be read");
        return s_problem;
    }
    return vazir_cart_header_problem(s_state.header);
}

// This program's layout as the check reads it: its rows and identity, and each row's room.
static constexpr stream_map::Table LAYOUT = stream_map::table();
static_assert(stream_map::ROWS == CART_FILE_ROWS && stream_map::PACKED == CART_FILE_PACKED);
template <size_t... I> static constexpr auto layout_rows(std::index_sequence<I...>)
{
    return std::array<CartFileRow, CART_FILE_ROWS>{CartFileRow{LAYOUT[I].rom, LAYOUT[I].size}...};
}
template <size_t... I> static constexpr auto layout_rooms(std::index_sequence<I...>)
{
    return std::array<u32, CART_FILE_ROWS>{stream_map::room_of((int)I)...};
}
static constexpr auto LAYOUT_ROWS = layout_rows(std::make_index_sequence<CART_FILE_ROWS>());
static constexpr auto LAYOUT_ROOMS = layout_rooms(std::make_index_sequence<CART_FILE_ROWS>());
static constexpr u32 LAYOUT_ID = stream_map::identity(LAYOUT);

const char* vazir_cart_files_problem()
{
    const CartFileRow* t = vazir_cart_file_table();
    if (!t && vazir_cart_file_id() == LAYOUT_ID) t = LAYOUT_ROWS.data();
    if (!t) {
        set_problem("no file table of this program was found in it");
        return s_problem;
    }
    for (const int n : stream_map::POWER_ON_ROWS) {
        const CartFileRow& r = t[n];
        const u32 rom = r.rom & ~CART_FILE_PACKED;
        // A packed read rounds its size down to 32 bytes and adds 32.
        const u32 bytes = r.rom & CART_FILE_PACKED ? (r.size & ~31u) + 32 : r.size;
        if (rom < CART_HEADER_SIZE || static_cast<u64>(rom) + r.size > VAZIR_ROM_SIZE)
            set_problem("file %d of its file table (%X bytes at %08X) lies outside its files", n,
                        r.size, r.rom);
        else if (bytes > LAYOUT_ROOMS[n])
            set_problem("file %d of its file table (%X bytes at %08X) does not fit its place of "
                        "%X bytes",
                        n, r.size, r.rom, LAYOUT_ROOMS[n]);
        else
            continue;
        return s_problem;
    }
    return nullptr;
}

const char* vazir_cart_problem()
{
    return s_problem[0] ? s_problem : nullptr;
}

int vazir_init(const GameProgram* program, const char* folder)
{
    if (vazir_cart_check(folder)) return 0;
    // The header decided every entry: each copy lies inside main RAM and the ROM.
    const u8* h = s_state.header;
    for (int i = 0; i < LOAD_ENTRIES; ++i) {
        const u8* e = h + LOAD_TABLE + 12 * i;
        u32 rom = rd32(e), ram = rd32(e + 4), len = rd32(e + 8);
        if (rom == 0xFFFFFFFFu) break;
        vazir_rom_read(rom, reinterpret_cast<void*>(static_cast<uintptr_t>(ram)), len);
        host_fills++;
    }
    board_start(program);
    return 1;
}

const CartFileRow* vazir_cart_file_table()
{
    if (!s_state.table_searched) table_search();
    return s_state.table_found ? s_state.table : nullptr;
}

u32 vazir_cart_file_id()
{
    return rd32(s_state.header + CART_FILE_ID_AT);
}

int vazir_cart_file_table_find(const u8* program, u32 size, u32* at)
{
    int found = 0;
    for (u32 o = 0; size >= ROW_BYTES && o <= size - ROW_BYTES; ++o) {
        if (!table_shape(program + o)) continue;
        if (found++ == 0) *at = o;
    }
    return found;
}

const u8* board_cart_header()
{
    return s_state.header;
}

void vazir_cart_reset()
{
    s_state = State{};
    s_problem[0] = 0;
}

int nlaReadROMDMA(u32 rom_offset, void* dest, u32 length)
{
    if (trace_rom())
        host_log("rom %08X -> %08X %X (frame %u)", rom_offset,
                 static_cast<u32>(reinterpret_cast<uintptr_t>(dest)), length, host_frame());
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
        host_log("packed %08X -> %08X %X (frame %u)", rom_offset,
                 static_cast<u32>(reinterpret_cast<uintptr_t>(dest)), length, host_frame());
    host_fills++;
    return vazir_m1_read(rom_offset, dest, length);
}
