// The host program's services to the rest of the host, and the parsers of its test-run
// options.
#pragma once
#include "platform/frame.h"
#include "platform/types.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// Ends the frame loop before the next game frame, through the normal shutdown.
void host_request_quit();
// 1 when the GPU renderer draws.
int renderer_gpu();
// Switches between the renderers at run time; gives whether the GPU draws afterwards.
int renderer_set_gpu(int on);
// Reads the GPU view settings again from the configuration (resolution, aa, sprites).
void view_settings_read();

// Where the 640x480 picture goes in an output of w x h pixels, by the scaling setting:
// 0 aspect (as large as fits, centred), 1 integer (whole multiples when the output holds the
// picture, else as aspect), 2 stretch (the whole output). The GPU path places its picture by
// it; the software path gets the same from SDL's logical presentation.
struct ViewRect {
    float x, y, w, h;
};
inline ViewRect view_rect(int w, int h, int scaling)
{
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    if (scaling == 2) return {0, 0, static_cast<float>(w), static_cast<float>(h)};
    float k = std::min(static_cast<float>(w) / 640, static_cast<float>(h) / 480);
    if (scaling == 1 && w >= 640 && h >= 480) k = std::floor(k);
    const float rw = std::floor(640 * k + 0.5f), rh = std::floor(480 * k + 0.5f);
    return {std::floor((w - rw) / 2), std::floor((h - rh) / 2), rw, rh};
}

// The window size a "window" setting ("WxH") asks for, at least 320x240 and at most the
// display's usable area (usable_w x usable_h, 0 when unknown: then at most 16384 each way);
// false when the setting is not of that form.
inline bool window_size(const char* saved, int usable_w, int usable_h, int* w, int* h)
{
    if (!saved) return false;
    char* end = nullptr;
    const long sw = strtol(saved, &end, 10);
    if (end == saved || *end != 'x') return false;
    const char* second = end + 1;
    const long sh = strtol(second, &end, 10);
    if (end == second) return false;
    const long most_w = usable_w > 0 ? std::max(usable_w, 320) : 16384;
    const long most_h = usable_h > 0 ? std::max(usable_h, 240) : 16384;
    *w = static_cast<int>(std::clamp(sw, 320L, most_w));
    *h = static_cast<int>(std::clamp(sh, 240L, most_h));
    return true;
}

constexpr u32 PRESS_SWITCH = 0xFFFFFFFFu;
constexpr u32 PRESS_COIN = 0xFFFFFFFEu;

// One ZELT_PRESS entry: at frame, a mode switch, a coin, or button bits held for 5 frames.
struct PressEntry {
    u32 frame;
    u32 bits;
};
// "frame:name" entries separated by commas; entries that are not that form, or name no
// button, are left out.
std::vector<PressEntry> parse_press(const char* script);
// ZELT_SHOT: comma-separated frame numbers; entries that are not whole numbers are left out.
std::vector<u32> parse_shots(const char* list);
// ZELT_FPS: 0 (no pacing) or a rate from 1 to 1000; false for anything else.
bool parse_frame_rate(const char* text, double* rate);
