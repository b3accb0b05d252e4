/* Character 0x32: what its move file and its object files share, in the character's own
   namespace: the character local area. The player fields its moves use under the engine's
   names: hold_keep is wall_off, dmg_rate def_rate, armor_flag bit 7 of armor, ko_flag ko and
   pl_status status. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl32 {
/* The character local area; every special and throw phase is handed it. */
struct Local {                /* 128 bytes */
    /*0x00*/ s8 glow_pos;     /* the idle glow's place in its table */
    /*0x01*/ u8 idle_frame;   /* the idle logic acts on every fourth frame */
    /*0x02*/ u8 idle_mode;    /* 0 waiting, 1 glowing */
    /*0x03*/ s8 armor_col;    /* the armour glow's palette step, 0-7 */
    /*0x04*/ s16 armor_left;  /* frames of the armour hyper left (the timer gauge shows it) */
    /*0x06*/ u8 voice_frame;  /* the idle effect's frame counter */
    /*0x07*/ u8 super_glow;   /* set while the dive hyper flashes the palette */
    /*0x08*/ u8 super_wait;   /* frames to that flash's next step */
    /*0x09*/ u8 super_col;    /* that flash's palette step, 0-7 */
    /*0x0A*/ u8 tackle_armor; /* set while the tackle runs: its armour takes the hits */
    /*0x0B*/ u8 mash_frame;   /* 0/1 by mash window: the hold animations' frame */
    /*0x0C*/ s8 mash_time;    /* frames left of the mash window */
    /*0x0D*/ s8 mash_lv;      /* the mash level, 0-7 */
    /*0x0E*/ u8 mash_sw;      /* a press was seen in this window */
    /*0x0F*/ s8 mash_cpu;     /* the CPU's press timer */
    /*0x10*/ s8 mash_sub;     /* the press timer of a thrower off the point */
    /*0x11*/ u8 mash_lv_copy; /* mash_lv as written at each window */
    /*0x12*/ u8 rest[110];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, armor_col) == 0x03 && offsetof(Local, armor_left) == 0x04 &&
              offsetof(Local, voice_frame) == 0x06 && offsetof(Local, tackle_armor) == 0x0A &&
              offsetof(Local, mash_frame) == 0x0B && offsetof(Local, mash_cpu) == 0x0F &&
              offsetof(Local, mash_lv_copy) == 0x11 && offsetof(Local, rest) == 0x12);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
} /* namespace pl32 */
} /* namespace GAME_NS */
