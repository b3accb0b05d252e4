// The fuzz entries on random and mutated inputs for a moment in every build; the libFuzzer
// targets (clang builds with ZELT_FUZZ) run them for as long as one likes.
#include "dc/dc_gd.h"
#include "tests/sndlib/fuzz/fuzz_entries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

TEST(SoundFuzzSmoke, AdxFiles)
{
    std::mt19937 rng(1);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 150; ++i) {
        std::vector<uint8_t> in(rng() % 3000);
        for (auto& b : in) b = static_cast<uint8_t>(rng());
        if (in.size() >= 40 && i % 2) {
            // Plausible headers: signature, encoding, block size, bits, channels.
            in[0] = 0x80, in[1] = 0, in[4] = 3, in[5] = 18, in[6] = 4, in[7] = 1 + i % 2;
            in[18] = 3;
        }
        fuzz_adx(in.data(), in.size());
    }
    testing::internal::GetCapturedStderr();
    gd_reset();
    unsetenv("ZELT_SOUND");
}

TEST(SoundFuzzSmoke, PackHeaders)
{
    std::mt19937 rng(2);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 400; ++i) {
        std::vector<uint8_t> in(rng() % 400);
        for (auto& b : in) b = static_cast<uint8_t>(rng() % 3 ? rng() % 16 : rng());
        fuzz_pack(in.data(), in.size());
    }
    // Headers that claim more than their 16 bytes are reported, with the driver running.
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("sound: the pack for slot "), std::string::npos);
    unsetenv("ZELT_SOUND");
}
