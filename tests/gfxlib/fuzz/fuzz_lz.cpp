// libFuzzer target: fuzz_lz.
#include "tests/gfxlib/fuzz/fuzz_entries.h"

// The board layer links against the host program's present; nothing is shown here.
void host_present() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz_lz(data, size);
}
