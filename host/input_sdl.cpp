// Input bindings: not bound yet, so nothing but scripted input reaches the game.
#include "host/input_sdl.h"

void input_init() {}
void input_event(const SDL_Event*) {}
void input_read(HostInput*) {}
