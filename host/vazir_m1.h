// Packed reads from the cartridge.
#pragma once
#include "host/platform/types.h"

// Produces exactly length bytes at dest from the packed stream at rom_offset.
int vazir_m1_read(u32 rom_offset, void* dest, u32 length);
