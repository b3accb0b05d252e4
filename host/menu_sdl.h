// The host's overlay menu (bindings, renderer, picture, sprite filter) and the 5x7 font
// every host screen draws with.
#pragma once
#include "platform/types.h"
union SDL_Event;

constexpr int MENU_ROWS = 17; // 12 actions, renderer, picture, sprites, defaults, done
constexpr int MENU_RENDERER = 12;
constexpr int MENU_PICTURE = 13;
constexpr int MENU_SPRITES = 14;
constexpr int MENU_DEFAULTS = 15;
constexpr int MENU_DONE = 16;

// 1 when the menu took the event (opening it, or any event but quit while it is open).
int menu_event(const SDL_Event* ev);
int menu_active();
inline int menu_is_open()
{
    return menu_active();
}
// The player shown, the current row and whether an input is awaited for it.
struct MenuView {
    int player;
    int row;
    bool waiting;
};
MenuView menu_view();
// The value text of a row as the menu shows it.
const char* menu_value(int row, char* buffer, int size);
// Draws the menu over a 32-bit ARGB picture.
void menu_draw(u32* pixels, int width, int height);
// Draws text with its top-left corner at (x, y); each character advances 6 * scale pixels.
void menu_text(u32* pixels, int width, int height, int x, int y, const char* text, u32 colour,
               int scale);
// Closed, with nothing remembered (tests).
void menu_reset();
