/* The stage number a fight is set up by. Every stage table has 17 rows: a number past them
   (the select screen holds 17, "random", until a choice is made) would run whatever lies
   behind them. Such a fight gets stage 0x00. */
#include "game/stage.h"
#include "game/system.h"
#include "platform/log.h"

namespace GAME_NS {
static GAME_VAR u8 stage_no_logged;

s32 stage_no_get()
{
    if (stage_no < STAGE_MAX) return stage_no;
    if (!stage_no_logged) {
        stage_no_logged = 1;
        host_log("stage: stage number %d is past the last stage; stage 0 is set up", stage_no);
    }
    return 0;
}
} /* namespace GAME_NS */
