/* The fighters' input, each fight frame: the home build maps the pads through the button
   configuration and makes up the training dummy's input from its chosen action. */
#include "game/flow.h"
#include "game/pad.h"
#include "game/pause.h"
#include "game/pl_com.h"
#include "game/pl_main.h"
#include "game/system.h"

#include <cstring>

namespace GAME_NS {
/* Each fight frame: the pads through the button configuration into the fighters' input,
   then the training dummy's own input from its action. */
void pl_sw_copy()
{
    pl_sw_config();
    const TrainingWork& tw = training_work;
    if (!Sys->training || (tw.dummy_side != 1 && tw.dummy_side != 2)) return;
    /* The dummy side byte holds the human side's bit: the dummy is the other side. */
    const s32 d = tw.dummy_side == 1 ? 1 : 0;
    PlayerWork* p = &pl_work[d];
    u16 held = 0;
    switch (tw.action) {
    case 1:
        held = 0x1000;
        break;
    case 2:
        /* A held up after a down would be read as a super jump. */
        std::memset(&p->eng_com[ENG_SJUMP], 0, sizeof(ComState));
        held = 0x2000;
        break;
    default: /* standing, and the super jump, which the command check makes */
        break;
    }
    /* pl_sw_config has moved last frame's word into the previous one. */
    p->sw_raw = held;
    p->sw_trg = held & (u16)~p->sw_raw_old;
    p->sw_rel = p->sw_raw_old & (u16)~held;
    for (int i = d + 2; i < PL_MAX; i += 2) {
        PlayerWork* q = &pl_work[i];
        q->sw_raw = p->sw_raw;
        q->sw_raw_old = p->sw_raw_old;
        q->sw_trg = p->sw_trg;
        q->sw_rel = p->sw_rel;
    }
}
} /* namespace GAME_NS */
