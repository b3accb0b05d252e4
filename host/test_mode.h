// The arcade test menu: a 40x30 text screen with the bookkeeping counters and the arcade
// build's settings, edited in the board's user EEPROM and backup buffers.
#pragma once
#include "platform/types.h"
constexpr int TEST_COLS = 40;
constexpr int TEST_ROWS = 30;

// Characters row by row (blank = space), then their 24-bit RGB colours.
struct TestScreen {
    char text[TEST_COLS * TEST_ROWS];
    u32 colour[TEST_COLS * TEST_ROWS];
};

void test_mode_open(const char* confirm_name, const char* back_name);
// One input (1 up, 2 down, 4 left, 8 right, 0x10 confirm, 0x20 back; 0 nothing); 0 stays
// open, 1 closes, 2 closes and restarts the build.
int test_mode_keys(int bits);
// Rebuilds and gives the screen.
const TestScreen* test_mode_screen();
