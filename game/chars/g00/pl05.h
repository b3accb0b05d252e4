/* Character 0x05: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl05_dat.h"

namespace GAME_NS {
namespace pl05 {
/* The character local area. The entrance's start is kept as two floats at byte 16, read and
   written with memcpy (the area is a byte array). */
struct Local {            /* 128 bytes */
    /*0x00*/ u8 shield;   /* the hyper shield is out: no hyper command */
    /*0x01*/ u8 standby;  /* a stand-by soldier waits (0xFF) */
    /*0x02*/ u8 fire;     /* the stand-by soldier's fire request */
    /*0x03*/ u8 bird;     /* a bird or its bomb is out */
    /*0x04*/ u8 riding;   /* the player rides the entrance mount */
    /*0x05*/ u8 rearm;    /* the air rush's re-arms left */
    /*0x06*/ u8 shadow;   /* the after-image count-down */
    /*0x07*/ u8 leap_st;  /* the wall-leap detector: 0 waits for back, 1 for forward */
    /*0x08*/ u8 leap_win; /* the detector's window */
    /*0x09*/ u8 cling_up; /* the wall-cling time is up */
    /*0x0A*/ u8 on_wall;  /* the player is on the wall */
    /*0x0B*/ u8 leaps;    /* wall-to-wall leaps left */
    /*0x0C*/ u8 cling_t;  /* a wall-cling phase's count-down */
    /*0x0D*/ u8 pad0[3];
    /*0x10*/ u8 start[8]; /* the entrance's start: x, y */
    /*0x18*/ u8 rest[104];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, shield) == 0x00 && offsetof(Local, standby) == 0x01 &&
              offsetof(Local, fire) == 0x02 && offsetof(Local, bird) == 0x03 &&
              offsetof(Local, riding) == 0x04 && offsetof(Local, rearm) == 0x05 &&
              offsetof(Local, shadow) == 0x06 && offsetof(Local, leap_st) == 0x07 &&
              offsetof(Local, leap_win) == 0x08 && offsetof(Local, cling_up) == 0x09 &&
              offsetof(Local, on_wall) == 0x0A && offsetof(Local, leaps) == 0x0B &&
              offsetof(Local, cling_t) == 0x0C && offsetof(Local, start) == 0x10);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of _pl_sp_tbl. */
enum {
    SP_MURAKUMO = 0, /* 1, 2 and 18-21 the same dash cut */
    SP_WARP = 3,
    SP_OUROBOROS = 4,
    SP_GRAM = 5,
    SP_LGRAM = 6,
    SP_JGRAM = 7,
    SP_KABE = 8,
    SP_FORMATION_A = 9,
    SP_LEGION = 10,
    SP_JEXCALIBUR = 11,
    SP_RAGNAROK = 12,
    SP_VAJRA = 13,
    SP_FORMATION_C = 14,
    SP_FORMATION_B = 15,
    SP_FORMATION_B_SHOT = 16,
    SP_CHOUHATSU = 17,
    SP_SNAPBACK = 22,
    SP_COUNT = 23,
};

/* The object files. */
enum : u16 {
    OBJ_SHL05_00 = 0x0500, /* the shield's halves */
    OBJ_SHL05_01 = 0x0501, /* a half's flash and its shot */
    OBJ_SHL05_02 = 0x0502, /* the soldiers */
    OBJ_SHL05_03 = 0x0503, /* the birds and the bomb */
    OBJ_SHL05_04 = 0x0504, /* the slashers */
    OBJ_SHL05_05 = 0x0505, /* the leapers */
    OBJ_PLS05_01 = 0x0501, /* the entrance and lose burst and its pieces */
    OBJ_PLS05_02 = 0x0502, /* the after-image */
};
/* Variants of the soldier. */
enum {
    SOLDIER_RUN = 0,    /* the light call: runs in */
    SOLDIER_GROUND = 1, /* the wave's ground soldiers */
    SOLDIER_AIR = 2,    /* the wave's flyers */
    SOLDIER_STANDBY = 4,
    SOLDIER_MOUNT = 5,
    SOLDIER_DIVE = 6, /* the heavy call: dives in */
};
enum { LEGION_EACH = 8, SLASHERS = 4 };
/* Kinds of the birds. */
enum {
    BIRD_BOMBER = 0,
    BIRD_ENTRANCE = 1, /* entrance scene 0 */
    BIRD_BOMB = 2,
    BIRD_SCENE1 = 3, /* entrance scene 1 */
    BIRD_WIN3 = 5,
    BIRD_WIN0 = 6,
    BIRD_KINDS = 7,
};
/* Kinds of the leapers, three at a time. */
enum { LEAP_UP = 0, LEAP_DIVE = 1, LEAPERS = 3 };

Work* shl05_02_set(PlayerWork* p, s32 variant);
/* The wave: the flyers first, then the ground soldiers, as long as the pool gives records. */
void shl05_02_legion_set(PlayerWork* p);
/* Both halves of the shield; the shield byte is set only when half 0 was made. */
void shl05_00_set(PlayerWork* p);
Work* shl05_01_set(Work* parent, s32 variant);
Work* pls05_02_set(PlayerWork* p, s32 blink, s32 life);
/* The four slashers at the owner's victim (its throw partner, else its opponent). */
void shl05_04_set(PlayerWork* p);
void shl05_04_main(Work* wk);
Work* shl05_03_set(PlayerWork* p, s32 variant);
/* The bomber's bomb, or null when the pool has no record. */
Work* shl05_03_bomb_set(Work* bird);
void shl05_03_main(Work* wk);
/* Three leapers at the fighter's place: jumping away with it, or diving at its mark. */
void shl05_05_set(PlayerWork* p, s32 variant);
void shl05_05_main(Work* wk);
void shl05_00_main(Work* wk);
void shl05_01_main(Work* wk);
void shl05_02_main(Work* wk);
void pls05_02_main(Work* wk);
void pls05_01_main(Work* wk);
} /* namespace pl05 */
} /* namespace GAME_NS */
