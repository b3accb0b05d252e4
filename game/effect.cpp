/* The effect creators that belong to single characters and are not built yet: each makes
   nothing and records its call, in the call record the tests read. */
#include "game/effect.h"

#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
GAME_VAR EfCall ef_calls[EF_CALL_MAX];
GAME_VAR s32 ef_call_cnt;

static void ef_rec(const char* name, s32 a = 0, s32 b = 0, s32 c = 0, s32 d = 0)
{
    if (ef_call_cnt >= EF_CALL_MAX) return;
    ef_calls[ef_call_cnt++] = EfCall{name, {a, b, c, d}};
}

void ef_calls_clear()
{
    ef_call_cnt = 0;
}

void pls28_00_set(PlayerWork* p)
{
    ef_rec("pls28_00_set", p ? p->slot : -1);
}
} /* namespace GAME_NS */
