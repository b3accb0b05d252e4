// The arcade test menu: its pages are not written yet; the screen says so and back closes it.
#include "host/test_mode.h"

#include <cstring>

namespace {
TestScreen s_screen;

void put(int col, int row, const char* text)
{
    for (; *text && col < TEST_COLS; ++text, ++col) {
        s_screen.text[row * TEST_COLS + col] = *text;
        s_screen.colour[row * TEST_COLS + col] = 0xFFFFFFFF;
    }
}
}  // namespace

void test_mode_open(const char*, const char* back_name)
{
    memset(&s_screen, 0, sizeof s_screen);
    memset(s_screen.text, ' ', sizeof s_screen.text);
    put(2, 2, "TEST MODE");
    put(2, 4, "NOT AVAILABLE YET");
    put(2, 6, back_name);
    put(2 + static_cast<int>(strlen(back_name)) + 1, 6, "TO GO BACK");
}

int test_mode_keys(int bits)
{
    return bits & 0x20 ? 1 : 0;
}

const TestScreen* test_mode_screen()
{
    return &s_screen;
}
