/* Character 0x12: what its move file and its object files share, in the character's own
   namespace: the character local area (the free-hyper timer, the chain opener, the flash
   flag), the special-move numbers, the object ids and the creators of its shots and
   effects. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g0a/pl12_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl12 {
/* The character local area: three words, the first read by position by another character's
   copy of this one's power. */
struct Local {               /* 128 bytes */
    /*0x00*/ s16 free_time;  /* frames left of the free-hyper mode, 0 off */
    /*0x02*/ s16 chain_open; /* 1 once a light or medium normal started in this attack */
    /*0x04*/ s16 flash;      /* 1 while a chained-string attack runs */
    /*0x06*/ u8 rest[122];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, free_time) == 0 && offsetof(Local, chain_open) == 2 &&
              offsetof(Local, flash) == 4);
enum { LOC_FREE_TIME = 0 };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_SHIDEN = 0,
    SP_GUREN = 1,
    SP_BYAKKO = 2,
    SP_ENGETSU = 3,
    SP_RASETSU = 4,
    SP_FIELD = 5,
    SP_SNAPBACK = 6,
    SP_COUNTER = 7,
    SP_BLACK = 8,
    SP_CHOUHATSU = 9,
    SP_COUNT = 10,
};

/* The free-hyper mode: its frames, and the timer gauge's colour. */
enum { FREE_TIME = 600, FREE_GAUGE_COL = 6 };

/* Object ids. */
enum : u16 { OBJ_PLS12_00 = 0x1200, OBJ_SHL12_00 = 0x1200 };

/* The shots' kinds. */
enum {
    SHL12_SPHERE = 0,
    SHL12_FLAME_A = 1,
    SHL12_FLAME_B = 2,
    SHL12_BURST = 3,
    SHL12_BURST_PART = 4,
    SHL12_BURST2 = 5,
    SHL12_BURST2_PART = 6,
    SHL12_WAVE = 7,
    SHL12_TRAIL = 8,
    SHL12_SPARK_R = 9,
    SHL12_SPARK_L = 10,
    SHL12_KINDS = 11,
};
/* The effects' kinds. */
enum {
    PLS12_CATCH = 0,
    PLS12_SHIDEN = 1,
    PLS12_BIKE = 2,
    PLS12_WHEEL_F = 3,
    PLS12_WHEEL_R = 4,
    PLS12_FADE = 5,
    PLS12_PROP = 6, /* 6-8 */
    PLS12_FADE_WIN = 9,
    PLS12_KINDS = 10,
};

/* The shots (shl12_00.cpp): null when the pool has none. */
Work* shl12_00_set(PlayerWork* p, u8 kind);
Work* shl12_00_set2(PlayerWork* p, u8 kind, u8 number, u8 variant);
Work* shl12_00_set3(PlayerWork* p, u8 kind);
void shl12_00_main(Work* wk);
/* The effects (pls12_00.cpp). */
Work* pls12_00_set(PlayerWork* p, u8 kind);
void pls12_00_main(Work* wk);

/* The palette parts: the change a parts byte (frame byte 17) makes to the 16 colours of a
   row; 1 when it changed any. */
s32 parts_apply(u16* col, u8 parts);
} /* namespace pl12 */
} /* namespace GAME_NS */
