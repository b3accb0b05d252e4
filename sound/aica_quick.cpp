// The sound chip's fast channel path for channels without LFO and filter.
#include "sound/aica_chan.h"

int render_quick(int, int, AicaChannelParams&)
{
    return 0;
}
