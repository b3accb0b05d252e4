/* Character 0x36: what its move file and its object files share, in the character's own
   namespace: the character local area, the shots' and effects' creators. The player fields
   its moves use under the engine's names: hold_keep is wall_off, dmg_rate def_rate,
   armor_flag bit 7 of armor, ko_flag ko and pl_status status; its shots' counter A is timer. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl36 {
/* The character local area: 32-bit words, the two timers counted down by the character
   every frame. */
struct Local { /* 128 bytes */
    /*0x00*/ u8 pad00[20];
    /*0x14*/ s32 glow_time; /* kept at 4 by a grabbing shot while it lives; the palette
                               cycle (dm00_0a) runs while it is above 0 */
    /*0x18*/ s32 glow_step; /* the palette cycle's step, 0-5 */
    /*0x1C*/ s32 orb_time;  /* kept at 4 by the orb */
    /*0x20*/ u8 rest[96];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, glow_time) == 0x14 && offsetof(Local, glow_step) == 0x18 &&
              offsetof(Local, orb_time) == 0x1C && offsetof(Local, rest) == 0x20);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
inline const Local* local(const Work* p)
{
    return reinterpret_cast<const Local*>(static_cast<const PlayerWork*>(p)->tlocal);
}

/* The hypers' shots: the power hyper's, the reality hyper's pair, the space portals' pair
   (code: kind << 8 | variant), the sphere's catching shot and the soul hyper's. */
void shl36_00_set(PlayerWork* p);
void shl36_01_set(PlayerWork* p);
void shl36_02_set(Work* owner, s32 code);
void shl36_03_set(PlayerWork* p);
void shl36_04_set(PlayerWork* p);
/* The spark at (x, y) (code: kind << 8 | variant), owned by the parent's owner; and the
   effect objects around the parent (kind 0: one, 2: nine, else eight), the last answered.
   Null when none is made. */
Work* pls36_00_set(Work* parent, f32 x, f32 y, s32 code);
Work* pls36_02_set(Work* parent, s32 kind);
} /* namespace pl36 */
} /* namespace GAME_NS */
