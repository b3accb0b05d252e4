/* Character 0x36: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object ids, and the
   shots' and effects' creators and routines. The player fields its moves use under the
   engine's names: hold_keep is wall_off, dmg_rate def_rate, armor_flag bit 7 of armor, ko_flag
   ko and pl_status status; its shots' counter A is timer, counter B timer2. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/g32/pl36_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl36 {
/* The character local area: 32-bit words, the two timers counted down by the character
   every frame. */
struct Local {          /* 128 bytes */
    /*0x00*/ s32 stomp; /* 1 while a normal's extra phase runs (second hit, stomp) */
    /*0x04*/ u8 pad04[16];
    /*0x14*/ s32 glow_time;  /* kept at 4 by the grabbing shots and the sparks while they
                                live; the palette cycle (dm00_0a) runs while it is above 0 */
    /*0x18*/ s32 glow_step;  /* the palette cycle's step, 0-5 */
    /*0x1C*/ s32 titan_wait; /* frames before another air rush: 12 after one; the orb keeps
                                it at 4 while it lives */
    /*0x20*/ u8 rest[96];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, stomp) == 0x00 && offsetof(Local, glow_time) == 0x14 &&
              offsetof(Local, glow_step) == 0x18 && offsetof(Local, titan_wait) == 0x1C &&
              offsetof(Local, rest) == 0x20);
enum { LOCAL_GLOW_TIME = 0x14, LOCAL_TITAN_WAIT = 0x1C };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
inline const Local* local(const Work* p)
{
    return reinterpret_cast<const Local*>(static_cast<const PlayerWork*>(p)->tlocal);
}
/* A word of the local area of p as an object writes it: only while p is a fighter of this
   character, else null. */
s32* local_word(Work* p, u32 ofs);

/* Special-move numbers: the index of pl_sp_tbl. 5 and 7 are the power hyper's too; no
   command names them. */
enum {
    SP_TITAN = 0,
    SP_SPHERE = 1,
    SP_REALITY = 2,
    SP_SPACE = 3,
    SP_POWER = 4,
    SP_POWER_5 = 5,
    SP_SOUL = 6,
    SP_POWER_7 = 7,
    SP_CHOUHATSU = 8,
    SP_UPPER = 9,
    SP_SNAPBACK = 10,
    SP_MOVES = 11,
};

/* Object ids: the effects (list 3 and 4) and the shots (list 1). */
enum : u16 {
    OBJ_DEBRIS = 0x3600, /* pls36_00 and the orb shl36_00 */
    OBJ_PORTAL = 0x3601, /* pls36_01 and the pillars shl36_01 */
    OBJ_SPARK = 0x3602,  /* pls36_02 and the debris shot shl36_02 */
    OBJ_AURA = 0x3603,   /* pls36_03 and the bubble shl36_03 */
    OBJ_HAND = 0x3604,   /* the hand shl36_04, its root, links and flashes */
};
/* The pls36_03 kinds: the kick throw's end, the win, the attacks' glow, the hyper auras. */
enum {
    AURA_THROW = 0,
    AURA_WIN = 1,
    AURA_ATTACK = 2,
    AURA_REALITY = 4,
    AURA_SPACE = 5,
    AURA_SOUL = 6,
    AURA_POWER = 8,
    AURA_KINDS = 9,
};
/* The hand's links: numbers 2-7. */
enum { HAND_LINK_FIRST = 2, HAND_LINKS = 6 };

u32 f32_bits(f32 v);

/* The shots: the power hyper's orb, the reality hyper's pillars, the debris the space
   portals fire (code: kind << 8 | variant), the sphere's bubble and the soul hyper's hand. */
void shl36_00_set(PlayerWork* p);
void shl36_01_set(PlayerWork* p);
void shl36_02_set(Work* parent, s32 code);
void shl36_03_set(PlayerWork* p);
void shl36_04_set(PlayerWork* p);
void shl36_00_main(Work* wk);
void shl36_01_main(Work* wk);
void shl36_02_main(Work* wk);
void shl36_03_main(Work* wk);
void shl36_04_main(Work* wk);
void shl36_04_root_main(Work* wk);
void shl36_04_part_main(Work* wk);
void shl36_04_flash_main(Work* wk);
/* The effects: debris and pieces at (x, y), each a float's bits (f32_bits), (code: kind << 8
   | variant), owned by the parent's owner; the three portals; the sparks around the parent (kind 0:
   one, 2: nine, else eight), the last answered; an aura or pose of the fighter. Null when none is
   made. */
Work* pls36_00_set(Work* parent, u32 x_bits, u32 y_bits, s32 code);
void pls36_01_set(PlayerWork* p);
Work* pls36_02_set(Work* parent, s32 kind);
Work* pls36_03_set(PlayerWork* p, s32 kind);
void pls36_00_main(Work* wk);
void pls36_01_main(Work* wk);
void pls36_02_main(Work* wk);
void pls36_03_main(Work* wk);
} /* namespace pl36 */
} /* namespace GAME_NS */
