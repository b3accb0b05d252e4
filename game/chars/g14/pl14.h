/* Character 0x14: what its move file and its object files share, in the character's own
   namespace: the character local area. The player fields its moves use under the engine's
   names: the byte after the super-jump flag, which the wall run clears, is wall_hit; the
   thrower's throw kind is throw_attr and the victim's caught kind throw_kind. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl14 {
/* The character local area. The area's set-up keeps the live shienbu count, so that shots
   still in flight are counted until they free themselves. */
struct Local {             /* 128 bytes */
    /*0x00*/ f32 appear_x; /* the x the entrance ends at */
    /*0x04*/ u8 pad04[4];
    /*0x08*/ s16 giant_phase; /* the giant form's phase timer */
    /*0x0A*/ s16 giant_time;  /* frames left in the giant form; -1 ends it at once */
    /*0x0C*/ f32 giant_sx;    /* the giant form's scale x */
    /*0x10*/ u8 pad10[4];
    /*0x14*/ f32 giant_sy; /* ... and scale y */
    /*0x18*/ u8 pad18[4];
    /*0x1C*/ s16 wall_angle;  /* the wall run's spin, a 16-bit angle */
    /*0x1E*/ s16 shienbu_cnt; /* live shienbu shots: no new volley while nonzero */
    /*0x20*/ u8 pad20[4];
    /*0x24*/ Cptr<Work> rain[12]; /* the rain shot's trailing parts in creation order */
    /*0x54*/ u8 rest[44];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, appear_x) == 0x00 && offsetof(Local, giant_phase) == 0x08 &&
              offsetof(Local, giant_time) == 0x0A && offsetof(Local, giant_sx) == 0x0C &&
              offsetof(Local, giant_sy) == 0x14 && offsetof(Local, wall_angle) == 0x1C &&
              offsetof(Local, shienbu_cnt) == 0x1E && offsetof(Local, rain) == 0x24 &&
              offsetof(Local, rest) == 0x54);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
} /* namespace pl14 */
} /* namespace GAME_NS */
