// The software renderer.
#pragma once
#include "host/platform/types.h"

// Draws the frame record into a 640x480 ARGB buffer of pitch pixels a row.
void rd_end_frame(u32* frame, int pitch);
