// A full sound frame: 735 samples with 64 sounding channels (envelopes, resonant filter),
// the DSP running a 128-step program and the sound CPU running its slice budget; and, to
// show the split, the DSP passes alone and the channels alone (a frame of each).
#include "sound/aica.h"
#include "sound/aica_int.h"
#include "sound/arm7.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void wreg(u32 r, u32 v)
{
    aica_sh4_write32(0x00700000 + r, v);
}

void setup(bool filter)
{
    aica_init(1);
    u32 seed = 1;
    auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (u32 i = 0; i < 0x100000; i++) aica_ram[0x100000 + i] = static_cast<u8>(rnd());
    // The sound CPU: a loop that polls a byte and writes a word, as a driver's idle loop.
    const u32 code[] = {
        0xE3A01801, // mov r1, #0x10000
        0xE5D10000, // ldrb r0, [r1]
        0xE2800001, // add r0, r0, #1
        0xE5810004, // str r0, [r1, #4]
        0xEAFFFFFB, // b 0x04
    };
    memcpy(aica_ram, code, sizeof code);
    arm7_code_written(0, sizeof code);
    wreg(0x2800, 15);
    wreg(0x2804, (1 << 13) | 0x100); // ring of 16384 words at 0x80000
    for (u32 s = 0; s < 128; s++) {
        u32 b = 0x3400 + 16 * s;
        wreg(b, (rnd() & 0xFFFE) | 0x100);
        wreg(b + 4, (rnd() & 0xFFFF) | 0x8000);
        wreg(b + 8, (rnd() & 0x7FFF) | 0x1000);
        wreg(b + 12, rnd() & 0xFF80);
        wreg(0x3000 + 4 * s, rnd() & 0xFFF8);
    }
    for (u32 i = 0; i < 64; i++) wreg(0x3200 + 4 * i, rnd() & 0xFFFF);
    for (u32 i = 0; i < 16; i++) wreg(0x2000 + 4 * i, (10 << 8) | (i & 0x1F));
    for (u32 n = 0; n < 64; n++) {
        u32 b = n * 0x80;
        u32 sa = 0x100000 + n * 0x4000;
        u32 pcms = n % 3;
        wreg(b + 0x04, sa & 0xFFFF);
        wreg(b + 0x08, 100);
        wreg(b + 0x0C, pcms == 0 ? 0x1F00 : 0x3E00);
        wreg(b + 0x10, (4 << 11) | (6 << 6) | 28);
        wreg(b + 0x14, (2 << 10) | (20 << 5) | 10);
        wreg(b + 0x18, (((n % 2) - 1u) & 15) << 11 | (n * 37 & 0x3FF)); // 0.5 to 2 times
        wreg(b + 0x20, (8 << 4) | (n & 15));
        wreg(b + 0x24, (9 << 8) | (n & 0x1F));
        wreg(b + 0x28, ((n & 15) << 8) | (filter ? 0 : 0x20) | (n & 15));
        for (u32 i = 0; i < 5; i++) wreg(b + 0x2C + 4 * i, 0x400 + i * 0x300);
        wreg(b + 0x40, (20 << 8) | 12);
        wreg(b + 0x44, (8 << 8) | 10);
        wreg(b, 0x4000 | 0x200 | (pcms << 7) | (sa >> 16));
    }
    wreg(0, 0xC000 | 0x200 | 0x10); // key on all 64
    wreg(0x2C00, 0);                // start the sound CPU
}

void BM_SoundFrame(benchmark::State& state)
{
    bool filter = state.range(0);
    setup(filter);
    s16 out[2 * 736];
    for (auto _ : state) {
        aica_render(out, 735);
        benchmark::DoNotOptimize(out);
    }
    AicaStats st;
    aica_stats(&st);
    state.counters["channels"] = st.last_active;
    state.counters["dsp steps"] = st.dsp_steps;
    state.SetLabel(filter ? "filter on (per-sample path)" : "filter off (fast path)");
}
BENCHMARK(BM_SoundFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The DSP program alone: a frame's 735 passes of the 128 steps.
void BM_DspFrame(benchmark::State& state)
{
    setup(false);
    s16 out[2 * 16];
    aica_render(out, 16); // decodes the program
    for (auto _ : state) {
        memset(g_chip.mix_l, 0, sizeof g_chip.mix_l);
        memset(g_chip.mix_r, 0, sizeof g_chip.mix_r);
        for (int k = 0; k < 735; k += 15) dsp_run(15);
        benchmark::DoNotOptimize(g_chip.mix_l);
    }
    state.SetLabel("dsp only");
}
BENCHMARK(BM_DspFrame)->Unit(benchmark::kMillisecond);

// The 64 channels alone: a frame's chunks, sending into the DSP's input buses.
void BM_ChannelsFrame(benchmark::State& state)
{
    bool filter = state.range(0);
    setup(filter);
    s16 out[2 * 16];
    aica_render(out, 16);
    Chip& c = g_chip;
    for (auto _ : state) {
        for (int k = 0; k < 735; k += 15) {
            memset(c.mix_l, 0, sizeof c.mix_l);
            memset(c.mix_r, 0, sizeof c.mix_r);
            memset(c.mixs, 0, sizeof c.mixs[0] * 16);
            for (int n = 0; n < 64; n++)
                if (c.ch_on[n]) channel_render(n, 15);
        }
        benchmark::DoNotOptimize(c.mix_l);
    }
    state.SetLabel(filter ? "channels only, filter on" : "channels only, filter off");
}
BENCHMARK(BM_ChannelsFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

class FrameReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            double ms = r.GetAdjustedRealTime(); // in the run's unit, milliseconds
            printf("%s: %.3f ms a frame, %.1f times inside the 16.683 ms frame\n",
                   r.benchmark_name().c_str(), ms, 16.683 / ms);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
