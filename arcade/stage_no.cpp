/* The stage number a fight is set up by. The cabinet has the nine stage designs alone,
   stages 0x00-0x08, and its stage files and tables end there; nothing before the set-up
   bounds the number, so a fight on any other gets stage 0x00. */
#include "game/cart.h"
#include "game/stage.h"
#include "game/system.h"
#include "platform/log.h"

namespace GAME_NS {
static GAME_VAR u8 stage_no_logged;

s32 stage_no_get()
{
    if (stage_no < STAGES) return stage_no;
    if (!stage_no_logged) {
        stage_no_logged = 1;
        host_log("stage: stage number %d is past the cabinet's stages; stage 0 is set up",
                 stage_no);
    }
    return 0;
}
} /* namespace GAME_NS */
