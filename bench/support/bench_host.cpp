// What the host program gives the host libraries, for the benchmark programs: nothing is
// shown and no input arrives.
#include "host/main_sdl.h"
#include "platform/frame.h"

int renderer_gpu()
{
    return 0;
}

int renderer_set_gpu(int)
{
    return 0;
}

void view_settings_read() {}
