// The ADX player: coefficients and gain, header checks, and decoding through the disc calls
// against a reference decoder of the published format (combined prediction, one shift).
#include "dc/dc_gd.h"
#include "sound/dc_adx.h"
#include "sound/snd.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {
void put_be(std::string& s, size_t at, u32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(v >> (8 * (bytes - 1 - i)));
}

struct AdxFile {
    std::string data;
    u32 data_start;
};

// A version-3 header and random frames (scale kept small so the predictor stays in range).
AdxFile make_adx(int channels, u32 rate, u32 frames, u32 seed, u32 loop_start = 0, u32 loop_end = 0)
{
    std::string f(0x24 + 4, '\0');
    f[0] = '\x80';
    put_be(f, 2, 0x24, 2);
    f[4] = 3, f[5] = 18, f[6] = 4, f[7] = static_cast<char>(channels);
    put_be(f, 8, rate, 4);
    put_be(f, 12, frames * 32, 4);
    put_be(f, 16, 500, 2);
    f[18] = 3;
    put_be(f, 24, loop_end ? 1 : 0, 4);
    put_be(f, 28, loop_start, 4);
    put_be(f, 36, loop_end, 4);
    std::mt19937 rng(seed);
    for (u32 i = 0; i < frames * static_cast<u32>(channels); ++i) {
        std::string fr(18, '\0');
        put_be(fr, 0, rng() % 6, 2);
        for (int b = 2; b < 18; ++b) fr[b] = static_cast<char>(rng());
        f += fr;
    }
    return {f, 0x28};
}

// Published ADX decoding: prediction summed before its one shift.
std::vector<std::vector<s16>> reference(const AdxFile& a, int channels, u32 rate)
{
    double x = std::sqrt(2.0) - std::cos(2.0 * M_PI * 500 / rate);
    double y = std::sqrt(2.0) - 1.0;
    double z = (x - std::sqrt((x + y) * (x - y))) / y;
    int c1 = static_cast<int>(std::floor(z * 8192)),
        c2 = static_cast<int>(std::floor(z * z * -4096));
    std::vector<std::vector<s16>> out(channels);
    int h1[2] = {0, 0}, h2[2] = {0, 0};
    const u8* d = reinterpret_cast<const u8*>(a.data.data()) + a.data_start;
    size_t frames = (a.data.size() - a.data_start) / 18 / channels;
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            const u8* fr = d + (f * channels + c) * 18;
            int scale = ((fr[0] << 8 | fr[1]) & 0x1FFF) + 1;
            for (int i = 0; i < 32; ++i) {
                int n = i & 1 ? fr[2 + i / 2] & 15 : fr[2 + i / 2] >> 4;
                n = n >= 8 ? n - 16 : n;
                int v = n * scale + ((c1 * h1[c] + c2 * h2[c]) >> 12);
                v = std::clamp(v, -32768, 32767);
                h2[c] = h1[c];
                h1[c] = v;
                out[c].push_back(static_cast<s16>(v));
            }
        }
    return out;
}

struct Adx : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        snd_reset();
        gd_reset();
        setenv("ZELT_SOUND", "1", 1);
        gd_set_root(dir.path().c_str());
    }
    void TearDown() override
    {
        ADXT_Finish();
        gd_reset();
        snd_reset();
        unsetenv("ZELT_SOUND");
    }
    std::vector<s16> play(const std::string& name, int frames, s16 fill = 0)
    {
        AdxPlayer* p = ADXT_Create(0, nullptr, 0);
        ADXT_StartFname(p, name.c_str());
        std::vector<s16> out(2 * static_cast<size_t>(frames), fill);
        for (int at = 0; at < frames; at += 735) adx_mix(&out[2 * at], std::min(735, frames - at));
        return out;
    }
};
} // namespace

TEST(AdxMath, CoefficientsAndGain)
{
    struct Case {
        u32 rate;
        s32 c1, c2;
    } cases[] = {{44100, 7334, -3284}, {22050, 6569, -2635}};
    for (const Case& c : cases) {
        s32 a, b;
        adx_coefs(500, c.rate, &a, &b);
        EXPECT_EQ(a, c.c1);
        EXPECT_EQ(b, c.c2);
    }
    EXPECT_EQ(adx_gain(-70), 14636);
    EXPECT_EQ(adx_gain(0), 32768);
    EXPECT_EQ(adx_gain(0x7FFFFFFF), 262144);
    EXPECT_EQ(adx_gain(-0x7FFFFFFF), 0);
}

TEST(AdxMath, HeaderChecks)
{
    AdxFile a = make_adx(2, 44100, 1, 1);
    const u8* h = reinterpret_cast<const u8*>(a.data.data());
    EXPECT_EQ(adx_header_ok(h, 64), 1);
    for (int at : {0, 4, 5, 6, 7, 10, 11}) {
        std::string bad = a.data;
        bad[at] = at >= 10 ? 0 : 9;
        if (at >= 10) bad[8] = bad[9] = 0, bad[10] = bad[11] = 0;
        EXPECT_EQ(adx_header_ok(reinterpret_cast<const u8*>(bad.data()), 64), 0) << at;
    }
}

TEST_F(Adx, StereoDecodesLikeTheReference)
{
    AdxFile a = make_adx(2, 44100, 1200, 7); // over one 32 KiB window
    write_file(dir.file("MUSIC.ADX"), a.data);
    auto ref = reference(a, 2, 44100);
    int n = 1200 * 32;
    std::vector<s16> out = play("MUSIC.ADX", n);
    int worst = 0;
    for (int i = 0; i < n; ++i) {
        // The output lags one sample: each output sample first advances the source.
        int want_l = i == 0 ? 0 : ref[0][i - 1], want_r = i == 0 ? 0 : ref[1][i - 1];
        if (i == 0) continue;
        worst = std::max({worst, std::abs(out[2 * i] - want_l), std::abs(out[2 * i + 1] - want_r)});
    }
    EXPECT_LE(worst, 256); // the two roundings drift apart through the predictor
    EXPECT_EQ(ADXT_GetStat(ADXT_Create(0, nullptr, 0)), ADX_PLAYING);
    std::vector<s16> tail(2 * 735);
    adx_mix(tail.data(), 735);
    EXPECT_EQ(ADXT_GetStat(ADXT_Create(0, nullptr, 0)), ADX_ENDED);
}

TEST_F(Adx, HalfRateMonoHoldsEachSampleTwiceOnBothSides)
{
    AdxFile a = make_adx(1, 22050, 20, 3, 4000, 3000); // a loop that is dropped
    write_file(dir.file("a.adx"), a.data);
    std::vector<s16> out = play("a.adx", 20 * 64 + 100);
    auto ref = reference(a, 1, 22050);
    for (int i = 2; i < 20 * 64; ++i) {
        EXPECT_NEAR(out[2 * i], ref[0][(i - 1) / 2], 256) << i;
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
    }
    EXPECT_EQ(ADXT_GetStat(ADXT_Create(0, nullptr, 0)), ADX_ENDED);
}

TEST_F(Adx, LoopWrapsAndRefusesNonAdx)
{
    AdxFile a = make_adx(1, 44100, 40, 5, 1000, 1200);
    write_file(dir.file("loop.adx"), a.data);
    std::vector<s16> out = play("loop.adx", 5000);
    EXPECT_EQ(ADXT_GetStat(ADXT_Create(0, nullptr, 0)), ADX_PLAYING);
    // Samples 1000 on repeat after the end of the loop at 1200.
    for (int i = 0; i < 100; ++i) EXPECT_NEAR(out[2 * (1201 + i)], out[2 * (1001 + i)], 2000);

    write_file(dir.file("x.adx"), std::string(100, 'x'));
    testing::internal::CaptureStderr();
    play("x.adx", 10);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "adx: x.adx is not a 4-bit ADX file\n");
    EXPECT_EQ(ADXT_GetStat(ADXT_Create(0, nullptr, 0)), ADX_STOPPED);
}

// A header that claims more samples than the file holds is refused with a line and plays
// nothing; with the sound off the file is still checked, so a bad one is named in every run.
TEST_F(Adx, StreamsThatClaimMoreThanTheyHoldAreRefused)
{
    AdxFile a = make_adx(2, 44100, 40, 9);
    write_file(dir.file("whole.adx"), a.data);
    std::string cut = a.data.substr(0, a.data.size() - 1); // the last frame one byte short
    write_file(dir.file("cut.adx"), cut);
    std::string lie = a.data;
    put_be(lie, 12, 0x7FFFFFFF, 4);
    write_file(dir.file("lie.adx"), lie);
    struct Case {
        const char* name;
        bool sound;
        const char* line; // nullptr: plays
    } cases[] = {
        {"whole.adx", true, nullptr},
        {"cut.adx", true, "adx: cut.adx claims 1280 samples that its 1479 bytes do not hold\n"},
        {"lie.adx", true,
         "adx: lie.adx claims 2147483647 samples that its 1480 bytes do not hold\n"},
        {"lie.adx", false,
         "adx: lie.adx claims 2147483647 samples that its 1480 bytes do not hold\n"},
        {"whole.adx", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.sound ? " sound on" : " sound off"));
        snd_reset();
        setenv("ZELT_SOUND", c.sound ? "1" : "0", 1);
        testing::internal::CaptureStderr();
        std::vector<s16> out = play(c.name, 100, 77);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, c.line ? c.line : "");
        const bool plays = c.sound && !c.line;
        EXPECT_EQ(ADXT_GetStat(ADXT_Create(0, nullptr, 0)), plays ? ADX_PLAYING : ADX_STOPPED);
        EXPECT_EQ(std::count(out.begin(), out.end(), 77) == static_cast<long>(out.size()), !plays)
            << "nothing mixed";
    }
}

// Files from ffmpeg's adpcm_adx encoder, made from lavfi's sine source: 0.5 s at 22050 Hz of
// 4096 x sin (an eighth of full scale), then silence.
TEST_F(Adx, FfmpegTonesDecodeToTheSine)
{
    if (system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
    const std::string tone = "sample_rate=22050:duration=0.5";
    struct Case {
        const char* name;
        std::string graph;
        int channels;
        std::vector<double> freq;
    } cases[] = {
        {"MONO.ADX", "sine=frequency=440:" + tone, 1, {440}},
        {"STEREO.ADX",
         "sine=frequency=440:" + tone + "[l];sine=frequency=660:" + tone +
             "[r];[l][r]amerge=inputs=2[out0]",
         2,
         {440, 660}},
    };
    const u32 tone_samples = 11025;
    const s16 unwritten = 32767;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string cmd = "ffmpeg -hide_banner -loglevel error -f lavfi -i \"" + c.graph +
                          "\" -ac " + std::to_string(c.channels) + " -c:a adpcm_adx '" +
                          dir.file(c.name) + "'";
        ASSERT_EQ(system(cmd.c_str()), 0) << cmd;
        std::string f = read_file(dir.file(c.name));
        ASSERT_GE(f.size(), 40u);
        ASSERT_EQ(f[7], c.channels);
        const u8* h = reinterpret_cast<const u8*>(f.data());
        u32 total = static_cast<u32>(h[12] << 24 | h[13] << 16 | h[14] << 8 | h[15]);
        // Whole 32-sample frames, perhaps counting the end-of-stream block as one more.
        EXPECT_GE(total, tone_samples);
        EXPECT_LE(total, tone_samples + 64);

        std::vector<s16> out = play(c.name, static_cast<int>(2 * total + 800), unwritten);
        EXPECT_EQ(ADXT_GetStat(ADXT_Create(0, nullptr, 0)), ADX_ENDED);
        // Output sample i holds source sample (i - 1) / 2; the one after the last ends the play.
        size_t written = 0;
        while (written < out.size() / 2 && out[2 * written] != unwritten) ++written;
        EXPECT_EQ(written, 2 * static_cast<size_t>(total) + 1);
        for (size_t i = 2 * written; i < out.size(); ++i) ASSERT_EQ(out[i], unwritten) << i;

        // The encoder chooses each block's scale for a product with the stored scale, while this
        // format's decoder multiplies by the stored scale + 1: every sample gains its nibble
        // (-8 to 7), which the predictor's high gain near 0 Hz builds up, about 180 at worst and
        // 95 RMS for these tones beside 4-bit ADPCM's own 55. A sample held one output sample
        // early or late, or a wrong nibble, channel or coefficient, is off by 500 or more.
        for (int ch = 0; ch < 2; ++ch) {
            double freq = c.freq[std::min(ch, c.channels - 1)];
            double worst = 0, sum2 = 0;
            EXPECT_EQ(out[ch], 0);
            for (size_t i = 1; i < written; ++i) {
                size_t n = (i - 1) / 2;
                double want = n < tone_samples ? 4096 * std::sin(2 * M_PI * freq * n / 22050) : 0;
                double err = out[2 * i + ch] - want;
                worst = std::max(worst, std::abs(err));
                sum2 += err * err;
            }
            EXPECT_LE(worst, 256) << "channel " << ch;
            EXPECT_LE(std::sqrt(sum2 / static_cast<double>(written - 1)), 128) << "channel " << ch;
        }
    }
}
