// zelt's launcher: finds each mode's data, chooses the mode, starts its build and switches
// between the two at run time.
#include "host/start.h"

#include "dc/dc_board.h"
#include "host/config.h"
#include "host/modes.h"
#include "host/restart.h"
#include "platform/env.h"
#include "platform/log.h"
#include "vazir/vazir_cart.h"
#include "vazir/vazir_rom.h"
#include <SDL3/SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {
constexpr int MESSAGE_MAX = 4000;
constexpr int PATH_MAX_LEN = 1024;
constexpr int PROBLEM_MAX = 400;

struct State {
    int mode = MODE_NONE;
    char path[2][PATH_MAX_LEN];
    bool found[2];
    char message[MESSAGE_MAX];
};
State s_state;

volatile sig_atomic_t s_dialog_ended;

// SIGTERM or SIGINT while the dialog is up. SDL shows it from a child process and waits for
// that without looking at its quit signals, so the child is ended here (with only calls that
// are safe in a handler): the wait returns, and the dialog answers as its Quit would.
void end_dialog(int)
{
    s_dialog_ended = 1;
    char path[64] = "/proc/self/task/";
    char digits[16];
    int n = 0;
    for (pid_t p = getpid(); p > 0 && n < 15; p /= 10)
        digits[n++] = static_cast<char>('0' + p % 10);
    size_t at = strlen(path);
    while (n > 0) path[at++] = digits[--n];
    memcpy(path + at, "/children", 10);
    int fd = open(path, O_RDONLY);
    if (fd < 0) return;
    char list[256];
    ssize_t got = read(fd, list, sizeof list - 1);
    close(fd);
    pid_t child = 0;
    for (ssize_t i = 0; i <= got; ++i) {
        if (i < got && list[i] >= '0' && list[i] <= '9') {
            child = child * 10 + (list[i] - '0');
            continue;
        }
        if (child > 0) kill(child, SIGKILL);
        child = 0;
    }
}

// The three-button question when both modes' data is present: 0, 1, or -1 for quit (also
// when the program is asked to end while it is shown).
int ask_mode()
{
    char text[3 * PATH_MAX_LEN];
    snprintf(text, sizeof text,
             "Both are here: the arcade's ROM set in %s and the Dreamcast's disc files in %s.\n\n"
             "Which do you want to play? zelt.cfg keeps the choice (mode=); --arcade or --dc "
             "picks one for a run.",
             s_state.path[MODE_ARCADE], s_state.path[MODE_DC]);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "Arcade"},
        {0, 1, "Dreamcast"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1, "Quit"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = ZELT_TITLE;
    box.message = text;
    box.numbuttons = 3;
    box.buttons = buttons;
    struct sigaction ends {
    }, old_term{}, old_int{};
    ends.sa_handler = end_dialog;
    sigemptyset(&ends.sa_mask);
    s_dialog_ended = 0;
    sigaction(SIGTERM, &ends, &old_term);
    sigaction(SIGINT, &ends, &old_int);
    int answer = -1;
    const bool shown = SDL_ShowMessageBox(&box, &answer);
    sigaction(SIGTERM, &old_term, nullptr);
    sigaction(SIGINT, &old_int, nullptr);
    if (s_dialog_ended) {
        host_log("the program was asked to end while the mode dialog was up");
        return -1;
    }
    return shown ? answer : -1;
}
// Why the arcade set in folder cannot be played, decided before the build starts: its header,
// then its file table and the resident files read at power-on, which the game cannot go on
// without.
const char* arcade_set_problem(const char* folder)
{
    if (const char* why = vazir_cart_check(folder)) return why;
    return vazir_cart_files_problem();
}

// The set's problem, after making a damaged "tavok.bin" again from the zip or the ROM files
// beside it when they hold the set.
const char* arcade_start_problem(const char* folder)
{
    const char* why = arcade_set_problem(folder);
    if (!why || !vazir_rom_image_in_use()) return why;
    char old[PROBLEM_MAX];
    snprintf(old, sizeof old, "%s", why);
    const int made = vazir_rom_remake(folder);
    if (made == 0) return why;
    host_log("arcade: the old tavok.bin could not be used: %s", old);
    if (made < 0) return vazir_rom_problem();
    return arcade_set_problem(folder);
}
} // namespace

int pick_game(int argc, char** argv)
{
    s_state.message[0] = 0;
    s_state.mode = MODE_NONE;
    CommandLine cl = parse_command_line(argc, argv);
    config_load();

    const char* missing[2] = {};
    char problem[2][PROBLEM_MAX] = {};
    for (int m = 0; m < 2; ++m) {
        s_state.found[m] = false;
        if (!mode_folder(m, cl, s_state.path[m], PATH_MAX_LEN)) {
            snprintf(problem[m], PROBLEM_MAX, "%s", MODE_FOLDER_TOO_LONG);
            continue;
        }
        if (mode_folder_not_folder(m, s_state.path[m], problem[m], PROBLEM_MAX)) continue;
        missing[m] =
            m == MODE_ARCADE ? vazir_rom_check(s_state.path[m]) : dc_disc_check(s_state.path[m]);
        if (m == MODE_ARCADE && vazir_rom_problem())
            snprintf(problem[m], PROBLEM_MAX, "%s", vazir_rom_problem());
        s_state.found[m] = missing[m] == nullptr;
    }

    int mode = cl.mode;
    if (mode == MODE_NONE) {
        if (s_state.found[MODE_ARCADE] && s_state.found[MODE_DC]) {
            const char* saved = config_get("mode");
            if (host_test_run())
                mode = MODE_ARCADE;
            else if (saved && strcmp(saved, "arcade") == 0)
                mode = MODE_ARCADE;
            else if (saved && strcmp(saved, "dc") == 0)
                mode = MODE_DC;
            else {
                mode = ask_mode();
                if (mode < 0) return 0; // quit: the program ends without a message
                config_set("mode", g_modes[mode].name);
            }
        } else if (s_state.found[MODE_ARCADE]) {
            mode = MODE_ARCADE;
        } else if (s_state.found[MODE_DC]) {
            mode = MODE_DC;
        }
    }
    s_state.mode = mode;
    // A set that is only a zip is unpacked now, so that a zip whose data is damaged is told
    // here, with its reason, like one whose directory is.
    if (mode == MODE_ARCADE && s_state.found[mode] && !vazir_rom_prepare(s_state.path[mode])) {
        s_state.found[mode] = false;
        snprintf(problem[mode], PROBLEM_MAX, "%s",
                 vazir_rom_problem() ? vazir_rom_problem() : "the set's zip cannot be unpacked");
    }
    // What the set holds is told here too, so that a set this program cannot play keeps the
    // start screen with its reason.
    if (mode == MODE_ARCADE && s_state.found[mode]) {
        if (const char* p = arcade_start_problem(s_state.path[mode])) {
            s_state.found[mode] = false;
            snprintf(problem[mode], PROBLEM_MAX, "%s", p);
        }
        vazir_rom_close();
    }

    if (mode != MODE_NONE && s_state.found[mode]) {
        host_log("%s mode, from %s", g_modes[mode].name, s_state.path[mode]);
        return 1;
    }
    if (mode == MODE_NONE) snprintf(s_state.message, MESSAGE_MAX, "No game data was found.\n");
    for (int m = 0; m < 2; ++m)
        if (mode == MODE_NONE || mode == m)
            append_missing(s_state.message, MESSAGE_MAX, m, s_state.path[m], missing[m],
                           problem[m][0] ? problem[m] : nullptr);
    fprintf(stderr, "%s\n%s\n", ZELT_TITLE, s_state.message);
    fflush(stderr);
    return 0;
}

void pick_refused(const char* why)
{
    snprintf(s_state.message, MESSAGE_MAX, "The disc's files in %s cannot be played: %s.\n",
             s_state.path[MODE_DC], why);
    fprintf(stderr, "%s\n%s\n", ZELT_TITLE, s_state.message);
    fflush(stderr);
}

const char* pick_message()
{
    return s_state.message;
}

const char* game_title()
{
    return s_state.mode == MODE_DC ? ZELT_TITLE " (Dreamcast)" : ZELT_TITLE " (Arcade)";
}

int game_is_home()
{
    return s_state.mode == MODE_DC;
}

int start_game()
{
    decide_options();
    if (s_state.mode == MODE_ARCADE) {
        host_keep_program(&arc_program);
        const char* folder = s_state.path[MODE_ARCADE];
        const char* why = arcade_start_problem(folder);
        if (!why && vazir_init(&arc_program, folder)) return 1;
        if (!why) why = vazir_cart_problem() ? vazir_cart_problem() : vazir_rom_problem();
        if (why) {
            char message[PROBLEM_MAX + PATH_MAX_LEN + 100];
            snprintf(message, sizeof message, "The arcade's ROM set in %s could not be used: %s.",
                     folder, why);
            start_failed(message);
        }
        vazir_rom_close();
        return 0;
    }
    if (s_state.mode == MODE_DC) return start_home(s_state.path[MODE_DC]);
    return 0;
}

int switch_game()
{
    int other = s_state.mode == MODE_ARCADE ? MODE_DC : MODE_ARCADE;
    if (!s_state.found[other]) {
        host_log("no %s data in %s to switch to", g_modes[other].name, s_state.path[other]);
        return 1;
    }
    host_restart();
    s_state.mode = other;
    host_log("%s mode, from %s", g_modes[other].name, s_state.path[other]);
    return start_game();
}
