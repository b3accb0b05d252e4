// Coroutines on ucontext, with the sanitizer's fiber annotations so that stack switches
// are understood by AddressSanitizer builds.
#include "platform/coro.h"
#include "platform/ram.h"
#include <ucontext.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define ZELT_ASAN_FIBERS 1
#endif

// Switches between stacks with swapcontext and keeps track of the running coroutine per thread.
// coro_self wraps the calling thread, coro_create prepares a new stack whose first resume enters
// trampoline, and coro_switch saves one context and resumes the other. In sanitizer builds,
// start_switch before each swap and finish_switch on the stack arrived at must stay paired.
struct Coro {
    ucontext_t ctx;
    CoroEntry entry;
    void* arg;
    bool owns; // false for the converted calling thread
    size_t stack_size;
    void* stack;
#ifdef ZELT_ASAN_FIBERS
    void* fake_stack;
    const void* thread_bottom;
    size_t thread_size;
#endif
};

namespace {
thread_local Coro* s_current;
thread_local Coro* s_thread_coro;
#ifdef ZELT_ASAN_FIBERS
thread_local Coro* s_from;
#endif

void start_switch(Coro* from, Coro* to)
{
#ifdef ZELT_ASAN_FIBERS
    s_from = from;
    // The thread's own stack is learnt from the sanitizer on the first switch away from it.
    const void* bottom = to->owns ? to->stack : to->thread_bottom;
    size_t size = to->owns ? to->stack_size : to->thread_size;
    __sanitizer_start_switch_fiber(&from->fake_stack, bottom, size);
#else
    (void)from;
    (void)to;
#endif
}

void finish_switch()
{
#ifdef ZELT_ASAN_FIBERS
    const void* old_bottom = nullptr;
    size_t old_size = 0;
    // Runs on the stack just arrived at, so s_current has to name the target already. The bounds
    // reported belong to the stack just left.
    __sanitizer_finish_switch_fiber(s_current->fake_stack, &old_bottom, &old_size);
    if (s_from && !s_from->owns && !s_from->thread_bottom) {
        s_from->thread_bottom = old_bottom;
        s_from->thread_size = old_size;
    }
#endif
}

void trampoline(unsigned lo, unsigned hi)
{
    // makecontext passes int-sized arguments, so the pointer comes in two halves: 0x7F1234567890
    // arrives as lo 0x34567890 and hi 0x7F12.
    Coro* c = reinterpret_cast<Coro*>((static_cast<uintptr_t>(hi) << 32) | lo);
    // A first entry does not come back through swapcontext in coro_switch, so the switch is
    // finished here.
    finish_switch();
    c->entry(c->arg);
    fprintf(stderr, "coroutine: entry returned\n");
    abort();
}

void prepare(Coro* c)
{
    // makecontext needs a context that getcontext has filled in.
    getcontext(&c->ctx);
    c->ctx.uc_stack.ss_sp = c->stack;
    c->ctx.uc_stack.ss_size = c->stack_size;
    c->ctx.uc_link = nullptr;
    auto a = reinterpret_cast<uintptr_t>(c);
    makecontext(&c->ctx, reinterpret_cast<void (*)()>(trampoline), 2,
                static_cast<unsigned>(a & 0xFFFFFFFFu), static_cast<unsigned>(a >> 32));
}
} // namespace

Coro* coro_self()
{
    if (!s_thread_coro) {
        s_thread_coro = new (std::nothrow) Coro{};
        if (!s_thread_coro) return nullptr;
        s_thread_coro->owns = false;
    }
    if (!s_current) s_current = s_thread_coro;
    return s_thread_coro;
}

Coro* coro_current()
{
    return s_current ? s_current : coro_self();
}

Coro* coro_create(CoroEntry entry, void* arg, size_t stack_size)
{
    coro_self();
    Coro* c = new (std::nothrow) Coro{};
    if (!c) return nullptr;
    c->stack = low_stack_alloc(stack_size);
    if (!c->stack) {
        delete c;
        return nullptr;
    }
    c->entry = entry;
    c->arg = arg;
    c->owns = true;
    c->stack_size = stack_size;
    prepare(c);
    return c;
}

void coro_switch(Coro* target)
{
    Coro* from = coro_current();
    if (!target || target == from) return;
    s_current = target;
    start_switch(from, target);
    // Returns only when something switches back to from, possibly much later.
    swapcontext(&from->ctx, &target->ctx);
    finish_switch();
}

void coro_restart(Coro* c)
{
    if (!c || !c->owns || c == s_current) return;
    // The old frames are simply abandoned: destructors of objects on that stack do not run.
    prepare(c);
}

void coro_delete(Coro* c)
{
    if (!c || c == s_current || c == s_thread_coro) return;
    if (c->owns) low_stack_free(c->stack, c->stack_size);
    delete c;
}

void* coro_stack_base(Coro* c)
{
    return c && c->owns ? c->stack : nullptr;
}
