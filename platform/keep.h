// Memory that survives a restart of the builds in the same process.
#pragma once
#include <cstddef>

// One heap block that survives restarts: the same size gives the same block back.
void* host_keep_block(size_t size);
