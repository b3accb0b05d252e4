/* Boss form 0x19: what its move file and its object files share, in the character's own
   namespace: the character local area. The player fields its moves use under the engine's
   names: the push byte is push_off; the frame's second flag is frame byte 9, frame.shadow
   (the flag the shadow and some moves read); the thrower's throw kind is throw_attr and the
   victim's caught kind (its caught reaction) throw_kind; the catch index in use that the
   bubble sets to 255 is the victim's caught_pose, which the bind (pl_ef_catch_set) sets. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl19 {
/* The character local area: its first four bytes and a word at 64. The damage code's own
   hit effect (pls19_00_set2) counts its sparks here. */
struct Local {              /* 128 bytes */
    /*0x00*/ u8 glow_phase; /* 0 start, 1 fading, 2 brightening */
    /*0x01*/ u8 glow_delay;
    /*0x02*/ s8 beam_renda; /* the beam's mash allowance */
    /*0x03*/ u8 spark_cnt;  /* live hit sparks, at most 5 */
    /*0x04*/ u8 pad04[60];
    /*0x40*/ s32 bubble_hold; /* bubbles that caught the opponent: the flying ones burst */
    /*0x44*/ u8 rest[60];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, glow_phase) == 0x00 && offsetof(Local, glow_delay) == 0x01 &&
              offsetof(Local, beam_renda) == 0x02 && offsetof(Local, spark_cnt) == 0x03 &&
              offsetof(Local, bubble_hold) == 0x40 && offsetof(Local, rest) == 0x44);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
} /* namespace pl19 */
} /* namespace GAME_NS */
