// The GPU renderer.
#pragma once
#include "platform/types.h"
// Declares the calls of a renderer working on SDL's GPU device, whose types appear only as
// pointers, so forward declarations suffice.
struct SDL_GPUDevice;
struct SDL_GPUCommandBuffer;
struct SDL_GPUTexture;

int rd_gpu_init(SDL_GPUDevice* device);
void rd_gpu_view(int scale_setting, int factor, int view_w, int view_h, int sprite_mode);
SDL_GPUTexture* rd_gpu_end_frame(SDL_GPUCommandBuffer* cmd);
void rd_gpu_frame_size(int* w, int* h);
int rd_gpu_read(u32* frame);
int rd_gpu_read_view(u32* pixels);
void rd_gpu_quit();
