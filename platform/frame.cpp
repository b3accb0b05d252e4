// The frame counter, the per-frame hooks, the input record and the program's registered
// present and quit.
#include "platform/frame.h"

namespace {
struct State {
    u32 frames;
    FrameHook hooks[FRAME_HOOK_MAX];
    int hook_count;
    HostInput input;
    void (*present)();
    void (*request_quit)();
};
// Constant-initialised: the program and the test hosts register before main.
State s_state;
} // namespace

u32 host_frame()
{
    return s_state.frames;
}

void host_frame_advance()
{
    s_state.frames++;
}

void host_at_frame(FrameHook fn)
{
    State& s = s_state;
    for (int i = 0; i < s.hook_count; ++i)
        if (s.hooks[i] == fn) return;
    if (fn && s.hook_count < FRAME_HOOK_MAX) s.hooks[s.hook_count++] = fn;
}

void host_frame_hook_remove(FrameHook fn)
{
    State& s = s_state;
    int kept = 0;
    for (int i = 0; i < s.hook_count; ++i)
        if (s.hooks[i] != fn) s.hooks[kept++] = s.hooks[i];
    s.hook_count = kept;
}

void host_frame_hooks_run()
{
    // A hook may remove itself: walk a copy.
    FrameHook hooks[FRAME_HOOK_MAX];
    int n = s_state.hook_count;
    for (int i = 0; i < n; ++i) hooks[i] = s_state.hooks[i];
    for (int i = 0; i < n; ++i) hooks[i]();
}

void host_frame_hooks_clear()
{
    s_state.hook_count = 0;
}

void host_frame_reset()
{
    s_state.frames = 0;
    s_state.hook_count = 0;
}

HostInput* host_input()
{
    return &s_state.input;
}

void host_present()
{
    if (s_state.present) s_state.present();
}

void host_set_present(void (*fn)())
{
    s_state.present = fn;
}

void host_request_quit()
{
    if (s_state.request_quit) s_state.request_quit();
}

void host_set_request_quit(void (*fn)())
{
    s_state.request_quit = fn;
}
