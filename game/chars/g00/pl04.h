/* Character 0x04: what its move file and its object files share, in the character's own
   namespace: the character local area (unused), the special-move numbers and the object
   files' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl04_dat.h"

namespace GAME_NS {
namespace pl04 {
/* The character local area: this character keeps nothing there. */
struct Local { /* 128 bytes */
    /*0x00*/ u8 rest[128];
};
static_assert(sizeof(Local) == 128);

/* Special-move numbers: the index of _pl_sp_tbl. */
enum {
    SP_COFFIN = 0,
    SP_JUDGEMENT = 1,
    SP_COBRA = 2,
    SP_MUMMY = 3,
    SP_MAGIC = 4,
    SP_COBRAS = 5,
    SP_ILLUSION = 6,
    SP_COFFINS = 7,
    SP_SNAPBACK = 8,
    SP_CHOUHATSU = 9,
    SP_COUNT = 10,
};

/* Object ids: character 0x04's files. */
enum : u16 {
    OBJ_PLS04_00 = 0x0400,
    OBJ_PLS04_01 = 0x0401,
    OBJ_SHL04_00 = 0x0400,
    OBJ_SHL04_01 = 0x0401,
    OBJ_SHL04_02 = 0x0402,
    OBJ_SHL04_03 = 0x0403,
    OBJ_SHL04_04 = 0x0404,
    OBJ_SHL04_05 = 0x0405,
};

/* Kinds of pls04_00. */
enum { PLS_RING = 0, PLS_WRAP = 1, PLS_MAGIC_RING = 2, PLS_OVERLAY = 3, PLS_GRAB = 4 };
/* Kinds of shl04_00 and shl04_01. */
enum { COFFIN_ONE = 0, COFFIN_HYPER = 1, COFFIN_MAGIC = 2 };
enum { SHOT_JUDGEMENT = 0 }; /* 1-3 the magic's shots */

/* The falling coffin; null when the pool has none. The caller sets its x. */
Work* shl04_00_set(PlayerWork* p, s32 kind);
/* The judgement shot (kind 0) and the magic's three (1-3). */
Work* shl04_01_set(PlayerWork* p, s32 kind);
/* An effect of pls04_00 made by a shot: owned by the shot's owner, linked to the shot. */
Work* pls04_00_set2(Work* shot, s32 kind, s32 variant);
/* A cobra's head (kind 0) with its snake number 0-3; its segments are its own. */
Work* shl04_03_set(PlayerWork* p, s32 kind, s32 k);
/* One of the illusion's two partners (0 right of the player, 1 left). */
Work* shl04_05_set(PlayerWork* p, s32 partner);
/* The win effect: two objects, the second returned. */
Work* pls04_01_set(PlayerWork* p);
void shl04_00_main(Work* wk);
void shl04_01_main(Work* wk);
void shl04_02_main(Work* wk);
void shl04_03_main(Work* wk);
void shl04_04_main(Work* wk);
void shl04_05_main(Work* wk);
void pls04_00_main(Work* wk);
void pls04_01_main(Work* wk);
} /* namespace pl04 */
} /* namespace GAME_NS */
