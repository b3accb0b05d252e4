// The GPU renderer is not written yet: it declines to start, and the host draws with the
// software renderer.
#include "graphics/rd_gpu.h"

#include <SDL3/SDL.h>

int rd_gpu_init(SDL_GPUDevice*)
{
    SDL_Log("rd_gpu: the GPU renderer is not available in this build");
    return 0;
}

void rd_gpu_view(int, int, int, int, int) {}

SDL_GPUTexture* rd_gpu_end_frame(SDL_GPUCommandBuffer*)
{
    return nullptr;
}

void rd_gpu_frame_size(int* w, int* h)
{
    *w = 640;
    *h = 480;
}

int rd_gpu_read(u32*)
{
    return 0;
}

int rd_gpu_read_view(u32*)
{
    return 0;
}

void rd_gpu_quit() {}
