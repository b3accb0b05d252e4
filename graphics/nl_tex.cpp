// The texture cache: decodes the console's texture formats (twiddled, vector-quantised,
// palettised, rectangle and stride, with mip chains) into linear texels, keeps a serial that
// changes only when the texels change, caches small animated textures, retires replaced
// buffers for three frames, and converts the game's palette for the renderers.
#include "graphics/nl_tex.h"

#include "board/board.h"
#include "graphics/rd.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/ram.h"
#include <cstdlib>
#include <cstring>

// Holds the decoded textures, indexed by entry, with a parallel Side record of what was last
// loaded into each. nl_tex_load compares shape and source hash first, and decodes through
// unpack_texels or copies from the small-texture cache only when they differ. nl_tex_reload swaps
// the source of a loaded entry and keeps its shape. Replaced buffers pass through retire and are
// freed by nl_tex_frame, so that must run once a frame. Palette changes collect in pal_work until
// nlLoadCorePaletteData converts them.
NlTexEntry nl_tex[NL_TEX_ENTRIES];
int nl_tex_offset;
int nl_palette_direct;
u16 pal_work[1024];
int pal_mode = 2;

namespace {
// What an entry was last loaded from. The last_ fields serve the same-frame shortcut in
// nl_tex_load; loaded_hash describes the texels only while hash_ok is true.
struct Side {
    u32 last_source, last_frame, last_fills, last_serial;
    u64 loaded_hash;
    bool hash_ok;
};

struct Retired {
    void* buffer;
    u32 frame;
};

// One way of the small-texture cache.
struct Way {
    u64 hash;
    // An entry that nl_tex_reload fills from this way takes over its serial, so equal texels can
    // share one number. The clock orders ways by last use.
    u32 serial, clock;
    u16 type, width, height;
    bool used;
};

// SMALL_SETS must stay a power of two, because small_way picks the set with a mask. The room is 64
// * 4 * 1024 bytes, 256 KiB.
constexpr int SMALL_SETS = 64, SMALL_WAYS = 4, SMALL_BYTES = 1024;

// Address tables for one size at a time: element (x, y) lies at row[y] + col[x]. Decoders call
// make_twiddle just before reading them, since another size overwrites them.
struct Twiddle {
    u32 row[1024], col[1024];
    int w, h;
    u32 max; // the largest element address of the size
};

struct State {
    Side side[NL_TEX_ENTRIES];
    u32 serials;
    // Counts calls of nl_tex_frame; it is the clock for retired buffers.
    u32 drawn;
    Retired* retired;
    u32 retired_count, retired_room;
    u32 reported[64];
    int reported_count;
    int no_memory_logs;
    int source_logs;
    Way ways[SMALL_SETS][SMALL_WAYS];
    u8* small_texels; // SMALL_SETS * SMALL_WAYS * SMALL_BYTES, zeroed
    // Stops further attempts at the allocation until the next reset; small textures then take the
    // ordinary path.
    bool small_failed;
    u32 small_clock;
    bool pal_dirty;
};
State s_state;
Twiddle s_tw;
u16 s_spread[1024];

int tex_skip_env()
{
    // -1 means not read yet; the environment is asked once and the answer kept for the whole run.
    static int mode = -1;
    if (mode < 0) {
        const char* v = getenv("ZELT_TEX_SKIP");
        mode = (v && *v && strcmp(v, "0") != 0) ? 1 : 0;
    }
    return mode;
}

inline u16 ld16(const u8* p)
{
    u16 v;
    // Copied by memcpy because the source may lie at an odd address.
    memcpy(&v, p, 2);
    return v;
}

inline u32 rotl16(u32 v)
{
    return (v << 16) | (v >> 16);
}

void make_twiddle(int w, int h)
{
    if (s_tw.w == w && s_tw.h == h) return;
    if (s_spread[1] == 0)
        for (u32 n = 0; n < 1024; ++n) {
            u32 r = 0;
            for (int k = 0; k < 10; ++k) r |= ((n >> k) & 1u) << (2 * k);
            s_spread[n] = static_cast<u16>(r);
        }
    u32 m = static_cast<u32>(w < h ? w : h);
    u32 maxc = 0, maxr = 0;
    for (int x = 0; x < w; ++x) {
        // A texture that is not square is a row of square blocks of side m, laid along the longer
        // side. For 8 by 4, x = 5 gives 16 * 1 + 2 * 1 = 18 and y = 3 gives 5, so that texel is
        // element 23.
        u32 c = (h < w ? m * m * (x / m) : 0) + 2u * s_spread[x % m];
        s_tw.col[x] = c;
        if (c > maxc) maxc = c;
    }
    for (int y = 0; y < h; ++y) {
        u32 r = (h >= w ? m * m * (y / m) : 0) + s_spread[y % m];
        s_tw.row[y] = r;
        if (r > maxr) maxr = r;
    }
    s_tw.w = w;
    s_tw.h = h;
    // Row and column parts are independent, so the largest address is the sum of the two maxima:
    // 26 + 5 = 31 for 8 by 4.
    s_tw.max = maxr + maxc;
}

// 1 + the sum of c^2 over c = 1, 2, 4, ... below w.
u64 mip_sum(int w)
{
    // For w = 8 this is 1 + 1 + 4 + 16 = 22. Smaller levels lie before larger ones, so a level's
    // start follows from its own width.
    u64 s = 1;
    for (u64 c = 1; c < static_cast<u64>(w); c <<= 1) s += c * c;
    return s;
}

// 1 + the sum of (c/2)^2 over c = 2, 4, ... below w.
u64 mip_sum_half(int w)
{
    u64 s = 1;
    // For w = 8 this is 1 + 1 + 4 = 6, counted in 2 by 2 blocks.
    for (u64 c = 2; c < static_cast<u64>(w); c <<= 1) s += (c / 2) * (c / 2);
    return s;
}

bool has_mips(int kind)
{
    return kind == 2 || kind == 4 || kind == 6 || kind == 8;
}
bool drawn_kind(int kind)
{
    return kind >= 1 && kind <= 13 && kind != 10 && kind != 12;
}
int texel_bytes(int kind)
{
    // Kinds 5 to 8 decode to one palette index per byte, even where the source packs two in a
    // byte.
    return kind >= 5 && kind <= 8 ? 1 : 2;
}

int level_count(int kind, int w, int h)
{
    // Only square textures get levels; 256 by 256 has 8, from 128 down to 1, before the cap.
    if (!has_mips(kind) || w != h || w <= 1) return 0;
    int n = 0;
    while ((w >> (n + 1)) > 0) ++n;
    return n > NL_TEX_MAX_LEVELS ? NL_TEX_MAX_LEVELS : n;
}

u32 decoded_size(int kind, int w, int h, int levels)
{
    u64 f = texel_bytes(kind), wh = static_cast<u64>(w) * h;
    // Four thirds of level 0 plus one texel is an upper bound for the whole chain: 8 by 8 at two
    // bytes gives 172, while the levels take 170.
    return static_cast<u32>(levels ? f + 4 * wh * f / 3 : wh * f);
}

void retire(void* buffer)
{
    if (!buffer) return;
    State& s = s_state;
    if (s.retired_count == s.retired_room) {
        // The list starts at 512 places and doubles when full.
        u32 room = s.retired_room ? s.retired_room * 2 : 512;
        auto* grown = static_cast<Retired*>(host_try_malloc(room * sizeof(Retired)));
        if (!grown) {
            free(buffer);
            return;
        }
        if (s.retired) memcpy(grown, s.retired, s.retired_count * sizeof(Retired));
        free(s.retired);
        s.retired = grown;
        s.retired_room = room;
    }
    s.retired[s.retired_count++] = {buffer, s.drawn};
}

void set_level_table(NlTexEntry& e, int kind)
{
    memset(e.level, 0, sizeof e.level);
    u8* base = static_cast<u8*>(e.texels);
    u64 f = texel_bytes(kind);
    u64 at = static_cast<u64>(e.width) * e.height * f;
    for (int i = 1; i <= e.levels; ++i) {
        // level[i - 1] is mip i and points into e.texels, so the table must be rebuilt whenever
        // the buffer or shape changes. An 8 by 8 texture at two bytes has level[0] at byte 128 and
        // level[1] at 160, the order unpack_texels writes.
        e.level[i - 1] = base + at;
        at += static_cast<u64>(e.width >> i) * (e.height >> i) * f;
    }
}

// Decodes level 0 and every mip level of an entry's shape into buf.
int unpack_texels(u32 type, int w, int h, int levels, u32 source, u8* buf)
{
    State& s = s_state;
    int kind = (type >> 8) & 0xFF;
    if (!drawn_kind(kind)) {
        // A type already reported is refused without another log line.
        for (int i = 0; i < s.reported_count; ++i)
            if (s.reported[i] == type) return 0;
        host_log("texture type %04X is not drawn yet", type);
        if (s.reported_count < 64) s.reported[s.reported_count++] = type;
        return 0;
    }
    if (!ram_range_ok(source, 1)) return 0;
    const u8* src = main_ram() + (source - MAIN_RAM_BASE);
    // Reads are bounded by the end of main RAM, not by the size of this texture.
    u32 avail = MAIN_RAM_END - source;
    u64 f = texel_bytes(kind);
    if (!nl_tex_unpack_level(kind, w, h, src, avail, buf)) return 0;
    u64 at = static_cast<u64>(w) * h * f;
    for (int i = 1; i <= levels; ++i) {
        int lw = w >> i, lh = h >> i;
        // Passes the same src for each level, because nl_tex_unpack_level finds the level's start
        // from its width. A failure here leaves buf partly written.
        if (!nl_tex_unpack_level(kind, lw, lh, src, avail, buf + at)) return 0;
        at += static_cast<u64>(lw) * lh * f;
    }
    return 1;
}

int entry_format(u32 type)
{
    int kind = (type >> 8) & 0xFF;
    // The two palettised depths get formats 5 and 6 in place of the type's low byte; the draw code
    // tests for 6 to choose the palette bank size.
    if (kind == 5 || kind == 6) return 5;
    if (kind == 7 || kind == 8) return 6;
    return static_cast<int>(type & 0xFF);
}

void log_no_memory(int w, int h, u32 type, u32 size)
{
    if (s_state.no_memory_logs >= 8) return;
    s_state.no_memory_logs++;
    host_log("textures: no memory for a %dx%d texture of type %04X, %lu bytes: not drawn", w, h,
             type, static_cast<unsigned long>(size));
}

// Same shape: decode into a fresh buffer; keep the old texels and serial when nothing
// changed. Returns the decode result.
int redecode(NlTexEntry& e, u32 source, u32 size)
{
    // Never asks for 0 bytes, as malloc may answer that with null, which would look like lack of
    // memory.
    auto* fresh = static_cast<u8*>(host_try_malloc(size ? size : 1));
    if (!fresh) {
        log_no_memory(e.width, e.height, e.type, size);
        // The old texels stay allocated, but the entry no longer counts as loaded.
        e.loaded = 0;
        return 0;
    }
    int ok = unpack_texels(e.type, e.width, e.height, e.levels, source, fresh);
    if (ok && e.texels && e.capacity >= size && memcmp(fresh, e.texels, size) == 0) {
        free(fresh);
    } else {
        // Also reached when decoding failed: the entry then owns the unfinished buffer, and loaded
        // = 0 keeps it from being drawn.
        retire(e.texels);
        e.texels = fresh;
        e.capacity = size;
        set_level_table(e, (e.type >> 8) & 0xFF);
        e.serial = ++s_state.serials;
    }
    e.loaded = ok;
    return ok;
}

u8* small_way_texels(const Way& wy)
{
    // The ways are contiguous, so the pointer difference numbers them: set 2, way 1 is number 9
    // and its texels start at byte 9216.
    const size_t at = static_cast<size_t>(&wy - &s_state.ways[0][0]);
    return s_state.small_texels + at * SMALL_BYTES;
}

// A texture the small-texture cache holds: one level of at most SMALL_BYTES decoded from at
// most 512 bytes. The cache's room is taken on the first such texture.
bool small_texture(int kind, u32 src_size, u32 size, int levels)
{
    State& s = s_state;
    // A 32 by 32 texture of kind 5 just fits, with 512 source bytes and 1024 decoded; the same
    // size in kind 7 needs 1024 source bytes and does not.
    const bool small = (kind == 1 || kind == 5 || kind == 7 || kind == 9 || kind == 13) &&
                       src_size >= 1 && src_size <= 512 && src_size % 4 == 0 &&
                       size <= SMALL_BYTES && levels == 0;
    if (small && !s.small_texels && !s.small_failed) {
        s.small_texels = static_cast<u8*>(host_try_calloc(SMALL_SETS * SMALL_WAYS, SMALL_BYTES));
        if (!s.small_texels) s.small_failed = true;
    }
    return small && s.small_texels;
}

// The way of the small-texture cache that holds the texels of a source of that hash, type and
// shape (*found), else the least recently used way of its set with the source decoded into it
// (its serial still to be given). Null when the source does not decode.
Way* small_way(u32 type, int w, int h, u32 source, u64 hash, bool* found)
{
    State& s = s_state;
    Way* ways = s.ways[hash & (SMALL_SETS - 1)];
    for (int i = 0; i < SMALL_WAYS; ++i) {
        Way& wy = ways[i];
        // The way keeps 16 bits of the type, so the argument is cut the same way before comparing.
        if (wy.used && wy.hash == hash && wy.type == static_cast<u16>(type) && wy.width == w &&
            wy.height == h) {
            wy.clock = ++s.small_clock;
            *found = true;
            return &wy;
        }
    }
    *found = false;
    // An unused way is taken before a used one is evicted.
    int victim = -1;
    for (int i = 0; i < SMALL_WAYS && victim < 0; ++i)
        if (!ways[i].used) victim = i;
    if (victim < 0) {
        victim = 0;
        for (int i = 1; i < SMALL_WAYS; ++i)
            if (ways[i].clock < ways[victim].clock) victim = i;
    }
    Way& wy = ways[victim];
    const u8* src = main_ram() + (source - MAIN_RAM_BASE);
    if (!nl_tex_unpack_level((type >> 8) & 0xFF, w, h, src, MAIN_RAM_END - source,
                             small_way_texels(wy))) {
        // Decoding wrote straight over the victim's texels, so on failure its old contents can no
        // longer be offered.
        wy.used = false;
        return nullptr;
    }
    // The serial is 0 until the caller fills it in, which it must do when *found is false.
    wy = Way{
        hash, 0, ++s.small_clock, static_cast<u16>(type), static_cast<u16>(w), static_cast<u16>(h),
        true};
    return &wy;
}
} // namespace

// Bytes a texture occupies at its source, with any smaller levels and codebook. A 64 by 64 texture
// of kind 3 takes 1024 indices + 2048 = 3072. The result 0 marks a kind that is not decoded, and
// callers then skip the range check and the hash.
u32 nl_tex_source_size(int kind, int w, int h)
{
    u64 wh = static_cast<u64>(w) * h, s = mip_sum(w);
    u64 q = static_cast<u64>(w / 2) * (h / 2);
    switch (kind) {
    case 1:
    case 9:
    case 11:
    case 13:
        return static_cast<u32>(2 * wh);
    case 2:
        return static_cast<u32>(2 * (s + wh));
    case 3:
        return static_cast<u32>(q + 2048);
    case 4:
        return static_cast<u32>(w == 1 ? 2049 : mip_sum_half(w) + q + 2048);
    case 5:
        return static_cast<u32>(wh / 2);
    case 6:
        return static_cast<u32>(w == 1 ? 1 + wh / 2 : (s + 2) / 2 + wh / 2);
    case 7:
        return static_cast<u32>(wh);
    case 8:
        return static_cast<u32>(s + wh + 2);
    default:
        return 0;
    }
}

// Decodes one level into tightly packed rows. Returns 0 when the size, the kind or the bytes
// available do not allow it; dst must have room for w * h texels.
int nl_tex_unpack_level(int kind, int w, int h, const u8* src, u32 avail, void* dst)
{
    if (w < 1 || h < 1 || w > 1024 || h > 1024) return 0;
    switch (kind) {
    case 1:
    case 2:
    case 13: {
        u64 start = kind == 2 ? 2 * mip_sum(w) : 0;
        make_twiddle(w, h);
        // max is the address of the last element, hence the + 1 to get a count.
        if (start + 2 * (static_cast<u64>(s_tw.max) + 1) > avail) return 0;
        const u8* base = src + start;
        auto* d = static_cast<u16*>(dst);
        const u32* col = s_tw.col;
        for (int y = 0; y < h; ++y, d += w) {
            const u8* r = base + 2 * static_cast<size_t>(s_tw.row[y]);
            for (int x = 0; x < w; ++x) d[x] = ld16(r + 2 * static_cast<size_t>(col[x]));
        }
        return 1;
    }
    case 3:
    case 4: {
        // The codebook takes the first 2048 bytes, 256 blocks of 8, and the block indices come
        // after it.
        u64 start = (kind == 3 || w == 1) ? 2048 : 2048 + mip_sum_half(w);
        auto* d = static_cast<u16*>(dst);
        if (w == 1 && h == 1) {
            if (start + 1 > avail) return 0;
            // A single texel has no full block, so it takes the first texel of the block its index
            // names.
            d[0] = ld16(src + 8 * static_cast<size_t>(src[start]));
            return 1;
        }
        int bw = w / 2, bh = h / 2;
        // With an odd side the 2 by 2 blocks leave the last row or column untouched, so it is
        // cleared first.
        if ((w | h) & 1) memset(d, 0, static_cast<size_t>(w) * h * 2);
        if (bw == 0 || bh == 0) return avail >= 2048 ? 1 : 0;
        make_twiddle(bw, bh);
        if (start + static_cast<u64>(s_tw.max) + 1 > avail) return 0;
        const u8* idx = src + start;
        for (int by = 0; by < bh; ++by) {
            u16* d0 = d + static_cast<size_t>(2 * by) * w;
            u16* d1 = d0 + w;
            u32 r = s_tw.row[by];
            for (int bx = 0; bx < bw; ++bx) {
                const u8* cb = src + 8 * static_cast<size_t>(idx[r + s_tw.col[bx]]);
                // A block stores its texels column by column: the second one goes below the first,
                // not beside it.
                d0[2 * bx] = ld16(cb);
                d1[2 * bx] = ld16(cb + 2);
                d0[2 * bx + 1] = ld16(cb + 4);
                d1[2 * bx + 1] = ld16(cb + 6);
            }
        }
        return 1;
    }
    case 5:
    case 6: {
        // The level sum counts 4-bit texels, so it is halved to get a byte offset.
        u64 start = kind == 5 ? 0 : (mip_sum(w) + 2) / 2;
        make_twiddle(w, h);
        if (start + (s_tw.max >> 1) + 1 > avail) return 0;
        const u8* base = src + start;
        auto* d = static_cast<u8*>(dst);
        for (int y = 0; y < h; ++y, d += w) {
            u32 r = s_tw.row[y];
            for (int x = 0; x < w; ++x) {
                u32 a = r + s_tw.col[x];
                // Two indices share a byte, the even address in the low four bits: for byte 0xA3,
                // address 0 gives 3 and address 1 gives 10.
                d[x] = (base[a >> 1] >> (4 * (a & 1))) & 15;
            }
        }
        return 1;
    }
    case 7:
    case 8: {
        u64 start = kind == 7 ? 0 : mip_sum(w) + 2;
        make_twiddle(w, h);
        if (start + static_cast<u64>(s_tw.max) + 1 > avail) return 0;
        const u8* base = src + start;
        auto* d = static_cast<u8*>(dst);
        for (int y = 0; y < h; ++y, d += w) {
            const u8* r = base + s_tw.row[y];
            for (int x = 0; x < w; ++x) d[x] = r[s_tw.col[x]];
        }
        return 1;
    }
    case 9:
    case 11: {
        u64 n = 2 * static_cast<u64>(w) * h;
        if (n > avail) return 0;
        // These kinds are stored row by row already, so no reordering is needed.
        memcpy(dst, src, n);
        return 1;
    }
    default:
        return 0;
    }
}

// For an aligned address, mixes blocks of 16 bytes in two lanes, then words, then single bytes: 22
// bytes make one block, one word and two bytes. An unaligned address goes byte by byte and gives
// another value for the same data, which costs a cache miss but no wrong match. small_way takes
// its set from the low bits.
u64 nl_hash64(const void* addr, u32 n)
{
    const u8* p = static_cast<const u8*>(addr);
    u32 a = n ^ 0x2545F491u, b = 0x68E31DA4u, r = 0x1DA468E3u;
    u32 i = 0;
    bool aligned = (reinterpret_cast<uintptr_t>(p) & 3) == 0;
    if (aligned) {
        if (n >= 16) {
            for (; i + 16 <= n; i += 16) {
                u32 w[4];
                memcpy(w, p + i, 16);
                a = (rotl16(a) ^ w[0]) * 0x9E3779B1u;
                b = (rotl16(b) ^ w[1]) * 0x85EBCA77u;
                a = (rotl16(a) ^ w[2]) * 0x9E3779B1u;
                b = (rotl16(b) ^ w[3]) * 0x85EBCA77u;
            }
            r = rotl16(b);
        }
        for (; i + 4 <= n; i += 4) {
            u32 w;
            memcpy(&w, p + i, 4);
            a = (rotl16(a) ^ w) * 0x9E3779B1u;
        }
    }
    for (; i < n; ++i) a = (rotl16(a) ^ p[i]) * 0x9E3779B1u;
    u32 c = (a ^ r) * 0xC2B2AE3Du;
    u32 d = (rotl16(c) ^ b) * 0x27D4EB2Fu;
    return (static_cast<u64>(c ^ (c >> 15)) << 32) | (d ^ (d >> 13));
}

// Loads a descriptor into an entry; first is 1 when its texels can be drawn. A bad index, size or
// source range returns before the entry is touched, so an earlier texture there stays loaded.
NlPair nl_tex_load(int index, const NlTexDesc* desc)
{
    if (index < 0 || index >= NL_TEX_ENTRIES || !desc) return {0, index};
    NlTexEntry& e = nl_tex[index];
    Side& sd = s_state.side[index];
    int w = desc->width, h = desc->height;
    u32 type = desc->type, source = desc->source;
    if (w == 0 || h == 0 || w > 1024 || h > 1024) return {0, index};
    int kind = (type >> 8) & 0xFF;
    int levels = level_count(kind, w, h);
    u32 size = decoded_size(kind, w, h, levels);
    u32 src_size = nl_tex_source_size(kind, w, h);
    if (src_size && !ram_range_ok(source, src_size)) {
        if (s_state.source_logs < 8) {
            s_state.source_logs++;
            host_log("textures: source %08X of %u bytes lies outside main RAM: not drawn", source,
                     src_size);
        }
        return {0, index};
    }
    bool same = e.loaded && e.type == type && e.width == w && e.height == h && e.levels == levels;
    u32 frame = host_frame();
    // Skips even the hash when the same source was loaded in this frame with no host fill since.
    // The serial is compared too, because nl_tex_reload may have changed the texels in between.
    if (tex_skip_env() && same && src_size && sd.hash_ok && sd.last_source == source &&
        sd.last_frame == frame && sd.last_fills == host_fills && sd.last_serial == e.serial)
        return {1, index};
    sd.last_source = source;
    sd.last_frame = frame;
    sd.last_fills = host_fills;
    u64 hash = src_size ? nl_hash64(main_ram() + (source - MAIN_RAM_BASE), src_size) : 0;
    int ok;
    if (same) {
        // Unchanged source bytes keep texels and serial as they are.
        if (src_size && sd.hash_ok && hash == sd.loaded_hash) {
            sd.last_serial = e.serial;
            return {1, index};
        }
        e.format = entry_format(type);
        ok = redecode(e, source, size);
    } else {
        // Cleared before the buffer is touched, so an early return cannot leave a hash that no
        // longer describes the texels.
        sd.hash_ok = false;
        // A buffer that is large enough is reused, and capacity keeps its real size rather than
        // that of the new texture.
        if (!e.texels || e.capacity < size) {
            retire(e.texels);
            e.texels = host_try_malloc(size);
            e.capacity = e.texels ? size : 0;
            if (!e.texels) {
                e.levels = 0;
                memset(e.level, 0, sizeof e.level);
                log_no_memory(w, h, type, size);
                e.loaded = 0;
                sd.last_serial = e.serial;
                return {0, index};
            }
        }
        e.width = w;
        e.height = h;
        e.levels = levels;
        e.type = type;
        e.format = entry_format(type);
        set_level_table(e, kind);
        // Many entries are loaded at once from one source (a page of blank tiles): a small
        // texture decoded before is copied.
        bool found = false;
        Way* wy = src_size && drawn_kind(kind) && small_texture(kind, src_size, size, levels)
                      ? small_way(type, w, h, source, hash, &found)
                      : nullptr;
        if (wy) {
            // The way holds the texels whether it was found or has just been decoded.
            memcpy(e.texels, small_way_texels(*wy), size);
            ok = 1;
        } else {
            ok = unpack_texels(type, w, h, levels, source, static_cast<u8*>(e.texels));
        }
        e.loaded = ok;
        e.serial = ++s_state.serials;
        // Only a newly filled way takes this serial; a found one keeps its own, which other
        // entries may share.
        if (wy && !found) wy->serial = e.serial;
    }
    sd.loaded_hash = hash;
    // After a failed decode, or for a kind without a source size, the hash must not let a later
    // load return early.
    sd.hash_ok = src_size != 0 && ok;
    sd.last_serial = e.serial;
    return {ok ? 1 : 0, index};
}

void nl_tex_free(int index)
{
    if (index < 0 || index >= NL_TEX_ENTRIES) return;
    NlTexEntry& e = nl_tex[index];
    // Type, size and serial stay behind; loaded = 0 is what makes the next load treat the entry as
    // new.
    e.loaded = 0;
    retire(e.texels);
    e.texels = nullptr;
    e.levels = 0;
    memset(e.level, 0, sizeof e.level);
    e.capacity = 0;
    s_state.side[index].hash_ok = false;
}

// Gives an entry new source data in its present type and size. The index is not checked here: the
// caller must pass a valid, loaded entry.
void nl_tex_reload(int index, u32 source)
{
    NlTexEntry& e = nl_tex[index];
    Side& sd = s_state.side[index];
    State& s = s_state;
    int kind = (e.type >> 8) & 0xFF;
    int w = e.width, h = e.height;
    u32 size = decoded_size(kind, w, h, e.levels);
    u32 src_size = nl_tex_source_size(kind, w, h);
    if (src_size && !ram_range_ok(source, src_size)) return;
    const bool small = small_texture(kind, src_size, size, e.levels);
    if (!small || !s.small_texels) {
        redecode(e, source, size);
        // loaded_hash still belongs to the earlier source, so the next load has to compare again.
        sd.hash_ok = false;
        return;
    }
    u64 hash = nl_hash64(main_ram() + (source - MAIN_RAM_BASE), src_size);
    if (sd.hash_ok && hash == sd.loaded_hash) return;
    bool found = false;
    Way* wy = small_way(e.type, w, h, source, hash, &found);
    if (!wy) {
        redecode(e, source, size);
        sd.hash_ok = false;
        return;
    }
    if (!found) {
        // The entry's own buffer is large enough, since its shape has not changed since it was
        // loaded.
        memcpy(e.texels, small_way_texels(*wy), size);
        e.serial = ++s.serials;
        wy->serial = e.serial;
    } else if (wy->serial != e.serial) {
        memcpy(e.texels, small_way_texels(*wy), size);
        // Taking the way's serial lets an animation return to old numbers: frames A, B, A give for
        // example serials 5, 6, 5. Equal serials mean the texels are already in place.
        e.serial = wy->serial;
    }
    sd.loaded_hash = hash;
    sd.hash_ok = true;
}

void nl_tex_frame()
{
    State& s = s_state;
    s.drawn++;
    u32 kept = 0;
    for (u32 i = 0; i < s.retired_count; ++i) {
        // A buffer retired at count 10 is freed when the count reaches 13. The unsigned difference
        // stays right when the counter wraps.
        if (s.drawn - s.retired[i].frame >= 3)
            free(s.retired[i].buffer);
        else
            s.retired[kept++] = s.retired[i];
    }
    s.retired_count = kept;
    if (kept == 0 && s.retired) {
        free(s.retired);
        s.retired = nullptr;
        s.retired_room = 0;
    }
}

// Frees retired buffers without waiting out their three frames, so nothing may still be reading
// them.
void nl_tex_free_all()
{
    State& s = s_state;
    for (u32 i = 0; i < s.retired_count; ++i) free(s.retired[i].buffer);
    free(s.retired);
    s.retired = nullptr;
    s.retired_count = s.retired_room = 0;
    // Most entries hold no texels: a sanitizer build's free takes a stack trace even of a
    // null pointer, once for each of the 4096 entries.
    for (NlTexEntry& e : nl_tex) {
        if (e.texels) free(e.texels);
        e = NlTexEntry{};
    }
    for (Side& sd : s.side) sd = Side{};
}

void nl_tex_reset()
{
    // Must come before State{} is assigned, which would lose the pointers to the retired list and
    // its buffers.
    nl_tex_free_all();
    free(s_state.small_texels);
    s_state = State{};
    s_tw.w = s_tw.h = 0;
    nl_tex_offset = 0;
    nl_palette_direct = 0;
    memset(pal_work, 0, sizeof pal_work);
    pal_mode = 2;
}

extern "C" {
int nlCommonTextureReloadA(int number, u32 source)
{
    if (number < 0 || number > 4095 || !nl_tex[number].loaded) return 0;
    nl_tex_reload(number, source);
    // Says that the entry was loaded, not that its texels changed; a source outside main RAM also
    // ends here.
    return 1;
}

void nlInitCommonTexture()
{
    nl_tex_offset = 0;
}

int nlSetCommonTextureOffset(int offset)
{
    // Stored unchecked; the sprite loaders test the sum of index and offset instead.
    nl_tex_offset = offset;
    return offset;
}

void nlFreeCommonTextureAll()
{
    // Goes through retire, so the buffers outlive this call, unlike in nl_tex_free_all.
    for (int i = 0; i < NL_TEX_ENTRIES; ++i) nl_tex_free(i);
}

void nlInitPalette()
{
    memset(pal_work, 0, sizeof pal_work);
    s_state.pal_dirty = true;
}

void nlSetPaletteMode(int mode)
{
    pal_mode = mode;
    s_state.pal_dirty = true;
}

void nlPaletteDirectMode(int flag)
{
    nl_palette_direct = flag;
}

void nlSetPaletteData(int first, const u16* colours, int count)
{
    if (first < 0 || first > 1023 || !colours || count <= 0) return;
    // Cut at the end of the palette: first = 1000 with count = 100 copies 24 colours.
    int n = count < 1024 - first ? count : 1024 - first;
    memcpy(pal_work + first, colours, static_cast<size_t>(n) * 2);
    s_state.pal_dirty = true;
}

void nlFreePaletteAll() {}

void nlLoadCorePaletteData()
{
    // Without a change the converted palette and its serial stay as they are.
    if (!s_state.pal_dirty) return;
    for (int i = 0; i < 1024; ++i) {
        u32 c = pal_work[i], a, r, g, b;
        if (pal_mode == 0) {
            a = (c & 0x8000) ? 0xFF : 0;
            // Widens 5 bits to 8, rounding down: 31 becomes 255 and 16 becomes 131.
            r = ((c >> 10) & 31) * 255 / 31;
            g = ((c >> 5) & 31) * 255 / 31;
            b = (c & 31) * 255 / 31;
        } else if (pal_mode == 1) {
            a = 0xFF;
            r = ((c >> 11) & 31) * 255 / 31;
            g = ((c >> 5) & 63) * 255 / 63;
            b = (c & 31) * 255 / 31;
        } else {
            // Any mode other than 0 and 1 is read as four bits per channel; times 17 maps 15 to
            // 255 exactly.
            a = ((c >> 12) & 15) * 17;
            r = ((c >> 8) & 15) * 17;
            g = ((c >> 4) & 15) * 17;
            b = (c & 15) * 17;
        }
        rd_palette[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    // Raised after the whole table is rebuilt, so a changed number marks a new palette.
    rd_palette_serial++;
    s_state.pal_dirty = false;
}
}
