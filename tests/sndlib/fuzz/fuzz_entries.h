// Fuzz entries of the sound library: ADX files through the player, pack headers and driver
// image words through the pack and stream bookkeeping.
#pragma once
#include <cstddef>
#include <cstdint>

void fuzz_adx(const uint8_t* data, size_t size);
void fuzz_pack(const uint8_t* data, size_t size);
