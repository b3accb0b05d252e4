// Mode choice and the start of a build. zelt and zeltdc each link their own version.
#pragma once

// 1 when a mode is chosen and its data found, else 0 with the pick message set.
int pick_game(int argc, char** argv);
const char* pick_message();
// The start screen's message for a home game that stopped on a file of its disc it cannot read
// (why: the file's name and what is wrong with it), printed as pick_game prints its own.
void pick_refused(const char* why);
const char* game_title();
// Starts the current mode's build; 1 on success.
int start_game();
// Switches to the other mode; 0 only when starting it failed.
int switch_game();
// 1 in the home-console mode.
int game_is_home();
// Progress of unpacking a disc image, shown in the focused window's title.
void unpack_progress(unsigned done, unsigned total);
