// libFuzzer target: fuzz_lz. Its seeds are data packed by the tests' LZ packer, in the
// entry's form: bytes 0-1 the unpacked size - 1, then the packed bytes.
#include "tests/fixtures/lz_pack.h"
#include "tests/gfxlib/fuzz/fuzz_entries.h"
#include "tests/support/fuzz_seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz_lz(data, size);
}

std::vector<std::string> fuzz_seeds()
{
    std::vector<std::vector<u8>> plain(4);
    for (int i = 0; i < 60; ++i)
        for (char c : "tiles of sprites, " + std::to_string(i % 7))
            plain[0].push_back(static_cast<u8>(c));
    plain[1].assign(4096, 0);
    u32 x = 1;
    for (int i = 0; i < 1500; ++i)
        plain[2].push_back(static_cast<u8>((x = x * 1103515245 + 12345) >> 24));
    plain[3] = {7};
    std::vector<std::string> seeds;
    for (const std::vector<u8>& p : plain) {
        std::vector<u8> packed = lz_pack(p);
        const size_t want = p.size() - 1;
        std::string in = {static_cast<char>(want), static_cast<char>(want >> 8)};
        in.append(packed.begin(), packed.end());
        seeds.push_back(in);
    }
    return seeds;
}
