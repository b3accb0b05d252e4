// The arcade ROM stream player on a synthetic ROM image, through the stand-in driver: songs
// played to their end and lengths bounded by the data.
#include "host/vazir_rom.h"
#include "sound/aica.h"
#include "sound/s3l.h"
#include "sound/snd.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr u32 SONG = 0x100000;
constexpr u32 SIZE = 0x8000; // 16-bit stereo: 8192 samples a channel

std::string rom_head()
{
    // A stream header at SONG, then blocks alternating left and right.
    std::string rom(SONG + 64 + SIZE, '\0');
    memcpy(&rom[SONG], "SPSD", 4);
    rom[SONG + 8] = 0;
    rom[SONG + 49] = rom[SONG + 53] = 127;    // volumes
    rom[SONG + 50] = 31, rom[SONG + 54] = 15; // left and right
    memcpy(&rom[SONG + 12], &SIZE, 4);
    for (u32 i = 0; i < SIZE / 2; ++i) {
        u32 block = i * 2 / 8192;
        s16 v = static_cast<s16>(lround((block & 1 ? 4000 : 9000) * sin(i / 7.0)));
        memcpy(&rom[SONG + 64 + 2 * i], &v, 2);
    }
    return rom;
}
} // namespace

TEST(RomStreams, StereoSongPlaysToItsEnd)
{
    TempDir d;
    make_sized_file(d.file("tavok.bin"), VAZIR_ROM_SIZE, rom_head());
    ASSERT_TRUE(vazir_rom_open(d.path().c_str()));
    snd_reset();
    setenv("ZELT_SOUND", "1", 1);
    std::string drv = read_file(std::string(DRIVER_DIR) + "/driver.bin");
    ASSERT_EQ(nlsndInit(drv.data(), 0x200), 0);
    EXPECT_EQ(s3lInit(1, 1), 257);
    const s16* out;
    snd_frame(&out);
    EXPECT_EQ(s3lSetStereoPort(1, SONG, 0), 0);
    S3lView v = s3l_view(1);
    EXPECT_EQ(v.length, ((SIZE * 8) / 16) / 2);
    EXPECT_EQ(v.ring_samples, 8192u);
    EXPECT_EQ(v.half_bit, 12u);
    EXPECT_EQ(s3lStartPort(-1), -1);
    EXPECT_EQ(s3lSetTranspose(1, 3), 0); // stopped: nothing queued
    EXPECT_EQ(s3lStartPort(1), 0);
    long loud = 0;
    int frames = 0;
    for (; frames < 40 && s3l_view(1).state != -1; ++frames) {
        s3lIntr();
        int n = snd_frame(&out);
        for (int i = 0; i < 2 * n; ++i) loud += std::abs(out[i]);
        if (frames == 4) {
            // Both channels' first halves hold the ROM's first blocks.
            u32 size = 0;
            const u8* left = aica_sh4_ptr(nlsndStreamGetBufInfo(s3l_view(1).stream, 0, &size));
            std::string rom = rom_head();
            EXPECT_EQ(memcmp(left, &rom[SONG + 64], 8192), 0);
            const u8* right = aica_sh4_ptr(nlsndStreamGetBufInfo(s3l_view(1).stream, 1, &size));
            EXPECT_EQ(memcmp(right, &rom[SONG + 64 + 8192], 8192), 0);
        }
    }
    EXPECT_GT(loud, 1000000);
    EXPECT_EQ(s3l_view(1).state, -1); // stopped at its end, well before 40 frames
    EXPECT_GT(frames, 8);
    vazir_rom_close();
    snd_reset();
    aica_reset();
    unsetenv("ZELT_SOUND");
}

TEST(RomStreams, VolumeCodes)
{
    snd_reset();
    setenv("ZELT_SOUND", "1", 1);
    std::string drv = read_file(std::string(DRIVER_DIR) + "/silent.bin");
    testing::internal::CaptureStderr();
    ASSERT_EQ(nlsndInit(drv.data(), 0x200), 0);
    testing::internal::GetCapturedStderr();
    s3lInit(1, 1);
    s3lStartPort(1);
    u32 ring = snd_ring_pos();
    EXPECT_EQ(s3lSetVolume(1, 200), 0);
    u32 a, b;
    memcpy(&a, aica_ram + ring, 4);
    memcpy(&b, aica_ram + ring + 4, 4);
    EXPECT_EQ(a, 0x007F10A2u);
    EXPECT_EQ(b, 0x007F18A2u);
    snd_reset();
    aica_reset();
    unsetenv("ZELT_SOUND");
}

TEST(RomStreams, ACountLargerThanTheDataLeavesNoSamples)
{
    // The count at offset 46 is taken off the data once per channel; one larger than the data
    // used to wrap the length, and the stream never ended.
    struct Case {
        int channels;
        u32 size;
        u16 count;
        u32 length;
    };
    const Case cases[] = {
        {2, 0x8000, 0x1000, ((0x8000 - 0x2000) * 8 / 16) / 2},
        {2, 0x8000, 0x4000, 0},
        {2, 0x8000, 0x4001, 0},
        {1, 0x8000, 0x8001, 0},
        {1, 0x100, 0x10, 0xF0 * 8 / 16},
    };
    TempDir d;
    std::string rom(SONG + 64, '\0');
    memcpy(&rom[SONG], "SPSD", 4);
    make_sized_file(d.file("tavok.bin"), VAZIR_ROM_SIZE, rom);
    snd_reset();
    setenv("ZELT_SOUND", "1", 1);
    std::string drv = read_file(std::string(DRIVER_DIR) + "/driver.bin");
    ASSERT_EQ(nlsndInit(drv.data(), 0x200), 0);
    ASSERT_EQ(s3lInit(1, 1), 257);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " " << c.size << " " << c.count);
        memcpy(&rom[SONG + 12], &c.size, 4);
        memcpy(&rom[SONG + 46], &c.count, 2);
        make_sized_file(d.file("tavok.bin"), VAZIR_ROM_SIZE, rom);
        ASSERT_TRUE(vazir_rom_open(d.path().c_str()));
        int port = c.channels == 2 ? 1 : 0;
        if (c.channels == 2)
            s3lSetStereoPort(port, SONG, 1);
        else
            s3lSetMonoPort(port, SONG, 0);
        EXPECT_EQ(s3l_view(port).length, c.length);
        if (c.length) continue;
        // With nothing to play the port stops as soon as it plays, looping or not.
        s3lStartPort(port);
        const s16* out;
        int frames = 0;
        for (; frames < 20 && s3l_view(port).state < 16; ++frames) s3lIntr(), snd_frame(&out);
        s3lIntr();
        EXPECT_LE(s3l_view(port).state, 0);
        EXPECT_LT(frames, 20);
        s3lStopPort(port);
    }
    vazir_rom_close();
    snd_reset();
    aica_reset();
    unsetenv("ZELT_SOUND");
}
