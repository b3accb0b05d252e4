// The Vulkan devices as the system's loader lists them, read on Mesa's software driver (which
// the set-up installs): it reports itself as a CPU implementation, and a start without a
// renderer setting passes over it for the software renderer.
#include "host/gpu_devices.h"

#include <gtest/gtest.h>

TEST(GpuDevices, MesasSoftwareDriverIsListedAsACpuImplementationAndPassedOver)
{
    const std::vector<GpuDevice> devices = gpu_devices();
    if (devices.empty()) GTEST_SKIP() << "the Vulkan loader lists no device here";
    std::vector<GpuDevice> cpus;
    for (const GpuDevice& d : devices) {
        EXPECT_FALSE(d.name.empty());
        if (d.type == GPU_DEVICE_CPU) cpus.push_back(d);
    }
    if (cpus.empty()) GTEST_SKIP() << "no CPU implementation of Vulkan here";
    EXPECT_NE(cpus[0].name.find("llvmpipe"), std::string::npos) << cpus[0].name;
    const RendererChoice plain = renderer_choice(nullptr, false, cpus);
    EXPECT_FALSE(plain.gpu);
    EXPECT_NE(plain.why.find(cpus[0].name + " (cpu)"), std::string::npos) << plain.why;
    EXPECT_TRUE(renderer_choice("gpu", false, cpus).gpu);
    // The machine's own best device decides the start: the GPU path only for a real one.
    const int best = gpu_best_device(devices);
    EXPECT_EQ(renderer_choice(nullptr, false, devices).gpu, devices[best].type != GPU_DEVICE_CPU);
}
