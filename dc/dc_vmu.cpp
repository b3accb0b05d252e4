// The memory card. The image is untrusted when it comes from the file: every walk of the
// directory and the FAT is bounded, and a chain that leaves the user blocks, loops or runs
// past 200 blocks counts as broken.
#include "dc/dc_vmu.h"
#include "board/board.h"
#include "dc/dc_shinobi.h"
#include "platform/clock.h"
#include "platform/env.h"
#include "platform/file.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/ram.h"
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
// The card's 256 blocks: files use 0-199, the directory fills 253 down to 241, block 254 holds the
// FAT and block 255 the root. Blocks 200-240 are never handed to a file, since each search and
// chain walk stops at VMU_USER_BLOCKS.
constexpr u32 ROOT_BLOCK = 255;
constexpr u32 FAT_BLOCK = 254;
constexpr u32 DIR_LAST = 253;
constexpr u32 DIR_BLOCKS = 13;
// Both markers lie far above the last user block, so a walk that meets FAT_FREE in the middle of a
// chain stops there as it would at any value out of range.
constexpr u16 FAT_FREE = 0xFFFC;
constexpr u16 FAT_END = 0xFFFA;
constexpr u8 TYPE_NONE = 0x00;
constexpr u8 TYPE_DATA = 0x33;
constexpr u8 TYPE_EXEC = 0xCC;
constexpr size_t NAME_LEN = 12;
constexpr u32 IMAGE_HEADER = 128;
constexpr u32 IMAGE_DATA_MAX = 102400;
constexpr u32 EYECATCH_BYTES[4] = {0, 8064, 4544, 2048};
// The largest image: header, three icons, the largest eyecatch and the most data, 128 + 1536 +
// 8064 + 102400 = 112128 bytes.
constexpr size_t IMAGE_MAX = IMAGE_HEADER + 3 * VMU_BLOCK + 8064 + IMAGE_DATA_MAX;

struct Completion {
    s32 drive, op, result;
};

// A buffer the game loaded a card file into: an image analysed there is read no further
// than the bytes the load put there, whatever its header claims.
struct Loaded {
    // The slot is unused while bytes is 0; the lookups test that first.
    uintptr_t at;
    size_t bytes;
};
constexpr int LOADS_KEPT = 4;

struct State {
    u8 card[VMU_SIZE];
    bool present;
    // False when the card must stay in memory only: write_card then refuses, so every change is
    // undone and reported as BU_WRITE_FAILED.
    bool backed;
    char path[1024];
    Completion queue[VMU_QUEUE];
    int queued;
    BuCompleteFn callback;
    Loaded loaded[LOADS_KEPT];
    // The slot the next load takes, going round, so a fifth load pushes out the first.
    int next_loaded;
    bool write_failed; // the last write failed and was logged
};
State s_state;
// The card as it was before the change being made: put back when the change cannot be
// written, so the card the game sees is always the one in the file.
u8 s_before[VMU_SIZE];

u16 rd16(const u8* p)
{
    return static_cast<u16>(p[0] | p[1] << 8);
}
void wr16(u8* p, u32 v)
{
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}
// Keeps the last two decimal digits only: 37 gives 0x37, 137 gives 0x37 too. Put_time therefore
// splits the year into century and rest.
u8 bcd(int v)
{
    return static_cast<u8>((v / 10 % 10) << 4 | v % 10);
}
int from_bcd(u8 v)
{
    return (v >> 4) * 10 + (v & 15);
}

u8* block(u32 b)
{
    return s_state.card + b * VMU_BLOCK;
}
// One 16-bit little-endian value per block: the next block of the chain, FAT_END or FAT_FREE. 256
// values of 2 bytes fill the FAT block exactly.
u16 fat(u32 b)
{
    return rd16(block(FAT_BLOCK) + 2 * b);
}
void set_fat(u32 b, u32 v)
{
    wr16(block(FAT_BLOCK) + 2 * b, v);
}
// Sixteen 32-byte entries to a block, blocks going downwards: entry 0 is at the start of block
// 253, entry 17 is the second one of block 252. i must be below VMU_DIR_ENTRIES, or it leaves the
// directory.
u8* entry(u32 i)
{
    return block(DIR_LAST - i / 16) + (i % 16) * 32;
}

u16 e_first(const u8* e)
{
    return rd16(e + 2);
}
u16 e_size(const u8* e)
{
    return rd16(e + 24);
}

// Writes 8 bytes of BCD, century first: 1999 becomes 0x19, 0x99. A null t means the host's clock,
// whose tm counts years from 1900 and months from 0, hence the two additions.
void put_time(u8* out, const BuTime* t)
{
    BuTime now{};
    if (!t) {
        std::tm tm{};
        host_clock(&tm);
        now = {static_cast<u16>(tm.tm_year + 1900), static_cast<u8>(tm.tm_mon + 1),
               static_cast<u8>(tm.tm_mday),         static_cast<u8>(tm.tm_hour),
               static_cast<u8>(tm.tm_min),          static_cast<u8>(tm.tm_sec),
               static_cast<u8>(tm.tm_wday)};
        t = &now;
    }
    out[0] = bcd(t->year / 100);
    out[1] = bcd(t->year % 100);
    out[2] = bcd(t->month);
    out[3] = bcd(t->day);
    out[4] = bcd(t->hour);
    out[5] = bcd(t->minute);
    out[6] = bcd(t->second);
    out[7] = bcd(t->weekday);
}

// Makes a blank card in memory only; nothing reaches the file until the first change is written.
// The root values set here are the ones card_damage compares, so the two must stay in step.
void format()
{
    memset(s_state.card, 0, VMU_SIZE);
    u8* root = block(ROOT_BLOCK);
    memset(root, 0x55, 16);
    put_time(root + 0x30, nullptr);
    wr16(root + 0x46, FAT_BLOCK);
    wr16(root + 0x48, 1);
    wr16(root + 0x4A, DIR_LAST);
    wr16(root + 0x4C, DIR_BLOCKS);
    wr16(root + 0x50, VMU_USER_BLOCKS);
    // Must come before the system blocks are chained, as it marks all 256 blocks free.
    for (u32 b = 0; b < VMU_BLOCKS; ++b) set_fat(b, FAT_FREE);
    set_fat(ROOT_BLOCK, FAT_END);
    set_fat(FAT_BLOCK, FAT_END);
    // Links the directory as one chain, 253 to 252 and so on down to 241, which gets the end mark
    // after the loop.
    for (u32 b = DIR_LAST; b > DIR_LAST - DIR_BLOCKS + 1; --b) set_fat(b, b - 1);
    set_fat(DIR_LAST - DIR_BLOCKS + 1, FAT_END);
}

// Up to max blocks of the chain from first, in order. The walk stops at the chain's end,
// at a value outside the user blocks and at a block seen before (a loop).
struct Chain {
    // A byte is enough for a block number, as only numbers below 200 are stored.
    u8 block[VMU_USER_BLOCKS];
    u32 count;
};

// The count alone does not say why the walk stopped. A caller that needs a whole file compares it
// with the size it expects, as load and card_damage do.
void walk_chain(u32 first, u32 max, Chain* c)
{
    c->count = 0;
    bool seen[VMU_USER_BLOCKS] = {};
    u32 b = first;
    // The range test comes before seen[b] and fat(b), so a wild link is never used as an index. As
    // no block is taken twice, count cannot pass VMU_USER_BLOCKS whatever max is.
    while (c->count < max && b < VMU_USER_BLOCKS && !seen[b]) {
        seen[b] = true;
        c->block[c->count++] = static_cast<u8>(b);
        u16 v = fat(b);
        if (v == FAT_END) break;
        b = v;
    }
}

u32 chain_length(u32 first)
{
    Chain c;
    walk_chain(first, VMU_USER_BLOCKS, &c);
    return c.count;
}

// Collects the chain first and frees it afterwards, because freeing a block overwrites the link to
// the next one. Of a broken chain only the reachable blocks are freed.
void free_chain(u32 first)
{
    Chain c;
    walk_chain(first, VMU_USER_BLOCKS, &c);
    for (u32 i = 0; i < c.count; ++i) set_fat(c.block[i], FAT_FREE);
}

u32 free_blocks()
{
    u32 n = 0;
    for (u32 b = 0; b < VMU_USER_BLOCKS; ++b) n += fat(b) == FAT_FREE;
    return n;
}

// Counts the free blocks in a row starting at from; 0 when from itself is taken or is not a user
// block.
u32 free_run(u32 from)
{
    u32 n = 0;
    while (from + n < VMU_USER_BLOCKS && fat(from + n) == FAT_FREE) ++n;
    return n;
}

// Card names are 12 bytes padded with spaces and have no terminator. A longer name is cut, so two
// names that share their first 12 characters mean the same file; a null name becomes all spaces.
void pad_name(const char* name, u8 out[NAME_LEN])
{
    memset(out, ' ', NAME_LEN);
    for (size_t i = 0; name && i < NAME_LEN && name[i]; ++i) out[i] = static_cast<u8>(name[i]);
}

// Entries of other types are passed over, so a deleted or damaged entry cannot match by its
// leftover name. The pointer leads into the card itself: writing through it changes the directory.
u8* find(const char* name)
{
    u8 want[NAME_LEN];
    pad_name(name, want);
    for (u32 i = 0; i < VMU_DIR_ENTRIES; ++i) {
        u8* e = entry(i);
        if ((e[0] == TYPE_DATA || e[0] == TYPE_EXEC) && memcmp(e + 4, want, NAME_LEN) == 0)
            return e;
    }
    return nullptr;
}

u8* find_exec()
{
    for (u32 i = 0; i < VMU_DIR_ENTRIES; ++i)
        if (entry(i)[0] == TYPE_EXEC) return entry(i);
    return nullptr;
}

u8* empty_entry()
{
    for (u32 i = 0; i < VMU_DIR_ENTRIES; ++i)
        if (entry(i)[0] == TYPE_NONE) return entry(i);
    return nullptr;
}

// Clears all 32 bytes first, so nothing of a replaced file stays in the entry. It only describes
// the file; the caller has already set up the blocks and the FAT chain that first points to.
void fill_entry(u8* e, u8 type, u32 copy, u32 first, const char* name, const BuTime* time, u32 size,
                u32 header)
{
    memset(e, 0, 32);
    e[0] = type;
    e[1] = static_cast<u8>(copy);
    wr16(e + 2, first);
    pad_name(name, e + 4);
    put_time(e + 16, time);
    wr16(e + 24, size);
    wr16(e + 26, header);
}

bool card_ok(s32 drive)
{
    return drive == 0 && s_state.present;
}

// A completion that finds all VMU_QUEUE places taken is dropped, and the game never hears of it.
void queue(s32 drive, s32 op, s32 result)
{
    if (s_state.queued < VMU_QUEUE) s_state.queue[s_state.queued++] = {drive, op, result};
}

// The image goes to "%s.new", which then takes the card file's name, the data and then the
// name on the disk: a crash or a power cut leaves the old card or the new one, never an
// empty file. True when the card is in its file; a card that has no file of its own (the file
// there is not a card) is never written.
bool write_card()
{
    if (!s_state.backed) return false;
    bool placed = false;
    // The reason and placed are separate answers: the reason only drives the log, while placed
    // decides whether the change stands.
    const char* why = host_write_atomic(s_state.path, s_state.card, VMU_SIZE, ".new", &placed);
    // Once for a run of failures: the game shows its own message for each.
    if (why && !s_state.write_failed) host_log("could not save the memory card: %s", why);
    s_state.write_failed = why != nullptr;
    return placed;
}

// Call it after the checks that can refuse a request and before the first edit of the card. There
// is one copy only, so changes cannot be nested: a second call would replace the state to return
// to.
void change_begin()
{
    memcpy(s_before, s_state.card, VMU_SIZE);
}

void change_undo()
{
    memcpy(s_state.card, s_before, VMU_SIZE);
}

// The result of a change once the card is written; when it could not be, the change is
// undone and the game hears that the card failed.
s32 change_end(s32 result)
{
    if (write_card()) return result;
    change_undo();
    return BU_WRITE_FAILED;
}

// The block range [first, end) of a load or rewrite of e; false when the entry is broken.
bool block_range(const u8* e, s32 first, s32 blocks, u32* end)
{
    u32 size = e_size(e);
    if (size > VMU_USER_BLOCKS) return false;
    // The caller has refused a negative first. Two non-negative s32 values add up without overflow
    // in u32. With a size of 10 and first 4, blocks 3 gives end 7; blocks 0 or 9 gives end 10, the
    // rest of the file.
    u32 f = static_cast<u32>(first);
    *end = blocks > 0 && f + static_cast<u32>(blocks) <= size ? f + static_cast<u32>(blocks) : size;
    return true;
}

// Drops each remembered load that shares a byte with [buffer, buffer + bytes). Ranges that only
// touch are kept, as both comparisons are strict.
void forget_loads(const void* buffer, size_t bytes)
{
    uintptr_t at = reinterpret_cast<uintptr_t>(buffer);
    for (Loaded& l : s_state.loaded)
        if (l.bytes && at < l.at + l.bytes && l.at < at + bytes) l = {};
}

void remember_load(const void* buffer, size_t bytes)
{
    // Old records of the same memory go first, or image_limit could still apply the length of an
    // earlier, shorter load.
    forget_loads(buffer, bytes);
    s_state.loaded[s_state.next_loaded] = {reinterpret_cast<uintptr_t>(buffer), bytes};
    s_state.next_loaded = (s_state.next_loaded + 1) % LOADS_KEPT;
}

// Every check comes before the first copy, so on an error the buffer is untouched and no load is
// remembered. The copy is done when this returns; only the report to the game waits for the frame
// hook.
s32 load(s32 drive, const char* name, void* buffer, s32 first, s32 blocks)
{
    if (!card_ok(drive)) return BU_NO_CARD;
    if (first < 0 || first >= static_cast<s32>(VMU_USER_BLOCKS)) return BU_BAD_REQUEST;
    const u8* e = find(name);
    if (!e) return BU_NOT_FOUND;
    u32 end;
    if (!block_range(e, first, blocks, &end)) return BU_NOT_FOUND;
    // A start at or past the file's end is a success that copies nothing.
    if (static_cast<u32>(first) >= end) return BU_OK;
    u64 bytes = static_cast<u64>(end - first) * VMU_BLOCK;
    u64 at = reinterpret_cast<uintptr_t>(buffer);
    // A buffer in main RAM must hold the whole load.
    if (at >= MAIN_RAM_BASE && at < MAIN_RAM_END && !ram_range_ok(at, bytes)) return BU_BAD_REQUEST;
    Chain c;
    // The walk begins at the file's first block even for a partial load, since the FAT can only be
    // followed forwards; the copy then skips the blocks before first.
    walk_chain(e_first(e), end, &c);
    if (c.count < end) return BU_NOT_FOUND;
    u8* out = static_cast<u8*>(buffer);
    for (u32 k = first; k < end; ++k)
        memcpy(out + (k - first) * VMU_BLOCK, block(c.block[k]), VMU_BLOCK);
    remember_load(buffer, static_cast<size_t>(bytes));
    return BU_OK;
}

s32 save_data(s32 drive, const char* name, const u8* data, s32 n, const BuTime* time, u32 flags)
{
    if (!card_ok(drive)) return BU_NO_CARD;
    if (n < 1 || n > static_cast<s32>(VMU_USER_BLOCKS)) return BU_BAD_REQUEST;
    u8* e = find(name);
    if (e && e[0] != TYPE_DATA) return BU_BAD_REQUEST;
    // A file being replaced gives its blocks back, so they count as room: 3 free blocks and an old
    // file of 5 allow a new one of up to 8.
    u32 room = free_blocks() + (e ? chain_length(e_first(e)) : 0);
    if (room < static_cast<u32>(n)) return BU_NO_ROOM;
    if (!e) e = empty_entry();
    if (!e) return BU_NO_ROOM;
    change_begin();
    // For a new file e is an empty entry, which has no chain to free.
    if (e[0] == TYPE_DATA) free_chain(e_first(e));
    int prev = -1, first = -1, filled = 0;
    // Takes free blocks from the top down, which leaves the low blocks for the game file that must
    // start at block 0. On a blank card 3 blocks become 199, 198, 197, with first = 199.
    for (int b = VMU_USER_BLOCKS - 1; b >= 0 && filled < n; --b) {
        if (fat(b) != FAT_FREE) continue;
        if (prev < 0)
            first = b;
        else
            set_fat(prev, b);
        // Each block is marked as the end at once, so the chain is complete at every step and the
        // block no longer counts as free; the next round replaces the mark with a link.
        set_fat(b, FAT_END);
        memcpy(block(b), data + filled * VMU_BLOCK, VMU_BLOCK);
        prev = b;
        ++filled;
    }
    if (filled < n) { // a card whose FAT does not add up
        if (first >= 0) free_chain(first);
        e[0] = TYPE_NONE;
        return change_end(BU_NO_ROOM);
    }
    fill_entry(e, TYPE_DATA, flags & 0xFF, first, name, time, n, 0);
    return change_end(BU_OK);
}

// The game file lies in one run from block 0, and a card holds one at most. A new one needs an
// empty run there; replacing one of the same name may also use the old file's blocks.
s32 save_exec(s32 drive, const char* name, const u8* data, s32 n, const BuTime* time, u32 flags)
{
    if (!card_ok(drive)) return BU_NO_CARD;
    if (n < 1 || n > static_cast<s32>(VMU_USER_BLOCKS)) return BU_BAD_REQUEST;
    u8* e = find(name);
    if (e && e[0] != TYPE_EXEC) return BU_BAD_REQUEST;
    if (!e) {
        if (find_exec()) return BU_EXEC_EXISTS;
        if (free_run(0) < static_cast<u32>(n)) return BU_NO_ROOM;
        e = empty_entry();
        if (!e) return BU_NO_ROOM;
        change_begin();
    } else {
        u32 size = e_size(e) < VMU_USER_BLOCKS ? e_size(e) : VMU_USER_BLOCKS;
        // The old file covers blocks 0 to size - 1, so a larger one needs the blocks right behind
        // it: going from 10 to 14 blocks needs 10-13 free.
        if (size < static_cast<u32>(n) && size + free_run(size) < static_cast<u32>(n))
            return BU_NO_ROOM;
        change_begin();
        free_chain(e_first(e));
        // A broken chain may leave blocks of the file's own range taken.
        if (free_run(0) < static_cast<u32>(n)) {
            // Only the chain was freed and nothing was written, so putting the card back in memory
            // is enough.
            change_undo();
            return BU_NO_ROOM;
        }
    }
    for (int b = 0; b < n; ++b) {
        // Block b links to b + 1 and the last gets the end mark: for n = 3 the table reads 1, 2,
        // FAT_END.
        set_fat(b, b + 1 < n ? b + 1 : FAT_END);
        memcpy(block(b), data + b * VMU_BLOCK, VMU_BLOCK);
    }
    fill_entry(e, TYPE_EXEC, flags & 0xFF, 0, name, time, n, 1);
    return change_end(BU_OK);
}

// Replaces contents only: the FAT and the directory entry, with its size and time, stay as they
// were. data begins with the block for position first, not with the start of the file.
s32 rewrite_exec(s32 drive, const char* name, const u8* data, s32 first, s32 blocks)
{
    if (!card_ok(drive)) return BU_NO_CARD;
    u8* e = find(name);
    if (!e || e[0] != TYPE_EXEC) return BU_NOT_FOUND;
    if (first < 0) return BU_BAD_REQUEST;
    u32 end;
    if (!block_range(e, first, blocks, &end)) return BU_NOT_FOUND;
    Chain c;
    walk_chain(e_first(e), end, &c);
    change_begin();
    for (u32 k = first; k < c.count; ++k)
        memcpy(block(c.block[k]), data + (k - first) * VMU_BLOCK, VMU_BLOCK);
    return change_end(BU_OK);
}

// Packs the data files against the top of the user blocks in directory order, leaving the free
// blocks below them. The game file is not moved: its blocks stay taken in the FAT and are stepped
// over.
s32 defrag(s32 drive)
{
    if (!card_ok(drive)) return BU_NO_CARD;
    static u8 s_copy[VMU_SIZE];
    static Chain s_chains[VMU_DIR_ENTRIES];
    // Blocks are read from this copy, because a file's new place may be the old place of another
    // that has not been moved yet.
    memcpy(s_copy, s_state.card, VMU_SIZE);
    change_begin();
    for (u32 i = 0; i < VMU_DIR_ENTRIES; ++i) {
        const u8* e = entry(i);
        s_chains[i].count = 0;
        if (e[0] == TYPE_DATA) walk_chain(e_first(e), e_size(e), &s_chains[i]);
    }
    // All chains must be recorded before any is freed, and all freed before the first is placed;
    // the placing loop finds its room by looking for free blocks.
    for (u32 i = 0; i < VMU_DIR_ENTRIES; ++i)
        for (u32 k = 0; k < s_chains[i].count; ++k) set_fat(s_chains[i].block[k], FAT_FREE);
    int next = VMU_USER_BLOCKS - 1;
    for (u32 i = 0; i < VMU_DIR_ENTRIES; ++i) {
        u8* e = entry(i);
        if (e[0] != TYPE_DATA) continue;
        int prev = -1;
        u32 placed = 0;
        for (; placed < s_chains[i].count; ++placed) {
            while (next >= 0 && fat(next) != FAT_FREE) --next;
            if (next < 0) break;
            if (prev < 0)
                wr16(e + 2, next);
            else
                set_fat(prev, next);
            set_fat(next, FAT_END);
            memcpy(block(next), s_copy + s_chains[i].block[placed] * VMU_BLOCK, VMU_BLOCK);
            prev = next--;
        }
        // A broken chain keeps the blocks that could be reached.
        wr16(e + 24, placed);
        // An entry with no reachable block would be a file of size 0, so it is removed.
        if (placed == 0) e[0] = TYPE_NONE;
    }
    return change_end(BU_OK);
}

// What is wrong with a card read from its file, or null. A damaged card still plays: the
// walks of its chains are bounded, and what cannot be read stays unread.
const char* card_damage()
{
    const u8* root = block(ROOT_BLOCK);
    for (int i = 0; i < 16; ++i)
        if (root[i] != 0x55) return "its root block is not a memory card's";
    if (rd16(root + 0x46) != FAT_BLOCK || rd16(root + 0x48) != 1 || rd16(root + 0x4A) != DIR_LAST ||
        rd16(root + 0x4C) != DIR_BLOCKS || rd16(root + 0x50) != VMU_USER_BLOCKS)
        return "its root block gives another layout";
    if (fat(ROOT_BLOCK) != FAT_END || fat(FAT_BLOCK) != FAT_END)
        return "its block table is damaged";
    for (u32 b = 0; b < VMU_USER_BLOCKS; ++b) {
        u16 v = fat(b);
        if (v != FAT_FREE && v != FAT_END && v >= VMU_USER_BLOCKS)
            return "its block table is damaged";
    }
    for (u32 i = 0; i < VMU_DIR_ENTRIES; ++i) {
        const u8* e = entry(i);
        if (e[0] == TYPE_NONE) continue;
        if (e[0] != TYPE_DATA && e[0] != TYPE_EXEC) return "its directory is damaged";
        Chain c;
        walk_chain(e_first(e), VMU_USER_BLOCKS, &c);
        // The order of the tests matters: once size is not 0 and count equals it, count - 1 is a
        // valid index. The last test catches a chain that has the right length but runs into a
        // free block or a loop.
        if (e_size(e) == 0 || c.count != e_size(e) || fat(c.block[c.count - 1]) != FAT_END)
            return "a file's blocks are not where its directory entry says";
    }
    return nullptr;
}

void load_card_file()
{
    const char* why = nullptr;
    FILE* f = host_fopen_read(s_state.path, &why);
    // A file that does not exist is the normal first start: the blank card made by buInit stays,
    // and backed stays true so that the first change creates the file.
    if (!f && errno != ENOENT) {
        // A FIFO, a device or a folder at the card's name is not the user's card: left alone.
        host_log("%s is not a memory card file (%s); a blank card is used and not saved",
                 s_state.path, why);
        format();
        s_state.backed = false;
        return;
    }
    if (!f) return; // the blank card is written at the first change
    // One byte more than a card, so that a longer file shows up as a wrong size instead of being
    // cut to fit.
    static u8 s_read[VMU_SIZE + 1];
    size_t got = fread(s_read, 1, sizeof s_read, f);
    fclose(f);
    if (got != VMU_SIZE) {
        host_log("%s is not a 128 KB memory card; a blank one is used", s_state.path);
        format();
        s_state.backed = false;
        return;
    }
    memcpy(s_state.card, s_read, VMU_SIZE);
    if (const char* why = card_damage())
        host_log("%s is damaged: %s; its files may not load", s_state.path, why);
}

// Takes the running value, so a checksum can be made in pieces. Bits above 15 pile up in c but
// never move down again, and the cast drops them. Example: from 0, the byte 0x01 gives 0x0100,
// seven shifts make 0x8000, and the eighth yields 0x1021.
u16 crc_update(u16 crc, const u8* data, size_t size)
{
    u32 c = crc;
    for (size_t i = 0; i < size; ++i) {
        c ^= static_cast<u32>(data[i]) << 8;
        for (int bit = 0; bit < 8; ++bit) c = (c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1;
    }
    return static_cast<u16>(c);
}

// How far an image may be read: to the end of the bytes a card load put in its buffer, and
// never past main RAM's end or the largest image there is.
size_t image_limit(const void* image)
{
    uintptr_t at = reinterpret_cast<uintptr_t>(image);
    size_t limit = IMAGE_MAX;
    if (at >= MAIN_RAM_BASE && at < MAIN_RAM_END && MAIN_RAM_END - at < limit)
        limit = MAIN_RAM_END - at;
    for (const Loaded& l : s_state.loaded)
        if (l.bytes && at >= l.at && at - l.at < l.bytes && l.bytes - (at - l.at) < limit)
            limit = l.bytes - (at - l.at);
    return limit;
}
} // namespace

u16 bu_crc16(const u8* data, size_t size)
{
    return crc_update(0, data, size);
}

u8* vmu_image()
{
    return s_state.card;
}

void vmu_frame()
{
    Completion taken[VMU_QUEUE];
    int n = s_state.queued;
    // The queue is copied and emptied before any callback runs, so a callback may start a new card
    // call; its completion arrives in the next frame. Without a callback the completions are
    // discarded.
    memcpy(taken, s_state.queue, sizeof taken);
    s_state.queued = 0;
    for (int i = 0; i < n && s_state.callback; ++i)
        s_state.callback(taken[i].drive, taken[i].op, taken[i].result, 0);
}

void vmu_reset()
{
    s_state = State{};
}

s32 buInit(s32, u32 drive_mask, void*, BuInitFn init)
{
    s_state.queued = 0;
    // The callback is cleared here, so the game must set its own after this point, in init or
    // after the return, and before the next vmu_frame, or the connect message is lost.
    s_state.callback = nullptr;
    const char* env = getenv("ZELT_VMU");
    bool named = env && *env;
    // Outside a test run ZELT_VMU has no effect. In a test run it names the card file, and without
    // it there is no card.
    s_state.present = (drive_mask & 1) && (!host_test_run() || named);
    s_state.backed = s_state.present;
    snprintf(s_state.path, sizeof s_state.path, "%s",
             host_test_run() && named ? env : host_save_path("vmu_save_A1.bin"));
    // The blank card comes first, as load_card_file leaves it in place when there is no file to
    // read.
    format();
    if (s_state.present) load_card_file();
    host_at_frame(vmu_frame);
    if (init) init();
    if (s_state.present) queue(0, BU_OP_CONNECT, 15);
    return 0;
}

s32 buExit()
{
    // Completions still queued are no longer delivered, and the next buInit clears them.
    host_frame_hook_remove(vmu_frame);
    return 0;
}

s32 buSetCompleteCallback(BuCompleteFn fn)
{
    s_state.callback = fn;
    return 0;
}

s32 buMountDisk(s32 drive, void*, u32)
{
    // Like the load and save calls, it returns 0 even on failure; the real result comes with the
    // completion.
    queue(drive, BU_OP_MOUNT, card_ok(drive) ? BU_OK : BU_NO_CARD);
    return 0;
}

s32 buUnmount(s32 drive)
{
    return card_ok(drive) ? BU_OK : BU_NO_CARD;
}

s32 buLoadFile(s32 drive, const char* name, void* buffer, s32 blocks)
{
    queue(drive, BU_OP_LOAD, load(drive, name, buffer, 0, blocks));
    return 0;
}

s32 buLoadFileEx(s32 drive, const char* name, void* buffer, s32 first, s32 blocks)
{
    queue(drive, BU_OP_LOAD_PART, load(drive, name, buffer, first, blocks));
    return 0;
}

s32 buSaveFile(s32 drive, const char* name, const void* data, s32 blocks, const BuTime* time,
               u32 flags)
{
    queue(drive, BU_OP_SAVE,
          save_data(drive, name, static_cast<const u8*>(data), blocks, time, flags));
    return 0;
}

s32 buSaveExecFile(s32 drive, const char* name, const void* data, s32 blocks, const BuTime* time,
                   u32 flags)
{
    queue(drive, BU_OP_SAVE_EXEC,
          save_exec(drive, name, static_cast<const u8*>(data), blocks, time, flags));
    return 0;
}

s32 buRewriteExecFile(s32 drive, const char* name, const void* data, s32 first, s32 blocks)
{
    queue(drive, BU_OP_REWRITE_EXEC,
          rewrite_exec(drive, name, static_cast<const u8*>(data), first, blocks));
    return 0;
}

s32 buDefragDisk(s32 drive, void*)
{
    s32 r = defrag(drive);
    queue(drive, BU_OP_DEFRAG, r);
    return r;
}

s32 buIsExistFile(s32 drive, const char* name)
{
    if (!card_ok(drive)) return BU_NO_CARD;
    return find(name) ? BU_OK : BU_NOT_FOUND;
}

// name needs room for 13 bytes: up to 12 characters, with the padding spaces cut off, and the
// terminator. It may be null when only the existence matters.
s32 buFindExecFile(s32 drive, char* name)
{
    if (!card_ok(drive)) return BU_NO_CARD;
    const u8* e = find_exec();
    if (!e) return BU_NOT_FOUND;
    size_t n = NAME_LEN;
    while (n > 0 && e[4 + n - 1] == ' ') --n;
    if (name) {
        memcpy(name, e + 4, n);
        name[n] = 0;
    }
    return BU_OK;
}

// info may be null to ask only whether the file is there. The BCD time is turned back into
// numbers: 0x19, 0x99 gives 19 * 100 + 99 = 1999.
s32 buGetFileInfo(s32 drive, const char* name, BuFileInfo* info)
{
    if (!card_ok(drive)) return BU_NO_CARD;
    const u8* e = find(name);
    if (!e) return BU_NOT_FOUND;
    if (info) {
        *info = BuFileInfo{};
        info->bytes = e_size(e) * VMU_BLOCK;
        info->blocks = e_size(e);
        info->exec = e[0] == TYPE_EXEC;
        info->copy = e[1];
        info->header = rd16(e + 26);
        const u8* t = e + 16;
        info->time = {static_cast<u16>(from_bcd(t[0]) * 100 + from_bcd(t[1])),
                      static_cast<u8>(from_bcd(t[2])),
                      static_cast<u8>(from_bcd(t[3])),
                      static_cast<u8>(from_bcd(t[4])),
                      static_cast<u8>(from_bcd(t[5])),
                      static_cast<u8>(from_bcd(t[6])),
                      static_cast<u8>(from_bcd(t[7]))};
    }
    return BU_OK;
}

s32 buGetFileSize(s32 drive, const char* name)
{
    if (!card_ok(drive)) return BU_NO_CARD;
    const u8* e = find(name);
    if (!e) return BU_NOT_FOUND;
    return e_size(e);
}

s32 buGetDiskFree(s32 drive, s32 kind)
{
    if (!card_ok(drive)) return BU_NO_CARD;
    // The game file must start at block 0 and there can be only one. So its room is the run from
    // there, or 0 once one exists, however many blocks are free elsewhere.
    if (kind == 1) return find_exec() ? 0 : static_cast<s32>(free_run(0));
    return static_cast<s32>(free_blocks());
}

// Lays out header, icons, eyecatch and data one after another and returns the size in whole
// blocks, ready for a save. The buffer must hold that many full blocks, as the last one is padded.
// A null part is filled with zeros but keeps its place.
s32 buMakeBackupFileImage(void* image, const BuFileImageDesc* desc)
{
    if (desc->icon_count < 1 || desc->icon_count > 3 || desc->eyecatch_type > 3)
        return BU_BAD_REQUEST;
    u8* out = static_cast<u8*>(image);
    // The buffer now holds an image of the game's own making, not what a load put there.
    forget_loads(out, IMAGE_MAX);
    memset(out, 0, IMAGE_HEADER);
    // Description and comment, 16 + 32 bytes, are padded with spaces and carry no terminator.
    memset(out, ' ', 48);
    for (int i = 0; i < 16 && desc->description[i]; ++i) out[i] = desc->description[i];
    for (int i = 0; i < 32 && desc->comment[i]; ++i) out[16 + i] = desc->comment[i];
    memcpy(out + 0x30, desc->app_name, 16);
    wr16(out + 0x40, desc->icon_count);
    wr16(out + 0x42, desc->anim_speed);
    wr16(out + 0x44, desc->eyecatch_type);
    u32 size = desc->data_size;
    out[0x48] = static_cast<u8>(size);
    out[0x49] = static_cast<u8>(size >> 8);
    out[0x4A] = static_cast<u8>(size >> 16);
    out[0x4B] = static_cast<u8>(size >> 24);
    if (desc->palette) memcpy(out + 0x60, desc->palette.get(), 32);
    size_t at = IMAGE_HEADER;
    size_t icons = desc->icon_count * VMU_BLOCK;
    if (desc->icons)
        memcpy(out + at, desc->icons.get(), icons);
    else
        memset(out + at, 0, icons);
    at += icons;
    size_t eye = EYECATCH_BYTES[desc->eyecatch_type];
    if (desc->eyecatch)
        memcpy(out + at, desc->eyecatch.get(), eye);
    else
        memset(out + at, 0, eye);
    at += eye;
    if (desc->data)
        memcpy(out + at, desc->data.get(), size);
    else
        memset(out + at, 0, size);
    at += size;
    // The CRC's own field is still zero from the memset above, as the checksum requires, so it
    // must be written after everything it covers. The padding added next is not part of it.
    wr16(out + 0x46, bu_crc16(out, at));
    // Rounds up: one icon, no eyecatch and 1000 bytes of data make 128 + 512 + 1000 = 1640 bytes,
    // so 4 blocks with 408 bytes of padding.
    size_t blocks = (at + VMU_BLOCK - 1) / VMU_BLOCK;
    memset(out + at, 0, blocks * VMU_BLOCK - at);
    return static_cast<s32>(blocks);
}

// desc is written only after the sizes and the CRC have passed; on an error it keeps its old
// contents. Its pointers lead into image, so the buffer must outlive them.
s32 bu_analyze_image(BuFileImageDesc* desc, const u8* image, size_t limit)
{
    if (limit < IMAGE_HEADER) return BU_BAD_IMAGE;
    u32 icons = rd16(image + 0x40), eye_type = rd16(image + 0x44);
    u32 size =
        image[0x48] | image[0x49] << 8 | image[0x4A] << 16 | static_cast<u32>(image[0x4B]) << 24;
    // Checked before the offsets are built: eye_type is an index into EYECATCH_BYTES, and the cap
    // on size keeps the sum small before it is compared with limit.
    if (icons < 1 || icons > 3 || eye_type > 3 || size > IMAGE_DATA_MAX) return BU_BAD_IMAGE;
    size_t eye_at = IMAGE_HEADER + icons * VMU_BLOCK;
    size_t data_at = eye_at + EYECATCH_BYTES[eye_type];
    size_t end = data_at + size;
    if (end > limit) return BU_BAD_IMAGE;
    // The CRC covers the image with its own field taken as zero.
    u8 head[IMAGE_HEADER];
    // The header is copied so that its CRC field can be zeroed without touching the image, which
    // is const; the checksum then goes on over the rest of the image.
    memcpy(head, image, IMAGE_HEADER);
    wr16(head + 0x46, 0);
    u16 crc =
        crc_update(crc_update(0, head, IMAGE_HEADER), image + IMAGE_HEADER, end - IMAGE_HEADER);
    if (crc != rd16(image + 0x46)) return BU_BAD_CRC;
    *desc = BuFileImageDesc{};
    // The text fields are one byte longer than what is copied, and that byte stays 0 from the
    // clearing above, which ends the string. Padding spaces are kept.
    memcpy(desc->description, image, 16);
    memcpy(desc->comment, image + 0x10, 32);
    memcpy(desc->app_name, image + 0x30, 16);
    desc->palette = image + 0x60;
    desc->icons = image + IMAGE_HEADER;
    desc->icon_count = static_cast<u16>(icons);
    desc->anim_speed = rd16(image + 0x42);
    desc->eyecatch = eye_type ? image + eye_at : nullptr;
    desc->eyecatch_type = static_cast<u16>(eye_type);
    desc->data = image + data_at;
    desc->data_size = size;
    return BU_OK;
}

s32 buAnalyzeBackupFileImage(BuFileImageDesc* desc, const void* image)
{
    return bu_analyze_image(desc, static_cast<const u8*>(image), image_limit(image));
}
