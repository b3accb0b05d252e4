// The renderer the program starts with, by the setting, the kind of run and the Vulkan
// devices the machine has: a CPU implementation of Vulkan is passed over for the software
// renderer unless the setting asks for the GPU.
#include "host/gpu_devices.h"

#include <gtest/gtest.h>

namespace {

const GpuDevice CPU{"llvmpipe", GPU_DEVICE_CPU};
const GpuDevice IGPU{"laptop", GPU_DEVICE_INTEGRATED};
const GpuDevice DGPU{"card", GPU_DEVICE_DISCRETE};
const GpuDevice VGPU{"vm", GPU_DEVICE_VIRTUAL};

TEST(RendererChoice, ByTheSettingTheRunAndTheDevices)
{
    struct Case {
        const char* setting;
        bool test_run;
        std::vector<GpuDevice> devices;
        bool gpu;
        const char* why; // a part of the reason the log gives
    } cases[] = {
        {nullptr, false, {CPU}, false, "llvmpipe (cpu) is a CPU implementation"},
        {"gpu", false, {CPU}, true, "renderer = gpu, llvmpipe (cpu)"},
        {"soft", false, {DGPU}, false, "renderer = soft"},
        {nullptr, false, {CPU, IGPU}, true, "laptop (integrated)"},
        {nullptr, false, {IGPU, DGPU}, true, "card (discrete)"},
        {nullptr, false, {CPU, VGPU}, true, "vm (virtual)"},
        {nullptr, false, {}, false, "no Vulkan device"},
        {nullptr, true, {DGPU}, false, "a test run"},
        {"gpu", true, {CPU}, true, "renderer = gpu"},
    };
    for (const Case& c : cases) {
        const RendererChoice r = renderer_choice(c.setting, c.test_run, c.devices);
        SCOPED_TRACE(std::string(c.setting ? c.setting : "-") + " " + c.why);
        EXPECT_EQ(r.gpu, c.gpu);
        EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
    }
}

TEST(RendererChoice, TheBestDeviceIsTheFirstOfTheBestKind)
{
    EXPECT_EQ(gpu_best_device({}), -1);
    EXPECT_EQ(gpu_best_device({CPU, IGPU, DGPU, {"second card", GPU_DEVICE_DISCRETE}}), 2);
    EXPECT_EQ(gpu_best_device({CPU, {"unknown", 7}}), 1);
}

} // namespace
