// Sound packs: eight slots of game data back to back in the pack area of sound RAM. Loading
// or freeing a pack moves the packs of higher slots; the driver stops using pack memory
// for the move (the handshake through mailbox words 0xB0 and 0xB4) and does the block move.
#include "sound/snd.h"

#include "platform/log.h"
#include "sound/aica.h"
#include "sound/arm7.h"

#include <cstring>

namespace {
constexpr u32 SH4_TO_ARM = 0x5F800000;
constexpr u32 HEADER_SIZE = 12;
constexpr u32 REQ_HANDSHAKE = 0x000018A0;
constexpr u32 REQ_BLOCK_MOVE = 0x002000A0;

struct State {
    u32 base;
    u32 mem_size;
    u32 used;
    SndPackSlot slot[8];
};
State s_state;

u32 le32(const u8* p)
{
    return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
           static_cast<u32>(p[3]) << 24;
}

struct Hooks {
    Hooks() { snd_call_begin(); }
    ~Hooks() { snd_call_end(); }
};

// The checks shared by both loads: 0, or the result to give. Data that is no pack, or a pack
// that does not fit, is refused with a line.
s32 load_check(const u8* pack, s32 slot)
{
    if (static_cast<u32>(slot) > 7) return -1;
    if (!pack) return -2;
    if (memcmp(pack, "DTPK", 4) != 0) {
        host_log("sound: the data for pack slot %d is not a sound pack", slot);
        return -2;
    }
    if (s_state.slot[slot].id != -1) return -3;
    // Sizes are unsigned: a pack that claims less than its own header, or more than the
    // room left, does not fit.
    u32 size = le32(pack + 8);
    if (size < HEADER_SIZE) {
        host_log("sound: the pack for slot %d claims %X bytes, less than its head", slot, size);
        return -4;
    }
    if (size > s_state.mem_size - s_state.used) {
        host_log("sound: the pack for slot %d claims %X bytes; %X are free", slot, size,
                 s_state.mem_size - s_state.used);
        return -4;
    }
    return 0;
}

s32 block_move(u32 source, u32 dest, u32 length)
{
    snd_set_word(0x90, source + SH4_TO_ARM);
    snd_set_word(0x94, dest + SH4_TO_ARM);
    snd_set_word(0x98, length);
    if (snd_request_now(REQ_BLOCK_MOVE) != 0) return SND_TIMEOUT;
    return snd_wait_for(0x98, 1);
}

s32 resume()
{
    snd_set_word(0xB0, 1);
    s32 r = snd_wait_for(0xB4, 1);
    snd_set_word(0xB0, 0);
    return r;
}

s32 pack_free(s32 slot)
{
    if (static_cast<u32>(slot) > 7) return -1;
    SndPackSlot& s = s_state.slot[slot];
    if (s.id == -1) return -2;
    s.id = -1;
    snd_set_word(0x60 + 4 * static_cast<u32>(slot), 0xFFFFFFFFu);
    s_state.used -= s.size;
    u32 first = 0, move = 0;
    bool any = false;
    for (int i = slot + 1; i < 8; ++i) {
        SndPackSlot& h = s_state.slot[i];
        if (h.id == -1) continue;
        if (!any) first = h.address;
        any = true;
        h.address -= s.size;
        move += h.size;
    }
    if (!snd_enabled()) return 0;
    if (snd_request_now(REQ_HANDSHAKE) != 0) return SND_TIMEOUT;
    if (snd_wait_for(0xB4, 0) != 0) return SND_TIMEOUT;
    if (any && block_move(first, first - s.size, move) != 0) return SND_TIMEOUT;
    return resume();
}
} // namespace

void snd_pack_reset()
{
    s_state = State{};
    for (auto& s : s_state.slot) s = {-1, 0, 0};
}

void snd_pack_setup(u32 area, u32 ram_size)
{
    snd_pack_reset();
    for (u32 i = 0; i < 8; ++i) snd_set_word(0x60 + 4 * i, 0xFFFFFFFFu);
    s_state.base = area - SH4_TO_ARM;
    // A pack area that leaves no room below the top 16 KiB holds no packs.
    s_state.mem_size = area < ram_size && ram_size - area > 0x4000 ? ram_size - area - 0x4000 : 0;
}

u32 snd_pack_mem_size()
{
    return s_state.mem_size;
}

u32 snd_pack_base()
{
    return s_state.base;
}

const SndPackSlot* snd_pack_slot(int slot)
{
    return static_cast<u32>(slot) < 8 ? &s_state.slot[slot] : nullptr;
}

s32 nlsndRemainMem()
{
    return static_cast<s32>(s_state.mem_size - s_state.used);
}

s32 nlsndPackLoad(const void* pack_ptr, s32 slot)
{
    Hooks hooks;
    const u8* pack = static_cast<const u8*>(pack_ptr);
    if (s32 r = load_check(pack, slot)) return r;
    u32 size = le32(pack + 8);
    u32 id = le32(pack + 4);
    SndPackSlot& s = s_state.slot[slot];
    s_state.used += size;
    s.size = size;
    s.id = static_cast<s32>(id);
    snd_set_word(0x60 + 4 * static_cast<u32>(slot), id);
    u32 address = s_state.base;
    for (int i = slot - 1; i >= 0; --i) {
        const SndPackSlot& l = s_state.slot[i];
        if (l.id == -1) continue;
        if (l.address + l.size != 0) address = l.address + l.size;
        break;
    }
    s.address = address;
    u32 move = 0;
    for (int i = slot + 1; i < 8; ++i) {
        SndPackSlot& h = s_state.slot[i];
        if (h.id == -1) continue;
        h.address += size;
        move += h.size;
    }
    if (!snd_enabled()) return 0;
    if (snd_request_now(REQ_HANDSHAKE) != 0) return SND_TIMEOUT;
    if (snd_wait_for(0xB4, 0) != 0) return SND_TIMEOUT;
    if (move && block_move(address, address + size, move) != 0) return SND_TIMEOUT;
    if (aica_ram) {
        u32 o = (address + SH4_TO_ARM) & aica_ram_mask;
        u32 n = size & ~3u;
        // The copy stays inside sound RAM whatever the layout says, and reads no further than
        // the pack's buffer: a header that claims more than is there leaves the rest zero.
        if (n > aica_ram_mask + 1 - o) n = aica_ram_mask + 1 - o;
        u32 have = snd_source_bytes(pack, n);
        if (have < n) {
            host_log("sound: the pack for slot %d claims %X bytes; %X are there", slot, size, have);
            memset(aica_ram + o + have, 0, n - have);
        }
        memcpy(aica_ram + o, pack, have);
        arm7_code_written(address & aica_ram_mask & 0xFFFFFF, size);
    }
    return resume();
}

s32 nlsndPackLoad_Open(const void* pack, s32 slot)
{
    {
        Hooks hooks;
        if (s32 r = load_check(static_cast<const u8*>(pack), slot)) return r;
    }
    nlsndPackLoad(pack, slot);
    return 0;
}

s32 nlsndPackLoadStatus()
{
    return -1;
}

s32 nlsndPackFree(s32 slot)
{
    Hooks hooks;
    return pack_free(slot);
}

s32 nlsndPackFreeBG(s32 slot)
{
    Hooks hooks;
    if (static_cast<u32>(slot) > 7) return -1;
    if (s_state.slot[slot].id == -1) return -2;
    pack_free(slot);
    return 0;
}
