/* A home build for the frame loop's tests, chosen by ZELT_SCRIPTED: "return" returns from its
   entry at once, and a frame hook times the frames the loop runs after it (the last frame
   prints "scripted: N frame periods in S s"); "keys" presses the window keys as a user would,
   one every other frame (F10, F11, F9, F10, then Escape), through SDL's event queue. */
#include "game/game.h"
#include "graphics/nl_sys.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "platform/log.h"

#include <SDL3/SDL.h>

#include <cstdlib>
#include <cstring>

namespace GAME_NS {
static GAME_VAR s32 frame_no;
static GAME_VAR u64 first_ns;
static GAME_VAR u32 first_frame;

/* Each frame's start: the time since the first frame after the entry returned. */
static void frame_clock()
{
    const u64 now = SDL_GetTicksNS();
    if (!first_frame) {
        first_frame = host_frame();
        first_ns = now;
    }
    if ((long)host_frame() == host_test_frames())
        host_log("scripted: %u frame periods in %.3f s", host_frame() - first_frame,
                 (double)(now - first_ns) / 1e9);
}

static void press(SDL_Keycode key, SDL_Scancode code)
{
    SDL_Event ev;
    memset(&ev, 0, sizeof ev);
    ev.type = SDL_EVENT_KEY_DOWN;
    ev.key.key = key;
    ev.key.scancode = code;
    ev.key.down = true;
    SDL_PushEvent(&ev);
}

void vazir_main()
{
    const char* mode = getenv("ZELT_SCRIPTED");
    if (mode && strcmp(mode, "return") == 0) {
        host_at_frame(frame_clock);
        return;
    }
    for (;;) {
        switch (++frame_no) {
        case 2:
            press(SDLK_F10, SDL_SCANCODE_F10);
            break;
        case 4:
            press(SDLK_F11, SDL_SCANCODE_F11);
            break;
        case 6:
            press(SDLK_F9, SDL_SCANCODE_F9);
            break;
        case 8:
            press(SDLK_F10, SDL_SCANCODE_F10);
            break;
        case 10:
            press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
            break;
        default:
            break;
        }
        nlWaitVSync();
    }
}
} /* namespace GAME_NS */
