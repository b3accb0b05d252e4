// libFuzzer target: driver image words and pack headers through the pack bookkeeping.
#include "tests/sndlib/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_pack(data, size);
    return 0;
}
