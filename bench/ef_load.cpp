// The battle effects under a full load: every 32 frames six heavy hit marks, six bursts of
// flags 0x7F over a fighter's body, landing dust and puffs, two guard marks, and on the
// fighters a running dash-spark emitter and electric sparks, all on the toolkit's 512
// effect models, moved (lists 5-10 as the fight moves them) and put (the display list of
// lists 5, 7, 8 and 9). Prints the time of a frame alone and drawn by the software renderer
// on 2 workers, their share of the 16.683 ms frame and the objects alive. With --baseline=PATH
// another build of this benchmark runs after it and its drawn frame is printed beside this one's.
#include "bench/support/baseline.h"
#include "game/disp.h"
#include "game/ef_dust.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nlmath.h"
#include "graphics/rd.h"
#include "graphics/rd_soft.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/obj_recorder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace home {
namespace {
std::vector<u32> s_picture(640 * 480);
int s_draw; // 0 moved, 1 moved and put, 2 also drawn
u32 s_frame;
int s_most;
long s_live_sum;

bool setup(int draw)
{
    FightOpts opts;
    opts.draw = false;
    if (!fh_start(opts)) return false;
    for (int l = 4; l <= 11; l++) work_list_kill(l);
    efky_place();
    vs_sys_work.burst_cnt = 0;
    vs_sys_work.hit_mark_cnt = 0;
    nlRandomSeed(1);
    s_draw = draw;
    s_frame = 0;
    s_most = 0;
    s_live_sum = 0;
    return true;
}

void spawn()
{
    PlayerWork* p = vs_sys_work.team[0];
    PlayerWork* o = vs_sys_work.team[3];
    const f32 mid = (p->pos[0] + o->pos[0]) / 2;
    for (int i = 0; i < 6; i++) {
        const f32 at[3] = {mid + 30.0f * (f32)(i - 3), p->pos[1] + 60.0f + 20.0f * (f32)i, 0.0f};
        hitmark_set(at, i & 1, 2, 4 * i);
    }
    burst_set(o, o->pos, 6, 0x7F);
    land_dust_set(p->pos, -1);
    land_ef_set(o->pos, 1);
    const f32 g[3] = {o->pos[0] - 30.0f, o->pos[1] + 100.0f, 0.0f};
    guard_mark_ef_set(g, 0);
    guard_mark_ef_set(g, 1);
    if (s_frame % 128 == 0) dash_ef_set(p);
    elem3_ef_set(o);
}

// The display list of the effect lists (matrices built, models put); drawn when render.
void put(bool render)
{
    stage_obj_disp();
    far_obj_disp();
    far_obj2_disp();
    if (!render) {
        rd_begin_frame();
        return;
    }
    const RdVertex bg[3] = {{0, 0, 0, 0, 0, 0xFF203040, 0},
                            {640, 0, 0, 0, 0, 0xFF203040, 0},
                            {0, 480, 0, 0, 0, 0xFF203040, 0}};
    rd_background_plane(bg);
    rd_end_frame(s_picture.data(), 640);
    rd_begin_frame();
}

void frame()
{
    PlayerWork* p = vs_sys_work.team[0];
    p->act = 10; // dashing, for the dash sparks
    p->routine_no[1] = 0;
    vs_sys_work.team[3]->elem_now = 3;
    if (s_frame % 32 == 0) spawn();
    for (int l : {5, 6, 10, 7, 8, 9}) work_list_move(l);
    if (s_draw) put(s_draw == 2);
    s_frame++;
    const int live = WORK_MAX - free_cnt;
    s_most = std::max(s_most, live);
    s_live_sum += live;
}

void use_threads(int n)
{
    rd_soft_stop();
    setenv("ZELT_RDTHREADS", std::to_string(n).c_str(), 1);
}

void BM_EffectsMoved(benchmark::State& state)
{
    if (!setup(0)) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    for (auto _ : state) frame();
}
BENCHMARK(BM_EffectsMoved)->Unit(benchmark::kMicrosecond);

void BM_EffectsPut(benchmark::State& state)
{
    if (!setup(1)) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    for (auto _ : state) frame();
}
BENCHMARK(BM_EffectsPut)->Unit(benchmark::kMicrosecond);

void BM_EffectsDrawn2(benchmark::State& state)
{
    use_threads(2);
    if (!setup(2)) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    for (auto _ : state) frame();
}
BENCHMARK(BM_EffectsDrawn2)->Unit(benchmark::kMicrosecond);

double timed(int drawn, int frames)
{
    setup(drawn);
    frame(); // the renderer's workers and textures start
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; i++) frame();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
               .count() /
           frames;
}
} // namespace
} // namespace home

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!home::setup(0)) return 1;
    constexpr int FRAMES = 4096;
    const double moved = home::timed(0, FRAMES);
    printf("battle effects moved (%d objects at most, %.1f on average): %.2f us a frame, "
           "%.3f %% of 16.683 ms\n",
           home::s_most, (double)home::s_live_sum / (FRAMES + 1), moved, moved / 16683.0 * 100.0);
    const double us = home::timed(1, FRAMES);
    printf("battle effects moved and put in the display list (%d objects at most): %.2f us a "
           "frame, %.3f %% of 16.683 ms\n",
           home::s_most, us, us / 16683.0 * 100.0);
    home::use_threads(2);
    const double drawn = home::timed(2, 512);
    printf("the same frames put and drawn by the software renderer on 2 workers (%d objects at "
           "most): %.2f us a frame, %.3f %% of 16.683 ms\n",
           home::s_most, drawn, drawn / 16683.0 * 100.0);
    rd_soft_stop();
    if (const char* path = baseline_arg(argc, argv)) {
        std::vector<std::string> lines;
        const bool ran = baseline_run(path, lines);
        const double base = baseline_figure(lines, "the same frames put and drawn");
        if (!ran || base <= 0.0) {
            fprintf(stderr, "bench_ef_load: the baseline %s did not run\n", path);
            return 1;
        }
        printf("baseline build %s: the drawn effect load %.2f us a frame; this build %.2fx as "
               "fast\n",
               path, base, base / drawn);
    }
    return 0;
}
