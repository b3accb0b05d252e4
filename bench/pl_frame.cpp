// The fighters' logic frame: the fight harness's six fighters (characters 0x00-0x05, each on
// its own code and toolkit move data), each frame's input a rolling pattern of motions and
// buttons, pl_work_move run without drawing. Each reads its commands in its own command
// check, which the engine calls for the two point members; the second figure also has the
// four partners read theirs, so that all six fighters run their command checks. Prints the
// time of a frame and its share of the 16.683 ms frame.
#include "game/pl_tbl.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace home {
namespace {
// Down, down-forward, forward with a punch, neutral, back charge, forward with a kick ...
const u16 s_pattern[16] = {0x1000, 0x1800, 0x0A00, 0x0000, 0x0400, 0x0400, 0x0840, 0x0000,
                           0x2000, 0x0200, 0x0300, 0x0100, 0x1400, 0x0400, 0x0020, 0x0000};
u32 s_step;

bool setup()
{
    FightOpts opts;
    opts.draw = false;
    if (!fh_start(opts)) return false;
    for (PlayerWork& p : pl_work) {
        p.be_flag = 1;
        p.routine_no[0] = 1;
    }
    team_w_set();
    s_step = 0;
    return true;
}

void frame(bool all_commands)
{
    const u16 w = s_pattern[s_step++ & 15];
    for (PlayerWork& p : pl_work) p.sw_raw = (p.side & 1) ? static_cast<u16>(w ^ 0x0C00) : w;
    Sys->frame_cnt++;
    pl_work_move();
    if (all_commands)
        for (PlayerWork& p : pl_work)
            if (p.team_pos != 0) {
                pl_sw_set(&p);
                pl_tbl_call(&p, PLT_COM_CK);
            }
}

void BM_FightersLogic(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    const bool all = state.range(0) != 0;
    for (auto _ : state) frame(all);
}
BENCHMARK(BM_FightersLogic)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double timed(bool all)
{
    setup();
    constexpr int FRAMES = 20000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; i++) frame(all);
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
    if (!home::setup()) return 1;
    const double us = home::timed(false), all = home::timed(true);
    printf("six fighters' logic frame: %.2f us a frame, %.3f %% of 16.683 ms\n", us,
           us / 16683.0 * 100.0);
    printf("six fighters' logic frame, every fighter reading its 13 commands: %.2f us a frame, "
           "%.3f %% of 16.683 ms\n",
           all, all / 16683.0 * 100.0);
    return 0;
}
