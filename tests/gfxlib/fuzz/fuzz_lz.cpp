// libFuzzer target: fuzz_lz.
#include "tests/gfxlib/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz_lz(data, size);
}
