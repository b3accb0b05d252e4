// The whole path: a test build run by zelt's host loop loads the stand-in driver and a pack,
// requests an effect and starts a stream; Python's wave module reads the WAV dump back and
// finds the effect's tone early and the stream's tone later.
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

TEST(SoundPath, HostLoopWritesTheDriversSoundToTheWavDump)
{
    TempDir d;
    ProgramRun r =
        run_program(d.path(), "ZELT_FRAMES=40 ZELT_WAV=out.wav ZELT_SNDDBG=1000", SNDGAME_BIN);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string& err = r.err;
    EXPECT_NE(err.find("sound: "), std::string::npos) << err;
    EXPECT_NE(err.find(" ms a frame over 40 frames"), std::string::npos) << err;
    EXPECT_EQ(err.find("did not answer"), std::string::npos) << err;
    std::string out = python(
        "import wave, struct, math\n"
        "w = wave.open('" +
        d.file("out.wav") +
        "')\n"
        "n = w.getnframes()\n"
        "s = struct.unpack('<%dh' % (2 * n), w.readframes(n))\n"
        "def tone(f, a, b):\n"
        "    x = sum(s[2 * i] * math.sin(2 * math.pi * f * i / 44100) for i in range(a, b))\n"
        "    y = sum(s[2 * i] * math.cos(2 * math.pi * f * i / 44100) for i in range(a, b))\n"
        "    return math.hypot(x, y) / (b - a)\n"
        "print(w.getnchannels(), w.getframerate(), n)\n"
        "print(tone(441, 2205, 5880) > 1000, tone(1000, 2205, 5880) < 200)\n"
        "print(tone(1000, 14700, 29400) > 1000, tone(441, 14700, 29400) < 200)\n");
    // Forty frames of 16683 us: 29428 sample frames.
    EXPECT_EQ(out, "2 44100 29428\nTrue True\nTrue True\n");
}
