/* Character 0x34: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the objects' creators.
   The player fields its moves use under the engine's names: hold_keep is wall_off, dmg_rate
   def_rate, armor_flag bit 7 of armor, ko_flag ko and pl_status status. Its data file's set
   table is at 0x200 of its animation block. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g32/pl34_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl34 {
/* The character local area. */
struct Local {             /* 128 bytes */
    /*0x00*/ u16 fly_time; /* frames of flight left */
    /*0x02*/ u8 fly_col;   /* the flight's palette is on */
    /*0x03*/ u8 pad03;
    /*0x04*/ u8 fist_back; /* 1 when the arm is back, cut off or never made */
    /*0x05*/ u8 force_cnt; /* live drones */
    /*0x06*/ u8 kick_eff;  /* frames of kick bursts left (moves set it to 8 every frame) */
    /*0x07*/ u8 pad07[2];
    /*0x09*/ s8 beam_flag; /* the segmented punch's frame base; negative ends it */
    /*0x0A*/ u16 kick_anm; /* the animation word (number, set) the kick bursts belong to */
    /*0x0C*/ u8 rest[116];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, fly_time) == 0x00 && offsetof(Local, fly_col) == 0x02 &&
              offsetof(Local, fist_back) == 0x04 && offsetof(Local, force_cnt) == 0x05 &&
              offsetof(Local, kick_eff) == 0x06 && offsetof(Local, beam_flag) == 0x09 &&
              offsetof(Local, kick_anm) == 0x0A);
enum { LOCAL_FIST_BACK = offsetof(Local, fist_back), LOCAL_FORCE_CNT = offsetof(Local, force_cnt) };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_ROCKET = 0,
    SP_PLASMA = 1,
    SP_FORCE = 2,
    SP_SNAPBACK = 3,
    SP_FLY = 4,
    SP_STAND_HK = 5,
    SP_HFORCE = 6,
    SP_CHOUHATSU = 7,
    SP_HDRIVE = 8,
    SP_ROCKET2 = 9, /* the rocket again: the second commands' code */
    SP_MOVES = 10,
};

/* Object ids. */
enum : u16 {
    OBJ_ARM = 0x3400, /* the arm overlay */
    OBJ_HYPER = 0x3401,
    OBJ_FIST = 0x3400, /* the fist and its links */
    OBJ_DRONE = 0x3401,
    OBJ_BOMB = 0x3402,
    OBJ_SEGMENT = 0x3403,
    OBJ_PLASMA = 0x3404,
};

enum { FIST_LINKS = 6, SEGMENTS = 11 };

/* The extending arm: a punch fist of kind 0-5 (routine byte 3 x 3 + strength) or the throw's
   catch fist, each with its six links; null when the pool has none for the fist or for its
   last link (the arm then reported back). */
Work* shl34_00_set(PlayerWork* p, s32 kind);
Work* shl34_00_set_1(PlayerWork* p, s32 kind);
void shl34_00_main(Work* wk);
/* Three drones of type 0 (light), 1 (heavy) or 2 (the hyper's); the leader, or null when the
   pool had none for it. */
Work* shl34_01_set(PlayerWork* p, s32 type);
void shl34_01_main(Work* wk);
/* A heavy drone's bomb, placed right after it. */
Work* shl34_02_set(Work* drone);
void shl34_02_main(Work* wk);
/* The segmented punch, standing (0) or crouching (1): the base and eleven segments. */
Work* shl34_03_set(PlayerWork* p, s32 kind);
void shl34_03_main(Work* wk);
/* The plasma field. */
Work* shl34_04_set(PlayerWork* p);
void shl34_04_main(Work* wk);
/* The arm overlay while the fist is out: plain (the rocket) or holding (the throw), by kind
   0-5. */
Work* pls34_00_set(PlayerWork* p, s32 kind);
Work* pls34_00_set2(PlayerWork* p, s32 kind);
void pls34_00_main(Work* wk);
/* The rushing hyper's overlay behind the fighter. */
Work* pls34_01_set(PlayerWork* p);
void pls34_01_main(Work* wk);
} /* namespace pl34 */
} /* namespace GAME_NS */
