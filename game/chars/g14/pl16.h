/* Character 0x16: what its move file and its object files share, in the character's own
   namespace: the character local area. The player fields its moves use under the engine's
   names: the wall flag (the player held at a screen edge) is wall_hit; the thrower's throw
   kind is throw_attr and the victim's caught kind throw_kind. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl16 {
/* The character local area. The bone flag belongs to the bone shot, which sets it when it
   starts and clears it when it ends. */
struct Local {             /* 128 bytes */
    /*0x00*/ f32 camera_x; /* the ricochet: the camera's x at the leap, then each frame */
    /*0x04*/ u8 bone_out;  /* a bone shot lives: no new bone */
    /*0x05*/ u8 rest[123];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, camera_x) == 0x00 && offsetof(Local, bone_out) == 0x04 &&
              offsetof(Local, rest) == 0x05);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
} /* namespace pl16 */
} /* namespace GAME_NS */
