// The graphics library's start-up, the end of a frame and the reset.
#include "graphics/nl_sys.h"

#include "board/board.h"
#include "graphics/nl_fog.h"
#include "graphics/nl_lz.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_strip.h"
#include "graphics/nl_tex.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlmath.h"
#include "graphics/nlproj.h"

// Puts the graphics modules back to their start state, sets the 640 by 480 window at start-up and
// closes a frame.
void nl_sys_reset()
{
    nl_xmtr_reset();
    nl_math_reset();
    nl_proj_reset();
    nl_tex_reset();
    nl_lz_reset();
    nl_sprite_reset();
    nl_strip_reset();
    nl_fog_reset();
    nl_obj_reset();
}

extern "C" {
void nlInitLibrary()
{
    nlSetWindowSize(0.0f, 0.0f, 640.0f, 480.0f);
}

void nlInitLibraryDC()
{
    nlInitLibrary();
}

void nlInitInterruptDC() {}
void nlSetIntrStack(void*) {}
void nlExitSystem() {}

void nlWaitVSync()
{
    // Advances the count by which replaced texture buffers age; without it they would pile up
    // until a reset.
    nl_tex_frame();
    board_vsync();
}
}
