// Fuzz entries of the sound library: ADX files through the player, pack headers and driver
// image words through the pack and stream bookkeeping, the copy into sound RAM and the
// driver's handshake.
#pragma once
#include "platform/types.h"
#include <cstddef>
#include <cstdint>

void fuzz_adx(const uint8_t* data, size_t size);
void fuzz_pack(const uint8_t* data, size_t size);
// The last bytes of main RAM (mapped here when nothing mapped it yet), followed by a page
// that cannot be read; null when main RAM cannot be had.
u8* ram_tail(size_t bytes);
