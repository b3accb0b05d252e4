// The select screen's frame with every character and colour open: the backdrop ring, the
// ring pieces, 56 cards with their portrait frames, 56 grid cells, both sides' cursors with
// their pieces and face panels, the member being picked with its spin card, and the pick
// machine reading a lever that moves the cursor every other frame, on the fight harness's
// pool and records. The screen's model file is not loaded (the objects carry no models), so
// this is the screen's logic: its object moves and the machine. Prints the time of a frame
// and its share of the 16.683 ms frame.
#include "game/pad.h"
#include "game/select.h"
#include "game/system.h"
#include "game/work.h"
#include "platform/env.h"
#include "tests/fixtures/fight_harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace home {
namespace {
int s_frame;

bool setup()
{
    FightOpts opts;
    opts.draw = false;
    if (!fh_start(opts)) return false;
    host_unlock = 1;
    work_init();
    memset(&sel_w, 0, sizeof sel_w);
    Sys->game_mode = 0;
    Sys->match_no = 0;
    Sys->human_sides = 3;
    Sys->sel_sides = 0;
    Sys->step = 1;
    Sys->sub_step = 3;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    for (int i = 0; i < PL_MAX; i++) pl_work[i].slot = static_cast<u8>(i);
    sel_mask_set(0);
    sel_mask_set(1);
    sel_w.timer = SEL_TIME;
    sel_w.sel_mode = 3;
    sel_speed_side = -1;
    sel_end_bit = 0;
    sel_pl_clr();
    sel_join_make();
    sel_back_set();
    sel_plate_set();
    sel_backdrop_make();
    sel_ring_make();
    sel_globe_set();
    ef05_set_all();
    sel_cell_make_all();
    s_frame = 0;
    return true;
}

// Right every 16th frame on both pads, nothing else: the cursors wander, nobody decides.
void frame()
{
    const u16 lever = (s_frame & 15) == 0 ? 0x0400 : 0;
    sw_work[0].now = sw_work[1].now = lever;
    SelectMainMove_yu();
    s_frame++;
}

void BM_SelectFrame(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("main RAM could not be set up");
        return;
    }
    for (int i = 0; i < 200; i++) frame(); // the cards are in, the pick under way
    for (auto _ : state) frame();
}
BENCHMARK(BM_SelectFrame)->Unit(benchmark::kMicrosecond);

double timed(int frames)
{
    setup();
    for (int i = 0; i < 200; i++) frame();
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
    constexpr int FRAMES = 5000;
    if (!home::setup()) return 1;
    const double us = home::timed(FRAMES);
    printf("select frame, every character open (%d objects on list 5, %d records free): %.2f "
           "us a frame, %.3f %% of 16.683 ms\n",
           home::work_cnt[home::SEL_LIST], home::free_cnt, us, us / 16683.0 * 100.0);
    return 0;
}
