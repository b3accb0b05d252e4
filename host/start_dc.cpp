// zeltdc's launcher: the home build is the only one built in; the arcade mode is refused.
#include "host/start.h"

#include "dc/dc_board.h"
#include "host/config.h"
#include "host/modes.h"
#include "platform/log.h"

#include <cstdio>

namespace {
constexpr int MESSAGE_MAX = 4000;
constexpr int PATH_MAX_LEN = 1024;
constexpr const char* NO_SUCH_MODE = "This build has no such mode.";

struct State {
    int mode = MODE_NONE;
    char folder[2][PATH_MAX_LEN];
    bool found[2];
    char told[MESSAGE_MAX];
};
State s_state;
} // namespace

int pick_game(int argc, char** argv)
{
    s_state.told[0] = 0;
    s_state.mode = MODE_NONE;
    CommandLine cl = parse_command_line(argc, argv);
    config_load();

    mode_folder(MODE_ARCADE, cl, s_state.folder[MODE_ARCADE], PATH_MAX_LEN);
    s_state.found[MODE_ARCADE] = false; // not built in
    bool fits = mode_folder(MODE_DC, cl, s_state.folder[MODE_DC], PATH_MAX_LEN) != nullptr;
    char not_folder[400];
    const bool is_file = fits && mode_folder_not_folder(MODE_DC, s_state.folder[MODE_DC],
                                                        not_folder, sizeof not_folder);
    // The disc is looked at only in a folder that fits and is not a file. A skipped check also
    // leaves missing null, so found has to test all three conditions.
    const char* missing = fits && !is_file ? dc_disc_check(s_state.folder[MODE_DC]) : nullptr;
    s_state.found[MODE_DC] = fits && !is_file && missing == nullptr;

    // An explicit arcade flag is refused even when the disc's files are there.
    if (cl.mode == MODE_ARCADE) {
        fprintf(stderr, "%s\n%s\n", ZELT_TITLE, NO_SUCH_MODE);
        fflush(stderr);
        snprintf(s_state.told, MESSAGE_MAX, "%s", NO_SUCH_MODE);
        return 0;
    }
    // The flag alone sets the mode, even without data: the message then holds only the needs
    // paragraph, without the general line in front.
    if (cl.mode == MODE_DC || s_state.found[MODE_DC]) {
        s_state.mode = MODE_DC;
    } else {
        snprintf(s_state.told, MESSAGE_MAX, "No game data was found.\n");
    }
    if (s_state.found[MODE_DC]) {
        host_log("%s mode, from %s", "dc", s_state.folder[MODE_DC]);
        return 1;
    }
    // At most one of the two problems applies, since the file test runs only on a folder that
    // fits; with neither, missing names what is lacking.
    append_missing(s_state.told, MESSAGE_MAX, MODE_DC, s_state.folder[MODE_DC], missing,
                   !fits     ? MODE_FOLDER_TOO_LONG
                   : is_file ? not_folder
                             : nullptr);
    fprintf(stderr, "%s\n%s\n", ZELT_TITLE, s_state.told);
    fflush(stderr);
    return 0;
}

void pick_refused(const char* why)
{
    snprintf(s_state.told, MESSAGE_MAX, "The disc's files in %s cannot be played: %s.\n",
             s_state.folder[MODE_DC], why);
    fprintf(stderr, "%s\n%s\n", ZELT_TITLE, s_state.told);
    fflush(stderr);
}

const char* pick_message()
{
    return s_state.told;
}

const char* game_title()
{
    return ZELT_TITLE " (Dreamcast)";
}

int game_is_home()
{
    return 1;
}

int start_game()
{
    decide_options();
    // No mode is set after a refused arcade flag, or when neither a flag nor found data chose one.
    if (s_state.mode != MODE_DC) return 0;
    return start_home(s_state.folder[MODE_DC]);
}

int switch_game()
{
    host_log("no %s data in %s to switch to", "arcade", "(not built in)");
    // 1 because 0 is kept for a failed start: nothing was stopped here, so the running build goes
    // on.
    return 1;
}
