// What the host program gives the host libraries, for the benchmark programs: nothing is
// shown and no input arrives.
#include "host/host.h"
#include "host/main_sdl.h"

void host_present() {}
void host_request_quit() {}

HostInput* host_input()
{
    static HostInput s_input;
    return &s_input;
}

int renderer_gpu()
{
    return 0;
}

int renderer_set_gpu(int)
{
    return 0;
}

void view_settings_read() {}
