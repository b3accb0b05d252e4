// The GPU renderer beside the software renderer on the software renderer's three benchmark
// frames (fight, many, stack), in one run: each frame is built once, then drawn by both paths;
// only the drawing is timed (on the GPU path from the frame's commands to the finished
// picture). Prints milliseconds a frame for the software renderer with 1 worker and with one
// per core, for the GPU at scales 1 and 4, the ratio of the GPU's time to the software's, and
// how many pixels of the two scale-1 pictures differ by more than 1 in a channel.
#include "bench/frames.h"
#include "graphics/rd_gpu.h"
#include "graphics/rd_soft.h"

#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
using namespace bench_frames;

SDL_GPUDevice* s_dev;
std::vector<u32> s_soft(640 * 480), s_gpu(640 * 480);
u32 s_palette_serial = 1;

double ms_since(u64 t0, int reps)
{
    return static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency()) / reps;
}

int all_threads()
{
    return std::min(32, SDL_GetNumLogicalCPUCores());
}

void use_threads(int n)
{
    rd_soft_stop();
    setenv("ZELT_RDTHREADS", std::to_string(n).c_str(), 1);
}

// One GPU frame of the record as it stands, waited for.
bool gpu_frame()
{
    SDL_GPUCommandBuffer* cmd = SDL_AcquireGPUCommandBuffer(s_dev);
    if (!cmd) return false;
    rd_gpu_end_frame(cmd);
    SDL_GPUFence* f = SDL_SubmitGPUCommandBufferAndAcquireFence(cmd);
    if (!f) return false;
    SDL_WaitForGPUFences(s_dev, true, &f, 1);
    SDL_ReleaseGPUFence(s_dev, f);
    return true;
}

// Milliseconds a frame of the record on the GPU at the scale; the first frame (texture
// uploads, targets of the new size) is not timed.
double gpu_ms(int scale, int reps)
{
    rd_gpu_view(scale, 1, 0, 0, 0);
    if (!gpu_frame()) return -1;
    const u64 t0 = SDL_GetPerformanceCounter();
    for (int i = 0; i < reps; ++i)
        if (!gpu_frame()) return -1;
    return ms_since(t0, reps);
}

double soft_ms(int threads, int reps)
{
    use_threads(threads);
    rd_end_frame(s_soft.data(), 640);
    const u64 t0 = SDL_GetPerformanceCounter();
    for (int i = 0; i < reps; ++i) rd_end_frame(s_soft.data(), 640);
    return ms_since(t0, reps);
}

void build(const FrameKind& f)
{
    f.build();
    // The frame's textures and palette are new to the GPU's cache.
    for (int i = 0; i < 3; ++i) nl_tex[i].serial = ++s_palette_serial;
    rd_palette_serial = ++s_palette_serial;
}

void bench_soft(benchmark::State& state)
{
    const FrameKind& f = FRAMES[state.range(0)];
    build(f);
    use_threads(state.range(1) ? static_cast<int>(state.range(1)) : all_threads());
    rd_end_frame(s_soft.data(), 640);
    for (auto _ : state) {
        rd_end_frame(s_soft.data(), 640);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(f.name) + ", software, " + std::to_string(rd_soft_workers()) +
                   " workers");
}

void bench_gpu(benchmark::State& state)
{
    if (!s_dev) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    const FrameKind& f = FRAMES[state.range(0)];
    build(f);
    rd_gpu_view(static_cast<int>(state.range(1)), 1, 0, 0, 0);
    gpu_frame();
    for (auto _ : state)
        if (!gpu_frame()) state.SkipWithError("no command buffer");
    state.SetLabel(std::string(f.name) + ", gpu, scale " + std::to_string(state.range(1)));
}

void report()
{
    const int reps = 10, gpu_reps = 3, all = all_threads();
    printf("\nframe   software 1 / %d workers (ms)   gpu scale 1 / 4 (ms)   ratio gpu 1 / "
           "software 1, %d   pixels off by > 1\n",
           all, all);
    for (const FrameKind& f : FRAMES) {
        build(f);
        const double one = soft_ms(1, reps), many = soft_ms(all, reps);
        if (!s_dev) {
            printf("%-7s %10.3f %8.3f        (no Vulkan device)\n", f.name, one, many);
            continue;
        }
        const double g1 = gpu_ms(1, gpu_reps);
        int off = -1;
        if (g1 >= 0 && rd_gpu_read(s_gpu.data())) {
            off = 0;
            for (size_t i = 0; i < s_soft.size(); ++i)
                for (int sh = 0; sh < 24; sh += 8)
                    if (std::abs(static_cast<int>((s_soft[i] >> sh) & 0xFF) -
                                 static_cast<int>((s_gpu[i] >> sh) & 0xFF)) > 1) {
                        ++off;
                        break;
                    }
        }
        const double g4 = gpu_ms(4, 1);
        printf("%-7s %10.3f %8.3f %17.3f %8.3f %14.2f %6.2f %12d\n", f.name, one, many, g1, g4,
               g1 / one, g1 / many, off);
    }
    fflush(stdout);
}
} // namespace

// threads 0 stands for one worker per core.
BENCHMARK(bench_soft)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->ArgNames({"frame", "threads"})
    ->Unit(benchmark::kMillisecond);
// A software Vulkan driver takes seconds a frame: a few frames each, scale 4 in the report.
BENCHMARK(bench_gpu)
    ->ArgsProduct({{0, 1, 2}, {1}})
    ->ArgNames({"frame", "scale"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    textures();
    // No window is needed: without a display the offscreen driver serves (SDL_VIDEO_DRIVER
    // still chooses).
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO))
        s_dev = SDL_CreateGPUDevice(SDL_GPU_SHADERFORMAT_SPIRV, false, "vulkan");
    if (s_dev && !rd_gpu_init(s_dev)) {
        SDL_DestroyGPUDevice(s_dev);
        s_dev = nullptr;
    }
    if (!s_dev) fprintf(stderr, "no Vulkan device: %s\n", SDL_GetError());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    report();
    rd_soft_stop();
    rd_gpu_quit();
    if (s_dev) SDL_DestroyGPUDevice(s_dev);
    benchmark::Shutdown();
    return 0;
}
