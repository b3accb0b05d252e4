// The memory card's file image analyser, on images of the length given.
#include "dc/dc_vmu.h"
#include "tests/disc/fuzz/fuzz.h"

#include <cstdlib>
#include <cstring>

// The analyser hands back 32-bit console pointers: the image lies in static storage.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    static uint8_t s_image[256 * 1024];
    if (size > sizeof s_image) size = sizeof s_image;
    memcpy(s_image, input, size);
    const uint8_t* data = s_image;
    BuFileImageDesc d;
    if (bu_analyze_image(&d, data, size) == 0) {
        const uint8_t* end = d.data.get() + d.data_size;
        if (end > data + size || d.icon_count < 1 || d.icon_count > 3) abort();
    }
    return 0;
}

std::vector<std::string> fuzz_seeds()
{
    static uint8_t parts[3 * 512 + 8064 + 2000];
    for (size_t i = 0; i < sizeof parts; ++i) parts[i] = static_cast<uint8_t>(i * 7);
    std::vector<std::string> seeds;
    for (uint16_t eye = 0; eye < 4; ++eye) {
        BuFileImageDesc d{};
        memcpy(d.description, "SEED", 4);
        d.palette = parts;
        d.icons = parts;
        d.icon_count = static_cast<uint16_t>(1 + eye % 3);
        d.eyecatch = parts;
        d.eyecatch_type = eye;
        d.data = parts;
        d.data_size = 100u + eye * 600;
        static uint8_t image[16384];
        s32 blocks = buMakeBackupFileImage(image, &d);
        seeds.emplace_back(reinterpret_cast<char*>(image), static_cast<size_t>(blocks) * 512);
    }
    return seeds;
}
