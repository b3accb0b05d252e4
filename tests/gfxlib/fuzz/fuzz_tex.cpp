// libFuzzer target: fuzz_tex_decode. Its seeds are textures of every kind, in the layouts
// the tests' texture builders write, in the entry's form: byte 0 the kind (byte % 15) and the
// colour format (byte >> 4), bytes 1-4 width - 1 and height - 1, then the texture's data.
#include "tests/fixtures/game_files.h"
#include "tests/gfxlib/fuzz/fuzz_entries.h"
#include "tests/support/fuzz_seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz_tex_decode(data, size);
}

std::vector<std::string> fuzz_seeds()
{
    std::vector<std::string> seeds;
    const u16 sizes[][2] = {{8, 8}, {32, 32}, {64, 16}};
    for (u32 kind = 0; kind < 15; ++kind) {
        // The palette kinds with their palette formats, the others with the 16-bit ones.
        const u32 format = kind == 5 || kind == 6 ? 5 : kind == 7 || kind == 8 ? 6 : kind % 3;
        int head = -1;
        for (int b = 0; b < 256 && head < 0; ++b)
            if (static_cast<u32>(b) % 15 == kind && static_cast<u32>(b) >> 4 == format) head = b;
        if (head < 0) continue;
        for (const auto& s : sizes) {
            TexOpts t{s[0], s[1], kind << 8 | format};
            std::vector<u8> texels = tex_file_data(kind, 0, t);
            std::string in = {static_cast<char>(head), static_cast<char>(s[0] - 1), 0,
                              static_cast<char>(s[1] - 1), 0};
            in.append(texels.begin(), texels.end());
            seeds.push_back(in);
        }
    }
    return seeds;
}
