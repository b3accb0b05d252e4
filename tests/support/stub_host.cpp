// What the host program gives the rest of the host, for test programs that run a build
// without a window: presenting counts the frames.
#include "tests/support/test_util.h"

#include "host/host.h"
#include "host/main_sdl.h"

#include <cstdlib>

namespace {
HostInput s_input;
}

u32 g_test_presented;
u32 g_test_quit_requests;

void host_present()
{
    g_test_presented++;
}

HostInput* host_input()
{
    return &s_input;
}

// Whether renderer_set_gpu (1) succeeds: tests of the host menu set it.
int g_test_gpu_possible;
static int s_gpu;

void host_request_quit()
{
    g_test_quit_requests++;
}

int renderer_gpu()
{
    return s_gpu;
}

int renderer_set_gpu(int on)
{
    s_gpu = on && g_test_gpu_possible;
    return s_gpu;
}

void view_settings_read() {}

// Test programs are test runs: files in the current folder, no dialogs, no pacing.
[[maybe_unused]] static const int s_test_run = setenv("ZELT_FRAMES", "0", 0);
