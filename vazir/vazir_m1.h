// Packed reads from the cartridge: a scrambled bit stream of a 111-byte dictionary and one
// prefix code per output byte.
#pragma once
#include "platform/types.h"
constexpr u32 VAZIR_M1_KEY = 0x3d5a9e27;
constexpr int VAZIR_M1_DICT = 111;

// Produces exactly length bytes at dest from the packed stream at rom_offset: 0, or -1 (and
// all zeros) when the offset lies past the ROM's end.
int vazir_m1_read(u32 rom_offset, void* dest, u32 length);
