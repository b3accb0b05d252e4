// The frame's display-list record.
#pragma once

// Empties the record for the next game frame.
void rd_begin_frame();
// The software renderer's switches from a string of words ("half", "fast", "nofog",
// "nosort"); null clears them all.
void rd_quality(const char* words);
// Back to the start state (restart).
void rd_reset();
