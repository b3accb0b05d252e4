/* The fighters' input, each fight frame: the arcade build hands each player record its
   side's JVS switch words as they are (no button configuration, no training dummy). */
#include "game/flow.h"
#include "game/pad.h"
#include "game/pl_main.h"

namespace GAME_NS {
void pl_sw_copy()
{
    for (int i = 0; i < PL_MAX; i++) {
        const SwWork& s = sw_work[i & 1];
        PlayerWork* p = &pl_work[i];
        p->sw_raw = s.now;
        p->sw_raw_old = s.old;
        p->sw_trg = s.trigger;
        p->sw_rel = s.release;
    }
}
} /* namespace GAME_NS */
