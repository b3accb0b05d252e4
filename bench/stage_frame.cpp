// The stage backgrounds: each of the 17 stages on the stage harness for 600 fight frames
// (stage 0x08 through both event levels, 200 frames at each), every model its objects bend,
// shift or morph built with 1,012 vertices; the stage frame (stage_frame and list 5 moved)
// and the display list of list 5 put. Prints each stage's time a frame, the worst stage and
// its share of the 16.683 ms frame.
#include "game/disp.h"
#include "game/stage.h"
#include "game/work.h"
#include "graphics/rd.h"
#include "tests/fixtures/stage_harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace home {
namespace {
// The models each design walks (rest and shown) or morphs.
const std::vector<u32> BIG[STAGE_DESIGNS] = {
    {11, 12},                                 // 00
    {1, 2, 5, 6, 8, 9, 10, 11, 14, 15},       // 01
    {6, 7},                                   // 02
    {1, 7, 8},                                // 03
    {2, 3, 34, 35},                           // 04
    {1, 2, 9, 10, 11, 12, 13, 14, 15, 16},    // 05
    {21, 22},                                 // 06
    {9, 10, 11, 12, 13, 14},                  // 07
    {10, 11, 47, 48, 72, 73, 74, 75, 76, 77}, // 08
};

u8 design(u8 stage)
{
    return stage <= 8 ? stage : static_cast<u8>(stage - 9);
}

bool setup(u8 stage)
{
    StageOpts s;
    s.stage = stage;
    s.file.big = BIG[design(stage)];
    if (stage == 0x09) s.file.big.insert(s.file.big.end(), {19, 20});
    s.place_efky = false;
    return sh_start(s);
}

void frame(u8 stage, int f)
{
    StageInput in;
    if (stage == 0x08) in.level = f < 200 ? 0 : f < 400 ? 1 : 2;
    in.land = f % 97 == 0;
    in.wall = f % 131 == 0;
    sh_frame(in);
    stage_obj_disp();
    rd_begin_frame();
}

void BM_StageFrame(benchmark::State& state)
{
    const u8 stage = static_cast<u8>(state.range(0));
    if (!setup(stage)) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    int f = 0;
    for (auto _ : state) frame(stage, f++ % 600);
}
BENCHMARK(BM_StageFrame)->DenseRange(0, 16)->Unit(benchmark::kMicrosecond);

double timed(u8 stage)
{
    setup(stage);
    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < 600; f++) frame(stage, f);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
               .count() /
           600;
}
} // namespace
} // namespace home

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double worst = 0;
    int worst_stage = 0;
    for (int s = 0; s <= 0x10; s++) {
        const double us = home::timed(static_cast<u8>(s));
        printf("stage 0x%02X: %d objects, %.2f us a frame\n", s, home::work_cnt[5], us);
        if (us > worst) worst = us, worst_stage = s;
    }
    printf("worst stage 0x%02X: %.2f us a frame, %.3f %% of 16.683 ms\n", worst_stage, worst,
           worst / 16683.0 * 100.0);
    return 0;
}
