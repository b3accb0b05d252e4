// A side-1 team super-move start over the backdrop: the backdrop at mode 4 (side 1's request
// 0x14) with its streaks and particles grown to their caps, then the team super move's
// start (the timer, the flash's sparks, ring and glow, the cut-in call) and element
// statuses on all six fighters with electric sparks on each, all on the toolkit's 512
// effect models. Each of the 45 freeze frames runs the fight's frame (all_work_move and the
// hit detection of the fight harness) and puts the effect lists into the display list; the
// run is repeated and each frame timed. Prints the worst and mean time of a freeze frame and
// their share of the 16.683 ms frame. The cut-in pictures and the element statuses are
// whatever the game has of them when it is built.
#include "game/disp.h"
#include "game/ef_dust.h"
#include "game/ef_hyper.h"
#include "game/pl_act.h"
#include "game/pl_team.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nlmath.h"
#include "graphics/rd.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/obj_recorder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace home {
namespace {
constexpr int FREEZE_FRAMES = 45;
constexpr int WARM_FRAMES = 240; // the backdrop's children at their caps

PlayerWork* s_owner;

void frame()
{
    vs_sys_work.hyper_flag = 0x14;
    s_owner->act = ACT_HYPER;
    s_owner->routine_no[1] = 0;
    fh_frame();
    stage_obj2_disp();
    far_obj_disp();
    far_obj2_disp();
    rd_begin_frame();
}

bool setup()
{
    FightOpts opts;
    opts.draw = false;
    if (!fh_start(opts)) return false;
    for (int l = 4; l <= 11; l++) work_list_kill(l);
    efky_place();
    nlRandomSeed(1);
    Sys->cut_flag = 0;
    hyper_bg_set();
    s_owner = vs_sys_work.team[3];
    for (int i = 0; i < WARM_FRAMES; i++) frame();
    return true;
}

// The start itself, in the frame before the first freeze frame.
bool start()
{
    s_owner->team_move = 4;
    s_owner->act = ACT_HYPER;
    const f32 ofs[2] = {-40.0f, 130.0f};
    if (!pl_hyper_start(s_owner, ofs, 1)) return false;
    for (int i = 0; i < PL_MAX; i++) {
        PlayerWork* p = &pl_work[i];
        switch (i % 4) {
        case 0:
            dm00_02_set(p);
            break;
        case 1:
            dm00_03_set(p);
            break;
        case 2:
            dm00_04_set(p);
            break;
        default:
            dm00_07_set(p);
            break;
        }
        thunder_spark_set(p);
    }
    return true;
}

void BM_HyperFreezeFrame(benchmark::State& state)
{
    if (!setup() || !start()) {
        state.SkipWithError("the fight could not start");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        frame();
        if (++n == FREEZE_FRAMES) {
            state.PauseTiming();
            setup();
            start();
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_HyperFreezeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace home

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    constexpr int RUNS = 40;
    double worst = 0.0, sum = 0.0;
    std::vector<double> run_worst; // each run's worst frame: the machine's own hiccups stand out
    int live_most = 0;
    bool frozen = true;
    for (int r = 0; r < RUNS; r++) {
        if (!home::setup() || !home::start()) return 1;
        double rw = 0.0;
        for (int f = 0; f < home::FREEZE_FRAMES; f++) {
            frozen = frozen && home::vs_sys_work.freeze != 0;
            const auto t0 = std::chrono::steady_clock::now();
            home::frame();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                    .count();
            worst = std::max(worst, us);
            rw = std::max(rw, us);
            sum += us;
            live_most = std::max(live_most, home::WORK_MAX - home::free_cnt);
        }
        run_worst.push_back(rw);
    }
    std::sort(run_worst.begin(), run_worst.end());
    const double typical = run_worst[run_worst.size() / 2];
    const double mean = sum / (RUNS * home::FREEZE_FRAMES);
    printf("team super-move start over the backdrop (%d objects at most%s): worst %.2f us (a "
           "run's worst %.2f us in the median run), mean %.2f us a freeze frame; %.3f %%, "
           "%.3f %% and %.3f %% of 16.683 ms\n",
           live_most, frozen ? "" : "; the freeze ended early", worst, typical, mean,
           worst / 16683.0 * 100.0, typical / 16683.0 * 100.0, mean / 16683.0 * 100.0);
    return 0;
}
