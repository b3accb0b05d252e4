// Screenshots as 32-bit BMP files.
#pragma once
#include "platform/types.h"
// Writes pixels (ARGB, width x height, top row first); false when nothing was written.
bool save_bmp(const char* name, const u32* pixels, int width, int height);
