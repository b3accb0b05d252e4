// The GPU renderer on three frames at scales 1 and 4 beside the software renderer on the
// same frames: milliseconds per frame and the GPU-to-software ratio.
#include "graphics/nl_tex.h"
#include "graphics/rd.h"
#include "graphics/rd_gpu.h"
#include "graphics/rd_soft.h"

#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {
u16 s_texels[256 * 256];
std::vector<u32> s_soft(640 * 480);

void quad(const RdState& s, f32 x0, f32 y0, f32 x1, f32 y1, f32 q, u32 c)
{
    RdVertex v[4] = {{x0, y0, q, 0, 0, c, 0},
                     {x1, y0, q, 1, 0, c, 0},
                     {x1, y1, q, 1, 1, c, 0},
                     {x0, y1, q, 0, 1, c, 0}};
    rd_quad(s, v);
}

// 0: a screen of textured sprites; 1: many small translucent quads; 2: large opaque
// triangles with bilinear textures and fog.
void build(int which)
{
    rd_begin_frame();
    RdVertex bg[3] = {{0, 0, 1e-4f, 0, 0, 0xFF203040, 0},
                      {640, 0, 1e-4f, 0, 0, 0xFF203040, 0},
                      {0, 480, 1e-4f, 0, 0, 0xFF203040, 0}};
    rd_background_plane(bg);
    RdState s{};
    s.depth_cmp = 6;
    s.depth_write = 1;
    s.src_blend = 4;
    s.dst_blend = 5;
    s.use_alpha = 1;
    s.tex_alpha = 1;
    s.fog = 2;
    s.texture = 1;
    if (which == 0) {
        s.list = 1;
        for (int y = 0; y < 480; y += 16)
            for (int x = 0; x < 640; x += 16) quad(s, x, y, x + 32, y + 32, 0.5f, 0xFFFFFFFF);
    } else if (which == 1) {
        s.list = 2;
        s.depth_write = 0;
        for (int i = 0; i < 800; ++i) {
            f32 x = (i * 37) % 600, y = (i * 53) % 440;
            quad(s, x, y, x + 40, y + 40, 0.1f + (i % 97) * 0.005f, 0x80FFFFFF);
        }
    } else {
        s.list = 0;
        s.filter = 1;
        s.fog = 3;
        for (int i = 0; i < 200; ++i)
            quad(s, (i * 13) % 400, (i * 7) % 300, (i * 13) % 400 + 240, (i * 7) % 300 + 180,
                 0.2f + i * 0.001f, 0xFFFFFFFF);
    }
}

SDL_GPUDevice* s_dev;
std::vector<u32> s_read(640 * 480);

double gpu_ms(int which, int scale, int reps)
{
    rd_gpu_view(scale, 1, 0, 0, 0);
    auto frame = [&] {
        build(which);
        SDL_GPUCommandBuffer* cmd = SDL_AcquireGPUCommandBuffer(s_dev);
        rd_gpu_end_frame(cmd);
        SDL_GPUFence* f = SDL_SubmitGPUCommandBufferAndAcquireFence(cmd);
        SDL_WaitForGPUFences(s_dev, true, &f, 1);
        SDL_ReleaseGPUFence(s_dev, f);
    };
    frame();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
               .count() /
           reps;
}

double soft_ms(int which, int reps)
{
    build(which);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) rd_end_frame(s_soft.data(), 640);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
               .count() /
           reps;
}

void BM_GpuFrames(benchmark::State& state)
{
    if (!s_dev) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    for (auto _ : state) {
        for (int which = 0; which < 3; ++which) {
            const double soft = soft_ms(which, 3);
            for (int scale : {1, 4}) {
                const double gpu = gpu_ms(which, scale, 3);
                printf("frame %d scale %d: gpu %.2f ms, software %.2f ms, ratio %.2f\n", which,
                       scale, gpu, soft, soft > 0 ? gpu / soft : 0.0);
            }
        }
    }
}
BENCHMARK(BM_GpuFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    for (u32 i = 0; i < 256 * 256; ++i)
        s_texels[i] = static_cast<u16>(0x8000 | (i * 2654435761u >> 17));
    nl_tex[0].width = nl_tex[0].height = 256;
    nl_tex[0].format = 0;
    nl_tex[0].texels = s_texels;
    nl_tex[0].serial = 1;
    if (SDL_Init(SDL_INIT_VIDEO))
        s_dev = SDL_CreateGPUDevice(SDL_GPU_SHADERFORMAT_SPIRV, false, "vulkan");
    if (s_dev && !rd_gpu_init(s_dev)) s_dev = nullptr;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    rd_gpu_quit();
    return 0;
}
