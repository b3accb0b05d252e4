// The sprite layer of a busy fight frame: six fighters of 24 cells and 60 effects of 4
// cells, every cell a 32 x 32 tile unpacked and filled into the tile page (384 textures,
// the page full) and drawn, the animation moving on each frame; with the graphics library's
// LZ cache off and on. Prints the time of a frame and its share of the 16.683 ms frame.
#include "game/sprite.h"
#include "game/am_load.h"
#include "game/pl_dat.h"
#include "game/system.h"
#include "graphics/nl_sys.h"
#include "graphics/rd.h"
#include "platform/ram.h"
#include "tests/fixtures/game_files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace home {
namespace {
// One frame asks for 6 x 24 + 60 x 4 = 384 cells, so changing any of these counts changes how full
// the tile page gets.
constexpr int FIGHTERS = 6, FIGHTER_CELLS = 24, EFFECTS = 60, EFFECT_CELLS = 4;
constexpr int FRAMES = 8; // of each size in a fighter's data
constexpr u16 TILES = 64;

Work s_effect[EFFECTS];
u32 s_step;
s32 s_filled, s_drawn; // textures filled and sprites drawn in the last frame

// Character data: frames 0-7 of 24 cells, frames 8-15 of 4 cells, tiles 32 x 32.
PlDat pl_dat(u8 chr)
{
    PlDatOpts opts;
    opts.chr = chr;
    opts.tile_list.assign(TILES, PlDatTile{4, 4});
    for (int f = 0; f < 2 * FRAMES; f++) {
        opts.frame_list.emplace_back();
        const int n = f < FRAMES ? FIGHTER_CELLS : EFFECT_CELLS;
        // Cell j of frame f takes tile (5f + j) mod 64: frame 0 uses tiles 0 to 23 and frame 1
        // tiles 5 to 28, so neighbouring frames share 19. The third value of cell 3 is 0x8000 |
        // 0x30 = 0x8030.
        for (int j = 0; j < n; j++)
            opts.frame_list.back().push_back({static_cast<s16>(j ? -8 : 0),
                                              static_cast<s16>(j % 3 - 1),
                                              static_cast<u16>((j & 1) << 15 | (j & 7) << 4),
                                              static_cast<u16>((f * 5 + j) % TILES)});
    }
    return build_pl_dat(opts);
}

void setup()
{
    // The resets and the cleared work records come first, so each run starts from the same state
    // and steps through the same animation. ram() must have succeeded before this, because the
    // character data goes to fixed addresses.
    nl_sys_reset();
    rd_reset();
    nlInitLibrary();
    nlInitSprite(nullptr, 0, 4096);
    nlSpriteSetImaginaryScreenSize(640, 480);
    Sys = &sys_work;
    memset(&sys_work, 0, sizeof sys_work);
    memset(pl_work, 0, sizeof pl_work);
    Palette_Init();
    sprite_init();
    for (int i = 0; i < FIGHTERS; i++) {
        const PlDat d = pl_dat(static_cast<u8>(i));
        const u32 base = pl_data_adrs_tbl[i];
        memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(base)), d.bytes.data(),
               d.bytes.size());
        PlayerWork& p = pl_work[i];
        p.data_base = reinterpret_cast<u8*>(static_cast<uintptr_t>(base));
        p.data_size = static_cast<u32>(d.bytes.size());
        // The tables point into the copy at base, not into d, which is gone at the end of this
        // pass of the loop.
        p.frame_tbl = p.data_base.get() + d.off[PLDAT_FRAME];
        p.tile_tbl = p.data_base.get() + d.off[PLDAT_TILE];
        p.pal_ofs = 1;
        p.pal_no = col_no_tbl[i];
        p.pl_slot = static_cast<u8>(i);
        p.disp_on = 1;
        p.spr.x = 60.0f + 100 * i;
        p.spr.y = 200.0f;
        p.spr.z = 10.0f;
        p.spr.scale_x = p.spr.scale_y = 1.0f;
        p.spr.alpha = 1.0f;
        p.spr.flags = i & 1;
        p.spr.rotation = static_cast<u16>(i * 0x800);
        p.spr_pivot[0] = 16;
    }
    for (int e = 0; e < EFFECTS; e++) {
        Work& w = s_effect[e];
        // An effect borrows the sprite block of fighter e % 6 (effect 7 that of fighter 1). The
        // copy goes by byte offset, so the block must lie at the same place in Work and
        // PlayerWork. It is done before the effect's own position and slot are written, so that
        // those stand.
        memcpy(reinterpret_cast<u8*>(&w) + SPRITE_BLOCK_FIRST,
               reinterpret_cast<const u8*>(&pl_work[e % FIGHTERS]) + SPRITE_BLOCK_FIRST,
               SPRITE_BLOCK_SIZE);
        w.spr.x = 10.0f * e;
        w.spr.y = 100.0f + 3 * e;
        w.pl_slot = static_cast<u8>(e % FIGHTERS);
    }
    s_step = 0;
}

void frame()
{
    s_step++;
    for (int i = 0; i < FIGHTERS; i++) {
        // A fighter changes cell every 4 frames, each one a cell ahead of the last: at step 9
        // fighter 2 shows (2 + 2) % 8 = 4.
        pl_work[i].frame.cell = static_cast<s32>((s_step / 4 + i) % FRAMES);
        sprite_tex_set(&pl_work[i]);
    }
    for (int e = 0; e < EFFECTS; e++) {
        // Effects change every 2 frames and stay in the small frames 8 to 15: at step 9 effect 5
        // shows 8 + (4 + 5) % 8 = 9.
        s_effect[e].frame.cell = static_cast<s32>(FRAMES + (s_step / 2 + e) % FRAMES);
        sprite_tex_set(&s_effect[e]);
    }
    // Read once every object has asked for its textures and before the drawing starts.
    s_filled = tile_cnt;
    col_send();
    s_drawn = 0;
    for (int i = 0; i < FIGHTERS; i++) s_drawn += sprite_disp(&pl_work[i]);
    for (int e = 0; e < EFFECTS; e++) s_drawn += sprite_disp(&s_effect[e]);
    rd_begin_frame();
}

bool ram()
{
    // The static is set on the first call alone, so mapping is tried once and a failure is
    // reported again to later callers.
    static bool mapped = vazir_map_ram() != 0;
    return mapped;
}

void BM_SpriteLayer(benchmark::State& state)
{
    if (!ram()) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    // Reset before the mode is chosen, so that what an earlier run left in the cache does not
    // favour this one.
    nl_lz_reset();
    nl_lz_set_mode(static_cast<int>(state.range(0)));
    setup();
    for (auto _ : state) frame();
    nl_lz_set_mode(-1);
}
BENCHMARK(BM_SpriteLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace home

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!home::ram()) return 1;
    for (int mode : {0, 1}) {
        nl_lz_reset();
        nl_lz_set_mode(mode);
        home::setup();
        // The whole animation repeats every 32 frames (8 cells of 4 frames; the effects repeat
        // every 16), so 100 frames go through it three times before timing starts.
        for (int i = 0; i < 100; i++) home::frame(); // fill the caches
        constexpr int N = 2000;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < N; i++) home::frame();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count() /
            N;
        printf("sprite layer, 6 fighters x 24 cells and 60 effects x 4 cells (%d textures, %d "
               "sprites), LZ cache %s: %.3f ms a frame, %.2f %% of 16.683 ms\n",
               home::s_filled, home::s_drawn, mode ? "on" : "off", ms, ms / 16.683 * 100.0);
    }
    return 0;
}
