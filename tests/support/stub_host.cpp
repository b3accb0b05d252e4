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

void host_request_quit()
{
    g_test_quit_requests++;
}

int renderer_gpu()
{
    return 0;
}

int renderer_set_gpu(int)
{
    return 0;
}

// Test programs are test runs: files in the current folder, no dialogs, no pacing.
[[maybe_unused]] static const int s_test_run = setenv("ZELT_FRAMES", "0", 0);
