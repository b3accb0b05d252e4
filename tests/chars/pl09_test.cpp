// Character 0x09's shared tables: the hand table that frame byte 11 indexes, at every value the
// byte can hold.
#include "game/chars/g00/pl09.h"

#include <gtest/gtest.h>

namespace home {
namespace {
using namespace pl09;

TEST(Pl09Hand, FrameByteElevenAtEveryValueReadsInsideTheTable)
{
    struct Case {
        u32 n;
        s16 x, y;
    };
    /* The data's own entries, and past the end entry 0: no hand that frame. */
    const Case cases[] = {
        {0, 0, 0},        {1, -60, -61},    {6, -91, -68}, {7, -90, -68}, {162, -15, -128},
        {163, -15, -129}, {164, -15, -128}, {165, 0, 0},   {200, 0, 0},   {255, 0, 0},
    };
    for (const Case& c : cases) {
        const HandOfs& h = hand_ofs(c.n);
        EXPECT_EQ(h.x, c.x) << "frame byte " << c.n;
        EXPECT_EQ(h.y, c.y) << "frame byte " << c.n;
    }
    for (u32 n = 0; n < 256; ++n) {
        const HandOfs* h = &hand_ofs(n);
        EXPECT_TRUE(h >= hand_ofs_tbl && h < hand_ofs_tbl + HAND_OFS_COUNT) << n;
    }
}

} /* namespace */
} /* namespace home */
