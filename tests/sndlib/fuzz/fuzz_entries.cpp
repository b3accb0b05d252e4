// Fuzz entries: an ADX file played for a few frames from a disc folder, and a run of pack
// loads and frees whose headers come from the input, over the stand-in driver or over a
// driver image made of the input's words.
#include "tests/sndlib/fuzz/fuzz_entries.h"

#include "dc/dc_gd.h"
#include "platform/ram.h"
#include "sound/dc_adx.h"
#include "sound/snd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {
// A folder of its own for the file played (the system's temporary folder when none can be
// made), removed again when the program ends.
struct Folder {
    std::string path = "/tmp";
    bool made = false;
    Folder()
    {
        char t[] = "/tmp/zelt_fuzz_adx_XXXXXX";
        if (mkdtemp(t)) {
            path = t;
            made = true;
        }
    }
    ~Folder()
    {
        if (made) rmdir(path.c_str());
    }
};

const std::string& folder()
{
    static const Folder s_dir;
    return s_dir.path;
}

std::string driver_image()
{
    std::string out;
    if (FILE* f = fopen(DRIVER_DIR "/driver.bin", "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        fclose(f);
    }
    return out;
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

u8* ram_tail(size_t bytes)
{
    static u8* s_end = [] {
        // Main RAM may already be mapped by another test of the same program.
        if (msync(main_ram(), 4096, MS_ASYNC) != 0 && !vazir_map_ram())
            return static_cast<u8*>(nullptr);
        void* after = reinterpret_cast<void*>(static_cast<uintptr_t>(MAIN_RAM_END));
        if (msync(after, 4096, MS_ASYNC) != 0)
            mmap(after, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        return main_ram() + MAIN_RAM_SIZE;
    }();
    return s_end ? s_end - bytes : nullptr;
}

void fuzz_pack(const uint8_t* data, size_t size)
{
    // Odd inputs run the stand-in driver, so that the loads reach the copy into sound RAM, the
    // handshake and the block moves; even ones run with sound off on an image made of the
    // input's words, size word included.
    bool on = size > 1 && (data[1] & 1);
    bool eight_mb = size && (data[0] & 1);
    setenv("ZELT_SOUND", on ? "1" : "0", 1);
    snd_reset();
    static const std::string s_driver = driver_image();
    const bool driver = on && s_driver.size() >= 0x100;
    // The image lies at the very end of main RAM, before a page that cannot be read: the
    // copy into sound RAM may take no more than the image holds, whatever its size word
    // claims.
    const size_t image_size = driver ? s_driver.size() : 0x100;
    u8* image = ram_tail(image_size);
    if (!image) abort();
    if (driver) {
        memcpy(image, s_driver.data(), s_driver.size());
        // The pack area moves within the top of sound RAM, below the driver's reserved top:
        // from 4 KiB to 36 KiB of it, so that the block moves of a full area stay short.
        uint32_t ram = eight_mb ? 0x800000 : 0x200000;
        uint32_t area = ram - 0x5000 - (word(data, size, 8) & 0x7FE0);
        memcpy(&image[0x84], &area, 4);
    } else {
        memset(image, 0, image_size);
        for (size_t at : {0x54u, 0x80u, 0x84u}) {
            uint32_t v = word(data, size, at == 0x54 ? 0 : at == 0x80 ? 4 : 8);
            memcpy(&image[at], &v, 4);
        }
        uint32_t version = 1800;
        memcpy(&image[0xC4], &version, 4);
    }
    nlsndInit(image, eight_mb ? 0x200 : 0);
    nlsndStreamInit(size > 12 ? data[12] % 9 : 0, size > 13 ? data[13] % 5 : 0, 0);
    // Each pack is 16 bytes at the very end of main RAM, before a page that cannot be read:
    // the copy may take no more than the 16 bytes, whatever its header claims.
    u8* pack = ram_tail(16);
    if (!pack) abort();
    for (size_t at = 16; at + 13 <= size; at += 13) {
        memcpy(pack, "DTPK", 4);
        memcpy(pack + 4, data + at + 1, 8);
        memset(pack + 12, 0, 4);
        int slot = data[at] % 10;
        if (data[at] & 0x80)
            nlsndPackFree(slot);
        else
            nlsndPackLoad(pack, slot);
        if (static_cast<uint32_t>(nlsndRemainMem()) > snd_pack_mem_size()) abort();
    }
}
