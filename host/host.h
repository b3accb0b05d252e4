// Services every part of the host shares: the log, allocation, the input record, files
// beside the program and the environment options of test runs.
#pragma once
#include "host/platform/types.h"

#include <cstddef>

#define ZELT_TITLE "Zorvan vs. Brenix 2"

// One formatted line to the standard error stream, flushed at once.
void host_log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void* host_try_malloc(size_t size);
void* host_try_calloc(size_t count, size_t size);
[[noreturn]] void host_out_of_memory(const char* what, unsigned long size);

// Raised by every bulk fill of main RAM from storage.
extern u32 host_fills;

// Unlock everything, and arcade free play: 0 or 1, decided at every start.
extern int host_unlock;
extern int host_freeplay;

// The frame's input record, filled by the host before each game frame.
struct HostInput {
    u32 buttons[2]; // JVS bit layout, players 1 and 2
    u32 coin;       // 1 for the one frame of a coin
    u32 test;       // always 0: the host's own test menu stands in for the switch
};
HostInput* host_input();

// A name beside the program (unchanged when absolute); one shared buffer, each call
// overwrites it.
const char* host_save_path(const char* name);

// ZELT_FRAMES: -1 when unset or not a whole number of 0 or more, else the frame count.
long host_test_frames();
inline bool host_test_run()
{
    return host_test_frames() >= 0;
}
// A ZELT_ variable read as a whole number; fallback when unset or not a number.
long host_env_long(const char* name, long fallback);

// The process's exit status once the frame loop ends: 0 unless a part of the program asked
// for a failure (a game that could not read its disc ends with 1).
void host_set_exit_code(int code);
int host_exit_code();

// Presents the frame the game just drew (called from nlWaitVSync on the game's stack).
void host_present();
