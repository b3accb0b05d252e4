// Packed reads: the decoder is not written yet, so a packed read produces zeros.
#include "host/vazir_m1.h"

#include "host/host.h"
#include "host/vazir_rom.h"

#include <cstring>

int vazir_m1_read(u32 rom_offset, void* dest, u32 length)
{
    if (rom_offset >= vazir_rom_size()) host_log("packed read past the ROM's end: %08X", rom_offset);
    memset(dest, 0, length);
    return 0;
}
