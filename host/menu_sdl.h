// The host's overlay menu and its 5x7 font.
#pragma once
#include "host/platform/types.h"

union SDL_Event;

// 1 when the menu took the event.
int menu_event(const SDL_Event* ev);
int menu_is_open();
// Draws the menu over a 32-bit ARGB picture.
void menu_draw(u32* pixels, int width, int height);
// Draws text with its top-left corner at (x, y); each character advances 6 * scale pixels.
void menu_text(u32* pixels, int width, int height, int x, int y, const char* text, u32 colour,
               int scale);
