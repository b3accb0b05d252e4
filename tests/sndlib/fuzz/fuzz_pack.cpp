// libFuzzer target: driver image words and pack headers through the pack bookkeeping. Its
// seeds are runs of loads and frees of the tests' packs, with the stand-in driver running
// (either sound RAM size) and with sound off, in the entry's form: bytes 0-15 the set-up,
// then 13-byte records of a slot byte (bit 7: free) and a pack header's id and size words.
#include "tests/fixtures/game_files.h"
#include "tests/sndlib/fuzz/fuzz_entries.h"
#include "tests/support/fuzz_seeds.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_pack(data, size);
    return 0;
}

namespace {
void put32(std::string& s, size_t at, u32 v)
{
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

std::string run(u32 w0, u32 w4, u32 w8)
{
    std::string in(16, '\0');
    put32(in, 0, w0);
    put32(in, 4, w4);
    put32(in, 8, w8);
    in[12] = 2; // streams: two mono, one stereo
    in[13] = 1;
    // slot, id, the size the header claims (0: the pack's own 16 bytes)
    const u32 steps[][3] = {{0, 1, 0},  {1, 2, 0}, {2, 3, 0}, {0x81, 0, 0}, {1, 4, 0},
                            {3, 5, 64}, {7, 6, 0}, {9, 7, 0}, {0x80, 0, 0}, {0, 8, 0}};
    for (const auto& s : steps) {
        std::vector<u8> pack = build_dtpk(s[1]);
        if (s[2]) put_le32(pack, 8, s[2]);
        in += static_cast<char>(s[0]);
        in.append(reinterpret_cast<const char*>(pack.data()) + 4, 8);
    }
    return in;
}
} // namespace

std::vector<std::string> fuzz_seeds()
{
    // Byte 1 odd: the stand-in driver, with its pack area moved by word 8; byte 0 odd: 8 MiB
    // of sound RAM. Byte 1 even: sound off, words 0, 4 and 8 the image's size, stream and
    // pack area words.
    return {run(0x0100, 0, 0x20000), run(0x0101, 0, 0x40000), run(0x10000, 0x1000, 0x100000)};
}
