// Memory that survives a restart of the builds in the same process.
#pragma once
#include <cstddef>

// One heap block that survives restarts: the same size gives the same block back.
void* host_keep_block(size_t size);
// Zeroes size bytes of heap memory at p. The whole pages inside are given back to the
// system, which hands out zeros at their next touch: the cost is that of the pages written
// since the last clear, not of the span. The ends, or all of it where the system refuses,
// are cleared in place.
void host_zero_pages(void* p, size_t size);
