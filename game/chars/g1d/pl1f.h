/* Character 0x1F: what its move file and its object files share, in the character's own
   namespace: the character local area through which its objects talk to its moves, the
   special-move numbers, the object ids and the creators of its effects and shots. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g1d/pl1f_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1f {
/* The character local area (the engine clears it at the round's set-up). */
struct Local { /* 128 bytes */
    /*0x00*/ u8 pad0[4];
    /*0x04*/ f32 land_y; /* apple: the grab jump's landing height */
    /*0x08*/ u8 pad8[56];
    /*0x40*/ s32 dish; /* apple: 1-4 dish k - 1 has arrived, -1 the last; 0 nothing new */
    /*0x44*/ u8 pad44[8];
    /*0x4C*/ s32 memory;  /* memory's phase marker: 33 strike, 34 lift, 35 throw, 36 landing */
    /*0x50*/ s32 spark;   /* cheer: the spark has finished */
    /*0x54*/ s32 missile; /* a missile of this fighter flies */
    /*0x58*/ u8 rest[40];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, land_y) == 4 && offsetof(Local, dish) == 64 &&
              offsetof(Local, memory) == 76 && offsetof(Local, spark) == 80 &&
              offsetof(Local, missile) == 84);
enum {
    LOC_DISH = offsetof(Local, dish),
    LOC_MEMORY = offsetof(Local, memory),
    LOC_SPARK = offsetof(Local, spark),
    LOC_MISSILE = offsetof(Local, missile),
};
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
/* The owner's word at a local offset, through the character test (an owner that became
   another character gives null). */
s32* owner_word(Work* wk, u32 at);

/* Special-move numbers: the index of sp_atck_jmp. */
enum {
    SP_MEMORY = 0,
    SP_HUNTING = 1,
    SP_NONE = 2,
    SP_APPLE = 3,
    SP_SHYNESS = 4,
    SP_CHEER = 5,
    SP_MISSILE = 6,
    SP_HAPPY = 7,
    SP_MISSILE_J = 8,
    SP_TELLME = 9,
    SP_SNAPBACK = 10,
    SP_CHOUHATSU = 11,
    SP_CHEER_K = 12,
    SP_MOVES = 13,
};

/* Object ids (the companions of pls1f_01 carry none). */
enum : u16 {
    OBJ_PLS00 = 0x1F00,
    OBJ_PLS01 = 0x0000,
    OBJ_PLS02 = 0x1F02,
    OBJ_PLS03 = 0x1F03,
    OBJ_KICK = 0x1F00, /* the kick objects and the spark */
    OBJ_MISSILE = 0x1F01,
    OBJ_HUNTER = 0x1F02,
    OBJ_DISH = 0x1F03,
};

/* pls1f_00's kinds: the overlay, the muzzle flash, the missile's trail and puff, the hunting
   pieces. */
enum {
    PLS00_OVERLAY,
    PLS00_FLASH,
    PLS00_TRAIL,
    PLS00_PUFF,
    PLS00_HUNT_BACK = 5,
    PLS00_HUNT_RISE,
    PLS00_HUNT_FALL,
    PLS00_HUNT_FLICKER,
    PLS00_KINDS
};
/* pls1f_03's kinds. */
enum {
    PLS03_THROW = 2,
    PLS03_MEMORY = 3,
    PLS03_MEMORY_DASH = 4,
    PLS03_DEBRIS = 5,
    PLS03_WIN = 14,
    PLS03_LUNGE = 22
};

/* The three companions' modes (the owner's frame byte 11, halved) and their points about the
   owner by mode, design units (x toward the owner's back for display facing 0, y up); the
   flyer's modes (frame byte 15, halved). */
enum { COMPANIONS = 3, COMPANION_MODES = 25, FLYER_MODES = 16 };
extern const s16 pls1f_01_tbl[COMPANIONS][COMPANION_MODES][4][2];

/* The effects (list 3) and the shots (list 1); each creator gives null when the pool has
   none. pls1f_00_set2 makes a piece of a parent object, owned by the parent's owner. */
Work* pls1f_00_set2(Work* parent, u8 kind, u8 sub);
void pls1f_00_main(Work* wk);
void pls1f_01_main(Work* wk);
void pls1f_02_main(Work* wk);
Work* pls1f_03_set(PlayerWork* p, u8 kind);
void pls1f_03_main(Work* wk);
Work* shl1f_00_set(PlayerWork* p, u8 variant);
Work* shl1f_00_spark_set(PlayerWork* p, u8 variant, u8 sub);
void shl1f_00_main(Work* wk);
void shl1f_00_spark_main(Work* wk);
/* Sets the owner's missile word when the record was taken. */
Work* shl1f_01_set(PlayerWork* p, u8 variant);
void shl1f_01_main(Work* wk);
Work* shl1f_02_set(PlayerWork* p, u8 variant);
void shl1f_02_main(Work* wk);
/* A scrap (variant 1) and dish k (variant 0). */
Work* shl1f_03_set(PlayerWork* p, u8 variant);
Work* shl1f_03_set2(PlayerWork* p, u8 variant, u8 k);
void shl1f_03_main(Work* wk);
/* The dishes of p still in flight (made, not yet arrived nor removed). */
u32 shl1f_03_flying(const PlayerWork* p);
} /* namespace pl1f */
} /* namespace GAME_NS */
