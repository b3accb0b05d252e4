// A 32-bit BMP with a version-4 information header and bit-field masks, rows bottom-up.
#include "host/bmp.h"
#include "platform/file.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
void put16(u8*& p, u32 v)
{
    *p++ = v & 0xFF;
    *p++ = (v >> 8) & 0xFF;
}
void put32(u8*& p, u32 v)
{
    put16(p, v & 0xFFFF);
    put16(p, v >> 16);
}
} // namespace

bool save_bmp(const char* name, const u32* pixels, int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    const u32 image = static_cast<u32>(width) * static_cast<u32>(height) * 4;
    std::vector<u8> file;
    try {
        file.resize(122 + static_cast<size_t>(image));
    } catch (...) {
        return false;
    }
    u8* p = file.data();
    *p++ = 'B';
    *p++ = 'M';
    put32(p, image + 122);
    put16(p, 0);
    put16(p, 0);
    put32(p, 122);
    put32(p, 108); // version-4 information header
    put32(p, width);
    put32(p, height); // positive: rows bottom-up
    put16(p, 1);
    put16(p, 32);
    put32(p, 3); // bit fields
    put32(p, image);
    put32(p, 0);
    put32(p, 0);
    put32(p, 0);
    put32(p, 0);
    put32(p, 0x00FF0000);
    put32(p, 0x0000FF00);
    put32(p, 0x000000FF);
    put32(p, 0xFF000000);
    put32(p, 0x57696E20); // the system's colour space
    memset(p, 0, 48);     // end points and gamma
    p += 48;
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) put32(p, pixels[static_cast<size_t>(y) * width + x]);
    // Made new: a link at the name, or a second name of another file, is not written through.
    FILE* f = host_fopen_write(name);
    if (!f) return false;
    bool ok = fwrite(file.data(), 1, file.size(), f) == file.size();
    return fclose(f) == 0 && ok;
}
