// The GPU path's placement of the picture against SDL's logical presentation, which places it
// on the software path: both paths show the picture in the same rectangle, to the pixel.
#include "host/main_sdl.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {
// SDL's rectangle for the 640x480 picture in an output of w x h, set as the host sets it.
SDL_FRect sdl_rect(int w, int h, int scaling)
{
    SDL_Surface* out = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* r = out ? SDL_CreateSoftwareRenderer(out) : nullptr;
    SDL_FRect rect{-1, -1, -1, -1};
    if (r) {
        SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_LETTERBOX;
        if (scaling == 2) mode = SDL_LOGICAL_PRESENTATION_STRETCH;
        if (scaling == 1 && w >= 640 && h >= 480) mode = SDL_LOGICAL_PRESENTATION_INTEGER_SCALE;
        SDL_SetRenderLogicalPresentation(r, 640, 480, mode);
        SDL_GetRenderLogicalPresentationRect(r, &rect);
        SDL_DestroyRenderer(r);
    }
    SDL_DestroySurface(out);
    return rect;
}
} // namespace

TEST(ViewRect, SameRectangleAsTheSoftwarePathInEveryScalingMode)
{
    const int sizes[][2] = {{640, 480}, {1280, 960}, {1920, 1080}, {1280, 1024}, {800, 600},
                            {641, 481}, {1279, 959}, {2560, 1440}, {3840, 2160}, {1000, 1000},
                            {320, 240}, {400, 600},  {700, 300},   {1366, 768},  {1, 1}};
    for (int scaling = 0; scaling < 3; ++scaling)
        for (const auto& s : sizes) {
            const ViewRect v = view_rect(s[0], s[1], scaling);
            const SDL_FRect want = sdl_rect(s[0], s[1], scaling);
            // SDL centres to the half pixel and rounds the letterbox down; the GPU blit
            // needs whole pixels: each edge lies within one pixel of SDL's.
            const float edges[4][2] = {{v.x, want.x},
                                       {v.y, want.y},
                                       {v.x + v.w, want.x + want.w},
                                       {v.y + v.h, want.y + want.h}};
            for (const auto& e : edges)
                EXPECT_LE(std::fabs(e[0] - e[1]), 1.0f)
                    << "mode " << scaling << ", " << s[0] << "x" << s[1] << ": " << v.x << ","
                    << v.y << " " << v.w << "x" << v.h << " against " << want.x << "," << want.y
                    << " " << want.w << "x" << want.h;
        }
    // What the modes mean, in a 1920x1080 output.
    const ViewRect aspect = view_rect(1920, 1080, 0), whole = view_rect(1920, 1080, 1),
                   stretch = view_rect(1920, 1080, 2);
    EXPECT_EQ(aspect.w, 1440.0f);
    EXPECT_EQ(aspect.x, 240.0f);
    EXPECT_EQ(whole.w, 1280.0f); // 2 x 640: 3 x 480 would not fit
    EXPECT_EQ(whole.y, 60.0f);
    EXPECT_EQ(stretch.w, 1920.0f);
    EXPECT_EQ(stretch.h, 1080.0f);
    EXPECT_EQ(view_rect(0, 480, 0).w, 0.0f);
}

TEST(WindowSize, SavedSizesStayInsideTheDisplay)
{
    struct Case {
        const char* saved;
        int usable_w, usable_h; // 0: not known
        bool taken;
        int w, h;
    };
    const Case cases[] = {
        {"1280x960", 1920, 1040, true, 1280, 960},
        {"99999999x99999999", 1920, 1040, true, 1920, 1040},
        {"99999999999999999999x5", 1920, 1040, true, 1920, 240},
        {"99999999x99999999", 0, 0, true, 16384, 16384},
        {"-5x-7", 1920, 1040, true, 320, 240},
        {"100x100", 200, 100, true, 320, 240}, // a display smaller than the least window
        {"1280", 1920, 1040, false, 0, 0},
        {"x960", 1920, 1040, false, 0, 0},
        {"1280x", 1920, 1040, false, 0, 0},
        {"", 1920, 1040, false, 0, 0},
        {nullptr, 1920, 1040, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "(none)");
        int w = 0, h = 0;
        EXPECT_EQ(window_size(c.saved, c.usable_w, c.usable_h, &w, &h), c.taken);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}
