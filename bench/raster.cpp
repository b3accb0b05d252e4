// The software renderer on three synthetic frames built through the record calls: "fight"
// (two screens of textured opaque triangles, punch-through sprites, translucent quads up
// to 8 deep, table fog), "many" (all three lists full of small triangles) and "stack" (20
// full-screen translucent quads). Prints milliseconds a frame for 1, 2 and all workers and
// the frame-budget ratio, and checks that every worker count draws the same picture.
#include "bench/frames.h"
#include "graphics/rd_soft.h"

#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double BUDGET_MS = 16.683;

using namespace bench_frames;

std::vector<u32> s_picture(640 * 480);

void use_threads(int n)
{
    rd_soft_stop();
    setenv("ZELT_RDTHREADS", std::to_string(n).c_str(), 1);
}

int all_threads()
{
    return std::min(32, SDL_GetNumLogicalCPUCores());
}

void bench_frame(benchmark::State& state)
{
    const FrameKind& f = FRAMES[state.range(0)];
    const int threads = state.range(1) ? static_cast<int>(state.range(1)) : all_threads();
    f.build();
    use_threads(threads);
    rd_end_frame(s_picture.data(), 640);
    for (auto _ : state) {
        rd_end_frame(s_picture.data(), 640);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(f.name) + ", " + std::to_string(rd_soft_workers()) + " workers");
}

// Each frame drawn with 1, 2 and all workers: milliseconds, budget ratio, same picture.
// A frame name left on the command line limits the report to that frame.
void report(const char* only)
{
    const int counts[3] = {1, 2, all_threads()};
    printf("\nframe   workers   ms/frame   budget ratio (16.683 ms / time)\n");
    for (const FrameKind& f : FRAMES) {
        if (only && strcmp(only, f.name) != 0) continue;
        f.build();
        std::vector<u32> first;
        bool same = true;
        for (int n : counts) {
            use_threads(n);
            rd_end_frame(s_picture.data(), 640);
            const int reps = 20;
            const u64 t0 = SDL_GetPerformanceCounter();
            for (int i = 0; i < reps; ++i) rd_end_frame(s_picture.data(), 640);
            const double ms = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
                              SDL_GetPerformanceFrequency() / reps;
            printf("%-7s %7d %10.3f %10.1f\n", f.name, rd_soft_workers(), ms, BUDGET_MS / ms);
            if (first.empty())
                first = s_picture;
            else
                same = same && first == s_picture;
        }
        u64 h = 1469598103934665603ull;
        for (u32 c : first) h = (h ^ c) * 1099511628211ull;
        printf("%-7s pictures %s for every worker count, hash %016llX\n", f.name,
               same ? "identical" : "DIFFER", static_cast<unsigned long long>(h));
    }
    fflush(stdout);
}

} // namespace

// threads 0 stands for all cores.
BENCHMARK(bench_frame)
    ->ArgsProduct({{0, 1, 2}, {1, 2, 0}})
    ->ArgNames({"frame", "threads"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    textures();
    setenv("ZELT_RDTHREADS", "1", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    report(argc > 1 ? argv[1] : nullptr);
    rd_soft_stop();
    benchmark::Shutdown();
    return 0;
}
