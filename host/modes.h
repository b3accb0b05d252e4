// What both launchers share: the two modes, their data folders, the shared options and the
// home build's start with its disc image unpacking.
#pragma once

enum { MODE_NONE = -1, MODE_ARCADE = 0, MODE_DC = 1 };

struct ModeInfo {
    const char* name;   // configuration key and log name
    const char* env;    // environment variable of its folder
    const char* folder; // default folder
    const char* need;   // what the mode needs, for the start screen
    const char* label;  // how the user calls it
};
extern const ModeInfo g_modes[2];

struct CommandLine {
    int mode;           // the last mode flag, or MODE_NONE
    const char* folder; // the last folder argument, or null
};
CommandLine parse_command_line(int argc, char** argv);

// The mode's data folder: the environment variable, else its configuration key or its
// default taken beside the program; the folder argument replaces it for the flagged mode,
// or for both without a flag. out holds size bytes. A folder that does not fit is refused:
// the result is null (logged), and out holds its beginning for the message.
const char* mode_folder(int mode, const CommandLine& cl, char* out, int size);
// The problem of a mode whose folder was refused by mode_folder.
extern const char MODE_FOLDER_TOO_LONG[];
// When the folder names a file (the image or the zip itself, say), the problem that says a
// folder is wanted, written to out; else null.
const char* mode_folder_not_folder(int mode, const char* folder, char* out, int size);

// Appends the "needs ..." paragraph for one mode to the message (limited to size bytes): the
// missing file, and the problem that kept the data from use (a zip's reason, a refused
// folder) when there is one.
void append_missing(char* message, int size, int mode, const char* folder, const char* missing,
                    const char* problem = nullptr);

// Logs a start failure and shows it in a message box outside test runs.
void start_failed(const char* message);

// host_unlock and host_freeplay for a start.
void decide_options();
// Sets host_upload_server to value when it is a usable host name (else "localhost", logged
// when a value was refused); 1 when value was taken.
int upload_server_set(const char* value);

// Starts the home build from its folder, unpacking a disc image first when the files are not
// there; 1 on success, else 0 after the message was logged and shown.
int start_home(const char* folder);
