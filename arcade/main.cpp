/* The arcade build's entry. Its own start-up and tasks are not written yet: every frame
   only ends in the vertical-blank wait, so the host presents an empty frame. */
#include "game/game.h"
#include "graphics/nl_sys.h"

namespace GAME_NS {
static GAME_VAR u32 main_frames;

void vazir_main()
{
    for (;;) {
        main_frames++;
        nlWaitVSync();
    }
}
} /* namespace GAME_NS */
