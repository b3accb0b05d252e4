// libFuzzer target: fuzz_tex_decode.
#include "tests/gfxlib/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz_tex_decode(data, size);
}
