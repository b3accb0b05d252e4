/*
 * Asks the Vulkan loader which devices exist and turns the answer into a yes or no for the GPU
 * path, with a reason in words. The listing makes a short-lived instance, copies each device's
 * name and type out of it and destroys it, so the results stay usable afterwards. A failure at any
 * step gives an empty list rather than an error. The choice takes that list as a parameter and
 * makes no Vulkan call itself, so it can be run on made-up devices.
 */
#include "host/gpu_devices.h"

#define VK_NO_PROTOTYPES
#include <vulkan/vulkan.h>

#include <dlfcn.h>

#include <cstring>

std::vector<GpuDevice> gpu_devices()
{
    std::vector<GpuDevice> out;
    // The loader stays loaded: the GPU path loads it again at once, and a driver may keep
    // threads of its own that an unload would pull the code from under.
    static void* loader = dlopen("libvulkan.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!loader) return out;
    auto get = reinterpret_cast<PFN_vkGetInstanceProcAddr>(dlsym(loader, "vkGetInstanceProcAddr"));
    if (!get) return out;
    // vkCreateInstance is looked up with a null instance because none exists yet; the later entry
    // points need the created one.
    auto create = reinterpret_cast<PFN_vkCreateInstance>(get(nullptr, "vkCreateInstance"));
    if (!create) return out;
    VkApplicationInfo app{};
    app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    app.pApplicationName = "zelt";
    app.apiVersion = VK_API_VERSION_1_0;
    VkInstanceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &app;
    VkInstance instance = VK_NULL_HANDLE;
    if (create(&info, nullptr, &instance) != VK_SUCCESS) return out;
    auto destroy = reinterpret_cast<PFN_vkDestroyInstance>(get(instance, "vkDestroyInstance"));
    auto list = reinterpret_cast<PFN_vkEnumeratePhysicalDevices>(
        get(instance, "vkEnumeratePhysicalDevices"));
    auto props = reinterpret_cast<PFN_vkGetPhysicalDeviceProperties>(
        get(instance, "vkGetPhysicalDeviceProperties"));
    uint32_t n = 0;
    // The first call only counts; the second fills an array of that size and writes back into n
    // how many it stored.
    if (list && props && list(instance, &n, nullptr) == VK_SUCCESS && n > 0) {
        std::vector<VkPhysicalDevice> phys(n);
        VkResult r = list(instance, &n, phys.data());
        // VK_INCOMPLETE means more devices turned up between the two calls; the n that were stored
        // are still valid.
        if (r == VK_SUCCESS || r == VK_INCOMPLETE) {
            for (uint32_t i = 0; i < n; ++i) {
                VkPhysicalDeviceProperties p{};
                props(phys[i], &p);
                p.deviceName[sizeof p.deviceName - 1] = 0;
                out.push_back({p.deviceName, static_cast<int>(p.deviceType)});
            }
        }
    }
    if (destroy) destroy(instance, nullptr);
    return out;
}

const char* gpu_device_type_name(int type)
{
    switch (type) {
    case GPU_DEVICE_INTEGRATED:
        return "integrated";
    case GPU_DEVICE_DISCRETE:
        return "discrete";
    case GPU_DEVICE_VIRTUAL:
        return "virtual";
    case GPU_DEVICE_CPU:
        return "cpu";
    default:
        return "other";
    }
}

namespace {
// Orders the kinds by preference, since the enum's own numbers do not: integrated is 1 and
// discrete 2, yet a CPU implementation is 4 and must come last.
int rank(int type)
{
    switch (type) {
    case GPU_DEVICE_DISCRETE:
        return 4;
    case GPU_DEVICE_INTEGRATED:
        return 3;
    case GPU_DEVICE_VIRTUAL:
        return 2;
    case GPU_DEVICE_CPU:
        return 0;
    default:
        return 1;
    }
}
} // namespace

int gpu_best_device(const std::vector<GpuDevice>& devices)
{
    int best = -1;
    // Only a strictly higher rank replaces the best, so ties keep the earlier device: types 1, 2,
    // 2 rank 3, 4, 4 and give index 1.
    for (size_t i = 0; i < devices.size(); ++i)
        if (best < 0 || rank(devices[i].type) > rank(devices[best].type))
            best = static_cast<int>(i);
    return best;
}

RendererChoice renderer_choice(const char* setting, bool test_run,
                               const std::vector<GpuDevice>& devices)
{
    const int best = gpu_best_device(devices);
    std::string device = "no Vulkan device";
    if (best >= 0)
        device = devices[best].name + " (" + gpu_device_type_name(devices[best].type) + ")";
    // An explicit setting is tested before the test run and the device kind, so "gpu" gives true
    // even with an empty list. Any other text falls through as if unset.
    if (setting && strcmp(setting, "soft") == 0) return {false, "renderer = soft"};
    if (setting && strcmp(setting, "gpu") == 0) return {true, "renderer = gpu, " + device};
    if (test_run) return {false, "a test run"};
    if (best < 0) return {false, device};
    if (devices[best].type == GPU_DEVICE_CPU)
        return {false, device + " is a CPU implementation, slower than the software renderer; "
                                "renderer = gpu takes it"};
    return {true, device};
}
