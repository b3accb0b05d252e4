/* Character 0x32: what its move file and its object file share, in the character's own
   namespace: the character local area, the special-move numbers, the throw kinds and the
   effect object's entry. The player fields its moves use under the engine's names: hold_keep
   is wall_off, dmg_rate def_rate, armor_flag bit 7 of armor, ko_flag ko and pl_status
   status. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g32/pl32_dat.h"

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

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_TACKLE = 0,
    SP_SWING = 1,
    SP_ARMOR = 2,
    SP_DIVE = 3,
    SP_CHOUHATSU = 4,
    SP_SNAPBACK = 5,
    SP_STAND_HK = 6, /* the assist's launcher; no command gives it */
    SP_MOVES = 7,
};
/* The throw kinds (throw_attr's low bits): the two slams come from the swing. */
enum { TH_RUSH = 0, TH_NML_K = 1, TH_NML_P = 2, TH_JUMP_P = 3, TH_RUSH_AIR = 4, TH_KINDS = 5 };
constexpr u8 THROW_ATTR_RUSH = 0xC0; /* the slams' flag bits */

/* The armour hyper's length, and the rows of the mash tables. */
enum { ARMOR_TIME = 600, MASH_LV_MAX = 7 };

/* The slam's placement of its victim by the victim's character: three poses, picked by the
   thrower's throw position (frame.hold[0]) modulo 3. */
struct HoldPose {      /* 8 bytes */
    /*0x0*/ s16 x;     /* design units from the thrower, away from its shown facing */
    /*0x2*/ s16 y;     /* design units above it */
    /*0x4*/ u8 anim;   /* the victim's animation of set 16 */
    /*0x5*/ u8 facing; /* bit 0 xor the thrower's shown facing: the victim's */
    /*0x6*/ s8 order;  /* > 0 the victim drawn over the thrower, else under */
    /*0x7*/ u8 rot;    /* x 256 added to the thrower's rotation */
};
struct HoldEntry { /* 24 bytes */
    /*0x00*/ HoldPose pose[3];
};
static_assert(sizeof(HoldPose) == 8 && sizeof(HoldEntry) == 24);
enum { HOLD_CHARS = 59 };

/* The effect object (list 3) and its kinds. */
enum : u16 { OBJ_EFFECT = 0x3200 };
enum {
    EF_IDLE = 0,
    EF_PUNCH = 1,
    EF_MASH = 2,     /* the ground slam's glows, variants 0 and 1 */
    EF_MASH_AIR = 3, /* the air slam's and the rise's */
    EF_NML_K = 4,    /* the kick throw's layer */
    EF_QUAKE = 5,    /* no move makes it */
    EF_KINDS = 6,
};
Work* pls32_00_set(PlayerWork* p, u8 kind, u8 variant);
void pls32_00_main(Work* wk);
} /* namespace pl32 */
} /* namespace GAME_NS */
