// What the host program gives the rest of the host, for test programs that run a build
// without a window: presenting counts the frames.
#include "tests/support/test_util.h"

#include "host/main_sdl.h"
#include "platform/frame.h"

#include <cstdlib>

u32 g_test_presented;
u32 g_test_quit_requests;

namespace {
void present()
{
    g_test_presented++;
}

void request_quit()
{
    g_test_quit_requests++;
}

// Registered before main: the present and quit of the board's frames reach the counters.
[[maybe_unused]] const int s_registered =
    (host_set_present(present), host_set_request_quit(request_quit), 0);
} // namespace

// Whether renderer_set_gpu (1) succeeds: tests of the host menu set it.
int g_test_gpu_possible;
static int s_gpu;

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
