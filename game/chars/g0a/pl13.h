/* Character 0x13: what its move file and its object files share, in the character's own
   namespace: the character local area through which its objects talk to its moves, the
   special-move numbers and the creators of its shots and effects. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g0a/pl13_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl13 {
/* The character local area (not cleared by the character: the round start clears it). */
struct Local {                /* 128 bytes */
    /*0x00*/ u8 fantome;      /* the caster or its shot is out */
    /*0x01*/ u8 mille;        /* the mille caster is out */
    /*0x02*/ u8 schwarz_hits; /* re-hits of this dash */
    /*0x03*/ u8 pad3;
    /*0x04*/ u16 schwarz_wait; /* frames the dash stays frozen after a re-hit */
    /*0x06*/ u8 flammeile_hits;
    /*0x07*/ u8 pad7;
    /*0x08*/ u16 flammeile_wait;
    /*0x0A*/ u8 summon; /* the summoned object has not yet left */
    /*0x0B*/ u8 padb;
    /*0x0C*/ u16 summon_wait; /* frames its rush was held */
    /*0x0E*/ u8 sublimation;  /* the column is out */
    /*0x0F*/ u8 hyper_paid;   /* the running hyper's flash was made */
    /*0x10*/ u8 rest[112];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, mille) == 1 && offsetof(Local, schwarz_hits) == 2 &&
              offsetof(Local, schwarz_wait) == 4 && offsetof(Local, flammeile_hits) == 6 &&
              offsetof(Local, flammeile_wait) == 8 && offsetof(Local, summon) == 10 &&
              offsetof(Local, summon_wait) == 12 && offsetof(Local, sublimation) == 14 &&
              offsetof(Local, hyper_paid) == 15);
enum {
    LOC_FANTOME = 0,
    LOC_MILLE = 1,
    LOC_SUMMON = 10,
    LOC_SUMMON_WAIT = 12,
    LOC_SUBLIMATION = 14
};
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* 1 while the frame shown is its animation's last (its end bit), before the step. */
inline bool last_frame(const Work* w)
{
    return (w->frame.end & 0x80) != 0;
}

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_SCHWARZ = 0,
    SP_FANTOME = 1,
    SP_SUBLIMATION = 2,
    SP_FLAMMEILE = 3,
    SP_MILLE = 4,
    SP_PARETONNRE = 5,
    SP_RAFALE = 6,
    SP_THROW = 7,
    SP_POWER = 8,
    SP_MAGIE = 9,
    SP_SNAPBACK = 10,
    SP_CHOUHATSU = 11,
    SP_FLAMMEILE_TEAM = 12,
    SP_COUNT = 13,
};

/* The routine byte 2 values of the magie move its objects watch and set. */
enum {
    MG_INIT,
    MG_SHOT,
    MG_WAIT,
    MG_CATCH,
    MG_PICK,
    MG_PICK_MOVE,
    MG_STRIKE,
    MG_RESULT,
    MG_KEEP,
    MG_ROUND_END,
    MG_NEXT,
    MG_MISS,
    MG_END_WAIT,
    MG_END,
    MG_PHASES
};
/* The dash phases the trails and after-images watch; the rafale's pull-back. */
enum { DASH_FLY = 2, DASH_TURN = 3, RAFALE_BACK = 2 };

/* The shot kinds. */
enum {
    SHL_FANTOME = 0,
    SHL_FANTOME_SHOT = 1,
    SHL_SUBLIMATION = 2,
    SHL_SUBLIMATION_PART = 3,
    SHL_THROW = 4,
    SHL_POWER = 5,
    SHL_RAFALE = 6,
    SHL_RAFALE_LINK = 7,
    SHL_RAFALE_THROW = 8,
    SHL_TRAIL_FRONT = 9,
    SHL_TRAIL_MID = 10,
    SHL_TRAIL_BACK = 11,
    SHL_MAGIE_LP = 12,
    SHL_MAGIE_LK = 13,
    SHL_MAGIE = 14,
    SHL_MAGIE_OBJ = 15,
    SHL_PARETONNRE = 16,
    SHL_PARETONNRE_ATCK = 17,
    SHL_PARETONNRE_BLAST = 18,
    SHL_PARETONNRE_GUN = 19,
    SHL_PARETONNRE_FIRE = 20,
    SHL_FLAMMEILE = 21,
    SHL_MILLE = 22,
    SHL_MILLE_SHOT = 23,
    SHL_FANTOME_FRONT = 24,
    SHL_MILLE_FRONT = 25,
    SHL_KINDS = 26
};
/* The effect kinds. */
enum {
    PLS_TURN_HALF = 0,
    PLS_TURN = 1,
    PLS_SUBLIMATION = 4,
    PLS_T7 = 7,
    PLS_T8 = 8,
    PLS_T9 = 9,
    PLS_T10 = 10,
    PLS_T11 = 11,
    PLS_T12 = 12,
    PLS_APPEAR = 13,
    PLS_T14 = 14,
    PLS_KINDS = 16
};

/* The shots (shl13_00.cpp): null when the pool has none. */
Work* shl13_00_set(PlayerWork* p, u8 kind);
Work* shl13_00_part_set(Work* parent, u8 kind);
Work* shl13_00_part_set2(Work* parent, u8 kind, u8 variant);
void shl13_00_main(Work* wk);
/* The body size of a held character (0-2), by its character number. */
u8 shl13_00_size(u8 kind);
/* The effects (pls13_00.cpp): null when the pool has none. */
Work* pls13_00_set(PlayerWork* p, u8 kind);
Work* pls13_00_set2(Work* src, u8 kind);
void pls13_00_main(Work* wk);
} /* namespace pl13 */
} /* namespace GAME_NS */
