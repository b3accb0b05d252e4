// The home console's start-up and its disc check.
#pragma once
#include "board/board.h"
// Reads "1ST_READ.BIN" to 0x0C010000 and starts the home build; 1 on success.
int dc_init(const GameProgram* program, const char* folder);
// The first file of the supported disc missing from the folder (or of another size), or null.
const char* dc_disc_missing(const char* folder);
// As dc_disc_missing, but a disc image in the folder also counts as the disc.
const char* dc_disc_check(const char* folder);
