// One fight logic frame: the six fighters of the fight harness standing in the fight with a
// rolling input pattern, the HUD of list 11 and the two banners of list 12 built by bg_init
// on the toolkit's round-message models, and 150 live effect objects on lists 1-4 (pool
// records whose routine moves them a step and turns them at the screen's edges: the
// effect creators make no objects of their own yet). all_work_move, the hit detection and
// the round rules run it all without drawing. Prints the time of a logic frame and its share of
// the 16.683 ms frame; then the same frame with its display list built (each effect showing its
// owner's sprite) and drawn by the software renderer on 2 workers; the toolkit's HUD models carry
// no textures. With --baseline=PATH another build of this benchmark runs after it and its drawn
// frame is printed beside this one's.
#include "bench/support/baseline.h"
#include "game/disp.h"
#include "game/hud.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_tex.h"
#include "graphics/rd.h"
#include "graphics/rd_soft.h"
#include "tests/fixtures/fight_harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
constexpr int EFFECTS = 150;

// Down, down-forward, forward with a punch, neutral, back charge, forward with a kick ...
const std::vector<u16> s_pattern = {0x1000, 0x1800, 0x0A00, 0x0000, 0x0400, 0x0400, 0x0840, 0x0000,
                                    0x2000, 0x0200, 0x0300, 0x0100, 0x1400, 0x0400, 0x0020, 0x0000};
std::vector<u32> s_picture(640 * 480);
bool s_draw;
int s_effects;
Work* s_first; // the first effect, whose timer counts the frames it moved on

// A step along its speed; back the other way past either edge of the fight.
void ef_move(Work* wk)
{
    for (int i = 0; i < 3; i++) wk->pos[i] += wk->spd[i];
    if (wk->pos[0] < -600.0f || wk->pos[0] > 600.0f) wk->spd[0] = -wk->spd[0];
    if (wk->pos[1] < 0.0f || wk->pos[1] > 300.0f) wk->spd[1] = -wk->spd[1];
    wk->rot[2] += 0x400;
    wk->timer++;
}

// A long rolling script for each side, the same pattern mirrored for side 1.
void scripts()
{
    std::vector<u16> a, b;
    for (int i = 0; i < 64; i++)
        for (u16 w : s_pattern) {
            a.push_back(w);
            b.push_back(static_cast<u16>(w ^ 0x0C00));
        }
    fh_script(0, a);
    fh_script(1, b);
}

bool setup(bool draw)
{
    FightOpts opts;
    opts.draw = false;
    if (!fh_start(opts)) return false;
    s_draw = draw;
    const PolFile f = build_hud_pol();
    void* pol = reinterpret_cast<void*>(static_cast<uintptr_t>(HUD_POL_ADRS));
    memcpy(pol, f.pol.data(), f.pol.size());
    if (obj_file_reloc(pol, 0x0CC00000, static_cast<u32>(f.pol.size())) != 1) return false;
    obj_dm00 = static_cast<ModelFile*>(pol);
    Sys->step = 2;
    vs_sys_work.state = VS_FIGHT;
    work_list_kill(11);
    work_list_kill(12);
    bg_init();
    s_effects = 0;
    s_first = nullptr;
    for (int i = 0; i < EFFECTS; i++) {
        Work* wk = work_get(nullptr, static_cast<u8>(1 + i % 4), 0);
        if (!wk) break;
        wk->be_flag = 1;
        wk->routine = ef_move;
        wk->pl_slot = static_cast<u8>(i % PL_MAX);
        wk->pos[0] = static_cast<f32>(i * 7 % 1000 - 500);
        wk->pos[1] = static_cast<f32>(i * 13 % 250);
        wk->spd[0] = (i & 1) ? 2.5f : -3.0f;
        wk->spd[1] = (i & 2) ? 1.5f : -1.0f;
        wk->scale[0] = wk->scale[1] = wk->scale[2] = 1.0f;
        wk->timer2 = static_cast<s16>(i % PRIO_MAX); // its display bucket
        if (!s_first) s_first = wk;
        s_effects++;
    }
    scripts();
    return true;
}

// The fight's display list as the match screen builds it (fighters and effects by their
// buckets, the HUD and banners in front), drawn on the software renderer's workers.
void draw()
{
    disp_prio_clr();
    pl_work_disp();
    // Each effect shows its owner's sprite as it stands, the way attached effects copy it.
    for (int l = 1; l <= 4; l++)
        for (Work* wk = work_top[l]; wk; wk = wk->next) {
            const PlayerWork& o = pl_work[wk->pl_slot];
            memcpy(reinterpret_cast<u8*>(wk) + SPRITE_BLOCK_FIRST,
                   reinterpret_cast<const u8*>(static_cast<const Work*>(&o)) + SPRITE_BLOCK_FIRST,
                   SPRITE_BLOCK_SIZE);
            wk->spr_reload = 0;
            wk->prio_bucket = static_cast<s8>(wk->timer2);
            disp_prio_set(wk);
        }
    col_send();
    nlLoadCorePaletteData();
    prio_disp();
    front_disp();
    const RdVertex bg[3] = {{0, 0, 0, 0, 0, 0xFF203040, 0},
                            {640, 0, 0, 0, 0, 0xFF203040, 0},
                            {0, 480, 0, 0, 0, 0xFF203040, 0}};
    rd_background_plane(bg);
    rd_end_frame(s_picture.data(), 640);
    rd_begin_frame();
}

void frame()
{
    fh_frame(); // the object lists and the hit detection
    vs_sys_move();
    if (s_draw) draw();
}

void use_threads(int n)
{
    rd_soft_stop();
    setenv("ZELT_RDTHREADS", std::to_string(n).c_str(), 1);
}

void BM_FightLogic(benchmark::State& state)
{
    if (!setup(false)) {
        state.SkipWithError("main RAM or the HUD models could not be set up");
        return;
    }
    for (auto _ : state) frame();
}
BENCHMARK(BM_FightLogic)->Unit(benchmark::kMicrosecond);

void BM_FightDrawn2(benchmark::State& state)
{
    use_threads(2);
    if (!setup(true)) {
        state.SkipWithError("main RAM or the HUD models could not be set up");
        return;
    }
    for (auto _ : state) frame();
}
BENCHMARK(BM_FightDrawn2)->Unit(benchmark::kMicrosecond);

// The pixels of the last picture that are not the background.
int drawn_pixels()
{
    int n = 0;
    for (u32 c : s_picture) n += (c & 0xFFFFFF) != 0x203040;
    return n;
}

double timed(bool drawn, int frames)
{
    setup(drawn);
    frame(); // first frame: the renderer's workers and textures start
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; i++) frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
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
    if (!home::setup(false)) return 1;
    constexpr int FRAMES = 5000;
    const double ms = home::timed(false, FRAMES);
    printf("fight logic frame (six fighters, %d effects moved on %d of %d frames, HUD of %d "
           "objects and %d banners): %.4f ms a frame, %.3f %% of 16.683 ms\n",
           home::s_effects, home::s_first ? home::s_first->timer : 0, FRAMES + 1,
           home::work_cnt[11], home::work_cnt[12], ms, ms / 16.683 * 100.0);
    home::use_threads(2);
    const double drawn = home::timed(true, 500);
    printf("fight frame drawn by the software renderer on 2 workers (logic, display list and "
           "picture, %d pixels drawn over the background): %.4f ms a frame, %.3f %% of 16.683 "
           "ms\n",
           home::drawn_pixels(), drawn, drawn / 16.683 * 100.0);
    rd_soft_stop();
    if (const char* path = baseline_arg(argc, argv)) {
        std::vector<std::string> lines;
        const bool ran = baseline_run(path, lines);
        const double base = baseline_figure(lines, "fight frame drawn");
        if (!ran || base <= 0.0) {
            fprintf(stderr, "bench_fight_frame: the baseline %s did not run\n", path);
            return 1;
        }
        printf("baseline build %s: the drawn fight frame %.4f ms; this build %.2fx as fast\n", path,
               base, base / drawn);
    }
    return 0;
}
