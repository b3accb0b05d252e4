// Input bindings: keyboard and gamepads to the frame's input record.
#pragma once
#include "host/host.h"

union SDL_Event;

void input_init();
// Gamepad arrival and removal.
void input_event(const SDL_Event* ev);
// Adds the held actions to the record's button words and sets its coin word.
void input_read(HostInput* in);
