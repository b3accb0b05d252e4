// Restart of a build in the same process: the builds' data spans are kept at start and
// copied back; every console-library module returns to its start state by its own reset.
#pragma once
#include "board/board.h"

#include <cstddef>

constexpr int KEEP_MAX = 3;

// Keeps the host's own span (the console-library modules). Called once at start.
void host_keep_start();
// Keeps a program's data span (once per program).
void host_keep_program(const GameProgram* program);
// Stops the board and lets the services go of what the stopped build held: the ROM set,
// the textures, the software renderer's workers and the sound.
void host_stop_board();
// Stops the board, resets the library modules and restores every kept span.
void host_restart();
// Copies a kept program's data span back, nothing else (tests: each start of a build on the
// frame driver begins from the data the program was loaded with, whatever ran before it).
void host_restore_program(const GameProgram* program);
// Number of spans kept (tests).
int host_kept_count();
// Lets go of the spans kept after the first count, newest first (tests).
void host_keep_trim(int count);
