// The sound library: request codes, the ring, the frame lengths, pack and stream layouts, and
// the whole path through the stand-in driver on the real sound CPU and chip.
#include "sound/aica.h"
#include "sound/snd.h"
#include "sound/snd_drv_int.h"
#include "tests/sndlib/fuzz/fuzz_entries.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// The tests use two images: "driver", which answers the library, and "silent", which never does.
// The caller must keep the returned bytes alive for as long as it passes their pointer to the
// library.
std::vector<u8> image(const char* name)
{
    std::string data = read_file(std::string(DRIVER_DIR) + "/" + name + ".bin");
    return std::vector<u8>(data.begin(), data.end());
}

// The copy through memcpy lets any byte offset be read without an aligned access. The offset
// counts from the start of sound RAM, so library addresses need 0x5F800000 added first.
u32 word(u32 offset)
{
    u32 v;
    memcpy(&v, aica_ram + offset, 4);
    return v;
}

void sound(bool on)
{
    snd_reset();
    setenv("ZELT_SOUND", on ? "1" : "0", 1);
}

// A stand-in pack: header, one sound of n 16-bit samples of a square wave.
std::vector<u8> pack(u32 id, u32 size, u32 samples = 0)
{
    // Bytes 0 to 11 hold the mark, the id and the size. The five-word entry fills bytes 12 to 31,
    // so the samples can start at 32. A pack with samples needs at least 32 bytes; without them
    // the tests go down to 16.
    std::vector<u8> p(size, 0);
    memcpy(p.data(), "DTPK", 4);
    memcpy(&p[4], &id, 4);
    memcpy(&p[8], &size, 4);
    if (samples) {
        u32 entry[5] = {1, 32, samples, 0, 0};
        memcpy(&p[12], entry, sizeof entry);
        // The bound checks the second byte of each sample, so a size too small for the requested
        // count shortens the wave and does not write past the vector.
        for (u32 i = 0; i < samples && 32 + 2 * i + 1 < size; ++i) {
            // The sign changes every 50 samples, giving a period of 100.
            s16 v = (i / 50) % 2 ? 12000 : -12000;
            memcpy(&p[32 + 2 * i], &v, 2);
        }
    }
    // The filler depends on the id, so packs of equal size still differ and a memcmp notices one
    // that landed in another's place.
    for (u32 i = 32 + 2 * samples; i < size; ++i) p[i] = static_cast<u8>(i * 7 + id);
    return p;
}

// n counts stereo frames, so 2 * n values are summed. Absolute values keep the two halves of a
// wave from cancelling out.
long energy(const s16* s, int n)
{
    long e = 0;
    for (int i = 0; i < 2 * n; ++i) e += std::abs(s[i]);
    return e;
}

// Teardown also runs after a failed assertion, so a test that stops halfway leaves neither library
// state nor ZELT_SOUND to the next one.
struct Sound : ::testing::Test {
    void TearDown() override
    {
        snd_reset();
        aica_reset();
        unsetenv("ZELT_SOUND");
    }
    // The driver started in the home memory mode.
    void start_driver()
    {
        sound(true);
        drv = image("driver");
        // A failed ASSERT here returns from this helper alone; the calling test carries on.
        ASSERT_FALSE(drv.empty());
        ASSERT_EQ(nlsndInit(drv.data(), 0), 0);
    }
    // Held by the fixture so that the image outlives start_driver and stays valid for the whole
    // test.
    std::vector<u8> drv;
};
} // namespace

// The expected words show the packing: port in the top byte, then the value, then the two low
// bytes of the code. A port of 0x12 becomes 2, and a value of 200 (0xC8) keeps its low seven bits,
// 0x48. For a control change the channel goes into the lowest four bits counted from 0, so channel
// 16 gives 0xBF, and a value of 0 for 0x2AB0 is stored as 0x40.
TEST_F(Sound, CodesAreBuiltByTheTable)
{
    start_driver();
    struct Case {
        s32 r;
        // A code of 0 marks a request that must be refused with -2.
        u32 code;
    };
    // Requests go into the ring in order: the driver does not run between them.
    std::vector<Case> want = {
        {nlsndSeqRequest(0x7F), 0},
        {nlsndSeqRequest(0x80), 0x00000080},
        {nlsndSystemControl(3, 0x04A0, 200), 0x034804A0},
        {nlsndSystemControl(0, 0x05A0, -64), 0x000005A0},
        {nlsndSystemControl(0, 0x28A0, 0), 0x000F28A0},
        {nlsndSystemControl(0, 0x08A0, 5), 0},
        {nlsndSystemControl(0x12, 0x000100A0, 9), 0x020100A0},
        {nlsndSystemControl(1, 0x1BA0, 0x13), 0x01031BA0},
        {nlsndControlChange(1, 16, 0x2AB0, 0), 0x01402ABF},
        {nlsndControlChange(2, 1, 0x07B0, 0x90), 0x021007B0},
        {nlsndControlChange(1, 1, 0x0BB0, 5), 0},
    };
    // The first request after the start lands at 0x400. The address advances only for accepted
    // requests, so a refused one that still wrote a word would shift every later comparison.
    u32 at = 0x400;
    for (const Case& c : want) {
        if (!c.code) {
            EXPECT_EQ(c.r, -2);
            continue;
        }
        EXPECT_EQ(c.r, 0);
        EXPECT_EQ(word(at), c.code) << std::hex << c.code;
        at += 4;
    }
    EXPECT_STREQ(nlsndVersion(), "libsnd0.93-19990920");
}

// The native driver's mode is a whole number 0-4: anything else leaves it off with a line.
TEST_F(Sound, NativeModeOptionTakesOnlyAMode)
{
    struct Case {
        const char* value;
        int mode;
        bool said;
    } cases[] = {
        {"2", 2, false},   {"0x3", 3, false}, {"0", 0, false}, {"-1", 0, true},
        {"3abc", 0, true}, {"5", 0, true},    {"", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The reset inside sound() comes before each case, so a mode set by one value cannot carry
        // over into the next.
        sound(true);
        setenv("ZELT_SNDNATIVE", c.value, 1);
        std::vector<u8> img = image("driver");
        testing::internal::CaptureStderr();
        ASSERT_EQ(nlsndInit(img.data(), 0), 0);
        const std::string log = testing::internal::GetCapturedStderr();
        // TearDown removes only ZELT_SOUND. Left set, this option would choose the native mode for
        // later tests.
        unsetenv("ZELT_SNDNATIVE");
        // Before "::" only namespaces and types are looked up, so this reaches the namespace drv
        // although the fixture has a member of that name.
        EXPECT_EQ(drv::mode(), c.mode);
        EXPECT_EQ(log.find("sound: ZELT_SNDNATIVE=" + std::string(c.value) + " is not a mode") !=
                      std::string::npos,
                  c.said)
            << log;
    }
}

TEST_F(Sound, FullRingDropsTheCode)
{
    sound(true);
    std::vector<u8> img = image("silent");
    testing::internal::CaptureStderr();
    // A driver that does not answer still lets the start succeed; the line on stderr is the only
    // sign.
    EXPECT_EQ(nlsndInit(img.data(), 0), 0);
    // The ring has 64 words, 0x400 to 0x4FC, and nothing empties it here. The 65th request also
    // returns 0, so the caller is not told of the drop.
    for (u32 i = 0; i < 65; ++i) EXPECT_EQ(nlsndSeqRequest(0x80 + (i << 8)), 0);
    std::string log = testing::internal::GetCapturedStderr();
    // Had the last code been written over the first, this word would be 0x4080 (0x80 + (64 << 8)).
    EXPECT_EQ(word(0x400), 0x80u);
    EXPECT_EQ(word(0x4FC), 0x80u + (63u << 8));
    // After 64 words the position has wrapped to the start; the dropped code must not move it on
    // to 0x404.
    EXPECT_EQ(snd_ring_pos(), 0x400u);
    EXPECT_NE(log.find("sound: the driver did not answer at 5C"), std::string::npos) << log;
}

TEST_F(Sound, InitArguments)
{
    sound(false);
    std::vector<u8> img = image("driver");
    EXPECT_EQ(nlsndInit(img.data(), 0x100), -2);
    // The word at 0xC4 of the image is overwritten on both sides of the limit, so the result does
    // not depend on what the image file holds there.
    u32 v = 1759;
    memcpy(&img[0xC4], &v, 4);
    EXPECT_EQ(nlsndInit(img.data(), 0), -1);
    v = 1760;
    memcpy(&img[0xC4], &v, 4);
    EXPECT_EQ(nlsndInit(img.data(), 0), 0);
}

// A frame of 16683 us is 16683 x 44100 / 1000000 = 735.7203 samples. The first frame gives 735 and
// carries 0.7203, the second reaches 736.4406 and gives 736, and the fourth has only 735.8812 and
// gives 735.
TEST_F(Sound, FramesCarryTheirRemainder)
{
    sound(false);
    const int want[] = {735, 736, 736, 735, 736, 736, 736, 735};
    const s16* out = nullptr;
    u64 total = 0;
    for (int f : want) {
        int n = snd_frame(&out);
        EXPECT_EQ(n, f);
        EXPECT_EQ(energy(out, n), 0);
        total += static_cast<u64>(n);
    }
    // The remainder is in millionths of a sample. Eight frames make 5885.7624 samples: 5885
    // delivered and 762400 left.
    EXPECT_EQ(snd_frame_rest(), (8ull * 16683 * 44100) % 1000000);
    EXPECT_EQ(total * 1000000 + snd_frame_rest(), 8ull * 16683 * 44100);
    snd_set_frame_us(10000);
    // A length of 10000 us is not taken over; the default stays.
    EXPECT_EQ(snd_frame_us(), 16683u);
    snd_set_frame_us(40000);
    int n = snd_frame(&out);
    // 40000 us in full would be 1764 samples. The expected count fits twice the default length, 2
    // x 735.7203 = 1471.4406, with or without a carried remainder pushing it to 1472.
    EXPECT_TRUE(n == 1471 || n == 1472) << n;
}

TEST_F(Sound, StreamMixSaturates)
{
    sound(false);
    snd_reset();
    setenv("ZELT_SOUND", "1", 1);
    // A static can be used in a lambda without a capture, which keeps the lambda convertible to a
    // plain function pointer. It is zeroed separately because its initialiser would run only once
    // if the test were repeated.
    static int calls;
    calls = 0;
    snd_set_mixer([](s16* b, int n) {
        calls++;
        b[0] = 30000, b[1] = -30000, b[2 * n - 1] = 1234;
    });
    const s16* out;
    int n = snd_frame(&out); // not initialised: silence plus the stream mix
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(out[0], 30000);
    EXPECT_EQ(out[1], -30000);
    EXPECT_EQ(out[2 * n - 1], 1234);
    // A sample the mixer did not touch shows that it was handed a silent buffer.
    EXPECT_EQ(out[2], 0);
}

TEST_F(Sound, PackLayoutWithSoundOff)
{
    sound(false);
    std::vector<u8> img = image("driver");
    ASSERT_EQ(nlsndInit(img.data(), 0), 0);
    u32 base = snd_pack_base();
    // Library addresses are sound RAM offsets minus 0x5F800000, wrapped to 32 bits: offset 0x10000
    // becomes 0xA0810000.
    EXPECT_EQ(base, 0x10000u - 0x5F800000u);
    u32 room = 0x200000 - 0x10000 - 0x4000;
    EXPECT_EQ(static_cast<u32>(nlsndRemainMem()), room);
    auto p1 = pack(11, 0x1000), p2 = pack(12, 0x1000), p3 = pack(13, 0x1000);
    // Loading slot 3 before slot 2 makes the library open a gap: packs lie in slot order without
    // holes, so pack 3 first sits at base + 0x1000 and moves up to base + 0x2000.
    EXPECT_EQ(nlsndPackLoad(p1.data(), 1), 0);
    EXPECT_EQ(nlsndPackLoad(p3.data(), 3), 0);
    EXPECT_EQ(nlsndPackLoad(p2.data(), 2), 0);
    EXPECT_EQ(snd_pack_slot(1)->address, base);
    EXPECT_EQ(snd_pack_slot(2)->address, base + 0x1000);
    EXPECT_EQ(snd_pack_slot(3)->address, base + 0x2000);
    auto p0 = pack(10, 0x800);
    EXPECT_EQ(nlsndPackLoad(p0.data(), 0), 0);
    EXPECT_EQ(snd_pack_slot(1)->address, base + 0x800);
    EXPECT_EQ(snd_pack_slot(3)->address, base + 0x2800);
    EXPECT_EQ(nlsndPackFree(2), 0);
    EXPECT_EQ(snd_pack_slot(3)->address, base + 0x1800);
    // What remains loaded is 0x800 + 0x1000 + 0x1000 = 0x2800 bytes.
    EXPECT_EQ(static_cast<u32>(nlsndRemainMem()), room - 0x2800);
    // The id words start at 0x60, four bytes a slot, with all bits set for an empty one. Slot 2
    // has just been freed and slot 3 still holds id 13.
    EXPECT_EQ(word(0x60 + 8), 0xFFFFFFFFu);
    EXPECT_EQ(word(0x60 + 12), 13u);
    // Nothing but the id words reached sound RAM.
    EXPECT_EQ(word(0x10000), 0u);

    EXPECT_EQ(nlsndPackLoad(p1.data(), 8), -1);
    auto bad = p1;
    bad[0] = 'X';
    testing::internal::CaptureStderr();
    EXPECT_EQ(nlsndPackLoad(bad.data(), 4), -2);
    EXPECT_EQ(nlsndPackLoad_Open(bad.data(), 4), -2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "sound: the data for pack slot 4 is not a sound pack\n"
              "sound: the data for pack slot 4 is not a sound pack\n");
    EXPECT_EQ(nlsndPackLoad(p1.data(), 1), -3);
    EXPECT_EQ(nlsndPackLoad_Open(p1.data(), 1), -3);
    EXPECT_EQ(nlsndPackFree(2), -2);
    EXPECT_EQ(nlsndPackFreeBG(2), -2);
    EXPECT_EQ(nlsndPackLoadStatus(), -1);
    // Sizes: below the header, one byte too many, and exactly the room left.
    u32 left = static_cast<u32>(nlsndRemainMem());
    const char* why[] = {"less than its head", "are free", "are free"};
    int n = 0;
    // The last size would wrap a 32-bit sum: 0x10000 + 0xFFFFFFF0 is 0xFFF0, which would look as
    // if it fitted.
    for (u32 size : {4u, left + 1, 0xFFFFFFF0u}) {
        // The buffer really has 16 bytes; only the size word in its head is replaced, so these
        // cases must be refused on the head alone.
        auto p = pack(20, 16);
        memcpy(&p[8], &size, 4);
        testing::internal::CaptureStderr();
        EXPECT_EQ(nlsndPackLoad(p.data(), 5), -4) << size;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.rfind("sound: the pack for slot 5 claims ", 0), 0u) << log;
        EXPECT_NE(log.find(why[n++]), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
    EXPECT_EQ(snd_pack_slot(5)->id, -1) << "nothing was loaded";
    EXPECT_EQ(snd_pack_slot(4)->id, -1);
    auto big = pack(21, 16);
    memcpy(&big[8], &left, 4);
    // Opening a pack claims its whole room at once, before any data follows, so the free memory
    // drops to 0.
    EXPECT_EQ(nlsndPackLoad_Open(big.data(), 5), 0);
    EXPECT_EQ(nlsndRemainMem(), 0);
}

TEST_F(Sound, StreamSlotsAndHeaders)
{
    start_driver();
    // Stream buffers are laid downwards from here. Each takes 0x4000 bytes plus 0x40, so buffer 1
    // of slot 0 starts 0x4040 below the top, buffer 0 another 0x4040 lower, and slot 1 follows.
    u32 top = 0x200000 - 0x2000; // below the driver's reserved area
    ASSERT_EQ(nlsndStreamInit(0, 2, 0), 0);
    EXPECT_EQ(snd_stream_size(), 0x4000u);
    EXPECT_EQ(word(0xA8), 0x4040u);
    EXPECT_EQ(snd_stream_slot(0)->buffer[1] + 0x5F800000u, top - 0x4040);
    EXPECT_EQ(snd_stream_slot(0)->buffer[0] + 0x5F800000u, top - 0x8080);
    EXPECT_EQ(snd_stream_slot(1)->buffer[1] + 0x5F800000u, top - 0xC0C0);
    EXPECT_EQ(snd_stream_slot(1)->buffer[0] + 0x5F800000u, top - 0x10100);
    // Each stream has a 96-byte area from 0x100 in the driver's memory, with its two buffer
    // offsets at +12 and +16.
    EXPECT_EQ(word(0x100 + 12), top - 0x8080);
    EXPECT_EQ(word(0x100 + 96 + 16), top - 0xC0C0);
    EXPECT_EQ(snd_stream_slot(2)->state, 255);
    EXPECT_EQ(nlsndStreamInit(4, 3, 0), -1);
    EXPECT_EQ(nlsndStreamInit(1, 1, 1), -2);
    // Only stereo slots were set up, so a mono open finds none; the two stereo opens use them up
    // and a third fails.
    EXPECT_EQ(nlsndStreamOpen(1), -1);
    EXPECT_EQ(nlsndStreamOpen(2), 0);
    EXPECT_EQ(nlsndStreamOpen(2), 1);
    EXPECT_EQ(nlsndStreamOpen(2), -1);
    // With streams open, a new set-up is refused.
    EXPECT_EQ(nlsndStreamInit(0, 2, 0), -3);
    for (s32 n : {-1, 8, 0x7FFF}) {
        nlsndStreamStart(n);
        EXPECT_EQ(nlsndStreamGetPlayPos(n), 0u);
        EXPECT_EQ(nlsndStreamGetBufInfo(n, 0, nullptr), 0u);
    }

    u8 h[64];
    nlsndStreamGenerateHdInfo(h);
    EXPECT_EQ(memcmp(h, "SPSD", 4), 0);
    EXPECT_EQ(h[42] | h[43] << 8, 22050);
    nlsndStreamSetHdOctFns(h, 0x1F, 0x3FF);
    // The octave goes in from bit 11: 0x1F << 11 is 0xF800, and with 0x3FF below it the word is
    // 0xFBFF.
    EXPECT_EQ(h[34] | h[35] << 8, 0xFBFF);
    h[9] = 0x81;
    // A count of 3 leaves the byte alone. A count of 1 clears the low bit and keeps the top one.
    nlsndStreamSetHdChs(h, 3);
    EXPECT_EQ(h[9], 0x81);
    nlsndStreamSetHdChs(h, 1);
    EXPECT_EQ(h[9], 0x80);
}

TEST_F(Sound, PacksMoveThroughTheDriver)
{
    start_driver();
    EXPECT_EQ(word(0x5C), 1u);
    u32 base = snd_pack_base() + 0x5F800000u;
    auto p1 = pack(11, 0x1000), p2 = pack(12, 0x1000), p3 = pack(13, 0x1000);
    EXPECT_EQ(nlsndPackLoad(p1.data(), 1), 0);
    EXPECT_EQ(nlsndPackLoad(p3.data(), 3), 0);
    EXPECT_EQ(nlsndPackLoad(p2.data(), 2), 0);
    EXPECT_EQ(memcmp(aica_ram + base, p1.data(), 0x1000), 0);
    EXPECT_EQ(memcmp(aica_ram + base + 0x1000, p2.data(), 0x1000), 0);
    EXPECT_EQ(memcmp(aica_ram + base + 0x2000, p3.data(), 0x1000), 0);
    EXPECT_EQ(nlsndPackFree(2), 0);
    // Freeing slot 2 must move the bytes of pack 3 down as well as change its recorded address.
    EXPECT_EQ(memcmp(aica_ram + base + 0x1000, p3.data(), 0x1000), 0);
    EXPECT_EQ(word(0xB0), 0u);
    EXPECT_EQ(word(0xB4), 0u);
    EXPECT_EQ(word(0x98), 0u);
}

TEST_F(Sound, EffectRequestKeysAChannel)
{
    start_driver();
    auto p = pack(0x3C, 0x2000, 3000);
    ASSERT_EQ(nlsndPackLoad(p.data(), 1), 0);
    const s16* out;
    int n = snd_frame(&out);
    // Silence before the request shows that the energy measured later comes from it.
    EXPECT_EQ(energy(out, n), 0);
    u32 code = 0x00003CA9; // sound 0 of bank 0x3C
    EXPECT_EQ(nlsndSeqRequest(code), 0);
    n = snd_frame(&out);
    EXPECT_EQ(word(0x400), 0u); // taken
    EXPECT_EQ(word(0x48), code);
    // The driver's copy has the bytes of the code in reverse order, with the command byte A9 on
    // top.
    EXPECT_EQ(word(0x4C), 0xA93C0000u);
    EXPECT_GT(energy(out, n), 1000000);
}

TEST_F(Sound, StreamPlaysAndStops)
{
    start_driver();
    ASSERT_EQ(nlsndStreamInit(0, 2, 0), 0);
    const s16* out;
    snd_frame(&out); // the driver takes the set-up request
    s32 s = nlsndStreamOpen(2);
    ASSERT_EQ(s, 0);
    u8 h[64];
    nlsndStreamGenerateHdInfo(h);
    h[8] = 0; // 16-bit
    nlsndStreamSetHdChs(h, 2);
    nlsndStreamSetHdOctFns(h, 0, 0);
    nlsndStreamSetHdPan(h, 0, 31);
    nlsndStreamSetHdPan(h, 1, 15);
    nlsndStreamSetHdInfo(s, h);
    EXPECT_EQ(nlsndStreamGetBitSize(s), 16);
    // Declared outside the loop because the size the library reports is checked after it.
    u32 size = 0;
    for (int b = 0; b < 2; ++b) {
        u8* buf = aica_sh4_ptr(nlsndStreamGetBufInfo(s, b, &size));
        for (u32 i = 0; i < size / 2; ++i) {
            s16 v = static_cast<s16>(lround(10000 * sin(2 * M_PI * i / 100.0)));
            memcpy(buf + 2 * i, &v, 2);
        }
    }
    EXPECT_EQ(size, 0x4000u);
    nlsndStreamStart(s);
    int n = snd_frame(&out);
    EXPECT_GT(energy(out, n), 1000000);
    EXPECT_NE(word(0x100 + 4), 0u);
    n = snd_frame(&out);
    u32 pos = nlsndStreamGetPlayPos(s);
    EXPECT_GT(pos, 0u);
    nlsndStreamStop(s);
    snd_frame(&out);
    // Stopping takes effect only as the driver runs, so three frames pass before the state word
    // and the sound are checked.
    n = snd_frame(&out);
    n = snd_frame(&out);
    EXPECT_EQ(word(0x100 + 4), 0u);
    EXPECT_LT(energy(out, n), 1000);
}

TEST_F(Sound, SilentDriverTimesOutOnceThenAnswersAtOnce)
{
    sound(true);
    std::vector<u8> img = image("silent");
    testing::internal::CaptureStderr();
    EXPECT_EQ(nlsndInit(img.data(), 0), 0);
    auto p = pack(11, 0x100);
    EXPECT_EQ(nlsndPackLoad(p.data(), 1), -256);
    // After a timeout the slot still counts as taken, so it has to be freed before another load.
    EXPECT_EQ(snd_pack_slot(1)->id, 11); // recorded as loaded
    EXPECT_EQ(nlsndPackFree(1), -256);
    for (int i = 0; i < 70; ++i) nlsndPackLoad(p.data(), 2), nlsndPackFree(2);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("sound: the driver did not answer at 5C\n"), 0u) << log;
    // The first message has these words at position 18, so a search from 30 finds only a second
    // one.
    EXPECT_EQ(log.find("did not answer", 30), std::string::npos) << log;
    EXPECT_EQ(word(0xB0), 0u);
}

TEST_F(Sound, PackCopyReadsNoFurtherThanItsBuffer)
{
    // A 16-byte pack at the very end of main RAM, before a page that cannot be read, whose
    // header claims 0x2000 bytes: the copy takes the 16 bytes and zeroes the rest.
    start_driver();
    u8* tail = ram_tail(16);
    ASSERT_NE(tail, nullptr);
    std::vector<u8> p = pack(11, 16);
    u32 claimed = 0x2000;
    memcpy(&p[8], &claimed, 4);
    memcpy(tail, p.data(), 16);
    u32 base = snd_pack_base() + 0x5F800000u;
    // The pattern makes the zeroing visible; memory that was already zero would pass the check
    // without it.
    memset(aica_ram + base, 0xAA, claimed);
    testing::internal::CaptureStderr();
    EXPECT_EQ(nlsndPackLoad(tail, 1), 0);
    std::string log = testing::internal::GetCapturedStderr();
    // The message gives both sizes in hexadecimal: 2000 is the claimed size and 10 is the 16 bytes
    // present.
    EXPECT_NE(log.find("sound: the pack for slot 1 claims 2000 bytes; 10 are there"),
              std::string::npos)
        << log;
    EXPECT_EQ(memcmp(aica_ram + base, p.data(), 16), 0);
    std::vector<u8> zero(claimed - 16, 0);
    EXPECT_EQ(memcmp(aica_ram + base + 16, zero.data(), zero.size()), 0);
    EXPECT_EQ(snd_pack_slot(1)->size, claimed); // the layout is the header's
    EXPECT_EQ(word(0xB0), 0u);                  // the handshake ran to its end
}

TEST_F(Sound, NegativeStreamCountsAreRefused)
{
    start_driver();
    ASSERT_EQ(nlsndStreamInit(0, 2, 0), 0);
    SndStreamSlot before[8];
    // Copies by value, so they keep the state from before the refused calls.
    for (int n = 0; n < 8; ++n) before[n] = *snd_stream_slot(n);
    u32 ring = snd_ring_pos();
    // Each of these passed the fit check: the first placed its stereo buffers into the
    // driver's code, the second at wrapped addresses.
    const s32 counts[][2] = {{-2, 3}, {-10, 5}, {0, -1}, {0xFFFF, 1}, {-1, 0}};
    // Negative mono counts can hide in a sum: -2 + 2 x 3 is 4 buffers, and -10 + 2 x 5 is 0.
    // 0xFFFF is -1 once cut to 16 bits.
    for (const auto& c : counts) {
        EXPECT_EQ(nlsndStreamInit(c[0], c[1], 0), -1) << c[0] << " " << c[1];
        for (int n = 0; n < 8; ++n) {
            EXPECT_EQ(snd_stream_slot(n)->buffer[0], before[n].buffer[0]) << n;
            EXPECT_EQ(snd_stream_slot(n)->buffer[1], before[n].buffer[1]) << n;
        }
    }
    EXPECT_EQ(snd_ring_pos(), ring); // no set-up request either
    // Counts are 16-bit: 0x10001 is one.
    EXPECT_EQ(nlsndStreamInit(0x10001, 0, 0), 0);
    // No stream was opened, so the second set-up was allowed; it leaves one mono slot ready and
    // the next marked unused.
    EXPECT_EQ(snd_stream_slot(0)->state, 0);
    EXPECT_EQ(snd_stream_slot(1)->state, 255);
}

TEST(SoundOption, TestRunsAloneTurnSoundOff)
{
    // Sound is off in a test run (ZELT_FRAMES a whole number of 0 or more) unless a WAV dump
    // is asked for; any other ZELT_FRAMES is no test run. Each case runs in a fresh copy of
    // this program, since the options are read once.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* frames;
        const char* wav;
        int on;
    };
    const Case cases[] = {
        {"-1", nullptr, 1}, {"abc", nullptr, 1}, {"", nullptr, 1},   {"12x", nullptr, 1},
        {"0", nullptr, 0},  {"40", nullptr, 0},  {"40", "x.wav", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // The child process inherits the environment and runs this loop again up to its own case,
        // so the variables must be set before the exit check.
        setenv("ZELT_FRAMES", c.frames, 1);
        unsetenv("ZELT_SOUND");
        if (c.wav)
            setenv("ZELT_WAV", c.wav, 1);
        else
            unsetenv("ZELT_WAV");
        // Adding 10 keeps the answer apart from the usual exit codes 0 and 1, so a child that ends
        // for another reason is not taken for a result.
        EXPECT_EXIT(exit(10 + snd_enabled()), testing::ExitedWithCode(10 + c.on), "");
    }
    // The loop ends with a WAV dump requested. This leaves the settings of a plain test run for
    // whatever runs next in the process.
    setenv("ZELT_FRAMES", "0", 1);
    unsetenv("ZELT_WAV");
}
