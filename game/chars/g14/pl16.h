/* Character 0x16: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object ids and the
   objects' creators. The player fields its moves use under the engine's names: the wall flag
   (the player held at a screen edge) is wall_hit; the thrower's throw kind is throw_attr and
   the victim's caught kind throw_kind. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/g14/pl16_dat.h"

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
enum { LOCAL_BONE_OUT = offsetof(Local, bone_out) };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_BONE = 0,
    SP_SPINE = 1,
    SP_RICOCHET = 2,
    SP_RIDE = 3,
    SP_STINGER = 4,
    SP_BURST = 5,
    SP_SNAPBACK = 6,
    SP_CHOUHATSU = 7,
    SP_MOVES = 8,
};

/* Object ids: the effect objects' and the shots' (the same numbers, other lists). */
enum : u16 {
    OBJ_PLS16_00 = 0x1600, /* the entrance's lid and hole */
    OBJ_PLS16_01 = 0x1601, /* the flashes */
    OBJ_PLS16_02 = 0x1602, /* the ricochet's trail and puff */
    OBJ_PLS16_03 = 0x1603, /* the throw effects */
    OBJ_PLS16_04 = 0x1604, /* the stinger's glow */
    OBJ_PLS16_05 = 0x1605, /* the ride grab */
    OBJ_PLS16_06 = 0x1606, /* the stinger's steps */
    OBJ_PLS16_07 = 0x1607, /* the taunt */
    OBJ_PLS16_08 = 0x1608, /* the win emblem */
    OBJ_SHL16_00 = 0x1600, /* the bone */
    OBJ_SHL16_01 = 0x1601, /* a dart */
    OBJ_SHL16_02 = 0x1602, /* a spine layer */
    OBJ_SHL16_03 = 0x1603, /* the stinger's box */
};
enum { SHL16_01_DARTS = 16, SHL16_02_LAYERS = 4 };

/* The effect objects (list 3 head, the glow list 4): each the new record or null. */
enum { PLS16_00_LID = 0, PLS16_00_HOLE = 1 };
Work* pls16_00_set(PlayerWork* p, u8 kind);
/* Kind 0 the flash, 1 the flash of a hit, 2 the snapback's. */
Work* pls16_01_set(PlayerWork* p, u8 kind);
enum { PLS16_02_DIVE = 0, PLS16_02_DROP = 1 };
Work* pls16_02_set(PlayerWork* p, u8 kind);
/* Kind 0 the ground throw, 1 the air throw. */
Work* pls16_03_set(PlayerWork* p, u8 kind);
Work* pls16_04_set(PlayerWork* p);
Work* pls16_05_set(PlayerWork* p);
Work* pls16_06_set(PlayerWork* p);
Work* pls16_07_set(PlayerWork* p);
Work* pls16_08_set(PlayerWork* p);
void pls16_00_main(Work* wk);
void pls16_01_main(Work* wk);
void pls16_02_main(Work* wk);
void pls16_03_main(Work* wk);
void pls16_04_main(Work* wk);
void pls16_05_main(Work* wk);
void pls16_06_main(Work* wk);
void pls16_07_main(Work* wk);
void pls16_08_main(Work* wk);

/* The shots (list 1 head). The bone holds local byte 4 while it lives; the burst's spread
   makes up to sixteen darts (the pool's refusal stops it) and answers the last made, or
   null; the spine layer of variant 0-3; the stinger's box. */
Work* shl16_00_set(PlayerWork* p);
Work* shl16_01_set(PlayerWork* p);
Work* shl16_02_set(PlayerWork* p, u8 variant);
Work* shl16_03_set(PlayerWork* p);
void shl16_00_main(Work* wk);
void shl16_01_main(Work* wk);
void shl16_02_main(Work* wk);
void shl16_03_main(Work* wk);

/* The seek of a layer: its animation started again and stepped, in the same frame, until the
   frame shown carries the number (the marker byte of an effect frame, the overlay byte of a
   fighter frame). 0 when it wrapped first, or when the number is 0: an owner that names no
   overlay has none to show. */
s32 pl16_seek(Work* wk, u32 set, u32 no, u8 number, bool ef);
/* Keeps the owner's animation now playing as the object's own (chr_obj_same_anim, OWNER_SET
   then compare with it): for an object whose owner starts its move's animation after making
   it. */
void pl16_anim_keep(Work* wk);
} /* namespace pl16 */
} /* namespace GAME_NS */
