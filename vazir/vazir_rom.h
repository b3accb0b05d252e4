// The arcade ROM set: one linear cartridge image read through a block cache, served from the
// assembled image "tavok.bin" or straight from the 17 loose ROM files; a zip of the files is
// assembled into the image the first time it is needed.
#pragma once
#include "platform/types.h"
constexpr u32 VAZIR_ROM_SIZE = 0x8800000;
constexpr u32 VAZIR_ROM_BLOCK = 0x10000;
constexpr u32 VAZIR_ROM_BLOCKS = VAZIR_ROM_SIZE / VAZIR_ROM_BLOCK;
constexpr int VAZIR_ROM_FILES = 17;

// One ROM file of the set and where it lies in the image (the last one is interleaved with
// the one before it above 0x8000000).
struct VazirRomFile {
    const char* name;
    u32 offset;
    u32 size;
};
extern const VazirRomFile vazir_rom_files[VAZIR_ROM_FILES];

// The memory the block cache may use, read at every open (the whole image by default).
extern u32 vazir_rom_cache_bytes;

// Null when the folder holds a usable set, else the name of the first missing file. A zip
// whose directory does not hold the set leaves its reason in vazir_rom_problem().
const char* vazir_rom_check(const char* folder);
// Assembles "tavok.bin" when the folder holds the set only as a zip: 1 when the set can be
// opened, else 0 with the reason in vazir_rom_problem().
int vazir_rom_prepare(const char* folder);
// Why the last check, prepare or open could not use the set's zip or make the image from it
// ("tavok.zip cannot be used: ..."), or null.
const char* vazir_rom_problem();
int vazir_rom_open(const char* folder);
// 1 when the open set is read from "tavok.bin", 0 from the loose files or when closed.
int vazir_rom_image_in_use();
// Makes "tavok.bin" again, from the loose ROM files when the folder holds them all, else from
// the set's zip, replacing the old image in one step (the set is closed first): 1 when made,
// 0 when there is nothing to make it from, -1 when the making failed (the reason in
// vazir_rom_problem()).
int vazir_rom_remake(const char* folder);
// 1 when length bytes at address were copied, 0 when the ROM is not open or the range
// lies outside it.
int vazir_rom_read(u32 address, void* dest, u32 length);
void vazir_rom_close();
u32 vazir_rom_size();
// Back to the start state (restart).
void vazir_rom_reset();
// Blocks read from disk since the open (tests and benchmarks).
u32 vazir_rom_misses();
