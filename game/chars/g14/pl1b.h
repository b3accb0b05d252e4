/* Character 0x1B: what its move file and its object files share, in the character's own
   namespace: the character local area, which its shots read. The player fields its moves use
   under the engine's names: the air guard count is land_cnt; the thrower's throw kind is
   throw_attr and the victim's caught kind throw_kind. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1b {
/* The character local area: its first five bytes. */
struct Local {                   /* 128 bytes */
    /*0x00*/ u8 kikou_on;        /* a kikou shot lives: no new kikou */
    /*0x01*/ u8 kikoushou_on;    /* the kikoushou shot lives */
    /*0x02*/ u8 kikoushou_renda; /* mash presses still counted in the kikoushou */
    /*0x03*/ u8 senretsu_renda;  /* ... in the senretsu */
    /*0x04*/ s8 hyaku_win;       /* frames left for the hyakuretsu's next kick press */
    /*0x05*/ u8 rest[123];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, kikou_on) == 0x00 && offsetof(Local, kikoushou_on) == 0x01 &&
              offsetof(Local, kikoushou_renda) == 0x02 && offsetof(Local, senretsu_renda) == 0x03 &&
              offsetof(Local, hyaku_win) == 0x04 && offsetof(Local, rest) == 0x05);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
} /* namespace pl1b */
} /* namespace GAME_NS */
