/* The console-library calls the build carries as its own stubs: the home build has those of
   the calls that change nothing on the PC; its card, pad and system calls are the console
   services' own. */
#pragma once
#include "game/nl_stub.h"
