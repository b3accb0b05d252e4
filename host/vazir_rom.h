// The arcade ROM set: one linear cartridge image read through a block cache.
#pragma once
#include "host/platform/types.h"

constexpr u32 VAZIR_ROM_SIZE = 0x8800000;

// Null when the folder holds a usable set, else the name of the first missing file.
const char* vazir_rom_check(const char* folder);
int vazir_rom_open(const char* folder);
// 1 when length bytes at address were copied, 0 when the ROM is not open or the range
// lies outside it.
int vazir_rom_read(u32 address, void* dest, u32 length);
void vazir_rom_close();
u32 vazir_rom_size();
