// The display-list record. Only the parts the host needs so far: the record is emptied
// each frame and the quality switches are kept.
#include "graphics/rd.h"

#include <cstring>

namespace {
RdFrame s_first_frame;
}  // namespace

RdFrame* rd_frame = &s_first_frame;
RdFog rd_fog;
RdQuality rd_q;
u32 rd_palette[RD_PALETTE_SIZE];
u32 rd_palette_serial;

void rd_begin_frame()
{
    for (int l = 0; l < RD_LISTS; ++l) rd_frame->lists[l] = {rd_frame->tris[l], 0, RD_MAX_TRIS};
    rd_frame->state_count = 0;
}

void rd_reset()
{
    rd_begin_frame();
    memset(rd_frame->background, 0, sizeof rd_frame->background);
    rd_fog = RdFog{};
    rd_q = RdQuality{};
}

void rd_quality(const char* words)
{
    rd_q.half = words && strstr(words, "half");
    rd_q.fast = words && strstr(words, "fast");
    rd_q.nofog = words && strstr(words, "nofog");
    rd_q.nosort = words && strstr(words, "nosort");
}
