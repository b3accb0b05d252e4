// The test-run options: scripted presses, screenshot frames and the frame rate.
#include "host/main_sdl.h"

#include <gtest/gtest.h>

// Checks that the option parsers keep well-formed values and refuse the rest: the two list parsers
// drop bad entries one by one, the rate parser its whole text.
TEST(Press, EntriesAndNonsense)
{
    testing::internal::CaptureStderr();
    // Only the first four entries survive, in text order: frame 2 comes after frame 10. 4294967296
    // is 2^32, one past what 32 bits hold.
    auto p = parse_press("0:start,3:coin,10:switch,2:b6,7:dance,x:start,:up,5,12:UP,4294967296:b1");
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].frame, 0u);
    EXPECT_EQ(p[0].bits, 0x8000u);
    EXPECT_EQ(p[1].bits, PRESS_COIN);
    EXPECT_EQ(p[2].bits, PRESS_SWITCH);
    EXPECT_EQ(p[3].bits, 0x0010u);
    EXPECT_TRUE(parse_press(nullptr).empty());
    EXPECT_TRUE(parse_press("").empty());
}

TEST(Shots, WholeEntriesOnly)
{
    testing::internal::CaptureStderr();
    auto s = parse_shots("1,120,12x,-3,,7");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s, (std::vector<u32>{1, 120, 7}));
}

TEST(FrameRate, Cases)
{
    struct Case {
        const char* text;
        bool ok;
        double rate;
    };
    const Case cases[] = {{"60", true, 60},  {"0", true, 0},    {"59.94", true, 59.94},
                          {"-5", false, 0},  {"abc", false, 0}, {"60fps", false, 0},
                          {"nan", false, 0}, {"inf", false, 0}, {"0.5", false, 0},
                          {"1e9", false, 0}, {"", false, 0}};
    for (const Case& c : cases) {
        double r = -1;
        EXPECT_EQ(parse_frame_rate(c.text, &r), c.ok) << c.text;
        // For a refused text only the return value counts; r is not checked.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(r, c.rate);
        }
    }
}
