// The graphics library's start-up call and its return to the start state.
#pragma once

// Every graphics-library module back to its start state (restart); frees its buffers.
void nl_sys_reset();

extern "C" {
void nlInitLibrary();
}
