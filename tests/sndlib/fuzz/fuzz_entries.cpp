// Fuzz entries: an ADX file played for a few frames from a disc folder, and a driver image's
// words with a run of pack loads and frees whose headers come from the input.
#include "tests/sndlib/fuzz/fuzz_entries.h"

#include "host/dc_gd.h"
#include "sound/dc_adx.h"
#include "sound/snd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
const std::string& folder()
{
    static const std::string s_dir = [] {
        char t[] = "/tmp/zelt_fuzz_adx_XXXXXX";
        const char* d = mkdtemp(t);
        return std::string(d ? d : "/tmp");
    }();
    return s_dir;
}

uint32_t word(const uint8_t* d, size_t size, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(at + i < size ? d[at + i] : 0) << (8 * i);
    return v;
}
} // namespace

void fuzz_adx(const uint8_t* data, size_t size)
{
    std::string path = folder() + "/f.adx";
    if (FILE* f = fopen(path.c_str(), "wb")) {
        if (size) fwrite(data, 1, size, f);
        fclose(f);
    }
    setenv("ZELT_SOUND", "1", 1);
    snd_reset();
    gd_set_root(folder().c_str());
    AdxPlayer* p = ADXT_Create(0, nullptr, 0);
    ADXT_SetOutVol(p, static_cast<int32_t>(word(data, size, 20)));
    ADXT_StartFname(p, "f.adx");
    static s16 out[2 * 2048];
    for (int i = 0; i < 4; ++i) adx_mix(out, 1472);
    ADXT_Stop(p);
    unlink(path.c_str());
}

void fuzz_pack(const uint8_t* data, size_t size)
{
    setenv("ZELT_SOUND", "0", 1);
    snd_reset();
    // The image's size word may ask for all of sound RAM: the buffer has that much.
    static std::vector<uint8_t> image(0x800000, 0);
    for (size_t at : {0x54u, 0x80u, 0x84u}) {
        uint32_t v = word(data, size, at == 0x54 ? 0 : at == 0x80 ? 4 : 8);
        memcpy(&image[at], &v, 4);
    }
    uint32_t version = 1800;
    memcpy(&image[0xC4], &version, 4);
    nlsndInit(image.data(), size && (data[0] & 1) ? 0x200 : 0);
    nlsndStreamInit(size > 12 ? data[12] % 9 : 0, size > 13 ? data[13] % 5 : 0, 0);
    uint8_t pack[16];
    for (size_t at = 16; at + 13 <= size; at += 13) {
        memcpy(pack, "DTPK", 4);
        memcpy(pack + 4, data + at + 1, 8);
        int slot = data[at] % 10;
        if (data[at] & 0x80)
            nlsndPackFree(slot);
        else
            nlsndPackLoad(pack, slot);
        if (static_cast<uint32_t>(nlsndRemainMem()) > snd_pack_mem_size()) abort();
    }
}
