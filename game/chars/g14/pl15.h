/* Character 0x15: what its move file and its object files share, in the character's own
   namespace: the character local area. The player fields its moves use under the engine's
   names: the thrower's throw kind is throw_attr and the victim's caught kind throw_kind. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl15 {
/* The character local area: its first seven bytes. The area's set-up keeps the live daichi
   count, which the entrance clears. */
struct Local {                 /* 128 bytes */
    /*0x00*/ s8 daichi_cnt;    /* live daichi creatures, 0-2 */
    /*0x01*/ u8 midori_land;   /* 0 during midori's dive, 1 once landed */
    /*0x02*/ u8 kaze_hits;     /* frames in which kaze's attack connected */
    /*0x03*/ u8 kaze_over;     /* 0 during kaze's dash, 1 from the stop */
    /*0x04*/ u8 bite_boost;    /* flips at each defence-boost bite */
    /*0x05*/ u8 midori_renda;  /* midori's mash count, 0-5 */
    /*0x06*/ u8 midori_follow; /* midori's follow-up started */
    /*0x07*/ u8 rest[121];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, daichi_cnt) == 0x00 && offsetof(Local, midori_land) == 0x01 &&
              offsetof(Local, kaze_hits) == 0x02 && offsetof(Local, kaze_over) == 0x03 &&
              offsetof(Local, bite_boost) == 0x04 && offsetof(Local, midori_renda) == 0x05 &&
              offsetof(Local, midori_follow) == 0x06 && offsetof(Local, rest) == 0x07);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
} /* namespace pl15 */
} /* namespace GAME_NS */
