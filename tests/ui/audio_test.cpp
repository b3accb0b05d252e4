// Audio output: the queue controller's regimes with a fake stream and clock, the resampler,
// and the WAV dump read back by Python's wave module.
#include "host/sdl_audio.h"
#include "sound/snd.h"
#include "tests/fixtures/game_data.h"
#include "tests/ui/ui_util.h"
#include "vazir/vazir_rom.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Sound on in this test program, so that the WAV dump is written.
[[maybe_unused]] static const int s_sound_on = setenv("ZELT_SOUND", "1", 1);

namespace {
constexpr u64 FREQ = 1000000; // the fake clock counts microseconds
// About 735.74 sample frames of 4 bytes (two 16-bit channels), or 2942.94 bytes. The fraction is
// kept here and rounded where it is used.
constexpr double FRAME_BYTES = 44100 / 59.94 * 4;

// A stream whose queue the test sets, drained by the fake sleeps at 44100 Hz.
struct FakeStream {
    double queued = 0; // bytes
    u64 clock = 1000;
    int sleeps = 0;
    std::vector<std::vector<s16>> puts;

    // Rounded up because queued_bytes truncates to int: three frames are 8828.83 bytes, and a
    // plain cast would report slightly less than was asked for.
    void set_frames(double frames) { queued = std::ceil(frames * FRAME_BYTES); }
    AudioPort port()
    {
        // The callbacks capture nothing and reach the stream through ctx, so the FakeStream must
        // stay at its address for as long as the port is in use.
        AudioPort p{};
        p.queued_bytes = [](void* c) {
            return static_cast<int>(static_cast<FakeStream*>(c)->queued);
        };
        p.put = [](void* c, const void* data, int bytes) {
            auto* s = static_cast<FakeStream*>(c);
            const s16* d = static_cast<const s16*>(data);
            // bytes counts both channels' 16-bit samples, so half of it is the number of values.
            // Each put stays a separate entry, letting tests tell silence from the frame that
            // follows it.
            s->puts.emplace_back(d, d + bytes / 2);
            s->queued += bytes;
        };
        p.now = [](void* c) { return static_cast<FakeStream*>(c)->clock; };
        p.frequency = [](void*) { return FREQ; };
        p.sleep_ms = [](void* c, u32 ms) {
            auto* s = static_cast<FakeStream*>(c);
            // Time moves only here and where a test sets the clock, so waits cost no real time.
            // Each millisecond drains 176.4 bytes, and the queue stops at zero.
            s->clock += 1000 * ms;
            s->queued = std::max(0.0, s->queued - 44.1 * 4 * ms);
            s->sleeps++;
        };
        p.ctx = this;
        p.rate = 44100;
        return p;
    }
};

// The left channel rises by one per sample and the right is its negative, so a shifted, lost or
// swapped sample shows up as a wrong value.
std::vector<s16> ramp(int n, int start = 0)
{
    std::vector<s16> v(n * 2);
    for (int i = 0; i < n; ++i) {
        v[i * 2] = static_cast<s16>(start + i);
        v[i * 2 + 1] = static_cast<s16>(-(start + i));
    }
    return v;
}

// Starts each test from a reset output on its own fake stream. ZELT_WAV is cleared first so that a
// value from the outer environment cannot start a dump.
struct Audio : ::testing::Test {
    FakeStream fake;
    void SetUp() override
    {
        unsetenv("ZELT_WAV");
        audio_reset();
        AudioPort p = fake.port();
        audio_attach(&p);
    }
    void TearDown() override { audio_reset(); }
    void feed(const std::vector<s16>& v) { audio_feed(v.data(), static_cast<int>(v.size() / 2)); }
};

// 16683 microseconds, the fraction cut off.
constexpr u64 PERIOD = static_cast<u64>(FREQ / 59.94);
} // namespace

TEST_F(Audio, FirstFrameOnAnEmptyQueueGetsSilenceFirst)
{
    feed(ramp(735));
    ASSERT_EQ(fake.puts.size(), 2u);
    // Two frames of silence: 2 x 735.74 is 1471.47, cut to 1471 sample frames, each with two
    // values.
    EXPECT_EQ(fake.puts[0].size(), 1471u * 2);
    EXPECT_EQ(fake.puts[0], std::vector<s16>(1471 * 2, 0));
    EXPECT_EQ(fake.puts[1].size() / 2, 737u); // two frames queued: stretched by 0.25 %
    AudioStats s = audio_stats();
    EXPECT_EQ(s.dry, 1);
    EXPECT_EQ(s.played, 1);
}

TEST_F(Audio, AtTheTargetTheFrameKeepsItsLength)
{
    fake.set_frames(3);
    // Starting at 100 keeps the input free of zeros on the left, so the leading 0 expected below
    // can only be the delay.
    std::vector<s16> in = ramp(735, 100);
    feed(in);
    ASSERT_EQ(fake.puts.size(), 1u);
    ASSERT_EQ(fake.puts[0].size(), in.size());
    // One sample of delay: the first comes from the previous frame (none yet: 0).
    EXPECT_EQ(fake.puts[0][0], 0);
    // One sample of delay is two values in the interleaved data, which also keeps each channel on
    // its own side.
    for (size_t i = 2; i < in.size(); ++i) ASSERT_EQ(fake.puts[0][i], in[i - 2]) << i;
    AudioStats s = audio_stats();
    EXPECT_NEAR(s.level, 3.0, 0.001);
}

TEST_F(Audio, CorrectionStaysWithinHalfAPercent)
{
    struct Case {
        double frames;
        size_t out_min, out_max;
    };
    // Half a percent of 735 is 3.7, giving 738.7 at the longest and 731.3 at the shortest; either
    // neighbouring whole count is accepted. At 3.4 frames the length must not change.
    const Case cases[] = {{0.5, 738, 739}, {11.5, 731, 732}, {3.4, 735, 735}};
    for (const Case& c : cases) {
        audio_reset();
        AudioPort p = fake.port();
        audio_attach(&p);
        fake.puts.clear();
        fake.set_frames(c.frames);
        feed(ramp(735));
        ASSERT_EQ(fake.puts.size(), 1u) << c.frames;
        EXPECT_GE(fake.puts[0].size() / 2, c.out_min) << c.frames;
        EXPECT_LE(fake.puts[0].size() / 2, c.out_max) << c.frames;
    }
}

TEST_F(Audio, LateFrameOnAFullQueueIsDropped)
{
    fake.set_frames(4);
    feed(ramp(735));
    // Ten microseconds past a full period since the first feed makes this one late, so it may not
    // sleep.
    fake.clock += PERIOD + 10;
    fake.set_frames(13);
    fake.puts.clear();
    feed(ramp(735));
    EXPECT_TRUE(fake.puts.empty());
    AudioStats s = audio_stats();
    EXPECT_EQ(s.dropped, 1);
    // Exactly the target is expected, although the queue read 4 and then 13 frames.
    EXPECT_EQ(s.level, 3.0);
    EXPECT_EQ(fake.sleeps, 0);
}

TEST_F(Audio, EarlyFrameWaitsForRoomAtMostOnePeriod)
{
    fake.set_frames(3);
    feed(ramp(735));
    u64 last = fake.clock;

    // Room comes after a few milliseconds: the wait ends there.
    fake.clock = last + PERIOD / 4;
    // A millisecond drains about 0.06 frame, so three bring 5.6 frames down to about 5.42. The
    // bound on sleeps below requires the wait to end by then.
    fake.set_frames(5.6);
    fake.puts.clear();
    feed(ramp(735));
    EXPECT_EQ(audio_stats().waited, 1);
    EXPECT_GE(fake.sleeps, 1);
    EXPECT_LE(fake.sleeps, 3);
    EXPECT_EQ(fake.puts.size(), 1u);

    // Room does not come in time: the wait stops at the period and the frame is queued.
    last = fake.clock;
    fake.sleeps = 0;
    fake.clock = last + PERIOD / 2;
    // The remaining half period drains only about half a frame, leaving the queue above 10 frames,
    // so only the time limit can end this wait.
    fake.set_frames(11);
    fake.puts.clear();
    feed(ramp(735));
    EXPECT_EQ(audio_stats().waited, 2);
    EXPECT_GE(fake.clock, last + PERIOD);
    // Sleeps are whole milliseconds, so the wait may overshoot the period by up to one of them.
    EXPECT_LE(fake.clock, last + PERIOD + 1000);
    EXPECT_EQ(fake.puts.size(), 1u);
    EXPECT_EQ(audio_stats().dropped, 0);

    // Early but not too full: queued at once without a wait.
    last = fake.clock;
    fake.sleeps = 0;
    fake.clock = last + PERIOD / 2;
    fake.set_frames(4);
    feed(ramp(735));
    EXPECT_EQ(fake.sleeps, 0);
    EXPECT_EQ(audio_stats().waited, 2);
    // The counters run on through the whole test: four feeds were queued, and two of them waited.
    EXPECT_EQ(audio_stats().played, 4);
}

TEST(AudioWav, KnownSignalReadBackByPython)
{
    // No port is attached in this test; the dump must hold the samples exactly as fed, without
    // stretching.
    TempDir d;
    std::string path = d.file("sine.wav");
    setenv("ZELT_WAV", path.c_str(), 1);
    audio_reset();
    std::vector<s16> all;
    for (int f = 0; f < 4; ++f) {
        std::vector<s16> frame(735 * 2);
        for (int i = 0; i < 735; ++i) {
            // t runs on across the four frames, so the sine has no jump between them. 441 Hz at
            // 44100 Hz is 100 samples a cycle.
            int t = f * 735 + i;
            frame[i * 2] = static_cast<s16>(lround(12000 * sin(2 * M_PI * 441 * t / 44100.0)));
            frame[i * 2 + 1] = static_cast<s16>(-frame[i * 2] / 2);
        }
        audio_feed(frame.data(), 735);
        all.insert(all.end(), frame.begin(), frame.end());
    }
    audio_reset(); // finishes the file
    unsetenv("ZELT_WAV");
    std::string out = python("import wave, struct, hashlib; w = wave.open('" + path +
                             "'); d = w.readframes(w.getnframes()); print(w.getnchannels(), "
                             "w.getsampwidth(), w.getframerate(), w.getnframes(), len(d)); "
                             "h = open('" +
                             path +
                             "', 'rb').read(44); print(struct.unpack('<I', "
                             "h[4:8])[0], struct.unpack('<I', h[40:44])[0])");
    // Four frames of 735 are 2940 sample frames, or 11760 bytes. The RIFF size at offset 4 adds
    // the 36 header bytes that follow it, 11796; offset 40 holds the data size.
    EXPECT_EQ(out, "2 2 44100 2940 11760\n11796 11760\n");
    std::string bytes = read_file(path);
    ASSERT_EQ(bytes.size(), 44 + all.size() * 2);
    EXPECT_EQ(memcmp(bytes.data() + 44, all.data(), all.size() * 2), 0);
}

TEST(AudioWav, PathThatCannotBeOpenedIsLoggedOnce)
{
    setenv("ZELT_WAV", "/nonexistent-folder/x.wav", 1);
    audio_reset();
    std::vector<s16> frame(735 * 2);
    testing::internal::CaptureStderr();
    audio_feed(frame.data(), 735);
    audio_feed(frame.data(), 735);
    std::string log = testing::internal::GetCapturedStderr();
    unsetenv("ZELT_WAV");
    audio_reset();
    EXPECT_EQ(log.rfind("audio: cannot write the sound to /nonexistent-folder/x.wav", 0), 0u)
        << log;
    // The first newline being the last character means a single line was logged for two feeds.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
}

TEST(AudioWav, ALinkAtTheNameIsNotWrittenThrough)
{
    TempDir d;
    write_file(d.file("outside"), "outside");
    ASSERT_EQ(symlink(d.file("outside").c_str(), d.file("out.wav").c_str()), 0);
    setenv("ZELT_WAV", d.file("out.wav").c_str(), 1);
    audio_reset();
    std::vector<s16> frame(735 * 2, 1000);
    testing::internal::CaptureStderr();
    audio_feed(frame.data(), 735);
    const std::string log = testing::internal::GetCapturedStderr();
    unsetenv("ZELT_WAV");
    audio_reset();
    // Read after audio_reset, so that anything written while finishing the dump would be caught
    // too.
    EXPECT_EQ(read_file(d.file("outside")), "outside");
    EXPECT_NE(log.find("it is a link, not a file, and is left as it is"), std::string::npos) << log;
}

TEST(AudioWav, TestRunOfTheProgramWritesIt)
{
    TempDir d;
    make_rom_image(d.path());
    // run_program changes into the folder first, so the relative ZELT_ROM and ZELT_WAV resolve
    // there. The child inherits ZELT_SOUND=1 from this process.
    ProgramRun r = run_program(
        d.path(), "ZELT_FRAMES=10 ZELT_WAV=out.wav ZELT_ROM=. ZELT_DC_DISC=none", ZELT_BIN);
    ASSERT_EQ(r.code, 0) << r.err;
    std::string out = python("import wave; w = wave.open('" + d.file("out.wav") +
                             "'); print(w.getnchannels(), w.getframerate(), w.getnframes(), "
                             "len(w.readframes(w.getnframes())))");
    // Ten frames of 16683 us: 7357 sample frames, 735 or 736 a frame.
    EXPECT_EQ(out, "2 44100 7357 29428\n");
}
