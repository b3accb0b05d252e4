// The software renderer.
#pragma once
#include "platform/types.h"
// Draws the frame record into a 640x480 ARGB buffer of pitch pixels a row.
void rd_end_frame(u32* frame, int pitch);
// Stops and joins the worker threads and frees the renderer's buffers; the next frame
// starts a new pool.
void rd_soft_stop();
// Back to the start state (restart): stops the workers and clears the frame counters.
void rd_soft_reset();
// Workers of the running pool, the calling thread included (0 before the first frame).
int rd_soft_workers();
