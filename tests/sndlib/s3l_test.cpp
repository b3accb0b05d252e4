// The arcade ROM stream player on a synthetic ROM image, through the stand-in driver: songs
// played to their end, the parameter calls' codes and header bytes, and lengths bounded by
// the data.
#include "sound/aica.h"
#include "sound/s3l.h"
#include "sound/snd.h"
#include "tests/support/test_util.h"
#include "vazir/vazir_rom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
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

namespace {
// The codes a call put into the ring of a driver that never takes them.
std::vector<u32> queued_by(const std::function<void()>& call)
{
    u32 from = snd_ring_pos();
    call();
    std::vector<u32> out;
    for (u32 at = from; at != snd_ring_pos(); at = at == 0x4FC ? 0x400 : at + 4) {
        u32 v;
        memcpy(&v, aica_ram + at, 4);
        out.push_back(v);
    }
    return out;
}

u8 header_byte(int stream, u32 at)
{
    return aica_ram[0x100 + 96 * stream + 32 + at];
}
} // namespace

TEST(RomStreams, ParameterCallsSendTheirCodesOrKeepTheHeader)
{
    snd_reset();
    setenv("ZELT_SOUND", "1", 1);
    std::string drv = read_file(std::string(DRIVER_DIR) + "/silent.bin");
    testing::internal::CaptureStderr();
    ASSERT_EQ(nlsndInit(drv.data(), 0x200), 0);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(s3lInit(1, 1), 257); // port 0 mono on stream 0, port 1 stereo on stream 1
    ASSERT_EQ(s3l_view(0).stream, 0);
    ASSERT_EQ(s3l_view(1).stream, 1);
    nlsndSeqRequest(0x80); // the ring no longer starts at its first word

    // Stopped ports: volume, pan and effect go into the stream's header; the stream-level
    // calls do nothing; no code is sent.
    struct Stored {
        std::function<s32()> call;
        int stream;
        std::vector<std::pair<u32, u8>> bytes; // header offset, value
    };
    const Stored stored[] = {
        {[] { return s3lSetVolume(1, 90); }, 1, {{49, 90}, {53, 90}}},
        {[] { return s3lSetVolume(0, -3); }, 0, {{49, 0}}},
        {[] { return s3lSetPanpot(1, -20); }, 1, {{50, 5}, {54, 0x1F}}},
        {[] { return s3lSetPanpot(1, 20); }, 1, {{50, 0x0F}, {54, 21}}},
        {[] { return s3lSetPanpot(0, 20); }, 0, {{50, 21}}},
        {[] { return s3lSetFx(1, 3, 99); }, 1, {{51, 0x3F}, {55, 0x3F}}},
        {[] { return s3lSetFx(0, -1, 2); }, 0, {{51, 0x02}, {55, 0x02}}},
        {[] { return s3lSetFxCh(1, 1, 7, 8); }, 1, {{51, 0x3F}, {55, 0x78}}},
        {[] { return s3lSetFxCh(1, 0, 16, 1); }, 1, {{51, 0xF1}, {55, 0x78}}},
        {[] { return s3lSetTranspose(1, 3); }, 1, {{51, 0xF1}}},
        {[] { return s3lSetDetune(1, 3); }, 1, {}},
        {[] { return s3lSetVolumeBias(1, 3); }, 1, {}},
        {[] { return s3lSetFilter(1, 3, 4); }, 1, {}},
    };
    for (size_t i = 0; i < std::size(stored); ++i) {
        SCOPED_TRACE(i);
        const Stored& s = stored[i];
        s32 r = 1;
        EXPECT_TRUE(queued_by([&] { r = s.call(); }).empty());
        EXPECT_EQ(r, 0);
        for (auto [at, value] : s.bytes) EXPECT_EQ(header_byte(s.stream, at), value) << at;
    }

    // Playing ports: each call sends value << 16 | (stream * 16 + command) << 8 | status.
    ASSERT_EQ(s3lStartPort(0), 0);
    ASSERT_EQ(s3lStartPort(1), 0);
    struct Sent {
        std::function<s32()> call;
        std::vector<u32> codes;
    };
    const Sent sent[] = {
        {[] { return s3lSetVolume(0, 300); }, {0x007F00A2}},
        {[] { return s3lSetPanpot(0, -64); }, {0x000F01A2}},
        {[] { return s3lSetPanpot(0, 64); }, {0x001F01A2}},
        {[] { return s3lSetPanpot(0, -7); }, {0x000101A2}},
        {[] { return s3lSetPanpot(0, 3); }, {0x000001A2}},
        {[] { return s3lSetPanpot(0, 63); }, {0x001F01A2}},
        {[] { return s3lSetPanpot(1, -64); }, {0x000F11A2, 0x001F19A2}},
        {[] { return s3lSetPanpot(1, -20); }, {0x000511A2, 0x001F19A2}},
        {[] { return s3lSetPanpot(1, 20); }, {0x000F11A2, 0x001519A2}},
        {[] { return s3lSetPanpot(1, -3); }, {0x000F11A2, 0x001F19A2}},
        {[] { return s3lSetFx(1, 20, -3); }, {0x000F13A2, 0x000012A2, 0x000F1BA2, 0x00001AA2}},
        {[] { return s3lSetFx(0, 4, 5); }, {0x000403A2, 0x000502A2}},
        {[] { return s3lSetFxCh(1, 1, 5, 6); }, {0x00051BA2, 0x00061AA2}},
        {[] { return s3lSetFxCh(1, 0, 5, 6); }, {0x000513A2, 0x000612A2}},
        {[] { return s3lSetTranspose(1, -70); }, {0x000018A1}},
        {[] { return s3lSetTranspose(1, 3); }, {0x004318A1}},
        {[] { return s3lSetDetune(1, 100); }, {0x007F19A1}},
        {[] { return s3lSetDetune(0, -1); }, {0x003F09A1}},
        {[] { return s3lSetVolumeBias(1, -100); }, {0x00001CA1}},
        {[] { return s3lSetVolumeBias(1, 10); }, {0x004A1CA1}},
        {[] { return s3lSetVolumeBias(1, 90); }, {0x007F1CA1}},
        {[] { return s3lSetFilter(1, 200, 40); }, {0x007F1AA1, 0x001F1BA1}},
        {[] { return s3lSetFilter(0, -1, 7); }, {0x00000AA1, 0x00070BA1}},
        // s3lReq exchanges bits 0-7 and 16-23 of a * 4096 + b and drops bits 24-31.
        {[] { return s3lReq(0x812, 0x345); }, {0x00452381}},
        {[] { return s3lReq(0x12812, 0x345); }, {0x00452381}},
    };
    for (size_t i = 0; i < std::size(sent); ++i) {
        SCOPED_TRACE(i);
        s32 r = 1;
        std::vector<u32> got = queued_by([&] { r = sent[i].call(); });
        EXPECT_EQ(r, 0);
        EXPECT_EQ(got, sent[i].codes);
    }
    // A code without bit 7 is refused by the library, and the result is passed on.
    EXPECT_TRUE(queued_by([] { EXPECT_EQ(s3lReq(0x12, 0x345), -2); }).empty());

    // Port -1 and ports past the last are refused by every call, which sends nothing.
    for (s32 port : {-1, 8}) {
        SCOPED_TRACE(port);
        std::vector<u32> got = queued_by([&] {
            EXPECT_EQ(s3lSetVolume(port, 1), -1);
            EXPECT_EQ(s3lSetPanpot(port, 1), -1);
            EXPECT_EQ(s3lSetFx(port, 1, 1), -1);
            EXPECT_EQ(s3lSetFxCh(port, 0, 1, 1), -1);
            EXPECT_EQ(s3lSetTranspose(port, 1), -1);
            EXPECT_EQ(s3lSetDetune(port, 1), -1);
            EXPECT_EQ(s3lSetVolumeBias(port, 1), -1);
            EXPECT_EQ(s3lSetFilter(port, 1, 1), -1);
            EXPECT_EQ(s3lStartPort(port), -1);
            EXPECT_EQ(s3lStopPort(port), -1);
            EXPECT_EQ(s3lSetStereoPort(port, 0, 0), -1);
            EXPECT_EQ(s3lSetMonoPort(port, 0, 0), -1);
        });
        EXPECT_TRUE(got.empty());
    }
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
