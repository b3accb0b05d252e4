// The game builds' integer division helpers against 64-bit arithmetic, which has no undefined
// cases over 32-bit operands: a zero divisor gives 0, the one overflowing quotient wraps.
#define GAME_NS home
#include "game/game.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

TEST(GameDivide, QuotientsAndRemaindersAsTheConsoleGaveThem)
{
    const s32 values[] = {0,     1,      -1,       2,       -2,          3,       -3,
                          7,     -7,     10,       99,      -99,         1000,    -1000,
                          65535, -65536, 0x7FFFFF, INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1};
    // Volatile, so that the compiler cannot fold the cases it can prove.
    for (volatile s32 a : values)
        for (volatile s32 b : values) {
            s64 q = 0, r = 0;
            if (b != 0) {
                q = static_cast<s64>(a) / b;
                r = static_cast<s64>(a) % b;
            }
            // INT_MIN / -1 is 2^31, which wraps to INT_MIN in 32 bits; its remainder is 0.
            EXPECT_EQ(home::game_div(a, b), static_cast<s32>(static_cast<u32>(q))) << a << "/" << b;
            EXPECT_EQ(home::game_mod(a, b), static_cast<s32>(r)) << a << "%" << b;
        }
}
