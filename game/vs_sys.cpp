/* The match record; the round rules do not run yet. */
#include "game/vs_sys.h"

namespace GAME_NS {
GAME_VAR VsSysWork vs_sys_work;
GAME_VAR Cptr<VsSysWork> vs_sys_w;

void vs_sys_init()
{
    vs_sys_w = &vs_sys_work;
}
} /* namespace GAME_NS */
