// The Vulkan devices of this machine, read through the system's loader before the GPU path is
// tried, and the choice of renderer they lead to: a device that is a CPU implementation draws
// the picture more slowly than the software renderer does, so it is taken only when asked for.
#pragma once
#include <string>
#include <vector>

// The kinds a device reports, in the loader's own numbering (VkPhysicalDeviceType).
enum GpuDeviceType {
    GPU_DEVICE_OTHER = 0,
    GPU_DEVICE_INTEGRATED = 1,
    GPU_DEVICE_DISCRETE = 2,
    GPU_DEVICE_VIRTUAL = 3,
    GPU_DEVICE_CPU = 4,
};

struct GpuDevice {
    std::string name;
    int type;
};

// The devices the loader lists; empty when there is no loader, no instance or no device.
std::vector<GpuDevice> gpu_devices();
// "discrete", "integrated", "virtual", "cpu" or "other".
const char* gpu_device_type_name(int type);
// The device the GPU path draws on: the first of the best kind (a discrete device before an
// integrated one, then a virtual one, any other, a CPU implementation last); -1 for none.
int gpu_best_device(const std::vector<GpuDevice>& devices);

// Whether the GPU path is tried, and why, by the `renderer` setting ("gpu", "soft" or absent),
// whether this is a test run, and the devices listed. Without a setting a test run draws in
// software, and so does a machine whose best device is a CPU implementation.
struct RendererChoice {
    bool gpu;
    std::string why;
};
RendererChoice renderer_choice(const char* setting, bool test_run,
                               const std::vector<GpuDevice>& devices);
