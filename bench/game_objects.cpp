// A busy fight frame of the game's object code: 246 objects spread over lists 1-13, each
// with a model and the sprite fields of its list, moved in the fight's order and drawn
// through the display buckets and the model lists. Prints the time of a frame and its
// share of the 16.683 ms frame.
#include "game/disp.h"
#include "game/fade.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nl_sys.h"
#include "graphics/rd.h"
#include "platform/ram.h"
#include "tests/fixtures/model_builder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace home {
namespace {
alignas(32) NlMatrix s_stack[65];

void spin(Work* w)
{
    w->rot[1] += 300;
    w->rot[2] += 170;
    move_pos_spd(w);
    if (w->pos[0] > 600.0f || w->pos[0] < -600.0f) w->spd[0] = -w->spd[0];
}

void setup()
{
    nl_sys_reset();
    rd_reset();
    nlInitLibrary();
    nlInitMatrix(s_stack, 64);
    Sys = &sys_work;
    memset(&sys_work, 0, sizeof sys_work);
    memset(&vs_sys_work, 0, sizeof vs_sys_work);
    Sys->phase = 96;
    work_init();
    scr_work_init();
    fade_init();
    bright_init();
    // A small closed shape of four strips: 16 triangles.
    ModelBuilder b;
    b.group(0x20, 0);
    for (int s = 0; s < 4; s++) {
        const f32 z = -5.0f + 3.0f * s;
        b.strip(0x40, {{-8, -8, z, 0, 0, 1, 0, 0},
                       {8, -8, z, 0, 0, 1, 1, 0},
                       {-8, 8, z, 0, 0, 1, 0, 1},
                       {8, 8, z, 0, 0, 1, 1, 1},
                       {-8, 16, z, 0, 0, 1, 0, 1},
                       {8, 16, z, 0, 0, 1, 1, 1}});
    }
    void* model = b.place(0x700000);
    for (int i = 0; i < 246; i++) {
        const u8 list = (u8)(1 + i % 13);
        Work* w = work_get(nullptr, list, 1);
        w->routine = spin;
        w->model = model;
        w->disp_on = 1;
        w->prio_bucket = (s8)(i & 15);
        w->sort_key = (s8)(i * 7);
        w->pos[0] = -500.0f + 4.0f * i;
        w->pos[1] = 95.0f + (i % 9) * 20.0f;
        w->pos[2] = list == 11 || list == 12 || list == 13 ? -100.0f : 0.0f;
        w->spd[0] = 1.5f;
        w->scale[0] = w->scale[1] = w->scale[2] = 1.0f;
        w->disp_flags = DF_TRANS | DF_ROT_Y | DF_ROT_Z | DF_SCALE | DF_SCR_FADE;
        w->pl_slot = 0xFF;
    }
}

void frame()
{
    all_work_move();
    disp_prio_clr();
    for (int l = 1; l <= 4; l++) work_list_disp(l);
    game_disp();
    rd_begin_frame();
}

bool ram()
{
    static bool mapped = vazir_map_ram() != 0;
    return mapped;
}

void BM_FightObjects(benchmark::State& state)
{
    if (!ram()) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    setup();
    for (auto _ : state) frame();
}
BENCHMARK(BM_FightObjects)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace home

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!home::ram()) return 1;
    home::setup();
    constexpr int FRAMES = 2000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; i++) home::frame();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
        FRAMES;
    printf("246 objects moved and drawn: %.1f us a frame, %.2f %% of 16.683 ms\n", us,
           us / 16683.0 * 100.0);
    return 0;
}
