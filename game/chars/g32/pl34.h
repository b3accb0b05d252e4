/* Character 0x34: what its move file and its object files share, in the character's own
   namespace: the character local area and the shots' creators. The player fields its moves
   use under the engine's names: hold_keep is wall_off, dmg_rate def_rate, armor_flag bit 7 of
   armor, ko_flag ko and pl_status status. Its data file's set table is at 0x200 of its
   animation block. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl34 {
/* The character local area: the bytes its shots share with it. */
struct Local { /* 128 bytes */
    /*0x00*/ u8 pad00[4];
    /*0x04*/ u8 fist_back; /* 1 when the arm is back, cut off or never made */
    /*0x05*/ u8 force_cnt; /* live drones (force shots) */
    /*0x06*/ u8 pad06[3];
    /*0x09*/ s8 beam_flag; /* the segmented punch's frame base; negative ends it */
    /*0x0A*/ u8 rest[118];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, fist_back) == 0x04 && offsetof(Local, force_cnt) == 0x05 &&
              offsetof(Local, beam_flag) == 0x09 && offsetof(Local, rest) == 0x0A);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* The shots; each answers null when the pool is empty. The rocket fist (kind 0-5; _1 the
   throw's fist, which carries the thrown player), the force shot's head with its two parts
   (variant: the strength, 2 the hyper), the heavy punches' beam (0 standing, 1 crouching)
   and the plasma beam. */
Work* shl34_00_set(PlayerWork* p, s32 kind);
Work* shl34_00_set_1(PlayerWork* p, s32 kind);
Work* shl34_01_set(PlayerWork* p, s32 variant);
Work* shl34_03_set(PlayerWork* p, s32 variant);
Work* shl34_04_set(PlayerWork* p);
} /* namespace pl34 */
} /* namespace GAME_NS */
