// The LZ unpacking cache: results live in a 256 KiB arena written in laps and are handed
// out again while the hash of the packed bytes they came from is unchanged.
#include "graphics/nl_lz.h"

#include "board/board.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/ram.h"
#include <cstdlib>
#include <cstring>

namespace {
// Keeps unpacked tiles so that the same packed bytes need not be decoded twice. nl_lz_unpack
// checks the request, allocates the tables on first use and calls look_up, which copies a stored
// result out or decodes into the arena and records a cell. In mode 2 the result is held back in
// the state until the caller has unpacked by itself and calls nl_lz_check, so each unpack must be
// followed by its check before the next one.
constexpr u32 ARENA = 0x40000;
constexpr int SETS = 256, WAYS = 4;
constexpr u32 MAX_SIZE = 4096;

struct Cell {
    u32 packed; // 0: empty
    u32 size;
    u32 read;
    u64 hash;
    u16 produced;
    u32 offset;
    u32 lap;
    u32 clock;
};

struct State {
    Cell* cells;
    u8* arena;
    bool failed;
    u32 arena_at;
    u32 arena_lap = 2;
    u32 hits, misses, mismatches;
    u32 report_period;
    u32 clock;
    u8 verify[MAX_SIZE];
    u32 verify_len;
    int forced_mode = -1;
};
State s_state;

// A forced mode wins over the environment, which is read once and then remembered. Any value above
// 1 means verify.
int lz_mode()
{
    if (s_state.forced_mode >= 0) return s_state.forced_mode;
    static int mode = -1;
    if (mode < 0) {
        long v = host_env_long("ZELT_LZ_CACHE", 0);
        mode = v <= 0 ? 0 : v == 1 ? 1 : 2;
    }
    return mode;
}

// Results from the current lap are intact. Those from the lap before survive only from the write
// position onwards, as everything below it has been overwritten; anything older is gone.
bool cell_valid(const Cell& c)
{
    if (c.packed == 0) return false;
    if (c.lap == s_state.arena_lap) return true;
    return c.lap + 1 == s_state.arena_lap && c.offset >= s_state.arena_at;
}

// Bytes of main RAM from p onwards, 0 when p is outside it.
u32 ram_avail(const void* p)
{
    auto a = reinterpret_cast<uintptr_t>(p);
    return ram_range_ok(a, 1) ? static_cast<u32>(MAIN_RAM_END - a) : 0;
}

int look_up(const u8* packed, u32 size, u8* out)
{
    State& s = s_state;
    u32 p = static_cast<u32>(reinterpret_cast<uintptr_t>(packed));
    // The top eight bits of the product pick one of the 256 sets, and the four cells of that set
    // are searched.
    Cell* set = s.cells + ((p * 0x9E3779B1u) >> 24) * WAYS;
    u32 avail = ram_avail(packed);
    for (int i = 0; i < WAYS; ++i) {
        Cell& c = set[i];
        // The length recorded in the cell is checked against the RAM left before hashing, so the
        // hash cannot read past the end.
        if (c.packed == p && c.size == size && cell_valid(c) && c.read <= avail &&
            nl_hash64(packed, c.read) == c.hash) {
            c.clock = ++s.clock;
            memcpy(out, s.arena + c.offset, size);
            s.hits++;
            return 1;
        }
    }
    Cell* victim = nullptr;
    for (int i = 0; i < WAYS && !victim; ++i)
        if (!cell_valid(set[i])) victim = &set[i];
    // With no stale cell to reuse, the cell used longest ago gives way.
    if (!victim) {
        victim = &set[0];
        for (int i = 1; i < WAYS; ++i)
            if (set[i].clock < victim->clock) victim = &set[i];
    }
    if (s.arena_at + size + 16 > ARENA) {
        s.arena_lap++;
        s.arena_at = 0;
    }
    u32 used = 0;
    if (!nl_lz_decode(packed, avail, s.arena + s.arena_at, size, &used)) {
        // A failed decode may have written part of its output, so the position moves past it and
        // older cells stored there stop being valid.
        s.arena_at += size + 16;
        return 0;
    }
    *victim =
        Cell{p,          size,        used,     nl_hash64(packed, used), static_cast<u16>(size),
             s.arena_at, s.arena_lap, ++s.clock};
    // Rounded up to 8 bytes: a size of 100 advances by 104.
    s.arena_at += (size + 7) & ~7u;
    memcpy(out, s.arena + victim->offset, size);
    s.misses++;
    return 1;
}
} // namespace

int nl_lz_decode(const u8* src, u32 avail, u8* dst, u32 size, u32* used)
{
    u32 in = 0, out = 0;
    while (out < size) {
        if (in >= avail) return 0;
        u8 flags = src[in++];
        for (int bit = 7; bit >= 0 && out < size; --bit) {
            if (in >= avail) return 0;
            u8 b = src[in++];
            if (((flags >> bit) & 1) == 0) {
                dst[out++] = b;
                continue;
            }
            // A reference is one byte: distance less 1 in the high half, length less 2 in the low
            // half. 0x3A copies 12 bytes from 4 back.
            u32 dist = (b >> 4) + 1u, len = (b & 15) + 2u;
            if (dist > out) return 0;
            // Byte by byte: the source may overlap the bytes being written.
            for (u32 k = 0; k < len && out < size; ++k, ++out) dst[out] = dst[out - dist];
        }
    }
    *used = in;
    return 1;
}

NlPair nl_lz_unpack(const void* packed, u32 size, void* dst)
{
    State& s = s_state;
    int mode = lz_mode();
    if (mode == 0 || s.failed || size < 1 || size > MAX_SIZE || !packed || !dst) return {0, 0};
    if (!s.cells) {
        s.cells = static_cast<Cell*>(host_try_calloc(SETS * WAYS, sizeof(Cell)));
        s.arena = static_cast<u8*>(host_try_malloc(ARENA));
        // Either both buffers exist or neither does. After a failure nothing is tried again until
        // nl_lz_reset.
        if (!s.cells || !s.arena) {
            free(s.cells);
            free(s.arena);
            s.cells = nullptr;
            s.arena = nullptr;
            host_log("lz cache: no room, the game unpacks");
            s.failed = true;
            return {0, 0};
        }
    }
    u32 period = host_frame() / 600;
    if (period != s.report_period) {
        s.report_period = period;
        if (mode == 1)
            host_log("lz cache: %u hits, %u misses", s.hits, s.misses);
        else
            host_log("lz cache: %u hits, %u misses, %u mismatches", s.hits, s.misses, s.mismatches);
    }
    const u8* p = static_cast<const u8*>(packed);
    if (mode == 1) {
        int r = look_up(p, size, static_cast<u8*>(dst));
        return {r, r};
    }
    s.verify_len = 0;
    if (!look_up(p, size, s.verify)) return {0, 0};
    s.verify_len = size;
    return {2, 2};
}

void nl_lz_check(const void* dst)
{
    State& s = s_state;
    // The length doubles as the pending mark; clearing it below makes each result count once.
    if (s.verify_len == 0 || !dst) return;
    if (memcmp(dst, s.verify, s.verify_len) != 0) {
        s.mismatches++;
        if (s.mismatches <= 8) host_log("lz cache: mismatch at %p, %u bytes", dst, s.verify_len);
    }
    s.verify_len = 0;
}

void nl_lz_set_mode(int mode)
{
    s_state.forced_mode = mode;
}
NlLzCounts nl_lz_counts()
{
    return {s_state.hits, s_state.misses, s_state.mismatches};
}

void nl_lz_reset()
{
    free(s_state.cells);
    free(s_state.arena);
    // The forced mode outlives the reset; the counters, cells and arena do not.
    int forced = s_state.forced_mode;
    s_state = State{};
    s_state.forced_mode = forced;
}
