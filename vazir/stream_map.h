/* The arcade build's cartridge file table as this program lays it out: which file each row
   holds, where it lies in the cartridge image, how many bytes it may hold and where the game
   reads it to. The arcade build compiles its table (stream_tbl) from it, the cartridge's
   check of a set before the start takes the table and its places from it, and the tools
   that make synthetic ROM sets place their files by it, so all three always agree; a set
   carries the table's identity in its cartridge header.

   A row is {ROM offset with bit 31 set for packed data, size}. Sizes are capacities: a file
   shorter than its row is padded with zeros, and the game reads the whole row. Rows are laid
   out from the first mask ROM up in table order, each on a 256-byte boundary, around the
   places the image keeps for other uses; the name pictures sit at their fixed place in the
   opening pictures' block. */
#pragma once
#include "platform/types.h"

#include <array>

namespace stream_map {

constexpr int ROWS = 834;
constexpr u32 PACKED = 0x80000000u;

constexpr u32 ROM_SIZE = 0x8800000;
constexpr u32 HEADER_END = 0x500;     /* the cartridge header */
constexpr u32 PROGRAM_END = 0x400000; /* the program ROM */
constexpr u32 COPY_START = 0x400000;  /* a second copy of 0x1200000-0x15FFFFF */
constexpr u32 COPY_END = 0x800000;
constexpr u32 RESIDENT_ROM = 0x250000; /* the resident block, read whole at start-up */
constexpr u32 RESIDENT_SIZE = 0xF0000;
constexpr u32 NAME_BLOCK_ROM = 0x23AC520; /* the opening pictures' second part */
constexpr u32 NAME_BLOCK_SIZE = 0x200000;
constexpr u32 FF_GAP_START = 0x7C00000; /* 0xFF bytes up to the interleaved ROMs */
constexpr u32 FF_GAP_END = 0x8000000;

/* What a row holds (the synthetic sets build each kind's content). */
enum Kind : u8 {
    K_EMPTY,
    K_DRIVER,     /* the sound driver */
    K_SPRITE_SET, /* a sprite-set file: records, then texture data */
    K_PICTURE,    /* word-LZ packed picture data */
    K_PACK,       /* a sound pack */
    K_STREAM,     /* a music stream played from the ROM: a stream header, then samples */
    K_NAME,       /* a name picture inside the opening pictures' block */
    K_PL_DATA,    /* a character's data block (five offsets, then its blocks) */
    K_FACE,       /* a character's face pictures */
    K_POL,        /* a model file */
    K_TEX,        /* the texture data of the model file in the row before */
    K_PLAIN,      /* data of its own format */
};

/* One run of rows of the same kind and size: first row, rows, bytes each, packed, where the
   game reads the first row to (0: never read whole) and how many bytes that place holds. */
struct Run {
    u16 first, count;
    u32 size;
    u32 packed;
    Kind kind;
    u32 dest, room;
};

constexpr Run RUNS[] = {
    /* first, count, size, packed, kind, dest, room */
    {0, 1, 0x20000, 0, K_DRIVER, 0x0CC00000, 0x200000},       /* 0 sound driver */
    {1, 1, 0x13000, 0, K_SPRITE_SET, 0x0CE0A000, 0x13000},    /* 1 font textures */
    {2, 1, 0x2FE0, PACKED, K_SPRITE_SET, 0x0CE1D000, 0x3000}, /* 2 sprite textures */
    {62, 1, 0x80000, 0, K_PICTURE, 0x0CC00000, 0x200000},     /* 62 staff pictures */
    {63, 59, 0x30000, 0, K_PACK, 0x0DB00000, 0x30000},        /* 63 + c character packs */
    {122, 1, 0x40000, 0, K_PACK, 0x0C420000, 0x100000},       /* 122 staff credits pack */
    {123, 1, 0x40000, 0, K_PACK, 0x0C420000, 0x100000},       /* 123 extra pack */
    {124, 14, 0x100000, 0, K_STREAM, 0, 0},                   /* 124 music */
    {138, 1, 0x80000, 0, K_PICTURE, 0x0CC00000, 0x200000},    /* 138 select pictures */
    {139, 2, 0x20000, 0, K_SPRITE_SET, 0x0CE60000, 0x20000},  /* 139 select sprites */
    {141, 56, 0x9000, 0, K_NAME, 0, 0},                       /* 141 name pictures */
    {197, 59, 0xC0000, 0, K_PL_DATA, 0x0C420000, 0x130000},   /* 197 + c character data */
    {256, 59, 0x8000, 0, K_FACE, 0x0C568000, 0x8000},         /* 256 + c face pictures */
    {787, 1, 0x28000, 0, K_POL, 0x0DA00000, 0x28000},         /* 787 effect models */
    {788, 1, 0x5C000, 0, K_TEX, 0x0D026000, 0x5C000},         /* 788 their textures */
    {789, 1, 0x30000, 0, K_POL, 0x0D82D000, 0x30000},         /* 789 stage 0 models */
    {790, 1, 0x40000, 0, K_PLAIN, 0x0D85D000, 0x123000},      /* 790 stage 0 data */
    {791, 1, 0x30000, 0, K_POL, 0x0D82D000, 0x30000},         /* 791 stage 1 */
    {792, 1, 0x40000, 0, K_PLAIN, 0x0D85D000, 0x123000},      /* 792 */
    {793, 1, 0x30000, 0, K_POL, 0x0D82D000, 0x30000},         /* 793 stage 2 */
    {794, 1, 0x40000, 0, K_PLAIN, 0x0D85D000, 0x123000},      /* 794 */
    {795, 1, 0x30000, 0, K_POL, 0x0D82D000, 0x30000},         /* 795 stage 3 */
    {796, 1, 0x40000, 0, K_PLAIN, 0x0D85D000, 0x123000},      /* 796 */
    {797, 1, 0x30000, 0, K_POL, 0x0D82D000, 0x30000},         /* 797 stage 4 */
    {798, 1, 0x40000, 0, K_PLAIN, 0x0D85D000, 0x123000},      /* 798 */
    {799, 1, 0x30000, 0, K_POL, 0x0D82D000, 0x30000},         /* 799 stage 5 */
    {800, 1, 0x40000, 0, K_PLAIN, 0x0D85D000, 0x123000},      /* 800 */
    {801, 1, 0x30000, 0, K_POL, 0x0D82D000, 0x30000},         /* 801 stage 6 */
    {802, 1, 0x40000, 0, K_PLAIN, 0x0D85D000, 0x123000},      /* 802 */
    {803, 1, 0x30000, 0, K_POL, 0x0D82D000, 0x30000},         /* 803 stage 7 */
    {804, 1, 0x40000, 0, K_PLAIN, 0x0D85D000, 0x123000},      /* 804 */
    {805, 1, 0x30000, 0, K_POL, 0x0D82D000, 0x30000},         /* 805 stage 8 */
    {806, 1, 0x40000, 0, K_PLAIN, 0x0D85D000, 0x123000},      /* 806 */
    {807, 1, 0x17000, 0, K_POL, 0x0D082000, 0x17000},         /* 807 gauge models */
    {808, 1, 0x2D000, 0, K_TEX, 0x0D099000, 0x2D000},         /* 808 */
    {809, 1, 0x1F000, 0, K_POL, 0x0D0C6000, 0x1F000},         /* 809 select models */
    {810, 1, 0x100000, 0, K_TEX, 0x0D0E5000, 0x177000},       /* 810 */
    {811, 1, 0xBFE0, PACKED, K_POL, 0x0D25C000, 0xC000},      /* 811 opening models */
    {812, 1, 0x40000, PACKED, K_TEX, 0x0D268000, 0x49000},    /* 812 */
    {813, 1, 0x1FE0, PACKED, K_POL, 0x0D2B1000, 0x2000},      /* 813 common models */
    {814, 1, 0x7FE0, PACKED, K_TEX, 0x0D2B3000, 0x8000},      /* 814 common textures */
    {815, 1, 0xB000, 0, K_POL, 0x0D7CC000, 0xB000},           /* 815 staff models */
    {816, 1, 0x40000, 0, K_TEX, 0x0D7D7000, 0x56000},         /* 816 */
    {817, 1, 0x2E000, 0, K_POL, 0x0D2BB000, 0x2E000},         /* 817 ranking models */
    {818, 1, 0x80000, 0, K_TEX, 0x0D2E9000, 0xE5000},         /* 818 ranking data */
    {819, 1, 0x80000, 0, K_POL, 0x0DA28000, 0xD8000},         /* 819 second models */
    {820, 1, 0x80000, 0, K_TEX, 0x0D3CE000, 0x100000},        /* 820 their textures */
    {821, 1, 0x27000, 0, K_POL, 0x0D4CE000, 0x27000},         /* 821 */
    {822, 1, 0x100000, 0, K_TEX, 0x0D4F5000, 0x1D7000},       /* 822 */
    {823, 1, 0x14000, 0, K_POL, 0x0D6CC000, 0x14000},         /* 823 */
    {824, 1, 0x40000, 0, K_TEX, 0x0D6E0000, 0x40000},         /* 824 */
    {825, 1, 0x1000, 0, K_PLAIN, 0x0D720000, 0x1000},         /* 825 screen 14, region 0 */
    {826, 1, 0x80000, 0, K_PICTURE, 0x0D721000, 0x88000},     /* 826 */
    {827, 1, 0xCFE0, PACKED, K_POL, 0x0D7A9000, 0xD000},      /* 827 */
    {828, 1, 0x16000, 0, K_TEX, 0x0D7B6000, 0x16000},         /* 828 */
    {829, 1, 0x1000, 0, K_PLAIN, 0x0D720000, 0x1000},         /* 829 screen 14, others */
    {830, 1, 0x80000, 0, K_PICTURE, 0x0D721000, 0x88000},     /* 830 */
    {831, 1, 0x100000, 0, K_PACK, 0x0CC00000, 0x200000},      /* 831 common pack, bank 1 */
    {832, 1, 0x100000, 0, K_PACK, 0x0C420000, 0x100000},      /* 832 common pack, bank 0 */
    {833, 1, 0x100000, 0, K_PICTURE, 0x0C420000, 0x100000},   /* 833 opening pictures */
};

/* The rows the game reads at power-on, both regions' screen 14 among them: it cannot go on
   without them. */
constexpr u16 POWER_ON_ROWS[] = {
    787, 788, 807, 808, 809, 810, 811, 812, 813, 814, 817, 818, 819,
    820, 821, 822, 823, 824, 825, 826, 829, 830, 827, 828, 815, 816,
};

/* Rows read to a second place as well: row, place, bytes there. */
struct Place {
    u16 row;
    u32 dest, room;
};
constexpr Place SECOND_PLACES[] = {
    {813, 0x0CE08000, 0x2000}, /* at start-up, before the resident read */
    {814, 0x0CE00000, 0x8000},
};

struct Row {
    u32 rom, size;
};
using Table = std::array<Row, ROWS>;

/* Bytes a read of the row writes: a packed read rounds its size down to 32 and adds 32. */
constexpr u32 read_size(u32 size, bool packed)
{
    return packed ? (size & ~31u) + 32 : size;
}

constexpr bool overlaps(u32 a, u32 n, u32 start, u32 end)
{
    return a < end && a + n > start;
}

/* The next place at or after at where n bytes fit clear of the image's kept places. */
constexpr u32 place_after(u32 at, u32 n)
{
    const u32 kept[][2] = {
        {COPY_START, COPY_END},
        {NAME_BLOCK_ROM, NAME_BLOCK_ROM + NAME_BLOCK_SIZE},
        {FF_GAP_START, FF_GAP_END},
    };
    for (bool moved = true; moved;) {
        moved = false;
        at = (at + 0xFF) & ~0xFFu;
        for (const auto& k : kept)
            if (overlaps(at, n, k[0], k[1])) at = k[1], moved = true;
    }
    return at;
}

constexpr Table table()
{
    Table t{};
    u32 at = COPY_END;
    for (const Run& r : RUNS) {
        for (u32 i = 0; i < r.count; ++i) {
            u32 rom;
            if (r.kind == K_NAME) {
                rom = NAME_BLOCK_ROM + i * r.size;
            } else {
                rom = place_after(at, r.size);
                at = rom + r.size;
            }
            t[r.first + i] = {rom | r.packed, r.size};
        }
    }
    return t;
}

/* The table's identity: the standard CRC-32 of its rows as little-endian bytes. */
constexpr u32 identity(const Table& t)
{
    u32 crc = 0xFFFFFFFFu;
    for (const Row& r : t)
        for (u32 w : {r.rom, r.size})
            for (int b = 0; b < 4; ++b) {
                crc ^= (w >> (8 * b)) & 0xFF;
                for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
            }
    return ~crc;
}

/* The run that holds row n, or null for an empty row. */
constexpr const Run* run_of(int n)
{
    for (const Run& r : RUNS)
        if (n >= r.first && n < r.first + r.count) return &r;
    return nullptr;
}

/* Whether every row lies inside the image, clear of the header, the resident block, the
   copy and the 0xFF gap (the name pictures inside their block), no two rows share a byte,
   and every read fits the place it goes to. */
constexpr bool table_ok(const Table& t)
{
    for (int n = 0; n < ROWS; ++n) {
        const Run* r = run_of(n);
        const u32 rom = t[n].rom & ~PACKED, size = t[n].size;
        if (!r) {
            if (t[n].rom || size) return false;
            continue;
        }
        if (rom > ROM_SIZE || size > ROM_SIZE - rom) return false;
        if (rom < HEADER_END || overlaps(rom, size, RESIDENT_ROM, RESIDENT_ROM + RESIDENT_SIZE) ||
            overlaps(rom, size, COPY_START, COPY_END) ||
            overlaps(rom, size, FF_GAP_START, FF_GAP_END))
            return false;
        const bool in_names =
            rom >= NAME_BLOCK_ROM && rom + size <= NAME_BLOCK_ROM + NAME_BLOCK_SIZE;
        if ((r->kind == K_NAME) != in_names) return false;
        if (r->kind != K_NAME &&
            overlaps(rom, size, NAME_BLOCK_ROM, NAME_BLOCK_ROM + NAME_BLOCK_SIZE))
            return false;
        if (r->dest && read_size(size, r->packed) > r->room) return false;
        for (int m = 0; m < n; ++m) {
            const u32 other = t[m].rom & ~PACKED;
            if (t[m].size && size && overlaps(rom, size, other, other + t[m].size)) return false;
        }
    }
    for (const Place& p : SECOND_PLACES) {
        const Run* r = run_of(p.row);
        if (!r || read_size(t[p.row].size, r->packed) > p.room) return false;
    }
    return true;
}

/* The bytes the place of row n holds (0: the row is never read whole). */
constexpr u32 room_of(int n)
{
    const Run* r = run_of(n);
    return r && r->dest ? r->room : 0u;
}

constexpr int packed_rows(const Table& t)
{
    int n = 0;
    for (const Row& r : t) n += (r.rom & PACKED) != 0;
    return n;
}

} /* namespace stream_map */
