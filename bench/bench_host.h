// What the host program gives the host library, for a benchmark program (one per program).
#pragma once
#include "host/host.h"
#include "host/main_sdl.h"

void host_present() {}
void host_request_quit() {}

HostInput* host_input()
{
    static HostInput s_input;
    return &s_input;
}

void host_request_quit() {}

int renderer_gpu()
{
    return 0;
}

int renderer_set_gpu(int)
{
    return 0;
}
