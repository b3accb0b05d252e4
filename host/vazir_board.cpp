// The run-time core: runs a game build on its own coroutine, one frame per host frame.
#include "host/vazir_board.h"

#include "graphics/nl_tex.h"
#include "graphics/rd_soft.h"
#include "host/host.h"
#include "host/nl_am.h"
#include "host/platform/coro.h"
#include "host/platform/ram.h"
#include "host/platform/x87.h"
#include "host/vazir_m1.h"
#include "host/vazir_rom.h"
#include "sound/snd.h"

#include <cstdlib>
#include <cstring>

namespace {
// Loads a cartridge into main RAM and runs its program in step with the host. vazir_init checks
// the header, copies the load table's blocks and calls board_start, which creates the game's
// coroutine without running it. Each vazir_run_frame then switches to the game, and nlWaitVSync
// switches back. Interrupt handlers, timer, stub counts and hooks share one static State, which
// board_stop leaves largely in place and board_reset clears.
constexpr int INTR_SLOTS = 8;
// Caps how far polling moves the timer within a frame; after 16000 polls the count stands still
// until the next frame.
constexpr u32 TIMER_POLL_MAX = 16000;
constexpr u32 LOAD_TABLE = 0x360;
constexpr int LOAD_ENTRIES = 8;

struct Stub {
    const char* name;
    u32 calls;
};

struct State {
    const GameProgram* program;
    Coro* host;
    Coro* game;
    u32 frames;
    int render_done;
    IntrFn intr[INTR_SLOTS];
    BoardFn frame_hook;
    BoardFn stop_fn;
    u32 poll_frame;
    u32 polls;
    int imask;
    u32 x87_warnings;
    int stub_count;
    Stub stubs[STUB_MAX];
    u8 header[CART_HEADER_SIZE];
    bool entry_returned;
};
State s_state;

IntrFn as_fn(u32 addr)
{
    return reinterpret_cast<IntrFn>(static_cast<uintptr_t>(addr));
}

void game_entry(void*)
{
    as_fn(s_state.program->entry)();
    host_log("the game's main() returned");
    s_state.entry_returned = true;
    // The entry must not return, because the coroutine code aborts the process then. Each later
    // resume goes straight back to the host.
    for (;;) coro_switch(s_state.host);
}

// Reads little-endian at any alignment: bytes 78 56 34 12 give 0x12345678. The cast keeps a top
// byte of 0x80 or more out of the sign bit of an int.
u32 rd32(const u8* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<u32>(p[3]) << 24;
}

bool trace_rom()
{
    // The environment is read once, on the first call; board_reset does not make it read again.
    static bool s_trace = getenv("ZELT_TRACE_ROM") != nullptr;
    return s_trace;
}
} // namespace

void board_start(const GameProgram* program)
{
    s_state.program = program;
    const u32* r = reinterpret_cast<const u32*>(static_cast<uintptr_t>(program->reloc));
    // The table is pairs of address and 32-bit value, ended by a zero address. The blocks must
    // already be in RAM, or loading them could overwrite these patches.
    for (; r && r[0]; r += 2) *reinterpret_cast<u32*>(static_cast<uintptr_t>(r[0])) = r[1];
    s_state.host = coro_self();
    s_state.entry_returned = false;
    s_state.game = coro_create(game_entry, nullptr, GAME_STACK_SIZE);
    if (!s_state.game) host_out_of_memory("the game's stack", GAME_STACK_SIZE);
    if (const char* why = host_low_address_problem(coro_stack_base(s_state.game))) {
        host_log("stopped: %s", why);
        exit(1);
    }
}

void board_at_stop(BoardFn fn)
{
    s_state.stop_fn = fn;
}

void board_at_frame(BoardFn fn)
{
    s_state.frame_hook = fn;
}

void board_stop()
{
    // The stop function runs first, while the game's stack, the ROM and main RAM still exist. Call
    // this from the host's side, since coro_delete ignores the running coroutine.
    if (s_state.stop_fn) s_state.stop_fn();
    s_state.frame_hook = nullptr;
    if (s_state.game) {
        coro_delete(s_state.game);
        s_state.game = nullptr;
    }
    vazir_rom_close();
    nl_tex_free_all();
    rd_soft_stop();
    snd_free();
    memset(main_ram(), 0, MAIN_RAM_SIZE);
}

void board_reset()
{
    // Forgets the game coroutine without freeing it, so board_stop has to come first.
    s_state = State{};
}

const GameProgram* board_program()
{
    return s_state.program;
}

void vazir_run_frame()
{
    // The frame number and render_done change before the callbacks, so a handler that reads the
    // timer already sees the new frame. The switch returns when the game next waits for the
    // vertical blank.
    s_state.frames++;
    s_state.render_done = 0;
    nla_frame_input();
    if (s_state.frame_hook) s_state.frame_hook();
    if (s_state.intr[1]) s_state.intr[1]();
    if (s_state.game) coro_switch(s_state.game);
}

int vazir_init(const GameProgram* program, const char* folder)
{
    if (!vazir_rom_open(folder)) return 0;
    u8* h = s_state.header;
    if (!vazir_rom_read(0, h, CART_HEADER_SIZE) || memcmp(h, "VAZIR", 5) != 0) {
        host_log("not a VAZIR cartridge");
        return 0;
    }
    for (int i = 0; i < LOAD_ENTRIES; ++i) {
        // Entries are 12 bytes: ROM offset, RAM address and length. Entry 2 starts at 0x360 + 24 =
        // 0x378. An offset of 0xFFFFFFFF ends the table early.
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

u32 host_frame()
{
    return s_state.frames;
}

void nlWaitVSync()
{
    int used = x87_used_registers();
    if (used != 0) {
        s_state.x87_warnings++;
        if (s_state.x87_warnings <= 10)
            host_log(
                "x87 stack holds %d at frame %u: a float returned to a caller that takes an int?",
                used, s_state.frames);
        // Values left on the x87 stack would pile up over the frames, so it is reset each time,
        // even once the log has gone quiet after ten warnings.
        x87_reset();
    }
    nl_tex_frame();
    host_present();
    coro_switch(s_state.host);
}

void nlInitInterrupt() {}

int nlSetIntrFunction(int slot, IntrFn handler)
{
    // The cast turns a negative slot into a huge number, so one comparison rejects both ends.
    if (static_cast<unsigned>(slot) < INTR_SLOTS) s_state.intr[slot] = handler;
    return slot;
}

u32 syTmrGetCount()
{
    if (!s_state.render_done) {
        // Set before the call so that a slot 0 handler that reads the timer does not start itself
        // again. The handler runs at most once a frame, on the first timer read.
        s_state.render_done = 1;
        if (s_state.intr[0]) s_state.intr[0]();
    }
    if (s_state.poll_frame != s_state.frames || s_state.polls == 0) {
        s_state.poll_frame = s_state.frames;
        s_state.polls = 1;
    } else if (s_state.polls < TIMER_POLL_MAX) {
        s_state.polls++;
    }
    // Each poll adds one, so a loop waiting on the timer sees it move: the third poll of frame 2
    // gives 2 * FRAME_MICROS + 3.
    return s_state.frames * FRAME_MICROS + s_state.polls;
}

u32 syTmrDiffCount(u32 first, u32 second)
{
    // Unsigned subtraction stays right across a wrap: from 0xFFFFFFF0 to 0x10 is 0x20.
    return second - first;
}

u32 syTmrCountToMicro(u32 count)
{
    return count;
}

int host_set_imask(int mask)
{
    s_state.imask = mask;
    return mask;
}

int host_get_imask()
{
    return s_state.imask;
}

void cache_inv() {}
void cache_purge() {}

void host_stub(const char* name)
{
    for (int i = 0; i < s_state.stub_count; ++i) {
        // Names are compared by address and the pointer is kept, so callers should pass string
        // literals or other lasting storage.
        if (s_state.stubs[i].name == name) {
            s_state.stubs[i].calls++;
            return;
        }
    }
    host_log("stub: %s (frame %u)", name, s_state.frames);
    if (s_state.stub_count < STUB_MAX) s_state.stubs[s_state.stub_count++] = {name, 1};
}

void host_stub_report()
{
    for (int i = 0; i < s_state.stub_count; ++i)
        host_log("calls: %8u %s", s_state.stubs[i].calls, s_state.stubs[i].name);
}

int host_stub_count()
{
    return s_state.stub_count;
}

u32 host_stub_calls(int i)
{
    return s_state.stubs[i].calls;
}

const char* host_stub_name(int i)
{
    return s_state.stubs[i].name;
}

u32 host_x87_warnings()
{
    return s_state.x87_warnings;
}

const u8* board_cart_header()
{
    return s_state.header;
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
    // nlaReadROMDMA copies before it returns, so no transfer is ever pending here.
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
