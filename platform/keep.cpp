// The block kept across restarts (the sound chip's RAM, which the restart refills).
#include "platform/keep.h"

#include "platform/log.h"

#include <cstdlib>

namespace {
struct State {
    void* block;
    size_t size;
};
State s_state;
} // namespace

void* host_keep_block(size_t size)
{
    if (s_state.block && s_state.size == size) return s_state.block;
    free(s_state.block);
    s_state.block = host_try_malloc(size);
    s_state.size = s_state.block ? size : 0;
    return s_state.block;
}
