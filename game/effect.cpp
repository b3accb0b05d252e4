/* The call record the tests read, where the creators that belong to characters not built
   yet record their calls. */
#include "game/effect.h"

#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
GAME_VAR EfCall ef_calls[EF_CALL_MAX];
GAME_VAR s32 ef_call_cnt;

void ef_calls_clear()
{
    ef_call_cnt = 0;
}

} /* namespace GAME_NS */
