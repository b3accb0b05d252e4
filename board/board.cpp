// The run-time core: runs a game build on its own coroutine, one frame per host frame.
#include "board/board.h"

#include "platform/coro.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/ram.h"
#include "platform/x87.h"

#include <cstdlib>
#include <cstring>

namespace {
// Runs a 32-bit game build as a coroutine that the host resumes once per frame. board_start
// patches the relocated words and creates the coroutine; vazir_run_frame runs the hooks and the
// slot 1 handler, then switches to the game, which comes back through board_vsync. Timer counts
// come from the frame number and a poll count, not from a clock. All of it shares s_state, so
// board_stop has to delete the coroutine before board_reset drops the pointer to it.
constexpr int INTR_SLOTS = 8;
constexpr u32 TIMER_POLL_MAX = 16000;

struct Stub {
    const char* name;
    u32 calls;
};

struct State {
    const GameProgram* program;
    Coro* host;
    Coro* game;
    int render_done;
    IntrFn intr[INTR_SLOTS];
    BoardFn stop_fn;
    u32 poll_frame;
    u32 polls;
    int imask;
    u32 x87_warnings;
    int stub_count;
    Stub stubs[STUB_MAX];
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
    for (;;) coro_switch(s_state.host);
}
} // namespace

void board_start(const GameProgram* program)
{
    s_state.program = program;
    // Patched before the coroutine exists, so the game's code starts with its words in place; a
    // null list is skipped.
    const u32* r = reinterpret_cast<const u32*>(static_cast<uintptr_t>(program->reloc));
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

void board_stop()
{
    if (s_state.stop_fn) s_state.stop_fn();
    host_frame_hooks_clear();
    if (s_state.game) {
        coro_delete(s_state.game);
        s_state.game = nullptr;
    }
    memset(main_ram(), 0, MAIN_RAM_SIZE);
}

void board_reset()
{
    s_state = State{};
    host_frame_reset();
}

const GameProgram* board_program()
{
    return s_state.program;
}

void vazir_run_frame()
{
    host_frame_advance();
    // Cleared before the game runs, so that its first timer read of this frame calls the slot 0
    // handler once more.
    s_state.render_done = 0;
    host_frame_hooks_run();
    if (s_state.intr[1]) s_state.intr[1]();
    if (s_state.game) coro_switch(s_state.game);
}

void board_vsync()
{
    int used = x87_used_registers();
    if (used != 0) {
        s_state.x87_warnings++;
        if (s_state.x87_warnings <= 10)
            host_log(
                "x87 stack holds %d at frame %u: a float returned to a caller that takes an int?",
                used, host_frame());
        // Values left behind would pile up from frame to frame in the eight x87 registers until
        // loads overflow.
        x87_reset();
    }
    host_present();
    coro_switch(s_state.host);
}

void nlInitInterrupt() {}

int nlSetIntrFunction(int slot, IntrFn handler)
{
    if (static_cast<unsigned>(slot) < INTR_SLOTS) s_state.intr[slot] = handler;
    return slot;
}

u32 syTmrGetCount()
{
    if (!s_state.render_done) {
        // Set before the call, so a handler that reads the timer does not enter itself again.
        s_state.render_done = 1;
        if (s_state.intr[0]) s_state.intr[0]();
    }
    // Each frame starts again at 1, and the cap of 16000 stays below FRAME_MICROS, so a count
    // cannot overtake the next frame: frame 2 ends at 33366 + 16000 = 49366 at most, and frame 3
    // begins at 50050.
    if (s_state.poll_frame != host_frame() || s_state.polls == 0) {
        s_state.poll_frame = host_frame();
        s_state.polls = 1;
    } else if (s_state.polls < TIMER_POLL_MAX) {
        s_state.polls++;
    }
    return host_frame() * FRAME_MICROS + s_state.polls;
}

u32 syTmrDiffCount(u32 first, u32 second)
{
    // Unsigned subtraction still gives the right distance when the count has wrapped past 32 bits
    // between the two.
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
        // Compares pointers, not text. The pointer itself is kept for the report, so it must stay
        // valid, as a string literal does.
        if (s_state.stubs[i].name == name) {
            s_state.stubs[i].calls++;
            return;
        }
    }
    host_log("stub: %s (frame %u)", name, host_frame());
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
