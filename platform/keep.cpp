// The block kept across restarts (the sound chip's RAM, which the restart refills).
#include "platform/keep.h"

#include "platform/log.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace {
// The block and its size change together; after a failed allocation the size is 0 and the next
// call tries again.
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

void host_zero_pages(void* p, size_t size)
{
    static const uintptr_t s_page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(p), end = start + size;
    // Rounds the start up and the end down to page borders: with 4096-byte pages, 0x1010 to 0x3020
    // gives back 0x2000 to 0x3000 and leaves 0xFF0 bytes before and 0x20 after for memset.
    const uintptr_t from = (start + s_page - 1) & ~(s_page - 1), to = end & ~(s_page - 1);
    if (to > from && madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) {
        memset(p, 0, from - start);
        memset(reinterpret_cast<void*>(to), 0, end - to);
        return;
    }
    memset(p, 0, size);
}
