// The CPU opponent's script machine: six CPU fighters on the fight harness, each with a
// jump-target script that never yields (a failing condition skipped over its block, a
// no-operation, the jump to itself again), so that every fighter runs the 32 command steps
// of the frame's cap. Each frame runs the distances and the machine of all six, each as if
// it were on point. Prints the time of a frame and its share of the 16.683 ms frame.
#include "game/em.h"
#include "game/system.h"
#include "tests/fixtures/cpu_script.h"
#include "tests/fixtures/fight_harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace home {
namespace {
bool setup()
{
    FightOpts opts;
    opts.draw = false;
    if (!fh_start(opts)) return false;
    CpuBanks b;
    b.norm.scripts = {CpuScript().jump(0).reset()};
    b.jump = {CpuScript().if_level(32).punch(1).kick(1).else_().dummy().endif().jump(0)};
    for (int i = 0; i < PL_MAX; i++) cpu_place(i, b);
    return true;
}

u32 frame()
{
    u32 steps = 0;
    Sys->frame_cnt++;
    for (PlayerWork& p : pl_work) {
        const u8 pos = p.team_pos;
        p.team_pos = 0;
        em_near_set(&p);
        em_play(&p);
        p.team_pos = pos;
        steps += p.em.step_cnt;
    }
    return steps;
}

void BM_CpuMachine(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(frame());
}
BENCHMARK(BM_CpuMachine)->Unit(benchmark::kMicrosecond);

double timed(u32* steps)
{
    setup();
    constexpr int FRAMES = 20000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; i++) *steps = frame();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
               .count() /
           FRAMES;
}
} // namespace
} // namespace home

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    u32 steps = 0;
    const double us = home::timed(&steps);
    printf("six CPU fighters at the step cap (%u command steps a frame): %.2f us a frame, "
           "%.3f %% of 16.683 ms\n",
           steps, us, us / 16683.0 * 100.0);
    return 0;
}
