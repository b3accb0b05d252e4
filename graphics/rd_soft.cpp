// The software renderer: until the display list is drawn, every frame is black.
#include "graphics/rd_soft.h"

void rd_end_frame(u32* frame, int pitch)
{
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) frame[y * pitch + x] = 0xFF000000u;
}
