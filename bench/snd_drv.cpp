// A sound frame of the mirrored stand-in driver under load (a song track playing, 32 voices
// sounding, requests every frame), with the driver interpreted (ZELT_SNDNATIVE 0) and with
// the native interrupt handler and main-loop passes (mode 3) in the same run; the driver's
// own part of each frame (native code and interpreter) is measured apart.
#include "sound/snd_drv.h"
#include "sound/aica.h"
#include "sound/arm7.h"
#include "sound/snd.h"
#include "tests/sndlib/drv_fixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace drv_fixture;

namespace {

std::vector<u8> read_all(const char* path)
{
    std::vector<u8> data;
    if (FILE* f = fopen(path, "rb")) {
        u8 buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
        fclose(f);
    }
    return data;
}

std::vector<u8> s_image, s_pack;

// The driver's time: the render loop's calls into the sound CPU and the native driver,
// wrapped at link time (-Wl,--wrap), counted once at the outermost call.
double s_driver_ns;
int s_depth;

template <typename F> auto timed(F f)
{
    if (s_depth++) {
        auto r = f();
        s_depth--;
        return r;
    }
    auto t0 = std::chrono::steady_clock::now();
    auto r = f();
    s_driver_ns +=
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    s_depth--;
    return r;
}

void frame()
{
    const s16* out;
    snd_frame(&out);
    benchmark::DoNotOptimize(out);
}

// The driver started with the song data on port 0 and 23 looped voices sounding; the song
// and the frames' notes bring them to 32 and more.
bool setup(int mode)
{
    snd_reset();
    aica_reset();
    setenv("ZELT_SOUND", "1", 1);
    s_image = read_all(MIRROR_BIN);
    if (s_image.empty() || nlsndInit(s_image.data(), 0) != 0) return false;
    u32 hid = handler_identity(s_image), did = driver_identity(s_image);
    snd_drv_expect(&hid, &did);
    s_pack = song_pack(7);
    if (nlsndPackLoad(s_pack.data(), 0) != 0) return false;
    nlsndSeqRequest(code(0xA0, 48, 0));
    for (u32 c : script(0)) nlsndSeqRequest(c);
    frame();
    for (u32 n = 60; n <= 83; n++)
        if (n != 64) nlsndSeqRequest(code(0x93, n, 100)); // the song ends note 64 itself
    frame();
    snd_drv_set(mode);
    arm7_fiq_fast(mode != 0); // mode 0: the interpreter alone, its handler included
    return true;
}

// One frame's requests: a voice swapped for another, a controller, a bend, and the song
// started again whenever it has ended.
void requests(u32 f)
{
    nlsndSeqRequest(code(0x83, 84 + ((f - 1) & 3), 0));
    nlsndSeqRequest(code(0x93, 84 + (f & 3), 100));
    nlsndSeqRequest(code(0xB1, 7, 90 + (f & 15)));
    nlsndSeqRequest(code(0xE2, 0, 60 + (f & 7)));
    if (!(aica_ram[0xE450] & 0x80)) {
        nlsndSeqRequest(code(0xB2, 120, 0)); // the song's held notes end
        nlsndSeqRequest(code(0xA8, 0, 0));
    }
}

// The load's first frames; then the benchmark's frames.
constexpr u32 WARM = 60;

void BM_DriverFrame(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    if (!setup(mode)) {
        state.SkipWithError("no mirrored driver image");
        return;
    }
    u32 f = 0;
    for (; f < WARM; f++) {
        requests(f);
        frame();
    }
    s_driver_ns = 0;
    for (auto _ : state) {
        requests(f++);
        frame();
    }
    state.counters["driver ms"] =
        benchmark::Counter(s_driver_ns * 1e-6, benchmark::Counter::kAvgIterations);
    AicaStats st;
    aica_stats(&st);
    state.counters["channels"] = st.last_active;
    state.counters["voices"] = aica_ram[0xB300];
    state.SetLabel(mode ? "native driver (mode 3)" : "interpreted driver (mode 0)");
    snd_reset();
    aica_reset();
}
BENCHMARK(BM_DriverFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

class FrameReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            m_ms[r.report_label] = r.GetAdjustedRealTime();
            auto d = r.counters.find("driver ms");
            if (d != r.counters.end()) m_drv[r.report_label] = d->second.value;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char* names[2] = {"interpreted driver (mode 0)", "native driver (mode 3)"};
        double frame[2], drv[2];
        for (int i = 0; i < 2; i++) {
            if (!m_ms.count(names[i])) return;
            frame[i] = m_ms[names[i]];
            drv[i] = m_drv[names[i]];
            printf("%s: %.3f ms a sound frame, %.1f %% of the 16.683 ms frame on one core; the "
                   "driver %.3f ms of it, %.2f %%\n",
                   names[i], frame[i], 100.0 * frame[i] / 16.683, drv[i], 100.0 * drv[i] / 16.683);
        }
        printf("native against interpreted: the sound frame %.2f times as fast",
               frame[0] / frame[1]);
        if (drv[1] > 0) printf(", the driver's part %.1f times", drv[0] / drv[1]);
        printf("\n");
    }

  private:
    std::map<std::string, double> m_ms, m_drv;
};

} // namespace

// The wrapped entry points, by their link names.
int real_drv_main(int, int) __asm__("__real__Z12snd_drv_mainii");
int real_drv_fiq() __asm__("__real__Z11snd_drv_fiqv");
int real_run(int) __asm__("__real__Z8arm7_runi");
int real_run_fiq(int) __asm__("__real__Z12arm7_run_fiqi");
int wrap_drv_main(int, int) __asm__("__wrap__Z12snd_drv_mainii");
int wrap_drv_fiq() __asm__("__wrap__Z11snd_drv_fiqv");
int wrap_run(int) __asm__("__wrap__Z8arm7_runi");
int wrap_run_fiq(int) __asm__("__wrap__Z12arm7_run_fiqi");
int wrap_drv_main(int budget, int cycles_per_sample)
{
    return timed([&] { return real_drv_main(budget, cycles_per_sample); });
}
int wrap_drv_fiq()
{
    return timed([] { return real_drv_fiq(); });
}
int wrap_run(int cycles)
{
    return timed([&] { return real_run(cycles); });
}
int wrap_run_fiq(int cycles)
{
    return timed([&] { return real_run_fiq(cycles); });
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
