// libFuzzer target: ADX headers and streams through the player.
#include "tests/sndlib/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_adx(data, size);
    return 0;
}
