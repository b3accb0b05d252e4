// The graphics library's start-up calls, the end of a frame, and its return to the start
// state.
#pragma once

// Every graphics-library module back to its start state (restart); frees its buffers.
void nl_sys_reset();

extern "C" {
void nlInitLibrary();
// The home console's start-up calls of the library.
void nlInitLibraryDC();
void nlInitInterruptDC();
void nlSetIntrStack(void* stack);
void nlExitSystem();
// The end of the game's frame: the textures' frame, then the board presents and yields.
void nlWaitVSync();
}
