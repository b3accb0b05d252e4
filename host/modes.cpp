// The two modes and what the launchers of both executables do alike.
#include "host/modes.h"

#include "dc/dc_board.h"
#include "dc/dc_image.h"
#include "host/config.h"
#include "host/restart.h"
#include "host/start.h"
#include "platform/env.h"
#include "platform/log.h"

#include <SDL3/SDL.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const ModeInfo g_modes[2] = {
    {"arcade", "ZELT_ROM", "roms/tavok",
     "the arcade's ROM set (tavok.zip, or its files: epr-41900a.ic11 and mpr-41901.ic17s to "
     "mpr-41916.ic32s)",
     "Arcade"},
    {"dc", "ZELT_DC_DISC", "disc",
     "the USA Dreamcast disc: an image of it (.chd, .gdi, .cue, .iso, (track 3).bin or "
     "track03.bin), or its files (1ST_READ.BIN and the rest)",
     "Dreamcast"},
};

CommandLine parse_command_line(int argc, char** argv)
{
    CommandLine cl{MODE_NONE, nullptr};
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--arcade") == 0)
            cl.mode = MODE_ARCADE;
        else if (strcmp(argv[i], "--dc") == 0)
            cl.mode = MODE_DC;
        else
            cl.folder = argv[i];
    }
    return cl;
}

const char MODE_FOLDER_TOO_LONG[] =
    "The folder's name is longer than 1023 characters, more than this program takes: name a "
    "shorter one (a link to the folder will do)";

const char* mode_folder(int mode, const CommandLine& cl, char* out, int size)
{
    const ModeInfo& m = g_modes[mode];
    const char* env = getenv(m.env);
    const char* named = cl.folder && (cl.mode == MODE_NONE || cl.mode == mode) ? cl.folder
                        : env && *env                                          ? env
                                                                               : nullptr;
    bool fits;
    if (named) {
        snprintf(out, size, "%s", named);
        fits = strlen(named) < static_cast<size_t>(size);
    } else {
        const char* v = config_get(m.name);
        fits = beside_exe(v ? v : m.folder, out, size) != nullptr;
    }
    if (fits) return out;
    // The folder is shown by its beginning; the rest would bury the message.
    if (size > 64) snprintf(out + 60, static_cast<size_t>(size) - 60, "...");
    host_log("the %s folder is longer than %d characters: %s", m.name, size - 1, out);
    return nullptr;
}

const char* mode_folder_not_folder(int mode, const char* folder, char* out, int size)
{
    struct stat st;
    if (stat(folder, &st) != 0 || S_ISDIR(st.st_mode)) return nullptr;
    const char* name = strrchr(folder, '/');
    name = name && name[1] ? name + 1 : folder;
    snprintf(out, size,
             "%s is a file, and %s mode wants a folder: name the folder that holds %s instead",
             name, g_modes[mode].label, name);
    return out;
}

void append_missing(char* message, int size, int mode, const char* folder, const char* missing,
                    const char* problem)
{
    const ModeInfo& m = g_modes[mode];
    size_t used = strlen(message);
    if (used + 1 >= static_cast<size_t>(size)) return;
    char why[1200];
    if (missing && problem)
        snprintf(why, sizeof why, "%s is missing there, or the wrong size, and %s.", missing,
                 problem);
    else if (problem)
        snprintf(why, sizeof why, "%s.", problem);
    else
        snprintf(why, sizeof why, "%s is missing there, or the wrong size.",
                 missing ? missing : "nothing");
    snprintf(message + used, size - used,
             "\n%s mode needs %s, in %s (or set %s= in zelt.cfg, or %s). %s\n", m.label, m.need,
             folder, m.name, m.env, why);
}

void start_failed(const char* message)
{
    host_log("%s", message);
    if (!host_test_run())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, ZELT_TITLE, message, nullptr);
}

namespace {
int env_option(const char* env, const char* key, const char* on)
{
    if (const char* s = getenv(env); s && *s) return atol(s) != 0 ? 1 : 0;
    if (host_test_run()) return 0;
    const char* v = config_get(key);
    return v && strcmp(v, on) == 0 ? 1 : 0;
}
} // namespace

int upload_server_set(const char* value)
{
    // The name lands inside a quoted attribute of the form: anything but a plain host name
    // could break out of it.
    bool ok = value && *value && strlen(value) < sizeof host_upload_server;
    for (const char* c = value; ok && *c; c++)
        ok = isalnum((unsigned char)*c) || *c == '.' || *c == '-' || *c == ':';
    if (!ok && value && *value)
        host_log("config: upload_server \"%.40s\" is not a host name; localhost is used", value);
    snprintf(host_upload_server, sizeof host_upload_server, "%s", ok ? value : "localhost");
    return ok ? 1 : 0;
}

void decide_options()
{
    host_unlock = env_option("ZELT_UNLOCK", "unlock", "all");
    host_freeplay = env_option("ZELT_FREEPLAY", "freeplay", "on");
    host_trace_team = host_env_long("ZELT_TRACE_TEAM", 0) != 0;
    host_trace_pools = host_env_long("ZELT_TRACE_POOLS", 0) != 0;
    host_trace_cpu = host_env_long("ZELT_TRACE_CPU", 0) != 0;
    host_trace_rules = host_env_long("ZELT_TRACE_RULES", 0) != 0;
    upload_server_set(config_get("upload_server"));
}

int start_home(const char* folder)
{
    char message[1500];
    // The files of an unpacking stopped part-way through its move are moved in first: the
    // disc's first files alone must not pass for the disc.
    if (const char* why = dc_image_finish(folder)) {
        snprintf(message, sizeof message,
                 "The disc's files unpacked in %s could not be moved into place: %s.", folder, why);
        start_failed(message);
        return 0;
    }
    if (!dc_disc_missing(folder)) {
        host_keep_program(&dc_program);
        return dc_init(&dc_program, folder);
    }
    const char* not_disc = nullptr;
    const char* why = dc_image_unpack(folder, unpack_progress, dc_disc_missing, &not_disc);
    if (SDL_Window* w = SDL_GetKeyboardFocus()) SDL_SetWindowTitle(w, ZELT_TITLE);
    if (not_disc) {
        snprintf(message, sizeof message,
                 "The disc image in %s is not the USA Dreamcast disc: %s is missing from it, or "
                 "the wrong size.",
                 folder, not_disc);
    } else if (why) {
        snprintf(message, sizeof message, "The disc image in %s could not be unpacked: %s.", folder,
                 why);
    } else if (const char* missing = dc_disc_missing(folder)) {
        snprintf(message, sizeof message,
                 "The disc image in %s is not the USA Dreamcast disc: %s is missing from it, or "
                 "the wrong size.",
                 folder, missing);
    } else {
        host_keep_program(&dc_program);
        return dc_init(&dc_program, folder);
    }
    start_failed(message);
    return 0;
}

void unpack_progress(unsigned done, unsigned total)
{
    static int s_shown = -1;
    int percent = total ? static_cast<int>(static_cast<u64>(done) * 100 / total) : 0;
    SDL_PumpEvents();
    SDL_Window* w = SDL_GetKeyboardFocus();
    if (w && percent != s_shown) {
        char title[128];
        snprintf(title, sizeof title, ZELT_TITLE ": unpacking the disc's files, %u%%", percent);
        SDL_SetWindowTitle(w, title);
        s_shown = percent;
    }
}
