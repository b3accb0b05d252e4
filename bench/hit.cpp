// Hit detection with both registries full: 94 works a side, each with two attack boxes and
// four body boxes, placed so that no attack touches (every pair is tested to the end).
// Prints the time of a frame's check and its share of the 16.683 ms frame.
#include "game/hit.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace home {
namespace {

bool setup()
{
    FightOpts opts;
    opts.draw = false;
    if (!fh_start(opts)) return false;
    PlayerWork& d = pl_work[0];
    auto* set = reinterpret_cast<HitBoxSet*>(d.hit_tbl.get());
    *set = {10, 11, {12, 13, 14, 15}, 0, 0};
    auto* box = reinterpret_cast<HitBox*>(d.box_tbl.get());
    box[10] = {400, 8, 0, 8};
    box[11] = {420, 8, 10, 8};
    for (int i = 12; i < 16; i++) box[i] = {0, 10, (s16)(i * 10), 10};
    for (int i = 0; i < 2 * HIT_SIDE_MAX; i++) {
        Work& w = work_buff[i];
        w.side = (u8)(i & 1);
        w.pos[0] = (f32)(i % 20);
        w.pos[1] = 0;
        w.scale[0] = w.scale[1] = 1.0f;
        w.facing = (s16)(i & 1);
        w.hit_class[0] = w.hit_class[1] = 0x80;
        w.hit_tbl = d.hit_tbl;
        w.box_tbl = d.box_tbl;
        w.atck_tbl = d.atck_tbl;
        w.hit_ptr = reinterpret_cast<u8*>(set);
    }
    vs_sys_work.freeze = 0;
    hit_work_init();
    return true;
}

void frame()
{
    for (int i = 0; i < 2 * HIT_SIDE_MAX; i++) {
        work_buff[i].hit_flag = 0;
        hit_work_set(&work_buff[i]);
    }
    hit_ck0();
}

void BM_HitFull(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    for (auto _ : state) frame();
}
BENCHMARK(BM_HitFull)->Unit(benchmark::kMicrosecond);

double timed()
{
    setup();
    constexpr int FRAMES = 2000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; i++) frame();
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
    const double us = home::timed();
    printf("hit detection, both registries full (94 works a side, two attack and four body "
           "boxes): %.2f us a frame, %.3f %% of 16.683 ms\n",
           us, us / 16683.0 * 100.0);
    return 0;
}
