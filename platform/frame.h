// The frame: its counter, the per-frame calls of the services that need one, the input
// record the program fills before each frame, and the program's present and quit, which
// the services below reach only through what the program registers here.
#pragma once
#include "platform/types.h"

typedef void (*FrameHook)();

// Frames run since the board started.
u32 host_frame();
// One more frame (the frame driver, at the start of each frame).
void host_frame_advance();

constexpr int FRAME_HOOK_MAX = 8;
// A call made at the start of every frame, after the counter advances, in the order added;
// adding one that is there already does nothing.
void host_at_frame(FrameHook fn);
void host_frame_hook_remove(FrameHook fn);
void host_frame_hooks_run();
// Drops every hook (the board's stop).
void host_frame_hooks_clear();
// The counter back to 0 and no hooks (restart).
void host_frame_reset();

// The frame's input record, filled by the program before each game frame.
struct HostInput {
    u32 buttons[2]; // JVS bit layout, players 1 and 2
    u32 coin;       // 1 for the one frame of a coin
    u32 test;       // always 0: the host's own test menu stands in for the switch
};
HostInput* host_input();

// Presents the frame the game just drew (called from nlWaitVSync on the game's stack):
// whatever the program registered, or nothing.
void host_present();
void host_set_present(void (*fn)());
// Ends the frame loop before the next game frame, through the normal shutdown: whatever
// the program registered, or nothing.
void host_request_quit();
void host_set_request_quit(void (*fn)());
