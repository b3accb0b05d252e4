// The arcade ROM set, for now in its assembled form only: "tavok.bin" read directly.
#include "host/vazir_rom.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {
// Reads ranges of one image file through a single shared FILE, which vazir_rom_open sets after
// checking the file's exact size and vazir_rom_close clears.
struct State {
    FILE* image;
};
State s_state;

std::string image_path(const char* folder)
{
    return std::string(folder) + "/tavok.bin";
}
}  // namespace

const char* vazir_rom_check(const char* folder)
{
    struct stat st;
    if (stat(image_path(folder).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<u64>(st.st_size) == VAZIR_ROM_SIZE)
        return nullptr;
    return "epr-41900a.ic11";
}

int vazir_rom_open(const char* folder)
{
    vazir_rom_close();
    if (vazir_rom_check(folder)) return 0;
    s_state.image = fopen(image_path(folder).c_str(), "rb");
    return s_state.image ? 1 : 0;
}

int vazir_rom_read(u32 address, void* dest, u32 length)
{
    // Subtracting avoids the overflow address + length could have: at the last byte, 0x87FFFFF, a
    // length of 2 exceeds the 1 left and is refused.
    if (!s_state.image || address > VAZIR_ROM_SIZE - 1 || length > VAZIR_ROM_SIZE - address)
        return 0;
    if (length == 0) return 1;
    if (fseek(s_state.image, address, SEEK_SET) != 0) return 0;
    return fread(dest, 1, length, s_state.image) == length ? 1 : 0;
}

void vazir_rom_close()
{
    if (s_state.image) fclose(s_state.image);
    // Clearing the handle makes a second close harmless.
    s_state = {};
}

u32 vazir_rom_size()
{
    return VAZIR_ROM_SIZE;
}
