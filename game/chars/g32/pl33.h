/* Character 0x33: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the rows 0x2E's moves and
   object bodies run over with this character's values, and the shots' creators. The player fields
   its moves use under the engine's names: hold_keep is wall_off, dmg_rate def_rate, armor_flag bit
   7 of armor, ko_flag ko and pl_status status. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/g28/pl2e.h"
#include "game/chars/g32/pl33_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl33 {
/* The character local area. The beam and blast shots live while the owner plays set 21
   with routine byte 1 at 0, the barrel and cannon while it plays set 22. */
struct Local {                /* 128 bytes */
    /*0x00*/ u8 beam_stop;    /* 0 from the beam's start; 1 closes the beam */
    /*0x01*/ u8 appear_done;  /* the entrance's companion began its last climb */
    /*0x02*/ u8 bomb_cnt;     /* live bombs */
    /*0x03*/ u8 proton_ready; /* 1 once the barrel is down: the cannon fires */
    /*0x04*/ u16 fly_time;    /* frames of flight left */
    /*0x06*/ u8 proton_stop;  /* 1 closes the cannon */
    /*0x07*/ u8 rest[121];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, beam_stop) == 0x00 && offsetof(Local, appear_done) == 0x01 &&
              offsetof(Local, bomb_cnt) == 0x02 && offsetof(Local, proton_ready) == 0x03 &&
              offsetof(Local, fly_time) == 0x04 && offsetof(Local, proton_stop) == 0x06 &&
              offsetof(Local, rest) == 0x07);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl (6 and 7 the beam as well). */
enum {
    SP_REPULSOR = 0,
    SP_PROTON = 1,
    SP_TELMAR = 2,
    SP_BOMB = 3,
    SP_CHOUHATSU = 4,
    SP_FLY = 5,
    SP_SNAPBACK = 8,
    SP_STAND_HK = 9,
    SP_MOVES = 10,
};

/* Object ids. */
enum : u16 {
    OBJ_BEAM = 0x3300,
    OBJ_EFFECT = 0x3300,
    OBJ_BLAST = 0x3301,
    OBJ_BOMB = 0x3302,
    OBJ_BARREL = 0x3303,
    OBJ_CANNON = 0x3304,
    OBJ_SHOT = 0x3305,
};

/* Kinds of shl33_05 and pls33_00. */
enum { K5_HIT = 1, K5_MISSILE = 2 };
enum { EF_APPEAR = 0, EF_APPEAR_GROUND = 1, EF_FLASH = 2, EF_KINDS = 3 };

/* The values 0x2E's moves and object bodies run with for this character. */
extern const pl2e::Pl2eRow pl33_row;
extern const pl2e::Shl2eBeamRow shl33_00_row;
extern const pl2e::Shl2eBlastRow shl33_01_row;
extern const pl2e::Shl2eBombRow shl33_02_row;
extern const pl2e::Shl2eBarrelRow shl33_03_row;
extern const pl2e::Shl2eShotRow shl33_05_row;
extern const pl2e::Pls2eRow pls33_00_row;

/* The shots; each answers null when the pool is empty. The beam (kind, variant 0 standing,
   1 in the air), a repulsion blast (index 0-3), a bomb (variant 0/1), the cannon's barrel
   (kind 0 dropping, 1 lifting off), the cannon's beam, and the attached blasts and shot
   (kinds 0-1 by variant 0-9, kind 2 the crouching heavy punch's shot). */
Work* shl33_00_set(PlayerWork* p, s32 kind, s32 variant);
Work* shl33_01_set(PlayerWork* p, s32 kind, s32 index);
Work* shl33_02_set(PlayerWork* p, s32 kind, s32 variant);
Work* shl33_03_set(PlayerWork* p, s32 kind, s32 variant);
Work* shl33_04_set(PlayerWork* p, s32 kind, s32 variant);
Work* shl33_05_set(PlayerWork* p, s32 kind, s32 variant);
void shl33_00_main(Work* wk);
void shl33_01_main(Work* wk);
void shl33_02_main(Work* wk);
void shl33_03_main(Work* wk);
void shl33_04_main(Work* wk);
void shl33_05_main(Work* wk);
/* The effects: the entrance's two companions (kinds 0, 1) and the beam's muzzle flash (2,
   variant 0 standing, 1 in the air). */
Work* pls33_00_set(PlayerWork* p, s32 kind, s32 variant);
void pls33_00_main(Work* wk);
} /* namespace pl33 */
} /* namespace GAME_NS */
