/* Boss form 0x1A: what its move file and its object files share, in the character's own
   namespace: the character local area, which its shots read. The player fields its moves use
   under the engine's names: the push byte is push_off and the wall byte wall_off (both read
   by the engine's push and wall checks); the caught flag is throw_kind; the win-started byte
   is bit 7 of win_hold; the thrower's throw kind is throw_attr. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1a {
/* The character local area. Its main routine rewrites the flags and the glide every frame
   outside hit stop; the damage code's own hit effect (pls1a_00_set2) counts its sparks here. */
struct Local {             /* 128 bytes */
    /*0x00*/ u8 dm_on;     /* the boss is being hit */
    /*0x01*/ u8 hide;      /* the walk, jump, sink, fade and defeat moves run */
    /*0x02*/ u8 spark_cnt; /* live hit sparks: none made while above 5 */
    /*0x03*/ u8 pad03;
    /*0x04*/ f32 glide; /* the glide fraction, 1.0 by default */
    /*0x08*/ u8 rest[120];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, dm_on) == 0x00 && offsetof(Local, hide) == 0x01 &&
              offsetof(Local, spark_cnt) == 0x02 && offsetof(Local, glide) == 0x04 &&
              offsetof(Local, rest) == 0x08);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
} /* namespace pl1a */
} /* namespace GAME_NS */
