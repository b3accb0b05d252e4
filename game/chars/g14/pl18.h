/* Boss form 0x18: what its move file and its object files share, in the character's own
   namespace: the character local area. The player fields its moves use under the engine's
   names: the push byte is push_off; the frame's second flag is frame byte 9, frame.shadow
   (the flag the shadow and some moves read); the thrower's throw kind is throw_attr and the
   victim's caught kind throw_kind. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl18 {
/* The character local area: its first two bytes. */
struct Local {                /* 128 bytes */
    /*0x00*/ s8 pillar_renda; /* the pillar's mash allowance */
    /*0x01*/ u8 sweep_mask;   /* the sweep: bit i once block i of the stage was struck */
    /*0x02*/ u8 rest[126];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, pillar_renda) == 0x00 && offsetof(Local, sweep_mask) == 0x01 &&
              offsetof(Local, rest) == 0x02);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
} /* namespace pl18 */
} /* namespace GAME_NS */
