// What a run is told from outside: the environment options of test runs, files beside the
// program, the options the launcher decides at every start, and the exit status.
#pragma once
#include "platform/types.h"

#include <string>

// ZELT_FRAMES: -1 when unset or not a whole number of 0 or more, else the frame count.
long host_test_frames();
inline bool host_test_run()
{
    return host_test_frames() >= 0;
}
// A ZELT_ variable read as a whole number (decimal, 0x hexadecimal or 0 octal, with a sign);
// fallback when unset, not wholly a number ("3abc") or out of range.
long host_env_long(const char* name, long fallback);

// A name joined to the program's folder, unchanged when absolute.
std::string host_beside(const char* name);
// A name beside the program (in the current folder in a test run; unchanged when absolute);
// one shared buffer, each call overwrites it.
const char* host_save_path(const char* name);

// Unlock everything, and arcade free play: 0 or 1, decided at every start.
extern int host_unlock;
extern int host_freeplay;
// ZELT_TRACE_TEAM=1: the select's picks and the team moves (assist, tag, team and delayed super
// moves) each logged as they run, for the roster's team runs.
extern int host_trace_team;
// The game's traces for the roster tools, decided at every start (ZELT_TRACE_POOLS=1,
// ZELT_TRACE_CPU=1): a log line with the object pool's free records at each round's start
// and end, and one for each move a CPU fighter asks for.
extern int host_trace_pools;
extern int host_trace_cpu;
// ZELT_TRACE_RULES=1: the rules that set the final boss's forms apart log a line as they apply
// (a throw that does not take on a form, the HUD's panel of a form).
extern int host_trace_rules;
// The registration server the upload form names ("upload_server" in zelt.cfg): a host name
// of letters, digits, '.', '-' and ':' (a port), "localhost" unless one is set.
extern char host_upload_server[256];

// The process's exit status once the frame loop ends: 0 unless a part of the program asked
// for a failure (a game that could not read its disc ends with 1).
void host_set_exit_code(int code);
int host_exit_code();
// Why the game stopped on a file of the user's it cannot read (the file's name, then what is
// wrong with it), for the start screen: set by the game before it stops on the error (printf
// style), empty when none.
void host_set_refusal(const char* format, ...) __attribute__((format(printf, 1, 2)));
void host_clear_refusal();
const char* host_refusal();
