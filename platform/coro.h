// Coroutines: the game build runs on a stack of its own and yields at the vertical blank.
#pragma once
#include <cstddef>

struct Coro;
typedef void (*CoroEntry)(void* arg);

// The calling thread's coroutine, made on first use.
Coro* coro_self();
// A coroutine that runs entry(arg) on its own stack of stack_size bytes (below 2 GiB);
// the process aborts if entry ever returns. Null when the stack cannot be had.
Coro* coro_create(CoroEntry entry, void* arg, size_t stack_size);
// Makes the target current and runs it; switching to the current coroutine does nothing.
void coro_switch(Coro* target);
// Rewinds a suspended coroutine so that its next resume starts its entry again.
void coro_restart(Coro* c);
// Frees a coroutine and its stack; null and the current coroutine are ignored.
void coro_delete(Coro* c);
// The running coroutine.
Coro* coro_current();
// The lowest address of a coroutine's own stack (null for the thread's own).
void* coro_stack_base(Coro* c);
