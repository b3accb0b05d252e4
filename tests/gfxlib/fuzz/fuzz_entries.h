// Fuzz entries for the decoders that read the user's data: texture decode, the LZ format
// and the model walk. Each takes any bytes; the libFuzzer targets and a smoke test call them.
#pragma once
#include <cstddef>
#include <cstdint>

int fuzz_tex_decode(const uint8_t* data, size_t size);
int fuzz_lz(const uint8_t* data, size_t size);
int fuzz_model(const uint8_t* data, size_t size);
