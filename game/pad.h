/* The pads: the switch words of both pads, key repeat and the menu checks. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
struct SwWork {          /* 32 bytes */
    /*0x00*/ u16 now[2]; /* held */
    /*0x04*/ u16 old[2];
    /*0x08*/ u16 trg[2]; /* newly pressed */
    /*0x0C*/ u16 rep[2]; /* repeat */
    /*0x10*/ u8 rest[16];
};
static_assert(sizeof(SwWork) == 32);

extern SwWork sw_work;

void pad_read();
void key_repeat(s32 pad);
} /* namespace GAME_NS */
