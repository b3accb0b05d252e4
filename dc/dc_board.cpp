// Starting the home build from a folder of the disc's files.
#include "dc/dc_board.h"
#include "dc/dc_gd.h"
#include "dc/dc_gd_find.h"
#include "dc/dc_image.h"
#include "platform/file.h"
#include "platform/log.h"
#include "platform/ram.h"
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {
// Checks a folder for the disc's files and starts the game from it. dc_init points the disc file
// system at the folder, copies the program into main RAM, registers the closing of open files for
// board_stop and only then starts the board. It does not run the disc check itself; a caller that
// wants one asks dc_disc_check or dc_disc_missing first.
struct DiscFile {
    const char* name;
    u64 size;
};
// The files whose presence and exact size identify the supported disc.
constexpr DiscFile DISC_ID[] = {
    {"1ST_READ.BIN", 1809817}, {"AICADRV.BIN", 59264},   {"FONT.BIN", 73792},
    {"SELTEX.BIN", 1591990},   {"PL00_DAT.BIN", 557408}, {"PL3A_DAT.BIN", 464448},
    {"STG00POL.BIN", 173976},  {"ADX_SELC.BIN", 417792},
};
constexpr u32 PROGRAM_LOAD = 0x0C010000;
constexpr u32 PROGRAM_MAX = 0x400000;
} // namespace

const char* dc_disc_missing(const char* folder)
{
    for (const DiscFile& f : DISC_ID) {
        struct stat st;
        std::string path = gd_find(folder, f.name);
        if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            static_cast<u64>(st.st_size) != f.size)
            return f.name;
    }
    return nullptr;
}

const char* dc_disc_check(const char* folder)
{
    const char* missing = dc_disc_missing(folder);
    // The image is looked for only when the loose files fall short. It is found by its name alone
    // and not opened here.
    if (missing && dc_image_find(folder)) return nullptr;
    return missing;
}

int dc_init(const GameProgram* program, const char* folder)
{
    gd_set_root(folder);
    std::string path = gd_find(folder, "1ST_READ.BIN");
    size_t got = 0;
    if (FILE* f = path.empty() ? nullptr : host_fopen_read(path.c_str())) {
        got = fread(main_ram() + (PROGRAM_LOAD - MAIN_RAM_BASE), 1, PROGRAM_MAX, f);
        fclose(f);
    }
    // Zero covers a file that is missing, cannot be opened or is empty; nothing has been started
    // or registered with the board by then.
    if (got == 0) {
        host_log("no 1ST_READ.BIN in %s", folder);
        return 0;
    }
    host_fills++;
    board_at_stop(gdFsFinish);
    board_start(program);
    return 1;
}
