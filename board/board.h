// The run-time core both builds share: the game program record, the game coroutine and
// the frame driver, interrupt slots, frame-derived timers and stubs of library calls.
#pragma once
#include "platform/cptr.h"
#include "platform/types.h"

typedef void (*IntrFn)();
typedef void (*BoardFn)();

// One game build, as the linker lays it out: six 32-bit words.
struct GameProgram {
    /*0x00*/ u32 entry;      // the build's vazir_main
    /*0x04*/ u32 reloc;      // relocation list: {address, value} pairs ended by address 0
    /*0x08*/ u32 data_first; // initialised data
    /*0x0C*/ u32 data_end;
    /*0x10*/ u32 zero_first; // zero-initialised data
    /*0x14*/ u32 zero_end;
};
static_assert(sizeof(GameProgram) == 24);

extern "C" const GameProgram arc_program;
extern "C" const GameProgram dc_program;

constexpr u32 FRAME_MICROS = 16683;
constexpr size_t GAME_STACK_SIZE = 0x100000;
constexpr int STUB_MAX = 512;

// Host side.
void board_start(const GameProgram* program);
void board_stop();
// What the build's services do when the board stops (the disc's file system closes).
void board_at_stop(BoardFn fn);
// One frame: the counter and the frame hooks, the vertical-blank handler, then the game
// until its nlWaitVSync.
void vazir_run_frame();
const GameProgram* board_program();
// Back to the start state (restart).
void board_reset();

// The end of a game frame, on the game's stack: the x87 check, the program's present, and
// back to the host until the next frame (nlWaitVSync's part in the board).
void board_vsync();

// Game side.
extern "C" {
void nlInitInterrupt();
int nlSetIntrFunction(int slot, IntrFn handler);
u32 syTmrGetCount();
u32 syTmrDiffCount(u32 first, u32 second);
u32 syTmrCountToMicro(u32 count);
int host_set_imask(int mask);
int host_get_imask();
void cache_inv();
void cache_purge();
void host_stub(const char* name);
}

// At shutdown: one line per stubbed name with its call count.
void host_stub_report();
// The stub table (tests): number of names, and the count of entry i.
int host_stub_count();
u32 host_stub_calls(int i);
const char* host_stub_name(int i);
// The x87 warnings so far (tests).
u32 host_x87_warnings();
