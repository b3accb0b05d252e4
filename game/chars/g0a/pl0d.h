/* Character 0x0D: what its move file and its object files share, in the character's own
   namespace: the character local area of the crush, the special-move numbers, the object ids
   and the creators of its layers and shots. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g0a/pl0d_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl0d {
/* The character local area: three bytes of the crush, cleared by its start. */
struct Local {                   /* 128 bytes */
    /*0x00*/ u8 crush_bounced;   /* the bounce began: the dive's box and sparks end */
    /*0x01*/ u8 crush_landed;    /* the dive reached the floor: the box's last blow */
    /*0x02*/ u8 crush_wall_free; /* frames of wall freedom left */
    /*0x03*/ u8 rest[125];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, crush_bounced) == 0 && offsetof(Local, crush_landed) == 1 &&
              offsetof(Local, crush_wall_free) == 2);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_CHARGE = 0,
    SP_SLAM = 2,
    SP_CRUSH = 3,
    SP_TORNADO = 4,
    SP_UCHARGE = 5,
    SP_WAVE = 6,
    SP_CHOUHATSU = 9,
    SP_QUAKE = 10,
    SP_SNAPBACK = 11,
    SP_COUNT = 12,
};

/* Object ids: the layers (list 3) and the dive's box share the first. */
enum : u16 {
    OBJ_PLS0D_00 = 0x0D00,
    OBJ_SHL0D_00 = 0x0D00,
    OBJ_SHL0D_01 = 0x0D01,
    OBJ_SHL0D_02 = 0x0D02
};

/* The kinds of the shot files. */
enum { SHL0D_00_BOX = 0, SHL0D_00_ROCK = 1, SHL0D_00_SPARK = 2 };
enum { SHL0D_01_SLAM = 0, SHL0D_01_SLAM_ROCK = 1, SHL0D_01_WAVE = 2, SHL0D_01_WAVE_ROCK = 3 };
enum { SHL0D_02_QUAKE = 0, SHL0D_02_ROCK = 1, SHL0D_02_SHARD = 2 };

/* The layers of the fighter's own animation (pls0d_00.cpp): mode 0-8, layer or variant. */
Work* pls0d_00_set(PlayerWork* p, u8 mode, u8 layer);
void pls0d_00_main(Work* wk);
/* The shots (shl0d_00.cpp, shl0d_01.cpp, shl0d_02.cpp): kind and variant. */
Work* shl0d_00_set(PlayerWork* p, u8 kind, u8 variant);
Work* shl0d_01_set(PlayerWork* p, u8 kind, u8 variant);
Work* shl0d_02_set(PlayerWork* p, u8 kind, u8 variant);
void shl0d_00_main(Work* wk);
void shl0d_01_main(Work* wk);
void shl0d_02_main(Work* wk);
} /* namespace pl0d */
} /* namespace GAME_NS */
